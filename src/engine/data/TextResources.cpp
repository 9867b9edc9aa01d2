#include "engine/data/TextResources.h"

#include <filesystem>

#include "engine/data/Storage.h"

namespace hb {

namespace {

std::string& current() {
  static std::string dir = std::string(HB_SOURCE_DIR) + "/data/text";
  return dir;
}

bool plainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::optional<std::string> pathFor(std::string_view name) {
  if (!plainName(name)) return std::nullopt;
  for (const char* ext : {"", ".txt", ".csv", ".json"}) {
    std::string p = current() + "/" + std::string(name) + ext;
    if (Storage::exists(p)) return p;
  }
  return std::nullopt;
}

}  // namespace

const std::string& TextResources::folder() {
  return current();
}
void TextResources::setFolder(std::string dir) {
  current() = std::move(dir);
}

std::optional<std::string> TextResources::load(std::string_view name) {
  std::optional<std::string> p = pathFor(name);
  if (!p) return std::nullopt;
  return Storage::read(*p);
}

bool TextResources::exists(std::string_view name) {
  return pathFor(name).has_value();
}

}  // namespace hb
