#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/input/FrameInput.h"

namespace hb {

class Scene;

/// Drives the program with random but valid input, as a restless person with several hands
/// would: fingers that press, drag and lift (several at once), the mouse, the keys the game
/// uses and others, game controllers that come and go with their buttons and sticks, window
/// resizes, and the window losing and regaining focus. Every sequence is one a device could
/// send: a finger moves or lifts only while down, buttons only on a connected pad. A part of
/// the presses aims at widgets on screen, so that the monkey gets past the first screen.
///
/// It has its own generator (seeded from --seed), never the game's: the game's random numbers
/// stay as they are without it, and its events are recorded, not made again, in a replay.
class Monkey {
 public:
  Monkey(uint64_t seed, long long events);
  /// Adds this frame's events to `in` (whose `screen`, when set, is the window size now) and
  /// may change the window size. Does nothing once every event is sent.
  void addTo(const Scene& scene, FrameInput& in);
  bool done() const { return sent_ >= total_; }
  long long sent() const { return sent_; }

  /// At most this many fingers down at once.
  static constexpr int kMaxFingers = 5;
  static constexpr int kMaxPads = 4;

 private:
  struct Pad {
    int device = 0;
    std::vector<int> held;  // PadButton values
  };
  void send(FrameInput& in, const InputEvent& e);
  struct Touch {
    int id = 0;  // 0 the mouse, 1.. fingers
    Vec2 at;
  };
  /// Presses, drags or lifts pointer `id`.
  void pointer(const Scene& scene, FrameInput& in, int id);
  /// A finger that is not down, or one that is when all are.
  int pickFinger();
  void key(FrameInput& in);
  void pad(FrameInput& in);
  void resize(FrameInput& in);
  Vec2 anywhere();
  /// The centre of a random widget that takes presses, or anywhere when none is shown.
  Vec2 somewhereUseful(const Scene& scene);
  float uniform(float a, float b);
  int below(int n);

  std::mt19937_64 rng_;
  long long total_;
  long long sent_ = 0;
  Vec2 screen_{2160, 1080};
  std::vector<Touch> down_;
  std::vector<int> keysHeld_;
  std::vector<Pad> pads_;
  int nextPad_ = 0;
  bool focusLost_ = false;
};

}  // namespace hb
