#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/CotsumeFrom.h"

namespace hb {

class LoadData;
class ControllerSystemSkins;
class Cotsume;

/// Once before its first frame: reads the costume table "CotsumesDataNew" shipped with the game
/// and puts its numbers on the costume assets with the same id, then saves and applies the
/// costume file.
///
/// Table: one header line, then one line per costume ending in a line feed:
///   id,name,HPbase,HPmax,cost,rate,levelunlock
/// A line with an empty name is skipped; a number that does not read is 0.
///
/// Health: the table's HPbase is the least health the costume has. A saved health that the
/// player raised by upgrades is kept when it is higher, even above a lowered HPmax, so no
/// upgrade paid for is ever lost; a raised HPbase lifts every costume below it.
class LoadCotsumeEx : public Component {
  HB_COMPONENT(LoadCotsumeEx)
 public:
  Ref<LoadData> loadData;
  Ref<ControllerSystemSkins> controllerSkin;
  /// The rows read from the table.
  std::vector<CotsumeFrom> Cotsumes;

  /// The rows of a table text.
  static std::vector<CotsumeFrom> parse(std::string_view text);
  /// Puts one row's values on a costume.
  static void apply(const CotsumeFrom& row, Cotsume& c);

  void onStart() override;
};

}  // namespace hb
