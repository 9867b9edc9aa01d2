#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "progression/EquipmentSlot.h"

namespace hb {

/// One weapon of the catalogue. Shared by reference: the store, the catalogue, the wheel and
/// the grants all point at the same object, so ownership set anywhere is seen everywhere.
class Weapon : public Asset {
  HB_ASSET(Weapon)
 public:
  /// Unique among weapons; matches save entries, store slots and catalogue look-ups.
  std::string id;
  std::string nameWeapon;
  EquipmentSlot equipSlots = EquipmentSlot::Hands;
  /// Contact damage; raised by store upgrades (saved).
  float damage = 0;
  /// Upgrade limit and the store's damage bar maximum.
  float maxdamage = 0;
  /// Skill damage; raised by upgrades (saved).
  float skillDamage = 0;
  /// Upper bound of skillDamage; 0 means the weapon has no skill.
  float maxskillDamage = 0;
  std::string description;
  /// Skill uses before the cooldown.
  int timesToCD = 0;
  /// Cooldown length, seconds.
  float countDownTime = 0;
  float forceKnockback = 0;
  /// Sprite names (data/sprites.json): store slot picture and large store picture.
  std::string Sprite;
  std::string SpriteStore;
  /// Price, coins.
  int cost = 0;
  /// <= 0 coin weapon, 1..49 level weapon, 50 no rule, >= 51 gift or video weapon.
  int levelUnlock = 0;
  bool checkVideoUnlock = false;
  /// Watched store videos that grant a video weapon.
  int videoUnlock = 0;
  /// Weight in the lucky-spin weapon draw.
  float RateLucky = 0;
  /// Owned (saved).
  bool checkBuy = false;
  /// Equipped; at most one weapon (saved).
  bool checkUse = false;
  /// Local placement of the held weapon on its body part.
  Vec3 position;
  Vec3 rotation;
  Vec3 Scale{1, 1, 1};
  /// Template name of the weapon object.
  std::string weaponPrefab;
  /// A second copy is held in the other hand.
  bool checkTwoHands = false;
  Vec3 position2;
  Vec3 rotation2;
  Vec3 Scale2{1, 1, 1};
  /// Template name of the second copy.
  std::string weaponPrefabClone;
  /// The skill component the weapon's skill template is built on ("Bullet", "GrenadeEffect",
  /// "Laze"...); empty for a weapon without a skill. Design data for whoever makes the skill
  /// templates: no game rule reads it.
  std::string skillFamily;
};

}  // namespace hb
