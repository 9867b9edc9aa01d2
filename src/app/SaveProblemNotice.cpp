/*
 * Compares Storage's problem count with the last one handled and posts a banner when it has
 * changed. The constructor sets the starting count, and lateUpdate() then either announces a
 * change or, with none, clears the reminder after writes recover.
 */
#include "app/SaveProblemNotice.h"

#include "engine/data/Storage.h"
#include "engine/gfx/NoticeBanner.h"

namespace hb {

SaveProblemNotice::SaveProblemNotice(const Storage& storage) : storage_(storage) {
  const Storage::Health& h = storage_.health();
  // With 3 problems and writes still failing, seen_ starts at 2, so the first update posts a
  // notice. If writes have recovered it starts at 3 and the old problem stays quiet.
  seen_ = h.problems - (h.failing ? 1 : 0);
}

void SaveProblemNotice::lateUpdate(Scene& scene) {
  const Storage::Health& h = storage_.health();
  if (h.problems == seen_) {
    // A write got through again: progress is kept from here on, the reminder goes.
    if (reminding_ && !h.failing) {
      if (auto* banner = scene.findObjectOfType<NoticeBanner>()) banner->clear();
      reminding_ = false;
    }
    return;
  }
  // Takes the whole count at once, so several problems between two updates give one notice.
  seen_ = h.problems;
  reminding_ = true;
  if (h.inUseElsewhere)
    NoticeBanner::post(scene,
                       {"Progress will not be saved",
                        "Another copy of the game is using its data folder: nothing done here "
                        "is kept.",
                        "Close the other copy, then start this one again."},
                       kSeconds, "Progress is not being saved (another copy of the game is open)");
  else
    NoticeBanner::post(scene,
                       {"Progress cannot be saved",
                        "The game cannot write to its data folder (read-only, or the disk is "
                        "full):",
                        "what you win now is lost when the game closes."},
                       kSeconds, "Progress is not being saved");
}

}  // namespace hb
