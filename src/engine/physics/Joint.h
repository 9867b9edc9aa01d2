#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hb {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct JointRec;
struct JointContext;
class BodySync;
}  // namespace detail

/// A joint between the RigidBody on this object and `connectedBody` (empty: a point fixed in
/// the world). It exists while the component is enabled in an active object and both bodies
/// exist: disabling destroys it, enabling builds it again. A connected body that was set and
/// then destroyed leaves the joint idle. A joint whose reaction passes `breakForce` or
/// `breakTorque` in a step breaks: it is destroyed and the component disabled (`broken()`).
class Joint : public Component {
  HB_COMPONENT(Joint)
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  Ref<RigidBody> connectedBody;
  /// In this object's local space.
  Vec2 anchor;
  /// In the connected object's local space (world space with no connected body).
  Vec2 connectedAnchor;
  /// Take connectedAnchor from where `anchor` is when the joint is first built.
  bool autoConfigureConnectedAnchor = true;
  /// The two bodies also collide with each other.
  bool enableCollision = false;
  /// Newtons; infinity (or any value of 1e30 and more) never breaks.
  float breakForce = kUnbreakable;
  /// N*m
  float breakTorque = kUnbreakable;

  /// The RigidBody on this object.
  RigidBody* attachedBody() const;
  bool broken() const { return broken_; }
  /// True while the Box2D joint exists.
  bool isBuilt() const;
  /// Reaction of the last step: N and N*m.
  float reactionForce() const;
  float reactionTorque() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  friend class PhysicsWorld;
  friend class detail::BodySync;
  /// Makes the Box2D joint in ctx.made (ctx gives bodies and frames).
  virtual void build(detail::JointContext& ctx) = 0;
  /// Applies writes to the fields since the last step.
  virtual void poll(detail::JointRec& rec) {}

  PhysicsWorld* world_ = nullptr;
  detail::JointRec* rec_ = nullptr;
  bool broken_ = false;
};

}  // namespace hb
