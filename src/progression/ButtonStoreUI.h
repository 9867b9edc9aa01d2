#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Image;
class InfoStoreUI;
class Object;
class Text;
class WeaponStoreUI;
class dataID;

/// One slot of the weapon store: the weapon's name and picture, copies of its numbers, and
/// the borders that mark it equipped and selected. Pressing it selects it and fills the
/// information panel.
class ButtonStoreUI : public Component {
  HB_COMPONENT(ButtonStoreUI)
 public:
  /// The slot's own background, and its sprites when the weapon is owned and when not.
  Ref<Image> mySeft;
  std::string spriteCheckbuy;
  std::string spriteDefault;
  Ref<Text> text;
  Ref<Image> image;
  Ref<InfoStoreUI> info;
  std::string id;
  std::string nameWeapon;
  float damage = 0;
  float maxdamage = 0;
  float skillDamage = 0;
  float maxskillDamage = 0;
  std::string Sprite;
  std::string SpriteStore;
  int cost = 0;
  int levelUnlock = 0;
  /// Store videos watched, as last copied.
  int videoUnlock = 0;
  /// Videos the weapon asks for.
  int maxVideoUnlock = 0;
  bool checkBuy = false;
  bool checkUse = false;
  Ref<WeaponStoreUI> weaponStoreUI;
  /// Not used.
  Ref<dataID> data;
  /// Shown while this slot's weapon is equipped, and while this slot is selected.
  Ref<Object> BorderChoice;
  Ref<Object> BorderSelect;

  /// The slot's press: selects it.
  void setIdtoSkinUI();
  /// The slot's press: fills the information panel from it.
  void SetValues();

  void onStart() override;
  void onUpdate() override;

 private:
  void findPanel();
};

}  // namespace hb
