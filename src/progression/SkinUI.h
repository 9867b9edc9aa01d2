#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Cotsume;
class CotsumeController;

/// The costume store panel: owner of every costume asset and of "/Skin.dat", and the link to
/// the costume the player wears in battle. (Slots, preview, buying, equipping and upgrading
/// come with the costume store itself.)
class SkinUI : public Component {
  HB_COMPONENT(SkinUI)
 public:
  /// The slot template and the grid under which slots are created.
  Ref<Object> prefab;
  Ref<Object> local;
  /// Id of the previewed costume.
  int idToCheck = 0;
  /// The player fighter's costume controller; its `cotsume` is worn in battle.
  Ref<CotsumeController> controller;
  /// Every costume asset, in store order; also the order of the costume file.
  std::vector<Cotsume*> cotsume;
  /// Price of one upgrade, coins.
  int coinUpgrade = 200;

  /// Writes "/Skin.dat" from `cotsume`.
  void SaveSkin();
  /// Applies "/Skin.dat" to the costume assets, then AutoEquipSkin (nothing without a file).
  void LoadSkin();
  /// The battle costume becomes the last costume that is both owned and worn (if any).
  void AutoEquipSkin();
  /// Nothing owned, nothing worn; saves and applies the file again.
  void Reset();

  void onStart() override;
};

}  // namespace hb
