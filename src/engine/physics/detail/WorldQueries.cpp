/*
 * Answers ray and circle queries against the Box2D world. Both ray queries filter with rayMeets
 * and normally walk the broad phase through castRay, but anyHit turns to a cached list of static
 * fixtures when no moving fixture is on a layer in the mask. That list holds raw fixture pointers,
 * so refreshStatic has to run before it is used.
 */
#include "engine/physics/detail/WorldQueries.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodySync.h"

namespace hb::detail {

namespace {

/// Rays pass through triggers and colliders outside the mask.
bool rayMeets(b2Fixture* f, uint32_t mask) {
  // Reads the current fields of the collider and the object, not the copies kept in the record.
  const ColliderRec* r = recOf(f);
  return !r->collider->isTrigger && ((mask >> layerOf(r->object)) & 1u);
}

/// The fixtures along the ray from p1 to p2, as Box2D's own ray cast finds them, but triggers and
/// layers outside the mask are skipped before their exact shape test. `report(fixture, point,
/// normal, fraction)` answers as Box2D's ray callbacks do: 0 stops, a fraction clips the ray.
template <class Report>
void castRay(const b2World& world, b2Vec2 p1, b2Vec2 p2, uint32_t mask, Report& report) {
  struct Walker {
    const b2BroadPhase* broadPhase;
    uint32_t mask;
    Report* report;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      b2RayCastOutput out;
      // Returning maxFraction leaves the ray unclipped, so a skipped fixture does not hide what
      // lies behind it.
      if (!rayMeets(f, mask) || !f->RayCast(&out, input, proxy->childIndex))
        return input.maxFraction;
      b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
      return (*report)(f, point, out.normal, out.fraction);
    }
  } walker{&world.GetContactManager().m_broadPhase, mask, &report};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1;
  walker.broadPhase->RayCast(&walker, input);
}

}  // namespace

void WorldQueries::refreshStatic() {
  if (staticRevision_ == bodies_.fixtureRevision()) return;
  staticRevision_ = bodies_.fixtureRevision();
  staticFixtures_.clear();
  movingLayers_ = 0;
  for (auto& cr : bodies_.colliders())
    for (b2Fixture* f : cr->fixtures) {
      if (f->GetBody()->GetType() == b2_staticBody)
        staticFixtures_.push_back(f);
      else
        movingLayers_ |= 1u << layerOf(cr->object);
    }
}

std::optional<RaycastHit> WorldQueries::nearestHit(b2Vec2 p1, b2Vec2 p2, float length,
                                                   uint32_t mask) const {
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
  // Each accepted hit clips the ray to its fraction, so a later report cannot be farther away and
  // the last one wins. A fraction of 0.25 with a length of 20 gives a distance of 5.
  auto nearest = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) {
    best = f;
    point = p;
    normal = n;
    fraction = frac;
    return frac;
  };
  castRay(world_, p1, p2, mask, nearest);
  if (!best) return std::nullopt;
  ColliderRec* r = recOf(best);
  return RaycastHit{r->collider, r->object, fromB2(point), fromB2(normal), fraction * length};
}

bool WorldQueries::anyHit(b2Vec2 p1, b2Vec2 p2, uint32_t mask) {
  refreshStatic();
  // With moving layers 0110 and mask 0001 nothing is shared and the list is enough. A moving
  // trigger sets its bit too, which only costs the tree walk.
  if (!(movingLayers_ & mask)) {
    // Only fixtures that never move can be met: those few, without the tree.
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    b2RayCastOutput out;
    // Disabled bodies have no proxies in the tree, but their fixtures stay in this list, hence the
    // IsEnabled test.
    for (b2Fixture* f : staticFixtures_)
      if (f->GetBody()->IsEnabled() && rayMeets(f, mask))
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
          if (f->RayCast(&out, input, i)) return true;
    return false;
  }
  bool hit = false;
  auto any = [&](b2Fixture*, const b2Vec2&, const b2Vec2&, float) {
    hit = true;
    return 0.0f;  // one is enough
  };
  castRay(world_, p1, p2, mask, any);
  return hit;
}

std::vector<Collider*> WorldQueries::overlapCircle(Vec2 center, float radius, uint32_t mask) const {
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    uint32_t mask;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      ColliderRec* r = recOf(f);
      if (!((mask >> layerOf(r->object)) & 1u)) return true;
      // A collider with several fixtures is listed once; returning true only means that the search
      // goes on.
      if (std::find(found.begin(), found.end(), r->collider) != found.end()) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
        found.push_back(r->collider);
      return true;
    }
  } q;
  q.circle.m_radius = std::max(radius, 1e-4f);
  q.xf.SetIdentity();
  q.xf.p = toB2(center);
  q.mask = mask;
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{radius, radius});
  box.upperBound = toB2(center + Vec2{radius, radius});
  world_.QueryAABB(&q, box);
  // The tree reports in an order that depends on its layout; sorting by serial makes the result
  // repeatable.
  std::sort(q.found.begin(), q.found.end(),
            [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
  return q.found;
}

}  // namespace hb::detail
