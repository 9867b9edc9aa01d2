#include "matches/MultipleTargetsCamera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"

namespace hb {

HB_REGISTER(MultipleTargetsCamera)

void MultipleTargetsCamera::describe(Describe<MultipleTargetsCamera>& d) {
  d.field("camera", &MultipleTargetsCamera::camera)
      .field("minDistanceForZoom", &MultipleTargetsCamera::minDistanceForZoom)
      .field("maxPossibleDistance", &MultipleTargetsCamera::maxPossibleDistance)
      .field("smoothing", &MultipleTargetsCamera::smoothing)
      .field("minSize", &MultipleTargetsCamera::minSize)
      .field("maxSize", &MultipleTargetsCamera::maxSize)
      .field("targets", &MultipleTargetsCamera::targets)
      .field("velocity", &MultipleTargetsCamera::velocity);
  d.method("Move", &MultipleTargetsCamera::Move).method("Zoom", &MultipleTargetsCamera::Zoom);
}

void MultipleTargetsCamera::onCreate() {
  if (instance_ && instance_.get() != this) {
    scene().destroy(&object());
    return;
  }
  instance_ = this;
}

void MultipleTargetsCamera::AddTarget(Object* t) {
  if (!t) return;
  for (const Ref<Object>& r : targets)
    if (r.get() == t) return;
  targets.emplace_back(t);
}

void MultipleTargetsCamera::RemoveTarget(Object* t) {
  std::erase_if(targets, [t](const Ref<Object>& r) { return r.get() == t; });
}

void MultipleTargetsCamera::onLateUpdate() {
  // A fighter destroyed without leaving the list is dropped here rather than framed at a
  // position that no longer exists.
  std::erase_if(targets, [](const Ref<Object>& r) { return !r; });
  if (targets.empty()) return;
  Move();
  Zoom();
}

Bounds MultipleTargetsCamera::EncapsulateTargets() const {
  Bounds b = Bounds::at(targets.empty() ? Vec2{} : targets.front()->position());
  for (const Ref<Object>& t : targets)
    if (t) b.encapsulate(t->position());
  return b;
}

Vec3 MultipleTargetsCamera::GetCenterPoint() const {
  if (targets.size() == 1 && targets.front()) return Vec3(targets.front()->position());
  return Vec3(EncapsulateTargets().center());
}

float MultipleTargetsCamera::GetGreatestDistance() const {
  Vec2 s = EncapsulateTargets().size();
  return std::max(s.x, s.y);
}

void MultipleTargetsCamera::Move() {
  Object& o = object();
  Vec3 here(o.position());
  here.z = o.localPosition().z;
  Vec3 goal = GetCenterPoint();
  goal.z = here.z;
  Vec3 next = smoothDamp(here, goal, velocity, smoothing, time().delta());
  o.setPosition(next.xy());
}

void MultipleTargetsCamera::Zoom() {
  Camera* cam = camera.get();
  if (!cam) return;
  float spread = GetGreatestDistance();
  float s = spread < minDistanceForZoom ? 0 : spread;
  // A designer's 0 for the full-zoom spread means "full zoom as soon as zooming starts".
  float f = maxPossibleDistance > 0 ? std::clamp(s / maxPossibleDistance, 0.0f, 1.0f)
                                    : (s > 0 ? 1.0f : 0.0f);
  float goal = minSize + (maxSize - minSize) * f;
  float dt = std::clamp(time().delta(), 0.0f, 1.0f);
  cam->orthographicSize += (goal - cam->orthographicSize) * dt;
}

}  // namespace hb
