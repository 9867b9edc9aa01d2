/*
 * Plays the sound and shakes the camera once, at start, skipping either part when it is not set or
 * has nothing to carry it out.
 */
#include "weapons/SkillCue.h"

#include "engine/core/Scene.h"
#include "fighters/CameraShake.h"
#include "frontend/Audio.h"

namespace hb {

HB_REGISTER(SkillCue)

void SkillCue::describe(Describe<SkillCue>& d) {
  d.field("sound", &SkillCue::sound).field("shake", &SkillCue::shake);
}

void SkillCue::onStart() {
  if (!sound.empty() && Audio::instance) Audio::instance->PlaySound(sound);
  if (!shake) return;
  if (auto* cam = scene().findObjectOfType<CameraShake>()) cam->activeShake();
}

}  // namespace hb
