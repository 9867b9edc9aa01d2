#pragma once
#include <string>

#include "engine/core/Reflection.h"

namespace hb {

/// A designer-authored data record shared by reference (a weapon, a costume, a quest...).
/// One object per asset: every list that names it points at the same one.
class Asset : public Lifetime {
 public:
  ~Asset() override = default;
  virtual const TypeInfo& typeInfo() const = 0;
  /// The key the asset is registered under within its kind (its id as text).
  std::string assetKey;
};

}  // namespace hb
