#pragma once
#include "engine/core/Scene.h"
#include "engine/data/Storage.h"

namespace hb {

/// Tells the player on screen, once per problem, that progress is not reaching the disk: the
/// data folder refuses writes, or another copy of the game holds it. Watches Storage's write
/// health each frame and posts the game's wording on the scene's NoticeBanner; its one-line
/// reminder stays until a write succeeds again.
class SaveProblemNotice : public SceneSystem {
 public:
  /// A problem the folder already has when the scene starts is shown on the first frame.
  explicit SaveProblemNotice(const Storage& storage);
  void lateUpdate(Scene& scene) override;

  static constexpr float kSeconds = 12;

 private:
  const Storage& storage_;
  unsigned long seen_;
  bool reminding_ = false;
};

}  // namespace hb
