#include "app/SaveProblemNotice.h"

#include "engine/data/Storage.h"
#include "engine/ui/NoticeBanner.h"

namespace hb {

SaveProblemNotice::SaveProblemNotice() {
  const Storage::Health& h = Storage::health();
  seen_ = h.problems - (h.failing ? 1 : 0);
}

void SaveProblemNotice::lateUpdate(Scene& scene) {
  const Storage::Health& h = Storage::health();
  if (h.problems == seen_) return;
  seen_ = h.problems;
  if (h.inUseElsewhere)
    NoticeBanner::post(scene,
                       {"Progress will not be saved",
                        "Another copy of the game is using its data folder: nothing done here "
                        "is kept.",
                        "Close the other copy, then start this one again."},
                       kSeconds);
  else
    NoticeBanner::post(scene,
                       {"Progress cannot be saved",
                        "The game cannot write to its data folder (read-only, or the disk is "
                        "full):",
                        "what you win now is lost when the game closes."},
                       kSeconds);
}

}  // namespace hb
