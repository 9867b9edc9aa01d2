#pragma once
// The JSON form of the save records: what `hingebrawl-save dump` prints and what
// `hingebrawl-save write` makes a file from. The game itself reads and writes only the files.
#include <optional>
#include <string>
#include <string_view>

#include "progression/SaveRecords.h"

namespace hb::saves {

/// The record as canonical JSON: "record" first, then the members in order, one list entry per
/// line, floats in their shortest round-trip single form ("NaN" and the infinities as strings,
/// negative zero as -0.0). Ends with a newline.
std::string toJson(const AnyRecord& record);
/// What a file that cannot be loaded as `offeredAs` reads as ("unknown" when not given).
std::string undecodableJson(std::optional<RecordKind> offeredAs);
/// A single as the JSON form writes it: 12.5, 30, 3.40282347E+38, -0.0, "NaN", "Infinity".
std::string formatSingle(float value);

/// A record written as JSON (toJson's form), plus the optional
/// "options": {"capacity": N, "distinctStrings": true}: the list's initial capacity (it grows as
/// a list does when the entries do not fit) and equal strings as separate objects.
struct RecordCase {
  AnyRecord record;
  bool distinctStrings = false;
};
/// Reads a case as strictly as the game reads its data: every member of the record, each once
/// and of its type, nothing else. Errors name `source` (the file), the path in the record
/// ("WeaponData.W[2]") and the key.
nrbf::Result<RecordCase> caseFromJson(std::string_view text, std::string_view source = {});

/// What `hingebrawl-save dump` prints for a file: the record's JSON, or undecodableJson().
struct Dump {
  bool decoded = false;
  std::string json;
  std::string error;  ///< why it did not decode
};
Dump dumpRecord(std::string_view bytes, std::optional<RecordKind> expected = std::nullopt);

}  // namespace hb::saves
