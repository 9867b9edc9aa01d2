#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Monkey.h"
#include "app/Replay.h"
#include "app/ReplayWriter.h"
#include "engine/input/FrameInput.h"

namespace hb {

class Scene;
class Storage;

/// The input of one run besides the device, and its record: a replay played back in place of
/// the device, the monkey's events on top of it, and the replay file written as the frames go.
/// The same filter runs before every frame of a headless run and of a window run.
class RunFeed {
 public:
  /// `playing`: the replay to play back (it outlives the feed), or null.
  RunFeed(const Options& o, const Replay* playing, Storage& storage);

  /// Starts the record, once the data folder is chosen and before anything reads it: at
  /// --record, else (not when playing a replay) for a monkey run or when `recordOnFailure`, at
  /// an automatic path in the temp folder. False, with why, when the file cannot be written.
  bool start(bool recordOnFailure, std::string* error);
  /// Before each frame: the replay's frame replaces the device's, the monkey adds to it, the
  /// record writes it down. False ends the run (the replay has no more frames, or the monkey
  /// sent all its events and the scene had a second to settle).
  bool beforeFrame(Scene& scene, FrameInput& in);
  /// After the last frame, `hash` being the scene's state: ends the record and compares a
  /// replay's end with the recorded one. False, with why, when a replay ended elsewhere.
  bool endScene(uint64_t hash, std::string* error);
  /// After the run with its exit code: removes an automatic record of a run that went well,
  /// says where a kept one lies. Returns the exit code, 1 if an asked-for record failed.
  int finish(int code, std::ostream& err);

  /// The run did not happen after all: an automatic record is removed.
  void abandon();

  bool monkeyRun() const { return monkey_ != nullptr; }
  long long monkeyEvents() const { return monkey_ ? monkey_->sent() : 0; }

  /// The flags of `o` that shape its run, as a replay states them ("--seed=3", "--autoplay").
  static std::vector<std::string> shapingOptions(const Options& o);
  /// The files of the data folder a run starts from (plain names, bounded as replays are).
  static std::map<std::string, std::string> savedFiles(const std::string& folder);

  /// Frames the scene gets to settle after the monkey's last event.
  static constexpr int kSettleFrames = 60;

 private:
  const Options& o_;
  const Replay* playing_;
  Storage& storage_;
  std::unique_ptr<Monkey> monkey_;
  std::unique_ptr<ReplayWriter> writer_;
  bool automatic_ = false;
  bool keepAlways_ = false;
  long long frames_ = 0;
  long long settle_ = kSettleFrames;
};

}  // namespace hb
