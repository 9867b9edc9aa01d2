#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"

namespace hb {

/// One shape of a procedural sprite, in the sprite's units (origin at its centre, y up).
struct SpriteLayer {
  enum class Shape { Box, Circle, Capsule, Polygon };
  enum class Gradient { None, Vertical, Horizontal, Radial };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};
  Vec2 offset;
  /// Corner radius of a box, units.
  float radius = 0;
  /// Polygon corners, units.
  std::vector<Vec2> points;
  Color color{1, 1, 1, 1};
  /// Gradient from `color` (bottom, left or centre) to `color2`.
  Gradient gradient = Gradient::None;
  Color color2{1, 1, 1, 1};
  /// Outline width inside the shape's edge, units; 0 for none.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};
};

/// A sprite as described in data/sprites.json.
struct SpriteDef {
  std::string name;
  /// Size in world units when drawn at scale 1.
  Vec2 size{1, 1};
  /// The point of the sprite at the object's position, as a fraction of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// Texture resolution, pixels per unit (0: the library's default).
  float pixelsPerUnit = 0;
  std::vector<SpriteLayer> layers;
};

/// A rasterised sprite: straight-alpha RGBA bytes, row 0 at the top.
struct SpriteImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
};

/// The procedural sprites of the game, described in data and rasterised once on first use
/// (antialiased signed-distance shapes: boxes, rounded boxes, circles, capsules, polygons, with
/// outlines and gradients). Built-in "white", "circle" and "softCircle" always exist.
/// One per game, among the scene's services (scene.service<SpriteLibrary>()).
class SpriteLibrary {
 public:
  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  /// Adds the sprites of a sprites.json file; false (and `error` says why) on bad data.
  bool loadFile(const std::string& path, std::string* error = nullptr);
  /// The game's art of data root `root`: sprites.json, then each file of sprites/ in name
  /// order (one file per family of art); files that are not there are skipped.
  bool loadDataRoot(const std::string& root, std::string* error = nullptr);
  /// The same from JSON text (tests).
  bool loadJson(const std::string& text, std::string* error = nullptr);
  void add(SpriteDef def);
  bool has(const std::string& name) const;
  const SpriteDef* find(const std::string& name) const;
  /// The sprite's own size in pixels (size times pixels per unit), for UI images drawn at
  /// native size; (0, 0) for an unknown name.
  Vec2 nativeSize(const std::string& name) const;
  /// The rasterised image, made on first request; nullptr for an unknown name.
  const SpriteImage* image(const std::string& name);
  /// Bumped whenever definitions change (renderers drop their textures then).
  unsigned revision() const { return revision_; }

  float defaultPixelsPerUnit = 128;
  /// Longest texture side; larger sprites are rasterised at a lower resolution.
  int maxTextureSide = 2048;

  static SpriteImage rasterise(const SpriteDef& def, float defaultPpu, int maxSide);

  /// Starts rasterising every sprite not made yet on `threads` threads of its own, so that the
  /// first frame finds them ready; image() waits for one that is being made. Changing the
  /// definitions (add, load) first waits for the threads. For a window's start.
  /// With `cachedLater`, the threads first make only what the cache folder does not hold, and
  /// read the rest from it once readCachedInBackground() is called: reading every cached image
  /// at once while the window opens slows the opening more than the few the first frame draws
  /// cost when read on request.
  void rasteriseInBackground(int threads, bool cachedLater = false);
  /// Lets the background threads go on to the cached images (see rasteriseInBackground()).
  void readCachedInBackground();
  /// Waits until the background threads are done, cached images read too (nothing to wait for
  /// when none run).
  void finishBackground();
  /// Keeps every image made in `folder` too, named by a hash of its definition and of the
  /// rasteriser's settings, and reads it back from there instead of making it again; empty
  /// (the default) keeps nothing. A file that does not read back whole is made again.
  void setCacheFolder(std::string folder);
  /// The file an image of `def` is kept in under the cache folder.
  std::string cacheFile(const SpriteDef& def) const;

 private:
  /// One sprite of a background run: 0 waiting, 1 being made, 2 made.
  struct Job {
    std::string name;
    const SpriteDef* def;
    std::atomic<int> state{0};
    std::unique_ptr<SpriteImage> image;
  };
  void runJob(Job& job);
  /// Read from the cache folder, or rasterised (and written there).
  std::unique_ptr<SpriteImage> make(const SpriteDef& def) const;
  std::string cacheFolder_;
  std::map<std::string, SpriteDef, std::less<>> defs_;
  std::map<std::string, std::unique_ptr<SpriteImage>, std::less<>> images_;
  unsigned revision_ = 0;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::map<std::string, Job*, std::less<>> jobByName_;
  std::atomic<size_t> nextJob_{0};
  std::atomic<size_t> nextCachedJob_{0};
  std::atomic<bool> stop_{false};
  bool readCached_ = true;  // guarded by doneMutex_
  std::vector<std::thread> workers_;
  std::mutex doneMutex_;
  std::condition_variable done_;
};

}  // namespace hb
