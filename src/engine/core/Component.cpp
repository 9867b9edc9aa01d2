/*
 * Decides when a component counts as running and passes its routines to the scene. Enabling goes
 * through Scene::componentBecameLive, while disabling is finished here; Object::propagateActive
 * does the same pair of steps when the object's activity changes, and live_ keeps the two from
 * calling onDisable twice.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {

Scene& Component::scene() const {
  return *object_->scene();
}
Time& Component::time() const {
  return object_->scene()->time();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // In an inactive object only the switch is stored; it is read when the object becomes active.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (e) {
    object_->scene()->componentBecameLive(*this);
  } else if (live_) {
    // Cleared before the callback, so a change of state made inside onDisable cannot trigger it
    // again.
    live_ = false;
    onDisable();
  }
}

void Component::startRoutine(Routine r) {
  if (!object_ || !object_->scene() || !object_->activeInHierarchy()) {
    Log::error("Coroutine couldn't be started because the object '" +
               (object_ ? object_->name : std::string("?")) + "' is inactive");
    return;
  }
  object_->scene()->startRoutine(*this, std::move(r));
}

bool Component::startRoutine(std::string_view name) {
  const RoutineInfo* info = typeInfo().routine(name);
  if (!info) {
    Log::error("Coroutine '" + std::string(name) + "' couldn't be started on '" +
               (object_ ? object_->name : std::string("?")) + "'");
    return false;
  }
  startRoutine(info->start(this));
  return true;
}

void Component::stopAllRoutines() {
  if (object_ && object_->scene()) object_->scene()->stopRoutines(*this);
}

}  // namespace hb
