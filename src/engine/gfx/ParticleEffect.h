#pragma once
#include "engine/core/Component.h"

namespace hb {

/// A particle effect that is shown, reset and played. (The model only: emitting and drawing
/// particles come with the drawing.)
class ParticleEffect : public Component {
  HB_COMPONENT(ParticleEffect)
 public:
  /// Starts playing when its object becomes active.
  bool playOnAwake = false;

  /// Shows the effect's object.
  void show();
  /// Hides the effect's object.
  void hide();
  /// Back to its first instant, stopped.
  void reset();
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  /// Seconds since play().
  float elapsed() const { return elapsed_; }

  void onEnable() override;
  void onUpdate() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
};

}  // namespace hb
