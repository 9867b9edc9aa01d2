/*
 * Runs a particle system on the CPU. emit() appends particles, simulate() moves, ages and removes
 * them before emitting new ones, and draw() turns the living ones into a single triangle batch. A
 * particle copies the object's position at birth, so a moving object leaves it behind. Stop() and
 * the end of a play only halt emission; particles in flight live out their time unless Clear()
 * removes them.
 */
#include "engine/gfx/ParticleEffect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/View.h"

namespace hb {

HB_REGISTER(ParticleEffect)

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
  d.field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("looping", &ParticleEffect::looping)
      .field("duration", &ParticleEffect::duration)
      .field("burstCount", &ParticleEffect::burstCount)
      .field("emissionRate", &ParticleEffect::emissionRate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("speedRandom", &ParticleEffect::speedRandom)
      .field("angle", &ParticleEffect::angle)
      .field("spread", &ParticleEffect::spread)
      .field("gravityScale", &ParticleEffect::gravityScale)
      .field("startSize", &ParticleEffect::startSize)
      .field("endSize", &ParticleEffect::endSize)
      .field("startColor", &ParticleEffect::startColor)
      .field("endColor", &ParticleEffect::endColor)
      .field("sprite", &ParticleEffect::sprite, spriteName)
      .field("sortingOrder", &ParticleEffect::sortingOrder)
      .field("maxParticles", &ParticleEffect::maxParticles);
  d.method("Play", &ParticleEffect::Play)
      .method("Stop", &ParticleEffect::Stop)
      .method("Clear", &ParticleEffect::Clear)
      .method("Reset", &ParticleEffect::Reset)
      .method("Show", &ParticleEffect::Show);
}

void ParticleEffect::onEnable() {
  if (playOnAwake) Reset();
}

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  owed_ = 0;
  emit(burstCount);
}

void ParticleEffect::Stop() {
  playing_ = false;
}

void ParticleEffect::Reset() {
  Clear();
  Play();
}

void ParticleEffect::Show() {
  object().setActive(true);
  // Reset() clears before it plays, so a play already begun by onEnable() does not leave a second
  // burst on screen.
  Reset();
}

void ParticleEffect::emit(int n) {
  std::uniform_real_distribution<float> u(0, 1);
  Vec2 origin = object().position();
  float base = object().rotation() + angle;
  // Particles beyond the cap are dropped, not postponed.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The random term runs from -0.5 to 0.5, so angle 90 with spread 360 covers -90 to 270
    // degrees.
    float a = (base + (u(rng_) - 0.5f) * spread) * kDeg2Rad;
    // Speed 3 with a random share of 0.5 gives 1.5 to 4.5.
    float s = speed * (1 + (u(rng_) - 0.5f) * 2 * speedRandom);
    particles_.push_back(
        {origin, Vec2{std::cos(a), std::sin(a)} * s, 0, lifetime * (0.8f + 0.4f * u(rng_))});
  }
}

void ParticleEffect::onUpdate() {
  simulate(time().delta());
}

void ParticleEffect::simulate(float dt) {
  if (dt <= 0) return;
  Vec2 g{0, -9.81f * gravityScale};
  for (auto& p : particles_) {
    p.vel += g * dt;
    p.pos += p.vel * dt;
    p.age += dt;
  }
  // Removing the dead first frees room under maxParticles for this step's emission.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  elapsed_ += dt;
  if (emissionRate > 0) {
    // The fraction is carried over so that slow rates still emit: 30 per second at 0.04 s owes
    // 1.2, which emits 1 and keeps 0.2.
    owed_ += emissionRate * dt;
    int n = static_cast<int>(owed_);
    owed_ -= n;
    emit(n);
  }
  if (elapsed_ >= duration) {
    if (looping) {
      elapsed_ = 0;
      emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleEffect::draw(Renderer& r, const View& v) {
  if (particles_.empty()) return;
  SDL_Texture* tex = r.sprite(sprite);
  if (!tex) return;
  std::vector<Renderer::Vertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  for (const auto& p : particles_) {
    // The lower bound avoids dividing by zero when the lifetime is 0.
    float t = clampf(p.age / std::max(p.life, 1e-4f), 0, 1);
    float half = lerpf(startSize, endSize, t) * 0.5f * v.pixelsPerUnit;
    // `half` is in pixels, so anything up to 0.2 px across is skipped.
    if (half <= 0.1f) continue;
    Color c = Color::lerp(startColor, endColor, t);
    Vec2 s = v.toScreen(p.pos);
    // The base index comes from the vertices pushed so far, because skipped particles add none.
    int b = static_cast<int>(verts.size());
    verts.push_back({{s.x - half, s.y - half}, c, {0, 0}});
    verts.push_back({{s.x + half, s.y - half}, c, {1, 0}});
    verts.push_back({{s.x + half, s.y + half}, c, {1, 1}});
    verts.push_back({{s.x - half, s.y + half}, c, {0, 1}});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  r.triangles(tex, verts, idx);
}

}  // namespace hb
