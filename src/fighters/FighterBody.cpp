/*
 * Takes a ragdoll apart at death. Joints and animators that are already gone are skipped, and the
 * fling point is cleared before the part is asked to fling.
 */
#include "fighters/FighterBody.h"

#include "engine/gfx/Animator.h"
#include "engine/physics/HingeJoint.h"

namespace hb {

void letLimbsGo(const std::vector<Ref<HingeJoint>>& hinges,
                const std::vector<Ref<Animator>>& anims) {
  for (auto& h : hinges) {
    if (!h) continue;
    h->breakForce = 1;
    h->breakTorque = 1;
    h->setEnabled(false);
  }
  for (auto& a : anims)
    if (a) a->setEnabled(false);
}

void hidePart(HitReaction& part) {
  part.destination = nullptr;
  part.ExploreBody();
  part.activelDis();
}

}  // namespace hb
