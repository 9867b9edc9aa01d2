#pragma once
#include <cstddef>
#include <string_view>

#include "engine/data/nrbf/Result.h"
#include "engine/data/nrbf/Value.h"

namespace hb::nrbf {

struct DecodeLimits {
  /// Deepest nesting of records inside records, and of objects inside objects once references
  /// are followed. Save files need 4.
  int maxDepth = 64;
  /// Most records in one stream.
  size_t maxRecords = size_t{1} << 20;
  /// Most values (plus string bytes) the decoded tree may hold; 0 means 8 per input byte plus
  /// 4096. Bounds what references to one string and runs of nulls inside arrays can expand to.
  size_t maxValues = 0;
};

/// Reads one stream and returns its root object as a tree of values.
///
/// Strict: any library name is accepted and nothing is ever looked up or created from a type
/// name. Every length is checked against the bytes that are left before anything is allocated.
/// Refused with an Error: truncation anywhere (MessageEnd included), a header other than version
/// 1.0, unknown or unsupported record and type codes, invalid UTF-8, length prefixes over 5
/// bytes, duplicate ids, references to ids that never appear, a class or array object referenced
/// more than once (save files share strings only), values that do not match their declared
/// type, Boolean bytes other than 0 and 1, and streams over the limits. Bytes after MessageEnd
/// are ignored, as the runtime ignores them. Never throws.
Result<Value> decode(std::string_view bytes, const DecodeLimits& limits = {});

}  // namespace hb::nrbf
