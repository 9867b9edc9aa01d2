#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// Leaves the pieces of a skill that breaks at its first solid touch: a copy of `prefab`
/// where the object is, once. It sits beside a `DestroyBullet`, which has no explosion of its
/// own, and breaks on the same touches (any, except one enemy weapon meeting another).
class SkillShatter : public Component {
  HB_COMPONENT(SkillShatter)
 public:
  /// The debris template; empty leaves nothing.
  Ref<Object> prefab;

  void onContactBegin(Collider& other) override;

 private:
  bool broken_ = false;
};

}  // namespace hb
