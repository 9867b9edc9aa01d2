#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Button;
class Object;
class Phase;
class StarController;
class StoreUI;
class Weapon;

/// Plays the menus as a person would, with taps on the on-screen buttons only (pointer events
/// pushed into the input system; it never calls the game). While a match runs it leaves the
/// fighting to the player bot.
///
///   level grid shown      the level it wants: the first open level not yet cleared, in grid
///                         order (the one marked next); when every open level is cleared,
///                         the open level with the fewest stars. It turns the tier pages with
///                         the arrow buttons until that level's page is shown, then taps it.
///   victory face          Next; Levels instead when it means to shop (below)
///   revival offer         the revival button when a video is there to watch; else it waits
///                         for the countdown
///   defeat face           Restart; Levels instead when it means to shop
///   pause menu            Resume
///   store                 shops as a thrifty player: keeps one heal and one shield in stock,
///                         buys and equips the best coin weapon it can afford with what is left
///                         (or equips a better one it owns), tops heal and shield up to two,
///                         then goes back to the grid. It scrolls the weapon grid by dragging
///                         and taps the slots, Buy, Equip, the tabs and Back.
/// Once back on the grid after a match it visits the store first when there is something to
/// buy or equip.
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
  /// Store purchases made: weapons and powers.
  int weaponsBought = 0;
  int powersBought = 0;
  /// Coins spent in the store.
  int coinsSpent = 0;
  /// Ids of the weapons bought, in order.
  std::vector<std::string> bought;
  /// Once this many matches have finished the bot leaves the last result face as it is
  /// (0: it never stops).
  int stopAfter = 0;

  /// The level the bot would play next on this grid.
  static Phase* choose(StarController& keeper);

  void onUpdate() override;

 private:
  enum class Screen { Other, Grid, Victory, Revival, Defeat, Paused, Store };
  Screen look(StarController*& keeper) const;
  bool tap(Button* b);
  /// A button under `root` whose click calls `method`.
  static Button* buttonCalling(const Object& root, std::string_view method);
  void onGrid(StarController& keeper);
  void onStore(StoreUI& store);
  /// What the bot would buy or equip with `wallet` coins: the weapon to take into battle
  /// (null when the equipped one stays) and whether a power needs topping up.
  Weapon* weaponWanted(int wallet) const;
  const char* powerWanted(int wallet) const;
  bool wantsToShop(int wallet) const;
  int wallet() const;
  /// Drags the weapon grid so that the slot comes into view; false when it is in view.
  bool scrollTo(Object& slot);
  bool tapNamed(std::string_view name);

  /// The store was visited since the last match.
  bool shopped_ = true;
  /// The weapon whose Buy was tapped.
  std::string pendingBuy_;

  Screen last_ = Screen::Other;
  float wait_ = 0;
};

}  // namespace hb
