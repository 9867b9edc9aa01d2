/*
 * Checks that writeFileAtomically either replaces the whole file or leaves what was there, and
 * that no temporary file stays behind. Each test works in its own folder, where entries() counts
 * whatever a write has left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/AtomicFile.h"
#include "engine/data/nrbf/stream_builder.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
 protected:
  // Counts direct children only, so a folder counts as one entry whatever it holds.
  size_t entries() const {
    return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  support::TempDir tmp_{"hb-atomic"};
  // Built from tmp_, so it has to be declared after it.
  fs::path dir_{tmp_.path()};
};

TEST_F(AtomicFileTest, WritesAndReplacesLeavingNoTemporaryFile) {
  std::string path = (dir_ / "Weapon.dat").string();
  std::string error;
  // The explicit length keeps the zero byte and what follows; without it the string would end at
  // "first".
  std::string first("first\0bytes", 11);
  ASSERT_TRUE(writeFileAtomically(path, first, &error)) << error;
  EXPECT_EQ(nrbf::test::readFile(path), first);
  ASSERT_TRUE(writeFileAtomically(path, "second", &error)) << error;
  EXPECT_EQ(nrbf::test::readFile(path), "second");
  ASSERT_TRUE(writeFileAtomically(path, "", &error)) << error;
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, FailureLeavesTheOldFileAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(writeFileAtomically((dir_ / "missing" / "x.dat").string(), "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(writeFileAtomically((dir_ / "missing" / "x.dat").string(), "x", nullptr));

  // Renaming onto a directory fails after the temporary file was written: it must go away and
  // the directory must stay.
  fs::create_directories(dir_ / "taken");
  fs::path inside = dir_ / "taken" / "keep";
  ASSERT_TRUE(writeFileAtomically(inside.string(), "kept", &error)) << error;
  // The text from the missing-folder failure is still in there and would satisfy the check below.
  error.clear();
  EXPECT_FALSE(writeFileAtomically((dir_ / "taken").string(), "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(nrbf::test::readFile(inside.string()), "kept");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace hb
