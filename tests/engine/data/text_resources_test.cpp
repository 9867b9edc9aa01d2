#include <gtest/gtest.h>

#include "engine/data/TextResources.h"
#include "support/TempDir.h"

namespace hb {
namespace {

TEST(TextResources, LoadsByNameWithOrWithoutExtension) {
  support::TempDir dir;
  dir.write("text/CotsumesDataNew.csv", "id,hp\n1,100\n");
  dir.write("text/Plain", "plain");
  dir.write("secret.txt", "outside");
  std::string old = TextResources::folder();
  TextResources::setFolder(dir / "text");

  EXPECT_EQ(TextResources::load("CotsumesDataNew").value_or("?"), "id,hp\n1,100\n");
  EXPECT_EQ(TextResources::load("CotsumesDataNew.csv").value_or("?"), "id,hp\n1,100\n");
  EXPECT_EQ(TextResources::load("Plain").value_or("?"), "plain");
  EXPECT_FALSE(TextResources::load("Missing"));
  EXPECT_FALSE(TextResources::exists("Missing"));
  for (const char* bad : {"../secret", "../secret.txt", "", ".", "a/b", "..\\secret"})
    EXPECT_FALSE(TextResources::load(bad)) << bad;
  TextResources::setFolder(old);
}

}  // namespace
}  // namespace hb
