#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "fighters/HitReaction.h"

namespace hb {

class HingeJoint;
class Animator;

// What both fighter managers (PlayerManager, EnemyManager) do alike to their ragdoll: collect
// its joints, state machines and body parts at start, and take it apart at death.

/// Every `T` among the fighter's descendants, inactive ones included, in tree order.
template <class T>
void collectInRagdoll(Object& fighter, std::vector<Ref<T>>& out) {
  out.clear();
  for (T* c : fighter.getComponentsInChildren<T>(true)) out.emplace_back(c);
}

/// The limbs let go: every joint breaks at the least force and is switched off, every
/// animation state machine stops.
void letLimbsGo(const std::vector<Ref<HingeJoint>>& hinges,
                const std::vector<Ref<Animator>>& anims);

/// The part forgets its fling point (so it is not flung), is asked to fling and starts to fade.
void hidePart(HitReaction& part);

/// Every part still listed disappears (hidePart); the list empties, so a second death sequence
/// finds nothing left to hide.
template <class Part>
void hideBody(std::vector<Ref<Part>>& body) {
  for (auto& part : body)
    if (part) hidePart(*part);
  body.clear();
}

}  // namespace hb
