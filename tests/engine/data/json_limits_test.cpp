/*
 * Checks that JSON text nested more than 256 deep, or larger than the byte limit, is refused with
 * an ordinary error before it can exhaust the stack. The first test calls JsonLimits::check
 * directly; the others go through the template loader, the preferences and the separate file
 * readers, each of which must name the file at fault. nested() makes the deep input for all of
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/JsonLimits.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Storage.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

// Gives depth opening brackets, the inner text and as many closers, so the bracket at column n
// opens level n.
std::string nested(size_t depth, std::string_view inside = "") {
  return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

const std::string kTooDeep = "nested more than 256 deep";

TEST(JsonLimits, CountsOnlyBracketsOutsideStrings) {
  struct Case {
    std::string text;
    const char* expected;  // empty: within the limits
  };
  const Case cases[] = {
      {nested(JsonLimits::kMaxDepth, "1"), ""},
      {nested(JsonLimits::kMaxDepth + 1), "f.json:1:257: arrays and objects nested more"},
      {"{\"a\":\n" + std::string(300, '{'), "f.json:2:256: "},
      {"[\"" + std::string(1000, '[') + "\"]", ""},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", ""},         // an escaped quote does not end it
      {"[\"\\\\\"" + std::string(300, '['), "f.json:1:261: "},  // an escaped backslash does
      {std::string(1000, ']') + nested(10), ""},  // stray closers are the parser's business
      {std::string(JsonLimits::kMaxBytes + 1, ' '), "f.json: 8388609 bytes, more than the"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> e = JsonLimits::check(c.text, "f.json");
    if (*c.expected == '\0') {
      EXPECT_FALSE(e) << c.text.substr(0, 40) << ": " << *e;
    } else {
      ASSERT_TRUE(e) << c.text.substr(0, 40);
      // A match at position 0, the only one tried, means that the message starts with the expected
      // text.
      EXPECT_EQ(e->rfind(c.expected, 0), 0u) << *e;
    }
  }
  // Without a source name the position is spelled out as line and column.
  EXPECT_EQ(*JsonLimits::check(nested(300)),
            "line 1, column 257: " + std::string("arrays and objects ") + kTooDeep);
}

// A data file nested thousands deep used to overflow the stack while it was converted.
TEST(JsonLimits, DeepDataFileIsThatFilesError) {
  support::TempDir dir;
  std::string deep = dir.write("templates/Deep.json", nested(10000, "{}"));
  dir.write("templates/Fine.json", R"({"name": "Fine"})");
  Scene scene;
  AssetRegistry assets;
  LoadResult r = loadTemplates(scene, dir / "templates", assets);
  // One error for two files: the deep one is reported and the sound one adds nothing.
  ASSERT_EQ(r.errors.size(), 1u) << r.text();
  EXPECT_EQ(r.errors[0].rfind(deep + ":1:257: ", 0), 0u) << r.text();
  EXPECT_FALSE(scene.findTemplate("Fine"));  // a batch with errors keeps nothing
}

// A prefs.json of that shape crashed every start before the damaged-file handling ran.
TEST(JsonLimits, DeepPrefsFileIsSetAsideAsDamaged) {
  support::TempDir dir;
  std::string file = dir.write(Prefs::kFileName, "{\"ints\": " + nested(35000) + "}");
  Log::setEcho(false);
  Log::Capture log;
  Services services;
  // Storage has to point at the test folder before Prefs is first asked for a value, as that is
  // where the damaged file lies.
  ASSERT_TRUE(services.get<Storage>().setFolder(dir.path()));
  // The fallback passed in comes back, so a damaged file costs the stored values but not the
  // start.
  EXPECT_EQ(services.get<Prefs>().getInt("AllCoins", 3), 3);
  Log::setEcho(true);
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("damaged")) << log.lines().back().text;
  EXPECT_TRUE(log.contains(kTooDeep)) << log.lines().back().text;
  EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Every reader of JSON refuses a file that is too deep or too big, with an error naming it.
TEST(JsonLimits, EveryReaderRefusesDeepAndOversizedFiles) {
  support::TempDir dir;
  const std::string deep = dir.write("deep.json", "{\"a\": " + nested(20000) + "}");
  const std::string big =
      dir.write("big.json", "{\"a\": \"" + std::string(JsonLimits::kMaxBytes, 'x') + "\"}");
  struct Reader {
    const char* name;
    // One signature for readers that report differently, so that the loop below can treat them
    // alike.
    std::function<std::string(const std::string& path)> read;  // the error; "" when it loaded
  };
  const Reader readers[] = {
      {"json::readFile",
       [](const std::string& p) {
         std::string why;
         return json::readFile(p, &why) ? "" : why;
       }},
      {"sprites.json",
       [](const std::string& p) {
         std::string why;
         return SpriteLibrary().loadFile(p, &why) ? "" : why;
       }},
      {"sounds.json",
       [](const std::string& p) {
         std::string why;
         SoundBank bank;
         return bank.loadFile(p, &why) ? "" : why;
       }},
      {"physics.json",
       [](const std::string& p) {
         // This load takes no error string and reports through the log, so the message is picked
         // up from a capture.
         Log::Capture log;
         LayerMatrix m;
         return m.load(p) ? "" : log.lines().at(0).text;
       }},
  };
  Log::setEcho(false);
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    std::string e = r.read(deep);
    EXPECT_NE(e.find(deep), std::string::npos) << e;
    EXPECT_NE(e.find(kTooDeep), std::string::npos) << e;
    e = r.read(big);
    EXPECT_NE(e.find(big), std::string::npos) << e;
    // The nine extra bytes are the seven before the run of x's, {"a": " with its space, and the
    // two that close it.
    EXPECT_NE(e.find(std::to_string(JsonLimits::kMaxBytes + 9) + " bytes, more than"),
              std::string::npos)
        << e.substr(0, 200);
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace hb
