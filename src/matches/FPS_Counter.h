#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/gfx/Gui.h"

namespace hb {

/// Frame-rate overlay: the smoothed frame time and frame rate in red in the screen's top-left
/// corner, "16.7 ms (60 fps)". It measures real time, so it keeps counting while the game is
/// paused.
class FPS_Counter : public Component, public GuiDrawer {
  HB_COMPONENT(FPS_Counter)
 public:
  /// The smoothed frame time, seconds.
  float deltaTime = 0;

  /// What the label reads now.
  std::string label() const;

  void onUpdate() override;
  void onGUI(Gui& gui) override;
};

}  // namespace hb
