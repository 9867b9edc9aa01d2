#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/PlayerManager.h"
#include "matches/SetSkillController.h"
#include "progression/Power.h"
#include "progression/Quest.h"

namespace {

// One power panel, hidden until the battle screen shows it, and the player fighter that binds
// its buttons when it starts.
class SetSkillControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hb::Log::setEcho(false);
    heal.amount = 25;
    shield.amount = 0;
    panel = scene.create("Panel");
    panel->setActive(false);
    c = panel->addComponent<hb::SetSkillController>();
    c->pow1 = &heal;
    c->pow2 = &shield;
    c->questSpell = &spells;
    c->spell1 = scene.create("spell1", panel)->addComponent<hb::Button>();
    c->spell1->onClick.push_back({panel, "consumePow1", {}});  // as the scene binds it
    c->amount1 = scene.create("amount1", panel)->addComponent<hb::Text>();
    c->spell2 = scene.create("spell2", panel)->addComponent<hb::Button>();

    hb::Object* p = scene.create("Player");
    p->tag = "player";
    p->addComponent<hb::RigidBody>()->gravityScale = 0;
    player = p->addComponent<hb::PlayerManager>();
    player->setJoy = c;
    panel->setActive(true);
    scene.frame(1 / 60.f);
  }

  hb::Log::Capture log;
  hb::Scene scene;
  hb::Power heal, shield;
  hb::Quest spells;
  hb::Object* panel = nullptr;
  hb::SetSkillController* c = nullptr;
  hb::PlayerManager* player = nullptr;
};

TEST_F(SetSkillControllerTest, OffersAtMostTenUsesPerShowing) {
  EXPECT_EQ(c->player.get(), player);  // bound by the fighter when it started
  EXPECT_EQ(c->cloneSpeel1, 10);
  EXPECT_EQ(c->amount1->text, "10");
  EXPECT_TRUE(c->spell1->interactable);
  EXPECT_FALSE(c->spell2->interactable);

  for (int i = 0; i < 10; ++i) c->spell1->Press();
  // Disabled by the tenth use, within the frame: an eleventh press does nothing.
  EXPECT_FALSE(c->spell1->interactable);
  EXPECT_EQ(c->amount1->text, "0");
  c->spell1->Press();
  c->consumePow1();  // nor a call from elsewhere
  scene.frame(1 / 60.f);
  EXPECT_EQ(heal.amount, 15);
  EXPECT_EQ(c->cloneSpeel1, 0);
  EXPECT_FALSE(c->spell1->interactable);
  EXPECT_EQ(spells.number, 10);

  panel->setActive(false);
  panel->setActive(true);  // the battle screen shown again
  EXPECT_EQ(c->cloneSpeel1, 10);
}

TEST_F(SetSkillControllerTest, APowerNotOwnedIsNeverSpent) {
  c->cloneSpeel2 = 3;  // even if the button were offered and pressed
  c->consumePow2();
  EXPECT_EQ(shield.amount, 0);
  EXPECT_EQ(c->cloneSpeel2, 3);
  EXPECT_EQ(spells.number, 0);
}

TEST_F(SetSkillControllerTest, ADeadPlayerSpendsNothing) {
  player->HP = 0;
  c->consumePow1();
  EXPECT_EQ(heal.amount, 25);
  EXPECT_EQ(c->cloneSpeel1, 10);
  EXPECT_EQ(spells.number, 0);
  // Nor once the fallen fighter's object is gone.
  scene.destroy(&player->object());
  scene.frame(1 / 60.f);
  c->consumePow1();
  EXPECT_EQ(heal.amount, 25);
}

}  // namespace
