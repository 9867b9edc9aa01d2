#pragma once
#include <memory>

namespace hb {

/// The bottom banner advertisement: up on the menus, down while a match or a battle screen is
/// shown. Every screen goes through `hide()` and `display()`.
///
/// Until the ad placements are built the game runs on a stand-in that shows no banner and
/// only logs each call, so the screens' banner calls can be followed in the log.
class Banner {
 public:
  /// The provider behind the banner (the ad placements, or a test's double).
  class Provider {
   public:
    virtual ~Provider() = default;
    virtual void hide() = 0;
    virtual void display() = 0;
  };

  static void hide();
  static void display();
  /// Null puts the logging stand-in back.
  static void setProvider(std::shared_ptr<Provider> p);
};

}  // namespace hb
