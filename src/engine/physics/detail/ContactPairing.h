#pragma once
// Which colliders touch, and telling their components. Box2D reports fixture contacts during
// its step; they are only counted here, per pair of colliders, and the begins, ends and stays
// are delivered after the step, when the world may be changed again.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace hb::detail {

class ContactPairing final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactPairing(const LayerMatrix& matrix) : matrix_(matrix) {}

  // Box2D callbacks: only book-keeping here, never a change to the world.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;

  /// Delivers what changed in the step numbered `step`: begins and ends in pair order, then a
  /// stay for every touching pair that did not begin in it (unless both bodies sleep).
  void resolve(long step);
  /// A collider goes away (or changes kind): its touching pairs end now, while it still exists.
  void endPairsOf(ColliderRec* cr);
  /// Drops the records of pairs that ended; only when no callback is running.
  void sweep();

  /// Inside a contact or trigger callback: where the contact is. Outside one: zeros.
  ContactPoint currentContact() const;

  // Pairs of colliders kept from touching ---------------------------------------------------
  /// False when the pair already was (or was not) ignored.
  bool setIgnored(Collider& a, Collider& b, bool ignore);
  bool isIgnored(const Collider& a, const Collider& b) const;
  /// Forgets every ignored pair with `c` in it.
  void forget(Collider& c);
  /// The world goes: the colliders keep no pointer to it.
  void releaseIgnored();

 private:
  enum class Phase { Begin, Stay, End };

  PairRec& pairFor(ColliderRec* a, ColliderRec* b, bool trigger);
  void markChanged(PairRec& p);
  void detach(PairRec& p);
  static void send(Object& o, Phase ph, bool trigger, Collider& other);
  /// Both sides, lower collider first. For an end the pair is already off the books.
  void deliver(PairRec& p, Phase ph);

  const LayerMatrix& matrix_;
  std::unordered_map<uint64_t, PairRec> pairs_;  // node-based: records stay put
  std::vector<PairRec*> ordered_;                // by key: the delivery order
  size_t deadPairs_ = 0;
  std::vector<PairRec*> changed_;  // touched by Box2D since the last resolution
  std::unordered_map<uint64_t, std::pair<Collider*, Collider*>> ignored_;
  int delivering_ = 0;  // > 0 while user callbacks run: pair records must stay put
  const PairRec* current_ = nullptr;
  const Collider* receiver_ = nullptr;
};

}  // namespace hb::detail
