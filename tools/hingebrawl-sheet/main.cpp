// hingebrawl-sheet: lays screenshots out on one contact sheet, each with its caption.
//
//   hingebrawl-sheet OUT.png COLUMNS TILE_WIDTH CAPTION=IN.png [CAPTION=IN.png ...]
//
// Tiles keep the shots' proportions (the first shot's), in rows of COLUMNS, on a dark page.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/Font.h"

namespace {

// One CAPTION=IN.png argument, split at its first equals sign.
struct Shot {
  std::string caption, path;
};

int usage() {
  std::fprintf(stderr,
               "usage: hingebrawl-sheet OUT.png COLUMNS TILE_WIDTH CAPTION=IN.png "
               "[CAPTION=IN.png ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Requires at least one shot, which the use of images[0] for the tile height relies on.
  if (argc < 5) return usage();
  std::string out = argv[1];
  // Text that is not a number becomes 0 here and is turned away by the range check.
  int cols = std::atoi(argv[2]), tileW = std::atoi(argv[3]);
  if (cols < 1 || tileW < 16) return usage();
  std::vector<Shot> shots;
  for (int i = 4; i < argc; ++i) {
    std::string a = argv[i];
    // The first '=' separates, so a path may contain one but a caption cannot.
    size_t eq = a.find('=');
    if (eq == std::string::npos) return usage();
    shots.push_back({a.substr(0, eq), a.substr(eq + 1)});
  }
  // The two report differently: IMG_Init returns the formats it started, TTF_Init returns 0 on
  // success.
  if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "hingebrawl-sheet: cannot start SDL_image or SDL_ttf\n");
    return 1;
  }
  std::vector<SDL_Surface*> images;
  for (const Shot& s : shots) {
    SDL_Surface* img = IMG_Load(s.path.c_str());
    if (!img) {
      std::fprintf(stderr, "hingebrawl-sheet: cannot read %s: %s\n", s.path.c_str(),
                   IMG_GetError());
      return 1;
    }
    images.push_back(SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(img);
  }
  const int gap = 16, captionH = 44;
  // With 320-wide tiles, a first shot of 1920x1080 gives a height of 180. Shots of other
  // proportions are stretched to fit.
  int tileH = tileW * images[0]->h / images[0]->w;
  // Rounds up, so five shots in two columns take three rows.
  int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
  int w = gap + cols * (tileW + gap), h = gap + rows * (tileH + captionH + gap);
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 18, 21, 30, 255));
  TTF_Font* font = TTF_OpenFont(hb::Font::regularPath().c_str(), 26);
  for (size_t i = 0; i < images.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // The caption strip lies above each picture. With two columns and 320x180 tiles, the fourth
    // shot lands at x 352, y 300.
    SDL_Rect dst{gap + col * (tileW + gap), gap + row * (tileH + captionH + gap) + captionH, tileW,
                 tileH};
    // Copies the pixels, alpha included, instead of blending them with the page.
    SDL_SetSurfaceBlendMode(images[i], SDL_BLENDMODE_NONE);
    SDL_BlitScaled(images[i], nullptr, page, &dst);
    // Without a font the sheet is still made, just without captions.
    if (font) {
      SDL_Surface* t =
          TTF_RenderUTF8_Blended(font, shots[i].caption.c_str(), SDL_Color{230, 232, 240, 255});
      if (t) {
        SDL_Rect at{dst.x + 4, dst.y - captionH + 6, t->w, t->h};
        SDL_BlitSurface(t, nullptr, page, &at);
        SDL_FreeSurface(t);
      }
    }
    SDL_FreeSurface(images[i]);
  }
  if (font) TTF_CloseFont(font);
  int rc = IMG_SavePNG(page, out.c_str()) == 0 ? 0 : 1;
  if (rc)
    std::fprintf(stderr, "hingebrawl-sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
  SDL_FreeSurface(page);
  TTF_Quit();
  IMG_Quit();
  return rc;
}
