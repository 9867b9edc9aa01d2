#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace hb {

/// Immediate drawing in window pixels over everything else, for overlays such as the frame
/// counter. Alignment: 0 upper left, 1 upper centre, 2 upper right, 3..5 middle, 6..8 lower.
class Gui {
 public:
  virtual ~Gui() = default;
  virtual Vec2 screenSize() const = 0;
  virtual void label(const Rect& px, const std::string& text, int fontPx, Color c,
                     int alignment) = 0;
  virtual void box(const Rect& px, Color c) = 0;
};

/// A component that also draws an overlay each frame (after the world and the UI).
class GuiDrawer {
 public:
  virtual ~GuiDrawer() = default;
  virtual void onGUI(Gui& gui) = 0;
};

}  // namespace hb
