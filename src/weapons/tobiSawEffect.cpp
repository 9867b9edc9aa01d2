/*
 * Looks up the sound player and the scene's Pull at the start, then on each update checks the
 * lifetime before it changes or applies the drag direction. Timer and direction carry over between
 * frames.
 */
#include "weapons/tobiSawEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "fighters/Pull.h"
#include "frontend/Audio.h"
#include "weapons/SkillDrag.h"

namespace hb {

HB_REGISTER(tobiSawEffect)

void tobiSawEffect::describe(Describe<tobiSawEffect>& d) {
  d.field("force", &tobiSawEffect::force)
      .field("timeToDestroy", &tobiSawEffect::timeToDestroy)
      .field("timeToChange", &tobiSawEffect::timeToChange)
      .field("rigi", &tobiSawEffect::rigi)
      .field("pull", &tobiSawEffect::pull)
      .field("prefab", &tobiSawEffect::prefab)
      .field("test", &tobiSawEffect::test)
      .field("timeToRotation", &tobiSawEffect::timeToRotation)
      .field("audioManager", &tobiSawEffect::audioManager)
      .field("nameSound", &tobiSawEffect::nameSound);
}

void tobiSawEffect::onStart() {
  audioManager = Audio::instance;
  if (audioManager) audioManager->PlaySound(nameSound);
  test = object().right();
  pull = scene().findObjectOfType<Pull>();
}

void tobiSawEffect::onUpdate() {
  if (lifetime_.tick(*this, timeToDestroy)) {
    if (audioManager) audioManager->StopSound(nameSound);
    // The frame that ends the lifetime neither picks a direction nor drags.
    return;
  }
  timeToChange -= time().delta();
  if (timeToChange <= 0) {
    // Each axis is drawn separately, so the strength varies with the direction: the length runs
    // from near 0 to about 1.41, doubled for the drag.
    test = {scene().random().range(-1.f, 1.f), scene().random().range(-1.f, 1.f)};
    timeToChange = 1;
  }
  SkillDrag::dragClone(pull.get(), object().tag, test * 2);
}

}  // namespace hb
