// The command line of the bots: --autoplay lets the player bot play the player's side with the
// on-screen controls and the campaign bot play the menus (the level grid and the result faces);
// --matches K ends such a run a little after its K-th finished match. The app wires the bots
// in: the bots themselves know nothing of the app.

#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "bot/CampaignBot.h"
#include "bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "matches/MatchLog.h"

namespace hb {
namespace {

constexpr const char* kAutoplayFlag = "--autoplay";
constexpr const char* kMatchesFlag = "--matches";
constexpr const char* kLevelFlag = "--level";
// Seconds of the result face shown before a bot's headless run ends.
constexpr float kVerdictSeconds = 2;

// Finished matches after which a bot run ends: --matches, else one when the command line named
// the level, else none (the bot goes on until --frames).
long long matchLimit(const Options& o) {
  if (o.has(kMatchesFlag)) return std::stoll(o.value(kMatchesFlag));
  return o.has(kLevelFlag) ? 1 : 0;
}

const bool kRegistered = [] {
  CommandLine::addFlag({kAutoplayFlag,
                        "",
                        "let the bots play: the fighter, the level grid and the result faces",
                        {}});
  CommandLine::addFlag({kMatchesFlag, "K",
                        "with --autoplay, end the run 2 s after the K-th finished match "
                        "(default: 1 with --level, else only --frames ends it)",
                        [](Options& o, const std::string& v) -> std::string {
                          long long n = 0;
                          std::string bad = CommandLine::parseInteger(v, 1, 100000, n);
                          if (!bad.empty()) return bad;
                          o.extra[kMatchesFlag] = std::to_string(n);
                          return "";
                        }});
  App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options& o, std::string*) {
    if (!o.has(kAutoplayFlag)) return true;
    Object* bots = s.create("Bots");
    bots->addComponent<PlayerBot>();
    // The last match of a run stays on its result face, so that the summary shows it.
    bots->addComponent<CampaignBot>()->stopAfter = static_cast<int>(matchLimit(o));
    Log::info("autoplay: the bots play the player and the menus");
    return true;
  });
  // A bot run that fails keeps its replay, so that the failure can be watched again.
  App::addRecordOnFailure([](const Options& o) { return o.has(kAutoplayFlag); });
  App::addStopCondition([](const Scene& s, const Options& o) {
    long long limit = matchLimit(o);
    if (!o.has(kAutoplayFlag) || limit <= 0) return false;
    const MatchLog* log = s.findObjectOfType<MatchLog>();
    return log && static_cast<long long>(log->entries.size()) >= limit &&
           log->sinceLast >= kVerdictSeconds;
  });
  App::addSummaryField([](const Scene& s, const Options& o) -> std::string {
    if (!o.has(kAutoplayFlag)) return "";
    PlayerBot* bot = s.findObjectOfType<PlayerBot>();
    if (!bot) return "bot=none";
    std::string words =
        "bot.swings=" + std::to_string(bot->swings) + " bot.taps=" + std::to_string(bot->taps);
    if (const CampaignBot* menus = s.findObjectOfType<CampaignBot>())
      words += " bot.menuTaps=" + std::to_string(menus->taps) +
               " bot.weaponsBought=" + std::to_string(menus->weaponsBought) +
               " bot.powersBought=" + std::to_string(menus->powersBought) +
               " bot.coinsSpent=" + std::to_string(menus->coinsSpent);
    return words;
  });
  return true;
}();

}  // namespace
}  // namespace hb
