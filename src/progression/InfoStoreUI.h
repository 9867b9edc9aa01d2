#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class Image;
class Object;
class Slider;
class Text;

/// The weapon store's information panel: the selected weapon's name, picture, unlock line,
/// damage and skill bars, and the buy, upgrade, equip and unequip buttons. Each frame it shows
/// the buy button or the upgrade group (owned or not), and the unequip button for the equipped
/// weapon or the equip button for another owned one.
class InfoStoreUI : public Component {
  HB_COMPONENT(InfoStoreUI)
 public:
  Ref<Text> nameItem;
  Ref<Image> imageItem;
  /// The unlock line.
  Ref<Text> levelUnlock;
  Ref<Slider> damage;
  Ref<Slider> skill;
  /// Not used.
  Ref<Button> buttonBuy;
  /// The buy button (carries the panel's dataID) and its label.
  Ref<Button> buttonUP;
  Ref<Text> buttonUPText;
  /// The coin and video icons on the buy button.
  Ref<Object> imgCoins;
  Ref<Object> imgVideo;
  /// The upgrade group and its button.
  Ref<Object> btnUpgrade;
  Ref<Button> buttonUpgrade;
  /// Not used.
  Ref<Text> buttonUpgradeText;
  Ref<Button> buttonEquip;
  Ref<Button> buttonUnEquip;
  /// The shown weapon is owned; is equipped.
  bool check = false;
  bool checkuse = false;
  /// The bar values.
  float cloneValueDamage = 0;
  float cloneValueMaxDamage = 0;
  float cloneValueSkill = 0;
  float cloneValueMaxSkill = 0;

  void onUpdate() override;
};

}  // namespace hb
