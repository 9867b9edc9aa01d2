/*
 * Turns sprite descriptions in JSON into RGBA pixels, computed from signed distances to simple
 * shapes, and keeps definitions and images by name. Parsed text becomes SpriteDefs that add()
 * stores; image() later finds the pixels or has make() produce them, which tries the disk cache
 * before rasterise(). Background threads share a list of jobs, and each job's atomic state decides
 * whether a thread or image() makes it. The maps have no lock: a thread reaches its definition
 * through the job and writes only to that job. finishBackground() must therefore run before
 * definitions or the cache folder change.
 */
#include "engine/gfx/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/JsonLimits.h"

namespace hb {

namespace {

using Doc = nlohmann::ordered_json;

// A number a float can hold; anything else is a bad value, never a conversion out of range.
bool readFloat(const Doc& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Written as a negated <= so that NaN is turned away along with infinities and doubles such as
  // 1e39 that exceed the float range.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Signed distance to a box with rounded corners, negative inside. The box is shrunk by r, then r
// is taken off the distance. For half (1, 1), r 0 and p (2, 0), q is (1, -1) and the result 1; at
// the centre it is -1.
float sdBox(Vec2 p, Vec2 half, float r) {
  r = std::min(r, std::min(half.x, half.y));
  Vec2 q{std::fabs(p.x) - (half.x - r), std::fabs(p.y) - (half.y - r)};
  Vec2 mq{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return mq.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdEllipse(Vec2 p, Vec2 half) {
  // Scaled-circle approximation: exact for circles, close enough for mild ellipses.
  float k = std::min(half.x, half.y);
  // Puts the edge at length 1, then scales back by the shorter half. Half (2, 1) and p (4, 0) give
  // (2 - 1) * 1 = 1, where the real distance is 2.
  Vec2 n{p.x / std::max(half.x, 1e-5f), p.y / std::max(half.y, 1e-5f)};
  return (n.length() - 1.0f) * k;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // h is held to 0..1 so that points past an end measure to that end. When a equals b, the floor
  // under the divisor avoids 0 / 0 and leaves the distance to that point.
  float h = clampf(Vec2::dot(pa, ba) / std::max(Vec2::dot(ba, ba), 1e-9f), 0, 1);
  return (pa - ba * h).length();
}

// Measures to a centre line shortened by r at both ends, so that the round caps stay within the
// layer's size. Half (0.5, 2) gives a line from y -1.5 to 1.5 with r 0.5.
float sdCapsule(Vec2 p, Vec2 half) {
  if (half.y >= half.x) {
    float r = half.x;
    return sdSegment(p, {0, -(half.y - r)}, {0, half.y - r}) - r;
  }
  float r = half.y;
  return sdSegment(p, {-(half.x - r), 0}, {half.x - r, 0}) - r;
}

// The nearest edge gives the distance and an even-odd ray test the sign, so corners may run either
// way round. Fewer than three corners count as far away, which draws nothing.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, sdSegment(p, v[j], v[i]));
    if (((v[i].y > p.y) != (v[j].y > p.y)) &&
        (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
      inside = !inside;
  }
  return inside ? -d : d;
}

float distanceTo(const SpriteLayer& l, Vec2 p) {
  Vec2 q = p - l.offset;
  Vec2 half = l.size * 0.5f;
  switch (l.shape) {
    case SpriteLayer::Shape::Box:
      return sdBox(q, half, l.radius);
    case SpriteLayer::Shape::Circle:
      return sdEllipse(q, half);
    case SpriteLayer::Shape::Capsule:
      return sdCapsule(q, half);
    case SpriteLayer::Shape::Polygon:
      return sdPolygon(q, l.points);
  }
  return 1e9f;
}

// t runs over the layer's size box, so size sets the span of a polygon's gradient even though its
// outline ignores size. With size.y 2, q.y -1 gives 0 and q.y 0 gives 0.5.
Color fillAt(const SpriteLayer& l, Vec2 p) {
  if (l.gradient == SpriteLayer::Gradient::None) return l.color;
  Vec2 q = p - l.offset;
  Vec2 half = l.size * 0.5f;
  float t = 0;
  switch (l.gradient) {
    case SpriteLayer::Gradient::Vertical:
      t = (q.y + half.y) / std::max(l.size.y, 1e-5f);
      break;
    case SpriteLayer::Gradient::Horizontal:
      t = (q.x + half.x) / std::max(l.size.x, 1e-5f);
      break;
    case SpriteLayer::Gradient::Radial:
      t = Vec2{q.x / std::max(half.x, 1e-5f), q.y / std::max(half.y, 1e-5f)}.length();
      break;
    default:
      break;
  }
  return Color::lerp(l.color, l.color2, clampf(t, 0, 1));
}

bool readColor(const Doc& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1; i + 1 < s.size(); i += 2) {
      char* end = nullptr;
      std::string byte = s.substr(i, 2);
      long v = std::strtol(byte.c_str(), &end, 16);
      if (*end) return false;
      // i is 1, 3, 5, 7, so i / 2 is channel 0 to 3. "#ff8000" becomes 1, about 0.502 and 0, with
      // alpha left at 1.
      ch[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!readFloat(j[i], ch[i])) return false;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  return false;
}

bool readVec2(const Doc& j, Vec2& out) {
  Vec2 v;
  if (!j.is_array() || j.size() != 2 || !readFloat(j[0], v.x) || !readFloat(j[1], v.y))
    return false;
  out = v;
  return true;
}

bool readLayer(const Doc& j, SpriteLayer& l, Vec2 spriteSize, std::string& err) {
  // Set before the keys are read, so a layer without its own size fills the sprite.
  l.size = spriteSize;
  for (auto& [key, v] : j.items()) {
    bool ok = true;
    if (key == "shape") {
      std::string s = v.is_string() ? v.get<std::string>() : "";
      if (s == "box")
        l.shape = SpriteLayer::Shape::Box;
      else if (s == "circle")
        l.shape = SpriteLayer::Shape::Circle;
      else if (s == "capsule")
        l.shape = SpriteLayer::Shape::Capsule;
      else if (s == "polygon")
        l.shape = SpriteLayer::Shape::Polygon;
      else
        ok = false;
    } else if (key == "size") {
      ok = readVec2(v, l.size);
    } else if (key == "offset") {
      ok = readVec2(v, l.offset);
    } else if (key == "radius") {
      ok = readFloat(v, l.radius);
    } else if (key == "points") {
      ok = v.is_array();
      for (auto& p : v) {
        Vec2 q;
        ok = ok && readVec2(p, q);
        l.points.push_back(q);
      }
    } else if (key == "color") {
      ok = readColor(v, l.color);
    } else if (key == "gradient") {
      // {"to": colour, "direction": "vertical" | "horizontal" | "radial"}
      ok = v.is_object() && v.contains("to") && readColor(v["to"], l.color2);
      std::string d = "vertical";
      if (ok && v.contains("direction"))
        d = v["direction"].is_string() ? v["direction"].get<std::string>() : "";
      if (d == "vertical")
        l.gradient = SpriteLayer::Gradient::Vertical;
      else if (d == "horizontal")
        l.gradient = SpriteLayer::Gradient::Horizontal;
      else if (d == "radial")
        l.gradient = SpriteLayer::Gradient::Radial;
      else
        ok = false;
    } else if (key == "outline") {
      ok = readFloat(v, l.outline);
    } else if (key == "outlineColor") {
      ok = readColor(v, l.outlineColor);
    } else {
      // A misspelt key is reported rather than dropped. Top-level sprite keys that loadJson() does
      // not handle itself arrive here too.
      err = "unknown key '" + key + "'";
      return false;
    }
    if (!ok) {
      err = "bad value for '" + key + "'";
      return false;
    }
  }
  // Checked after the loop, since "points" may come before or after "shape".
  if (l.shape == SpriteLayer::Shape::Polygon && l.points.size() < 3) {
    err = "a polygon needs at least 3 points";
    return false;
  }
  return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
  SpriteDef white{"white", {1, 1}, {0.5f, 0.5f}, 8, {SpriteLayer{}}};
  add(white);
  SpriteDef circle{"circle", {1, 1}, {0.5f, 0.5f}, 128, {}};
  SpriteLayer c;
  c.shape = SpriteLayer::Shape::Circle;
  circle.layers.push_back(c);
  add(circle);
  SpriteDef soft{"softCircle", {1, 1}, {0.5f, 0.5f}, 64, {}};
  c.gradient = SpriteLayer::Gradient::Radial;
  // White with zero alpha: only the alpha changes towards the edge, so the fade does not darken.
  c.color2 = {1, 1, 1, 0};
  soft.layers.push_back(c);
  add(soft);
}

SpriteLibrary::~SpriteLibrary() {
  {
    // Under the lock, so that a thread about to wait for the cached round sees it.
    std::lock_guard lock(doneMutex_);
    stop_ = true;
  }
  // Threads finish the sprite they are on, see stop_ and leave. They must be joined before the
  // members they use are destroyed.
  finishBackground();
}

// Makes one job for each definition without an image. The jobs point into defs_, which holds
// because map nodes do not move and add() joins the threads before writing. With zero threads the
// jobs stay waiting and image() makes those it is asked for.
void SpriteLibrary::rasteriseInBackground(int threads, bool cachedLater) {
  finishBackground();
  for (auto& [name, def] : defs_)
    if (!images_.count(name)) {
      auto job = std::make_unique<Job>();
      job->name = name;
      job->def = &def;
      jobByName_[name] = job.get();
      jobs_.push_back(std::move(job));
    }
  nextJob_ = 0;
  nextCachedJob_ = 0;
  stop_ = false;
  bool later = cachedLater && !cacheFolder_.empty();
  {
    std::lock_guard lock(doneMutex_);
    readCached_ = !later;
  }
  for (int i = 0; i < threads && !jobs_.empty(); ++i)
    workers_.emplace_back([this, later] {
      // The counter hands each index to one thread, yet the exchange from 0 to 1 is still needed,
      // because image() may claim the same job from outside.
      for (size_t k; !stop_ && (k = nextJob_++) < jobs_.size();) {
        Job& job = *jobs_[k];
        std::error_code ec;
        // Skipping leaves the state at 0, so the second round or image() can still take the job.
        // With A cached and B not, this round makes B and the next reads A.
        if (later && std::filesystem::exists(cacheFile(*job.def), ec)) continue;
        int waiting = 0;
        if (job.state.compare_exchange_strong(waiting, 1)) runJob(job);
      }
      if (!later) return;
      {
        std::unique_lock lock(doneMutex_);
        done_.wait(lock, [this] { return readCached_ || stop_; });
      }
      // Whatever still waits (the first round may still be going on other threads: a sprite
      // is made by whoever takes it first).
      for (size_t k; !stop_ && (k = nextCachedJob_++) < jobs_.size();) {
        int waiting = 0;
        if (jobs_[k]->state.compare_exchange_strong(waiting, 1)) runJob(*jobs_[k]);
      }
    });
}

// The flag changes under the mutex, so a thread that has just tested it and is about to sleep
// cannot miss the notification.
void SpriteLibrary::readCachedInBackground() {
  {
    std::lock_guard lock(doneMutex_);
    readCached_ = true;
  }
  done_.notify_all();
}

void SpriteLibrary::setCacheFolder(std::string folder) {
  finishBackground();
  cacheFolder_ = std::move(folder);
}

namespace {

/// Bumped whenever the rasteriser draws differently, so that older cached images are not read.
constexpr uint32_t kRasteriserVersion = 1;

// Mixes bytes by xor and multiply, so their order counts. Types without an overload of their own
// are hashed as raw memory, which suits plain numbers but not types with padding or pointers.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add(const Vec2& v) {
    add(v.x);
    add(v.y);
  }
  void add(const Color& c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
  void add(const std::string& s) {
    // The length goes first so that neighbouring fields cannot run together, as "ab", "c" and "a",
    // "bc" would.
    add(s.size());
    bytes(s.data(), s.size());
  }
};

}  // namespace

// Computes the name without touching the disk. Whatever rasterise() reads must be added here: a
// field left out would let an outdated image load after that field changed.
std::string SpriteLibrary::cacheFile(const SpriteDef& def) const {
  Hasher k;
  k.add(kRasteriserVersion);
  k.add(defaultPixelsPerUnit);
  k.add(maxTextureSide);
  k.add(def.name);
  k.add(def.size);
  k.add(def.pivot);
  k.add(def.pixelsPerUnit);
  k.add(def.layers.size());
  for (const SpriteLayer& l : def.layers) {
    k.add(static_cast<int>(l.shape));
    k.add(l.size);
    k.add(l.offset);
    k.add(l.radius);
    k.add(l.points.size());
    for (const Vec2& p : l.points) k.add(p);
    k.add(l.color);
    k.add(static_cast<int>(l.gradient));
    k.add(l.color2);
    k.add(l.outline);
    k.add(l.outlineColor);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(k.h));
  return cacheFolder_ + "/" + hex + ".rgba";
}

// Runs on background threads as well as the caller's, and changes no member. A cache file that
// cannot be used leads to rasterising, and an image that cannot be written is still returned.
std::unique_ptr<SpriteImage> SpriteLibrary::make(const SpriteDef& def) const {
  auto img = std::make_unique<SpriteImage>();
  if (cacheFolder_.empty()) {
    *img = rasterise(def, defaultPixelsPerUnit, maxTextureSide);
    return img;
  }
  // The file: width and height (two 32-bit numbers), then the RGBA bytes.
  std::string path = cacheFile(def);
  if (std::ifstream in{path, std::ios::binary}) {
    int32_t wh[2] = {0, 0};
    in.read(reinterpret_cast<char*>(wh), sizeof wh);
    // The limits keep a damaged header from asking for a huge buffer. A whole file for an 8 by 8
    // image has 8 + 8 * 8 * 4 = 264 bytes.
    if (in && wh[0] > 0 && wh[1] > 0 && wh[0] <= 16384 && wh[1] <= 16384) {
      img->width = wh[0];
      img->height = wh[1];
      img->rgba.resize(static_cast<size_t>(wh[0]) * wh[1] * 4);
      in.read(reinterpret_cast<char*>(img->rgba.data()), static_cast<long>(img->rgba.size()));
      // A short file fails the read and a long one fails the peek. Both fall through to
      // rasterise(), whose result replaces whatever was read.
      if (in && in.peek() == std::char_traits<char>::eof()) {
        img->size = def.size;
        img->pivot = def.pivot;
        return img;
      }
    }
  }
  *img = rasterise(def, defaultPixelsPerUnit, maxTextureSide);
  // Written beside and renamed, so that a reader never sees half a file.
  std::error_code ec;
  std::filesystem::create_directories(cacheFolder_, ec);
  std::string part =
      path + ".part" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  {
    std::ofstream out{part, std::ios::binary | std::ios::trunc};
    int32_t wh[2] = {img->width, img->height};
    out.write(reinterpret_cast<const char*>(wh), sizeof wh);
    out.write(reinterpret_cast<const char*>(img->rgba.data()), static_cast<long>(img->rgba.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(part, ec);
      return img;
    }
  }
  // The stream's scope has ended, so the file is closed before it is renamed.
  std::filesystem::rename(part, path, ec);
  if (ec) std::filesystem::remove(part, ec);
  return img;
}

// The caller must already have moved the state from 0 to 1. The image is stored before the state
// becomes 2, and that change is made under the mutex so that a waiting image() cannot miss it.
void SpriteLibrary::runJob(Job& job) {
  job.image = make(*job.def);
  {
    std::lock_guard lock(doneMutex_);
    job.state = 2;
  }
  done_.notify_all();
}

// Opens the second round first, as threads still waiting for it would keep join() from returning.
// Unless stop_ is set, the threads work through their remaining jobs before they end. After the
// joins, jobs and maps can be changed without a lock.
void SpriteLibrary::finishBackground() {
  readCachedInBackground();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  // What the threads made joins the library; what they left is made on first request.
  for (auto& job : jobs_)
    if (job->state == 2 && job->image) images_[job->name] = std::move(job->image);
  jobs_.clear();
  jobByName_.clear();
}

// Replaces any definition of the same name. The threads are joined before the erase, because
// finishBackground() may itself store an image of the old definition. Pointers that image()
// returned for this name are invalid afterwards.
void SpriteLibrary::add(SpriteDef def) {
  finishBackground();
  images_.erase(def.name);
  std::string name = def.name;
  defs_[name] = std::move(def);
  ++revision_;
}

bool SpriteLibrary::has(const std::string& name) const {
  return defs_.count(name) > 0;
}

const SpriteDef* SpriteLibrary::find(const std::string& name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? nullptr : &it->second;
}

// Takes no account of maxTextureSide, so the result can exceed the real texture. Size (2, 1) at
// 128 gives (256, 128).
Vec2 SpriteLibrary::nativeSize(const std::string& name) const {
  const SpriteDef* def = find(name);
  if (!def) return {0, 0};
  float ppu = def->pixelsPerUnit > 0 ? def->pixelsPerUnit : defaultPixelsPerUnit;
  return {def->size.x * ppu, def->size.y * ppu};
}

// Looks among the finished images, then the jobs of a background run, then the definitions. The
// maps are used without a lock, so calls must not overlap with each other or with add().
const SpriteImage* SpriteLibrary::image(const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return it->second.get();
  if (auto it = jobByName_.find(name); it != jobByName_.end()) {
    Job& job = *it->second;
    int waiting = 0;
    // Winning the exchange means no thread has begun this job, so it is made here instead of
    // waiting its turn. That includes a cached sprite held back for the second round.
    if (job.state.compare_exchange_strong(waiting, 1)) {
      runJob(job);  // not reached by the threads yet: made here
    } else {
      std::unique_lock lock(doneMutex_);
      done_.wait(lock, [&] { return job.state == 2; });
    }
    jobByName_.erase(it);
    // The move leaves the job's pointer null, which tells finishBackground() not to store it
    // again.
    return (images_[name] = std::move(job.image)).get();
  }
  const SpriteDef* d = find(name);
  if (!d) return nullptr;
  return (images_[name] = make(*d)).get();
}

// Samples the layers at each pixel's centre and paints them in order, later ones on top. It uses
// no members, so several threads can run it at once.
SpriteImage SpriteLibrary::rasterise(const SpriteDef& def, float defaultPpu, int maxSide) {
  SpriteImage img;
  img.size = def.size;
  img.pivot = def.pivot;
  float ppu = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : defaultPpu;
  float longest = std::max(def.size.x, def.size.y) * ppu;
  // 20 units at 128 make 2560 pixels; with maxSide 2048 the factor 0.8 brings ppu to 102.4 for
  // both axes.
  if (longest > maxSide) ppu *= maxSide / longest;
  img.width = std::max(1, static_cast<int>(std::ceil(def.size.x * ppu)));
  img.height = std::max(1, static_cast<int>(std::ceil(def.size.y * ppu)));
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  float px = def.size.x / img.width, py = def.size.y / img.height;  // units per pixel
  float aa = std::max(px, py);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // y is turned over because row 0 is the top. In an 8 by 8 image of size (1, 1), pixel (0, 0)
      // samples (-0.4375, 0.4375).
      Vec2 p{(x + 0.5f) * px - def.size.x * 0.5f, def.size.y * 0.5f - (y + 0.5f) * py};
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied while compositing
      for (const SpriteLayer& l : def.layers) {
        float d = distanceTo(l, p);
        // Coverage is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel outside.
        float cover = clampf(0.5f - d / aa, 0, 1);
        if (cover <= 0) continue;
        Color c = fillAt(l, p);
        // The outline's inner edge lies at d = -outline. With outline 0.1 and aa 0.01, d -0.05
        // clamps to 0 and shows the outline, while d -0.2 clamps to 1 and shows the fill.
        if (l.outline > 0)
          c = Color::lerp(l.outlineColor, c, clampf(0.5f - (d + l.outline) / aa, 0, 1));
        float la = c.a * cover;
        r = c.r * la + r * (1 - la);
        g = c.g * la + g * (1 - la);
        b = c.b * la + b * (1 - la);
        a = la + a * (1 - la);
      }
      uint8_t* o = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // Dividing by a returns to straight alpha. Pixels with no coverage keep the zeros from
      // assign().
      if (a > 0) {
        o[0] = static_cast<uint8_t>(std::lround(clampf(r / a, 0, 1) * 255));
        o[1] = static_cast<uint8_t>(std::lround(clampf(g / a, 0, 1) * 255));
        o[2] = static_cast<uint8_t>(std::lround(clampf(b / a, 0, 1) * 255));
      }
      o[3] = static_cast<uint8_t>(std::lround(clampf(a, 0, 1) * 255));
    }
  }
  return img;
}

// Stops at the first file that fails, with the earlier ones already added. A sprite defined twice
// keeps its last definition, which is why the unspecified directory order is sorted.
bool SpriteLibrary::loadDataRoot(const std::string& root, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(root + "/sprites.json", ec) && !loadFile(root + "/sprites.json", error))
    return false;
  if (!fs::is_directory(root + "/sprites", ec)) return true;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(root + "/sprites", ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& f : files)
    if (!loadFile(f, error)) return false;
  return true;
}

bool SpriteLibrary::loadFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = JsonLimits::readFile(path, error);
  if (!text) return false;
  std::string err;
  bool ok = loadJson(*text, &err);
  if (!ok && error) *error = path + ": " + err;
  return ok;
}

// Sprites are gathered in defs and added only once the whole text has been read, so an error in
// one leaves the existing definitions unchanged.
bool SpriteLibrary::loadJson(const std::string& text, std::string* error) {
  auto fail = [&](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  std::string why;
  std::optional<Doc> parsed = json::parseDocument(text, "", &why);
  if (!parsed) return fail(why);
  const Doc& j = *parsed;
  if (!j.is_object()) return fail("not a JSON object");
  std::vector<SpriteDef> defs;
  for (auto& [key, v] : j.items()) {
    if (key == "pixelsPerUnit") {
      float ppu = 0;
      if (!readFloat(v, ppu) || ppu <= 0) return fail("bad pixelsPerUnit");
      defaultPixelsPerUnit = ppu;
    } else if (key == "sprites") {
      if (!v.is_array()) return fail("\"sprites\" must be an array");
      for (auto& s : v) {
        SpriteDef d;
        d.layers.clear();
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
          return fail("every sprite needs a \"name\"");
        d.name = s["name"].get<std::string>();
        std::string where = "sprite '" + d.name + "': ";
        if (s.contains("size") && !readVec2(s["size"], d.size)) return fail(where + "bad size");
        Doc layers = Doc::array();
        Doc single = Doc::object();
        for (auto& [k, lv] : s.items()) {
          if (k == "name" || k == "size") continue;
          if (k == "pivot") {
            if (!readVec2(lv, d.pivot)) return fail(where + "bad pivot");
          } else if (k == "pixelsPerUnit") {
            // Zero is accepted here, unlike at the top level, because it selects the library's
            // default.
            if (!readFloat(lv, d.pixelsPerUnit) || d.pixelsPerUnit < 0)
              return fail(where + "bad pixelsPerUnit");
          } else if (k == "layers") {
            if (!lv.is_array()) return fail(where + "\"layers\" must be an array");
            layers = lv;
          } else {
            single[k] = lv;  // a one-layer sprite gives its shape at the top level
          }
        }
        // The top-level shape goes in front, so it is drawn beneath the entries of "layers". A
        // sprite with only "shape": "circle" becomes one layer.
        if (!single.empty()) layers.insert(layers.begin(), single);
        if (layers.empty()) return fail(where + "no shape");
        for (auto& lj : layers) {
          SpriteLayer l;
          std::string err;
          if (!lj.is_object() || !readLayer(lj, l, d.size, err)) return fail(where + err);
          d.layers.push_back(std::move(l));
        }
        defs.push_back(std::move(d));
      }
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  for (auto& d : defs) add(std::move(d));
  return true;
}

}  // namespace hb
