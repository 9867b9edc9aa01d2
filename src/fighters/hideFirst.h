#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// Before the first frame shows the first object of `mode`; the others are left as they are.
class hideFirst : public Component {
  HB_COMPONENT(hideFirst)
 public:
  std::vector<Ref<Object>> mode;

  void onStart() override;
};

}  // namespace hb
