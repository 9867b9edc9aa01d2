// What the save files and the battle screen hand the player's fighter in the shipped game
// scene: the weapon equipped in the store, the vibration switch, and a health bar whose trail
// follows the hits.
#include <gtest/gtest.h>

#include "engine/platform/Vibration.h"
#include "engine/ui/Image.h"
#include "frontend/SettingControllerUI.h"
#include "matches/game_scene_fixture.h"
#include "progression/Quest.h"
#include "progression/Weapon.h"
#include "progression/WeaponStoreUI.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace hb::testing {
namespace {

class SavesInPlay : public GameSceneTest {
 protected:
  PlayerManager* startLevelOne() {
    std::string why;
    Local* match = startLevelMatch(*scene, 1, &why);
    EXPECT_NE(match, nullptr) << why;
    frames(3);
    return match ? match->playerManager.get() : nullptr;
  }
};

TEST_F(SavesInPlay, TheWeaponEquippedInTheStoreAndTheVibrationSwitchReachTheFighter) {
  // As the store and the settings screen leave them: "44" bought and equipped, no vibration.
  assets->get<Weapon>("01")->checkUse = false;
  Weapon* katana = assets->get<Weapon>("44");
  katana->checkBuy = katana->checkUse = true;
  find<WeaponStoreUI>()->SaveWeapon();
  find<SettingControllerUI>()->Vibration = false;
  find<SettingControllerUI>()->SaveSetting();
  restart();

  PlayerManager* player = startLevelOne();
  ASSERT_NE(player, nullptr);
  PickWeapon* picker = player->object().getComponent<PickWeapon>();
  ASSERT_TRUE(picker && picker->weaponController);
  EXPECT_EQ(picker->weaponController->id, "44");
  EXPECT_FALSE(player->Activevibration);
  long before = scene->service<Vibration>().count();
  player->Damage(1);
  EXPECT_EQ(scene->service<Vibration>().count(), before);
  // The fighter's picker counts its pickups for the quest.
  EXPECT_EQ(picker->quest, assets->get<Quest>("pickup"));
}

TEST_F(SavesInPlay, TheHealthBarFollowsThePlayerAndItsTrailCatchesUpASecondAfterTheHit) {
  PlayerManager* player = startLevelOne();
  ASSERT_NE(player, nullptr);
  Image* fill = hud()->object().find("PlayerHP/Fill")->getComponent<Image>();
  Image* trail = hud()->object().find("PlayerHP/Trail")->getComponent<Image>();
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
  player->HP = 60;
  player->Damage(1);
  frames(2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(trail->fillAmount, 1);
  seconds(1.2f);
  EXPECT_LT(trail->fillAmount, 1);
  EXPECT_GT(trail->fillAmount, 0.6f);
  seconds(1);
  EXPECT_NEAR(trail->fillAmount, 0.6f, 0.02f);
}

}  // namespace
}  // namespace hb::testing
