#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Drawable.h"

namespace hb {

/// Sparks, dust and magic: a burst at the start of each play and/or a steady stream (a trail
/// when the object moves), each particle flying, falling, fading and shrinking over its life.
/// It uses its own random generator, so effects never change the game's random sequence.
class ParticleEffect : public Component, public Drawable {
  HB_COMPONENT(ParticleEffect)
 public:
  bool playOnAwake = true;
  bool looping = false;
  /// Seconds of one play (emission stops after it unless looping).
  float duration = 1;
  /// Particles at the start of each play (and of each loop).
  int burstCount = 20;
  /// Particles per second while playing.
  float emissionRate = 0;
  /// Seconds a particle lives.
  float lifetime = 0.6f;
  /// World units per second, and its random spread as a fraction.
  float speed = 3;
  float speedRandom = 0.5f;
  /// Direction of emission (degrees, in the object's frame) and the cone's full width.
  float angle = 90;
  float spread = 360;
  /// Multiplies (0, -9.81).
  float gravityScale = 0;
  /// World units.
  float startSize = 0.2f;
  float endSize = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// Sprite of each particle ("softCircle" by default).
  std::string sprite = "softCircle";
  int sortingOrder = 10;
  /// At most this many alive at once.
  int maxParticles = 500;

  void Play();
  void Stop();
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  /// Clears and plays from the start.
  void Reset();
  /// Shows the object and plays from the start.
  void Show();
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }

  void onEnable() override;
  void onUpdate() override;
  /// Advances by `dt` seconds (the frame's scaled time each frame).
  void simulate(float dt);

  int drawOrder() const override { return sortingOrder; }
  void draw(Renderer& r, const View& v) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  void emit(int n);
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float owed_ = 0;
  bool playing_ = false;
  std::minstd_rand rng_{12345};
};

}  // namespace hb
