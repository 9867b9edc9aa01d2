#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Storage.h"
#include "engine/data/TempDir.h"
#include "engine/gfx/SpriteLibrary.h"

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
// sounds.json.
void knowTheArt(SceneLoader& l) {
  static const bool loaded = [] {
    std::string why;
    bool ok = SpriteLibrary::instance().loadDataRoot(kData, &why) &&
              SoundBank::instance().loadFile(kData + "/sounds.json", &why);
    EXPECT_TRUE(ok) << why;
    return ok;
  }();
  (void)loaded;
  l.knowNames("sprite",
              [](std::string_view n) { return SpriteLibrary::instance().has(std::string(n)); });
  l.knowNames("sound",
              [](std::string_view n) { return SoundBank::instance().defines(std::string(n)); });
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
  test::TempDir saves;
  ASSERT_TRUE(Storage::setFolder(saves.path()));
  int scenes = 0;
  for (const auto& e : fs::directory_iterator(kData + "/scenes")) {
    if (e.path().extension() != ".json") continue;
    ++scenes;
    SCOPED_TRACE(e.path().string());
    Log::setEcho(false);
    Scene scene;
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

}  // namespace
}  // namespace hb
