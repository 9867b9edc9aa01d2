/*
 * Box2D's callbacks count fixture contacts into one record per pair of colliders, and resolve
 * turns those counts into begin, stay and end calls on the components of both objects. pairs_ owns
 * the records, while ordered_, changed_ and the two colliders' lists hold plain pointers to them.
 * A pair that ends is first marked dead by detach and freed later by sweep, because a callback can
 * end pairs while a loop is still walking the records. Ignored pairs live in a separate table that
 * ShouldCollide consults after the layer matrix.
 */
#include "engine/physics/detail/ContactPairing.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace hb::detail {

bool ContactPairing::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const ColliderRec* a = recOf(fa);
  const ColliderRec* b = recOf(fb);
  if (!((matrix_.row(a->layer) >> b->layer) & 1u)) return false;
  // Both counters rise with an ignored pair, so a zero on either side proves there is none and
  // spares the hash lookup. The lookup goes by record id, which must equal the serial that
  // setIgnored builds its key from.
  if (a->collider->ignores_ && b->collider->ignores_ && ignored_.count(pairKey(a->id, b->id)))
    return false;
  return true;
}

void ContactPairing::BeginContact(b2Contact* c) {
  ColliderRec* a = recOf(c->GetFixtureA());
  ColliderRec* b = recOf(c->GetFixtureB());
  // Two fixtures of one collider get no record, so EndContact finds nothing under their key and
  // returns.
  if (a == b) return;
  PairRec& p = pairFor(a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor());
  ++p.count;
  p.contact = c;
  markChanged(p);
}

void ContactPairing::EndContact(b2Contact* c) {
  ColliderRec* a = recOf(c->GetFixtureA());
  ColliderRec* b = recOf(c->GetFixtureB());
  auto it = pairs_.find(pairKey(a->id, b->id));
  if (it == pairs_.end() || it->second.dead) return;
  PairRec& p = it->second;
  if (p.count > 0) --p.count;
  if (p.contact == c) p.contact = nullptr;
  markChanged(p);
}

// ---- Pair records ----------------------------------------------------------------------------

PairRec& ContactPairing::pairFor(ColliderRec* a, ColliderRec* b, bool trigger) {
  if (a->id > b->id) std::swap(a, b);
  auto [it, fresh] = pairs_.try_emplace(pairKey(a->id, b->id));
  PairRec& p = it->second;
  if (fresh) {
    auto at = std::lower_bound(ordered_.begin(), ordered_.end(), it->first,
                               [](const PairRec* x, uint64_t k) { return x->key < k; });
    ordered_.insert(at, &p);
  } else if (p.dead) {
    --deadPairs_;
  }
  if (fresh || p.dead) {
    // A dead record may still sit in changed_, so its flag survives the reset; otherwise
    // markChanged would queue it twice.
    bool queued = p.changed;
    p = PairRec{};
    p.changed = queued;
    p.a = a;
    p.b = b;
    p.key = it->first;
    p.trigger = trigger;
    a->pairs.push_back(&p);
    b->pairs.push_back(&p);
  }
  return p;
}

void ContactPairing::markChanged(PairRec& p) {
  if (p.changed) return;
  p.changed = true;
  changed_.push_back(&p);
}

// Takes the pair off both colliders' lists but leaves the record in pairs_ and ordered_, so
// pointers held by running loops stay valid until sweep. A second call does nothing, which keeps
// deadPairs_ exact.
void ContactPairing::detach(PairRec& p) {
  if (p.dead) return;
  eraseValue(p.a->pairs, &p);
  eraseValue(p.b->pairs, &p);
  p.dead = true;
  p.delivered = false;
  p.contact = nullptr;
  ++deadPairs_;
}

void ContactPairing::sweep() {
  if (delivering_ || !deadPairs_) return;
  // The dead pointers must leave changed_ before the records they point to are erased below.
  changed_.erase(std::remove_if(changed_.begin(), changed_.end(),
                                [](PairRec* p) {
                                  if (!p->dead) return false;
                                  p->changed = false;
                                  return true;
                                }),
                 changed_.end());
  ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(),
                                [&](PairRec* p) {
                                  if (!p->dead) return false;
                                  pairs_.erase(p->key);
                                  return true;
                                }),
                 ordered_.end());
  deadPairs_ = 0;
}

// ---- Delivery --------------------------------------------------------------------------------

void ContactPairing::send(Object& o, Phase ph, bool trigger, Collider& other) {
  auto& comps = o.components();
  // Index walk: a callback may add components. Checked per call: one may switch off the object.
  for (size_t i = 0; i < comps.size() && o.activeInHierarchy(); ++i) {
    Component* c = comps[i].get();
    if (!c->enabled() || c->destroyed()) continue;
    if (trigger) {
      switch (ph) {
        case Phase::Begin:
          c->onTriggerBegin(other);
          break;
        case Phase::Stay:
          c->onTriggerStay(other);
          break;
        case Phase::End:
          c->onTriggerEnd(other);
          break;
      }
    } else {
      switch (ph) {
        case Phase::Begin:
          c->onContactBegin(other);
          break;
        case Phase::Stay:
          c->onContactStay(other);
          break;
        case Phase::End:
          c->onContactEnd(other);
          break;
      }
    }
  }
}

void ContactPairing::deliver(PairRec& p, Phase ph) {
  Collider* ca = p.a->collider;
  Collider* cb = p.b->collider;
  Object* oa = p.a->object;
  Object* ob = p.b->object;
  bool trigger = p.trigger;
  ++delivering_;
  // A callback that ends other pairs delivers from inside this call, so the outer context is saved
  // and put back.
  const PairRec* savedCurrent = current_;
  const Collider* savedReceiver = receiver_;
  current_ = &p;
  receiver_ = ca;
  send(*oa, ph, trigger, *cb);
  // If the first side's callback ended the pair, both sides have already been sent the end, and a
  // begin or stay must not follow it. Ends pass regardless, since the callers clear delivered
  // beforehand.
  if (ph == Phase::End || (!p.dead && p.delivered)) {
    receiver_ = cb;
    send(*ob, ph, trigger, *ca);
  }
  current_ = savedCurrent;
  receiver_ = savedReceiver;
  --delivering_;
}

void ContactPairing::endPairsOf(ColliderRec* cr) {
  // A copy, because detach erases from cr->pairs during the loop.
  std::vector<PairRec*> list = cr->pairs;
  for (PairRec* p : list) {
    if (p->dead) continue;
    bool wasDelivered = p->delivered;
    // Cleared before the callbacks, so that a nested call for the same pair cannot send a second
    // end.
    p->delivered = false;
    if (wasDelivered) {
      // Keep the record alive until both sides heard of it.
      deliver(*p, Phase::End);
    }
    detach(*p);
  }
}

void ContactPairing::resolve(long step) {
  ++delivering_;
  std::vector<PairRec*> list;
  // The queue is emptied and the flags are cleared before any callback runs, so a change made by
  // one is queued for the next resolve.
  list.swap(changed_);
  std::sort(list.begin(), list.end(), [](PairRec* x, PairRec* y) { return x->key < y->key; });
  for (PairRec* p : list) p->changed = false;
  for (PairRec* p : list) {
    if (p->dead) continue;
    // Only the net result of the step counts. From 2 touching fixtures to 1 nothing is sent here;
    // from 1 to 0 and back to 1 delivered stays true, so neither end nor begin goes out; from 0 to
    // 1 to 0 the undelivered record is just detached.
    if (p->count > 0 && !p->delivered) {
      p->delivered = true;
      p->beganStep = step;
      deliver(*p, Phase::Begin);
    } else if (p->count == 0) {
      bool wasDelivered = p->delivered;
      p->delivered = false;
      if (wasDelivered) deliver(*p, Phase::End);
      detach(*p);
    }
  }
  // No record is created or erased while callbacks run: the index walk stays valid.
  for (size_t i = 0; i < ordered_.size(); ++i) {
    PairRec& p = *ordered_[i];
    if (p.dead || !p.delivered || p.count == 0 || p.beganStep == step) continue;
    // Two sleeping (or static) bodies have nothing new to say.
    if (!(p.a->home && p.a->home->body->IsAwake()) && !(p.b->home && p.b->home->body->IsAwake()))
      continue;
    deliver(p, Phase::Stay);
  }
  --delivering_;
  sweep();
}

ContactPoint ContactPairing::currentContact() const {
  ContactPoint out;
  if (!current_ || current_->dead) return out;
  const PairRec& p = *current_;
  const ColliderRec* me = p.a->collider == receiver_ ? p.a : p.b;
  const ColliderRec* other = me == p.a ? p.b : p.a;
  auto bounds = [](const ColliderRec* r, b2AABB& box) {
    bool any = false;
    for (b2Fixture* f : r->fixtures) {
      const b2AABB& fb = f->GetAABB(0);
      if (!any)
        box = fb;
      else
        box.Combine(fb);
      any = true;
    }
    return any;
  };
  b2Contact* c = p.contact;
  // Triggers have no manifold, and p.contact is null once that one contact has ended, even if
  // others still touch. The boxes below serve then.
  if (!p.trigger && c && c->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    b2Vec2 pt(0, 0);
    for (int i = 0; i < n; ++i) pt += wm.points[i];
    pt *= 1.0f / static_cast<float>(n);
    out.point = fromB2(pt);
    // Box2D's normal runs from fixture A to fixture B, which need not follow the pair's order, so
    // it is turned to point from the receiver to the other collider.
    bool meIsA = recOf(c->GetFixtureA()) == me;
    out.normal = fromB2(meIsA ? wm.normal : -wm.normal);
  } else {
    b2AABB x, y;
    if (bounds(me, x) && bounds(other, y)) {
      // The middle of the boxes' overlap: spans of 0 to 4 and 3 to 6 give lo 3, hi 4 and the point
      // 3.5. For boxes that are apart it is the middle of the gap.
      b2Vec2 lo = b2Max(x.lowerBound, y.lowerBound), hi = b2Min(x.upperBound, y.upperBound);
      out.point = fromB2(0.5f * (lo + hi));
    }
  }
  b2Vec2 pt = toB2(out.point);
  b2Vec2 vm = me->home ? me->home->body->GetLinearVelocityFromWorldPoint(pt) : b2Vec2(0, 0);
  b2Vec2 vo = other->home ? other->home->body->GetLinearVelocityFromWorldPoint(pt) : b2Vec2(0, 0);
  out.relativeVelocity = fromB2(vo - vm);
  return out;
}

// ---- Ignored pairs ---------------------------------------------------------------------------

bool ContactPairing::setIgnored(Collider& a, Collider& b, bool ignore) {
  uint64_t key = pairKey(a.serial(), b.serial());
  auto it = ignored_.find(key);
  // Asking for the state the pair already has changes nothing, so the counters move only together
  // with the table.
  if (ignore == (it != ignored_.end())) return false;
  if (ignore) {
    ignored_.emplace(key, std::make_pair(&a, &b));
    ++a.ignores_;
    ++b.ignores_;
  } else {
    ignored_.erase(it);
    --a.ignores_;
    --b.ignores_;
  }
  return true;
}

bool ContactPairing::isIgnored(const Collider& a, const Collider& b) const {
  return ignored_.count(pairKey(a.serial(), b.serial())) > 0;
}

// Scans the whole table unless the counter of `c` is zero, and lowers the partner's counter too,
// so that ShouldCollide can skip its lookup again.
void ContactPairing::forget(Collider& c) {
  if (!c.ignores_) return;
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    auto [x, y] = it->second;
    if (x == &c || y == &c) {
      --x->ignores_;
      --y->ignores_;
      it = ignored_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactPairing::releaseIgnored() {
  for (auto& [key, pair] : ignored_) pair.first->pairsWorld_ = pair.second->pairsWorld_ = nullptr;
}

}  // namespace hb::detail
