#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace hb {

class LineRenderer;

/// The beam flash a weapon with the built-in beam fires: one ray from the fire point, a skill
/// hit on the enemy body part it meets, the weapon's impact effect spawned on what it met, and
/// a line drawn for one frame. Only a player-side flash (its impact effect tagged "skillP")
/// strikes an enemy body part directly; an enemy's flash hurts through its impact effect.
class Laze : public Component {
  HB_COMPONENT(Laze)
 public:
  /// Origin and direction (its right axis) of the ray.
  Ref<Object> FirePoint;
  /// Drawn beam length when it hits, world units; ten times that when it misses.
  float length = 50;
  /// Not used.
  Ref<Object> prefab;
  /// Layers the ray can hit.
  LayerMask layer;
  /// The own line renderer (found before the first frame).
  Ref<LineRenderer> lr;

  /// Fires one flash; `impact` is spawned at the node of whatever the beam hits.
  void activeLaze(Object* impact);
  Routine shot(Ref<Object> impact);

  void onStart() override;
};

}  // namespace hb
