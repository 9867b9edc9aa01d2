#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/ButtonShortcut.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace hb;
using T = InputEvent::Type;

namespace {

// A 2160 x 1080 window (one pixel per reference unit, y down) with two sticks at the bottom
// corners and a button at the top centre, as on the two-player screen.
struct InputFixture : testing::Test {
  Scene scene;
  InputSystem* in = nullptr;
  Joystick* left = nullptr;
  Joystick* right = nullptr;
  Button* button = nullptr;
  int clicks = 0;

  RectTransform* place(Object* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  void SetUp() override {
    in = scene.addSystem(std::make_unique<InputSystem>());
    in->setScreenSize({2160, 1080});
    Object* canvas = scene.create("Canvas");
    canvas->addComponent<Canvas>();
    auto stick = [&](const char* name, Vec2 anchor, Vec2 pos, int player) {
      Object* o = scene.create(name, canvas);
      place(o, anchor, pos, {400, 400});
      auto* j = o->addComponent<Joystick>();
      j->player = player;
      Object* h = scene.create("Handle", o);
      j->handle = place(h, {0.5f, 0.5f}, {0, 0}, {150, 150});
      return j;
    };
    left = stick("P1", {0, 0}, {300, 300}, 1);    // centre at (300, 780) px
    right = stick("P2", {1, 0}, {-300, 300}, 2);  // centre at (1860, 780) px
    Object* b = scene.create("Skill", canvas);
    place(b, {0.5f, 1}, {0, -100}, {200, 100});  // centre at (1080, 100) px
    b->addComponent<Image>();
    button = b->addComponent<Button>();
    button->addListener([this] { ++clicks; });
    frame();
  }
  void frame() { scene.frame(1 / 60.f); }
  void send(InputEvent e) { in->push(e); }
};

}  // namespace

TEST_F(InputFixture, TwoFingersDriveTwoJoysticksAtOnceAndReleaseReturnsToZero) {
  send(InputEvent::pointer(T::PointerDown, 1, {300, 780}));
  send(InputEvent::pointer(T::PointerDown, 2, {1860, 780}));
  send(InputEvent::pointer(T::PointerMove, 1, {400, 780}));   // half right
  send(InputEvent::pointer(T::PointerMove, 2, {1860, 380}));  // far up: clamped to 1
  frame();
  EXPECT_NEAR(left->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(left->Vertical(), 0, 1e-4f);
  EXPECT_NEAR(right->Horizontal(), 0, 1e-4f);
  EXPECT_NEAR(right->Vertical(), 1, 1e-4f);
  // The handle follows (half the base radius of 200).
  EXPECT_NEAR(left->handle->anchoredPosition.x, 100, 1e-3f);
  // Each stick keeps its own finger: finger 2 moving over the left stick does not take it.
  send(InputEvent::pointer(T::PointerMove, 2, {300, 780}));
  frame();
  EXPECT_NEAR(left->Horizontal(), 0.5f, 1e-4f);
  EXPECT_LT(right->Horizontal(), -0.99f);
  // A third finger on a held stick is refused and not given to the world either.
  send(InputEvent::pointer(T::PointerDown, 3, {310, 780}));
  frame();
  EXPECT_EQ(left->pointerId(), 1);
  EXPECT_TRUE(in->worldPointers().empty());

  send(InputEvent::pointer(T::PointerUp, 1, {400, 780}));
  frame();
  EXPECT_EQ(left->direction(), Vec2{});
  EXPECT_NEAR(left->handle->anchoredPosition.x, 0, 1e-4f);
  EXPECT_LT(right->Horizontal(), -0.99f);
  send(InputEvent::pointer(T::PointerUp, 2, {300, 780}));
  frame();
  EXPECT_EQ(right->direction(), Vec2{});
}

TEST_F(InputFixture, UiTakesPointersFirstAndTheWorldGetsTheRest) {
  send(InputEvent::pointer(T::PointerDown, 0, {1080, 100}));
  send(InputEvent::pointer(T::PointerDown, 4, {1080, 600}));  // empty middle of the screen
  frame();
  ASSERT_EQ(in->worldPointers().size(), 1u);
  EXPECT_EQ(in->worldPointers()[0].id, 4);
  EXPECT_TRUE(in->worldPointers()[0].pressed);
  send(InputEvent::pointer(T::PointerUp, 0, {1080, 100}));
  send(InputEvent::pointer(T::PointerUp, 4, {1100, 600}));
  frame();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(in->worldPointers().size(), 1u);
  EXPECT_TRUE(in->worldPointers()[0].released);
  frame();
  EXPECT_TRUE(in->worldPointers().empty());
}

TEST_F(InputFixture, KeyboardAndControllersMapOntoEachPlayersControls) {
  send(InputEvent::keyEvent(Key::W, true));
  send(InputEvent::keyEvent(Key::D, true));
  send(InputEvent::keyEvent(Key::Left, true));
  frame();
  EXPECT_NEAR(left->Horizontal(), 0.7071f, 1e-3f);
  EXPECT_NEAR(left->Vertical(), 0.7071f, 1e-3f);
  EXPECT_EQ(right->direction(), (Vec2{-1, 0}));
  // A finger on the stick wins over the keys while it holds it.
  send(InputEvent::pointer(T::PointerDown, 1, {300, 880}));
  frame();
  EXPECT_NEAR(left->Vertical(), -0.5f, 1e-4f);
  send(InputEvent::pointer(T::PointerUp, 1, {300, 880}));
  send(InputEvent::keyEvent(Key::W, false));
  send(InputEvent::keyEvent(Key::D, false));
  send(InputEvent::keyEvent(Key::Left, false));
  frame();
  EXPECT_EQ(left->direction(), Vec2{});
  EXPECT_EQ(right->direction(), Vec2{});

  // The first controller is player 1's, the second player 2's; pads report +y down.
  send(InputEvent::padConnection(10, true));
  send(InputEvent::padConnection(11, true));
  send(InputEvent::padAxis(10, PadAxis::LeftY, -1));
  send(InputEvent::padAxis(11, PadAxis::LeftX, 0.6f));
  send(InputEvent::padAxis(11, PadAxis::LeftY, 0.1f));
  frame();
  EXPECT_EQ(left->direction(), (Vec2{0, 1}));
  EXPECT_NEAR(right->Horizontal(), 0.6f, 1e-4f);
  EXPECT_NEAR(right->Vertical(), -0.1f, 1e-4f);
  // Small stick drift stays in the dead zone.
  send(InputEvent::padAxis(10, PadAxis::LeftY, 0.1f));
  frame();
  EXPECT_EQ(left->direction(), Vec2{});
  // Player 1's pad leaves: player 2 keeps the second pad.
  send(InputEvent::padConnection(10, false));
  frame();
  EXPECT_FALSE(in->hasPad(1));
  EXPECT_EQ(in->padDevice(2), 11);
}

TEST_F(InputFixture, KeysAndPadButtonsPressOnScreenButtons) {
  auto* sc = button->object().addComponent<ButtonShortcut>();
  sc->key = "J";
  sc->padButton = "X";
  sc->player = 2;
  send(InputEvent::padConnection(10, true));
  send(InputEvent::padConnection(11, true));
  frame();
  send(InputEvent::keyEvent(Key::J, true));
  frame();
  frame();  // held, not pressed again
  send(InputEvent::keyEvent(Key::J, false));
  send(InputEvent::padButton(10, PadButton::X, true));  // player 1's pad: not this button
  send(InputEvent::padButton(11, PadButton::X, true));
  frame();
  EXPECT_EQ(clicks, 2);
  // A key pressed and released within one frame still counts once.
  send(InputEvent::keyEvent(Key::J, true));
  send(InputEvent::keyEvent(Key::J, false));
  frame();
  EXPECT_EQ(clicks, 3);
  button->interactable = false;
  send(InputEvent::keyEvent(Key::J, true));
  frame();
  EXPECT_EQ(clicks, 3);
}
