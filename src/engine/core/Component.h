#pragma once
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace hb {

class Object;
class Scene;
class Time;
class Collider;

/// Behaviour attached to an object. Every callback is optional; see the frame order in Scene.
class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& typeInfo() const = 0;

  Object& object() const { return *object_; }
  Scene& scene() const;
  Time& time() const;

  /// The component's own switch; it runs only while enabled and its object is active.
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Callbacks -------------------------------------------------------------------------------
  /// Once, when the component first exists in an active object (also for instantiated copies).
  virtual void onCreate() {}
  virtual void onEnable() {}
  /// Once, before the component's first frame or physics step.
  virtual void onStart() {}
  // The per-frame hooks left as they are mark the component, so the scene stops calling them.
  virtual void onUpdate() { unusedHooks_ |= kNoUpdate; }
  virtual void onPhysicsStep() { unusedHooks_ |= kNoPhysicsStep; }
  /// After every onUpdate and routine of the frame (camera framing).
  virtual void onLateUpdate() { unusedHooks_ |= kNoLateUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// Solid contacts with another collider (delivered after the physics step).
  virtual void onContactBegin(Collider& other) {}
  virtual void onContactStay(Collider& other) {}
  virtual void onContactEnd(Collider& other) {}
  /// Trigger overlaps with another collider.
  virtual void onTriggerBegin(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerEnd(Collider& other) {}

  // Routines --------------------------------------------------------------------------------
  /// Runs the routine up to its first wait now; the scene resumes it later.
  void startRoutine(Routine r);
  /// Starts a routine registered by name; logs an error when there is none.
  bool startRoutine(std::string_view name);
  void stopAllRoutines();

  // Convenience look-ups on the object ------------------------------------------------------
  template <class T>
  T* getComponent() const;

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool live_ = false;  // onEnable has run and onDisable has not
  // Per-frame hooks this component's class does not override (found on their first call).
  enum : unsigned char { kNoUpdate = 1, kNoPhysicsStep = 2, kNoLateUpdate = 4 };
  unsigned char unusedHooks_ = 0;

  template <class T>
  friend constexpr unsigned char hooksLeftAlone();
};

/// A hook that T (or a base between it and Component) overrides has T's own member type.
template <class T>
constexpr unsigned char hooksLeftAlone() {
  using Hook = void (Component::*)();
  unsigned char left = 0;
  if constexpr (std::is_same_v<decltype(&T::onUpdate), Hook>) left |= Component::kNoUpdate;
  if constexpr (std::is_same_v<decltype(&T::onPhysicsStep), Hook>)
    left |= Component::kNoPhysicsStep;
  if constexpr (std::is_same_v<decltype(&T::onLateUpdate), Hook>) left |= Component::kNoLateUpdate;
  return left;
}

}  // namespace hb
