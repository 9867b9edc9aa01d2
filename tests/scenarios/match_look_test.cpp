// How a match looks to the person playing it: the camera never loses the fight or shows past
// the arena, and the first enemy walks in at once. Played on the shipped game scene, the player
// bot at the controls, in the first level of every tier.
#include <gtest/gtest.h>

#include <string>

#include "bot/PlayerBot.h"
#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "matches/CameraBounds.h"
#include "matches/ControlsHint.h"
#include "matches/HitFeedback.h"
#include "matches/MultipleTargetsCamera.h"
#include "matches/game_scene_fixture.h"

namespace hb::testing {
namespace {

class MatchLook : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  Local* start(int level) {
    std::string why;
    Local* match = startLevelMatch(*scene, level, &why);
    EXPECT_NE(match, nullptr) << why;
    return match;
  }
};

// Over a bot's fight of 20 s, every frame: the whole view inside the arena, the ground's top
// edge in the view, the player inside it, and every fighter the framer follows inside it once
// the view has eased out to it (half a second after it walks in).
TEST_P(MatchLook, TheViewHoldsTheFightersAndTheGroundAndStaysInsideTheArena) {
  scene->create("Bots")->addComponent<PlayerBot>();
  Local* match = start(GetParam());
  ASSERT_NE(match, nullptr);
  frames(1);
  Camera* cam = Camera::main(*scene);
  ASSERT_NE(cam, nullptr);
  MultipleTargetsCamera* framer = MultipleTargetsCamera::Instance();
  ASSERT_NE(framer, nullptr);
  // The camera is on trial here, not the player's odds: he lasts the whole fight.
  ASSERT_NE(match->playerManager.get(), nullptr);
  match->playerManager->HP = match->playerManager->maxHP = 1e6f;
  int checked = 0, enemiesSeen = 0;
  constexpr float kEps = 1e-3f;
  for (int f = 0; f < 20 * 60 && !match->checkEnemy; ++f) {
    frames(1);
    CameraBounds* arena = CameraBounds::current();
    ASSERT_NE(arena, nullptr);
    PlayerManager* player = match->playerManager.get();
    if (!player || player->HP <= 0) break;
    SCOPED_TRACE("frame " + std::to_string(f));
    Vec2 c = cam->object().position(), h = cam->halfExtents();
    Vec2 lo = c - h, hi = c + h;
    ASSERT_GE(lo.x, arena->min.x - kEps);
    ASSERT_LE(hi.x, arena->max.x + kEps);
    ASSERT_GE(lo.y, arena->min.y - kEps);
    ASSERT_LE(hi.y, arena->max.y + kEps);
    ASSERT_LT(lo.y, arena->floor) << "the ground is out of the picture";
    ASSERT_EQ(cam->object().rotation(), 0);
    auto inView = [&](Vec2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
    // Every drawn body part of the player, and of each fighter the framer follows.
    auto partsInView = [&](Object& fighter) {
      for (SpriteRenderer* part : fighter.getComponentsInChildren<SpriteRenderer>()) {
        if (!part->getComponent<AnimationController>() &&
            !part->getComponent<AnimationControllerEnemy>())
          continue;
        Vec2 p = part->object().position();
        ASSERT_TRUE(inView(p)) << fighter.name << "/" << part->object().name << " at " << p.x
                               << ", " << p.y << "; view " << lo.x << ", " << lo.y << " .. " << hi.x
                               << ", " << hi.y;
      }
    };
    partsInView(player->object());
    for (const Ref<Object>& t : framer->targets) {
      // A fighter that joined the fight is in the view once the framing has eased out to it.
      if (!t || !framer->Settled(t.get())) continue;
      partsInView(*t);
      if (t->getComponent<EnemyManager>()) ++enemiesSeen;
    }
    if (::testing::Test::HasFatalFailure()) return;
    ++checked;
  }
  if (!match->checkEnemy) {
    EXPECT_EQ(checked, 20 * 60);
  }
  EXPECT_GT(enemiesSeen, 0);
}

// The first enemy of a level stands in the arena within 2 s of the level's start.
TEST_P(MatchLook, TheFirstEnemyArrivesWithinTwoSeconds) {
  Local* match = start(GetParam());
  ASSERT_NE(match, nullptr);
  frames(1);
  ASSERT_TRUE(match->object().getComponentsInChildren<EnemyManager>().empty());
  seconds(2);
  EXPECT_FALSE(match->object().getComponentsInChildren<EnemyManager>().empty());
}

// ---- the first match's lesson and the hit feedback (Beginner 1) -----------------------------

class FirstMatch : public GameSceneTest {
 protected:
  template <class T>
  T* component(const std::string& path) const {
    // "/UI/BattleUI/ControlsHint": a root object by name, then the path below it.
    std::string rest = path.substr(1);
    size_t slash = rest.find('/');
    Object* o = scene->findByName(rest.substr(0, slash));
    if (o && slash != std::string::npos) o = o->find(rest.substr(slash + 1));
    return o ? o->getComponent<T>() : nullptr;
  }
};

// The lesson shows the touch controls, switches to the keyboard's at a key press, goes at the
// first push of the stick, and never comes back, not even after a restart.
TEST_F(FirstMatch, TheControlsShowForTheDeviceInUseUntilTheFirstMove) {
  ASSERT_NE(startLevelMatch(*scene, 1, nullptr), nullptr);
  frames(2);
  auto* hint = component<ControlsHint>("/UI/BattleUI/ControlsHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->object().activeInHierarchy());
  EXPECT_TRUE(hint->touch->activeSelf());
  EXPECT_FALSE(hint->keys->activeSelf());
  auto* in = InputSystem::of(*scene);
  in->push(InputEvent::keyEvent(Key::Tab, true));
  in->push(InputEvent::keyEvent(Key::Tab, false));
  frames(2);
  EXPECT_TRUE(hint->keys->activeSelf());
  EXPECT_FALSE(hint->touch->activeSelf());
  EXPECT_TRUE(hint->object().activeSelf());

  Joystick* stick = hint->joysticks.front().get();
  ASSERT_NE(stick, nullptr);
  Vec2 c = stick->getComponent<RectTransform>()->screenRect().center();
  in->push(InputEvent::pointer(InputEvent::Type::PointerDown, 7, c));
  in->push(InputEvent::pointer(InputEvent::Type::PointerMove, 7, c + Vec2{150, 0}));
  frames(3);
  EXPECT_FALSE(hint->object().activeSelf());
  in->push(InputEvent::pointer(InputEvent::Type::PointerUp, 7, c + Vec2{150, 0}));
  frames(1);

  restart();
  ASSERT_NE(startLevelMatch(*scene, 1, nullptr), nullptr);
  frames(2);
  hint = component<ControlsHint>("/UI/BattleUI/ControlsHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->object().activeSelf());
}

// A hit floats its damage up from the struck part and flashes it; hits on enemies in a row show
// the combo counter; the switch on the pause menu turns the numbers off; the level's last kill
// shows the K.O. banner in slow motion.
TEST_F(FirstMatch, HitsFloatTheirDamageUntilTurnedOffAndTheLastKillShowsTheBanner) {
  Local* match = startLevelMatch(*scene, 1, nullptr);
  ASSERT_NE(match, nullptr);
  frames(2);
  match->TimeToCheckEnemys = 1e6f;  // no enemy walks in to be hit by chance
  HitFeedback* feedback = HitFeedback::Instance();
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->match.get(), match);
  PlayerManager* player = match->playerManager.get();
  ASSERT_NE(player, nullptr);
  Object* chest = player->object().find("Chest");
  ASSERT_NE(chest, nullptr);
  feedback->Hit(*chest, 12, false, true);
  frames(1);
  EXPECT_EQ(feedback->floatingNumbers(), 1);
  EXPECT_GT(chest->getComponent<SpriteRenderer>()->flash, 0);
  seconds(1);
  EXPECT_EQ(feedback->floatingNumbers(), 0);
  EXPECT_EQ(chest->getComponent<SpriteRenderer>()->flash, 0);

  // Two hits on enemies within the window make a chain the HUD counts (a swing that touches a
  // fighter twice at once counts once); it goes with the window.
  feedback->Hit(*chest, 5, false, false);
  frames(1);
  EXPECT_FALSE(feedback->combo->activeSelf());
  seconds(0.5f);
  feedback->Hit(*chest, 5, false, false);
  frames(1);
  feedback->Hit(*chest, 5, false, false);
  frames(1);
  EXPECT_TRUE(feedback->combo->activeSelf());
  EXPECT_EQ(feedback->comboText->text, "COMBO x2");
  seconds(feedback->comboWindow + 0.2f);
  EXPECT_FALSE(feedback->combo->activeSelf());

  auto* toggle = component<Toggle>("/UI/GameMenuUI/DamageNumbers");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn);
  toggle->setIsOn(false);
  feedback->Hit(*chest, 12, true, true);
  frames(1);
  EXPECT_EQ(feedback->floatingNumbers(), 0);
  EXPECT_EQ(prefs().getInt(HitFeedback::kNumbersOffKey), 1);

  for (int i = 0; i < match->numberEnemysMapHave; ++i) match->death();
  frames(1);
  EXPECT_TRUE(feedback->bannerShown());
  EXPECT_LT(scene->time().scale(), 1);
  seconds(2);
  EXPECT_FALSE(feedback->bannerShown());
  EXPECT_EQ(scene->time().scale(), 1);
  EXPECT_TRUE(match->checkEnemy);
}

// The first level of each tier: Beginner, Intermediate, Advance, Expert, Master.
INSTANTIATE_TEST_SUITE_P(Tiers, MatchLook, ::testing::Values(1, 10, 19, 28, 37));

}  // namespace
}  // namespace hb::testing
