/*
 * Runs flight, growth and fade together from one per-frame update, once the lifetime check has let
 * the frame go on. The start values for growth and fade are worked out in onStart, so both follow
 * the template's scale and timeToDestroy. The contact handlers work apart from this: one changes
 * the layer, the other wears down the trigger budget.
 */
#include "weapons/ElkhartTrumpetSounds.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/SkillMotion.h"
#include "weapons/SkillSide.h"

namespace hb {

HB_REGISTER(ElkhartTrumpetSounds)

void ElkhartTrumpetSounds::describe(Describe<ElkhartTrumpetSounds>& d) {
  d.field("x", &ElkhartTrumpetSounds::x)
      .field("y", &ElkhartTrumpetSounds::y)
      .field("z", &ElkhartTrumpetSounds::z)
      .field("rigi", &ElkhartTrumpetSounds::rigi)
      .field("force", &ElkhartTrumpetSounds::force)
      .field("timeToDestroy", &ElkhartTrumpetSounds::timeToDestroy)
      .field("timeToHide", &ElkhartTrumpetSounds::timeToHide)
      .field("duration", &ElkhartTrumpetSounds::duration)
      .field("timeToattack", &ElkhartTrumpetSounds::timeToattack)
      .field("clone", &ElkhartTrumpetSounds::clone)
      .field("clone1", &ElkhartTrumpetSounds::clone1)
      .field("clone2", &ElkhartTrumpetSounds::clone2);
}

void ElkhartTrumpetSounds::onStart() {
  Vec3 s = object().localScale();
  x = s.x;
  y = s.y;
  z = s.z;
  if (!rigi) rigi = getComponent<RigidBody>();
  clone = getComponent<SpriteRenderer>();
  // With the default 3.5 s the fade starts at about 2.33 s and is over at about 2.83 s, so the
  // blast is invisible for its last 0.67 s or so.
  timeToHide = timeToDestroy * 2 / 3;
}

void ElkhartTrumpetSounds::onUpdate() {
  if (lifetime_.tick(*this, timeToDestroy)) return;
  float dt = time().delta();
  SkillMotion::velocity(rigi.get(), object().right(), force, dt, 10);
  x += 2 * dt;
  y += 2 * dt;
  z += 2 * dt;
  object().setLocalScale({x, y, z});
  timeToHide -= dt;
  // The frame that starts the fade only sets the clock to 0, which gives alpha 1; dt is added from
  // the next frame on.
  if (fadeElapsed_ < 0 && timeToHide <= 0)
    fadeElapsed_ = 0;
  else if (fadeElapsed_ >= 0)
    fadeElapsed_ += dt;
  if (fadeElapsed_ >= 0) {
    // A duration of 0 or less clears the sprites at once instead of dividing by it, and the floor
    // of 0 holds alpha once the fade is over.
    float alpha = duration > 0 ? std::max(0.f, 1 - fadeElapsed_ / duration) : 0.f;
    for (SpriteRenderer* s : {clone.get(), clone1.get(), clone2.get()})
      if (s) s->color = Color{1, 1, 1, alpha};
  }
}

void ElkhartTrumpetSounds::onContactBegin(Collider& other) {
  const std::string& own = object().tag;
  const std::string& theirs = other.object().tag;
  // Its own side's fighter or weapon (not its skill objects): the blast moves onto its
  // side's layer and passes through its own side from then on.
  if (SkillSide::isFriendly(own, theirs) && theirs != own) SkillSide::takeSideLayer(object());
}

void ElkhartTrumpetSounds::onTriggerBegin(Collider& other) {
  // The budget falls per contact, not with time: at a dt of 0.03 the seventh contact takes 0.2
  // below 0 and switches the collider off.
  timeToattack -= time().delta();
  if (timeToattack <= 0)
    if (auto* coll = getComponent<Collider>()) coll->setEnabled(false);
}

}  // namespace hb
