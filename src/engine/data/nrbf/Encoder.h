#pragma once
#include <string>

#include "engine/data/nrbf/Result.h"
#include "engine/data/nrbf/Value.h"

namespace hb::nrbf {

struct EncodeOptions {
  /// Equal strings are one object: the first is written, later ones refer to it. This is what
  /// the runtime writes when equal strings are the same object (as literals are). When false,
  /// every string is written again, except the empty string, which is always a single object.
  bool shareEqualStrings = true;
};

/// Writes a stream whose root is `root` (a ClassObject, ObjectArray, Int32Array or string), laid
/// out the way the runtime's BinaryFormatter lays it out: ids handed out in the order objects are
/// first met, objects written breadth first, one BinaryLibrary record before the first record
/// that needs it, ClassWithId for a class already described, and runs of nulls folded. Fails on a
/// value that does not match its declared type or on a string that is not valid UTF-8.
Result<std::string> encode(const Value& root, const EncodeOptions& options = {});

}  // namespace hb::nrbf
