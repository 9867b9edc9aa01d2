#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/gfx/GeometryGuard.h"

using namespace hb;

namespace {

const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// A sprite-like quad: corners top-left, top-right, bottom-right, bottom-left of its image.
std::vector<Vertex> quad(Vec2 centre, Vec2 size, float degrees, Color c = {1, 1, 1, 1}) {
  double a = degrees * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
  double hx[4] = {-0.5, 0.5, 0.5, -0.5}, hy[4] = {-0.5, -0.5, 0.5, 0.5};
  std::vector<Vertex> v;
  for (int i = 0; i < 4; ++i) {
    double x = hx[i] * size.x, y = hy[i] * size.y;
    v.push_back({{static_cast<float>(centre.x + x * cs - y * sn),
                  static_cast<float>(centre.y + x * sn + y * cs)},
                 c,
                 {static_cast<float>(hx[i] + 0.5), static_cast<float>(hy[i] + 0.5)}});
  }
  return v;
}

struct Tri {
  Vertex a, b, c;
};

std::vector<Tri> trisOf(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  std::vector<Tri> t;
  for (size_t k = 0; k + 2 < idx.size(); k += 3)
    t.push_back({v[idx[k]], v[idx[k + 1]], v[idx[k + 2]]});
  return t;
}

// Barycentric weights of p in t (double precision); all >= 0 inside.
bool weights(const Tri& t, double px, double py, double w[3]) {
  double ax = t.a.pos.x, ay = t.a.pos.y, bx = t.b.pos.x, by = t.b.pos.y, cx = t.c.pos.x,
         cy = t.c.pos.y;
  double d = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  if (d == 0) return false;
  w[1] = ((px - ax) * (cy - ay) - (py - ay) * (cx - ax)) / d;
  w[2] = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / d;
  w[0] = 1 - w[1] - w[2];
  return w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
}

Vec2 uvAt(const Tri& t, const double w[3]) {
  return {static_cast<float>(w[0] * t.a.uv.x + w[1] * t.b.uv.x + w[2] * t.c.uv.x),
          static_cast<float>(w[0] * t.a.uv.y + w[1] * t.b.uv.y + w[2] * t.c.uv.y)};
}

float distanceToOutline(const std::vector<Vertex>& q, float x, float y) {
  float best = INFINITY;
  for (size_t i = 0; i < q.size(); ++i) {
    Vec2 a = q[i].pos, b = q[(i + 1) % q.size()].pos, d = b - a, p{x, y};
    float t = clampf(Vec2::dot(p - a, d) / d.lengthSquared(), 0, 1);
    best = std::min(best, Vec2::distance(p, a + d * t));
  }
  return best;
}

}  // namespace

// However big, far or turned a quad is, what comes out lies in the band around the view, each
// triangle within the load SDL can take, and covers the view exactly as the quad did, once,
// with the same texture coordinates.
TEST(GeometryGuard, HugeQuadsComeOutBoundedAndCoverTheViewAsBefore) {
  struct Case {
    const char* name;
    std::vector<Vertex> v;
    Vec2 texels;
    bool checkUv;  // off for 1e30: the original's own uv cannot be worked out that far away
  };
  std::vector<Vertex> flung = quad({300, 200}, {200, 200}, 0);
  flung[2].pos = {1e9f, 5e8f};  // one corner of a limb that flew away
  std::vector<Case> cases = {
      {"backdrop under a shaken camera", quad({900, 500}, {16000, 8000}, 1.5f), {640, 320}, true},
      {"extreme zoom, large rotation", quad({-3000, 200}, {2e6f, 1e6f}, 137), {2048, 1024}, true},
      {"backdrop standing still", quad({900, 500}, {16000, 8000}, 0), {640, 320}, true},
      {"one corner flung away", flung, {64, 64}, true},
      {"absurdly far and big", quad({1e30f, -1e30f}, {4e30f, 4e30f}, 0.5f), {64, 64}, false},
  };
  GeometryGuard::Limits lim;
  lim.view = {0, 0, 1920, 1080};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lim.texels = c.texels;
    GeometryGuard g(lim);
    std::vector<Vertex> ov;
    std::vector<int> oi;
    ASSERT_TRUE(g.mend(c.v, kQuad, ov, oi));
    std::vector<Tri> out = trisOf(ov, oi);
    ASSERT_FALSE(out.empty());
    // A rectangle stays one (SDL copies it, so it is exempt from the load) and may reach one
    // margin further, to end on whole texels.
    bool rect = out.size() == 2;
    float reach = lim.margin * (rect ? 2 : 1) + 0.01f;
    for (const Tri& t : out) {
      for (const Vertex* p : {&t.a, &t.b, &t.c}) {
        EXPECT_GE(p->pos.x, -reach);
        EXPECT_LE(p->pos.x, 1920 + reach);
        EXPECT_GE(p->pos.y, -reach);
        EXPECT_LE(p->pos.y, 1080 + reach);
        EXPECT_TRUE(p->uv.x >= 0 && p->uv.x <= 1 && p->uv.y >= 0 && p->uv.y <= 1);
      }
      if (!rect) {
        EXPECT_LE(g.load(t.a, t.b, t.c), lim.maxLoad);
      }
    }
    std::vector<Tri> in = trisOf(c.v, kQuad);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(0, 1920), uy(0, 1080);
    int wrongCover = 0, wrongUv = 0;
    for (int s = 0; s < 3000; ++s) {
      double x = ux(rng), y = uy(rng), w[3];
      int inOrig = 0, covered = 0;
      Vec2 uvOrig, uvOut;
      for (const Tri& t : in)
        if (weights(t, x, y, w)) ++inOrig, uvOrig = uvAt(t, w);
      for (const Tri& t : out)
        if (weights(t, x, y, w)) ++covered, uvOut = uvAt(t, w);
      wrongCover += (inOrig > 0 ? 1 : 0) != covered;
      if (c.checkUv && covered == 1 && inOrig > 0)
        wrongUv += std::fabs(uvOrig.x - uvOut.x) > 1e-3f || std::fabs(uvOrig.y - uvOut.y) > 1e-3f;
    }
    EXPECT_EQ(wrongCover, 0);
    EXPECT_EQ(wrongUv, 0);
  }
}

TEST(GeometryGuard, PassesSafeGeometryAndDropsOrRepairsTheRest) {
  GeometryGuard::Limits lim;
  lim.view = {0, 0, 320, 180};
  lim.texels = {64, 64};
  GeometryGuard g(lim);
  std::vector<Vertex> ov;
  std::vector<int> oi;
  // Ordinary sprites, in view or partly out of it, and particles as plain triples: untouched.
  EXPECT_FALSE(g.mend(quad({100, 90}, {80, 40}, 30), kQuad, ov, oi));
  EXPECT_FALSE(g.mend(quad({-60, 90}, {300, 100}, 0), kQuad, ov, oi));
  std::vector<Vertex> triples = quad({50, 50}, {10, 10}, 10);
  triples.resize(3);
  EXPECT_FALSE(g.mend(triples, {}, ov, oi));

  // A NaN corner (a body gone to infinity) loses its triangles, and only those.
  std::vector<Vertex> v = quad({100, 90}, {80, 40}, 30);
  v.push_back(v[0]);
  v.back().pos.x = NAN;
  std::vector<int> idx = kQuad;
  idx.insert(idx.end(), {4, 1, 2});
  ASSERT_TRUE(g.mend(v, idx, ov, oi));
  EXPECT_EQ(oi, kQuad);
  // So does an index past the end; a trailing partial triangle is ignored.
  ASSERT_TRUE(g.mend(quad({100, 90}, {80, 40}, 30), {0, 1, 2, 0, 2, 9, 1}, ov, oi));
  EXPECT_EQ(oi, (std::vector<int>{0, 1, 2}));
  // A uv a hair past 1 would make SDL refuse the whole batch: it is clamped.
  v = quad({100, 90}, {80, 40}, 30);
  v[2].uv = {1.0001f, 1.0001f};
  ASSERT_TRUE(g.mend(v, kQuad, ov, oi));
  for (int i : oi) EXPECT_TRUE(ov[i].uv.x <= 1 && ov[i].uv.y <= 1);
  // Wholly off the view and beyond the band: culled.
  ASSERT_TRUE(g.mend(quad({5000, 90}, {80, 4000}, 30), kQuad, ov, oi));
  EXPECT_TRUE(oi.empty());

  // A mirrored rectangle comes back in SDL's corner order, each corner keeping its uv.
  std::vector<Vertex> m = quad({100, 90}, {80, 40}, 0);
  for (Vertex& q : m) q.pos.x = 200 - q.pos.x;
  ASSERT_TRUE(g.mend(m, kQuad, ov, oi));
  ASSERT_EQ(oi.size(), 6u);
  const Vertex &tl = ov[oi[0]], &br = ov[oi[2]];
  EXPECT_EQ(tl.pos, (Vec2{60, 70}));
  EXPECT_EQ(tl.uv, (Vec2{1, 0}));
  EXPECT_EQ(br.pos, (Vec2{140, 110}));
  EXPECT_EQ(br.uv, (Vec2{0, 1}));
  // A huge rectangle is cut to the band, on whole texels (here 40 px each), the same mapping.
  ASSERT_TRUE(g.mend(quad({160, 90}, {2560, 2560}, 0), kQuad, ov, oi));
  ASSERT_EQ(oi.size(), 6u);
  for (int i : oi) {
    const Vertex& q = ov[i];
    EXPECT_NEAR(q.uv.x, (q.pos.x + 1120) / 2560, 1e-6);
    EXPECT_NEAR(q.uv.y, (q.pos.y + 1190) / 2560, 1e-6);
    EXPECT_NEAR(q.uv.x * 64, std::round(q.uv.x * 64), 1e-3);
    EXPECT_NEAR(q.uv.y * 64, std::round(q.uv.y * 64), 1e-3);
    // Just past the band, never more than a texel past it.
    float x = q.pos.x, y = q.pos.y;
    EXPECT_TRUE(x < 160 ? x <= -256 && x > -296 : x >= 576 && x < 616) << x;
    EXPECT_TRUE(y < 90 ? y <= -256 && y > -296 : y >= 436 && y < 476) << y;
  }
}

// On a small image SDL can draw the original too: the mended list (clipped close to the view and
// split hard) lights the same pixels, with no cracks or doubled seams (the colour is half
// transparent, so a pixel drawn twice would show).
TEST(GeometryGuard, MendedGeometryDrawsTheSamePixels) {
  struct Case {
    const char* name;
    std::vector<Vertex> v;
    bool textured;
    float margin;
  };
  std::vector<Case> cases = {
      {"rotated triangles, clipped and split", quad({10, 40}, {90, 50}, 20), false, 3},
      // Texels are 25 px here: a margin of 30 lets the cut reach the next whole one.
      {"textured rectangle, clipped on texels", quad({30, 24}, {200, 200}, 0), true, 30},
  };
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  ASSERT_TRUE(r);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  std::vector<uint32_t> checker(64);
  for (int i = 0; i < 64; ++i) checker[i] = ((i / 8 + i % 8) % 2) ? 0xff2060ffu : 0xffffc040u;
  SDL_UpdateTexture(tex, nullptr, checker.data(), 32);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  auto draw = [&](bool textured, const std::vector<Vertex>& v, const std::vector<int>& idx) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    std::vector<SDL_Vertex> sv;
    for (const Vertex& q : v)
      sv.push_back({{q.pos.x, q.pos.y}, {255, 255, 255, 128}, {q.uv.x, q.uv.y}});
    SDL_RenderGeometry(r, textured ? tex : nullptr, sv.data(), static_cast<int>(sv.size()),
                       idx.data(), static_cast<int>(idx.size()));
    const uint32_t* p = static_cast<const uint32_t*>(surf->pixels);
    return std::vector<uint32_t>(p, p + 48 * 48);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool textured = c.textured;
    GeometryGuard::Limits lim;
    lim.view = {0, 0, 48, 48};
    lim.margin = c.margin;
    lim.texels = textured ? Vec2{8, 8} : Vec2{1, 1};
    lim.maxLoad = 200;  // pieces of 16 px at most
    std::vector<Vertex> ov;
    std::vector<int> oi;
    ASSERT_TRUE(GeometryGuard(lim).mend(c.v, kQuad, ov, oi));
    if (!textured) {
      EXPECT_GT(oi.size(), 6u * 3);  // it was split, not just passed on
    }
    std::vector<uint32_t> want = draw(textured, c.v, kQuad), got = draw(textured, ov, oi);
    // SDL rounds corners to half pixels, so a cut edge may light a pixel on the outline
    // differently; anywhere else a difference is a crack or a seam drawn twice.
    int lit = 0, inside = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      lit += (want[i] & 0xffffff) != 0;
      if (want[i] != got[i]) inside += distanceToOutline(c.v, i % 48 + 0.5f, i / 48 + 0.5f) > 1;
    }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(inside, 0);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
