#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class Object;
class Image;
class StarController;
class CheckPhase;
class Local;

/// A level button of the level grid: shows the level's state (locked, open, next to play,
/// cleared with one to three stars), starts the level when pressed, restarts it, and revives
/// the player inside it. The star keeper loads `IsStar` from the star file; the level match
/// raises it through `Save` and `Save2`.
///
/// Faces, each physics step while the grid is shown:
///   tier closed              Phase4, no label, no stars, button disabled
///   open, cleared            Phase1 with the three stars (gold up to IsStar, silver after)
///   open, not cleared, next  Phase2
///   open, not cleared        Phase3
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
  /// The button's own image (found at start when the scene leaves it empty).
  Ref<Image> Me;
  /// Next to play (a highlight only: every level of an open tier can be played).
  bool checkNext = false;
  /// The tier page among the parents, found at start.
  Ref<CheckPhase> checkPhase;
  /// The tier is open (copied from the page).
  bool checkUnlock = false;
  /// Template of the level (carries its match controller).
  Ref<Object> wave;
  /// Template of the player fighter.
  Ref<Object> Played;
  Ref<StarController> starController;

  /// Starts the level: the battle screen, the level template, the player at its spawn point
  /// (the level button's click).
  void ActionWave() { startLevel(); }
  /// ActionWave that returns the new match (null when a template is missing; logged).
  Local* startLevel();
  /// Destroys the running level match and starts this level again.
  void ReloadWave();
  /// Revives the player in the running level: the second chance is used, a new fighter stands
  /// at the spawn point, blasts the enemies away and becomes every enemy's target.
  void RivivalPlayer();
  /// Marks the second chance used without a new fighter.
  void RivivalPlayerClone();
  /// Copies IsStar into this level's entries of the star keeper and writes the star file.
  void Save();
  /// Keeps the better of the stored stars and those of the running match, and writes them.
  void Save2();

  /// The level match running now (any level), or null.
  static Local* runningMatch(const Object& anyObject);
  /// The star keeper this button reports to.
  StarController* keeper() const;

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  void showStars(bool shown);
  void setFace(const std::string& sprite);
  void showBattleScreen();
  Object* placePlayer(Local& match);
};

}  // namespace hb
