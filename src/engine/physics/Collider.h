#pragma once
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hb {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderRec;
class BodySync;
class ContactPairing;
}  // namespace detail

/// One convex piece of a collider, in its body's frame.
struct ColliderShape {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center;  // circle
  float radius = 0;
  std::vector<Vec2> points;  // polygon, 3 to 8, convex
};

/// A shape on an object. It belongs to the nearest enabled RigidBody at or above its object
/// (the object's scale and mirroring are baked into the shape relative to that body); with no
/// body above it is static. Layer = its object's layer. Writes to the fields take effect before
/// the next step.
class Collider : public Component {
  HB_COMPONENT(Collider)
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (onTrigger...) and pushes nothing.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space, world units before scaling.
  Vec2 offset;
  float friction = 0.4f;
  /// Restitution, 0 (dead) to 1 (keeps its speed).
  float bounciness = 0;
  /// kg per square unit; weighs in the body's mass only when the body uses auto mass, and in
  /// its centre of mass always.
  float density = 1;

  /// The nearest enabled RigidBody at or above the object (nullptr: static).
  RigidBody* attachedBody() const;
  /// Creation serial: contacts are delivered in this order.
  uint32_t serial() const { return serial_; }

  /// The shape in a frame where the object's transform is `toBody`.
  virtual void buildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const = 0;
  /// Changes when a shape field changes (offset included).
  virtual uint64_t shapeHash() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  static uint64_t hashFloats(std::initializer_list<float> values,
                             uint64_t h = 1469598103934665603ull) {
    for (float f : values) h = (h ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
    return h;
  }

 private:
  friend class PhysicsWorld;
  friend class detail::BodySync;
  friend class detail::ContactPairing;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderRec* rec_ = nullptr;
  uint32_t serial_ = 0;
  int ignores_ = 0;  // pairs ignored with this collider: the filter looks them up only then
  // The world that holds those pairs: a collider that never went live (under an inactive
  // object) gets no onDestroy, so it leaves them on its way out.
  PhysicsWorld* pairsWorld_ = nullptr;
};

}  // namespace hb
