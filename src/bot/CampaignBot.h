#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class Object;
class Phase;
class StarController;

/// Plays the menus as a person would, with taps on the on-screen buttons only (pointer events
/// pushed into the input system; it never calls the game). While a match runs it leaves the
/// fighting to the player bot.
///
///   level grid shown      the level it wants: the first open level not yet cleared, in grid
///                         order (the one marked next); when every open level is cleared,
///                         the open level with the fewest stars. It turns the tier pages with
///                         the arrow buttons until that level's page is shown, then taps it.
///   victory face          Next
///   revival offer         the revival button when a video is there to watch; else it waits
///                         for the countdown
///   defeat face           Restart
///   pause menu            Resume
/// Between two taps it waits `thinkTime` seconds of real time, as a person reads the screen.
/// The finished matches are those of the scene's match log.
class CampaignBot : public Component {
  HB_COMPONENT(CampaignBot)
 public:
  /// Real seconds between two menu taps, and after a new screen shows.
  float thinkTime = 0.8f;
  /// Pointer id of the tapping finger.
  int finger = 23;
  /// Menu taps made.
  int taps = 0;
  /// The level last chosen on the grid (1-based), 0 before.
  int chosen = 0;
  /// Once this many matches have finished the bot leaves the last result face as it is
  /// (0: it never stops).
  int stopAfter = 0;

  /// The level the bot would play next on this grid.
  static Phase* choose(StarController& keeper);

  void onUpdate() override;

 private:
  enum class Screen { Other, Grid, Victory, Revival, Defeat, Paused };
  Screen look(StarController*& keeper) const;
  bool tap(Button* b);
  /// A button under `root` whose click calls `method`.
  static Button* buttonCalling(const Object& root, std::string_view method);
  void onGrid(StarController& keeper);

  Screen last_ = Screen::Other;
  float wait_ = 0;
};

}  // namespace hb
