/*
 * Joins two sources of options into one run: the replay states what shapes the run, while the
 * command line says where files go. prepare() has to succeed before replay() is called, because
 * replay() dereferences an optional that is empty until the file has been read. Flags are checked
 * before a folder is made, and the destructor removes only a folder that prepare() made itself.
 */
#include "app/ReplayRun.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace hb {

namespace fs = std::filesystem;

// tempFolder_ stays empty when --data-dir named the folder, so that one survives. The error_code
// form keeps a failed removal from throwing out of the destructor.
ReplayRun::~ReplayRun() {
  if (tempFolder_.empty()) return;
  std::error_code ec;
  fs::remove_all(tempFolder_, ec);
}

bool ReplayRun::prepare(const Options& cl, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  for (const std::string& name : cl.given) {
    const FlagSpec* row = CommandLine::find(name);
    if (row && row->shapesRun && name != "--headless")
      return fail(name + " cannot go with --replay: the replay states the options of its run");
  }
  if (cl.headless && cl.window) return fail("--headless and --window contradict each other");

  std::string why;
  replay_ = Replay::read(cl.replay, &why);
  if (!replay_) return fail("cannot play the replay " + why);
  ParseResult parsed = CommandLine::parse(replay_->options);
  if (parsed.exitCode != 0)
    return fail("the options of the replay " + cl.replay +
                " do not fit this build: " + parsed.message.substr(0, parsed.message.find('\n')));
  for (const std::string& name : parsed.options.given) {
    const FlagSpec* row = CommandLine::find(name);
    if (!row || !row->shapesRun || parsed.options.help)
      return fail("the replay " + cl.replay + " names " + name + ", which a replay may not");
  }

  // The replay's options are the base. The place fields are then overwritten even with empty
  // values, so none of them comes from the replay.
  options_ = parsed.options;
  options_.given = cl.given;
  options_.replay = cl.replay;
  options_.record = cl.record;
  options_.dump = cl.dump;
  options_.dataRoot = cl.dataRoot;
  for (const auto& [name, value] : cl.extra) {
    const FlagSpec* row = CommandLine::find(name);
    if (row && !row->shapesRun) options_.extra[name] = value;
  }
  if (cl.headless) options_.headless = true;
  if (cl.window) options_.headless = false;
  // The replay lasts as long as its recording.
  options_.frames = static_cast<long long>(replay_->frames.size());
  // A window run then gets a frame limit too, instead of -1.
  options_.framesGiven = true;

  // The data folder: the files the recorded run found, in a folder nobody else uses.
  std::error_code ec;
  std::string folder = cl.dataDir;
  if (folder.empty()) {
    // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
    std::string pattern = (fs::temp_directory_path(ec) / "hingebrawl-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fail("cannot make a temporary data folder for the replay");
    folder = tempFolder_ = pattern;
  } else if (fs::exists(folder, ec) &&
             !(fs::is_directory(folder, ec) && fs::is_empty(folder, ec))) {
    // A plain file at this path ends here too. A missing or empty folder goes on to
    // create_directories, which accepts an existing folder without error.
    return fail("--data-dir " + folder +
                " is not empty: a replay brings its own saves and needs a new or empty folder");
  } else if (fs::create_directories(folder, ec); ec) {
    return fail("cannot make the data folder " + folder + ": " + ec.message());
  }
  for (const auto& [name, bytes] : replay_->saves) {
    std::ofstream out(fs::path(folder) / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return fail("cannot write " + name + " into the data folder " + folder);
  }
  options_.dataDir = folder;
  return true;
}

}  // namespace hb
