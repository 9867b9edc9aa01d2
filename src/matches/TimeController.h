#pragma once
#include "engine/core/Component.h"

namespace hb {

/// Slow motion: DoSlowmotion() drops the time scale to slowdownFactor, and each frame the
/// scale climbs back toward 1 in real time, reaching it slowndownLength real seconds after 0.
///
/// A pause is left alone. The pause menu holds the game at time scale 0 and the controls that
/// resume or leave a match set it to 1; easing every frame would end a pause within
/// slowndownLength real seconds behind the pause menu's back. So the controller eases only the
/// scale it set itself: once any other code changes the time scale (a pause, a resume, leaving
/// a match), the slow motion is over and the controller keeps its hands off until the next
/// DoSlowmotion(). It stays enabled during a pause and does nothing there.
class TimeController : public Component {
  HB_COMPONENT(TimeController)
 public:
  /// Time scale of the slow motion.
  float slowdownFactor = 0.05f;
  /// Real seconds to return from time scale 0 to 1.
  float slowndownLength = 2;
  /// Not used.
  float timedelay = 0.1f;

  void DoSlowmotion();

  void onUpdate() override;

 private:
  bool easing_ = false;
  float lastScale_ = 1;
};

}  // namespace hb
