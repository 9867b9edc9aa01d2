#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Gui.h"

namespace hb {

class Scene;

/// A message the player must see at once, drawn over everything (world, UI, other overlays)
/// as a strip across the upper part of the screen for a few seconds. It counts real time, so a
/// paused game still takes it away. When the message stays true after that (progress that keeps
/// failing to save), a one-line reminder can stay in a corner until clear(). One per scene is
/// enough: post() reuses it.
class NoticeBanner : public Component, public GuiDrawer {
  HB_COMPONENT(NoticeBanner)
 public:
  /// The scene's banner (made on an object of its own when there is none yet) showing `lines`
  /// for `seconds`, then `reminder` (if any) until cleared, in place of whatever it showed.
  static NoticeBanner& post(Scene& scene, std::vector<std::string> lines, float seconds,
                            std::string reminder = "");

  void show(std::vector<std::string> lines, float seconds, std::string reminder = "");
  /// Takes the notice and its reminder away.
  void clear();
  bool showing() const { return remaining_ > 0 && !lines.empty(); }
  bool reminding() const { return !showing() && !reminder.empty(); }
  float remaining() const { return remaining_; }

  /// The text, one entry per line; the first stands out as the headline.
  std::vector<std::string> lines;
  /// The line left on screen once the notice's time is up ("" for none).
  std::string reminder;
  /// Where the strip starts, as a share of the screen height from the top (clear of a HUD
  /// along the top edge), and where the reminder sits (its top edge).
  float top = 0.25f;
  float reminderTop = 0.93f;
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
