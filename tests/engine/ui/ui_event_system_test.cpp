#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"

using namespace hb;

namespace {

// A receiver for data listeners: records calls made by name through reflection.
class UiProbe : public Component {
  HB_COMPONENT(UiProbe)
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Take(float v) { calls.push_back("Take " + std::to_string(static_cast<int>(v))); }
};
HB_REGISTER(UiProbe)
void UiProbe::describe(Describe<UiProbe>& d) {
  d.method("Ping", &UiProbe::Ping).method("Take", &UiProbe::Take);
}

struct UiFixture : testing::Test {
  Scene scene;
  Object* canvas = nullptr;
  UiEventSystem ui;
  Log::Capture log;

  void SetUp() override {
    Log::setEcho(false);
    canvas = scene.create("Canvas");
    canvas->addComponent<Canvas>();
    UiEventSystem::setScreenSize(scene, {1080, 540});  // half the reference size
  }
  Object* box(const char* name, Object* parent, Rect r, bool withImage = true) {
    Object* o = scene.create(name, parent ? parent : canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    if (withImage) o->addComponent<Image>();
    return o;
  }
  // Reference units (y up) to window pixels of the 1080 x 540 window.
  static Vec2 px(float x, float y) { return {x * 0.5f, 540 - y * 0.5f}; }
  void click(Vec2 p) {
    ui.pointerDown(scene, 0, p);
    ui.pointerUp(scene, 0, p);
  }
};

}  // namespace

TEST_F(UiFixture, PressRoutesToTheTopmostButtonUnderThePointer) {
  std::vector<std::string> got;
  auto button = [&](const char* name, Rect r, Object* parent = nullptr) {
    Object* o = box(name, parent, r);
    o->addComponent<Button>()->addListener([&got, name] { got.push_back(name); });
    return o;
  };
  button("left", {100, 100, 200, 100});
  Object* under = button("under", {500, 100, 200, 100});
  button("over", {550, 120, 200, 100});  // later sibling: drawn and hit on top of "under"
  Object* panel = box("panel", nullptr, {1000, 0, 600, 600});
  button("inPanel", {50, 50, 100, 100}, panel);  // child of a panel: over its parent

  click(px(150, 150));
  click(px(520, 110));   // only "under" covers this point
  click(px(600, 150));   // both: "over" wins
  click(px(1060, 60));   // the child, not the blocking panel
  click(px(1500, 500));  // the panel: consumed, no button
  EXPECT_EQ(got, (std::vector<std::string>{"left", "under", "over", "inPanel"}));

  // Outside every element: not consumed, the world gets it.
  EXPECT_FALSE(ui.pointerDown(scene, 3, px(1900, 1000)));
  // A release away from the button does not click it.
  got.clear();
  ui.pointerDown(scene, 0, px(150, 150));
  ui.pointerUp(scene, 0, px(900, 900));
  EXPECT_TRUE(got.empty());
  // A hidden element is passed through to what lies below.
  scene.findByName("over")->setActive(false);
  click(px(600, 150));
  EXPECT_EQ(got, std::vector<std::string>{"under"});
  (void)under;
}

TEST_F(UiFixture, CanvasGroupsAndCanvasOrderDecideWhoGetsThePress) {
  std::vector<std::string> got;
  Object* below = box("below", nullptr, {0, 0, 400, 400});
  below->addComponent<Button>()->addListener([&] { got.push_back("below"); });
  // A second canvas with a higher order covers the same spot.
  Object* top = scene.create("TopCanvas");
  top->addComponent<Canvas>()->sortingOrder = 5;
  top->getComponent<Canvas>()->setScreenSize({1080, 540});
  Object* cover = scene.create("cover", top);
  auto* rt = cover->addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  cover->addComponent<Image>();
  cover->addComponent<Button>()->addListener([&] { got.push_back("cover"); });
  auto* group = cover->addComponent<CanvasGroup>();

  click(px(100, 100));
  group->interactable = false;  // blocks, does nothing
  click(px(100, 100));
  group->blocksRaycasts = false;  // passes through to the lower canvas
  click(px(100, 100));
  EXPECT_EQ(got, (std::vector<std::string>{"cover", "below"}));
}

TEST_F(UiFixture, DataListenersRunFirstAndSurviveRemoveAllListeners) {
  Object* target = scene.create("Target");
  auto* probe = target->addComponent<UiProbe>();
  Object* panel = scene.create("Panel");
  Object* o = box("b", nullptr, {0, 0, 300, 300});
  auto* b = o->addComponent<Button>();
  b->onClick.push_back({target, "Ping", {}});
  b->onClick.push_back({target, "Take", Value(7)});
  b->onClick.push_back({panel, "SetActive", Value(false)});
  b->addListener([&] { probe->calls.push_back("code"); });

  click(px(10, 10));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Take 7", "code"}));
  EXPECT_FALSE(panel->activeSelf());

  b->removeAllListeners();
  probe->calls.clear();
  click(px(10, 10));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Take 7"}));
  EXPECT_EQ(b->onClick.size(), 3u);

  // Not interactable: consumed, nothing runs; Press() from a key respects it as well.
  probe->calls.clear();
  b->interactable = false;
  click(px(10, 10));
  b->Press();
  EXPECT_TRUE(probe->calls.empty());
  // A listener naming a method nobody has logs an error and the others still run.
  b->interactable = true;
  b->onClick.insert(b->onClick.begin(), UiBinding{target, "Nope", {}});
  click(px(10, 10));
  EXPECT_EQ(log.errors(), 1);
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(UiFixture, SliderToggleAndScrollViewFollowThePointer) {
  Object* so = box("slider", nullptr, {100, 100, 1000, 50});
  auto* slider = so->addComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->addListener([&](float v) { seen.push_back(v); });
  ui.pointerDown(scene, 1, px(400, 120));   // 30 %
  ui.pointerMove(scene, 1, px(2000, 120));  // past the end: clamped
  ui.pointerUp(scene, 1, px(2000, 120));
  EXPECT_EQ(seen, (std::vector<float>{3, 10}));

  Object* to = box("toggle", nullptr, {100, 300, 80, 80});
  Object* mark = box("mark", to, {10, 10, 60, 60});
  auto* toggle = to->addComponent<Toggle>();
  toggle->graphic = mark;
  click(px(120, 320));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(mark->activeSelf());
  click(px(120, 320));  // the mark is a child graphic: the press still reaches the toggle
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(mark->activeSelf());

  // A 400-high viewport over 1000-high content; a button inside.
  Object* view = box("view", nullptr, {1200, 100, 400, 400});
  Object* content = box("content", view, {0, -600, 400, 1000}, false);
  auto* sv = view->addComponent<ScrollView>();
  sv->content = content->getComponent<RectTransform>();
  int clicks = 0;
  Object* inner = box("inner", content, {0, 0, 400, 100});  // bottom of the content: hidden
  inner->addComponent<Button>()->addListener([&] { ++clicks; });
  scene.frame(1 / 60.f);  // onStart
  click(px(1300, 50));    // below the viewport: clipped away, the press reaches nothing
  EXPECT_EQ(clicks, 0);
  // Drag up by 700 from inside the viewport: clamped at 600, the bottom item comes into view.
  ui.pointerDown(scene, 2, px(1300, 150));
  ui.pointerMove(scene, 2, px(1300, 850));
  ui.pointerUp(scene, 2, px(1300, 850));
  EXPECT_NEAR(sv->scrollOffset.y, 600, 0.01f);
  click(px(1300, 150));
  EXPECT_EQ(clicks, 1);
  // A press on the button that becomes a drag scrolls and does not click.
  ui.pointerDown(scene, 2, px(1300, 150));
  ui.pointerMove(scene, 2, px(1300, 100));
  ui.pointerUp(scene, 2, px(1300, 100));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(sv->scrollOffset.y, 550, 0.01f);
}
