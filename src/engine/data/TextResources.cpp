/*
 * Resolves a plain resource name to a file directly inside one folder and reads it whole; loading
 * and the existence test share the same lookup, so they agree on which file a name means.
 */
#include "engine/data/TextResources.h"

#include <filesystem>

#include "engine/data/DataRoot.h"
#include "engine/data/Storage.h"

namespace hb {

namespace {

bool plainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

TextResources::TextResources() : folder_(DataRoot::find() + "/text") {}

std::optional<std::string> TextResources::pathFor(std::string_view name) const {
  if (!plainName(name)) return std::nullopt;
  // The first match wins: when both "costumes" and "costumes.txt" exist, "costumes" gives the bare
  // file.
  for (const char* ext : {"", ".txt", ".csv", ".json"}) {
    std::string p = folder_ + "/" + std::string(name) + ext;
    if (Storage::exists(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> TextResources::load(std::string_view name) const {
  std::optional<std::string> p = pathFor(name);
  if (!p) return std::nullopt;
  return Storage::read(*p);
}

bool TextResources::exists(std::string_view name) const {
  return pathFor(name).has_value();
}

}  // namespace hb
