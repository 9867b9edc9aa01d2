#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Storage.h"
#include "engine/data/TextResources.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "support/temp_dir.h"

// Every designer file in the repo's data/ must load without a single error: an unknown key,
// a misspelt component or a broken path fails here, not in a player's hands. The templates and
// scenes name the game's components, so they load here, with the whole game linked in; the
// sprite, sound and layer files have readers of their own, tested with the engine.
namespace hb {
namespace {

namespace fs = std::filesystem;
const std::string kData = std::string(HB_SOURCE_DIR) + "/data";

bool isDir(const std::string& p) {
  return fs::is_directory(p);
}

// As the game loads them: sprite and sound names must be defined in the sprite sheets and
// sounds.json, layers are the ones physics.json names. The designers' files name every layer
// and enum value: a number there (which the game would still read) fails here.
void knowTheArt(SceneLoader& l) {
  static SpriteLibrary sprites;
  static SoundBank sounds;
  static const LayerMatrix layers = [] {
    LayerMatrix m;
    EXPECT_TRUE(m.load(kData + "/physics.json"));
    return m;
  }();
  l.nameLayers([](std::string_view n) { return layers.index(n); });
  l.requireNames();
  static const bool loaded = [] {
    std::string why;
    bool ok = sprites.loadDataRoot(kData, &why) && sounds.loadFile(kData + "/sounds.json", &why);
    EXPECT_TRUE(ok) << why;
    return ok;
  }();
  (void)loaded;
  l.knowNames("sprite", [](std::string_view n) { return sprites.has(std::string(n)); });
  l.knowNames("sound", [](std::string_view n) { return sounds.defines(std::string(n)); });
}

TEST(AllData, AssetsAndEveryTemplateLoad) {
  Log::setEcho(false);
  Scene scene;
  AssetRegistry assets;
  SceneLoader l(&scene, assets);
  knowTheArt(l);
  if (isDir(kData + "/assets")) l.addAssetDir(kData + "/assets");
  if (isDir(kData + "/templates")) l.addTemplateDir(kData + "/templates");
  LoadResult r = l.run();
  Log::setEcho(true);
  EXPECT_TRUE(r.ok()) << r.text();
}

TEST(AllData, EveryScene) {
  ASSERT_TRUE(isDir(kData + "/scenes"));
  // Components read and write stored values as they come alive: not in the player's folder.
  support::TempDir saves;
  int scenes = 0;
  for (const auto& e : fs::directory_iterator(kData + "/scenes")) {
    if (e.path().extension() != ".json") continue;
    ++scenes;
    SCOPED_TRACE(e.path().string());
    Log::setEcho(false);
    Scene scene;
    ASSERT_TRUE(scene.service<Storage>().setFolder(saves.path()));
    AssetRegistry assets;
    SceneLoader l(&scene, assets);
    knowTheArt(l);
    if (isDir(kData + "/assets")) l.addAssetDir(kData + "/assets");
    l.addSceneFile(e.path().string());
    LoadResult r = l.run();
    Log::setEcho(true);
    EXPECT_TRUE(r.ok()) << r.text();
  }
  EXPECT_GT(scenes, 0);
}

// Each file under data/ is read by one of the checks here or in the engine's data tests: a new kind
// of file gets a check of its own before it ships.
TEST(AllData, EveryFileUnderDataIsReadByACheck) {
  const TextResources text(kData + "/text");
  auto readHere = [&text](const fs::path& rel) {
    std::string folder = rel.parent_path().string(), ext = rel.extension().string();
    if (folder.empty())
      return rel == "sprites.json" || rel == "sounds.json" || rel == "physics.json";
    if (folder == "assets" || folder == "templates" || folder == "scenes" || folder == "sprites")
      return ext == ".json";
    // Text files are read by name, as the game reads them.
    return folder == "text" && text.load(rel.stem().string()).has_value();
  };
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kData)) {
    if (!e.is_regular_file()) continue;
    ++files;
    fs::path rel = fs::relative(e.path(), kData);
    EXPECT_TRUE(readHere(rel)) << "data/" << rel.string() << " is not read by any check here";
  }
  EXPECT_GT(files, 0);
}
}  // namespace
}  // namespace hb
