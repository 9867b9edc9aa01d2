#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class Scene;

/// A node of the scene tree: name, tag, layer, active flag, children, a 2D transform and
/// components. Local rotation is about z in degrees; 180 degrees about x or y mirrors.
class Object : public Lifetime {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  /// Contact tag ("player", "ground"...); the engine's default is "Untagged".
  std::string tag = "Untagged";
  /// Physics layer, 0..31.
  int layer = 0;

  Scene* scene() const { return scene_; }

  // Activation ------------------------------------------------------------------------------
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool a);

  // Hierarchy -------------------------------------------------------------------------------
  /// The parent object, or nullptr for a top-level object.
  Object* parent() const { return parent_ && !parent_->isRoot_ ? parent_ : nullptr; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return children_[i].get(); }
  /// Moves this object under `p` (nullptr: the scene root), keeping its world pose by default.
  void setParent(Object* p, bool keepWorldPose = true);
  /// Appends a child tree built in code (or by a loader) under this object.
  Object* addChild(std::unique_ptr<Object> child);
  /// A descendant by slash-separated path of names ("Body/Arm/Hand").
  Object* find(std::string_view path) const;
  Object* root();
  bool isDescendantOf(const Object* other) const;
  /// "Parent/Child/This" from the scene root.
  std::string path() const;

  // Transform -------------------------------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  /// Local rotation about z, degrees.
  float localRotation() const { return localEuler_.z; }
  void setLocalRotation(float deg);
  /// Local Euler angles; x and y are 0 or 180 (mirroring), z is the rotation.
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  /// World position (x, y), world units.
  Vec2 position() const { return worldMatrix().t; }
  void setPosition(Vec2 p);
  /// World z (draw depth only).
  float worldZ() const;
  /// World rotation, degrees: the angle of the object's x axis.
  float rotation() const { return worldMatrix().angle(); }
  void setRotation(float deg);
  /// Sets world position and rotation together.
  void setPose(Vec2 p, float deg);
  /// True when an odd number of mirrorings lies on the way to the root.
  bool mirrored() const { return worldMatrix().det() < 0; }
  Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }
  Vec2 transformDirection(Vec2 local) const;
  /// Rightward (local +x) direction in world space, unit length.
  Vec2 right() const { return transformDirection({1, 0}); }
  Vec2 up() const { return transformDirection({0, 1}); }
  /// Bumped on every change of this object's own local transform (code moves).
  unsigned transformRevision() const { return revision_; }
  /// Grows whenever the transform of any object of this object's scene changes: a cheap "has
  /// anything moved?" test. An object outside a scene (a template) counts on its own.
  unsigned long long transformEpoch() const { return *epoch_; }

  // Components ------------------------------------------------------------------------------
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  /// The first T on this object or, failing that, among its parents, nearest first.
  template <class T>
  T* getComponentInParent(bool includeSelf = true) const {
    for (const Object* o = includeSelf ? this : parent_; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every T on this object and all its descendants, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  Component* getComponent(const TypeInfo& type) const;

  /// Calls `name` on every component of this object that has it (no argument or one value).
  /// Logs one error naming the message and the object when nothing receives it.
  bool sendMessage(std::string_view name);
  bool sendMessage(std::string_view name, float arg);
  bool sendMessage(std::string_view name, const Value& arg);

  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Component;
  Component* attach(std::unique_ptr<Component> c);
  void propagateActive();
  void setSceneRecursive(Scene* s);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  void touch() {
    ++revision_;
    ++*epoch_;
  }

  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  bool active_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool isShelf_ = false;  // holds templates: nothing under it is ever live
  bool isRoot_ = false;   // the scene's invisible root
  unsigned revision_ = 0;
  unsigned long long looseEpoch_ = 0;
  unsigned long long* epoch_ = &looseEpoch_;  // the scene's count while in one
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace hb
