#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/LoadResult.h"

namespace hb {

class Scene;

/// Item assets (weapons, costumes, quests...) by kind and id, loaded from data/assets/<Kind>.json
/// ({"kind": "Weapon", "assets": [{"id": "01", ...fields}, ...]}). One object per asset, kept
/// in file order and shared by reference: every list and field that names an asset points at
/// the same object, so a change made anywhere is seen everywhere. Assets live until `clear()`.
/// The game's registry is among its scene's services (scene.service<AssetRegistry>()).
class AssetRegistry {
 public:
  AssetRegistry();
  ~AssetRegistry();
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;

  /// Loads every *.json in `dir` (by file name) in one batch, so that assets may name each
  /// other across files. `templatesFrom` answers "template:<Name>" fields. Nothing is kept
  /// from a batch with errors.
  LoadResult loadDir(const std::string& dir, Scene* templatesFrom = nullptr);
  LoadResult loadFile(const std::string& file, Scene* templatesFrom = nullptr);

  /// The asset of that kind (or of a kind derived from it) with that id; when two share an id
  /// the later one wins. Null when absent.
  Asset* find(std::string_view kind, std::string_view id) const;
  /// Every asset of the kind in file order, then those of derived kinds.
  std::vector<Asset*> allOfKind(std::string_view kind) const;

  template <class T>
  T* get(std::string_view id) const {
    return static_cast<T*>(find(T::staticType().name, id));
  }
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Asset* a : allOfKind(T::staticType().name)) out.push_back(static_cast<T*>(a));
    return out;
  }

  /// Keeps an asset made in code (tools, tests) under its type's kind and `id`.
  Asset* add(std::string id, std::unique_ptr<Asset> asset);
  std::vector<std::string> kinds() const;
  size_t size() const;
  void clear();

 private:
  std::map<std::string, std::vector<std::unique_ptr<Asset>>, std::less<>> kinds_;
};

}  // namespace hb
