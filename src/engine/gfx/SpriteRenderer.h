#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/gfx/Drawable.h"

namespace hb {

/// Draws a procedural sprite (data/sprites.json) at its object, rotated, scaled and mirrored
/// with the object's transform.
class SpriteRenderer : public Component, public Drawable {
  HB_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;
  /// Multiplies the sprite's own colours; alpha fades it.
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  /// Drawn size in world units at scale 1; 0 keeps the sprite's own size.
  Vec2 size{0, 0};
  /// White light added over the sprite, 0 (none) to 1 (its shape in full white): a hit's
  /// flash. Whoever sets it fades it.
  float flash = 0;

  int drawOrder() const override { return sortingOrder; }
  void draw(Renderer& r, const View& v) override;
};

}  // namespace hb
