#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class Coins;
class Image;
class Object;
class Power;
class Text;
class ButtonPowUI;

/// The power store panel and owner of every power asset and of "/Power.dat": a list of power
/// slots and an information panel (name, icon, count, description, price) whose buy button
/// buys one unit of the selected power for coins. Buying has no upper limit.
class PowerUI : public Component {
  HB_COMPONENT(PowerUI)
 public:
  /// The wallet.
  Ref<Coins> coins;
  /// The list node under which slots are created, and the slot template.
  Ref<Object> local;
  Ref<Object> prefab;
  /// Id of the selected power.
  std::string idCheck;
  /// The information panel.
  Ref<Text> namePow;
  Ref<Image> imagePow;
  Ref<Text> numberPow;
  Ref<Text> description;
  Ref<Button> Buy;
  Ref<Text> costPow;
  /// The slots, collected at start.
  std::vector<Ref<ButtonPowUI>> buttonPowUI;
  /// Every power asset, in store order; also the pool of the wheel's power prizes.
  std::vector<Power*> power;

  /// Buys one unit of the selected power when the wallet holds its price.
  void BuyPow();
  /// Shows the selected power on the panel and its slot's border.
  void CheckViewPow();
  /// Writes "/Power.dat" from `power`.
  void SaveData();
  /// Applies "/Power.dat" to the power assets (nothing when there is no file).
  void LoadData();

  void onStart() override;

 private:
  Power* selected() const;
  void createSlots();
};

}  // namespace hb
