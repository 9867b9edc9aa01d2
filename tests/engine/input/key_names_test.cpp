/*
 * Follows the names of keys and pad buttons from plain lookup to a clicked button. The lookups
 * answer Key::Unknown or PadButton::Count for a name they do not know. The fixture puts such names
 * into a scene file, where a bad one fails the load, while a name assigned in code bypasses the
 * loader and is reported in the log instead. Log echo is a global switch, so whoever turns it off
 * here turns it on again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/ButtonShortcut.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "support/temp_dir.h"

using namespace hb;

namespace {

TEST(KeyNames, EveryKeyAndButtonReadsBackFromItsOwnName) {
  // Walking the enum by number covers a key added before Count without a change here. Two keys
  // sharing one name would fail, as the lookup can return just one of them. Pad buttons start at 0
  // because their "not found" value is Count, at the end.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  }
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
    PadButton b = static_cast<PadButton>(i);
    EXPECT_EQ(padButtonFromName(padButtonName(b)), b) << padButtonName(b);
  }
}

TEST(KeyNames, AliasesAndCaseReachTheSameKeys) {
  struct Case {
    const char* name;
    Key key;
  };
  // The first entry spells out Case because the list's type is deduced from it; the bare braces
  // after it convert to that type.
  for (const Case& c : {Case{"Num1", Key::Num1},
                        {"num4", Key::Num4},
                        {"1", Key::Num1},
                        {"Digit0", Key::Num0},
                        {"Kp7", Key::Kp7},
                        {"Numpad7", Key::Kp7},
                        {"Keypad7", Key::Kp7},
                        {"NumpadEnter", Key::KpEnter},
                        {"Enter", Key::Return},
                        {"ESC", Key::Escape},
                        {"Spacebar", Key::Space},
                        {"ArrowLeft", Key::Left},
                        {"LShift", Key::LeftShift},
                        {"RightControl", Key::RightCtrl},
                        {",", Key::Comma},
                        {"=", Key::Equals}})
    EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
  // Near misses: "Num10" and "11" have a digit too many and "Kp" has none, so matching just the
  // start of a name is not enough.
  for (const char* bad : {"", "Unknown", "Num10", "Numb1", "F13", "11", "Kp"})
    EXPECT_EQ(keyFromName(bad), Key::Unknown) << bad;

  EXPECT_EQ(padButtonFromName("LB"), PadButton::LeftShoulder);
  EXPECT_EQ(padButtonFromName("south"), PadButton::A);
  EXPECT_EQ(padButtonFromName("Select"), PadButton::Back);
  EXPECT_EQ(padButtonFromName("Up"), PadButton::DpadUp);
  EXPECT_EQ(padButtonFromName("Triangle"), PadButton::Count);
}

// A scene file with one button and its shortcut, as the battle screen writes them.
struct ShortcutLoad : testing::Test {
  support::TempDir dir;
  Scene scene;
  AssetRegistry assets;
  std::string file;

  // Both names are pasted into the JSON as they are, so a quote or backslash in them would break
  // the file. Echo is back on before returning, so a failed ASSERT in the caller cannot leave it
  // off.
  LoadResult load(const std::string& key, const std::string& pad) {
    Log::setEcho(false);
    file =
        dir.write("keys.json", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Spell1", "components": [{"type": "Button"},
          {"type": "ButtonShortcut", "key": ")" +
                                   key + R"(", "padButton": ")" + pad + R"(", "player": 1}]}]}]})");
    LoadResult r = loadScene(scene, file, assets);
    Log::setEcho(true);
    return r;
  }
};

TEST_F(ShortcutLoad, AnUnknownNameFailsTheLoadNamingFileObjectFieldAndName) {
  LoadResult r = load("Numb1", "Triangle");
  // Two errors from one load: the first bad name does not stop the second from being reported.
  ASSERT_EQ(r.errors.size(), 2u) << r.text();
  auto lineWith = [&](const char* field) {
    for (const auto& e : r.errors)
      if (e.find(field) != std::string::npos) return e;
    return std::string();
  };
  // The quoted field name matters: the padButton line also contains the word key, so a search for
  // that alone could pick the wrong line.
  std::string key = lineWith("key 'key'"), pad = lineWith("key 'padButton'");
  for (const char* part : {"keys.json", "Canvas/Spell1", "ButtonShortcut", "'Numb1'"})
    EXPECT_NE(key.find(part), std::string::npos) << part << " in " << r.text();
  EXPECT_NE(pad.find("'Triangle'"), std::string::npos) << r.text();
  EXPECT_EQ(scene.findByName("Spell1"), nullptr);  // nothing of a failed load is kept
}

TEST_F(ShortcutLoad, NumOnePressesTheButton) {
  LoadResult r = load("Num1", "");
  ASSERT_TRUE(r.ok()) << r.text();
  // Added after the load, so the shortcut cannot depend on an input system being there while the
  // file is read.
  InputSystem* in = scene.addSystem(std::make_unique<InputSystem>());
  Object* o = scene.findByName("Spell1");
  ASSERT_NE(o, nullptr);
  int clicks = 0;
  o->getComponent<Button>()->addListener([&] { ++clicks; });
  scene.frame(1 / 60.f);
  in->push(InputEvent::keyEvent(Key::Num2, true));  // another key: nothing
  scene.frame(1 / 60.f);
  EXPECT_EQ(clicks, 0);
  // Num2 is still down here, so Num1 has to count while another key is held.
  in->push(InputEvent::keyEvent(Key::Num1, true));
  scene.frame(1 / 60.f);
  EXPECT_EQ(clicks, 1);
}

TEST(ButtonShortcut, AnUnknownNameSetFromCodeIsLoggedOnce) {
  Log::setEcho(false);
  Log::Capture log;
  Scene scene;
  scene.addSystem(std::make_unique<InputSystem>());
  Object* o = scene.create("Skill");
  o->addComponent<Button>();
  // The name is set after addComponent has returned, so the shortcut has to look at it later,
  // during a frame. Five frames with the same bad name must still give one log line.
  o->addComponent<ButtonShortcut>()->key = "Jay";
  for (int i = 0; i < 5; ++i) scene.frame(1 / 60.f);
  Log::setEcho(true);
  EXPECT_EQ(log.count("unknown key name 'Jay'"), 1);
}

}  // namespace
