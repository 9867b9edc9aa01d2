#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "support/temp_dir.h"

// The sprite, sound and layer files of the repo's data/ load without a single error, through
// readers held to the same rules as the scene reader (the scenes and templates, which name the
// game's components, are loaded by the game's tests).
namespace hb {
namespace {

const std::string kData = std::string(HB_SOURCE_DIR) + "/data";

TEST(AllData, SpritesSoundsAndLayers) {
  std::string why;
  EXPECT_TRUE(SpriteLibrary().loadDataRoot(kData, &why)) << why;
  EXPECT_TRUE(SoundBank().loadFile(kData + "/sounds.json", &why)) << why;
  Log::Capture log;
  LayerMatrix layers;
  EXPECT_TRUE(layers.load(kData + "/physics.json"));
  EXPECT_EQ(log.errors(), 0);
}

// The sprite and sound readers refuse what the scene reader refuses: a key given twice, a value
// of the wrong kind, a number a float cannot hold; the message names the sprite or sound and
// the key, and the file once it comes from one.
TEST(AllData, SpriteAndSoundFilesWithErrorsAreRefusedNamingWhatIsWrong) {
  struct Case {
    bool sprite;
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true,
       R"({"sprites": [{"name": "a", "shape": "box", "shape": "circle"}]})",
       {"key 'shape' appears twice"}},
      {true,
       R"({"sprites": [{"name": "a", "shape": "box", "gradient": {"to": "#ffffff", "direction": 5}}]})",
       {"sprite 'a'", "'gradient'"}},
      {true,
       R"({"sprites": [{"name": "a", "shape": "circle", "radius": 1e39}]})",
       {"sprite 'a'", "'radius'"}},
      {true,
       R"({"sprites": [{"name": "a", "size": [1e300, 1], "shape": "box"}]})",
       {"sprite 'a'", "bad size"}},
      {true, "{\n  \"sprites\": [,]\n}", {"line 2, column"}},
      {false,
       R"({"sounds": [{"name": "s", "duration": 1, "duration": 2}]})",
       {"key 'duration' appears twice"}},
      {false, R"({"sounds": [{"name": "s", "duration": 1e300}]})", {"sound 's'", "'duration'"}},
      {false,
       R"({"sounds": [{"name": "s", "layers": [{"wave": 3}]}]})",
       {"sound 's'", "unknown wave"}},
      {false,
       R"({"sounds": [{"name": "s", "layers": [{"freq": 1e40}]}]})",
       {"sound 's'", "'freq'"}},
  };
  support::TempDir dir;
  SpriteLibrary sprites;
  SoundBank sounds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file = dir.write(c.sprite ? "sprites.json" : "sounds.json", c.text), why;
    bool ok = c.sprite ? sprites.loadFile(file, &why) : sounds.loadFile(file, &why);
    ASSERT_FALSE(ok);
    EXPECT_NE(why.find(file), std::string::npos) << why;
    for (const std::string& part : c.expected)
      EXPECT_NE(why.find(part), std::string::npos) << "missing '" << part << "' in: " << why;
  }
  EXPECT_FALSE(sprites.has("a"));
  EXPECT_EQ(sounds.clip("s"), nullptr);
}

TEST(AllData, ALayerFileWithAKeyTwiceIsRefused) {
  support::TempDir dir;
  std::string file =
      dir.write("physics.json", R"({"layers": {"3": "Player", "3": "Enemy"}, "collisions": {}})");
  Log::Capture log;
  LayerMatrix layers;
  EXPECT_FALSE(layers.load(file));
  EXPECT_TRUE(log.contains("key '3' appears twice")) << "the log names the key";
}

}  // namespace
}  // namespace hb
