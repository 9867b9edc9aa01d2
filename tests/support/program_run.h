#pragma once
#include <string>
#include <vector>

namespace hb::support {

/// How one run of the hingebrawl program ended.
struct ProgramRun {
  int code = 0;
  std::string out;  // the summary line
  std::string err;  // what went to standard error, or why the command line was refused
  /// The value of a summary key ("" when absent).
  std::string key(const std::string& name) const;
  /// The summary without the given key.
  std::string summaryWithout(const std::string& name) const;
};

/// Runs the program in this process, as its command line would (the run's own storage writes
/// the preferences it left pending, as the program does when it ends).
ProgramRun runProgram(const std::vector<std::string>& args);

}  // namespace hb::support
