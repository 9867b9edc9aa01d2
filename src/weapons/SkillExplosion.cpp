#include "weapons/SkillExplosion.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {

Object* SkillExplosion::spawn(Scene& scene, const Object* prefab, Vec2 at) {
  if (!prefab) return nullptr;
  Object* copy = scene.instantiate(*prefab, at, 0);
  // Templates are kept inactive: the copy goes live.
  copy->setActive(true);
  return copy;
}

}  // namespace hb
