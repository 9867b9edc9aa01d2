/*
 * Exercises the Local match from its first frame to its verdict: spawning, costume and weapon
 * draws, coins and stars, combos, victory, defeat and revival, and the freeze. Most tests replace
 * real fighting with messages such as "death" and "sumHit" sent to the level object, or by setting
 * health directly, then run frames and read the level, the HUD and the damage system. Many checks
 * come in pairs just before and just after a delay, for instance 0.9 s and 1.1 s around the
 * one-second wait between the last kill and the clear. Fields set before the first frame are in
 * place when the match starts.
 */
#include <gtest/gtest.h>

#include <map>

#include "level_fixture.h"
#include "matches/Phase.h"
#include "progression/Package.h"

namespace {

using hb::RigidBody;

class LocalTest : public LevelFixture {};

// ---- spawning --------------------------------------------------------------------------------

TEST_F(LocalTest, SpawnsOneEnemyPerPeriodWhileFewerThanAcceptedArePresent) {
  level->numberEnemysMapHave = 5;
  level->AmoutEnemysAccepted = 2;
  level->TimeToCheckEnemys = 5;
  level->HP = 140;
  level->damagebase = 12;
  level->damageskill = 0;
  // 4.9 s is 294 frames, short of the 300 in a five-second period; the next 0.2 s passes it.
  runSeconds(4.9f);
  EXPECT_EQ(enemies().size(), 0u);
  runSeconds(0.2f);
  ASSERT_EQ(enemies().size(), 1u);
  runSeconds(5);
  EXPECT_EQ(enemies().size(), 2u);
  // Two more periods go by without a spawn: two enemies are present and two are accepted, although
  // the quota of five still has room.
  runSeconds(10);
  EXPECT_EQ(enemies().size(), 2u);

  for (hb::EnemyManager* e : enemies()) {
    hb::Object& o = e->object();
    EXPECT_EQ(o.parent(), levelObj);
    float x = o.position().x;
    EXPECT_TRUE(x == -6 || x == 6) << x;
    auto* ai = o.getComponent<hb::AI>();
    // The force is a whole number from 40 to 64, which the cast comparison below confirms.
    EXPECT_GE(ai->force, 40);
    EXPECT_LT(ai->force, 65);
    EXPECT_EQ(ai->force, static_cast<int>(ai->force));
    EXPECT_FLOAT_EQ(ai->timeSkill, 5);
    auto* skin = o.getComponent<hb::CotsumeControllerEnemy>();
    EXPECT_EQ(skin->id, 3);
    EXPECT_FLOAT_EQ(e->HP, 140);  // given by the costume component at the enemy's start
    auto* armer = o.getComponent<hb::CreateWeaponE>();
    EXPECT_EQ(armer->idItem, "01");
    EXPECT_EQ(armer->damageWeaponBase, 12);
    EXPECT_EQ(armer->damageWeaponSkill, 0);
  }
}

TEST_F(LocalTest, KillsAndPresentEnemiesTogetherNeverPassTheQuota) {
  level->numberEnemysMapHave = 3;
  // With two allowed at once and three in all, the level must count the dead together with the
  // living: after one kill, two present enemies already fill the quota.
  level->AmoutEnemysAccepted = 2;
  level->TimeToCheckEnemys = 1;
  int spawned = 0;
  // Ref handles are kept in place of plain pointers because enemies are destroyed during the loop:
  // an entry whose enemy is gone tests false and is skipped, while its place in the list remains.
  std::vector<hb::Ref<hb::EnemyManager>> seen;
  // Thirty seconds at one spawn check per second is far more than three enemies need, so a spawn
  // beyond the quota would show up.
  for (int i = 0; i < 60 * 30; ++i) {
    frame();
    for (hb::EnemyManager* e : enemies()) {
      bool known = false;
      for (auto& s : seen) known = known || s == e;
      if (known) continue;
      seen.emplace_back(e);
      ++spawned;
    }
    // Struck down once it has started (its costume gives it the level's health at its start).
    for (auto& s : seen)
      if (s && s->HP > 0 && s->local) kill(s.get());
  }
  EXPECT_EQ(spawned, 3);
  EXPECT_FLOAT_EQ(level->sumKills, 3);
  EXPECT_TRUE(level->checkEnemy);
}

TEST_F(LocalTest, NoEnemyIsSpawnedWhileThePlayerIsDead) {
  level->TimeToCheckEnemys = 1;
  player->HP = 0;
  runSeconds(10);
  EXPECT_TRUE(enemies().empty());
  player->HP = 50;
  // A little over one period is enough whether the spawn timer kept running during the death or
  // began again.
  runSeconds(1.1f);
  EXPECT_EQ(enemies().size(), 1u);
}

TEST_F(LocalTest, ALevelWhosePrePlacedEnemiesMeetTheQuotaClearsWithoutSpawning) {
  // Placed before the level's first frame: the match starts with them.
  for (int i = 0; i < 2; ++i) {
    hb::Object* e =
        scene.instantiate(*enemyTemplate, hb::Placement::at({3.0f * i, 0}, 0, levelObj));
    e->setActive(true);
  }
  level->numberEnemysMapHave = 2;
  level->TimeToCheckEnemys = 1;
  // The first frame gathers the enemies already beneath the level into enemyManager, so they have
  // to be placed before it.
  frame();
  ASSERT_EQ(level->enemyManager.size(), 2u);
  for (hb::EnemyManager* e : enemies()) kill(e);
  runSeconds(0.9f);
  EXPECT_FALSE(level->checkEnemy);
  runSeconds(0.2f);
  EXPECT_TRUE(level->checkEnemy);
  EXPECT_TRUE(sys->trueDeathAllEnemy);
  runSeconds(10);
  EXPECT_TRUE(enemies().empty());  // the dead were destroyed and nothing new came
}

// ---- costume and weapon candidates -----------------------------------------------------------

TEST_F(LocalTest, CandidatesFollowTheCatalogueOnceForEveryMatchingListEntry) {
  // The result follows catalogue order, not list order, and repeats count: 5, 3, 3, 42 against the
  // catalogue 3, 5, 7 gives 3, 3, 5, and 42 is dropped because no costume has it.
  level->skinsE = {5, 3, 3, 42};
  level->weaponsE = {"03", "01", "03", "zz"};
  frame();
  std::vector<int> skinIds;
  for (hb::Cotsume* c : level->skinCandidates()) skinIds.push_back(c->id);
  EXPECT_EQ(skinIds, (std::vector<int>{3, 3, 5}));
  std::vector<std::string> weaponIds;
  for (hb::Weapon* w : level->weaponCandidates()) weaponIds.push_back(w->id);
  EXPECT_EQ(weaponIds, (std::vector<std::string>{"01", "03", "03"}));

  std::map<int, int> drawn;
  for (int i = 0; i < 6000; ++i) ++drawn[level->RandomSkin()];
  // Checked before drawn[3] is read, since indexing a map adds a missing key. Costume 3 holds two
  // of the three candidates, so about 4000 of the 6000 draws are expected, with 180 either way
  // allowed.
  EXPECT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[3] / 6000.0, 2.0 / 3.0, 0.03);
}

TEST_F(LocalTest, ThePackageDrawnAtStartReplacesTheCostumeList) {
  hb::Package pack;
  pack.cotsume = {skinAssets[2].get()};  // costume 7
  // A single package makes the random choice certain. The list names costume 3, so any 3 drawn
  // below would mean the package had not replaced it.
  level->packages = {&pack};
  level->skinsE = {3};
  frame();
  ASSERT_EQ(level->randomInPackages, &pack);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(level->RandomSkin(), 7);
}

TEST_F(LocalTest, ListsThatNameNothingLeaveTheTemplateValuesAndReportTheDataError) {
  level->skinsE = {42};
  level->weaponsE = {"zz"};
  level->TimeToCheckEnemys = 0.5f;
  // The enemy still arrives after one half-second period: lists that match nothing do not stop the
  // spawn, they only leave the template's costume and weapon in place.
  runSeconds(0.6f);
  ASSERT_EQ(enemies().size(), 1u);
  hb::Object& e = enemies()[0]->object();
  EXPECT_EQ(e.getComponent<hb::CotsumeControllerEnemy>()->id, 99);
  EXPECT_EQ(e.getComponent<hb::CreateWeaponE>()->idItem, "template");
  EXPECT_EQ(level->RandomSkin(), 0);
  EXPECT_EQ(level->RandomWeapon(), "");
  EXPECT_TRUE(log.contains("skinsE and packages name no costume"));
  EXPECT_TRUE(log.contains("weaponsE names no weapon"));
}

// ---- coins, stars, combo ---------------------------------------------------------------------

struct StarCase {
  float hp, maxHp;
  int stars;
};

class StarsAtTheHealthBoundaries : public LevelFixture,
                                   public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsAtTheHealthBoundaries, CoinsAndStarsOnceCleared) {
  const StarCase c = GetParam();
  level->numberEnemysMapHave = 2;
  level->coinReward = 10;
  // Keeps the spawner out of the test, so the scripted messages are the only source of kills and
  // hits.
  level->TimeToCheckEnemys = 1000;
  player->maxHP = c.maxHp;
  player->HP = c.hp;
  frame();
  // One frame follows each message, so the two hits close as separate combos of 1 and not as one
  // combo of 2.
  for (const char* m : {"sumHit", "sumHit", "sumHitHead", "death", "death"}) {
    levelObj->sendMessage(m);
    frame();
  }
  // Both kills are in, but the clear waits a second, and until then the defeat face shows 0 coins.
  EXPECT_FALSE(level->checkEnemy);
  EXPECT_EQ(ui->LCoins->text, "0");
  runSeconds(1.1f);
  ASSERT_TRUE(level->checkEnemy);
  // No enemy was placed before the start, so every frame closes the combo: best combo 1.
  EXPECT_FLOAT_EQ(level->combo, 1);
  // Two coins for each of 2 kills, 1 for the best combo, 5 for the one headshot and the reward of
  // 10: 4 + 1 + 5 + 10 = 20.
  EXPECT_FLOAT_EQ(level->sumCoin, 2 * 2 + 1 + 5 * 1 + 10);
  EXPECT_FLOAT_EQ(ui->sumCoins, 20);
  EXPECT_EQ(level->sumStar, c.stars);
  EXPECT_EQ(ui->VKill->text, "2");
  EXPECT_EQ(ui->VHeadshots->text, "1");
  EXPECT_EQ(ui->VCombo->text, "1");
  EXPECT_EQ(ui->VCoins->text, "20");
  EXPECT_EQ(ui->LCoins->text, "20");
  EXPECT_EQ(ui->starV1->activeSelf(), c.stars == 1);
  EXPECT_EQ(ui->starV2->activeSelf(), c.stars == 2);
  EXPECT_EQ(ui->starV3->activeSelf(), c.stars == 3);
  EXPECT_EQ(kills.number, 2);
  EXPECT_EQ(heads.number, 1);
}

// Both limits are inclusive: 70 percent of the maximum earns three stars and 50 percent earns two.
// The cases out of 130 show that the share counts and not the points, as 91 / 130 = 0.7 and 65 /
// 130 = 0.5. Health below zero still earns one star.
INSTANTIATE_TEST_SUITE_P(Health, StarsAtTheHealthBoundaries,
                         ::testing::Values(StarCase{100, 100, 3}, StarCase{70, 100, 3},
                                           StarCase{69.9f, 100, 2}, StarCase{50, 100, 2},
                                           StarCase{49.9f, 100, 1}, StarCase{91, 130, 3},
                                           StarCase{65, 130, 2}, StarCase{-3, 100, 1}));

TEST_F(LocalTest, StarsAreNeverTakenBackAfterTheClear) {
  level->numberEnemysMapHave = 1;
  frame();
  levelObj->sendMessage("death");
  runSeconds(1.1f);
  ASSERT_EQ(level->sumStar, 3);
  player->HP = 10;
  frame(10);
  EXPECT_EQ(level->sumStar, 3);
}

TEST_F(LocalTest, StoredStarsOfTheLevelButtonNeverDecrease) {
  auto* button = scene.create("LevelButton")->addComponent<hb::Phase>();
  button->IsStar = 3;
  level->Phase = button;
  level->numberEnemysMapHave = 1;
  player->HP = 10;  // one star only
  frame();
  levelObj->sendMessage("death");
  runSeconds(1.1f);
  EXPECT_EQ(level->sumStar, 1);
  EXPECT_EQ(button->IsStar, 3);
  EXPECT_EQ(button->IsStarClone, 1);

  // Lowering the stored value shows that the level keeps raising it to its own result on frames
  // after the clear, not just once.
  button->IsStar = 0;
  frame();
  EXPECT_EQ(button->IsStar, 1);
}

TEST_F(LocalTest, ACloseChainOfHitsIsOneComboWhileEnemiesRemainFromTheStart) {
  for (int i = 0; i < 2; ++i)
    scene.instantiate(*enemyTemplate, hb::Placement::at({3.0f * i, 0}, 0, levelObj))
        ->setActive(true);
  level->TimeToCheckEnemys = 1000;
  frame();
  ASSERT_EQ(level->enemyManager.size(), 2u);
  // Hits one second apart stay within the chain. The loop ends a second after the last hit, so the
  // 2.1 s that follow carry it past the three-second limit, and only then does the count of 3 move
  // from comboClone to combo.
  for (int i = 0; i < 3; ++i) {
    levelObj->sendMessage("sumHit");
    runSeconds(1);
  }
  EXPECT_FLOAT_EQ(level->comboClone, 3);
  EXPECT_FLOAT_EQ(level->combo, 0);
  runSeconds(2.1f);  // 3 s after the last hit
  EXPECT_FLOAT_EQ(level->combo, 3);
  EXPECT_FLOAT_EQ(level->comboClone, 0);
  levelObj->sendMessage("sumHit");
  runSeconds(3.1f);
  EXPECT_FLOAT_EQ(level->combo, 3);  // the best combo stays

  // Once every pre-placed enemy is dead, the combo closes every frame.
  levelObj->sendMessage("death");
  // Two death messages match the two enemies placed at the start. The enemies themselves are
  // untouched: the level goes by its count of reported deaths.
  levelObj->sendMessage("death");
  frame();
  levelObj->sendMessage("sumHit");
  levelObj->sendMessage("sumHit");
  levelObj->sendMessage("sumHit");
  levelObj->sendMessage("sumHit");
  // All four hits arrive before this frame closes the chain, so the combo is 4 and beats the
  // earlier 3.
  frame();
  EXPECT_FLOAT_EQ(level->combo, 4);
  EXPECT_FLOAT_EQ(level->comboClone, 0);
}

TEST_F(LocalTest, HitsAfterTheClearAreCountedButLeaveTheCombo) {
  level->numberEnemysMapHave = 1;
  frame();
  levelObj->sendMessage("death");
  runSeconds(1.1f);
  ASSERT_TRUE(level->checkEnemy);
  // The level lets go of the damage system at the clear. A later hit then still adds to sumHits
  // but no longer starts a combo.
  ASSERT_FALSE(level->system);
  float combo = level->combo;
  levelObj->sendMessage("sumHit");
  frame();
  EXPECT_FLOAT_EQ(level->sumHits, 1);
  EXPECT_FLOAT_EQ(level->comboClone, 0);
  EXPECT_FLOAT_EQ(level->combo, combo);
}

// ---- verdicts --------------------------------------------------------------------------------

TEST_F(LocalTest, ManyVictoryFramesCountTheWonLevelOnce) {
  level->numberEnemysMapHave = 1;
  frame();
  levelObj->sendMessage("death");
  runSeconds(1.1f);
  ASSERT_TRUE(sys->victory);
  // About 120 more frames pass with the victory showing, and neither the won-level count nor the
  // log line may repeat.
  runSeconds(2);
  EXPECT_EQ(wonLevels.number, 1);
  EXPECT_EQ(log.count("Yes"), 1);
  EXPECT_TRUE(ui->popUp->activeSelf());
  EXPECT_TRUE(ui->win->activeSelf());
  EXPECT_FALSE(ui->lose->activeSelf());

  // The damage system keeps the victory flag until the popup's controls clear it.
  scene.destroyImmediate(levelObj);
  frame(5);
  EXPECT_TRUE(sys->trueDeathAllEnemy);
  sys->hidePopUp();
  EXPECT_FALSE(sys->trueDeathAllEnemy);
  EXPECT_FALSE(sys->victory);
}

TEST_F(LocalTest, TheDefeatFaceShowsNoCoinsUnlessTheLevelWasCleared) {
  level->numberEnemysMapHave = 3;
  level->coinReward = 25;
  frame();
  levelObj->sendMessage("death");
  levelObj->sendMessage("sumHitHead");
  frame();
  // One kill of three is not a clear, so the defeat face shows 0, while the victory face already
  // carries the running total of 32.
  EXPECT_EQ(ui->LCoins->text, "0");
  EXPECT_EQ(ui->LKill->text, "1");
  EXPECT_EQ(ui->LHeadshots->text, "1");
  EXPECT_EQ(ui->VCoins->text, "32");  // 2 + 5 + 25
}

TEST_F(LocalTest, FirstDeathOffersTheRevivalAndASecondDeathGoesStraightToDefeat) {
  frame();
  player->HP = 0;
  // Zero health alone stops the spawning but gives no verdict in these tests; the Damage call is
  // what puts the death through, and the verdict follows about a second later.
  player->Damage(1);
  runSeconds(1.1f);
  ASSERT_TRUE(sys->trueDeath);
  EXPECT_TRUE(ui->Rivival->activeSelf());
  EXPECT_FALSE(ui->lose->activeSelf());
  EXPECT_TRUE(ui->activelSecondChange);
  EXPECT_TRUE(sys->loser);

  // The revival: the second chance is used, the old flags are cleared, a new fighter comes.
  ui->ressetAnim();
  ui->hidePopUp();
  sys->hidePopUp();
  // Marks the chance as used before the new fighter arrives, so the next death leads to defeat and
  // not to a second offer.
  level->secondchange = true;
  hb::PlayerManager* second = placePlayer();
  second->Block();
  // The level has to be pointed at the new fighter; otherwise it would go on judging the dead one.
  level->playerManager = second;
  // Longer than the one-second verdict delay, so a defeat left over from the first death would
  // have shown by now.
  runSeconds(2);
  EXPECT_FALSE(ui->popUp->activeSelf());
  EXPECT_TRUE(sys->secondChange);

  second->HP = 0;
  second->Damage(1);
  runSeconds(1.1f);
  EXPECT_TRUE(ui->popUp->activeSelf());
  EXPECT_TRUE(ui->lose->activeSelf());
  EXPECT_FALSE(ui->Rivival->activeSelf());
  EXPECT_FALSE(ui->activelSecondChange);
}

TEST_F(LocalTest, ARevivalOfferThatRunsOutShowsTheDefeat) {
  frame();
  player->HP = 0;
  player->Damage(1);
  runSeconds(1.1f);
  ASSERT_TRUE(ui->Rivival->activeSelf());
  // This is 6.4 s after the death and the offer still stands; 0.4 s later it has lapsed, which
  // uses up the second chance just as an accepted revival does.
  runSeconds(5.3f);
  EXPECT_TRUE(ui->Rivival->activeSelf());
  EXPECT_FALSE(level->secondchange);
  runSeconds(0.4f);
  EXPECT_TRUE(level->secondchange);
  EXPECT_TRUE(sys->secondChange);
  EXPECT_TRUE(ui->lose->activeSelf());
  EXPECT_FALSE(ui->Rivival->activeSelf());
}

TEST_F(LocalTest, TheClearDoesNotWaitForThePlayerToLive) {
  level->numberEnemysMapHave = 1;
  frame();
  levelObj->sendMessage("death");
  // The player dies inside the one-second wait before the clear. The level is still won, but with
  // no health left it earns a single star.
  player->HP = 0;
  player->Damage(1);
  runSeconds(1.1f);
  EXPECT_TRUE(level->checkEnemy);
  EXPECT_EQ(level->Star1, 1);
  EXPECT_EQ(level->sumStar, 1);
}

// ---- freeze power ----------------------------------------------------------------------------

TEST_F(LocalTest, FreezeHoldsEveryEnemyThreeSecondsAndTheThawReachesLaterOnesToo) {
  level->TimeToCheckEnemys = 0.5f;
  runSeconds(0.6f);
  ASSERT_EQ(enemies().size(), 1u);
  hb::Object& first = enemies()[0]->object();
  // Reaches only the enemies present now, so the one that arrives later has to be held by hand
  // below.
  player->Freeze();
  EXPECT_EQ(first.getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Static);
  EXPECT_FALSE(first.getComponent<hb::AI>()->enabled());
  EXPECT_TRUE(log.contains("nothing happen"));

  runSeconds(1);  // a second enemy arrives during the freeze; hold it as the freeze would
  ASSERT_EQ(enemies().size(), 2u);
  hb::Object* late = nullptr;
  for (auto* e : enemies())
    if (&e->object() != &first) late = &e->object();
  late->getComponent<RigidBody>()->setBodyType(RigidBody::BodyType::Static);
  late->getComponent<hb::AI>()->setEnabled(false);

  runSeconds(1.8f);  // 2.8 s into the freeze
  EXPECT_EQ(first.getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Static);
  // Brings the time to 3.1 s after the freeze. The thaw looks up the enemies anew instead of
  // remembering whom it froze, so the late one is released too.
  runSeconds(0.3f);
  for (hb::Object* o : {&first, late}) {
    EXPECT_EQ(o->getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Dynamic);
    EXPECT_TRUE(o->getComponent<hb::AI>()->enabled());
  }
}

// ---- the damage system -----------------------------------------------------------------------

TEST_F(LocalTest, ASecondDamageSystemIsRefused) {
  // addComponent still returns an object for the second system; the refusal shows in the log line
  // and in instance staying with the first.
  auto* other = scene.create("Other")->addComponent<hb::SystemDamage>();
  EXPECT_TRUE(log.contains("More than one AudioManager in the scene"));
  EXPECT_EQ(hb::SystemDamage::instance.get(), sys);
  EXPECT_NE(other, sys);
}

TEST_F(LocalTest, MatchStartResetsTheSecondChance) {
  // The flags are set before the first frame, as an earlier match might leave them, and the
  // level's start on that frame must clear them.
  sys->secondChange = true;
  sys->loser = true;
  sys->victory = true;
  level->secondchange = true;
  frame();
  EXPECT_FALSE(level->secondchange);
  EXPECT_FALSE(sys->secondChange);
  EXPECT_FALSE(sys->loser);
  EXPECT_FALSE(sys->victory);
  // The fixture never assigns playerManager, so the level must have found the player itself when
  // it started.
  EXPECT_EQ(level->playerManager.get(), player);
}

}  // namespace
