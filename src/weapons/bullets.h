#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace hb {

class Object;

/// One shot of a timed burst (`ShootBulletMul`): a hidden bullet and its delay.
struct bullets {
  HB_TYPE(bullets)
 public:
  Ref<Object> bullet;
  float timeToFire = 0;
};

}  // namespace hb
