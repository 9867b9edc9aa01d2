// Numbers that come back from the save files and stored preferences may sit anywhere in their
// type's range. Each case goes through the component that reads and uses the number.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Saturate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/PlayerManager.h"
#include "game_state.h"
#include "matches/SetSkillController.h"
#include "progression/StoredPrefs.h"
#include "save_folder.h"

namespace hb::testing {
namespace {

using SavedNumbersTest = SaveFolderTest;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(SavedNumbersTest, WeaponDamagesFromTheFileAreHeldBetweenZeroAndTheIntRange) {
  struct Case {
    const char* id;
    float saved;  // as damage and as skill damage
    float damage, skillDamage;
  };
  const Case cases[] = {
      {"02", 57, 57, 57},  // past maxdamage (32), as upgrades may leave it: kept
      {"03", 12.5f, 12.5f, 12.5f},
      {"04", kInf, kIntMaxAsFloat, kIntMaxAsFloat},
      {"05", 3e38f, kIntMaxAsFloat, kIntMaxAsFloat},
      {"06", -40, 0, 0},
      {"07", -kInf, 0, 0},
      {"08", kNaN, 16, 21},  // no number: the catalogue's values stay
  };
  saves::WeaponData file;
  for (const Case& c : cases) file.W.push_back({c.id, true, false, c.saved, c.saved});
  writeRecord(SaveSystem::kWeaponFile, file);

  GameState game(services_);
  game.frames(1);
  for (const Case& c : cases) {
    Weapon* w = game.weapon(c.id);
    EXPECT_EQ(w->damage, c.damage) << c.id;
    EXPECT_EQ(w->skillDamage, c.skillDamage) << c.id;
    EXPECT_TRUE(w->checkBuy) << c.id;
  }
  // The next save writes the held values.
  game.weapons->SaveWeapon();
  for (const auto& e : readRecord<saves::WeaponData>(SaveSystem::kWeaponFile).W) {
    if (e.id == "04") {
      EXPECT_EQ(e.damage, kIntMaxAsFloat);
    }
  }
}

TEST_F(SavedNumbersTest, PowerCountsFromTheFileOfferNoneBelowZeroAndCountSpellsUpToIntMax) {
  struct Case {
    int saved;
    int offered;   // uses shown on the battle screen
    int afterUse;  // the count after one press of the power
  };
  const Case cases[] = {{3, 3, 2}, {0, 0, 0}, {-5, 0, -5}, {kMin, 0, kMin}, {kMax, 10, kMax - 1}};
  for (const Case& c : cases) {
    saves::PowerData powers;
    powers.P = {{"01", c.saved}};
    writeRecord(SaveSystem::kPowerFile, powers);
    saves::QuestData quests;
    quests.Q = {{"power", kMax, 0, false, false}};
    writeRecord(SaveSystem::kQuestFile, quests);

    GameState game(services_);
    Object* panel = game.scene.create("Panel");
    panel->setActive(false);
    auto* skills = panel->addComponent<SetSkillController>();
    skills->pow1 = game.power("01");
    skills->questSpell = game.quest("power");
    skills->questControllerUI = game.quests;
    skills->powerUI = game.powers;
    skills->spell1 = game.scene.create("spell1", panel)->addComponent<Button>();
    skills->amount1 = game.scene.create("amount1", panel)->addComponent<Text>();
    // Powers are spent only by a living fighter that bound the buttons.
    auto* fighter = game.scene.create("Player")->addComponent<PlayerManager>();
    fighter->HP = 100;
    skills->player = fighter;
    game.frames(1);  // the files load
    panel->setActive(true);
    game.frames(1);
    EXPECT_EQ(skills->cloneSpeel1, c.offered) << c.saved;
    EXPECT_EQ(skills->amount1->text, std::to_string(c.offered)) << c.saved;
    EXPECT_EQ(skills->spell1->interactable, c.offered > 0) << c.saved;

    skills->consumePow1();
    EXPECT_EQ(game.power("01")->amount, c.afterUse) << c.saved;
    EXPECT_EQ(game.quest("power")->number, kMax) << c.saved;
    auto saved = readRecord<saves::QuestData>(SaveSystem::kQuestFile);
    for (const auto& q : saved.Q) {
      if (q.id == "power") {
        EXPECT_EQ(q.number, kMax) << c.saved;
      }
    }
  }
}

TEST_F(SavedNumbersTest, AStoredClearedLevelCountOfAnySizeOnlyGrantsLevelWeapons) {
  struct Case {
    int cleared;
    bool levelWeapons;  // every weapon unlocked by levels 1..45 is granted
  };
  const Case cases[] = {{kMax, true}, {-5, false}};
  for (const Case& c : cases) {
    prefs().deleteAll();
    std::filesystem::remove(path(SaveSystem::kWeaponFile));
    StoredPrefs::level.set(prefs(), c.cleared);
    GameState game(services_);
    game.frames(1);
    game.weapons->CheckWeaponByLevel();
    for (Weapon* w : game.weapons->weapon) {
      if (w->levelUnlock >= 1 && w->levelUnlock <= 49) {
        EXPECT_EQ(w->checkBuy, c.levelWeapons) << w->id << " at " << c.cleared;
      } else if (w->levelUnlock > 49) {
        // Gifts and video weapons (60) never come from the count, however large.
        EXPECT_FALSE(w->checkBuy) << w->id << " at " << c.cleared;
      }
    }
  }
}

}  // namespace
}  // namespace hb::testing
