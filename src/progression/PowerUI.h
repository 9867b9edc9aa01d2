#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Power;

/// The power store panel: owner of every power asset and of "/Power.dat". (Slots, the
/// information panel and buying come with the power store itself.)
class PowerUI : public Component {
  HB_COMPONENT(PowerUI)
 public:
  /// The list node under which slots are created, and the slot template.
  Ref<Object> local;
  Ref<Object> prefab;
  /// Id of the selected power.
  std::string idCheck;
  /// Every power asset, in store order; also the pool of the wheel's power prizes.
  std::vector<Power*> power;

  /// Writes "/Power.dat" from `power`.
  void SaveData();
  /// Applies "/Power.dat" to the power assets (nothing when there is no file).
  void LoadData();

  void onStart() override;
};

}  // namespace hb
