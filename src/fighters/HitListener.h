#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;

/// Where a fighter's body reports each hit it takes, so that the match around it can answer
/// (sparks, damage numbers, the head-hit sound, the combo) without the fighters knowing the
/// match. The match's hit feedback is the one listener of a scene; it says so when it is made.
class HitListener {
 public:
  virtual ~HitListener() = default;

  /// A hit on `part` (a body part of a fighter) that took `damage` health.
  virtual void Hit(Object& part, float damage, bool head, bool onPlayer) = 0;

  /// The listener now, or null when there is none (or it was destroyed).
  static HitListener* current() { return owner_ ? listener_ : nullptr; }

 protected:
  /// `self` is the component that listens; the listener goes with it.
  static void listen(HitListener* listener, Component* self) {
    listener_ = listener;
    owner_ = self;
  }

 private:
  static inline HitListener* listener_ = nullptr;
  static inline Ref<Component> owner_;
};

}  // namespace hb
