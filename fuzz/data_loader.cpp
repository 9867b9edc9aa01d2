// libFuzzer target for the data loader: every input is one JSON file, loaded through SceneLoader
// and AssetRegistry as the game loads data/, once in each role a designer file can have:
//   - an item-asset file (assets/Fuzz.json) into an empty registry;
//   - a template (templates/Fuzz.json) into a fresh scene, its fields naming data/'s assets;
//   - a scene (scenes/fuzz.json) into a fresh scene, whose templates folder holds the same bytes
//     as template "Fuzz".
// The game's components are linked in, so real field types are read and a scene that loads goes
// live. A batch with errors must keep nothing, and every error must name the file it is about.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataRoot.h"
#include "engine/data/SceneLoader.h"

namespace {

using hb::fuzz::check;

void checkErrors(const hb::LoadResult& r, const std::string& file) {
  for (const std::string& e : r.errors) check(e.find(file) != std::string::npos);
}

// A scene left as it was made.
void checkUntouched(const hb::Scene& scene) {
  check(scene.roots().empty());
  check(!scene.findTemplate("Fuzz"));
  check(scene.name == hb::Scene().name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hb;
  static fuzz::FuzzFolder dir;
  static AssetRegistry& gameAssets = *[] {
    Log::setEcho(false);
    auto* a = new AssetRegistry;
    check(a->loadDir(DataRoot::find() + "/assets").ok());
    return a;
  }();
  const size_t gameAssetCount = gameAssets.size();

  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string assetFile = dir.write("assets/Fuzz.json", bytes);
  const std::string templateFile = dir.write("templates/Fuzz.json", bytes);
  const std::string sceneFile = dir.write("scenes/fuzz.json", bytes);

  {
    AssetRegistry assets;
    LoadResult r = assets.loadFile(assetFile);
    checkErrors(r, assetFile);
    if (!r.ok()) check(assets.size() == 0);
  }
  {
    Scene scene;
    SceneLoader loader(&scene, gameAssets);
    loader.addTemplateFile(templateFile);
    LoadResult r = loader.run();
    checkErrors(r, templateFile);
    check(r.ok() == (scene.findTemplate("Fuzz") != nullptr));
    check(scene.roots().empty());
    check(gameAssets.size() == gameAssetCount);
  }
  {
    Scene scene;
    SceneLoader loader(&scene, gameAssets);
    loader.addSceneFile(sceneFile);
    LoadResult r = loader.run();
    // A scene's errors may be about the template it copies in.
    for (const std::string& e : r.errors)
      check(e.find(sceneFile) != std::string::npos || e.find(templateFile) != std::string::npos);
    if (!r.ok()) checkUntouched(scene);
    check(gameAssets.size() == gameAssetCount);
  }
  return 0;
}
