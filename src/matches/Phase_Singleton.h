#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

/// Keeps one object of its kind: a second copy destroys its own object on creation. The game
/// has one scene per run, so keeping the object across scene loads needs nothing more.
class Phase_Singleton : public Component {
  HB_COMPONENT(Phase_Singleton)
 public:
  /// The instance registered first; empties when its object goes.
  static inline Ref<Phase_Singleton> _instance;
  static Phase_Singleton* Instance() { return _instance.get(); }

  void onCreate() override;
};

}  // namespace hb
