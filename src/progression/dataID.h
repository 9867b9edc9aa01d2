#pragma once
#include <string>

#include "engine/core/Component.h"

namespace hb {

/// Carries the id of the item the store's information panel shows (on the panel's buy button).
class dataID : public Component {
  HB_COMPONENT(dataID)
 public:
  std::string id;
};

}  // namespace hb
