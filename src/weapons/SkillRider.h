#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Pull;

/// Keeps a dragging skill on the fighter it drags: every frame its object moves to the body
/// that its side's drags move (the player's for "skillP", the second player's for "skillE").
/// With no such body it stays where it was launched.
class SkillRider : public Component {
  HB_COMPONENT(SkillRider)
 public:
  Ref<Pull> pull;

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace hb
