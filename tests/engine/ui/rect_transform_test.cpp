#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

using namespace hb;

namespace {

RectTransform* element(Scene& s, Object* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos,
                       Vec2 size) {
  Object* o = s.create("e", parent);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchorMin = amin;
  rt->anchorMax = amax;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

void expectRect(Rect r, Rect e) {
  EXPECT_NEAR(r.x, e.x, 0.01f);
  EXPECT_NEAR(r.y, e.y, 0.01f);
  EXPECT_NEAR(r.w, e.w, 0.01f);
  EXPECT_NEAR(r.h, e.h, 0.01f);
}

}  // namespace

// Height always matches: a window twice as wide per height shows more reference units across.
TEST(RectTransform, AnchoredRectanglesScaleToWindowSizes) {
  Scene s;
  Object* root = s.create("Canvas");
  root->addComponent<Canvas>();
  // Top-right corner button, 200 x 100, 20 units in from both edges.
  RectTransform* corner = element(s, root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  // A bar stretched along the bottom with 50-unit margins, 80 high.
  RectTransform* bar = element(s, root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 80});
  // Centred panel.
  RectTransform* mid =
      element(s, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});

  struct Case {
    float w, h;
    Rect corner, bar, mid;  // window pixels, y down
  };
  const Case cases[] = {
      // Reference size: one pixel per unit.
      {2160, 1080, {1940, 20, 200, 100}, {50, 1000, 2060, 80}, {880, 440, 400, 200}},
      // Half size: everything halves.
      {1080, 540, {970, 10, 100, 50}, {25, 500, 1030, 40}, {440, 220, 200, 100}},
      // 4:3 at 768 high: scale 768/1080; the canvas is 1440 units wide.
      {1024,
       768,
       {1024 - 220 * (768 / 1080.f), 20 * (768 / 1080.f), 200 * (768 / 1080.f),
        100 * (768 / 1080.f)},
       {50 * (768 / 1080.f), 768 - 80 * (768 / 1080.f), 1024 - 100 * (768 / 1080.f),
        80 * (768 / 1080.f)},
       {512 - 200 * (768 / 1080.f), 384 - 100 * (768 / 1080.f), 400 * (768 / 1080.f),
        200 * (768 / 1080.f)}},
      // Ultra-wide phone 2400 x 1080: same height, the corner button stays at the right edge.
      {2400, 1080, {2180, 20, 200, 100}, {50, 1000, 2300, 80}, {1000, 440, 400, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    expectRect(corner->screenRect(c.w, c.h), c.corner);
    expectRect(bar->screenRect(c.w, c.h), c.bar);
    expectRect(mid->screenRect(c.w, c.h), c.mid);
  }
}

TEST(RectTransform, NestedElementsAndScaleFollowTheirParents) {
  Scene s;
  Object* root = s.create("Canvas");
  root->addComponent<Canvas>()->setScreenSize({2160, 1080});
  RectTransform* panel = element(s, root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {1000, 500});
  // Child stretched over the panel's right half with a 10-unit inset.
  RectTransform* half =
      element(s, &panel->object(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  expectRect(half->rect(), {610, 110, 480, 480});
  // Scaling the panel by 2 about its pivot (bottom-left) doubles the child and its insets.
  panel->object().setLocalScale({2, 2, 1});
  expectRect(panel->rect(), {100, 100, 2000, 1000});
  expectRect(half->rect(), {1120, 120, 960, 960});
  // An object without a RectTransform passes its parent's rectangle through.
  Object* plain = s.create("group", &panel->object());
  RectTransform* inPlain = element(s, plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  expectRect(inPlain->rect(), panel->rect());
}

TEST(GridLayout, PlacesActiveChildrenRowByRow) {
  Scene s;
  Object* root = s.create("Canvas");
  root->addComponent<Canvas>()->setScreenSize({2160, 1080});
  RectTransform* box = element(s, root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {350, 1000});
  auto* grid = box->object().addComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {15, 20};
  std::vector<RectTransform*> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(element(s, &box->object(), {}, {}, {}, {999, 999}, {1, 1}));
  items[1]->object().setActive(false);  // skipped: the others close up
  // 350 wide with 15 padding on each side: three 100-unit columns with 10 between.
  EXPECT_EQ(grid->columns(350, 1), 3);
  expectRect(items[0]->rect(), {15, 1000 - 20 - 50, 100, 50});
  expectRect(items[2]->rect(), {125, 930, 100, 50});
  expectRect(items[3]->rect(), {235, 930, 100, 50});
  expectRect(items[4]->rect(), {15, 930 - 55, 100, 50});
  EXPECT_NEAR(grid->preferredSize(350).y, 20 * 2 + 2 * 50 + 5, 0.01f);
  grid->constraintCount = 1;
  expectRect(items[2]->rect(), {15, 1000 - 20 - 50 - 55, 100, 50});
}
