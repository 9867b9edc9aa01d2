/*
 * Keeps assets in one owning list per kind and answers requests by kind, derived kinds included.
 * Both load calls pass this registry to a SceneLoader and return what its run reports. Lookups
 * share kindsFor, so they visit the exact kind first, then derived kinds in name order. The raw
 * pointers handed out stay valid until clear() or the registry's end.
 */
#include "engine/data/AssetRegistry.h"

#include "engine/data/SceneLoader.h"

namespace hb {

AssetRegistry::AssetRegistry() = default;
AssetRegistry::~AssetRegistry() = default;

LoadResult AssetRegistry::loadDir(const std::string& dir, Scene* templatesFrom) {
  SceneLoader loader(templatesFrom, *this);
  loader.addAssetDir(dir);
  return loader.run();
}

LoadResult AssetRegistry::loadFile(const std::string& file, Scene* templatesFrom) {
  SceneLoader loader(templatesFrom, *this);
  loader.addAssetFile(file);
  return loader.run();
}

namespace {
// Kinds answering a request for `kind`: the kind itself first, then those derived from it.
template <class Map>
std::vector<const std::vector<std::unique_ptr<Asset>>*> kindsFor(const Map& kinds,
                                                                 std::string_view kind) {
  std::vector<const std::vector<std::unique_ptr<Asset>>*> out;
  auto exact = kinds.find(kind);
  if (exact != kinds.end()) out.push_back(&exact->second);
  // A kind the type registry does not know can only be answered by its exact list.
  const TypeInfo* wanted = TypeRegistry::find(kind);
  if (!wanted) return out;
  for (const auto& [name, items] : kinds) {
    if (name == kind || items.empty()) continue;
    // One item speaks for the whole list, because add() files each asset under its own type's
    // name.
    if (items.front()->typeInfo().isA(*wanted)) out.push_back(&items);
  }
  return out;
}
}  // namespace

Asset* AssetRegistry::find(std::string_view kind, std::string_view id) const {
  // Each list is read backward: with ids 01, 02, 01 the third asset is returned. An exact kind
  // still beats a derived one.
  for (const auto* items : kindsFor(kinds_, kind))
    for (auto it = items->rbegin(); it != items->rend(); ++it)
      if ((*it)->assetKey == id) return it->get();
  return nullptr;
}

std::vector<Asset*> AssetRegistry::allOfKind(std::string_view kind) const {
  std::vector<Asset*> out;
  for (const auto* items : kindsFor(kinds_, kind))
    for (const auto& a : *items) out.push_back(a.get());
  return out;
}

Asset* AssetRegistry::add(std::string id, std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  raw->assetKey = std::move(id);
  kinds_[raw->typeInfo().name].push_back(std::move(asset));
  return raw;
}

std::vector<std::string> AssetRegistry::kinds() const {
  std::vector<std::string> out;
  for (const auto& [name, items] : kinds_) out.push_back(name);
  return out;
}

size_t AssetRegistry::size() const {
  size_t n = 0;
  for (const auto& [name, items] : kinds_) n += items.size();
  return n;
}

void AssetRegistry::clear() {
  kinds_.clear();
}

}  // namespace hb
