#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "fighters/LevelMatch.h"

namespace hb {

class Phase;
class SystemDamage;
class EnemyManager;
class PlayerManager;
class BattleUI;
class Quest;
class WeaponManager;
class ControllerSystemSkins;
class Package;
class Cotsume;
class Weapon;

/// The level match, on the root of a level template: spawns enemies up to the kill quota,
/// counts kills, hits, head hits and the best combo, turns them into coins and up to three
/// stars, declares the level cleared and fills the end-of-match popup. It also serves the
/// player's freeze power.
///
/// Per frame, in this order: spawn check (while the player lives), clear check, combo check,
/// stars once cleared, coins, stored stars, popup values.
class Local : public LevelMatch {
  HB_COMPONENT(Local)
 public:
  /// The level's button on the level grid; receives the star result.
  Ref<::hb::Phase> Phase;
  /// Spawn point of the player fighter; the player is placed under it.
  Ref<Object> played;
  /// The level is cleared (set one victory delay after the quota was reached).
  bool checkEnemy = false;
  int sumEnemy = 0;
  /// The damage system; dropped once the level is cleared.
  Ref<SystemDamage> system;
  /// Enemies already under the level when the match starts.
  std::vector<Ref<EnemyManager>> enemyManager;
  Ref<PlayerManager> playerManager;
  Ref<BattleUI> battleUI;
  float sumKills = 0;
  float sumHits = 0;
  float sumHitHeads = 0;
  float sumCoin = 0;
  /// Fixed coin bonus of the level.
  int coinReward = 0;
  /// Best combo of the match.
  float combo = 0;
  /// Combo being counted now.
  float comboClone = 0;
  /// Time left in the current combo window, seconds.
  float comboTestTime = 0;
  int sumStar = 0;
  int Star1 = 0;
  int Star2 = 0;
  int Star3 = 0;
  /// Counts kills.
  Quest* quest = nullptr;
  /// Counts head hits.
  Quest* questHead = nullptr;
  /// Kill quota.
  int numberEnemysMapHave = 5;
  Ref<WeaponManager> weaponManager;
  Ref<ControllerSystemSkins> controllerSkin;
  /// Costume packages for enemies; may be empty.
  std::vector<Package*> packages;
  /// The package drawn at start.
  Package* randomInPackages = nullptr;
  /// Enemy spawn points.
  std::vector<Ref<Object>> LocalEnemys;
  /// Template of a spawned enemy.
  Ref<Object> prefabEnemys;
  /// No spawning while this many enemies are present.
  int AmoutEnemysAccepted = 2;
  /// Spawn check period, seconds (counts down at run time).
  float TimeToCheckEnemys = 5;
  /// The period, copied at start.
  float cloneTimeCheck = 0;
  /// Seconds from the start of the match to the first spawn check; below 0 the first check
  /// waits a whole period like the others.
  float TimeFirstCheck = -1;
  /// Health of each spawned enemy.
  int HP = 100;
  /// Contact-damage override for spawned enemies' weapons; 0: none.
  int damagebase = 0;
  /// Skill-damage override for spawned enemies' weapons; 0: none.
  int damageskill = 0;
  /// Costume ids for spawned enemies; an id listed twice is twice as likely.
  std::vector<int> skinsE;
  /// Weapon ids for spawned enemies; an id listed twice is twice as likely.
  std::vector<std::string> weaponsE;
  /// The player's second chance is used or declined.
  bool secondchange = false;

  // Fighter messages from the enemies.
  void sumHit();
  void sumHitHead();
  void death();

  /// The player's freeze power: every enemy under the level stops for 3 seconds.
  void FreezeEnemy() override;
  void restartWave() override;
  void revivePlayer() override;
  bool playNextLevel(const std::function<void()>& leaving) override;

  void AutoCreateEnemy();
  /// A costume id for a spawned enemy (0 after logging an error when the lists give none).
  int RandomSkin();
  /// A weapon id for a spawned enemy ("" after logging an error when the list gives none).
  std::string RandomWeapon();
  /// The spawn check.
  void CheckAllEnemy();
  /// The clear check.
  void checEnemys();
  void SumCombo();
  void CheckHpPlayer();
  void conditionStar();
  void setValuePopUp();

  Routine waitToSend();
  Routine ActivelMove();

  /// Where an enemy meant to arrive at the spawn point `at` lands: there when nobody stands
  /// there, otherwise at the nearest spawn point nobody stands on, so that arrivals do not pile
  /// up on one spot (`at` itself when every point is taken).
  Vec2 arrivalBeside(Vec2 at) const;

  /// Costume and weapon candidates, in catalogue order, one entry per matching list entry.
  std::vector<Cotsume*> skinCandidates() const;
  std::vector<Weapon*> weaponCandidates() const;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
