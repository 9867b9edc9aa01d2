#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Replay.h"

namespace hb {

/// Turns `--replay FILE` into a run: reads the file, takes the run's options from it and the
/// flags that only say where things go (--data-dir, --dump, --screenshot...) from the command
/// line, and gives the run a data folder holding the files the recorded run started from.
/// The data folder is a fresh temporary one, removed afterwards, unless --data-dir names a new
/// or empty folder: a replay never writes over somebody's saves.
class ReplayRun {
 public:
  ReplayRun() = default;
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  /// False, with why, for a file that is no replay, options that do not fit it, or a data
  /// folder that cannot be prepared.
  bool prepare(const Options& commandLine, std::string* error);
  const Options& options() const { return options_; }
  const Replay& replay() const { return *replay_; }

 private:
  Options options_;
  std::optional<Replay> replay_;
  std::string tempFolder_;
};

}  // namespace hb
