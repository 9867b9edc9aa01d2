#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Image;
class StarController;

/// A level button of the level grid: the level's best stars and the templates that start it.
/// The star keeper loads `IsStar` from the star file and writes it back through `Save`.
/// (Button faces, tier lock and starting the level come with the level grid.)
class Phase : public Component {
  HB_COMPONENT(Phase)
 public:
  /// The star keeper among the parents.
  Ref<StarController> StarC;
  /// Best stars, 0..3 (stored in the star file).
  int IsStar = 0;
  /// Stars of the match now running for this level (written every frame by the match).
  int IsStarClone = 0;
  /// Cleared: IsStar > 0.
  bool checkClear = false;
  /// Sprite names: earned and unearned star.
  std::string starGold, starSilve;
  /// Sprite names of the faces: cleared, next to play, open, locked.
  std::string Phase1, Phase2, Phase3, Phase4;
  Ref<Image> star1, star2, star3;
  /// The button's label.
  Ref<Object> text;
  /// The button's own image.
  Ref<Image> Me;
  /// Next to play.
  bool checkNext = false;
  /// The tier is open.
  bool checkUnlock = false;
  /// Template of the level (carries its match controller).
  Ref<Object> wave;
  /// Template of the player fighter.
  Ref<Object> Played;
  Ref<StarController> starController;

  /// Copies IsStar into this level's entries of the star keeper and writes the star file.
  void Save();
  /// Keeps the better of the stored stars and those of the running match, and writes them.
  void Save2();

  void onCreate() override;
  void onStart() override;
};

}  // namespace hb
