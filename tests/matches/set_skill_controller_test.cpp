#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "matches/SetSkillController.h"
#include "progression/Power.h"
#include "progression/Quest.h"

namespace {

TEST(SetSkillController, OffersAtMostTenUsesPerShowingAndSpendsOnlyOwnedPowers) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::Scene scene;
  hb::Power heal, shield;
  heal.amount = 25;
  shield.amount = 0;
  hb::Quest spells;
  hb::Object* panel = scene.create("Panel");
  panel->setActive(false);
  auto* c = panel->addComponent<hb::SetSkillController>();
  c->pow1 = &heal;
  c->pow2 = &shield;
  c->questSpell = &spells;
  c->spell1 = scene.create("spell1", panel)->addComponent<hb::Button>();
  c->amount1 = scene.create("amount1", panel)->addComponent<hb::Text>();
  c->spell2 = scene.create("spell2", panel)->addComponent<hb::Button>();

  panel->setActive(true);
  scene.frame(1 / 60.f);
  EXPECT_EQ(c->cloneSpeel1, 10);
  EXPECT_EQ(c->amount1->text, "10");
  EXPECT_FALSE(c->spell2->interactable);

  for (int i = 0; i < 10; ++i) c->consumePow1();
  scene.frame(1 / 60.f);
  EXPECT_EQ(heal.amount, 15);
  EXPECT_EQ(c->cloneSpeel1, 0);
  EXPECT_FALSE(c->spell1->interactable);
  EXPECT_EQ(spells.number, 10);

  c->consumePow2();  // nothing owned: nothing spent, nothing counted
  EXPECT_EQ(shield.amount, 0);
  EXPECT_EQ(spells.number, 10);

  panel->setActive(false);
  panel->setActive(true);  // the battle screen shown again
  EXPECT_EQ(c->cloneSpeel1, 10);
}

}  // namespace
