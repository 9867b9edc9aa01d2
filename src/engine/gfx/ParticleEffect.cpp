#include "engine/gfx/ParticleEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace hb {

HB_REGISTER(ParticleEffect)

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
  d.field("playOnAwake", &ParticleEffect::playOnAwake);
}

void ParticleEffect::show() {
  object().setActive(true);
}
void ParticleEffect::hide() {
  object().setActive(false);
}

void ParticleEffect::reset() {
  playing_ = false;
  elapsed_ = 0;
}

void ParticleEffect::play() {
  playing_ = true;
  elapsed_ = 0;
}

void ParticleEffect::stop() {
  playing_ = false;
}

void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

void ParticleEffect::onUpdate() {
  if (playing_) elapsed_ += time().delta();
}

}  // namespace hb
