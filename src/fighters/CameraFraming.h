#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;

/// The camera that keeps the fighters in view: a fighter joins the framing when it comes into
/// the fight and leaves it when it dies. The match's framing camera is the one of a scene and
/// says so when it is made; the fighters know it only by this.
class CameraFraming {
 public:
  virtual ~CameraFraming() = default;

  /// Frames `t` too (once, however often it is added).
  virtual void AddTarget(Object* t) = 0;
  virtual void RemoveTarget(Object* t) = 0;

  /// The framing camera now, or null when there is none (or it was destroyed).
  static CameraFraming* current() { return owner_ ? framing_ : nullptr; }

 protected:
  /// `self` is the component that frames; the framing goes with it.
  static void frameWith(CameraFraming* framing, Component* self) {
    framing_ = framing;
    owner_ = self;
  }

 private:
  static inline CameraFraming* framing_ = nullptr;
  static inline Ref<Component> owner_;
};

}  // namespace hb
