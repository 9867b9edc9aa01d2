#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/data/PrefsSystem.h"
#include "engine/data/Storage.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    ASSERT_TRUE(storage.setFolder(dir.path()));
  }
  void TearDown() override { Log::setEcho(true); }
  std::string file() const { return dir / Prefs::kFileName; }
  // What a new process would see: memory dropped, the file read again.
  void restart() { prefs.reload(); }

  support::TempDir dir;
  std::shared_ptr<Services> services = std::make_shared<Services>();
  Storage& storage = services->get<Storage>();
  Prefs& prefs = services->get<Prefs>();
};

TEST_F(PrefsTest, AbsentAndMistypedKeysReadAsDefaults) {
  EXPECT_EQ(prefs.getInt("AllCoins"), 0);
  EXPECT_EQ(prefs.getFloat("volume"), 0.0f);
  EXPECT_EQ(prefs.getString("rate"), "");
  EXPECT_EQ(prefs.getInt("AllCoins", 5), 5);
  EXPECT_FALSE(prefs.hasKey("rate"));
  EXPECT_FALSE(prefs.dirty());

  prefs.setString("rate", "true");
  EXPECT_TRUE(prefs.hasKey("rate"));
  EXPECT_EQ(prefs.getInt("rate"), 0);  // stored as a string: an int read gets the default
  EXPECT_EQ(prefs.getString("rate"), "true");
  prefs.setInt("rate", 4);  // a new type replaces the old value
  EXPECT_EQ(prefs.getString("rate"), "");
  EXPECT_EQ(prefs.getInt("rate"), 4);
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  prefs.setInt("AllCoins", 1234);
  prefs.setInt("neg", -7);
  prefs.setFloat("f", 0.1f);
  prefs.setFloat("big", -3.5e30f);
  prefs.setFloat("inf", INFINITY);
  prefs.setString("LastRewardTime", "2024-01-02T03:04:05.0000000+01:00");
  prefs.setString("odd", "quote \" and \xc3\xa9 and \n");
  prefs.setString("gone", "x");
  prefs.deleteKey("gone");
  ASSERT_TRUE(prefs.flush());
  EXPECT_FALSE(prefs.dirty());

  restart();
  EXPECT_EQ(prefs.getInt("AllCoins"), 1234);
  EXPECT_EQ(prefs.getInt("neg"), -7);
  EXPECT_EQ(prefs.getFloat("f"), 0.1f);  // exactly the same float
  EXPECT_EQ(prefs.getFloat("big"), -3.5e30f);
  EXPECT_TRUE(std::isinf(prefs.getFloat("inf")));
  EXPECT_EQ(prefs.getString("LastRewardTime"), "2024-01-02T03:04:05.0000000+01:00");
  EXPECT_EQ(prefs.getString("odd"), "quote \" and \xc3\xa9 and \n");
  EXPECT_FALSE(prefs.hasKey("gone"));

  prefs.deleteAll();
  ASSERT_TRUE(prefs.flush());
  restart();
  EXPECT_FALSE(prefs.hasKey("AllCoins"));
}

TEST_F(PrefsTest, UnflushedChangesAreLostAndTheFrameEndFlushes) {
  prefs.setInt("level", 3);
  restart();  // a crash before the frame ended
  EXPECT_EQ(prefs.getInt("level"), 0);

  Scene scene(services);
  scene.addSystem(std::make_unique<PrefsSystem>());
  prefs.setInt("level", 4);
  EXPECT_TRUE(prefs.dirty());
  scene.frame(1 / 60.0f);
  EXPECT_FALSE(prefs.dirty());
  restart();
  EXPECT_EQ(prefs.getInt("level"), 4);
  // Writing the same value again changes nothing and writes nothing.
  prefs.setInt("level", 4);
  EXPECT_FALSE(prefs.dirty());
}

// Files that cannot be read as a store at all.
std::vector<std::string> unreadableFiles() {
  return {
      "{\"ints\": {\"AllCoins\": 5",  // cut short
      "\x01garbage",                  // not JSON
      "[1, 2]",                       // not our shape
      // larger than any store the game keeps (a string of 1 MiB)
      "{\"strings\": {\"x\": \"" + std::string(Prefs::kMaxFileBytes, 'a') + "\"}}",
  };
}

TEST_F(PrefsTest, UnreadableFileIsSetAsideAndItsLastGoodCopyRead) {
  for (const std::string& text : unreadableFiles()) {
    SCOPED_TRACE(text.substr(0, 20));
    // Two writes: the first state becomes the last good copy when the second replaces it.
    prefs.deleteAll();
    prefs.setInt("AllCoins", 9);
    ASSERT_TRUE(prefs.flush());
    prefs.setString("like", "true");
    ASSERT_TRUE(prefs.flush());
    dir.write(Prefs::kFileName, text);

    Log::Capture log;
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 9);
    EXPECT_EQ(prefs.getString("like"), "") << "newer than the copy";
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("restored from their last good copy " + file() + ".bak"));
    EXPECT_EQ(dir.read(std::string(Prefs::kFileName) + ".damaged"), text);
    // The copy is back in place: the next start reads it without a word.
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 9);
    EXPECT_EQ(log.errors(), 1);

    // Without a copy the store starts empty, and works normally again.
    std::filesystem::remove(file() + ".bak");
    dir.write(Prefs::kFileName, text);
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 0);
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(log.contains("starting with none"));
    EXPECT_FALSE(std::filesystem::exists(file()));
    prefs.setInt("AllCoins", 3);
    ASSERT_TRUE(prefs.flush());
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 3);
    EXPECT_EQ(log.errors(), 2);
  }
}

TEST_F(PrefsTest, BadValueCostsOnlyItsOwnKey) {
  struct Case {
    std::string text;  // the coins and "like" are good in each, one entry is not
    std::string what;  // how the log names the bad one
  };
  const std::string good = R"("strings": {"like": "true"})";
  const Case cases[] = {
      {R"({"ints": {"AllCoins": 120, "CountVideo": "five"}, )" + good + "}", "int 'CountVideo'"},
      {R"({"ints": {"CountVideo": 1.5, "AllCoins": 120}, )" + good + "}", "int 'CountVideo'"},
      {R"({"ints": {"AllCoins": 120, "CountVideo": 1e12}, )" + good + "}", "int 'CountVideo'"},
      {R"({"ints": {"AllCoins": 120}, "floats": {"volume": true}, )" + good + "}",
       "float 'volume'"},
      {R"({"ints": {"AllCoins": 120}, "strings": {"like": "true", "rate": 5}})", "string 'rate'"},
      {R"({"ints": {"AllCoins": 120}, "bools": {"rate": true}, )" + good + "}", "section 'bools'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.write(Prefs::kFileName, c.text);
    Log::Capture log;
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 120);
    EXPECT_EQ(prefs.getString("like"), "true");
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("Stored preferences in " + file() + ": " + c.what));
    EXPECT_EQ(dir.read(std::string(Prefs::kFileName) + ".damaged"), c.text);
    // What was good is written back, without the bad entry.
    ASSERT_TRUE(prefs.flush());
    restart();
    EXPECT_EQ(prefs.getInt("AllCoins"), 120);
    EXPECT_EQ(prefs.getString("like"), "true");
    EXPECT_EQ(log.errors(), 1);
    prefs.deleteAll();
    ASSERT_TRUE(prefs.flush());
  }
}

TEST_F(PrefsTest, CrashBetweenWriteAndRenameKeepsTheOldFileWhole) {
  prefs.setInt("AllCoins", 100);
  prefs.setString("like", "true");
  ASSERT_TRUE(prefs.flush());
  std::string before = dir.read(Prefs::kFileName);

  Log::Capture log;
  storage.setRenameGate([](const std::string&) { return false; });
  prefs.setInt("AllCoins", 250);
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(log.errors(), 1) << "a failing write is reported once, not every frame";
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(dir.read(Prefs::kFileName), before);
  storage.setRenameGate({});

  restart();  // the process died there: the old values come back whole
  EXPECT_EQ(prefs.getInt("AllCoins"), 100);
  EXPECT_EQ(prefs.getString("like"), "true");
  EXPECT_EQ(log.errors(), 1);

  // Taking the folder into use clears what the crash left behind.
  bool leftover = false;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    leftover |= e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_TRUE(leftover);
  ASSERT_TRUE(storage.setFolder(dir.path()));
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(PrefsTest, StoreFollowsTheStorageFolder) {
  prefs.setInt("AllCoins", 1);
  support::TempDir other;
  ASSERT_TRUE(storage.setFolder(other / "new/nested"));  // created when missing
  EXPECT_EQ(prefs.getInt("AllCoins"), 0);                // the other folder's store
  EXPECT_EQ(storage.pathOf("/Weapon.dat"), other / "new/nested/Weapon.dat");
  EXPECT_EQ(storage.pathOf("Weapon.dat"), other / "new/nested/Weapon.dat");
  ASSERT_TRUE(storage.setFolder(dir.path()));
  EXPECT_EQ(prefs.getInt("AllCoins"), 1) << "pending changes went to their own folder";

  dir.write("plainfile", "x");
  std::string why;
  EXPECT_FALSE(storage.setFolder(dir / "plainfile", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(storage.folder(), dir.path());
}

}  // namespace
}  // namespace hb
