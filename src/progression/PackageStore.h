#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "progression/Cotsume.h"
#include "progression/Weapon.h"

namespace hb {

/// A bundle offer: the weapons and costumes it grants when acquired.
class PackageStore : public Asset {
  HB_ASSET(PackageStore)
 public:
  std::string id;
  /// Shown on the offer.
  std::string name;
  std::string description;
  /// Not read by code (the store front prices the offer).
  float cost = 0;
  std::string namePackage;
  /// Sprite name.
  std::string icon;
  std::vector<Weapon*> weapons;
  std::vector<Cotsume*> skins;
  /// Not read by code.
  bool checkBuy = false;
};

}  // namespace hb
