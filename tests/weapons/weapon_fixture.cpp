/*
 * Registers the two test components and describes the recorder as an `Audio`.
 */
#include "weapon_fixture.h"

namespace hb::test {

HB_REGISTER(RecordingAudio)
void RecordingAudio::describe(Describe<RecordingAudio>& d) {
  d.base<Audio>();
}

HB_REGISTER(LaunchedSkill)
void LaunchedSkill::describe(Describe<LaunchedSkill>&) {}

}  // namespace hb::test
