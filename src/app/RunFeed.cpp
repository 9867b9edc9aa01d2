/*
 * Decides what input each frame of a run gets and keeps the record of it. start() opens the record
 * if one is wanted, beforeFrame() then runs ahead of each frame, endScene() writes the last line
 * and compares hashes, and finish() settles whether the file stays. frames_ links these steps: it
 * is the index of the next replay frame and, at the end, tells whether the whole recording was
 * played. abandon() takes the place of the last steps when the run does not happen.
 */
#include "app/RunFeed.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "app/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Storage.h"
#include "engine/input/InputSystem.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

/// Temp files of interrupted writes and lock files say nothing about the game's state.
bool isSaveFile(const std::string& name) {
  return name.find(".tmp-") == std::string::npos && name.find(".lock") == std::string::npos;
}

std::string automaticPath(const Options& o, std::string* error) {
  // The process id separates programs running at once, and the counter separates runs within one
  // process: the second record of process 4321 ends in "-4321-2.replay".
  static int counter = 0;
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec) / "hingebrawl-replays";
  fs::create_directories(dir, ec);
  if (ec) {
    if (error) *error = "cannot make the folder " + dir.string() + ": " + ec.message();
    return "";
  }
  std::string name = o.scene + "-seed" + std::to_string(o.seed) + (o.monkey ? "-monkey" : "") +
                     "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".replay";
  return (dir / name).string();
}

}  // namespace

RunFeed::RunFeed(const Options& o, const Replay* playing, Storage& storage)
    : o_(o), playing_(playing), storage_(storage) {
  // A recording already holds the monkey's events, so a second monkey during playback would add
  // them twice.
  if (o.monkey > 0 && !playing) monkey_ = std::make_unique<Monkey>(o.seed, o.monkey);
}

std::vector<std::string> RunFeed::shapingOptions(const Options& o) {
  std::vector<std::string> v = {"--scene=" + o.scene, "--seed=" + std::to_string(o.seed)};
  // A headless run states its length even when --frames was not typed.
  if (o.headless || o.framesGiven) v.push_back("--frames=" + std::to_string(o.frames));
  if (o.headless) v.push_back("--headless");
  if (o.monkey) v.push_back("--monkey=" + std::to_string(o.monkey));
  for (const auto& [name, value] : o.extra) {
    const FlagSpec* row = CommandLine::find(name);
    if (!row || !row->shapesRun) continue;
    // A flag without a value name is written bare, like "--autoplay"; others become "name=value".
    v.push_back(row->valueName.empty() ? name : name + "=" + value);
  }
  return v;
}

std::map<std::string, std::string> RunFeed::savedFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // A folder that cannot be opened sets ec and yields no entries, so the result is an empty map
  // and not an exception.
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || !isSaveFile(name) || name.empty() || name[0] == '.') continue;
    // On an error file_size returns the largest possible number, so a file whose size cannot be
    // read is skipped here as well.
    if (e.file_size(ec) > Replay::kMaxSaveBytes || files.size() >= Replay::kMaxSaves) {
      Log::info("replay: " + name + " is not kept in the replay (too large or too many files)");
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

bool RunFeed::start(bool recordOnFailure, std::string* error) {
  std::string path = o_.record;
  if (path.empty()) {
    // Without --record, a playback leaves no record, and neither does a plain run that nobody
    // asked to record on failure.
    if (playing_ || (!monkey_ && !recordOnFailure)) return true;
    path = automaticPath(o_, error);
    if (path.empty()) return false;
    automatic_ = true;
    // A monkey's record is kept even after exit code 0; other automatic records stay only after a
    // failure.
    keepAlways_ = monkey_ != nullptr;
  }
  writer_ = ReplayWriter::open(path, shapingOptions(o_), savedFiles(storage_.folder()), error);
  if (!writer_) return false;
  if (automatic_) Log::info("recording the run to " + path);
  return true;
}

bool RunFeed::beforeFrame(Scene& scene, FrameInput& in) {
  if (playing_) {
    if (frames_ >= static_cast<long long>(playing_->frames.size())) return false;
    in = playing_->frames[static_cast<size_t>(frames_)];
    in.paced = true;
  }
  if (monkey_) {
    // The countdown starts only once done() is true, as && skips it before that. From 60 it lets
    // 60 more frames through, and the next call finds 0 and ends the run.
    if (monkey_->done() && settle_-- <= 0) return false;
    monkey_->addTo(scene, in);
  }
  // Comes after both stops, so a refused frame is neither counted nor recorded.
  ++frames_;
  if (writer_) {
    const InputSystem* input = InputSystem::of(scene);
    Vec2 seen = in.screen ? *in.screen : input ? input->screenSize() : Vec2{};
    // Written after the monkey has added its events, so the file holds the frame's complete input.
    writer_->frame(in, seen);
  }
  return true;
}

bool RunFeed::endScene(uint64_t hash, std::string* error) {
  // Written before the comparison, so a record made during playback gets its end line whatever the
  // outcome.
  if (writer_) writer_->end(hash);
  if (!playing_) return true;
  auto recorded = static_cast<long long>(playing_->frames.size());
  if (!playing_->end) {
    Log::info("replay: the recording has no end (its run stopped abruptly); all " +
              std::to_string(recorded) + " recorded frames were played");
    return true;
  }
  // The recorded hash belongs to the last recorded frame, so after 40 of 100 frames a difference
  // would prove nothing.
  if (frames_ < recorded) {
    Log::info("replay: stopped at frame " + std::to_string(frames_) + " of " +
              std::to_string(recorded) + "; the end state was not compared");
    return true;
  }
  if (hash == playing_->end->hash) {
    Log::info("replay: the run ended in the recorded state");
    return true;
  }
  if (error)
    *error = "the replay ended in another state than the recorded run: hash " +
             StateHash::text(hash) + ", recorded " + StateHash::text(playing_->end->hash);
  return false;
}

void RunFeed::abandon() {
  if (!writer_) return;
  writer_->close();
  std::error_code ec;
  if (automatic_) fs::remove(writer_->path(), ec);
  // With no writer left, a later finish() returns its code unchanged.
  writer_.reset();
}

int RunFeed::finish(int code, std::ostream& err) {
  if (!writer_) return code;
  bool written = writer_->close();
  const std::string& path = writer_->path();
  if (!automatic_) {
    if (written) return code;
    err << "hingebrawl: cannot write the replay " << path << "\n";
    // The run's own failure code wins: 3 stays 3, and only 0 becomes 1.
    return code ? code : 1;
  }
  if (code == 0 && !keepAlways_) {
    std::error_code ec;
    fs::remove(path, ec);
    return code;
  }
  if (written)
    err << "hingebrawl: the replay of this run is kept in " << path << " (hingebrawl --replay "
        << path << " plays it again)\n";
  else
    err << "hingebrawl: the replay of this run could not be written in full to " << path << "\n";
  return code;
}

}  // namespace hb
