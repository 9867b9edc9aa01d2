// What a fighter's body part shows must not reach past what it collides with: a picture wider
// or longer than its collider is drawn through the ground and the walls however well the
// physics keeps the collider out of them. For every drawn body part of every fighter template,
// the opaque pixels of its sprite (as drawn: size, pivot, the object's scale) against its
// collider's box, in the part's own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMatrix.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "ragdoll_fixture.h"

namespace ragdoll_test {
namespace {

struct Box2 {
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  bool empty() const { return min.x > max.x; }
};

// The opaque part (alpha at least one half) of the sprite as `r` draws it, in its object's
// frame before rotation.
Box2 drawnBounds(const SpriteRenderer& r) {
  Box2 b;
  const SpriteImage* img = r.scene().service<SpriteLibrary>().image(r.sprite);
  if (!img) return b;
  Vec2 s = (r.size.x > 0 && r.size.y > 0) ? r.size : img->size;
  Vec3 scale = r.object().localScale();
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      if (img->rgba[(static_cast<size_t>(y) * img->width + x) * 4 + 3] < 128) continue;
      float u0 = static_cast<float>(x) / img->width, u1 = static_cast<float>(x + 1) / img->width;
      float v0 = 1 - static_cast<float>(y + 1) / img->height,
            v1 = 1 - static_cast<float>(y) / img->height;
      for (float u : {u0, u1})
        for (float v : {v0, v1}) {
          Vec2 p{(u - img->pivot.x) * s.x * std::abs(scale.x),
                 (v - img->pivot.y) * s.y * std::abs(scale.y)};
          if (r.flipX) p.x = -p.x;
          if (r.flipY) p.y = -p.y;
          b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
          b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
  return b;
}

// The box of the solid collider on the same object, in its frame; empty when it has none.
Box2 colliderBounds(const Object& o) {
  Vec3 scale = o.localScale();
  Vec2 k{std::abs(scale.x), std::abs(scale.y)};
  auto around = [&](Vec2 offset, Vec2 half) {
    return Box2{{(offset.x - half.x) * k.x, (offset.y - half.y) * k.y},
                {(offset.x + half.x) * k.x, (offset.y + half.y) * k.y}};
  };
  if (auto* c = o.getComponent<BoxCollider>(); c && !c->isTrigger)
    return around(c->offset, c->size * 0.5f);
  if (auto* c = o.getComponent<CapsuleCollider>(); c && !c->isTrigger)
    return around(c->offset, c->size * 0.5f);
  if (auto* c = o.getComponent<CircleCollider>(); c && !c->isTrigger)
    return around(c->offset, {c->radius, c->radius});
  return {};
}

class DrawnBounds : public RagdollScene {};

TEST_F(DrawnBounds, EveryBodyPartOfEveryFighterIsDrawnInsideItsCollider) {
  namespace fs = std::filesystem;
  const std::string data = std::string(HB_SOURCE_DIR) + "/data";
  std::string why;
  ASSERT_TRUE(scene.service<SpriteLibrary>().loadDataRoot(data, &why)) << why;
  // The outline's antialiasing may spill a pixel or so past the shape.
  constexpr float kSlack = 0.012f;
  int fighters = 0, parts = 0;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data + "/templates"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  // Every template at once, as the game has them (some name others).
  {
    LoadResult a = assets.loadDir(data + "/assets");
    ASSERT_TRUE(a.ok()) << a.text();
    SceneLoader loader(&scene, assets);
    // The templates name their layers as physics.json does.
    LayerMatrix layers;
    ASSERT_TRUE(layers.load(data + "/physics.json"));
    loader.nameLayers([&layers](std::string_view n) { return layers.index(n); });
    loader.addTemplateDir(data + "/templates");
    LoadResult r = loader.run();
    ASSERT_TRUE(r.ok()) << r.text();
  }
  for (const std::string& name : names) {
    Object* t = scene.findTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    if (!t->getComponent<PlayerManager>() && !t->getComponent<EnemyManager>()) continue;
    ++fighters;
    for (SpriteRenderer* r : t->getComponentsInChildren<SpriteRenderer>(true)) {
      Object& part = r->object();
      Box2 solid = colliderBounds(part);
      if (solid.empty()) continue;  // held items and decorations have their own tests
      SCOPED_TRACE(name + "/" + part.name + " (" + r->sprite + ")");
      ASSERT_TRUE(scene.service<SpriteLibrary>().has(r->sprite));
      Box2 drawn = drawnBounds(*r);
      ASSERT_FALSE(drawn.empty());
      EXPECT_GE(drawn.min.x, solid.min.x - kSlack) << "left";
      EXPECT_LE(drawn.max.x, solid.max.x + kSlack) << "right";
      EXPECT_GE(drawn.min.y, solid.min.y - kSlack) << "bottom";
      EXPECT_LE(drawn.max.y, solid.max.y + kSlack) << "top";
      ++parts;
    }
  }
  EXPECT_GE(fighters, 3);
  EXPECT_GE(parts, 3 * 11);
}

}  // namespace
}  // namespace ragdoll_test
