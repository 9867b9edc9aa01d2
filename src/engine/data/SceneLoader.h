#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/data/LoadResult.h"

namespace hb {

class Scene;
class AssetRegistry;

/// Loads item assets, templates and scenes from JSON (the format designers edit in data/).
///
/// Everything added to one loader is loaded as one batch, in two passes: first every asset,
/// object and component is created, then every field is read. So a field may name anything in
/// the batch, whatever the file order: a template's `Weapon*` field an asset, an asset's
/// Ref<Object> field "template:<Name>", a scene object "/Canvas/Home".
///
/// Paths in Ref fields: relative to the root of the tree being loaded ("Body/Head"; "" or "."
/// is the root; for a scene file each top-level object is the root of its own tree), from the
/// scene root when they start with "/", or "template:<Name>".
///
/// Errors come back as values naming the file, the object path and the key. A batch with any
/// error changes nothing: no asset, template or object of it is kept.
class SceneLoader {
 public:
  /// `scene` receives templates and scene objects and answers paths; it may be null for a
  /// batch of assets alone.
  SceneLoader(Scene* scene, AssetRegistry& assets);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// data/assets/<Kind>.json: {"kind": "Weapon", "assets": [{"id": "01", ...}, ...]}.
  void addAssetFile(const std::string& file);
  /// Every *.json in `dir`, by file name.
  void addAssetDir(const std::string& dir);
  /// One object tree, kept as template <file name without .json>. A template the scene
  /// already has is left as it is.
  void addTemplateFile(const std::string& file);
  void addTemplateDir(const std::string& dir);
  /// A template from a parsed tree (tools and tests); `source` names it in errors.
  void addTemplateValue(std::string name, Value tree, std::string source);
  /// {"name": ..., "templates": [...], "objects": [...]}: its templates come from the
  /// templates/ folder beside the scene's folder (all of them unless it lists some). The
  /// objects go live, top-level objects in file order, once everything is read.
  void addSceneFile(const std::string& file);

  /// Names of `kind` ("sprite", "sound") that fields may use, as another file defines them:
  /// a field checked for that kind naming anything else is a load error. Without a list for a
  /// kind its names are not checked.
  void knowNames(const std::string& kind, std::function<bool(std::string_view)> exists);
  /// How a "layer" given by name ("Player"), an object's or a layer mask's, becomes its
  /// number: -1 for no such layer. Without it the names are the ones the scene's physics world
  /// has (from physics.json); with no world either, only numbers are accepted.
  void nameLayers(std::function<int(std::string_view)> layerOf);
  /// Layers and enum values given by number (as stored files may still have them) are load
  /// errors: designers' files name them.
  void requireNames(bool required = true);
  /// Loads the batch. Never throws.
  LoadResult run();

 private:
  struct Batch;
  std::unique_ptr<Batch> batch_;
};

/// Every template in `dir` into `scene` (its assets into the scene's registry unless given one).
LoadResult loadTemplates(Scene& scene, const std::string& dir);
LoadResult loadTemplates(Scene& scene, const std::string& dir, AssetRegistry& assets);
/// A scene file with its templates; its objects go live in `scene`.
LoadResult loadScene(Scene& scene, const std::string& file);
LoadResult loadScene(Scene& scene, const std::string& file, AssetRegistry& assets);

}  // namespace hb
