#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace hb {

/// Conversion between the JSON library and hb::Value, and JSON files with clear errors.
/// Data files are strict JSON: no comments, no trailing commas, no key twice in one object.
namespace json {

Value fromJson(const nlohmann::json& j);
Value fromJson(const nlohmann::ordered_json& j);
/// Whole numbers become JSON integers, so a layer reads back as 0 and not 0.0.
nlohmann::ordered_json toJson(const Value& v);

/// Parses `text`; on failure returns nothing and sets `error` to "<source>:<line>:<column>: ...".
/// Text beyond JsonLimits (too big, nested too deep) is refused before it is parsed.
std::optional<Value> parse(std::string_view text, std::string_view source, std::string* error);
/// The same strict parse, keeping the library's tree, for readers that walk it themselves.
/// With an empty `source` the messages start with "line L, column C: " or the problem itself.
std::optional<nlohmann::ordered_json> parseDocument(std::string_view text, std::string_view source,
                                                    std::string* error);
/// Reads and parses a file; errors name the file (and the line for syntax errors). A file
/// bigger than JsonLimits::kMaxBytes is refused without being read.
std::optional<Value> readFile(const std::string& path, std::string* error);

/// Pretty-printed text (two-space indent) of `v`.
std::string toText(const Value& v, int indent = 2);
/// Writes `v` as JSON to `path` atomically (temp file, flush, rename).
bool writeFile(const Value& v, const std::string& path, std::string* error = nullptr);

}  // namespace json

/// Writes `v` as pretty JSON to `path` atomically; false (and a Log::error line) on failure.
bool writeJson(const Value& v, const std::string& path, std::string* error = nullptr);

}  // namespace hb
