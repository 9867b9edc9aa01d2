#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/FrameInput.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"

namespace hb {

/// The device state of one frame. The platform layer (or a test) pushes events; at the start of
/// the frame they are applied in order: pointers go to the UI first and only the ones it does
/// not take are left for the world. Keys and controller buttons keep "held", "pressed this
/// frame" and "released this frame".
///
///   event in frame      held   pressed   released
///   down                yes    yes       no
///   (nothing)           same   no        no
///   up                  no     no        yes
///   down and up         no     yes       yes
class InputSystem : public SceneSystem {
 public:
  /// The input system of a scene, or nullptr when the scene has none.
  static InputSystem* of(const Scene& s) { return s.system<InputSystem>(); }

  void push(const InputEvent& e) { queue_.push_back(e); }
  /// A frame's input from outside the scene (device, replay, monkey): its events queue up and
  /// its screen size applies.
  void feed(const FrameInput& in);
  void beginFrame(Scene& scene) override;

  /// Window size in pixels (the UI lays out for it).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = s; }
  UiEventSystem& ui() { return ui_; }

  // Keyboard ---------------------------------------------------------------------------------
  bool keyDown(Key k) const { return key(held_, k); }
  bool keyPressed(Key k) const { return key(pressed_, k); }
  bool keyReleased(Key k) const { return key(released_, k); }

  // Pointers the UI did not take --------------------------------------------------------------
  struct Pointer {
    int id = 0;
    Vec2 position;  // window pixels
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
  };
  const std::vector<Pointer>& worldPointers() const { return pointers_; }

  // Game controllers: player n uses the pad in slot n (1-based, in order of connection; a
  // pad that reconnects takes the first free slot) --------------------------------------------
  int padCount() const;
  bool hasPad(int player) const { return padFor(player) != nullptr; }
  /// Stick and trigger values in [-1, 1]; sticks read +y downward, as the pads report them.
  float padAxis(int player, PadAxis a) const;
  bool padDown(int player, PadButton b) const;
  bool padPressed(int player, PadButton b) const;
  /// The platform's device id of a player's pad, or -1.
  int padDevice(int player) const;

  /// The kind of device the player used last.
  enum class Device { Touch, Keyboard, Pad };
  /// A pointer press, a key press, or a pad button or a stick pushed past half way, whichever
  /// came last; before any, a pad when one is connected, else touch.
  Device lastDevice() const;

  /// True between a focus loss and the next focus gain.
  bool focusLost() const { return focusLost_; }

 private:
  std::optional<Device> lastDevice_;
  static constexpr int kKeys = static_cast<int>(Key::Count);
  static constexpr int kButtons = static_cast<int>(PadButton::Count);
  static bool key(const std::array<bool, kKeys>& a, Key k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys && a[i];
  }
  struct Pad {
    int device = -1;
    std::array<float, static_cast<int>(PadAxis::Count)> axes{};
    std::array<bool, kButtons> held{}, pressed{};
  };
  const Pad* padFor(int player) const;
  Pad* padByDevice(int device);
  void apply(Scene& scene, const InputEvent& e);

  /// The scene's canvases, found again only when components were added since.
  std::vector<Ref<Canvas>> canvases_;
  unsigned long long canvasesSeen_ = ~0ull;
  std::vector<InputEvent> queue_;
  std::array<bool, kKeys> held_{}, pressed_{}, released_{};
  std::vector<Pointer> pointers_;
  std::vector<Pad> pads_;
  UiEventSystem ui_;
  Vec2 screen_{2160, 1080};
  bool focusLost_ = false;
};

}  // namespace hb
