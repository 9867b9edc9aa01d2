#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FrameInput.h"

namespace hb {

/// Writes a replay file (the format is described in Replay.h) as the run goes: every frame's
/// line reaches the file before the frame runs, so a run that crashes leaves a replay that
/// leads up to the crash.
class ReplayWriter {
 public:
  /// Creates (replaces) `path` and writes the head: the options and the saved files.
  static std::unique_ptr<ReplayWriter> open(const std::string& path,
                                            const std::vector<std::string>& options,
                                            const std::map<std::string, std::string>& saves,
                                            std::string* error);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  /// The next frame: its seconds, the window size `screen` the scene sees in it (written when it
  /// changed), and its events. Flushed at once.
  void frame(const FrameInput& in, Vec2 screen);
  /// The last line: the frames run and the state they ended in.
  void end(uint64_t hash);
  /// Closes the file; false when anything could not be written.
  bool close();

  const std::string& path() const { return path_; }
  long long frames() const { return frames_; }
  bool ok() const { return ok_; }

 private:
  ReplayWriter() = default;
  void put(const std::string& text);

  std::string path_;
  std::FILE* file_ = nullptr;
  long long frames_ = 0;
  std::optional<Vec2> screen_;
  bool ok_ = true;
};

}  // namespace hb
