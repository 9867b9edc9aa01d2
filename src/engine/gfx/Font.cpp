/*
 * Renders strings into white textures through SDL_ttf and caches them, so a repeated text costs
 * only a map lookup. The constructor checks the library and the regular font file; if either
 * fails, ok_ stays false and render() and measure() give empty results. Faces open on first use
 * for each size and weight. Each cache hit or insert stamps a rising tick, which trim() uses to
 * drop the least recently used textures.
 */
#include "engine/gfx/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace hb {

std::string Font::regularPath() {
  const char* env = std::getenv("HB_FONT");
  // An empty HB_FONT counts as unset here.
  return env && *env ? env : kRegular;
}

std::string Font::missingMessage(const std::string& path) {
  return "UI font not found at " + path + ": install the package " + kPackage +
         " (apt-get install " + kPackage + "); texts are not drawn";
}

Font::Font(SDL_Renderer* r) : renderer_(r) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    return;
  }
  std::string path = regularPath();
  if (!std::ifstream(path)) {
    Log::error(missingMessage(path));
    return;
  }
  ok_ = true;
}

// The textures belong to renderer_, so the Font must be destroyed before the renderer is.
Font::~Font() {
  for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
  for (auto& [k, f] : faces_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* Font::face(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  std::string path =
      bold && !std::getenv("HB_FONT") && std::ifstream(kBold) ? kBold : regularPath();
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) Log::error("cannot open the UI font " + path + ": " + TTF_GetError());
  // A failed open is stored as null too, so its error is logged once per size and weight, not on
  // every draw.
  return faces_[key] = f;
}

SDL_Texture* Font::render(const std::string& text, int px, bool bold, int wrapWidth, int align,
                          int& w, int& h) {
  if (!ok_ || text.empty() || px <= 0) return nullptr;
  px = std::min(px, 1000);
  // The key holds every input that changes the pixels. The text comes last, so digits or slashes
  // in it cannot be mistaken for the other fields: "Hi" at 20 px, bold, wrap 0, align 1 gives
  // 20b0/1/Hi.
  std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                    std::to_string(align) + "/" + text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.used = ++tick_;
    w = it->second.w;
    h = it->second.h;
    return it->second.tex;
  }
  TTF_Font* f = face(px, bold);
  if (!f) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  // The single-line call does not break at newlines, so such text takes the wrapped path even
  // without a wrap width; width 0 then breaks at newlines only.
  if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, std::max(0, wrapWidth));
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  cache_[key] = {t, w, h, ++tick_};
  // The new entry has the highest tick, so t survives the trim. Textures returned earlier may be
  // destroyed here, so callers must not hold on to them.
  if (cache_.size() > 512) trim(256);
  return t;
}

Vec2 Font::measure(const std::string& text, int px, bool bold) {
  if (!ok_ || text.empty() || px <= 0) return {};
  TTF_Font* f = face(std::min(px, 1000), bold);
  int w = 0, h = 0;
  if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Font::trim(size_t keep) {
  if (cache_.size() <= keep) return;
  std::vector<std::pair<unsigned long, std::string>> byAge;
  for (auto& [k, e] : cache_) byAge.emplace_back(e.used, k);
  std::sort(byAge.begin(), byAge.end());
  // With 5 entries and keep 2, i runs 0..2 and the three oldest go.
  for (size_t i = 0; i + keep < byAge.size(); ++i) {
    auto it = cache_.find(byAge[i].second);
    SDL_DestroyTexture(it->second.tex);
    cache_.erase(it);
  }
}

}  // namespace hb
