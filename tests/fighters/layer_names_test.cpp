// The layer numbers the fighters, weapons and skills assign must mean in the layer file what
// the code means by them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMatrix.h"
#include "fighters/LayerNames.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

TEST(LayerNames, TheShippedLayerFileNamesEveryLayerTheCodeAssignsAsTheCodeMeansIt) {
  LayerMatrix m;
  ASSERT_TRUE(m.load(std::string(HB_SOURCE_DIR) + "/data/physics.json"));
  EXPECT_EQ(layerNameMismatch(m), "");
}

TEST(LayerNames, ALayerRenamedOrMovedInTheFileIsNamed) {
  support::TempDir dir;
  // Enemy moved from 11 to 18, and 11 left unnamed; Pickup renamed.
  std::string file = dir.write("physics.json", R"({"layers": {"8": "PlayerWeapon",
      "9": "EnemyArriving", "10": "EnemyWeapon", "18": "Enemy", "12": "Loot", "14": "Meteor",
      "15": "Falling"}, "collisions": {}})");
  Log::setEcho(false);
  LayerMatrix m;
  ASSERT_TRUE(m.load(file));
  Log::setEcho(true);
  std::string why = layerNameMismatch(m);
  EXPECT_NE(why.find("layer 11 is '' in the layer file, the code means 'Enemy'"), std::string::npos)
      << why;
  EXPECT_NE(why.find("layer 12 is 'Loot'"), std::string::npos) << why;
  EXPECT_EQ(why.find("layer 8 "), std::string::npos) << why;
}

}  // namespace
}  // namespace hb
