/*
 * Puts the one-line text form of input events through both directions: an event is written to
 * words, and the words are read back into an event or refused with a reason. One table holds
 * events that must survive the round trip, the other holds lines that must fail with a given
 * message. The last two tests go beyond the parser, to key name lookup and to a FrameInput fed to
 * an InputSystem, whose events take effect only once the scene runs a frame.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/InputEventText.h"
#include "engine/input/InputSystem.h"

using namespace hb;
using T = InputEvent::Type;

namespace {

// Compares memory because == calls -0.0f and 0.0f equal, so a lost minus sign would go unnoticed.
bool sameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every kind of event reads back from its words to the same event, floats to the same bits.
TEST(InputEventText, EveryEventReadsBackExactly) {
  const InputEvent events[] = {
      InputEvent::pointer(T::PointerDown, 0, {0.1f, 1079.999f}),
      InputEvent::pointer(T::PointerMove, 5, {1.0e-7f, -0.0f}),
      InputEvent::pointer(T::PointerUp, 22, {123456.79f, 3.4028e5f}),
      InputEvent::keyEvent(Key::Space, true),
      InputEvent::keyEvent(Key::Num1, false),
      InputEvent::keyEvent(Key::KpEnter, true),
      InputEvent::padConnection(3, true),
      InputEvent::padConnection(1000000, false),
      InputEvent::padButton(2, PadButton::DpadRight, true),
      InputEvent::padButton(0, PadButton::A, false),
      InputEvent::padAxis(1, PadAxis::TriggerRight, -1.0f),
      InputEvent::padAxis(1, PadAxis::LeftY, 1.0f / 3.0f),
      InputEvent::focus(false),
      InputEvent::focus(true),
  };
  for (const InputEvent& e : events) {
    std::string text = InputEventText::write(e);
    InputEvent back;
    std::string why;
    ASSERT_TRUE(InputEventText::read(text, back, &why)) << text << ": " << why;
    // Fields that a kind of event does not use are compared too, so read must leave them as the
    // InputEvent factory functions do.
    EXPECT_EQ(back.type, e.type) << text;
    EXPECT_EQ(back.id, e.id) << text;
    EXPECT_TRUE(sameBits(back.pos.x, e.pos.x) && sameBits(back.pos.y, e.pos.y)) << text;
    EXPECT_EQ(back.key, e.key) << text;
    EXPECT_EQ(back.pad, e.pad) << text;
    EXPECT_EQ(back.button, e.button) << text;
    EXPECT_EQ(back.axis, e.axis) << text;
    EXPECT_TRUE(sameBits(back.value, e.value)) << text;
  }
  // The round trip would pass with any spelling that both sides agree on; this pins the words
  // themselves, with 640 written without decimals.
  EXPECT_EQ(InputEventText::write(InputEvent::pointer(T::PointerDown, 1, {640, 320.5f})),
            "down 1 640 320.5");
}

TEST(InputEventText, RefusesWhatNoDeviceSends) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Values are parted by exactly one space: a trailing or doubled space fails the count even when
  // three numbers are there. Ids end at 1000000, which the table above accepts for a pad, while
  // 1000001 is refused here. Key names must match exactly, so "space" fails although keyFromName
  // accepts "num0".
  const Case cases[] = {
      {"", "no event"},
      {"tap 1 2 3", "unknown event 'tap'"},
      {"down 1 2", "down takes 3 values"},
      {"down 1 2 3 4", "down takes 3 values"},
      {"down 1 2 3 ", "down takes 3 values"},
      {"down  1 2 3", "down takes 3 values"},
      {"down -1 2 3", "pointer '-1'"},
      {"down 1000001 2 3", "pointer '1000001'"},
      {"down 1 nan 3", "'nan' is not a coordinate"},
      {"down 1 inf 3", "'inf' is not a coordinate"},
      {"down 1 2e7 3", "'2e7' is not a coordinate"},
      {"move 1 0x10 3", "'0x10' is not a coordinate"},
      {"up 1 +2 3", "'+2' is not a coordinate"},
      {"key-down Unknown", "unknown key 'Unknown'"},
      {"key-down space", "unknown key 'space'"},
      {"key-up Hyper", "unknown key 'Hyper'"},
      {"key-up", "key-up takes 1 values"},
      {"pad-added x", "pad 'x'"},
      {"button-down 1 Z", "unknown pad button 'Z'"},
      {"button-up 1 Count", "unknown pad button 'Count'"},
      {"axis 1 LeftZ 0", "unknown pad axis 'LeftZ'"},
      {"axis 1 LeftX 1.5", "axis value '1.5' is not in [-1, 1]"},
      {"focus-lost now", "focus-lost takes 0 values"},
  };
  for (const Case& c : cases) {
    InputEvent e;
    std::string why;
    EXPECT_FALSE(InputEventText::read(c.text, e, &why)) << c.text;
    // Looks for the expected words anywhere in the message, so the reason may carry more text
    // around them.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
  }
}

// The battle screen's power shortcuts are named "Num1".."Num4" in its data.
TEST(InputEventText, DigitKeysAlsoGoByTheirEnumNames) {
  EXPECT_EQ(keyFromName("Num1"), Key::Num1);
  EXPECT_EQ(keyFromName("num0"), Key::Num0);
  EXPECT_EQ(keyFromName("1"), Key::Num1);
  EXPECT_EQ(keyFromName("Num"), Key::Unknown);
  EXPECT_EQ(keyFromName("Num12"), Key::Unknown);
}

TEST(InputEventText, FedFramesQueueTheirEventsAndSetTheScreen) {
  Scene scene;
  // The scene owns the system; the raw pointer is good only while the scene lives.
  auto* in = scene.addSystem(std::make_unique<InputSystem>());
  FrameInput f;
  f.events = {InputEvent::keyEvent(Key::Space, true)};
  f.screen = Vec2{800, 400};
  in->feed(f);
  EXPECT_EQ(in->screenSize().x, 800);
  EXPECT_FALSE(in->keyDown(Key::Space)) << "events wait for the frame";
  scene.frame(1 / 60.f);
  EXPECT_TRUE(in->keyPressed(Key::Space));
  in->feed(FrameInput{});
  EXPECT_EQ(in->screenSize().y, 400) << "a frame without a size keeps the last one";
}

}  // namespace
