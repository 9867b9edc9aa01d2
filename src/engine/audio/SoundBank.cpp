/*
 * Reads sound definitions from JSON and renders them to sample buffers on demand. loadFile feeds
 * loadJson, which checks the whole document before add stores anything; clip then looks a
 * definition up and makes its buffer on the first request, through synthesise or as a length with
 * no samples. Both kinds of clip take their length from frameCount, so timing does not depend on
 * whether synthesis is on.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/Json.h"
#include "engine/data/JsonLimits.h"

namespace hb {

namespace {

using Doc = nlohmann::ordered_json;

// A number of `lo` to `hi` as a float; anything else is a bad value.
bool readFloat(const Doc& j, float lo, float hi, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Written as a negated range test so that NaN fails too. The check is made on the double, before
  // narrowing, and a refused value leaves `out` as it was.
  if (!(d >= lo && d <= hi)) return false;
  out = static_cast<float>(d);
  return true;
}
constexpr double kTau = 6.283185307179586;

float clampTime(float t) {
  return t < 0 ? 0 : t > 1 ? 1 : t;
}

// Level of the layer at t seconds after its own start; zero outside [0, length). With the default
// attack, decay and sustain, t = 0.03 is halfway through the decay and gives 1 - 0.3 * 0.5 = 0.85.
float envelope(const SoundLayer& l, float t, float length) {
  if (t < 0 || t >= length) return 0;
  float e;
  if (l.attack > 0 && t < l.attack) {
    e = t / l.attack;
  } else if (l.decay > 0 && t < l.attack + l.decay) {
    e = 1 - (1 - l.sustain) * ((t - l.attack) / l.decay);
  } else {
    e = l.sustain;
  }
  float untilEnd = length - t;
  // The release multiplies whatever stage is current, so a sound shorter than its attack and decay
  // still fades to zero at its end. With a release of 0.05, half of the level is left 0.025
  // seconds before the end.
  if (l.release > 0 && untilEnd < l.release) e *= untilEnd / l.release;
  return e;
}

bool readLayer(const Doc& j, SoundLayer& l, std::string& err) {
  if (!j.is_object()) {
    err = "a layer must be an object";
    return false;
  }
  // Keys that are absent keep the defaults of SoundLayer, while an unknown key fails the load, so
  // a misspelt name is reported instead of ignored.
  for (auto& [k, v] : j.items()) {
    if (k == "wave") {
      std::string w = v.is_string() ? v.get<std::string>() : "";
      if (w == "sine")
        l.wave = SoundLayer::Wave::Sine;
      else if (w == "square")
        l.wave = SoundLayer::Wave::Square;
      else if (w == "saw")
        l.wave = SoundLayer::Wave::Saw;
      else if (w == "triangle")
        l.wave = SoundLayer::Wave::Triangle;
      else if (w == "noise")
        l.wave = SoundLayer::Wave::Noise;
      else {
        err = "unknown wave '" + w + "'";
        return false;
      }
      continue;
    }
    // The numeric keys share one check by picking the field to write first; null marks a key that
    // is not known.
    float* f = k == "freq"        ? &l.freq
               : k == "freqEnd"   ? &l.freqEnd
               : k == "gain"      ? &l.gain
               : k == "attack"    ? &l.attack
               : k == "decay"     ? &l.decay
               : k == "sustain"   ? &l.sustain
               : k == "release"   ? &l.release
               : k == "delay"     ? &l.delay
               : k == "smoothing" ? &l.smoothing
                                  : nullptr;
    if (!f) {
      err = "unknown key '" + k + "'";
      return false;
    }
    if (!readFloat(v, 0, std::numeric_limits<float>::max(), *f)) {
      err = "'" + k + "' must be a number of 0 or more";
      return false;
    }
  }
  return true;
}

}  // namespace

SoundClip SoundBank::synthesise(const SoundDef& def, int rate) {
  SoundClip c;
  c.name = def.name;
  c.sampleRate = rate;
  size_t n = frameCount(def, rate);
  c.frames = n;
  c.samples.assign(n, 0.0f);
  // Noise from a generator seeded by the name: the same sound every run.
  uint32_t seed = 2166136261u;
  // An FNV-1a hash of the name, so renaming a sound also changes its noise.
  for (char ch : def.name) seed = (seed ^ static_cast<uint8_t>(ch)) * 16777619u;
  for (const SoundLayer& l : def.layers) {
    double phase = 0;
    float lp = 0;
    // Xorshift can never leave a state of zero, so the low bit is forced on. Each layer starts
    // again from the same seed, so noise layers of one sound draw the same white sequence.
    uint32_t s = seed | 1;
    float length = def.duration - l.delay;
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / rate - l.delay;
      if (t < 0) continue;
      float k = length > 0 ? clampTime(t / length) : 0;
      // The sweep is even in pitch, not in Hz: from 880 to 220 the midpoint is 880 * 0.25^0.5 =
      // 440. Both ends must be above zero for the ratio to work; otherwise the frequency stays at
      // `freq`.
      double f = l.freqEnd > 0 && l.freq > 0 ? l.freq * std::pow(l.freqEnd / l.freq, k) : l.freq;
      // Phase is summed sample by sample, in cycles, because the frequency may change as it goes;
      // computing it from t alone would give the wrong pitch during a sweep. Only the fraction is
      // kept.
      phase += f / rate;
      phase -= std::floor(phase);
      float v = 0;
      switch (l.wave) {
        case SoundLayer::Wave::Sine:
          v = static_cast<float>(std::sin(kTau * phase));
          break;
        case SoundLayer::Wave::Square:
          v = phase < 0.5 ? 0.8f : -0.8f;
          break;
        case SoundLayer::Wave::Saw:
          v = static_cast<float>(2 * phase - 1) * 0.8f;
          break;
        case SoundLayer::Wave::Triangle:
          v = static_cast<float>(1 - 4 * std::fabs(phase - 0.5));
          break;
        case SoundLayer::Wave::Noise: {
          s ^= s << 13;
          s ^= s >> 17;
          s ^= s << 5;
          float white = static_cast<float>(s) / 2147483648.0f - 1.0f;
          // The cap leaves at least 1% of fresh noise in each step; at exactly 1 the filter would
          // stay at its starting zero.
          float a = std::min(l.smoothing, 0.99f);
          lp = lp * a + white * (1 - a);
          v = lp;
          break;
        }
      }
      c.samples[i] += v * l.gain * envelope(l, t, length);
    }
  }
  // Layers are summed at full range and limited only here, after the sound's volume, so a low
  // volume can bring a loud stack back under 1 without clipping.
  for (float& v : c.samples) v = std::max(-1.0f, std::min(1.0f, v * def.volume));
  return c;
}

size_t SoundBank::frameCount(const SoundDef& def, int rate) {
  // Rounds to the nearest frame: 0.2 seconds at 44100 Hz is 8820. A negative duration counts as
  // zero.
  return static_cast<size_t>(std::lround(std::max(0.0f, def.duration) * rate));
}

void SoundBank::add(const SoundDef& def) {
  // Replacing the whole entry drops clips made from an earlier definition of the name, so the next
  // request builds anew; voices still playing an old clip keep it through their own pointer.
  sounds_[def.name] = Entry{def, nullptr, nullptr};
}

std::shared_ptr<const SoundClip> SoundBank::clip(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return nullptr;
  Entry& e = it->second;
  // The two kinds are cached apart, so switching synthesis on or off later never returns a clip of
  // the wrong kind.
  if (synthesis_) {
    if (!e.heard) e.heard = std::make_shared<const SoundClip>(synthesise(e.def));
    return e.heard;
  }
  if (!e.silent) {
    auto c = std::make_shared<SoundClip>();
    c->name = e.def.name;
    c->sampleRate = kSampleRate;
    // A frame count with no samples is how AudioMixer::mix recognises a silent clip.
    c->frames = frameCount(e.def);
    e.silent = std::move(c);
  }
  return e.silent;
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : sounds_) out.push_back(k);
  return out;
}

bool SoundBank::loadFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = JsonLimits::readFile(path, error);
  if (!text) return false;
  std::string err;
  bool ok = loadJson(*text, &err);
  // The path is added only to parse errors; a failed read returns earlier with what readFile
  // reported.
  if (!ok && error) *error = path + ": " + err;
  return ok;
}

bool SoundBank::loadJson(const std::string& text, std::string* error) {
  auto fail = [&](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  std::string why;
  std::optional<Doc> parsed = json::parseDocument(text, "", &why);
  if (!parsed) return fail(why);
  const Doc& j = *parsed;
  if (!j.is_object()) return fail("not a JSON object");
  std::vector<SoundDef> defs;
  for (auto& [key, v] : j.items()) {
    if (key != "sounds") return fail("unknown key '" + key + "'");
    if (!v.is_array()) return fail("\"sounds\" must be an array");
    for (auto& s : v) {
      SoundDef d;
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        return fail("every sound needs a \"name\"");
      d.name = s["name"].get<std::string>();
      std::string where = "sound '" + d.name + "': ";
      for (auto& [k, sv] : s.items()) {
        if (k == "name") continue;
        if (k == "duration" || k == "volume") {
          if (!readFloat(sv, 0, 60, k == "duration" ? d.duration : d.volume))
            return fail(where + "'" + k + "' must be a number from 0 to 60");
        } else if (k == "layers") {
          if (!sv.is_array()) return fail(where + "\"layers\" must be an array");
          for (auto& lj : sv) {
            SoundLayer l;
            std::string err;
            if (!readLayer(lj, l, err)) return fail(where + err);
            d.layers.push_back(l);
          }
        } else {
          return fail(where + "unknown key '" + k + "'");
        }
      }
      defs.push_back(std::move(d));
    }
  }
  // Reached only when every sound was valid, so a failed load leaves the bank unchanged. When a
  // name occurs twice, the later one wins.
  for (auto& d : defs) add(d);
  return true;
}

}  // namespace hb
