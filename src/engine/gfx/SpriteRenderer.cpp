/*
 * Draws one textured quad per sprite: the local rectangle around the pivot goes through the
 * object's world matrix and then the view to the screen. Nothing is drawn without a name, a
 * texture or some alpha.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/View.h"

namespace hb {

HB_REGISTER(SpriteRenderer)

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
  d.field("sprite", &SpriteRenderer::sprite, spriteName)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("size", &SpriteRenderer::size)
      .field("flash", &SpriteRenderer::flash);
}

void SpriteRenderer::draw(Renderer& r, const View& v) {
  if (sprite.empty() || color.a <= 0) return;
  const SpriteImage* img = nullptr;
  SDL_Texture* tex = r.sprite(sprite, &img);
  if (!tex || !img) return;
  Vec2 s = (size.x > 0 && size.y > 0) ? size : img->size;
  Affine2 m = object().worldMatrix();
  // The pivot lands on the object's origin: pivot 0.5 and width 2 give -1 to 1.
  float x0 = -img->pivot.x * s.x, x1 = x0 + s.x;
  float y0 = -img->pivot.y * s.y, y1 = y0 + s.y;
  // Top-left, top-right, bottom-right, bottom-left of the image.
  Vec2 c[4] = {v.toScreen(m.apply({x0, y1})), v.toScreen(m.apply({x1, y1})),
               v.toScreen(m.apply({x1, y0})), v.toScreen(m.apply({x0, y0}))};
  // Flipping swaps texture coordinates, not corners, so the quad stays in place.
  Vec2 uv0{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f}, uv1{flipX ? 0.f : 1.f, flipY ? 0.f : 1.f};
  r.quad(tex, c, color, uv0, uv1);
  if (flash > 0) {
    float f = std::min(flash, 1.0f);
    // A second, additive pass over the same quad brightens it.
    r.quadAdditive(tex, c, Color{f, f, f, color.a}, uv0, uv1);
  }
}

}  // namespace hb
