#pragma once
#include "engine/core/Component.h"

namespace hb {

class HeldWeapon;
class Object;

/// What arms an enemy, as the enemy sees it: the enemy leaves the weapon it was armed with
/// behind when it dies, and in death switches off the collider of the catalogue it was armed
/// from. The weapons' enemy armer does the arming; the fighters know it only by this.
class EnemyArmer : public Component {
  HB_COMPONENT(EnemyArmer)
 public:
  /// The weapon the enemy was armed with, or null.
  virtual HeldWeapon* armedWeapon() const = 0;
  /// The object of the weapon catalogue the enemy was armed from, or null.
  virtual Object* catalogueObject() const = 0;
};

}  // namespace hb
