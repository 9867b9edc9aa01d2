/*
 * Keeps the score of a two-player match as plain counters and two death flags. Fighters report
 * through one set of methods per player, and each method changes a single field of its own.
 * Nothing here resets the values or decides a winner.
 */
#include "matches/LocalForPVP.h"

#include "engine/core/Object.h"

namespace hb {

HB_REGISTER(LocalForPVP)

void LocalForPVP::describe(Describe<LocalForPVP>& d) {
  d.base<PvpMatch>()
      .field("sumHitsP1", &LocalForPVP::sumHitsP1)
      .field("sumHitHeadsP1", &LocalForPVP::sumHitHeadsP1)
      .field("sumHitsP2", &LocalForPVP::sumHitsP2)
      .field("sumHitHeadsP2", &LocalForPVP::sumHitHeadsP2)
      .field("Player1Death", &LocalForPVP::Player1Death)
      .field("Player2Death", &LocalForPVP::Player2Death)
      .field("VFX1", &LocalForPVP::VFX1)
      .field("VFX2", &LocalForPVP::VFX2);
  // The methods are registered by name, so a renamed one needs its string checked too.
  d.method("sumHitP1", &LocalForPVP::sumHitP1)
      .method("sumHitHeadP1", &LocalForPVP::sumHitHeadP1)
      .method("deathP1", &LocalForPVP::deathP1)
      .method("sumHitP2", &LocalForPVP::sumHitP2)
      .method("sumHitHeadP2", &LocalForPVP::sumHitHeadP2)
      .method("deathP2", &LocalForPVP::deathP2);
}

void LocalForPVP::sumHitP1() {
  sumHitsP1 += 1;
}
void LocalForPVP::sumHitHeadP1() {
  sumHitHeadsP1 += 1;
}
// The flag only goes up, so a repeated report changes nothing.
void LocalForPVP::deathP1() {
  Player1Death = true;
}
void LocalForPVP::sumHitP2() {
  sumHitsP2 += 1;
}
void LocalForPVP::sumHitHeadP2() {
  sumHitHeadsP2 += 1;
}
void LocalForPVP::deathP2() {
  Player2Death = true;
}

}  // namespace hb
