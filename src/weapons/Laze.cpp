#include "weapons/Laze.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/ContactTags.h"

namespace hb {

HB_REGISTER(Laze)

void Laze::describe(Describe<Laze>& d) {
  d.field("FirePoint", &Laze::FirePoint)
      .field("length", &Laze::length)
      .field("prefab", &Laze::prefab)
      .field("layer", &Laze::layer)
      .field("lr", &Laze::lr);
}

void Laze::onStart() {
  lr = object().getComponent<LineRenderer>();
  // The beam is a flash: nothing is drawn between shots.
  if (lr) lr->setEnabled(false);
}

void Laze::activeLaze(Object* impact) {
  // A weapon may fire on the frame it is armed, before this component's start.
  if (!lr) lr = object().getComponent<LineRenderer>();
  if (!FirePoint || !lr) return;
  startRoutine(shot(Ref<Object>(impact)));
}

Routine Laze::shot(Ref<Object> impact) {
  PhysicsWorld* world = PhysicsWorld::of(scene());
  std::optional<RaycastHit> hit;
  if (world) hit = world->raycast(FirePoint->position(), FirePoint->right(), 100, layer.bits);
  Vec2 from = object().position();
  float drawn = length * 10;
  if (hit) {
    drawn = length;
    if (impact) {
      // The effect may be a hidden child of the weapon: its copy is shown where the beam hit.
      Object* fx = scene().instantiate(*impact, hit->object->position(), 0);
      fx->setActive(true);
    }
    // An enemy's flash that meets another enemy must not wound its own side.
    bool enemySide = impact && impact->tag == tags::kSkillE;
    if (auto* part = hit->object->getComponent<AnimationControllerEnemy>(); part && !enemySide)
      part->takeDamge();
  }
  lr->SetPosition(0, from);
  lr->SetPosition(1, from + object().right() * drawn);
  lr->setEnabled(true);
  co_await nextFrame();
  if (lr) lr->setEnabled(false);
}

}  // namespace hb
