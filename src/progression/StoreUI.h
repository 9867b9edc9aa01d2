#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;

/// The store screen's tabs: shows one of the weapon, costume and power panels, and keeps the
/// store's coin-video button usable while fewer than `numberLimit` videos were counted.
class StoreUI : public Component {
  HB_COMPONENT(StoreUI)
 public:
  Ref<Object> weapon;
  Ref<Object> skins;
  Ref<Object> power;
  /// Store coin videos allowed.
  int numberLimit = 5;
  /// The coin-video button's object.
  Ref<Object> video;

  void Weapon();
  void Skins();
  void Power();
  /// The offer pages: every panel hidden.
  void IAP();
  void Package();

  void onUpdate() override;

 private:
  void showPanels(bool w, bool s, bool p);
};

}  // namespace hb
