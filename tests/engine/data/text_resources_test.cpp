/*
 * Checks how text is looked up by bare name inside one folder, and how the data folder is located
 * from the program's path. Two tests build small trees in a temporary folder; the other relies on
 * the real source tree.
 */
#include <gtest/gtest.h>

#include "engine/data/DataRoot.h"
#include "engine/data/TextResources.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

TEST(TextResources, LoadsByNameWithOrWithoutExtension) {
  support::TempDir dir;
  dir.write("text/CotsumesDataNew.csv", "id,hp\n1,100\n");
  dir.write("text/Plain", "plain");
  // Sits one level above the folder given to TextResources, so "../secret.txt" below would reach a
  // real file if names were simply joined to the folder.
  dir.write("secret.txt", "outside");
  TextResources text(dir / "text");

  EXPECT_EQ(text.load("CotsumesDataNew").value_or("?"), "id,hp\n1,100\n");
  EXPECT_EQ(text.load("CotsumesDataNew.csv").value_or("?"), "id,hp\n1,100\n");
  EXPECT_EQ(text.load("Plain").value_or("?"), "plain");
  EXPECT_FALSE(text.load("Missing"));
  EXPECT_FALSE(text.exists("Missing"));
  for (const char* bad : {"../secret", "../secret.txt", "", ".", "a/b", "..\\secret"})
    EXPECT_FALSE(text.load(bad)) << bad;
}

TEST(TextResources, FindsTheShippedTextWithoutBeingToldWhere) {
  // The tests run from the build folder inside the source tree, as a developer's game does.
  EXPECT_TRUE(TextResources().exists("CotsumesDataNew"));
}

TEST(DataRoot, IsNextToTheProgramOrInAFolderAboveIt) {
  support::TempDir dir;
  dir.write("game/data/scenes/game.json", "{}");
  dir.write("tree/data/scenes/game.json", "{}");
  dir.write("tree/build/test/data/text/x.txt", "a data folder without scenes does not count");
  EXPECT_EQ(DataRoot::findFrom(dir / "game/hingebrawl"), dir / "game/data");
  EXPECT_EQ(DataRoot::findFrom(dir / "tree/build/test/hingebrawl"), dir / "tree/data");
  // No folder beside or above this path holds data with scenes, so the relative name "data" is the
  // fallback.
  EXPECT_EQ(DataRoot::findFrom(dir / "nowhere/hingebrawl"), "data");
}

}  // namespace
}  // namespace hb
