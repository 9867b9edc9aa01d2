#pragma once
// Ray casts and overlap tests against the fixtures as they stand (the world syncs before it
// asks). Rays skip triggers and layers outside their mask before testing a shape.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb::detail {

class BodySync;

class WorldQueries {
 public:
  WorldQueries(const b2World& world, const BodySync& bodies) : world_(world), bodies_(bodies) {}

  /// From p1 to p2 (not of length zero).
  std::optional<RaycastHit> nearestHit(b2Vec2 p1, b2Vec2 p2, float length, uint32_t mask) const;
  bool anyHit(b2Vec2 p1, b2Vec2 p2, uint32_t mask);
  std::vector<Collider*> overlapCircle(Vec2 center, float radius, uint32_t mask) const;

 private:
  /// Remakes the list of fixtures that never move once any fixture, body kind or layer changed.
  void refreshStatic();

  const b2World& world_;
  const BodySync& bodies_;
  // Fixtures that never move, for rays that can only meet those (line of sight against the
  // arena): walked one by one instead of the tree of every fixture.
  unsigned long staticRevision_ = ~0ul;
  std::vector<b2Fixture*> staticFixtures_;
  uint32_t movingLayers_ = 0;  // layers that hold a fixture of a dynamic or kinematic body
};

}  // namespace hb::detail
