// Saves that do not reach the disk are not a success: the player is told on screen
// (SaveProblemNotice), and a headless run whose progress was not kept ends with exit code 1.

#include <memory>
#include <string>

#include "app/App.h"
#include "app/SaveProblemNotice.h"
#include "engine/core/Scene.h"
#include "engine/data/Storage.h"

namespace hb {
namespace {

const bool kRegistered = [] {
  App::addSceneSetup("*", App::Stage::BeforeLoad, [](Scene& s, const Options&, std::string*) {
    if (!s.system<SaveProblemNotice>())
      s.addSystem(std::make_unique<SaveProblemNotice>(s.service<Storage>()));
    return true;
  });
  App::addRunEnd([](const Scene& s, const Options& o, std::string* why) {
    Storage& storage = s.services().get<Storage>();
    if (!o.headless || !storage.savesFailed()) return true;
    const Storage::Health& h = storage.health();
    if (h.inUseElsewhere)
      *why = "nothing was saved: the data folder " + storage.folder() +
             " is in use by another copy of the game";
    else
      *why = "progress was not saved: " + std::to_string(h.failedWrites) +
             " write(s) to the data folder " + storage.folder() +
             " failed (the last one: " + h.lastError + ")";
    return false;
  });
  return true;
}();

}  // namespace
}  // namespace hb
