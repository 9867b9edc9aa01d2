/*
 * Draws the UI of a scene by walking the object tree of each outermost canvas, parents before
 * children, so that children appear on top. Layout gives each object a rectangle, the canvas turns
 * it into pixels, and each component found on the object is painted by the function for its type.
 * The renderer's clip is shared state: code that narrows it for a fill or a scroll view puts the
 * previous one back. Controls without elements of their own get a simple built-in look.
 */
#include "engine/gfx/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundStick.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace hb {

namespace {

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float groupAlpha(const Object& o) {
  float a = 1;
  for (const Object* p = &o; p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && g->enabled()) {
      a *= clampf(g->alpha, 0, 1);
      if (g->ignoreParentGroups) break;
    }
  return a;
}

struct Ctx {
  Renderer& r;
  Canvas& canvas;
  float scale;  // pixels per reference unit
};

// The pie of a radial fill: from the top, clockwise (or not), over `amount` of a turn.
void radialFill(Renderer& r, SDL_Texture* tex, const Rect& px, Vec2 uv0, Vec2 uv1, Color c,
                float amount, bool ccw) {
  Vec2 ctr = px.center();
  auto uvOf = [&](Vec2 p) {
    return Vec2{lerpf(uv0.x, uv1.x, (p.x - px.x) / std::max(px.w, 1e-4f)),
                lerpf(uv0.y, uv1.y, (p.y - px.y) / std::max(px.h, 1e-4f))};
  };
  // Walk the angle in small steps and project each ray onto the rectangle's border.
  int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
  // Vertex 0 is the centre and the border points follow from 1, so step i adds the triangle (0, i,
  // i + 1). Half a turn takes 32 steps.
  std::vector<Renderer::Vertex> v{{ctr, c, uvOf(ctr)}};
  std::vector<int> idx;
  for (int i = 0; i <= steps; ++i) {
    float a = amount * (static_cast<float>(i) / steps) * 2 * kPi;
    Vec2 d{std::sin(a) * (ccw ? -1.f : 1.f), -std::cos(a)};  // screen y is down: up is -y
    // tx and ty are the lengths at which the ray meets a vertical and a horizontal side; the
    // smaller one is the border. A ray parallel to a side gets a huge length, so the other
    // decides.
    float tx = std::fabs(d.x) > 1e-6f ? (px.w * 0.5f) / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? (px.h * 0.5f) / std::fabs(d.y) : 1e9f;
    Vec2 p = ctr + d * std::min(tx, ty);
    v.push_back({p, c, uvOf(p)});
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  r.triangles(tex, v, idx);
}

void drawImage(Ctx& x, const Image& img, const Rect& px, float alpha) {
  Color c = img.color;
  if (auto* b = img.object().getComponent<Button>()) c = mul(c, b->currentTint());
  c.a *= alpha;
  if (c.a <= 0.001f) return;
  float amount = clampf(img.fillAmount, 0, 1);
  if (amount <= 0) return;
  Rect area = px;
  Vec2 uv0{0, 0}, uv1{1, 1};
  SDL_Texture* tex = nullptr;
  if (!img.sprite.empty()) {
    const SpriteImage* info = nullptr;
    tex = x.r.sprite(img.sprite, &info);
    if (tex && info && img.preserveAspect && info->size.x > 0 && info->size.y > 0) {
      // The smaller ratio fits the whole sprite inside. A square sprite of size (1, 1) in 200 by
      // 100 pixels gives k 100, and the 100 spare pixels are split into 50 on each side.
      float k = std::min(px.w / info->size.x, px.h / info->size.y);
      Vec2 s = info->size * k;
      area = {px.x + (px.w - s.x) * 0.5f, px.y + (px.h - s.y) * 0.5f, s.x, s.y};
    }
  }
  bool partial = amount < 0.9999f;
  if (partial && img.fillMethod == Image::FillMethod::Radial) {
    // Without a sprite, all vertices sample the middle of the white texture, so only the colour
    // shows.
    radialFill(x.r, tex ? tex : x.r.whiteTexture(), area, tex ? uv0 : Vec2{0.5f, 0.5f},
               tex ? uv1 : Vec2{0.5f, 0.5f}, c, amount, img.fillReverse);
    return;
  }
  auto old = x.r.clip();
  if (partial) {
    // Linear fills show a slice of the image; the rest is clipped away.
    Rect part = area;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      part.w = area.w * amount;
      if (img.fillReverse) part.x = area.x + area.w - part.w;
    } else {
      part.h = area.h * amount;
      // Screen y points down, so filling from the bottom moves the top edge: height 100 at amount
      // 0.3 keeps 30 pixels, starting 70 lower.
      if (!img.fillReverse) part.y = area.y + area.h - part.h;  // from the bottom
    }
    // Intersecting keeps the slice inside a clip already set, such as that of a scroll view around
    // it.
    x.r.setClip(old ? old->intersect(part) : part);
  }
  if (tex) {
    Vec2 c4[4] = {{area.x, area.y},
                  {area.x + area.w, area.y},
                  {area.x + area.w, area.y + area.h},
                  {area.x, area.y + area.h}};
    x.r.quad(tex, c4, c, uv0, uv1);
  } else {
    x.r.roundedRect(area, img.cornerRadius * x.scale, c);
  }
  if (partial) x.r.setClip(old);
}

void drawText(Ctx& x, const Text& t, const Rect& px, float alpha, float elementScale) {
  Color c = t.color;
  c.a *= alpha;
  if (t.text.empty() || c.a <= 0.001f) return;
  // Sizes reach SDL_ttf as ints: a runaway layout must not overflow them.
  if (!std::isfinite(px.x + px.y + px.w + px.h)) return;
  float sizePx = t.fontSize * x.scale * elementScale;
  // The negated test also rejects NaN, which must not reach lround().
  if (!(sizePx >= 0.5f)) return;
  int size = static_cast<int>(std::lround(std::min(sizePx, 1000.0f)));
  // The alignment value counts cells of a 3 by 3 grid row by row, so its enumerators must keep
  // that order: 5 gives column 2 and row 1, right and middle.
  int a = static_cast<int>(t.alignment);
  int col = a % 3, row = a / 3;
  int w = 0, h = 0;
  Vec2 oneLine = x.r.font().measure(t.text, size, t.bold);
  // The half pixel of slack keeps text that fits its box exactly from wrapping through rounding. A
  // line break takes the wrapping path even when the text is narrow.
  bool wrap = oneLine.x > px.w + 0.5f || t.text.find('\n') != std::string::npos;
  SDL_Texture* tex =
      x.r.font().render(t.text, size, t.bold,
                        wrap ? static_cast<int>(std::clamp(px.w, 1.0f, 100000.0f)) : 0, col, w, h);
  if (!tex) return;
  float tx = px.x + (col == 1 ? (px.w - w) * 0.5f : col == 2 ? px.w - w : 0);
  float ty = px.y + (row == 1 ? (px.h - h) * 0.5f : row == 2 ? px.h - h : 0);
  // Whole pixels keep the glyphs from being smeared between neighbouring pixels.
  tx = std::round(tx);
  ty = std::round(ty);
  Vec2 c4[4] = {{tx, ty}, {tx + w, ty}, {tx + w, ty + h}, {tx, ty + h}};
  x.r.quad(tex, c4, c);
}

void drawSlider(Ctx& x, const Slider& s, const Rect& px, float alpha) {
  if (s.fillRect || s.handleRect || s.fillImage) return;  // its own elements show it
  bool horizontal = s.direction == Slider::Direction::LeftToRight ||
                    s.direction == Slider::Direction::RightToLeft;
  float t = s.normalizedValue();
  auto fade = [&](Color c) {
    c.a *= alpha * (s.interactable ? 1.f : 0.5f);
    return c;
  };
  // A slider 50 pixels across gets a track 20 thick and a knob of radius 25. The knob's centre
  // reaches the very ends of the track, so it then sticks out of the rectangle by its radius.
  float thick = (horizontal ? px.h : px.w) * 0.4f;
  Rect track = horizontal ? Rect{px.x, px.y + (px.h - thick) * 0.5f, px.w, thick}
                          : Rect{px.x + (px.w - thick) * 0.5f, px.y, thick, px.h};
  x.r.roundedRect(track, thick * 0.5f, fade(s.trackColor));
  Rect fill = track;
  Vec2 knob;
  // The knob sits at the moving end of the fill. With a track 100 wide and t 0.25, RightToLeft
  // fills 25 pixels starting 75 from the left, and the knob stands at 75.
  switch (s.direction) {
    case Slider::Direction::LeftToRight:
      fill.w = track.w * t;
      knob = {track.x + fill.w, track.y + thick * 0.5f};
      break;
    case Slider::Direction::RightToLeft:
      fill.w = track.w * t;
      fill.x = track.x + track.w - fill.w;
      knob = {fill.x, track.y + thick * 0.5f};
      break;
    case Slider::Direction::BottomToTop:
      fill.h = track.h * t;
      fill.y = track.y + track.h - fill.h;
      knob = {track.x + thick * 0.5f, fill.y};
      break;
    case Slider::Direction::TopToBottom:
      fill.h = track.h * t;
      knob = {track.x + thick * 0.5f, track.y + fill.h};
      break;
  }
  if (t > 0) x.r.roundedRect(fill, thick * 0.5f, fade(s.fillColor));
  float kr = (horizontal ? px.h : px.w) * 0.5f;
  // The slightly larger dark circle stays visible as a rim around the handle.
  x.r.circle(knob, kr, fade({0, 0, 0, 0.35f}));
  x.r.circle(knob, kr * 0.85f, fade(s.handleColor));
}

void drawToggle(Ctx& x, const Toggle& t, const Rect& px, float alpha) {
  if (t.graphic) return;
  float side = std::min(px.w, px.h);
  Rect box{px.x, px.y + (px.h - side) * 0.5f, side, side};
  // White with a reduced alpha, so mul() fades the fixed colours below without tinting them.
  Color a{1, 1, 1, alpha * (t.interactable ? 1.f : 0.5f)};
  x.r.roundedRect(box, side * 0.18f, mul({0.15f, 0.15f, 0.2f, 1}, a));
  Rect inner{box.x + side * 0.1f, box.y + side * 0.1f, side * 0.8f, side * 0.8f};
  x.r.roundedRect(inner, side * 0.12f, mul({0.9f, 0.9f, 0.9f, 1}, a));
  if (t.isOn) {
    Rect mark{box.x + side * 0.24f, box.y + side * 0.24f, side * 0.52f, side * 0.52f};
    x.r.roundedRect(mark, side * 0.08f, mul({0.2f, 0.7f, 0.3f, 1}, a));
  }
}

// Base and handle are judged separately: whichever has a Graphic of its own is left to that, and
// the other is drawn here as circles.
void drawStick(Ctx& x, const Component& stick, const RoundStick& j, const Rect& px, float alpha) {
  Vec2 ctr = px.center();
  float radius = std::min(px.w, px.h) * 0.5f;
  auto fade = [&](Color c) {
    c.a *= alpha;
    return c;
  };
  if (!stick.object().getComponent<Graphic>()) {
    x.r.circle(ctr, radius, fade(j.stickBaseColor()));
    x.r.circle(ctr, radius * 0.92f, fade({0, 0, 0, j.stickBaseColor().a * 0.5f}));
  }
  RectTransform* h = j.stickHandle();
  if (h && h->object().getComponent<Graphic>()) return;
  Vec2 d = j.stickDirection();
  // The direction has y up and the screen y down, hence the minus. Radius 100, range 0.5 and
  // direction (0, 1) put the knob 50 pixels above the centre.
  Vec2 k = ctr + Vec2{d.x, -d.y} * radius * j.stickRange();
  float kr = radius * 0.4f;
  if (h) {
    // A handle element without a Graphic still sets the place and size of the circle, replacing
    // the values computed above.
    Rect hr =
        x.canvas.canvasToScreen(RectTransform::layoutOf(h->object(), x.canvas.screenSize()).rect);
    k = hr.center();
    kr = std::min(hr.w, hr.h) * 0.5f;
  }
  x.r.circle(k, kr, fade(j.stickHandleColor()));
}

void drawTree(Ctx& x, Object& o) {
  if (!o.activeInHierarchy()) return;
  auto layout = RectTransform::layoutOf(o, x.canvas.screenSize());
  Rect px = x.canvas.canvasToScreen(layout.rect);
  bool isCanvas = o.getComponent<Canvas>() != nullptr;
  // A canvas nested in this one does not have its own components drawn, but its children are still
  // visited below, with the outer canvas's scale.
  if (!isCanvas || &o == &x.canvas.object()) {
    float alpha = groupAlpha(o);
    for (auto& c : o.components()) {
      if (c->destroyed() || !c->enabled()) continue;
      Component* comp = c.get();
      if (auto* img = dynamic_cast<Image*>(comp))
        drawImage(x, *img, px, alpha);
      else if (auto* t = dynamic_cast<Text*>(comp))
        drawText(x, *t, px, alpha, layout.scale.y);
      else if (auto* s = dynamic_cast<Slider*>(comp))
        drawSlider(x, *s, px, alpha);
      else if (auto* tg = dynamic_cast<Toggle*>(comp))
        drawToggle(x, *tg, px, alpha);
      else if (auto* j = dynamic_cast<RoundStick*>(comp))
        drawStick(x, *comp, *j, px, alpha);
    }
  }
  auto old = x.r.clip();
  // Set after the object's own components, so it limits only the children. Intersecting keeps a
  // nested scroll view within the outer one.
  if (o.getComponent<ScrollView>()) x.r.setClip(old ? old->intersect(px) : px);
  for (auto& ch : o.children()) drawTree(x, *ch);
  if (o.getComponent<ScrollView>()) x.r.setClip(old);
}

}  // namespace

void UiRenderer::draw(Scene& scene, Renderer& r) {
  std::vector<Canvas*> canvases;
  // A canvas below another is left out, since drawTree() reaches it through its parent and it
  // would be drawn twice.
  for (Canvas* c : scene.findObjectsOfType<Canvas>())
    if (!c->object().parent() || !c->object().parent()->getComponentInParent<Canvas>())
      canvases.push_back(c);
  // Stable, so canvases of equal order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Vec2 screen = r.outputSize();
  for (Canvas* c : canvases) {
    // Must come before drawTree(), which lays elements out from the canvas's screen size.
    c->setScreenSize(screen);
    Ctx x{r, *c, c->scaleFactor(screen.x, screen.y)};
    drawTree(x, c->object());
  }
  r.setClip(std::nullopt);
}

}  // namespace hb
