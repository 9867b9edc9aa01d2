#pragma once
#include "engine/core/Math.h"

namespace hb {

class Object;
class Scene;

/// A skill object's explosion: a copy of its explosion template where it is, unrotated and
/// unparented. The copy keeps its own tag (which decides whom the blast hurts) and is left to
/// itself; a `destroyer` on it removes it.
class SkillExplosion {
 public:
  /// Nothing when `prefab` is empty. Returns the live copy.
  static Object* spawn(Scene& scene, const Object* prefab, Vec2 at);
};

}  // namespace hb
