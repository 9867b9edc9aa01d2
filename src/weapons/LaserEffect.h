#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace hb {

class LineRenderer;
class Audio;

/// The continuous laser: every frame a ray along its right axis (100 units, against
/// `layer`). Where it meets something the line ends there and the end glow `EndLaser` and
/// the damaging point `PointDame` (which carries the side tag) stand on that spot; with
/// nothing in front the line points at a far fixed point 2000 units along the laser's up
/// axis from the world origin and both are hidden. Its hum `nameSource` repeats every
/// `timetoLoop` seconds.
class LaserEffect : public Component {
  HB_COMPONENT(LaserEffect)
 public:
  LayerMask layer;
  /// The own line renderer (found before the first frame).
  Ref<LineRenderer> _lineRenderer;
  Ref<Object> EndLaser;
  Ref<Object> PointDame;
  Ref<Audio> audioManager;
  std::string nameSource;
  float timetoLoop = 0.3f;
  /// Seconds to the next hum (not set by templates).
  float cloneTime = 0;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace hb
