#pragma once
#include "engine/core/Math.h"

namespace hb {

class Object;
class RigidBody;

/// How skill objects move, every frame. The frame time is part of every result, so speeds
/// scale with the frame's length, as the designers tuned them.
class SkillMotion {
 public:
  /// Velocity D x K: the body's velocity becomes dir x force x dt x k.
  static void velocity(RigidBody* body, Vec2 dir, float force, float dt, float k);
  /// Push D x K: adds the force dir x force x dt x k.
  static void push(RigidBody* body, Vec2 dir, float force, float dt, float k);
  /// Spin S x K: turns `o` about the back axis (clockwise on screen) by s x dt x k degrees.
  static void spin(Object& o, float s, float dt, float k);
  /// Turns `o` about the forward axis (counter-clockwise) by `degrees`.
  static void turnForward(Object& o, float degrees);
  /// The object's left axis (the negative right axis).
  static Vec2 left(const Object& o);
};

}  // namespace hb
