#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/AssetRegistry.h"
#include "progression/Cotsume.h"
#include "progression/IAP.h"
#include "progression/Package.h"
#include "progression/PackageStore.h"
#include "progression/Power.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "progression/level.h"

namespace hb {
namespace {

TEST(ItemAssets, ShippedAssetsLoadAndAreSharedByReference) {
  AssetRegistry assets;
  LoadResult r = assets.loadDir(std::string(HB_SOURCE_DIR) + "/data/assets");
  ASSERT_TRUE(r.ok()) << r.text();

  // The ids the game names in code are all there.
  for (const char* id : {"01", "03", "11", "23", "26", "42", "44"})
    EXPECT_NE(assets.get<Weapon>(id), nullptr) << "weapon " << id;
  EXPECT_NE(assets.get<Power>("03"), nullptr);
  EXPECT_NE(assets.get<level>("player"), nullptr);
  // Enemies fall back to the 53rd costume of the list.
  EXPECT_GE(assets.all<Cotsume>().size(), 53u);

  // Ids are unique within their kind (saves are matched by id).
  std::set<std::string> weaponIds, questIds, powerIds;
  std::set<int> costumeIds;
  for (Weapon* w : assets.all<Weapon>()) EXPECT_TRUE(weaponIds.insert(w->id).second) << w->id;
  for (Cotsume* c : assets.all<Cotsume>()) EXPECT_TRUE(costumeIds.insert(c->id).second) << c->id;
  for (Quest* q : assets.all<Quest>()) EXPECT_TRUE(questIds.insert(q->id).second) << q->id;
  for (Power* p : assets.all<Power>()) EXPECT_TRUE(powerIds.insert(p->id).second) << p->id;

  // Exactly one weapon and one costume are equipped to begin with, and they are owned.
  int equippedWeapons = 0, wornCostumes = 0;
  for (Weapon* w : assets.all<Weapon>()) equippedWeapons += w->checkUse && w->checkBuy;
  for (Cotsume* c : assets.all<Cotsume>()) wornCostumes += c->checkUse && c->checkBuy;
  EXPECT_EQ(equippedWeapons, 1);
  EXPECT_EQ(wornCostumes, 1);

  // An offer names the very objects of the catalogue: marking it owned there is seen here.
  PackageStore* starter = assets.get<PackageStore>("starter");
  ASSERT_NE(starter, nullptr);
  ASSERT_FALSE(starter->weapons.empty());
  EXPECT_EQ(starter->weapons[0], assets.get<Weapon>("44"));
  starter->weapons[0]->checkBuy = true;
  EXPECT_TRUE(assets.get<Weapon>("44")->checkBuy);
  for (Package* p : assets.all<Package>())
    for (Cotsume* c : p->cotsume) EXPECT_EQ(c, assets.get<Cotsume>(std::to_string(c->id)));
}

}  // namespace
}  // namespace hb
