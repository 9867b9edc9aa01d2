#pragma once
#include <map>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace hb {

/// The UI typeface (DejaVu Sans from the system) at any pixel size, with rendered strings
/// cached as textures. When the font file is missing it says once which package provides it
/// and draws no text.
class Font {
 public:
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kPackage = "fonts-dejavu-core";

  explicit Font(SDL_Renderer* r);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool available() const { return ok_; }
  /// A white texture of `text` at `px` pixels, lines wrapped at `wrapWidth` pixels (0: no
  /// wrapping); its size in `w`, `h`. nullptr when nothing can be drawn.
  SDL_Texture* render(const std::string& text, int px, bool bold, int wrapWidth, int align, int& w,
                      int& h);
  /// Pixel size of a single-line string.
  Vec2 measure(const std::string& text, int px, bool bold);
  /// Drops cached strings (call now and then: UI texts change).
  void trim(size_t keep);

  /// The path of the regular face in use (HB_FONT overrides it), and the error if missing.
  static std::string regularPath();
  static std::string missingMessage(const std::string& path);

 private:
  TTF_Font* face(int px, bool bold);
  SDL_Renderer* renderer_;
  bool ok_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> faces_;
  struct Entry {
    SDL_Texture* tex;
    int w, h;
    unsigned long used;
  };
  std::map<std::string, Entry> cache_;
  unsigned long tick_ = 0;
};

}  // namespace hb
