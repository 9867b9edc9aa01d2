/*
 * Implements the object tree: ownership of children and components, activity passed down the tree,
 * and poses computed by walking up it. A parent owns its children through unique_ptr, so moving an
 * object means moving that pointer between lists. Whenever an object's place changes, the scene
 * pointer is set first and propagateActive runs after it, because activity depends on both scene
 * and parent.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hb {

namespace {
// Turns about x and y count only as mirrored or not: 180 is a flip, while 90 and 270 are not.
bool isHalfTurn(float deg) {
  float r = std::fabs(wrapAngle(deg));
  return r > 90.0f;
}
float signOf(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
  // Children and components go with their owner; refs to them empty.
  components_.clear();
  children_.clear();
  expire();
}

void Object::setActive(bool a) {
  if (active_ == a) return;
  active_ = a;
  propagateActive();
}

void Object::propagateActive() {
  // Needs the parent's cached state to be up to date, so changes must run from parent to child.
  bool now =
      active_ && scene_ && !isShelf_ && parent_ && parent_->activeInHierarchy_ && !destroyed_;
  if (isRoot_) now = true;
  // An unchanged result ends the walk, since the children depend on this object only through that
  // value.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Snapshot: callbacks may add components or children.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (now) {
      scene_->componentBecameLive(*c);
    } else if (c->live_) {
      // Cleared before onDisable so that a nested change does not call it twice; routines are
      // stopped after the callback, which also catches one started in it.
      c->live_ = false;
      c->onDisable();
      scene_->stopRoutines(*c);
    } else {
      scene_->stopRoutines(*c);
    }
  }
  std::vector<Object*> kids;
  for (auto& ch : children_) kids.push_back(ch.get());
  for (Object* ch : kids) ch->propagateActive();
}

void Object::setSceneRecursive(Scene* s) {
  scene_ = s;
  // Objects in a scene all point at that scene's one counter; an object without a scene uses
  // looseEpoch_.
  epoch_ = s ? &s->transformEpoch_ : &looseEpoch_;
  for (auto& ch : children_) ch->setSceneRecursive(s);
}

Component* Object::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before componentBecameLive, as the component reaches its scene through
  // it.
  raw->object_ = this;
  components_.push_back(std::move(c));
  if (scene_ && activeInHierarchy_) scene_->componentBecameLive(*raw);
  return raw;
}

Object* Object::addChild(std::unique_ptr<Object> child) {
  Object* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->setSceneRecursive(scene_);
  raw->propagateActive();
  return raw;
}

Component* Object::getComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->typeInfo().isA(type)) return c.get();
  return nullptr;
}

// A null parent means the scene's root object. With no scene to supply one, or when the move would
// put the object under itself or its own descendant, nothing happens.
void Object::setParent(Object* p, bool keepWorldPose) {
  Scene* s = scene_;
  if (!s && p) s = p->scene_;
  Object* newParent = p ? p : (s ? s->rootObject() : nullptr);
  if (!newParent) return;
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this)))
    return;
  // Taken before detaching, because both walk the old chain of parents.
  Affine2 world = worldMatrix();
  float z = worldZ();
  std::unique_ptr<Object> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == this; });
    if (it != sib.end()) {
      // Holding the pointer here keeps the object alive while it is in neither list.
      self = std::move(*it);
      sib.erase(it);
    }
  }
  if (!self) {
    Log::error("setParent on '" + name + "', which no scene or tree owns");
    return;
  }
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (keepWorldPose) {
    Affine2 parentWorld = newParent && !newParent->isRoot_ ? newParent->worldMatrix() : Affine2{};
    // The local matrix that gives the old world matrix under the new parent, since parentWorld *
    // local = world.
    Affine2 local = parentWorld.inverse() * world;
    bool mirror = local.det() < 0;
    float a = local.a, b = local.b, cc = local.c, d = local.d;
    // With a = -2, d = 3 and the rest 0, the determinant is -6. Negating the x row gives a = 2,
    // hence scale (2, 3), rotation 0 and a y angle of 180, which localMatrix turns back into -2
    // and 3.
    if (mirror) {  // take the mirror out as a half turn about y
      a = -a;
      cc = -cc;
    }
    float sx = std::sqrt(a * a + b * b);
    float rot = std::atan2(b, a) * kRad2Deg;
    // Determinant over x scale gives the y scale. Any shear, as from a rotated child of an
    // unevenly scaled parent, cannot be stored and is lost.
    float sy = sx > 1e-9f ? (a * d - b * cc) / sx : localScale_.y;
    float parentZ = newParent && !newParent->isRoot_ ? newParent->worldZ() : 0;
    localPosition_ = {local.t.x, local.t.y, z - parentZ};
    localEuler_ = {0, mirror ? 180.0f : 0.0f, rot};
    localScale_ = {sx, sy, localScale_.z};
    touch();
  }
  setSceneRecursive(newParent->scene_);
  propagateActive();
  if (scene_) scene_->objectReparented(*this);
}

// Follows a slash-separated path from this object, so "../A/B" goes up one level, then down two.
// Empty parts and "." are skipped, an empty path returns the object itself, and the first live
// child wins among equal names.
Object* Object::find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent();
      continue;
    }
    const Object* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part && !ch->destroyed_) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Object*>(cur);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent()) o = o->parent();
  return o;
}

bool Object::isDescendantOf(const Object* other) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

std::string Object::path() const {
  std::string p = name;
  for (const Object* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
  return p;
}

void Object::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}
void Object::setLocalRotation(float deg) {
  localEuler_.z = deg;
  touch();
}
void Object::setLocalEuler(Vec3 e) {
  localEuler_ = e;
  touch();
}
void Object::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Affine2 Object::localMatrix() const {
  float r = localEuler_.z * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  // Mirrors: a half turn about x flips y, about y flips x (applied after the z rotation).
  float fx = isHalfTurn(localEuler_.y) ? -1.0f : 1.0f;
  float fy = isHalfTurn(localEuler_.x) ? -1.0f : 1.0f;
  Affine2 m;
  // The matrix is mirror * rotation * scale: fx signs the whole x row and fy the whole y row,
  // while each scale multiplies a column.
  m.a = fx * cs * localScale_.x;
  m.b = fy * sn * localScale_.x;
  m.c = fx * -sn * localScale_.y;
  m.d = fy * cs * localScale_.y;
  m.t = localPosition_.xy();
  return m;
}

Affine2 Object::worldMatrix() const {
  Affine2 m = localMatrix();
  // Each parent multiplies from the left, so the object's own transform is applied first.
  for (const Object* o = parent(); o; o = o->parent()) m = o->localMatrix() * m;
  return m;
}

float Object::worldZ() const {
  float z = localPosition_.z;
  // Depth is a plain sum, untouched by the parents' scale or rotation.
  for (const Object* o = parent(); o; o = o->parent()) z += o->localPosition_.z;
  return z;
}

void Object::setPosition(Vec2 p) {
  Object* par = parent();
  // Only the parent's matrix matters here, as the object's own rotation and scale do not move its
  // origin.
  Vec2 local = par ? par->worldMatrix().inverse().apply(p) : p;
  localPosition_.x = local.x;
  localPosition_.y = local.y;
  touch();
}

void Object::setRotation(float deg) {
  // The shorter way round: going from 10 to 350 degrees is -20, not 340.
  float delta = wrapAngle(deg - rotation());
  Object* par = parent();
  float parentSign = par ? signOf(par->worldMatrix().det()) : 1.0f;
  float flips =
      (isHalfTurn(localEuler_.x) ? -1.0f : 1.0f) * (isHalfTurn(localEuler_.y) ? -1.0f : 1.0f);
  // Each mirror reverses the sense of rotation. With one flip in effect, turning by +30 in the
  // world takes -30 on the local angle; two flips cancel out.
  localEuler_.z += delta * parentSign * flips;
  touch();
}

void Object::setPose(Vec2 p, float deg) {
  setRotation(deg);
  setPosition(p);
}

Vec2 Object::transformDirection(Vec2 local) const {
  return worldMatrix().applyVector(local).normalized();
}

bool Object::sendMessage(std::string_view n) {
  return sendMessage(n, Value());
}
bool Object::sendMessage(std::string_view n, float arg) {
  return sendMessage(n, Value(arg));
}

bool Object::sendMessage(std::string_view n, const Value& arg) {
  // Receivers are gathered first as refs, so a called method may add or destroy components; a ref
  // that has emptied by its turn is skipped.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_)
    if (!c->destroyed() && c->typeInfo().method(n)) targets.emplace_back(c.get());
  if (targets.empty()) {
    Log::error("SendMessage " + std::string(n) + " has no receiver on object '" + name + "'");
    return false;
  }
  for (auto& t : targets)
    if (Component* c = t.get()) c->typeInfo().method(n)->call(c, arg);
  return true;
}

}  // namespace hb
