// The command line of the bot: --autoplay lets the player bot play the player's side with the
// on-screen controls.

#include "app/App.h"
#include "app/CommandLine.h"
#include "bot/PlayerBot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hb {
namespace {

constexpr const char* kAutoplayFlag = "--autoplay";
// Seconds of the result face shown before a bot's headless run ends.
constexpr float kVerdictSeconds = 2;

const bool kRegistered = [] {
  CommandLine::addFlag(
      {kAutoplayFlag, "", "let the bot play the player with the on-screen controls", {}});
  App::addSceneSetup("*", App::Stage::AfterLoad, [](Scene& s, const Options& o, std::string*) {
    if (!o.has(kAutoplayFlag)) return true;
    s.create("PlayerBot")->addComponent<PlayerBot>();
    Log::info("autoplay: the bot plays the player");
    return true;
  });
  // A bot run that fails keeps its replay, so that the failure can be watched again.
  App::addRecordOnFailure([](const Options& o) { return o.has(kAutoplayFlag); });
  // A bot's headless match ends a little after its verdict, instead of idling to --frames.
  App::addStopCondition([](const Scene& s, const Options& o) {
    if (!o.has(kAutoplayFlag)) return false;
    PlayerBot* bot = s.findObjectOfType<PlayerBot>();
    return bot && bot->verdictFor >= kVerdictSeconds;
  });
  App::addSummaryField([](const Scene& s, const Options& o) -> std::string {
    if (!o.has(kAutoplayFlag)) return "";
    PlayerBot* bot = s.findObjectOfType<PlayerBot>();
    if (!bot) return "bot=none";
    return "bot.swings=" + std::to_string(bot->swings) + " bot.taps=" + std::to_string(bot->taps);
  });
  return true;
}();

}  // namespace
}  // namespace hb
