/*
 * Turns shapes into triangle lists in pixels and hands them to SDL. The shape methods all end in
 * triangles(), the one place that mends geometry, converts colours and calls SDL_RenderGeometry.
 * sprite() caches one texture per name, made from the library that useSprites() set; until that is
 * called it returns null. Solid fills and lines sample the "white" sprite, so they depend on the
 * library too. Cached textures and the font belong to the SDL renderer and are released before it.
 */
#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/GeometryGuard.h"
#include "engine/gfx/PngFile.h"
#include "engine/gfx/SpriteLibrary.h"

namespace hb {

namespace {
// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 128. NaN is caught first because lround has no
// defined result for it.
SDL_Color toSdl(Color c) {
  auto b = [](float v) {
    return static_cast<Uint8>(std::isnan(v) ? 0 : std::lround(clampf(v, 0, 1) * 255));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r) : r_(r) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::error(std::string("cannot make an off-screen image: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  // The default constructor is private, so make_unique cannot reach it.
  std::unique_ptr<Renderer> out(new Renderer());
  out->r_ = r;
  out->target_ = s;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  return out;
}

Renderer::~Renderer() {
  // The font goes first: as a member it would otherwise be destroyed after this body, when the SDL
  // renderer may be gone.
  font_.reset();
  for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
  // Only createOffscreen() sets target_, so a window's renderer is left to its owner.
  if (target_) {
    SDL_DestroyRenderer(r_);
    SDL_FreeSurface(target_);
  }
}

Vec2 Renderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::clear(Color c) {
  SDL_Color s = toSdl(c);
  // SDL_RenderClear ignores the clip rectangle; it is dropped so that the draws that follow start
  // unclipped.
  SDL_RenderSetClipRect(r_, nullptr);
  clip_.reset();
  SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, 255);
  SDL_RenderClear(r_);
}

void Renderer::triangles(SDL_Texture* tex, const std::vector<Vertex>& v,
                         const std::vector<int>& idx) {
  if (v.empty()) return;
  GeometryGuard::Limits lim;
  Vec2 out = outputSize();
  lim.view = {0, 0, out.x, out.y};
  int tw = 1, th = 1;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  lim.texels = {static_cast<float>(std::max(tw, 1)), static_cast<float>(std::max(th, 1))};
  std::vector<Vertex> mendedV;
  std::vector<int> mendedIdx;
  bool mended = GeometryGuard(lim).mend(v, idx, mendedV, mendedIdx);
  const std::vector<Vertex>& vs = mended ? mendedV : v;
  const std::vector<int>& is = mended ? mendedIdx : idx;
  // If mending leaves no triangles, stop here: an empty list would become null indices below, and
  // SDL would then read the vertices as consecutive triples.
  if (mended && is.empty()) return;
  std::vector<SDL_Vertex> sv(vs.size());
  for (size_t i = 0; i < vs.size(); ++i)
    sv[i] = {{vs[i].pos.x, vs[i].pos.y}, toSdl(vs[i].color), {vs[i].uv.x, vs[i].uv.y}};
  if (SDL_RenderGeometry(r_, tex, sv.data(), static_cast<int>(sv.size()),
                         is.empty() ? nullptr : is.data(), static_cast<int>(is.size())) != 0 &&
      !refusalLogged_) {
    Log::error(std::string("SDL refused to draw triangles: ") + SDL_GetError());
    refusalLogged_ = true;
  }
}

void Renderer::quad(SDL_Texture* tex, const Vec2 c[4], Color col, Vec2 uv0, Vec2 uv1) {
  std::vector<Vertex> v = {{c[0], col, {uv0.x, uv0.y}},
                           {c[1], col, {uv1.x, uv0.y}},
                           {c[2], col, {uv1.x, uv1.y}},
                           {c[3], col, {uv0.x, uv1.y}}};
  triangles(tex, v, {0, 1, 2, 0, 2, 3});
}

void Renderer::quadAdditive(SDL_Texture* tex, const Vec2 c[4], Color col, Vec2 uv0, Vec2 uv1) {
  if (!tex) return;
  // The blend mode belongs to the cached texture, not to the draw call, so it is put back for
  // later users of the same sprite.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  quad(tex, c, col, uv0, uv1);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void Renderer::fillRect(const Rect& p, Color c) {
  Vec2 corners[4] = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
  // All four corners sample the middle of the texture, so filtering at its edges cannot tint the
  // fill.
  quad(whiteTexture(), corners, c, {0.5f, 0.5f}, {0.5f, 0.5f});
}

void Renderer::roundedRect(const Rect& p, float radius, Color c) {
  // At most half the shorter side, so that corners do not overlap: a 40 x 20 panel with radius 15
  // gets 10.
  radius = std::min(radius, std::min(p.w, p.h) * 0.5f);
  if (radius < 0.75f) {
    fillRect(p, c);
    return;
  }
  // Nine patches over the round "circle" sprite: corners take its quarters, the rest its middle.
  SDL_Texture* tex = sprite("circle");
  float xs[4] = {p.x, p.x + radius, p.x + p.w - radius, p.x + p.w};
  float ys[4] = {p.y, p.y + radius, p.y + p.h - radius, p.y + p.h};
  // The repeated 0.5 gives the middle column and row no texture extent, so they stretch the
  // circle's centre while the corners keep their curve.
  float us[4] = {0, 0.5f, 0.5f, 1};
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, c, {us[i], us[j]}});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Top-left vertex of the patch in the 4 x 4 grid: row 1, column 2 gives 6, hence triangles
      // 6, 7, 11 and 6, 11, 10.
      int a = j * 4 + i;
      idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  triangles(tex, v, idx);
}

void Renderer::circle(Vec2 o, float r, Color c) {
  Vec2 corners[4] = {
      {o.x - r, o.y - r}, {o.x + r, o.y - r}, {o.x + r, o.y + r}, {o.x - r, o.y + r}};
  quad(sprite("circle"), corners, c);
}

void Renderer::line(Vec2 a, Vec2 b, float width, Color c0, Color c1) {
  // In double: a segment to a point far away would overflow its squared length in float.
  double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
  float hw = width * 0.5f;
  // Only the part near the view is offset by the width: at 1e30 px a float cannot hold a
  // few pixels' offset, and the beam would collapse to nothing though its near end shows.
  Vec2 out = outputSize();
  float pad = hw + 64;
  double t0 = 0, t1 = 1;
  // The length test also protects the division by `len` below. A segment too short to pass it can
  // still get its round ends.
  if (len > 1e-4 &&
      GeometryGuard::clipSegment(a, b, {-pad, -pad, out.x + 2 * pad, out.y + 2 * pad}, t0, t1)) {
    auto at = [&](double t) {
      // An uncut end returns the given point itself, with no rounding.
      return t == 0   ? a
             : t == 1 ? b
                      : Vec2{static_cast<float>(a.x + dx * t), static_cast<float>(a.y + dy * t)};
    };
    Vec2 p = at(t0), q = at(t1);
    // Colours are taken at the same fractions as the points, so cutting does not shift the
    // gradient: a start cut at 0.25 is already a quarter of the way to c1.
    Color cp = Color::lerp(c0, c1, static_cast<float>(t0));
    Color cq = Color::lerp(c0, c1, static_cast<float>(t1));
    // The direction turned by 90 degrees and scaled to half the width: a horizontal segment 4 px
    // wide is offset by 2 px up and down.
    Vec2 n{static_cast<float>(-dy / len * hw), static_cast<float>(dx / len * hw)};
    std::vector<Vertex> v = {{p + n, cp, {0.5f, 0.5f}},
                             {q + n, cq, {0.5f, 0.5f}},
                             {q - n, cq, {0.5f, 0.5f}},
                             {p - n, cp, {0.5f, 0.5f}}};
    triangles(whiteTexture(), v, {0, 1, 2, 0, 2, 3});
  }
  // Round ends are added from a width of 3 px, centred on the original ends rather than the cut
  // ones.
  if (hw >= 1.5f) {
    circle(a, hw, c0);
    circle(b, hw, c1);
  }
}

SDL_Texture* Renderer::whiteTexture() {
  return sprite("white");
}

void Renderer::useSprites(SpriteLibrary& lib) {
  // The same library returns at once, even if its revision has changed; sprite() checks that on
  // each look-up.
  if (spriteLibrary_ == &lib) return;
  for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
  sprites_.clear();
  // A new library may lack other names, so each can be logged again. A mere revision change in
  // sprite() keeps this record.
  missing_.clear();
  spriteLibrary_ = &lib;
  spriteRevision_ = lib.revision();
}

SDL_Texture* Renderer::sprite(const std::string& name, const SpriteImage** info) {
  if (info) *info = nullptr;
  if (!spriteLibrary_) return nullptr;
  SpriteLibrary& lib = *spriteLibrary_;
  if (lib.revision() != spriteRevision_) {
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
    sprites_.clear();
    spriteRevision_ = lib.revision();
  }
  const SpriteImage* img = lib.image(name);
  if (info) *info = img;
  if (!img) {
    if (!missing_[name]) Log::error("no sprite named '" + name + "' in sprites.json");
    missing_[name] = true;
    return nullptr;
  }
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  // On little-endian machines ABGR8888 lies in memory as R, G, B, A, the byte order in which
  // `rgba` is uploaded.
  SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     img->width, img->height);
  if (t) {
    SDL_UpdateTexture(t, nullptr, img->rgba.data(), img->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  // A failed creation is stored as null too, so it is not retried until the cache is dropped.
  return sprites_[name] = t;
}

void Renderer::setClip(std::optional<Rect> r) {
  // clip() reports the rectangle as the caller gave it, not the cut one passed to SDL.
  clip_ = r;
  if (!r) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  // Cut to the output first: a huge or non-finite rectangle must not overflow SDL's ints.
  Vec2 out = outputSize();
  Rect c = r->intersect({0, 0, out.x, out.y});
  // One sum tests all four values, since an infinity or NaN in any of them makes it non-finite.
  if (!std::isfinite(c.x + c.y + c.w + c.h)) c = {0, 0, 0, 0};
  SDL_Rect s{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
             static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
  SDL_RenderSetClipRect(r_, &s);
}

Font& Renderer::font() {
  // Made on first use, so a renderer that draws no text never builds a font.
  if (!font_) font_ = std::make_unique<Font>(r_);
  return *font_;
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  Vec2 s = outputSize();
  w = static_cast<int>(s.x);
  h = static_cast<int>(s.y);
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Rows are packed without padding, w * 4 bytes each, which is the layout writePng() expects.
  return SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
}

bool Renderer::savePng(const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) {
    Log::error(std::string("cannot read the frame for a screenshot: ") + SDL_GetError());
    return false;
  }
  // Opaque: the window shows no transparency, so the file should not either.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  std::string why;
  bool ok = writePng(path, px, w, h, &why);
  if (!ok) Log::error("cannot write the screenshot " + path + ": " + why);
  return ok;
}

}  // namespace hb
