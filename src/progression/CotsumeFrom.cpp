/*
 * Makes one row of the costume table known to the engine's reflection, with its seven fields bound
 * under their own names.
 */
#include "progression/CotsumeFrom.h"

namespace hb {

HB_REGISTER(CotsumeFrom)

void CotsumeFrom::describe(Describe<CotsumeFrom>& d) {
  d.field("id", &CotsumeFrom::id)
      .field("name", &CotsumeFrom::name)
      .field("HPbase", &CotsumeFrom::HPbase)
      .field("HPmax", &CotsumeFrom::HPmax)
      .field("cost", &CotsumeFrom::cost)
      .field("rate", &CotsumeFrom::rate)
      .field("levelunlock", &CotsumeFrom::levelunlock);
}

}  // namespace hb
