/*
 * Drives a player fighter through hits, damage messages, death and powers, and reads the outcome
 * from its health, velocity, sounds and the shared SystemDamage object. The fighter takes its
 * damage and knock-back numbers from SystemDamage during a frame, so a test sets them, runs a
 * frame and only then strikes. Root hits change health, while the damage messages give feedback
 * and, once health is gone, start the death sequence. Time moves only through explicit frames of
 * 1/60 s, so delays are counted in frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "fighters/ContactTags.h"
#include "fighters/ControllerHPBar.h"
#include "fighters/PlayerManager.h"
#include "frontend/Audio.h"
#include "matches/CameraShakeController.h"
#include "matches/LocalForPVP.h"
#include "matches/SetSkillController.h"
#include "matches/SystemDamage.h"
#include "progression/Quest.h"

namespace {

// Remembers what the fighter asked the audio manager to play and stop.
class RecordingAudio : public hb::Audio {
  HB_COMPONENT(RecordingAudio)
 public:
  std::vector<std::string> played, stopped;
  void PlaySound(std::string name) override { played.push_back(name); }
  void StopSound(std::string name) override { stopped.push_back(name); }
};
HB_REGISTER(RecordingAudio)
void RecordingAudio::describe(hb::Describe<RecordingAudio>& d) {
  d.base<hb::Audio>();
}

constexpr float kFrame = 1 / 60.f;

class PlayerFixture : public ::testing::Test {
 protected:
  // The helpers exist before the fighter, and the closing frame lets the fighter start up with all
  // its references set. Tests therefore begin with a running fighter at 100 health.
  void SetUp() override {
    hb::Log::setEcho(false);
    sys = scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
    audio = scene.create("Audio")->addComponent<RecordingAudio>();
    shake = scene.create("Shake")->addComponent<hb::CameraShakeController>();
    hb::Object* bar = scene.create("HPBar");
    slider = bar->addComponent<hb::Slider>();
    slider->maxValue = 100;
    hpBar = bar->addComponent<hb::ControllerHPBar>();

    player = scene.create("Player");
    player->tag = std::string(hb::tags::kPlayer);
    rb = player->addComponent<hb::RigidBody>();
    // Without gravity, a velocity read after a hit comes from the knock-back alone.
    rb->gravityScale = 0;
    pm = player->addComponent<hb::PlayerManager>();
    pm->nameSoundPunch = "punch";
    pm->nameSoundPunch2 = "punch2";
    pm->nameSoundHeal = "heal";
    pm->nameSoundProtect = "protect";
    pm->nameSoundFrezze = "freeze";
    pm->nameSoundPower = "power";
    pm->shake = shake;
    pm->slider = slider;
    pm->quest = &powers;
    pm->spellHP = 30;
    frame();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.frame(kFrame);
  }
  // Adding a half rounds to the nearest frame. Plain truncation could lose one when the division
  // lands just below a whole number, for example 53 frames instead of 54 for 0.9 s.
  void runSeconds(float s) { frame(static_cast<int>(s / kFrame + 0.5f)); }

  // Declared before the scene, so it is already capturing when the scene is built and still there
  // when the scene is torn down.
  hb::Log::Capture log;
  hb::Scene scene;
  hb::Quest powers;
  hb::SystemDamage* sys = nullptr;
  RecordingAudio* audio = nullptr;
  hb::CameraShakeController* shake = nullptr;
  hb::Slider* slider = nullptr;
  hb::ControllerHPBar* hpBar = nullptr;
  hb::Object* player = nullptr;
  hb::RigidBody* rb = nullptr;
  hb::PlayerManager* pm = nullptr;
};

// ---- root hits -------------------------------------------------------------------------------

struct RootHitCase {
  const char* tag;
  float loss;  // health lost with the relayed numbers set below
  float push;  // velocity factor before 100 x frame time
};

// A weaponEnemy hit costs 7 health and pushes with 2 x 25 x 100 / 60, about 83.3 units/s, which
// splits into 50 along x and 66.7 along y. The trap shares the base damage of 4 but has a fixed
// push of 2.5 x 25, whatever the two knock-back numbers are.
TEST_F(PlayerFixture, RootHitsTakeTheRelayedDamageAndKnockBackByTag) {
  sys->trueDamageEnemy = 7;
  sys->trueDamageSkillEnemy = 9;
  sys->damageBase = 4;
  sys->trueKnockBEnemy = 2;
  sys->KnockBase = 3;
  const RootHitCase cases[] = {
      {"weaponEnemy", 7, 2 * 25},
      {"skillE", 9, 2 * 25},
      {"weaponBaseE", 4, 3 * 33},
      {"trap", 4, 2.5f * 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    pm->HP = 100;
    rb->setVelocity({0, 0});
    // Brings the relayed numbers into the fighter before the first hit and sets the frame time
    // that the push is scaled by.
    frame();
    audio->played.clear();
    // Struck from straight below-left: d is the unit vector from the striker to the root.
    hb::Vec2 from = player->position() + hb::Vec2(-3, -4);
    // The offset (-3, -4) has length 5, so the direction from striker to root is (0.6, 0.8).
    pm->rootHit(c.tag, from);
    float k = c.push * 100 * scene.time().delta();
    EXPECT_FLOAT_EQ(pm->HP, 100 - c.loss);
    EXPECT_NEAR(rb->velocity().x, 0.6f * k, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.8f * k, 1e-3f);
    EXPECT_EQ(audio->played, std::vector<std::string>{"punch2"});
  }
}

// Tags are matched whole: "unweapon" contains a weapon tag but is no hit.
TEST_F(PlayerFixture, OwnSideAndNeutralTagsDoNothingToTheRoot) {
  for (const char* tag : {"weapon", "skillP", "weaponBaseP", "enemy", "ground", "unweapon"}) {
    pm->rootHit(tag, player->position() + hb::Vec2(1, 0));
    EXPECT_FLOAT_EQ(pm->HP, 100) << tag;
  }
  // Backs up the health check: a hit that was recognised but cost nothing would still have played
  // a sound.
  EXPECT_TRUE(audio->played.empty());
}

// 100 - 150 leaves -50, so code that asks whether the fighter is dead has to test for zero or
// less, not for exactly zero.
TEST_F(PlayerFixture, HealthIsNotClampedBelowZero) {
  sys->trueDamageEnemy = 150;
  frame();
  pm->rootHit("weaponEnemy", player->position() + hb::Vec2(1, 0));
  EXPECT_FLOAT_EQ(pm->HP, -50);
}

TEST_F(PlayerFixture, ProtectBlocksHealthLossFromEveryDamageTagButTheTrapStillPushes) {
  // Every relayed number would hurt: a protect that lets any kind through loses health.
  sys->trueDamageEnemy = 7;
  sys->trueDamageSkillEnemy = 9;
  sys->damageBase = 4;
  frame();  // the fighter has taken the relayed numbers in
  pm->Protect();
  frame();
  for (const char* tag : {"weaponEnemy", "skillE", "weaponBaseE", "trap"}) {
    pm->rootHit(tag, player->position() + hb::Vec2(-1, 0));
    EXPECT_FLOAT_EQ(pm->HP, 100) << tag;
  }
  // The trap comes last in the list, so this is its push alone: 62.5 x 100 / 60, about 104 units/s
  // to the right, away from a striker on the left.
  EXPECT_NEAR(rb->velocity().x, 2.5f * 25 * 100 * scene.time().delta(), 1e-3f);
}

TEST_F(PlayerFixture, ProtectAgainRestartsTheFullDurationAndDamageResumesAfterIt) {
  sys->trueDamageEnemy = 7;
  pm->Protect();
  runSeconds(20);
  ASSERT_TRUE(pm->protect);
  // Ten seconds are left at this point. If the second call did not start again from 30, protection
  // would run out long before the 29.5 s checked below.
  pm->Protect();
  EXPECT_FLOAT_EQ(pm->timeProtect, 30);
  runSeconds(29.5f);
  EXPECT_TRUE(pm->protect);
  EXPECT_FLOAT_EQ(pm->trueReceiveDamage, 0);
  runSeconds(1);
  EXPECT_FALSE(pm->protect);
  // The timer is back at its full value as soon as protection ends, ready for the next use.
  EXPECT_FLOAT_EQ(pm->timeProtect, 30);
  // The received damage was held at 0 under protection; one more frame lets it take the relayed 7
  // again.
  frame();
  EXPECT_FLOAT_EQ(pm->trueReceiveDamage, 7);
}

// ---- damage messages -------------------------------------------------------------------------

struct FeedbackCase {
  const char* message;
  const char* sound;
  bool shakes;
  bool vibrates;
};

// Each message is sent by name to the fighter's own object. Health stays at 100 throughout,
// because taking it away is the job of rootHit. The trap's sound is not one of the names set in
// the fixture.
TEST_F(PlayerFixture, DamageMessagesGiveTheirOwnFeedbackAndNeverChangeHealth) {
  const FeedbackCase cases[] = {
      {"Damage", "punch", true, true},
      {"DamageBySkill", "punch", true, true},
      {"DamageBase", "punch", false, true},
      {"DamageTrap", "hurt2", true, false},
  };
  pm->Activevibration = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    audio->played.clear();
    // Both timers are cleared for each case, so a value left by the previous message cannot pass
    // for a new reaction.
    shake->ShakeElapsedTime = 0;
    hpBar->damagedHealthShrinkTimer = 0;
    // The vibration count keeps growing over the scene's life, so only the difference is compared.
    long vibrations = scene.service<hb::Vibration>().count();
    player->sendMessage(c.message, 1.5f);
    EXPECT_EQ(audio->played, std::vector<std::string>{c.sound});
    EXPECT_EQ(shake->ShakeElapsedTime > 0, c.shakes);
    EXPECT_EQ(scene.service<hb::Vibration>().count() - vibrations, c.vibrates ? 1 : 0);
    EXPECT_FLOAT_EQ(hpBar->damagedHealthShrinkTimer, 1);
    EXPECT_FLOAT_EQ(pm->HP, 100);
  }
}

TEST_F(PlayerFixture, NoVibrationWhenTheSettingIsOff) {
  pm->Activevibration = false;
  long vibrations = scene.service<hb::Vibration>().count();
  pm->Damage(1);
  EXPECT_EQ(scene.service<hb::Vibration>().count(), vibrations);
}

// The flag is kept both in the fighter and in SystemDamage, and a hit taken at full health has to
// clear both.
TEST_F(PlayerFixture, AHitOnALivingPlayerClearsALeftOverDefeatFlag) {
  sys->trueDeath = true;
  pm->trueDeath = true;
  pm->Damage(1);
  EXPECT_FALSE(sys->trueDeath);
  EXPECT_FALSE(pm->trueDeath);
}

// ---- death -----------------------------------------------------------------------------------

TEST_F(PlayerFixture, ARootHitToZeroOnlyPinsTheFighterUntilABodyPartReports) {
  // At zero health the fighter is held where it stood: moving it by 5 is undone in the next frame.
  // The 2 s wait stays below the 3 s after which death would start without any report.
  hb::Vec2 at = player->position();
  pm->HP = 0;
  frame();
  player->setPosition(at + hb::Vec2(5, 0));
  frame();
  EXPECT_EQ(player->position(), at);
  EXPECT_TRUE(pm->nameSoundPunch.empty());
  runSeconds(2);
  EXPECT_FALSE(sys->trueDeath);

  // This report starts the death sequence. The defeat flags follow 1 s later, so they are still
  // down at 0.9 s and up at 1.1 s.
  pm->DamageBase(1);
  runSeconds(0.9f);
  EXPECT_FALSE(sys->trueDeath);
  runSeconds(0.2f);
  EXPECT_TRUE(sys->trueDeath);
  EXPECT_TRUE(pm->trueDeath);
  // The reference turns false once the object is destroyed, which makes it usable after the raw
  // pointer no longer is.
  hb::Ref<hb::Object> alive(player);
  runSeconds(2.8f);  // 3.9 s after the death sequence
  EXPECT_TRUE(alive);
  // Now 4.1 s after the report, past the 4 s at which the fighter is removed.
  runSeconds(0.2f);
  EXPECT_FALSE(alive);
}

// The hit leaves 1 - 5 = -4 health and no message follows. Death starts by itself at 3 s and the
// defeat shows at 4 s, so the checks fall at 2.9, 3.1 and 4.2 s.
TEST_F(PlayerFixture, AFighterPinnedAtNoHealthDiesWhenNoBodyPartReportsWithinThreeSeconds) {
  sys->trueDamageEnemy = 5;
  frame();
  pm->HP = 1;
  pm->rootHit("weaponEnemy", player->position() + hb::Vec2(1, 0));
  ASSERT_LE(pm->HP, 0);
  runSeconds(2.9f);
  EXPECT_FALSE(pm->trueDeath);
  runSeconds(0.2f);  // the death starts at 3 s, the defeat follows one losing delay later
  EXPECT_FALSE(pm->trueDeath);
  runSeconds(1.1f);
  EXPECT_TRUE(pm->trueDeath);
  EXPECT_TRUE(sys->trueDeath);
}

TEST(PlayerInTwoPlayerMatch, DeathIsReportedOnceAndHitsGoToTheMatch) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::Scene scene;
  scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
  hb::Object* arena = scene.create("Arena");
  auto* pvp = arena->addComponent<hb::LocalForPVP>();
  // The fighter is a child of the arena that holds the match component, and its hits and death are
  // reported there.
  hb::Object* player = scene.create("Player", arena);
  auto* pm = player->addComponent<hb::PlayerManager>();
  scene.frame(kFrame);
  pm->sumHit();
  pm->sumHitHead();
  EXPECT_EQ(pvp->sumHitsP1, 1);
  EXPECT_EQ(pvp->sumHitHeadsP1, 1);

  // Two death sequences (two body-part reports after health reached 0) report one death.
  pm->HP = 0;
  pm->Damage(1);
  scene.frame(kFrame);
  pm->Damage(1);
  int deaths = 0;
  // 120 frames are 2 s, long enough for the 1 s losing delay of both sequences to pass. Lowering
  // the flag before each frame makes every raise count separately; left up, a single report would
  // be counted again and again.
  for (int i = 0; i < 120; ++i) {
    pvp->Player1Death = false;
    scene.frame(kFrame);
    if (pvp->Player1Death) ++deaths;
  }
  EXPECT_EQ(deaths, 1);
}

// ---- powers ----------------------------------------------------------------------------------

TEST_F(PlayerFixture, HealIsCappedAtMaximumHealth) {
  // The heal is 30: 99 would become 129 and is cut to 100, while 50 becomes 80. The capped heal
  // still counts as a use.
  pm->maxHP = 100;
  pm->HP = 99;
  pm->HealSpell();
  EXPECT_FLOAT_EQ(pm->HP, 100);
  pm->HP = 50;
  pm->HealSpell();
  EXPECT_FLOAT_EQ(pm->HP, 80);
  EXPECT_EQ(powers.number, 2);
}

// Negative health is tried as well as zero, since a hard hit can leave either.
TEST_F(PlayerFixture, PowersAreRefusedAndNotCountedWhileDead) {
  for (float hp : {0.0f, -5.0f}) {
    pm->HP = hp;
    pm->HealSpell();
    pm->Protect();
    pm->Freeze();
    pm->Block();
    EXPECT_FLOAT_EQ(pm->HP, hp);
  }
  EXPECT_EQ(powers.number, 0);
  EXPECT_FALSE(pm->protect);
  EXPECT_FALSE(sys->knockBack);
  EXPECT_TRUE(audio->played.empty());
}

TEST_F(PlayerFixture, BlockRaisesTheBlastForATenthOfASecond) {
  pm->Block();
  EXPECT_TRUE(sys->knockBack);
  EXPECT_EQ(audio->played, std::vector<std::string>{"power"});
  frame(5);  // 0.083 s
  EXPECT_TRUE(sys->knockBack);
  // Seven frames make 0.117 s. The sixth would land on 0.1 s itself, where rounding could decide
  // either way, so it is not checked.
  frame(2);
  EXPECT_FALSE(sys->knockBack);
}

// Buttons are stored panel by panel, so 0 to 3 belong to the first panel and 4 to 7 to the second.
// Within a panel the first heals, the second protects and the fourth sets off the blast.
TEST(PlayerStartUp, PowerButtonsOfBothPanelsAreRebound) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::Scene scene;
  auto* sys = scene.create("SystemDamage")->addComponent<hb::SystemDamage>();
  hb::SetSkillController* panels[2];
  std::vector<hb::Button*> buttons;
  int stale = 0;
  for (int p = 0; p < 2; ++p) {
    hb::Object* panel = scene.create("Panel" + std::to_string(p));
    panels[p] = panel->addComponent<hb::SetSkillController>();
    hb::Ref<hb::Button>* slots[] = {&panels[p]->spell1, &panels[p]->spell2, &panels[p]->spell3,
                                    &panels[p]->spell4};
    for (int i = 0; i < 4; ++i) {
      auto* b = scene.create("spell" + std::to_string(i + 1), panel)->addComponent<hb::Button>();
      b->addListener([&stale] { ++stale; });  // a dead fighter's binding from before
      *slots[i] = b;
      buttons.push_back(b);
    }
  }
  hb::Object* player = scene.create("Player");
  auto* pm = player->addComponent<hb::PlayerManager>();
  // The panels are assigned before the first frame, as the buttons are bound when the fighter
  // starts up.
  pm->setJoy = panels[0];
  pm->setJoy2 = panels[1];
  pm->spellHP = 30;
  scene.frame(kFrame);
  // This scene has no audio object; the fighter logs that and its powers still work.
  EXPECT_TRUE(log.contains("No found any audio"));

  pm->HP = 10;
  buttons[4]->invoke();  // left-handed heal
  EXPECT_FLOAT_EQ(pm->HP, 40);
  buttons[1]->invoke();  // protect
  EXPECT_TRUE(pm->protect);
  buttons[7]->invoke();  // blast
  EXPECT_TRUE(sys->knockBack);
  EXPECT_EQ(stale, 0);
  // Exactly one listener per button: the old one was removed, not merely joined by the new one.
  for (auto* b : buttons) EXPECT_EQ(b->codeListenerCount(), 1u);
}

// The template sets 250 health and no heal amount, so the copy works out its own at start-up: 250
// x 0.2 = 50.
TEST(PlayerStartUp, OwnHealDefaultIsTwentyPercentOfHealth) {
  hb::Log::setEcho(false);
  hb::Log::Capture log;
  hb::Scene scene;
  auto tmpl = std::make_unique<hb::Object>("PlayerTemplate");
  tmpl->addComponent<hb::PlayerManager>()->HP = 250;
  hb::Object* t = scene.addTemplate("PlayerTemplate", std::move(tmpl));
  t->setActive(false);
  hb::Object* copy = scene.instantiate(*t, hb::Placement::at({0, 0}));
  copy->setActive(true);
  scene.frame(kFrame);
  EXPECT_FLOAT_EQ(copy->getComponent<hb::PlayerManager>()->spellHP, 50);
}

}  // namespace
