/*
 * Frames the targets once per late update, in a fixed order. First `targets` and `arrivals_` are
 * pruned and the arena's limits are handed to the camera, then Move glides this object, Zoom eases
 * the orthographic size, and KeepInBounds corrects both where an arena exists. KeepInBounds must
 * come last because it starts from the position and size the other two have just written. A target
 * counts as settled when it has no entry in `arrivals_`, so only newcomers are tracked there.
 */
#include "matches/MultipleTargetsCamera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "matches/CameraBounds.h"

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
      .field("velocity", &MultipleTargetsCamera::velocity)
      .field("marginSide", &MultipleTargetsCamera::marginSide)
      .field("marginBelow", &MultipleTargetsCamera::marginBelow)
      .field("marginAbove", &MultipleTargetsCamera::marginAbove)
      .field("easeIn", &MultipleTargetsCamera::easeIn);
  d.method("Move", &MultipleTargetsCamera::Move).method("Zoom", &MultipleTargetsCamera::Zoom);
}

void MultipleTargetsCamera::onCreate() {
  if (instance_ && instance_.get() != this) {
    scene().destroy(&object());
    return;
  }
  instance_ = this;
  frameWith(this, this);
}

void MultipleTargetsCamera::AddTarget(Object* t) {
  if (!t) return;
  for (const Ref<Object>& r : targets)
    if (r.get() == t) return;
  // Asked before the push, because the newcomer has no arrival entry yet and would count as
  // settled itself. With nobody settled there is no view to protect, so the newcomer is framed at
  // once.
  bool framing = std::any_of(targets.begin(), targets.end(),
                             [this](const Ref<Object>& r) { return r && Settled(r.get()); });
  targets.emplace_back(t);
  if (framing && easeIn > 0) arrivals_.push_back({t, 0});
}

bool MultipleTargetsCamera::Settled(const Object* t) const {
  return std::none_of(arrivals_.begin(), arrivals_.end(),
                      [t](const Arrival& a) { return a.target.get() == t; });
}

void MultipleTargetsCamera::RemoveTarget(Object* t) {
  std::erase_if(targets, [t](const Ref<Object>& r) { return r.get() == t; });
}

void MultipleTargetsCamera::onLateUpdate() {
  // A fighter destroyed without leaving the list is dropped here rather than framed at a
  // position that no longer exists.
  std::erase_if(targets, [](const Ref<Object>& r) { return !r; });
  float dt = time().delta();
  for (Arrival& a : arrivals_) a.age += dt;
  // An arrival ends when its time is up, its target is destroyed or the target has left the list.
  // With easeIn 0.5 and updates of 0.25 s, the newcomer is settled in the second update.
  std::erase_if(arrivals_, [this](const Arrival& a) {
    if (!a.target || a.age >= easeIn) return true;
    return std::none_of(targets.begin(), targets.end(),
                        [&](const Ref<Object>& r) { return r.get() == a.target.get(); });
  });
  CameraBounds* bounds = CameraBounds::current();
  if (Camera* cam = camera.get()) {
    // Set before the early return below, so the camera's limits follow the arena even with no
    // targets.
    cam->limited = bounds != nullptr;
    if (bounds) {
      cam->limitMin = bounds->min;
      cam->limitMax = bounds->max;
    }
  }
  if (targets.empty()) return;
  Move();
  Zoom();
  if (bounds) KeepInBounds(*bounds);
}

void MultipleTargetsCamera::KeepInBounds(const CameraBounds& b) {
  Camera* cam = camera.get();
  if (!cam) return;
  float aspect = std::max(cam->aspect, 0.1f);
  // The box the view must hold (settled fighters and the ground) and the one it eases out to
  // (every fighter), each with the room around the fighters.
  auto frame = [&](bool all) {
    Bounds box = Bounds::at({0, b.floor - b.floorShown});
    bool any = false;
    for (const Ref<Object>& t : targets) {
      if (!t || (!all && !Settled(t.get()))) continue;
      Vec2 p = t->position();
      // The first fighter replaces the starting box, otherwise x = 0 would be stretched into every
      // frame. The ground's height is put back after the loop.
      if (!any) box = Bounds::at(p);
      any = true;
      box.encapsulate(p - Vec2{marginSide, marginBelow});
      box.encapsulate(p + Vec2{marginSide, marginAbove});
    }
    box.min.y = std::min(box.min.y, b.floor - b.floorShown);
    return box;
  };
  auto fitOf = [&](const Bounds& box) {
    // The half height that holds the box both ways: a box 32 wide and 9 high at aspect 2 needs
    // max(4.5, 8) = 8.
    return std::max(box.size().y * 0.5f, box.size().x * 0.5f / aspect);
  };
  Bounds box = frame(false);
  // The largest size that stays inside the arena and the zoom range: an arena of 40 by 24 at
  // aspect 2 with maxSize 15 gives min(12, 10, 15) = 10.
  float most = std::min({(b.max.y - b.min.y) * 0.5f, (b.max.x - b.min.x) * 0.5f / aspect,
                         std::max(maxSize, minSize)});
  float size = std::max(cam->orthographicSize, fitOf(box));
  float wider = fitOf(frame(true));
  // Room for newcomers is added in shares of dt * 10: from 8 towards 10 at 0.02 s gives 8.4. The
  // clamp stops a long frame from overshooting.
  if (wider > size) size += (wider - size) * std::clamp(time().delta() * 10, 0.0f, 1.0f);
  size = std::min(size, most);
  cam->orthographicSize = std::max(size, 0.5f);
  Vec2 half = cam->halfExtents();

  // The fighters' box inside the view where it fits, else its middle; then the ground's edge
  // and the arena, which win over the fighters (they stand inside the arena anyway).
  auto around = [](float v, float lo, float hi, float h) {
    // A box wider than the view would give std::clamp a lower bound above its upper one, so the
    // middle is used. Otherwise, lo 2, hi 10 and h 6 allow centres from 4 to 8.
    if (hi - lo > 2 * h) return (lo + hi) * 0.5f;
    return std::clamp(v, hi - h, lo + h);
  };
  Object& o = object();
  Vec2 here = o.position();
  Vec2 p{around(here.x, box.min.x, box.max.x, half.x),
         around(here.y, box.min.y, box.max.y, half.y)};
  // Keeps the view's lower edge at or below the shown ground: floor 0, floorShown 1 and half
  // height 6 cap the centre at 5.
  p.y = std::min(p.y, b.floor - b.floorShown + half.y);
  p = cam->clampToLimits(p);
  // Where the view was corrected, the glide's speed on that axis is dropped, so it does not keep
  // pushing against the correction next frame.
  if (p.x != here.x) velocity.x = 0;
  if (p.y != here.y) velocity.y = 0;
  o.setPosition(p);
}

Bounds MultipleTargetsCamera::EncapsulateTargets() const {
  // The front reference must be live, which onLateUpdate ensures by dropping destroyed targets
  // before it calls Move and Zoom. An empty list gives a box of no size at the origin.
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
  // Equal depths keep the glide in the plane.
  goal.z = here.z;
  Vec3 next = smoothDamp(here, goal, velocity, smoothing, time().delta());
  o.setPosition(next.xy());
}

void MultipleTargetsCamera::Zoom() {
  Camera* cam = camera.get();
  if (!cam) return;
  float spread = GetGreatestDistance();
  // The goal steps at the threshold: with the defaults a spread of 9.9 aims at 7, while 10 gives f
  // = 0.5 and aims at 11. The easing below turns that step into a gradual zoom.
  float s = spread < minDistanceForZoom ? 0 : spread;
  // A designer's 0 for the full-zoom spread means "full zoom as soon as zooming starts".
  float f = maxPossibleDistance > 0 ? std::clamp(s / maxPossibleDistance, 0.0f, 1.0f)
                                    : (s > 0 ? 1.0f : 0.0f);
  float goal = minSize + (maxSize - minSize) * f;
  float dt = std::clamp(time().delta(), 0.0f, 1.0f);
  cam->orthographicSize += (goal - cam->orthographicSize) * dt;
}

}  // namespace hb
