/*
 * Resolves an element's rectangle by recursing up to the nearest canvas, then applying scale, grid
 * cell or anchors at each level on the way back down. Nothing is cached, so a changed anchor or
 * parent shows in the next call, at a cost that grows with depth. Layout stays in canvas units
 * with y up until screenRect converts it to window pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"

namespace hb {

HB_REGISTER(RectTransform)

void RectTransform::describe(Describe<RectTransform>& d) {
  d.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const {
  return object().getComponentInParent<Canvas>();
}

RectTransform::Layout RectTransform::layoutOf(const Object& o, Vec2 screen) {
  Layout out;
  if (Canvas* c = o.getComponent<Canvas>()) {
    // A canvas always covers the whole window, whatever its own transform says.
    out.canvas = c;
    out.rect = c->canvasRect(screen.x, screen.y);
    return out;
  }
  Object* parent = o.parent();
  // A root without a canvas yields an empty rectangle, unit scale and a null canvas, which
  // screenRect tests for.
  if (!parent) return out;
  Layout p = layoutOf(*parent, screen);
  out.canvas = p.canvas;
  auto* rt = o.getComponent<RectTransform>();
  if (!rt) {
    // The parent's rectangle and scale pass through unchanged, so this object's own local scale
    // has no effect on the layout.
    out.rect = p.rect;
    out.scale = p.scale;
    return out;
  }
  Vec3 ls = o.localScale();
  Vec2 own{ls.x, ls.y};
  out.scale = {p.scale.x * own.x, p.scale.y * own.y};

  if (auto* grid = parent->getComponent<GridLayout>(); grid && grid->enabled()) {
    Rect cell;
    // The cell is computed with the parent's scale alone, so scaling one element does not shift
    // its neighbours.
    if (grid->cellFor(o, p.rect, p.scale, cell)) {
      // The grid places the cell; the element's own scale still applies about its centre.
      Vec2 c = cell.center();
      Vec2 size{cell.w * own.x, cell.h * own.y};
      out.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
      return out;
    }
  }

  Vec2 amin{p.rect.x + rt->anchorMin.x * p.rect.w, p.rect.y + rt->anchorMin.y * p.rect.h};
  Vec2 amax{p.rect.x + rt->anchorMax.x * p.rect.w, p.rect.y + rt->anchorMax.y * p.rect.h};
  Vec2 span = amax - amin;
  // The anchors' span is already in scaled units; the offsets scale with the parents and self.
  Vec2 size{span.x * own.x + rt->sizeDelta.x * out.scale.x,
            span.y * own.y + rt->sizeDelta.y * out.scale.y};
  // The offset uses the parent's scale, not the element's own, so scaling the element leaves its
  // pivot in place. In a parent 1000 wide at x 0, with anchors and pivot at 0.5, position 50 and
  // size 200, the pivot lands at 550 and the left edge at 450.
  Vec2 pivotPos{amin.x + span.x * rt->pivot.x + rt->anchoredPosition.x * p.scale.x,
                amin.y + span.y * rt->pivot.y + rt->anchoredPosition.y * p.scale.y};
  out.rect = {pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x, size.y};
  return out;
}

RectTransform::Layout RectTransform::layoutOf(const Object& o) {
  Canvas* c = o.getComponentInParent<Canvas>();
  return layoutOf(o, c ? c->screenSize() : Vec2{2160, 1080});
}

Rect RectTransform::rect() const {
  return layoutOf(object()).rect;
}

Rect RectTransform::screenRect(float w, float h) const {
  Layout l = layoutOf(object(), {w, h});
  if (!l.canvas) return l.rect;
  float s = l.canvas->scaleFactor(w, h);
  // The top edge becomes the origin as y flips: at scale 1 in a window 1080 high, y 100 with
  // height 50 gives 930.
  return {l.rect.x * s, h - (l.rect.y + l.rect.h) * s, l.rect.w * s, l.rect.h * s};
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  Vec2 s = c ? c->screenSize() : Vec2{2160, 1080};
  return screenRect(s.x, s.y);
}

}  // namespace hb
