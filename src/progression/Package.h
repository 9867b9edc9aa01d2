#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "progression/Cotsume.h"

namespace hb {

/// A set of costumes from which a level match dresses its random enemies.
class Package : public Asset {
  HB_ASSET(Package)
 public:
  std::string namePackage;
  std::vector<Cotsume*> cotsume;
};

}  // namespace hb
