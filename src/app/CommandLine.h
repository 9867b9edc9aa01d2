#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// What the command line asked for.
struct Options {
  bool headless = false;
  /// Frames to run headless (fixed 1/60 s each); a window run stops after them only when
  /// --frames was given (`framesGiven`).
  long long frames = 600;
  bool framesGiven = false;
  uint64_t seed = 1;
  /// The persistent data folder; empty: the platform's preference folder.
  std::string dataDir;
  std::string scene = "game";
  /// Where to write the scene as JSON when the run ends; empty: nowhere.
  std::string dump;
  /// The data root (scenes/, templates/, assets/, text/); empty: found next to the build.
  std::string dataRoot;
  bool help = false;
  /// Where the run's replay is written; empty: nowhere, unless the run records itself.
  std::string record;
  /// A replay to play instead of a run of its own; the file states the options.
  std::string replay;
  /// Random events the monkey sends (0: no monkey).
  long long monkey = 0;
  /// Shows a replay in a window even when it was recorded headless.
  bool window = false;
  /// The flags the command line named, in order (not their values).
  std::vector<std::string> given;

  /// Flags that game code added with CommandLine::addFlag and that have no field above:
  /// flag name -> value ("" for a switch).
  std::map<std::string, std::string, std::less<>> extra;
  bool has(std::string_view flag) const { return extra.count(flag) > 0; }
  std::string value(std::string_view flag, std::string fallback = "") const {
    auto it = extra.find(flag);
    return it == extra.end() ? fallback : it->second;
  }
};

/// One row of the flag table.
struct FlagSpec {
  /// "--frames".
  std::string name;
  /// Shown in the usage ("N", "FILE"); empty for a switch that takes no value.
  std::string valueName;
  std::string help;
  /// Stores the value; returns "" when it is fine, else what is wrong with it. Null: the value
  /// goes to Options::extra.
  std::function<std::string(Options&, const std::string& value)> apply;
  /// Whether the flag changes what happens in a run (the scene, the seed, the players): such
  /// flags are written into replays. False for flags that only say where things go.
  bool shapesRun = true;
};

struct ParseResult {
  Options options;
  /// 0: run; 2: bad command line (message says why). With --help, 0 and the usage as message.
  int exitCode = 0;
  std::string message;
};

/// The command line of the hingebrawl executable: a table of flags. Built-in flags are rows of
/// the table in CommandLine.cpp; game code adds its own from its own file with addFlag, e.g.
///   static const bool kLevelFlag = (hb::CommandLine::addFlag({"--level", "N", "...", {}}), true);
class CommandLine {
 public:
  /// `args` without the program name. Accepts "--flag value" and "--flag=value".
  static ParseResult parse(const std::vector<std::string>& args);
  static ParseResult parse(int argc, char** argv);
  static void addFlag(FlagSpec row);
  /// Built-in rows first, then the added ones.
  static std::vector<FlagSpec> flags();
  static std::string usage();
  /// The row of that flag, or nullptr.
  static const FlagSpec* find(std::string_view name);

  /// Whole numbers only, the whole text, within [min, max]; "" or what is wrong.
  static std::string parseInteger(const std::string& text, long long min, long long max,
                                  long long& out);
};

}  // namespace hb
