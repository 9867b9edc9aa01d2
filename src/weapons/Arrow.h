#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class RigidBody;

/// An arrowhead: it does not move by itself (a launcher or a flight component drives it); it
/// passes its own side and bursts and is gone on anything else.
class Arrow : public Component {
  HB_COMPONENT(Arrow)
 public:
  /// Not used.
  Ref<RigidBody> rigi;
  Ref<Object> prefab;

  void onStart() override;
  void onContactBegin(Collider& other) override;
};

}  // namespace hb
