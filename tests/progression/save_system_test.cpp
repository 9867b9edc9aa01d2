#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game_state.h"
#include "hingebrawl-save/SaveRecordJson.h"
#include "progression/StoredPrefs.h"
#include "save_folder.h"

namespace hb::testing {
namespace {

using SaveSystemTest = SaveFolderTest;

const char* const kFiles[] = {SaveSystem::kWeaponFile,  SaveSystem::kSkinFile,
                              SaveSystem::kPowerFile,   SaveSystem::kQuestFile,
                              SaveSystem::kSettingFile, SaveSystem::kStarFile};

// Everything the six files hold, as the game holds it now.
std::string snapshot(GameState& g) {
  g.stars->check();
  return saves::toJson(SaveSystem::weaponDataOf(*g.weapons)) +
         saves::toJson(SaveSystem::skinDataOf(*g.skins)) +
         saves::toJson(SaveSystem::powerDataOf(*g.powers)) +
         saves::toJson(SaveSystem::questDataOf(*g.quests)) +
         saves::toJson(SaveSystem::settingDataOf(*g.settings)) +
         saves::toJson(SaveSystem::starDataOf(*g.stars));
}

std::string errorLines(const Log::Capture& log) {
  std::string s;
  for (const auto& l : log.lines())
    if (l.level == Log::Level::Error) s += l.text + "\n";
  return s;
}

TEST_F(SaveSystemTest, FirstStartKeepsDesignerValuesAndLogsNoError) {
  std::string designer;
  {
    // The same scene without the start-up load: what the designer set.
    GameState fresh(services_, 10, [&](GameState& g) { designer = snapshot(g); });
  }
  for (const char* f : kFiles) std::filesystem::remove(path(f));
  prefs().deleteAll();
  log().clear();

  GameState game(services_);
  game.frames(3);
  EXPECT_EQ(log().errors(), 0) << errorLines(log());
  EXPECT_EQ(snapshot(game), designer);
  // Loading alone writes no save file; the weapon store starts its video count at 0.
  for (const char* f : kFiles) EXPECT_FALSE(SaveSystem::fileExists(storage(), f)) << f;
  EXPECT_TRUE(StoredPrefs::CountVideo.exists(prefs()));
  EXPECT_EQ(StoredPrefs::CountVideo.get(prefs()), 0);
}

TEST_F(SaveSystemTest, DirectLoadWithoutFileLogsTheMissingPath) {
  const std::pair<const char*, std::function<bool()>> loads[] = {
      {SaveSystem::kWeaponFile, [this] { return SaveSystem::LoadWeapon(storage()).has_value(); }},
      {SaveSystem::kSkinFile, [this] { return SaveSystem::LoadSkin(storage()).has_value(); }},
      {SaveSystem::kPowerFile, [this] { return SaveSystem::LoadPower(storage()).has_value(); }},
      {SaveSystem::kQuestFile, [this] { return SaveSystem::LoadQuest(storage()).has_value(); }},
      {SaveSystem::kSettingFile, [this] { return SaveSystem::LoadSetting(storage()).has_value(); }},
      {SaveSystem::kStarFile, [this] { return SaveSystem::loadStar(storage()).has_value(); }},
  };
  for (const auto& [file, load] : loads) {
    log().clear();
    EXPECT_FALSE(load()) << file;
    ASSERT_EQ(log().lines().size(), 1u) << file;
    EXPECT_EQ(log().lines()[0].level, Log::Level::Error);
    EXPECT_EQ(log().lines()[0].text, "Save File Not Found in " + dir_ + file);
  }
}

TEST_F(SaveSystemTest, AllSixFilesRoundTripThroughARestart) {
  std::string before;
  {
    GameState game(services_);
    game.frames(1);
    Weapon* katana = game.weapon("44");
    game.weapon("01")->checkUse = false;
    katana->checkBuy = katana->checkUse = true;
    // An upgraded weapon: the skill damage must come back into skillDamage.
    katana->damage = 12.5f;
    katana->skillDamage = 30;
    Cotsume* knight = game.cotsume(3);
    game.cotsume(1)->checkUse = false;
    knight->checkBuy = knight->checkUse = true;
    knight->HP = 275;
    game.power("03")->amount = 9;
    game.quest("kill")->number = 21;
    game.quest("kill")->checkClaim = true;
    game.quest("win")->checkReceived = true;
    game.settings->Sounds = false;
    game.settings->LeftC = true;
    game.levels[0]->IsStar = 3;
    game.levels[1]->IsStar = 2;
    game.levels[2]->IsStar = 1;
    game.frames(1);  // the star keeper copies the buttons' stars into its list

    game.weapons->SaveWeapon();
    game.skins->SaveSkin();
    game.powers->SaveData();
    game.quests->SaveQuest();
    game.settings->SaveSetting();
    game.stars->SaveStar();
    before = snapshot(game);
  }
  restartPrefs();

  GameState game(services_);
  game.frames(2);
  EXPECT_EQ(snapshot(game), before);
  EXPECT_EQ(game.weapon("44")->damage, 12.5f);
  EXPECT_EQ(game.weapon("44")->skillDamage, 30.0f);
  EXPECT_FALSE(game.weapon("01")->checkUse);
  // After the costumes load, the battle costume is the one owned and worn.
  EXPECT_EQ(game.player->cotsume, game.cotsume(3));
  EXPECT_EQ(game.cotsume(3)->HP, 275);
  EXPECT_FALSE(game.settings->Sounds);
  EXPECT_TRUE(game.settings->LeftC);
  EXPECT_EQ(game.levels[0]->IsStar, 3);
  EXPECT_EQ(game.levels[2]->IsStar, 1);
  EXPECT_EQ(log().errors(), 0) << errorLines(log());
}

TEST_F(SaveSystemTest, EntriesMatchByIdLastWinsAndUnknownIdsAreDropped) {
  saves::WeaponData file;
  file.W = {{"02", true, false, 40, 41},
            {"zz", true, true, 1, 1},  // no such weapon
            {"44", true, true, 20, 30},
            {"02", false, false, 42, 43}};
  writeRecord(SaveSystem::kWeaponFile, file);
  GameState game(services_);
  EXPECT_FALSE(game.weapon("02")->checkBuy);
  EXPECT_EQ(game.weapon("02")->damage, 42);
  EXPECT_EQ(game.weapon("02")->skillDamage, 43);
  EXPECT_TRUE(game.weapon("44")->checkUse);
  // A weapon the file does not name keeps its values.
  EXPECT_TRUE(game.weapon("01")->checkBuy);

  // The next save is rebuilt from the catalogue: one entry per weapon, in its order.
  game.weapons->SaveWeapon();
  auto saved = readRecord<saves::WeaponData>(SaveSystem::kWeaponFile);
  ASSERT_EQ(saved.W.size(), game.weapons->weapon.size());
  for (size_t i = 0; i < saved.W.size(); ++i)
    EXPECT_EQ(saved.W[i].id.value_or("<null>"), game.weapons->weapon[i]->id);
}

TEST_F(SaveSystemTest, FileWrittenByTheOriginalFormatterLoadsWithTheLastEntryWinning) {
  // Five entries: "01" three times (owned, not owned, owned and equipped), "02" twice.
  std::filesystem::copy_file(std::string(HB_TEST_FIXTURES) + "/nrbf/weapon-duplicate-ids.dat",
                             path(SaveSystem::kWeaponFile));
  GameState game(services_);
  Weapon* w1 = game.weapon("01");
  Weapon* w2 = game.weapon("02");
  EXPECT_TRUE(w1->checkBuy);
  EXPECT_TRUE(w1->checkUse);
  EXPECT_EQ(w1->damage, 13);
  EXPECT_EQ(w1->skillDamage, 23);
  EXPECT_TRUE(w2->checkBuy);
  EXPECT_FALSE(w2->checkUse);
  EXPECT_EQ(w2->damage, 14);
  EXPECT_EQ(w2->skillDamage, 24);
}

TEST_F(SaveSystemTest, QuestNowDayIsSavedButNeverApplied) {
  saves::QuestData file;
  file.Q = {{"win", 2, 3, false, false}, {"kill", 20, 3, true, true}};
  writeRecord(SaveSystem::kQuestFile, file);
  GameState game(services_, 10, [](GameState& g) { g.quest("win")->nowDay = 7; });
  EXPECT_EQ(game.quest("win")->number, 2);
  EXPECT_EQ(game.quest("win")->nowDay, 7);
  EXPECT_EQ(game.quest("kill")->nowDay, 0);
  EXPECT_TRUE(game.quest("kill")->checkClaim);
  EXPECT_TRUE(game.quest("kill")->checkReceived);
  game.quests->SaveQuest();
  auto saved = readRecord<saves::QuestData>(SaveSystem::kQuestFile);
  ASSERT_FALSE(saved.Q.empty());
  EXPECT_EQ(saved.Q[0].id.value_or(""), "win");
  EXPECT_EQ(saved.Q[0].nowDay, 7);
}

TEST_F(SaveSystemTest, ResetsClearEveryAssetSaveAndReapply) {
  GameState game(services_);
  game.weapon("44")->checkBuy = game.weapon("44")->checkUse = true;
  game.cotsume(3)->checkBuy = game.cotsume(3)->checkUse = true;
  game.quest("kill")->number = 25;
  game.quest("kill")->checkClaim = game.quest("kill")->checkReceived = true;
  game.loader->resetWeapon();
  game.loader->resetSkin();
  game.loader->resetQuest();

  for (Weapon* w : game.weapons->weapon) {
    EXPECT_FALSE(w->checkBuy) << w->id;
    EXPECT_FALSE(w->checkUse) << w->id;
  }
  for (Cotsume* c : game.skins->cotsume) EXPECT_FALSE(c->checkBuy || c->checkUse) << c->id;
  for (Quest* q : game.quests->quest)
    EXPECT_FALSE(q->number || q->checkClaim || q->checkReceived) << q->id;

  auto weapons = readRecord<saves::WeaponData>(SaveSystem::kWeaponFile);
  EXPECT_EQ(weapons.W.size(), game.weapons->weapon.size());
  for (const auto& e : weapons.W) EXPECT_FALSE(e.checkBuy || e.checkUse) << e.id.value_or("");
  auto quests = readRecord<saves::QuestData>(SaveSystem::kQuestFile);
  for (const auto& e : quests.Q) EXPECT_EQ(e.number, 0);
  EXPECT_EQ(readRecord<saves::SkinData>(SaveSystem::kSkinFile).W.size(),
            game.skins->cotsume.size());
}

TEST_F(SaveSystemTest, StarFileOfAnotherLengthFillsOnlyTheLevelsItHas) {
  struct Case {
    std::vector<int32_t> stars;
    std::vector<int> expected;  // the ten levels after the load
  };
  const Case cases[] = {
      // Level 5 was set to 2 in the scene: a short file leaves it so.
      {{3, 1, 2}, {3, 1, 2, 0, 2, 0, 0, 0, 0, 0}},
      {{}, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
      // Values beyond the last level have no level to go to.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    saves::StarData file;
    file.Star = c.stars;
    writeRecord(SaveSystem::kStarFile, file);
    GameState game(services_, 10, [](GameState& g) { g.levels[4]->IsStar = 2; });
    game.frames(1);
    std::vector<int> got;
    for (Phase* p : game.levels) got.push_back(p->IsStar);
    EXPECT_EQ(got, c.expected) << c.stars.size() << " values";
  }
}

TEST_F(SaveSystemTest, SaveInterruptedBeforeTheRenameLeavesTheOldFile) {
  {
    GameState game(services_);
    game.weapon("44")->checkBuy = true;
    game.weapons->SaveWeapon();

    storage().setRenameGate([](const std::string&) { return false; });
    game.weapon("44")->checkBuy = false;
    game.weapon("02")->checkBuy = true;
    game.weapons->SaveWeapon();
    storage().setRenameGate({});
    EXPECT_TRUE(log().contains("Save File Not Written in " + path(SaveSystem::kWeaponFile)));
  }
  restartPrefs();
  log().clear();
  GameState game(services_);
  EXPECT_TRUE(game.weapon("44")->checkBuy);
  EXPECT_FALSE(game.weapon("02")->checkBuy);
  EXPECT_EQ(log().errors(), 0) << errorLines(log());
}

// A damaged save no longer costs the progress it held, nor the next save's: the file is kept
// aside and the copy kept when it was last replaced is loaded (and put back) instead.
TEST_F(SaveSystemTest, DamagedSaveIsKeptAsideAndItsLastGoodCopyRestored) {
  namespace fs = std::filesystem;
  const std::string star = path(SaveSystem::kStarFile);
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"last byte flipped",
       [&] {
         std::string b = *Storage::read(star);
         b.back() ^= 0x01;
         std::ofstream(star, std::ios::binary) << b;
       }},
      {"cut in half", [&] { fs::resize_file(star, fs::file_size(star) / 2); }},
      // Larger than any record: refused from its size, never read (the file is sparse).
      {"grown to 1 GiB", [&] { fs::resize_file(star, 1ull << 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {"", ".bak", ".damaged"}) fs::remove(star + suffix);
    std::string kept;
    {
      GameState game(services_);
      for (int i = 0; i < 3; ++i) game.levels[i]->IsStar = 2;
      game.frames(1);
      game.stars->SaveStar();
      kept = *Storage::read(star);
      game.levels[3]->IsStar = 1;  // the newest save: replaces (and keeps) the first
      game.frames(1);
      game.stars->SaveStar();
    }
    c.damage();
    log().clear();

    GameState game(services_);
    game.frames(1);
    std::vector<int> got;
    for (Phase* p : game.levels) got.push_back(p->IsStar);
    EXPECT_EQ(got, (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log().count("Save File Not Readable in " + star), 1) << errorLines(log());
    EXPECT_TRUE(log().contains("restored from its last good copy " + star + ".bak"));
    EXPECT_TRUE(log().contains("the damaged file was kept as " + star + ".damaged"));
    EXPECT_EQ(log().errors(), 1) << errorLines(log());
    EXPECT_EQ(*Storage::read(star), kept);
    EXPECT_TRUE(fs::exists(star + ".damaged"));

    // The next save builds on what was restored, and the copy stays a good one.
    game.levels[4]->IsStar = 3;
    game.frames(1);
    game.stars->SaveStar();
    EXPECT_EQ(readRecord<saves::StarData>(SaveSystem::kStarFile).Star[4], 3);
    EXPECT_EQ(*Storage::read(star + ".bak"), kept);
  }
}

// The quests are saved every frame while the victory face shows: a save that would write the
// bytes the file already holds does not touch the disk (a write would fail here), while a
// changed one still does.
TEST_F(SaveSystemTest, ASaveOfUnchangedDataLeavesTheFileAlone) {
  GameState game(services_);
  game.quests->SaveQuest();
  storage().setRenameGate([](const std::string&) { return false; });
  for (int i = 0; i < 3; ++i) game.quests->SaveQuest();
  EXPECT_FALSE(log().contains("Save File Not Written"));
  game.quests->quest[0]->number += 1;
  game.quests->SaveQuest();
  storage().setRenameGate({});
  EXPECT_TRUE(log().contains("Save File Not Written in " + path(SaveSystem::kQuestFile)));
}

TEST_F(SaveSystemTest, UndecodableFileIsTreatedAsMissingAndLoggedOnce) {
  std::string designer;
  {
    GameState fresh(services_, 10, [&](GameState& g) { designer = snapshot(g); });
  }
  for (const char* f : kFiles) std::filesystem::remove(path(f));
  // Weapon.dat: not a record at all; Power.dat: a valid file of another record.
  ASSERT_TRUE(storage().write(path(SaveSystem::kWeaponFile), std::string(200, '\x7f')));
  saves::SkinData skins;
  skins.W = {{1, 500, true, true}};
  writeRecord(SaveSystem::kPowerFile, skins);
  log().clear();

  {
    GameState game(services_);
    game.frames(2);
    game.weapons->Loadweapon();
    EXPECT_EQ(snapshot(game), designer);
    EXPECT_EQ(log().count("Save File Not Readable in " + path(SaveSystem::kWeaponFile)), 1);
    EXPECT_EQ(log().count("Save File Not Readable in " + path(SaveSystem::kPowerFile)), 1);
    EXPECT_EQ(log().errors(), 2) << errorLines(log());

    // A save replaces the damaged file, and the next load reads it.
    game.power("03")->amount = 5;
    game.powers->SaveData();
    game.power("03")->amount = 0;
    game.powers->LoadData();
    EXPECT_EQ(game.power("03")->amount, 5);
  }
}

// A save written before a weapon had a skill holds 0 for its skill damage: loading it keeps the
// catalogue's value, while any other saved value (an upgrade, or less) is taken as saved.
TEST_F(SaveSystemTest, ASavedSkillDamageOfZeroLeavesAWeaponThatGainedASkillItsOwn) {
  float sword = 0, axe = 0;
  {
    GameState fresh(services_, 10, [&](GameState& g) {
      sword = g.weapon("01")->skillDamage;
      axe = g.weapon("02")->skillDamage;
    });
  }
  ASSERT_GT(sword, 0);
  saves::WeaponData old;
  old.W = {{std::string("01"), true, true, 5, 0}, {std::string("02"), true, false, 7, axe + 3}};
  writeRecord(SaveSystem::kWeaponFile, old);

  GameState game(services_);
  game.frames(2);
  EXPECT_EQ(game.weapon("01")->skillDamage, sword);
  EXPECT_EQ(game.weapon("01")->damage, 5);
  EXPECT_EQ(game.weapon("02")->skillDamage, axe + 3);
  EXPECT_EQ(game.weapon("02")->damage, 7);
}

}  // namespace
}  // namespace hb::testing
