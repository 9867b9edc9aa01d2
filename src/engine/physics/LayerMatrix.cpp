/*
 * Holds the symmetric table of touching layers as one 32-bit row per layer, along with the layer
 * names. Both ways of changing the table write a pair into two rows, so a lookup may start from
 * either layer. Loading parses and checks a whole file into local tables first and replaces the
 * members only at the end, which is what keeps a failed load without effect.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/JsonLimits.h"

namespace hb {

LayerMatrix::LayerMatrix() {
  rows_.fill(0xffffffffu);
  names_[0] = "Default";
}

void LayerMatrix::set(int a, int b, bool c) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return;
  // Both rows change together: for layers 8 and 16, bit 16 of row 8 and bit 8 of row 16.
  if (c) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

const std::string& LayerMatrix::name(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayers ? names_[layer] : none;
}

int LayerMatrix::index(std::string_view n) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (n.empty()) return -1;
  for (int i = 0; i < kLayers; ++i)
    if (names_[i] == n) return i;
  return -1;
}

bool LayerMatrix::load(const std::string& path) {
  auto fail = [&](const std::string& why) {
    Log::error("physics layers: " + path + ": " + why);
    return false;
  };
  std::string why;
  std::optional<std::string> text = JsonLimits::readFile(path, &why);
  if (!text) {
    Log::error("physics layers: " + why);
    return false;
  }
  std::optional<nlohmann::ordered_json> parsed = json::parseDocument(*text, "", &why);
  if (!parsed) return fail(why);
  const nlohmann::ordered_json& j = *parsed;
  if (!j.is_object()) return fail("not a JSON object");
  for (auto& [key, _] : j.items())
    if (key != "layers" && key != "collisions" && key != "notes")
      return fail("unknown key '" + key + "'");

  std::array<std::string, kLayers> names;
  // Layer 0 has a name even when the file gives none; an entry for "0" replaces it.
  names[0] = "Default";
  const auto& layers = j.value("layers", nlohmann::ordered_json::object());
  if (!layers.is_object()) return fail("\"layers\" must map layer numbers to names");
  for (auto& [key, value] : layers.items()) {
    int n = -1;
    try {
      size_t used = 0;
      n = std::stoi(key, &used);
      // stoi stops at the first character it can't use, so "8x" parses as 8 with one of two
      // characters used and is refused here. Text without a number throws and ends as -1 too.
      if (used != key.size()) n = -1;
    } catch (...) {
      n = -1;
    }
    if (n < 0 || n >= kLayers) return fail("bad layer number '" + key + "'");
    if (!value.is_string() || value.get<std::string>().empty())
      return fail("layer " + key + " needs a name");
    names[n] = value.get<std::string>();
  }
  // Searches the names just read, not the members, which still hold the previous table. With a
  // duplicate name the lowest layer wins.
  auto lookup = [&](const std::string& s) {
    for (int i = 0; i < kLayers; ++i)
      if (names[i] == s) return i;
    return -1;
  };

  // Starts with no pair touching, unlike the constructor's table, so a layer touches itself only
  // if the file lists it under its own name.
  std::array<uint32_t, kLayers> rows{};
  const auto& coll = j.value("collisions", nlohmann::ordered_json::object());
  if (!coll.is_object()) return fail("\"collisions\" must map layer names to lists");
  for (auto& [key, list] : coll.items()) {
    int a = lookup(key);
    if (a < 0) return fail("unknown layer '" + key + "' in collisions");
    if (!list.is_array()) return fail("collisions of '" + key + "' must be a list");
    for (auto& other : list) {
      if (!other.is_string()) return fail("collisions of '" + key + "' must list names");
      int b = lookup(other.get<std::string>());
      if (b < 0) return fail("unknown layer '" + other.get<std::string>() + "' in collisions");
      rows[a] |= 1u << b;
      rows[b] |= 1u << a;
    }
  }
  names_ = names;
  rows_ = rows;
  return true;
}

}  // namespace hb
