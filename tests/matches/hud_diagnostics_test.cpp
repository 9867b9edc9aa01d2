/*
 * Checks two small debugging aids: a frame-time readout drawn through the Gui interface, and a
 * handler that shows or hides a group of objects. The readout is drawn by calling onGUI directly
 * on a recording Gui, so text, rectangle, font, colour and alignment can be compared without a
 * renderer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Gui.h"
#include "matches/ControllerBtnDebug.h"
#include "matches/FPS_Counter.h"

namespace {

// Keeps the last label drawn on a 1280 x 720 screen.
struct RecordingGui : hb::Gui {
  hb::Rect rect;
  std::string text;
  int fontPx = 0;
  hb::Color color;
  // Starts at a value no test expects, so the 0 checked later must come from a label call.
  int alignment = -1;
  hb::Vec2 screenSize() const override { return {1280, 720}; }
  void label(const hb::Rect& px, const std::string& t, int font, hb::Color c, int a) override {
    rect = px;
    text = t;
    fontPx = font;
    color = c;
    alignment = a;
  }
  void box(const hb::Rect&, hb::Color) override {}
};

TEST(FPS_Counter, ReadsTheSmoothedRealFrameTimeInRedInTheTopLeftCorner) {
  hb::Scene scene;
  auto* fps = scene.create("FPS")->addComponent<hb::FPS_Counter>();
  RecordingGui gui;
  fps->onGUI(gui);
  EXPECT_EQ(gui.text, "0.0 ms (0 fps)");  // nothing measured yet

  scene.time().setScale(0);  // paused: it keeps measuring real time
  // The reading is smoothed, so many equal frames are needed before it settles on 1000 / 60 = 16.7
  // ms; the later change to 1/30 s needs the same run-in.
  for (int i = 0; i < 200; ++i) scene.frame(1 / 60.f);
  fps->onGUI(gui);
  EXPECT_EQ(gui.text, "16.7 ms (60 fps)");
  EXPECT_EQ(gui.rect.x, 0);
  EXPECT_EQ(gui.rect.y, 0);
  EXPECT_EQ(gui.rect.w, 1280);
  EXPECT_EQ(gui.rect.h, 14);  // 2 * 720 / 100, whole pixels
  EXPECT_EQ(gui.fontPx, 14);
  EXPECT_EQ(gui.color, (hb::Color{1, 0, 0, 1}));
  EXPECT_EQ(gui.alignment, 0);

  for (int i = 0; i < 200; ++i) scene.frame(1 / 30.f);
  EXPECT_EQ(fps->label(), "33.3 ms (30 fps)");
}

TEST(ControllerBtnDebug, EachPressTogglesTheGroupStartingWithShowing) {
  hb::Scene scene;
  hb::Object* group = scene.create("DebugButtons");
  group->setActive(false);
  auto* toggle = scene.create("Toggle")->addComponent<hb::ControllerBtnDebug>();
  toggle->AllBtn = group;
  toggle->acti();
  EXPECT_TRUE(group->activeSelf());
  toggle->acti();
  EXPECT_FALSE(group->activeSelf());
  toggle->acti();
  EXPECT_TRUE(group->activeSelf());
}

}  // namespace
