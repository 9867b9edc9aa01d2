/*
 * Runs the whole program in-process through App::run and judges it by its exit code, the text on
 * its two streams and the files it leaves. The fixture supplies headless options with a fixed seed
 * and a temporary save folder, and empties both streams before each run, so a test can run several
 * times and read only the latest output. Code 0 is success, 2 a refused scene, data folder or
 * hook, and 1 a screenshot that could not be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // The 60 frames and seed 3 reappear in the summary text the first test expects, so change them
  // together.
  Options headless(std::string scene) {
    Options o;
    o.headless = true;
    o.frames = 60;
    o.seed = 3;
    o.scene = std::move(scene);
    o.dataDir = dir / "save";
    return o;
  }
  int run(const Options& o) {
    out.str("");
    err.str("");
    return App::run(o, out, err);
  }

  support::TempDir dir;
  std::ostringstream out, err;
};

// Recurses through the children, so an object at any depth is checked. The checks do not stop the
// walk, and one run reports every missing key.
void expectObjectShape(const Value& o) {
  for (const char* key :
       {"name", "tag", "layer", "active", "position", "rotation", "components", "children"})
    EXPECT_TRUE(o.has(key)) << "object " << o["name"].asString() << " lacks " << key;
  EXPECT_TRUE(o["position"]["x"].isNumber());
  EXPECT_TRUE(o["position"]["y"].isNumber());
  for (const Value& c : o["components"].items()) EXPECT_TRUE(c["type"].isString());
  for (const Value& ch : o["children"].items()) expectObjectShape(ch);
}

TEST_F(AppTest, HeadlessRunPrintsASummaryAndDumpsTheScene) {
  Options o = headless("headless");
  o.dump = dir / "dump.json";
  ASSERT_EQ(run(o), 0) << err.str();
  EXPECT_EQ(out.str().rfind("frames=60 scene=headless objects=", 0), 0u) << out.str();
  // The end state's hash: 16 hex digits, the same for the same run.
  size_t at = out.str().find(" routines=0 seed=3 hash=");
  ASSERT_NE(at, std::string::npos) << out.str();
  // The text searched for is 24 characters long, so this starts at the first hash digit. The rest
  // is 16 digits and the closing newline: 17 characters, with the first non-hex one at index 16.
  std::string hash = out.str().substr(at + 24);
  EXPECT_EQ(hash.size(), 17u) << hash;
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), 16u) << hash;
  std::string first = out.str();
  // The second run finds the save folder as the first one left it, and still has to print the same
  // summary, hash included.
  ASSERT_EQ(run(o), 0) << err.str();
  EXPECT_EQ(out.str(), first);

  std::string why;
  auto dump = json::readFile(o.dump, &why);
  ASSERT_TRUE(dump) << why;
  EXPECT_EQ((*dump)["scene"].asString(), "headless");
  const Value& objects = (*dump)["objects"];
  ASSERT_TRUE(objects.isArray());
  ASSERT_GT(objects.size(), 0u);
  for (const Value& obj : objects.items()) expectObjectShape(obj);
  // Nested objects carry world positions: the ground sits under the level.
  const Value* ground = nullptr;
  for (const Value& obj : objects.items())
    for (const Value& ch : obj["children"].items())
      if (ch["name"].asString() == "Ground") ground = &ch;
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ((*ground)["tag"].asString(), "ground");
  EXPECT_DOUBLE_EQ((*ground)["position"]["y"].asNumber(), -3);
  EXPECT_EQ((*ground)["components"][0]["type"].asString(), "RigidBody");
  // The run has physics: the crate has fallen from y = 1 onto the ground, not through it.
  const Value* crate = nullptr;
  for (const Value& obj : objects.items())
    if (obj["name"].asString() == "Crate") crate = &obj;
  ASSERT_NE(crate, nullptr);
  double y = (*crate)["position"]["y"].asNumber();
  EXPECT_LT(y, 0.5);
  EXPECT_GT(y, -2.6);
}

TEST_F(AppTest, BadScenesAndDataExitWithTwo) {
  EXPECT_EQ(run(headless("no_such_scene")), 2);
  EXPECT_NE(err.str().find("unknown scene 'no_such_scene'"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("headless"), std::string::npos) << "lists the scenes there are";
  // Joined to the scenes folder, this path would lead back to a scene that exists; the refusal
  // shows that a scene is given by name, not by path.
  EXPECT_EQ(run(headless("../scenes/headless")), 2);

  dir.write("data/scenes/broken.json", R"({"objects": [{"name": "A", "colour": 3}]})");
  Options o = headless("broken");
  o.dataRoot = dir / "data";
  EXPECT_EQ(run(o), 2);
  EXPECT_NE(err.str().find("broken.json: object 'A': unknown key 'colour'"), std::string::npos)
      << err.str();

  o.dataRoot = dir / "nowhere";
  EXPECT_EQ(run(o), 2);
}

TEST_F(AppTest, SetupHooksRunForTheirSceneAndAddSummaryWords) {
  dir.write("data/scenes/hooked.json", R"({"objects": [{"name": "A"}]})");
  // Hooks stay registered for the whole process: count in statics, register once.
  static int before = 0, after = 0;
  static const bool registered = [] {
    App::addSceneSetup("hooked", App::Stage::BeforeLoad,
                       [](Scene& s, const Options&, std::string*) {
                         // One number checks both the count and the moment: a single call on a
                         // still empty scene gives 1, a second call gives 2, and a call after
                         // loading adds 100.
                         before += s.roots().empty() ? 1 : 100;
                         return true;
                       });
    App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options& o, std::string* e) {
      // This hook is registered for every scene, so it must let the other tests' runs pass
      // untouched.
      if (o.scene != "hooked") return true;
      after += s.findByName("A") ? 1 : 100;
      s.create("FromHook");
      if (o.has("--fail-hook")) *e = "asked to fail";
      return !o.has("--fail-hook");
    });
    App::addSummaryField([](const Scene& s, const Options& o) {
      return o.scene == "hooked" ? "extra=" + std::to_string(s.liveObjectCount()) : "";
    });
    return true;
  }();
  ASSERT_TRUE(registered);
  // The statics outlive the test, so they are cleared in case it is repeated in the same process.
  before = after = 0;
  Options o = headless("hooked");
  o.dataRoot = dir / "data";
  ASSERT_EQ(run(o), 0) << err.str();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  // The two objects are A from the file and the one the hook created, so the summary counts what
  // hooks add.
  EXPECT_NE(out.str().find("objects=2 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" extra=2\n"), std::string::npos) << out.str();

  o.extra["--fail-hook"] = "";
  // The hook now returns false, and its own message has to reach the error stream.
  EXPECT_EQ(run(o), 2);
  EXPECT_NE(err.str().find("asked to fail"), std::string::npos);
}

// A headless run draws its last frame off screen into the PNG it was asked for; a file that
// cannot be written fails the run with a message instead of passing silently.
TEST_F(AppTest, HeadlessScreenshotIsWrittenOrTheRunFails) {
  Options o = headless("headless");
  o.frames = 10;
  o.extra["--screenshot"] = dir / "shot.png";
  ASSERT_EQ(run(o), 0) << err.str();
  // A lower bound on the size only: it rules out an empty or stub file and does not look at the
  // picture.
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);

  o.extra["--screenshot"] = dir / "no-such-folder/shot.png";
  EXPECT_EQ(run(o), 1);
  EXPECT_NE(err.str().find("cannot write the screenshot " + (dir / "no-such-folder/shot.png")),
            std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace hb
