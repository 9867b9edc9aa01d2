/*
 * Describes a costume item and puts its look on a figure. The item holds its numbers, its
 * ownership flags and one sprite name for each of eleven body parts, and dress() copies those
 * names onto the sprite renderers of the parts it is given. It changes only the figure, not the
 * item.
 */
#include "progression/Cotsume.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"

namespace hb {

HB_REGISTER(Cotsume)

void Cotsume::describe(Describe<Cotsume>& d) {
  d.field("id", &Cotsume::id)
      .field("HP", &Cotsume::HP)
      .field("maxHPCotsume", &Cotsume::maxHPCotsume)
      .field("cost", &Cotsume::cost)
      .field("levelUnlock", &Cotsume::levelUnlock)
      .field("rateLuckySpin", &Cotsume::rateLuckySpin)
      .field("nameCotsume", &Cotsume::nameCotsume)
      .field("checkBuy", &Cotsume::checkBuy)
      .field("checkUse", &Cotsume::checkUse)
      .field("icon", &Cotsume::icon, spriteName)
      .field("picture", &Cotsume::picture, spriteName)
      .field("Head", &Cotsume::Head, spriteName)
      .field("Chest", &Cotsume::Chest, spriteName)
      .field("Hip", &Cotsume::Hip, spriteName)
      .field("UpperArm_R", &Cotsume::UpperArm_R, spriteName)
      .field("LowerArm_R", &Cotsume::LowerArm_R, spriteName)
      .field("UpperArm_L", &Cotsume::UpperArm_L, spriteName)
      .field("LowerArm_L", &Cotsume::LowerArm_L, spriteName)
      .field("UpperLeg_R", &Cotsume::UpperLeg_R, spriteName)
      .field("LowerLeg_R", &Cotsume::LowerLeg_R, spriteName)
      .field("UpperLeg_L", &Cotsume::UpperLeg_L, spriteName)
      .field("LowerLeg_L", &Cotsume::LowerLeg_L, spriteName);
}

void Cotsume::dress(const Parts& parts) const {
  // This order is the contract with the caller: parts[0] must be the head, parts[1] the chest, and
  // so on to the lower left leg at index 10. Parts may not hold more than eleven entries, since
  // its size bounds the loop over this table.
  const std::string* sprites[11] = {&Head,       &Chest,      &Hip,        &UpperArm_R,
                                    &LowerArm_R, &UpperArm_L, &LowerArm_L, &UpperLeg_R,
                                    &LowerLeg_R, &UpperLeg_L, &LowerLeg_L};
  for (size_t i = 0; i < parts.size(); ++i) {
    // A missing part or an empty sprite name leaves that body part as it was, so a costume may
    // cover only some of the figure.
    if (!parts[i] || sprites[i]->empty()) continue;
    auto* r = parts[i]->getComponent<SpriteRenderer>();
    if (!r) continue;
    r->sprite = *sprites[i];
    // The template's tint was for the plain figure; a costume brings its own colours.
    r->color = Color{1, 1, 1, r->color.a};
    // Drops the size set for the earlier sprite, which need not suit the new one. The alpha kept
    // above preserves any transparency the part had.
    r->size = {0, 0};
  }
}

}  // namespace hb
