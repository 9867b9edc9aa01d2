#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Gui.h"

namespace hb {

class Scene;

/// A message the player must see at once, drawn over everything (world, UI, other overlays)
/// as a strip across the upper part of the screen for a few seconds. It counts real time, so a
/// paused game still takes it away. One per scene is enough: post() reuses it.
class NoticeBanner : public Component, public GuiDrawer {
  HB_COMPONENT(NoticeBanner)
 public:
  /// The scene's banner (made on an object of its own when there is none yet) showing `lines`
  /// for `seconds`, in place of whatever it showed.
  static NoticeBanner& post(Scene& scene, std::vector<std::string> lines, float seconds);

  void show(std::vector<std::string> lines, float seconds);
  bool showing() const { return remaining_ > 0 && !lines.empty(); }
  float remaining() const { return remaining_; }

  /// The text, one entry per line; the first stands out as the headline.
  std::vector<std::string> lines;
  /// Where the strip starts, as a share of the screen height from the top (below the HUD row).
  float top = 0.2f;
  Color background{0.45f, 0.07f, 0.07f, 0.92f};
  Color headline{1, 0.9f, 0.35f, 1};
  Color body{1, 1, 1, 1};

  void onUpdate() override;
  void onGUI(Gui& gui) override;

  static constexpr const char* kObjectName = "NoticeBanner";

 private:
  float remaining_ = 0;
};

}  // namespace hb
