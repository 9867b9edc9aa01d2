#pragma once
#include <string_view>

// The words fighters, weapons, projectiles, traps and matches use to recognise each other
// without typed references: contact tags, the head's object name, the physics layers code
// assigns, fighter message names and animation parameters. Everything that compares a tag
// or writes a layer number takes it from here; the layer numbers are checked against the names
// in data/physics.json when a run starts (LayerNames.h).

namespace hb {

namespace tags {
// Player side (the player fighter; player 1 of a two-player match).
inline constexpr std::string_view kPlayer = "player";
inline constexpr std::string_view kWeapon = "weapon";
inline constexpr std::string_view kSkillP = "skillP";
inline constexpr std::string_view kWeaponBaseP = "weaponBaseP";
// Enemy side (computer enemies; player 2 of a two-player match).
inline constexpr std::string_view kEnemy = "enemy";
inline constexpr std::string_view kWeaponEnemy = "weaponEnemy";
inline constexpr std::string_view kSkillE = "skillE";
inline constexpr std::string_view kWeaponBaseE = "weaponBaseE";
// Arena and neutral objects.
inline constexpr std::string_view kGround = "ground";
inline constexpr std::string_view kSky = "sky";
inline constexpr std::string_view kTrap = "trap";
inline constexpr std::string_view kUnweapon = "unweapon";
inline constexpr std::string_view kUntagged = "Untagged";
// Look-up tag outside combat: the weapon store's information panel.
inline constexpr std::string_view kStoreWeapon = "storeWeapon";

inline bool isPlayerSide(std::string_view t) {
  return t == kPlayer || t == kWeapon || t == kSkillP || t == kWeaponBaseP;
}
inline bool isEnemySide(std::string_view t) {
  return t == kEnemy || t == kWeaponEnemy || t == kSkillE || t == kWeaponBaseE;
}

/// A skill object passes through its own side's fighters, weapons and skill objects:
/// "skillP" ignores "skillP", "player", "weapon"; "skillE" ignores "skillE", "enemy",
/// "weaponEnemy". Anything else it touches counts as a hit.
inline bool skillIgnores(std::string_view skillTag, std::string_view other) {
  if (skillTag == kSkillP) return other == kSkillP || other == kPlayer || other == kWeapon;
  if (skillTag == kSkillE) return other == kSkillE || other == kEnemy || other == kWeaponEnemy;
  return false;
}
}  // namespace tags

/// The body part whose object carries this name is the fighter's head.
inline constexpr std::string_view kHeadName = "Head";

namespace layers {
/// A dead enemy's weapon (inert scenery); a boomerang after its flight.
inline constexpr int kInert = 0;
/// Player-side weapons, their second pieces and player-side projectiles.
inline constexpr int kPlayerWeapon = 8;
/// An enemy's body parts during its first second in the arena.
inline constexpr int kEnemyArriving = 9;
/// Enemy-side weapons and projectiles.
inline constexpr int kEnemyWeapon = 10;
/// An enemy's body parts from one second after its start.
inline constexpr int kEnemyBody = 11;
/// A weapon lying as a pickup.
inline constexpr int kPickup = 12;
/// The meteor skill effect.
inline constexpr int kMeteor = 14;
/// A thrown weapon while it falls.
inline constexpr int kThrown = 15;
}  // namespace layers

namespace messages {
inline constexpr std::string_view kDamage = "Damage";
inline constexpr std::string_view kDamageBase = "DamageBase";
inline constexpr std::string_view kDamageBySkill = "DamageBySkill";
inline constexpr std::string_view kDamage2 = "Damage2";
inline constexpr std::string_view kDamageTrap = "DamageTrap";
inline constexpr std::string_view kSumHit = "sumHit";
inline constexpr std::string_view kSumHitHead = "sumHitHead";
inline constexpr std::string_view kSumHitP1 = "sumHitP1";
inline constexpr std::string_view kSumHitHeadP1 = "sumHitHeadP1";
inline constexpr std::string_view kSumHitP2 = "sumHitP2";
inline constexpr std::string_view kSumHitHeadP2 = "sumHitHeadP2";
inline constexpr std::string_view kDeath = "death";
inline constexpr std::string_view kDeathP1 = "deathP1";
inline constexpr std::string_view kDeathP2 = "deathP2";
inline constexpr std::string_view kOffAudio = "offAudio";
/// The routine both fighter managers start by name when their health reaches 0.
inline constexpr std::string_view kWaitRoutine = "wait";
}  // namespace messages

namespace animParams {
inline constexpr std::string_view kHurt = "hurt";
inline constexpr std::string_view kOpen = "open";
inline constexpr std::string_view kStore = "store";
}  // namespace animParams

namespace sounds {
/// Played by the player fighter on every trap hit.
inline constexpr std::string_view kHurt2 = "hurt2";
}  // namespace sounds

}  // namespace hb
