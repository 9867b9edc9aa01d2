/*
 * Counts `wait_` down by the frame time and calls Skill() on the weapon found below the object
 * whenever it runs out.
 */
#include "weapons/SkillGalleryLauncher.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "weapons/WeaponController.h"

namespace hb {

HB_REGISTER(SkillGalleryLauncher)

void SkillGalleryLauncher::describe(Describe<SkillGalleryLauncher>& d) {
  d.field("delay", &SkillGalleryLauncher::delay).field("every", &SkillGalleryLauncher::every);
}

void SkillGalleryLauncher::onUpdate() {
  if (!started_) {
    started_ = true;
    wait_ = delay;
  }
  // Negative means finished: with `every` 0 the first firing stores -1, which ends the beat here.
  if (wait_ < 0) return;
  wait_ -= time().delta();
  if (wait_ > 0) return;
  wait_ = every > 0 ? every : -1;
  auto* weapon = object().getComponentInChildren<WeaponController>();
  if (!weapon) return;
  // The gallery ignores the cooldown: every beat shows the skill again.
  weapon->acceptToFire = true;
  // Skill() counts its firings in `test`, so each beat starts that count afresh.
  weapon->test = 0;
  weapon->Skill();
}

}  // namespace hb
