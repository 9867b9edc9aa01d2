/*
 * Describes a daily task's fields to reflection and counts its progress.
 */
#include "progression/Quest.h"

#include "engine/core/Saturate.h"

namespace hb {

HB_REGISTER(Quest)

void Quest::describe(Describe<Quest>& d) {
  d.field("id", &Quest::id)
      .field("number", &Quest::number)
      .field("numberMax", &Quest::numberMax)
      .field("present", &Quest::present)
      .field("nowDay", &Quest::nowDay)
      .field("iconQuest", &Quest::iconQuest, spriteName)
      .field("checkClaim", &Quest::checkClaim)
      .field("checkReceived", &Quest::checkReceived)
      .field("Description", &Quest::Description);
}

// At two below INT_MAX, five more events give INT_MAX. The target is not compared here, so number
// can pass numberMax and checkClaim stays as it was.
void Quest::addProgress(int events) {
  number = saturatingAdd(number, events);
}

}  // namespace hb
