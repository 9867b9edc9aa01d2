/*
 * On creation an empty `_instance` takes this component, while one held by another makes it
 * destroy its own object.
 */
#include "matches/Phase_Singleton.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {

HB_REGISTER(Phase_Singleton)

void Phase_Singleton::describe(Describe<Phase_Singleton>&) {}

void Phase_Singleton::onCreate() {
  if (_instance && _instance.get() != this) {
    scene().destroy(&object());
    return;
  }
  _instance = this;
}

}  // namespace hb
