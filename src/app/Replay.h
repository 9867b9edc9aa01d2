#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/FrameInput.h"

namespace hb {

/// A recorded run, as a replay file holds it. The file is plain text, one item a line:
///
///   hingebrawl-replay 1                 first line, the format's version
///   option --level=1                    a command-line flag that shapes the run (one a line)
///   save Weapon.dat 0001ff...           a file of the data folder as the run found it, in hex
///   frame 1 0.016666668                 a frame (numbered from 1) and the seconds it stepped
///   screen 1280 640                     the window size from this frame on, pixels
///   event down 1 640 320                an input event of this frame (InputEventText words)
///   end 1234 0123456789abcdef           the frames run and the state hash they ended with
///
/// Options and saves come before the first frame; screen and event lines belong to the frame
/// above them; `end` is the last line, and missing when the recorded run stopped abruptly.
/// Numbers are written so that they read back to the same bits.
class Replay {
 public:
  /// "--flag" or "--flag=value".
  std::vector<std::string> options;
  /// Data-folder file name -> its bytes.
  std::map<std::string, std::string> saves;
  /// Frame i + 1. The window size is set on every frame (carried over from the last screen
  /// line) so that each frame stands alone.
  std::vector<FrameInput> frames;
  struct End {
    long long frames = 0;
    uint64_t hash = 0;
  };
  std::optional<End> end;

  /// Reads and checks a whole replay file; nullopt with the reason (and line) in `error`.
  static std::optional<Replay> read(const std::string& path, std::string* error);
  static std::optional<Replay> parse(const std::string& text, std::string* error);

  static constexpr const char* kHeader = "hingebrawl-replay 1";
  /// Bounds that keep a damaged or hostile file from eating the memory.
  static constexpr long long kMaxFileBytes = 256ll << 20;
  static constexpr size_t kMaxSaveBytes = 1u << 20;
  static constexpr size_t kMaxSaves = 64;
  static constexpr size_t kMaxEventsPerFrame = 10000;
  static constexpr float kMaxFrameSeconds = 10;
  static constexpr float kMaxScreen = 16384;
};

}  // namespace hb
