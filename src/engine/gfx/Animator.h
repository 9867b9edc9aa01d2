#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace hb {

/// An animation state machine driven by bool parameters. (The model only: the states and the
/// property tweens they drive come with the drawing.)
class Animator : public Component {
  HB_COMPONENT(Animator)
 public:
  void setBool(std::string_view name, bool value);
  /// False for a parameter never set.
  bool getBool(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, bool>> params_;
};

}  // namespace hb
