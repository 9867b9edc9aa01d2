// The command line of a campaign level: --level N plays level N of the campaign (pressing its
// button on the level grid), --summary FILE writes the state of the level matches as JSON when
// the run ends.

#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/MatchLog.h"

namespace hb {
namespace {

constexpr const char* kLevelFlag = "--level";
constexpr const char* kSummaryFlag = "--summary";

int levelOf(const Options& o) {
  return std::stoi(o.value(kLevelFlag, "0"));
}

// Level matches ran in this run: one was started from the command line, one is running, or
// one has finished.
bool playedLevels(const Scene& s, const Options& o) {
  if (o.has(kLevelFlag) || s.findObjectOfType<Local>()) return true;
  const MatchLog* log = s.findObjectOfType<MatchLog>();
  return log && !log->entries.empty();
}

const bool kRegistered = [] {
  CommandLine::addFlag({kLevelFlag, "N", "play level N of the campaign (1 = Beginner 1)",
                        [](Options& o, const std::string& v) -> std::string {
                          long long n = 0;
                          std::string bad = CommandLine::parseInteger(v, 1, 45, n);
                          if (!bad.empty()) return bad;
                          o.extra[kLevelFlag] = std::to_string(n);
                          return "";
                        }});
  CommandLine::addFlag(
      {kSummaryFlag, "FILE", "write the level matches' results as JSON to FILE", {}, false});

  App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options& o, std::string* why) {
    if (!o.has(kLevelFlag)) return true;
    if (!levelExists(s, levelOf(o))) {
      if (why)
        *why = "there is no level " + std::to_string(levelOf(o)) + " in scene '" + o.scene + "'";
      return false;
    }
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
    if (!playedLevels(s, o)) return "";
    Value v = levelMatchSummary(s, levelOf(o));
    return "level=" + std::to_string(static_cast<int>(v["level"].asNumber())) +
           " result=" + v["result"].asString() +
           " kills=" + std::to_string(static_cast<int>(v["kills"].asNumber())) +
           " coins=" + std::to_string(static_cast<int>(v["coins"].asNumber())) +
           " stars=" + std::to_string(static_cast<int>(v["stars"].asNumber())) +
           " matches=" + std::to_string(v["levels"].size());
  });
  return true;
}();

}  // namespace
}  // namespace hb
