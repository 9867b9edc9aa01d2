// The command line of a campaign level: --level N plays level N of the campaign, --summary FILE
// writes the match's state as JSON when the run ends.

#include <memory>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/physics/PhysicsWorld.h"
#include "matches/LevelMatchSetup.h"

namespace hb {
namespace {

constexpr const char* kLevelFlag = "--level";
constexpr const char* kSummaryFlag = "--summary";
/// The scene that holds the battle screen and the level grid.
constexpr const char* kBattleScene = "battle";

int levelOf(const Options& o) {
  return std::stoi(o.value(kLevelFlag, "0"));
}

const bool kRegistered = [] {
  CommandLine::addFlag({kLevelFlag, "N", "play level N of the campaign (1 = Beginner 1)",
                        [](Options& o, const std::string& v) -> std::string {
                          long long n = 0;
                          std::string bad = CommandLine::parseInteger(v, 1, 45, n);
                          if (!bad.empty()) return bad;
                          o.extra[kLevelFlag] = std::to_string(n);
                          // Levels are played in the battle scene unless another is named.
                          if (o.scene == "game") o.scene = kBattleScene;
                          return "";
                        }});
  CommandLine::addFlag(
      {kSummaryFlag, "FILE", "write the match's result as JSON to FILE", {}, false});

  App::addSceneSetup("*", App::Stage::BeforeLoad, [](Scene& s, const Options& o, std::string*) {
    if (!o.has(kLevelFlag) || PhysicsWorld::of(s)) return true;
    auto world = std::make_unique<PhysicsWorld>();
    world->loadLayerMatrix(App::dataRoot(o) + "/physics.json");
    s.addSystem(std::move(world));
    return true;
  });
  App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options& o, std::string* why) {
    if (!o.has(kLevelFlag)) return true;
    return startLevelMatch(s, levelOf(o), why) != nullptr;
  });
  App::addRunEnd([](const Scene& s, const Options& o, std::string* why) {
    if (!o.has(kSummaryFlag)) return true;
    std::string file = o.value(kSummaryFlag);
    std::string failed;
    if (writeJson(levelMatchSummary(s, levelOf(o)), file, &failed)) return true;
    if (why) *why = "cannot write the summary " + file + ": " + failed;
    return false;
  });
  App::addSummaryField([](const Scene& s, const Options& o) -> std::string {
    if (!o.has(kLevelFlag)) return "";
    Value v = levelMatchSummary(s, levelOf(o));
    return "level=" + std::to_string(levelOf(o)) + " result=" + v["result"].asString() +
           " kills=" + std::to_string(static_cast<int>(v["kills"].asNumber())) +
           " coins=" + std::to_string(static_cast<int>(v["coins"].asNumber())) +
           " stars=" + std::to_string(static_cast<int>(v["stars"].asNumber()));
  });
  return true;
}();

}  // namespace
}  // namespace hb
