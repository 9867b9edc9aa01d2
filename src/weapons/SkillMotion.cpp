/*
 * Stateless helpers that scale a direction or rate by the frame time and a factor, then apply it
 * to a body or object; a null body is skipped.
 */
#include "weapons/SkillMotion.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

namespace hb {

void SkillMotion::velocity(RigidBody* body, Vec2 dir, float force, float dt, float k) {
  if (body) body->setVelocity(dir * (force * dt * k));
}

void SkillMotion::push(RigidBody* body, Vec2 dir, float force, float dt, float k) {
  if (body) body->addForce(dir * (force * dt * k));
}

void SkillMotion::spin(Object& o, float s, float dt, float k) {
  // The minus makes it clockwise: s 720, dt 0.02 and k 1 add -14.4 degrees.
  turnForward(o, -s * dt * k);
}

void SkillMotion::turnForward(Object& o, float degrees) {
  o.setLocalRotation(o.localRotation() + degrees);
}

Vec2 SkillMotion::left(const Object& o) {
  return o.right() * -1.f;
}

}  // namespace hb
