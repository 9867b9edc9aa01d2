/*
 * Works in two phases decided by the object's own scale: growth until x reaches scaleWant, then
 * the whirl. onUpdate lets the lifetime end the object first, then takes one growth step and tests
 * the scale it has just written, so the whirl can begin in the frame that growth finishes.
 */
#include "weapons/DarkinScytheEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "frontend/Audio.h"
#include "weapons/SkillMotion.h"

namespace hb {

HB_REGISTER(DarkinScytheEffect)

void DarkinScytheEffect::describe(Describe<DarkinScytheEffect>& d) {
  d.field("scaleWeapon", &DarkinScytheEffect::scaleWeapon)
      .field("scaleWant", &DarkinScytheEffect::scaleWant)
      .field("forceRotation", &DarkinScytheEffect::forceRotation)
      .field("AxisZ", &DarkinScytheEffect::AxisZ)
      .field("test", &DarkinScytheEffect::test)
      .field("timeLife", &DarkinScytheEffect::timeLife)
      .field("mainColl", &DarkinScytheEffect::mainColl)
      .field("weaponClone", &DarkinScytheEffect::weaponClone)
      .field("audioManager", &DarkinScytheEffect::audioManager)
      .field("nameSound", &DarkinScytheEffect::nameSound)
      .field("cloneTimeVirtual", &DarkinScytheEffect::cloneTimeVirtual);
}

void DarkinScytheEffect::onStart() {
  audioManager = Audio::instance;
  if (weaponClone) weaponClone->tag = object().tag;
}

Routine DarkinScytheEffect::playSoundLater() {
  co_await seconds(0.2f);
  if (audioManager) audioManager->PlaySound(nameSound);
}

void DarkinScytheEffect::onUpdate() {
  if (lifetime_.tick(*this, timeLife)) return;
  float dt = time().delta();
  test = object().localScale();
  if (test.x < scaleWant) {
    // Each step multiplies the scale by 1 + scaleWeapon * dt: with 2 and a dt of 0.02 that is
    // 1.04, so a scale of 1 passes 2 on the 18th frame, at about 2.03.
    test = test + test * (scaleWeapon * dt);
    object().setLocalScale(test);
  }
  if (test.x >= scaleWant) {
    if (cloneTimeVirtual > 0) {
      // Closes the latch; left above 0, it would start another sound routine on every frame of the
      // whirl.
      cloneTimeVirtual = -10;
      startRoutine(playSoundLater());
    }
    AxisZ += forceRotation * dt;
    SkillMotion::turnForward(object(), AxisZ);
  }
}

}  // namespace hb
