/*
 * Turns program arguments into an Options value by way of a table of flags. parse walks the
 * arguments once, looks each name up and hands its value to the row's apply function, or stores it
 * in Options::extra when the row has none. The table is the built-in rows followed by those
 * registered through addFlag, so a row must be registered before parse, usage or find can see it.
 * Errors travel as strings: an empty one means success, and the first non-empty one ends parsing
 * with exit code 2.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace hb {

namespace {

// A static inside a function is built on first use, so addFlag works from static initializers of
// other files whatever order they run in.
std::vector<FlagSpec>& added() {
  static std::vector<FlagSpec> v;
  return v;
}

// The member pointer lets the text flags share one check. An empty value, as from "--scene=", is
// refused and leaves the field as it was.
std::string setString(std::string Options::*field, const char* what, Options& o,
                      const std::string& v) {
  if (v.empty()) return std::string(what) + " must not be empty";
  o.*field = v;
  return "";
}

const std::vector<FlagSpec>& builtIn() {
  static const std::vector<FlagSpec> table = {
      {"--headless", "", "run without a window or sound, as fast as possible",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N",
       "number of frames to run (1/60 s each headless), default 600; bounds a window run too",
       [](Options& o, const std::string& v) {
         // Kept apart from the number, since "--frames 600" equals the default and could not be
         // told from a missing flag.
         o.framesGiven = true;
         return CommandLine::parseInteger(v, 0, std::numeric_limits<long long>::max(), o.frames);
       }},
      {"--seed", "S", "seed of the random generator, default 1",
       [](Options& o, const std::string& v) {
         // parseInteger works in long long, which ends at half the range a seed may use, so the
         // seed is read as unsigned here. A minus sign is refused.
         unsigned long long s = 0;
         auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
         if (v.empty() || ec != std::errc() || end != v.data() + v.size())
           return "'" + v + "' is not a whole number from 0 to 18446744073709551615";
         o.seed = s;
         return std::string();
       }},
      {"--data-dir", "DIR", "persistent data folder (saves, prefs); created when missing",
       [](Options& o, const std::string& v) {
         return setString(&Options::dataDir, "the data folder", o, v);
       },
       false},
      {"--scene", "NAME", "scene to load from data/scenes/NAME.json, default game",
       [](Options& o, const std::string& v) {
         return setString(&Options::scene, "the scene name", o, v);
       }},
      {"--dump", "FILE", "write the scene as JSON to FILE when the run ends",
       [](Options& o, const std::string& v) {
         return setString(&Options::dump, "the dump file name", o, v);
       },
       false},
      {"--data", "PATH", "data root holding scenes/, templates/, assets/, text/",
       [](Options& o, const std::string& v) {
         return setString(&Options::dataRoot, "the data root", o, v);
       },
       false},
      {"--record", "FILE", "write the run's replay to FILE (seed, options, input, frame times)",
       [](Options& o, const std::string& v) {
         return setString(&Options::record, "the replay file name", o, v);
       },
       false},
      {"--replay", "FILE", "play the run FILE recorded, headless or in a window",
       [](Options& o, const std::string& v) {
         return setString(&Options::replay, "the replay file name", o, v);
       },
       false},
      {"--window", "", "show a replay in a window even if it was recorded headless",
       [](Options& o, const std::string&) {
         o.window = true;
         return std::string();
       },
       false},
      {"--monkey", "N", "send N random input events from the first screen on (recorded)",
       [](Options& o, const std::string& v) {
         return CommandLine::parseInteger(v, 1, 100000000, o.monkey);
       }},
      {"--help", "", "show this help and exit",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       },
       false},
  };
  return table;
}

}  // namespace

// from_chars stops at the first character that does not fit, so the end is compared with the
// text's end: "12x" stops after 12 and fails. Overflow shows up in ec. `out` is written only on
// success.
std::string CommandLine::parseInteger(const std::string& text, long long min, long long max,
                                      long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " +
           std::to_string(max);
  out = v;
  return "";
}

// The first match wins, built-in rows before added ones. A pointer to an added row lasts only
// until the next addFlag, which may move the rows.
const FlagSpec* CommandLine::find(std::string_view name) {
  for (const auto& f : builtIn())
    if (f.name == name) return &f;
  for (const auto& f : added())
    if (f.name == name) return &f;
  return nullptr;
}

void CommandLine::addFlag(FlagSpec row) {
  added().push_back(std::move(row));
}

std::vector<FlagSpec> CommandLine::flags() {
  std::vector<FlagSpec> all = builtIn();
  all.insert(all.end(), added().begin(), added().end());
  return all;
}

std::string CommandLine::usage() {
  std::string u = "usage: hingebrawl [flags]\n";
  for (const auto& f : flags()) {
    std::string left = "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName);
    // Pads the left column to 20 characters: "  --headless" has 12 and gets 8 spaces. A longer
    // entry is not cut and pushes its help text to the right.
    if (left.size() < 20) left.resize(20, ' ');
    u += left + " " + f.help + "\n";
  }
  return u;
}

ParseResult CommandLine::parse(const std::vector<std::string>& args) {
  ParseResult r;
  std::vector<FlagSpec> table = flags();
  // Fills in the shared result and returns a copy, so options stored before the error are still in
  // it.
  auto fail = [&](std::string why) {
    r.exitCode = 2;
    r.message = "hingebrawl: " + why + "\n(try --help)";
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=' only: "--dump=a=b" gives the value "a=b". An argument without
    // leading dashes stays whole.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    // The loop does not stop at a match, so the last row of that name is used.
    const FlagSpec* row = nullptr;
    for (const auto& f : table)
      if (f.name == name) row = &f;
    if (!row) return fail("unknown flag '" + args[i] + "'");
    // Noted before the value is checked; a repeated flag is listed each time.
    r.options.given.push_back(name);
    if (row->valueName.empty()) {
      if (inlineValue) return fail(name + " takes no value");
    } else if (!inlineValue) {
      // "--dump --frames 5" lacks the dump's file name; it does not dump into "--frames".
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
        return fail(name + " needs a value (" + row->valueName + ")");
      // Moves past the value so that the loop does not take it for a flag. A single dash is
      // allowed, so "-5" gets here and is left to apply to judge.
      value = args[++i];
    }
    if (row->apply) {
      std::string why = row->apply(r.options, value);
      if (!why.empty()) return fail(name + ": " + why);
    } else {
      r.options.extra[name] = value;
    }
  }
  // Looked at after the loop, so a bad argument after --help still fails.
  if (r.options.help) r.message = usage();
  return r;
}

ParseResult CommandLine::parse(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

}  // namespace hb
