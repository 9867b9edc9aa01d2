/*
 * Registers one day's gift entry for reflection, marking Sprite as a sprite name while nameReward
 * stays plain text.
 */
#include "progression/AllRewards.h"

namespace hb {

HB_REGISTER(AllRewards)

void AllRewards::describe(Describe<AllRewards>& d) {
  d.field("reward", &AllRewards::reward)
      .field("nameReward", &AllRewards::nameReward)
      .field("weapons", &AllRewards::weapons)
      .field("cotsume", &AllRewards::cotsume)
      .field("Sprite", &AllRewards::Sprite, spriteName);
}

}  // namespace hb
