#pragma once
#include <array>
#include <string>
#include <string_view>

namespace hb {

class Prefs;
class Scene;

/// Every stored-preference key of the game, with its type. An absent int reads 0 and an absent
/// string "". For the keys marked `absenceMatters`, callers ask `exists()` first, because the
/// key's absence means something of its own (no level cleared yet, never rated...).
class StoredPrefs {
 public:
  enum class Type { Int, String };

  /// Each key reads and writes the preferences it is given, or those of the scene given.
  struct IntKey {
    std::string_view name;
    bool absenceMatters;
    int get(Prefs& prefs) const;
    void set(Prefs& prefs, int value) const;
    bool exists(Prefs& prefs) const;
    void remove(Prefs& prefs) const;
    int get(Scene& scene) const;
    void set(Scene& scene, int value) const;
    bool exists(Scene& scene) const;
    void remove(Scene& scene) const;
  };
  struct StringKey {
    std::string_view name;
    bool absenceMatters;
    std::string get(Prefs& prefs) const;
    void set(Prefs& prefs, std::string_view value) const;
    bool exists(Prefs& prefs) const;
    void remove(Prefs& prefs) const;
    std::string get(Scene& scene) const;
    void set(Scene& scene, std::string_view value) const;
    bool exists(Scene& scene) const;
    void remove(Scene& scene) const;
  };

  /// The coin wallet.
  static constexpr IntKey AllCoins{"AllCoins", false};
  /// "true" once the player opened the store listing to rate the game.
  static constexpr StringKey rate{"rate", true};
  /// "true" once the player opened the social page.
  static constexpr StringKey like{"like", true};
  /// Rewarded coin videos counted toward the store's daily limit.
  static constexpr IntKey videoStore{"videoStore", true};
  /// Rewarded weapon videos watched in total (the weapon store writes 0 when absent).
  static constexpr IntKey CountVideo{"CountVideo", true};
  /// Cleared levels; unlocks level weapons.
  static constexpr IntKey level{"level", true};
  /// Prize videos watched at the wheel since the last daily gift.
  static constexpr IntKey numberVideo{"numberVideo", true};
  /// Spins paid by video since the last daily gift.
  static constexpr IntKey numberVideoTurn{"numberVideoTurn", true};
  /// "true" hides the first-game overlay, "false" shows it.
  static constexpr StringKey firstGame{"firstGame", false};
  /// Moment of the last daily-gift claim, round-trip date-time text.
  static constexpr StringKey LastRewardTime{"LastRewardTime", false};
  /// Last claimed day of the daily-gift cycle, 1-based.
  static constexpr IntKey LastReward{"LastReward", false};
  /// Total number of daily-gift claims.
  static constexpr IntKey LastPackage{"LastPackage", false};
  /// Moment from which the free-spin interval counts, round-trip date-time text.
  static constexpr StringKey TimedRewardsTime{"TimedRewardsTime", false};
  /// 1 once the player accepted the consent screen.
  static constexpr IntKey GDPRSET{"GDPRSET", false};

  struct KeyInfo {
    std::string_view name;
    Type type;
    bool absenceMatters;
  };
  /// The whole table, in the order above.
  static const std::array<KeyInfo, 14>& all();
};

}  // namespace hb
