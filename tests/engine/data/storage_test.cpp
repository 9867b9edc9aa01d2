#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/data/FolderLock.h"
#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    ASSERT_TRUE(storage.setFolder(dir.path()));
  }
  void TearDown() override { Log::setEcho(true); }

  std::set<std::string> names() const {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(dir.path())) s.insert(e.path().filename());
    return s;
  }

  support::TempDir dir;
  Services services;
  Storage& storage = services.get<Storage>();
  Prefs& prefs = services.get<Prefs>();
};

/// Another copy of the game holding `folder`: its own open of the lock file (a flock belongs
/// to the open file description, so a second open conflicts even within one process).
class OtherCopy {
 public:
  explicit OtherCopy(const std::string& folder) {
    fd_ =
        ::open((folder + "/" + FolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    holds_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~OtherCopy() { quit(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;
  void quit() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    holds_ = false;
  }
  bool holds() const { return holds_; }

 private:
  int fd_ = -1;
  bool holds_ = false;
};

// The folder replaced by a plain file: nothing can be created in it, whoever runs the test
// (a read-only folder stops everyone but root).
TEST_F(StorageTest, FolderThatRefusesWritesIsReportedOnceUntilAWriteSucceeds) {
  std::string moved = dir.path() + "-moved";
  auto breakFolder = [&] {
    fs::rename(dir.path(), moved);
    std::ofstream(dir.path()) << "not a folder";
  };
  auto mendFolder = [&] {
    fs::remove(dir.path());
    fs::rename(moved, dir.path());
  };
  std::string star = storage.pathOf("/Star.dat");
  unsigned long problems = storage.health().problems;
  Log::Capture log;

  breakFolder();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(storage.write(star, "stars"));
  prefs.setInt("AllCoins", 5);
  EXPECT_FALSE(prefs.flush()) << "a preference write is a save like any other";
  EXPECT_EQ(log.count("Save File Not Written in "), 1);
  EXPECT_TRUE(log.contains("Save File Not Written in " + star + ": "));
  EXPECT_EQ(log.errors(), 1);
  EXPECT_EQ(storage.health().failedWrites, 4);
  EXPECT_EQ(storage.health().problems, problems + 1);
  EXPECT_TRUE(storage.savesFailed());

  mendFolder();
  EXPECT_TRUE(prefs.flush());
  EXPECT_FALSE(storage.health().failing);
  // A success re-arms the report: the next failure is a new problem.
  breakFolder();
  EXPECT_FALSE(storage.write(star, "stars"));
  EXPECT_EQ(log.count("Save File Not Written in "), 2);
  EXPECT_EQ(storage.health().problems, problems + 2);
  mendFolder();

  // Taking a folder into use starts its record afresh.
  ASSERT_TRUE(storage.setFolder(dir.path()));
  EXPECT_FALSE(storage.savesFailed());
}

TEST_F(StorageTest, FolderHeldByAnotherCopyIsReadButNothingIsWrittenThere) {
  std::string star = storage.pathOf("/Star.dat");
  ASSERT_TRUE(storage.write(star, "old stars"));
  dir.write(Prefs::kFileName, R"({"ints": {"AllCoins": 7}})");
  // The other copy's save in progress.
  dir.write("Star.dat.tmp-99-1", "new stars");
  // Moving to another folder lets go of this one.
  support::TempDir elsewhere;
  ASSERT_TRUE(storage.setFolder(elsewhere.path()));
  OtherCopy other(dir.path());
  ASSERT_TRUE(other.holds());
  EXPECT_FALSE(OtherCopy(elsewhere.path()).holds()) << "the folder in use is held";
  std::set<std::string> before = names();

  Log::Capture log;
  ASSERT_TRUE(storage.setFolder(dir.path()));
  EXPECT_TRUE(storage.health().inUseElsewhere);
  EXPECT_TRUE(storage.savesFailed());
  EXPECT_EQ(log.count("is in use by another copy of the game"), 1);
  EXPECT_EQ(prefs.getInt("AllCoins"), 7);
  prefs.setInt("AllCoins", 8);
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(storage.write(star, "my stars"));
  EXPECT_FALSE(storage.keepCopy(star));
  EXPECT_EQ(log.errors(), 1) << "the refusal is said once, when the folder is taken";
  EXPECT_EQ(names(), before);
  EXPECT_EQ(dir.read("Star.dat"), "old stars");
  EXPECT_EQ(dir.read(Prefs::kFileName), R"({"ints": {"AllCoins": 7}})");

  // Once the other copy has quit, taking the folder again makes it ours.
  other.quit();
  ASSERT_TRUE(storage.setFolder(dir.path()));
  EXPECT_FALSE(storage.savesFailed());
  EXPECT_FALSE(fs::exists(dir / "Star.dat.tmp-99-1")) << "what a crash left is cleared now";
  EXPECT_TRUE(storage.write(star, "my stars"));
  EXPECT_FALSE(OtherCopy(dir.path()).holds());
}

}  // namespace
}  // namespace hb
