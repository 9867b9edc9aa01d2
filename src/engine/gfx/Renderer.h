#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Vertex.h"
#include "engine/ui/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace hb {

class Font;
class SpriteLibrary;
struct SpriteImage;

/// Draws into a window or an off-screen image, in pixels (y down). Everything is triangles
/// through SDL's geometry call, so sprites rotate, scale and mirror exactly; GeometryGuard first
/// mends what SDL could not take (huge, far, non-finite), so any coordinates are safe to pass.
class Renderer {
 public:
  using Vertex = hb::Vertex;

  /// Uses a window's renderer (not owned).
  explicit Renderer(SDL_Renderer* r);
  /// A software renderer into an image of w x h pixels: works with no display at all.
  static std::unique_ptr<Renderer> createOffscreen(int w, int h);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return r_; }
  Vec2 outputSize() const;

  void clear(Color c);
  void triangles(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx);
  /// A textured quad; corners in order top-left, top-right, bottom-right, bottom-left of uv.
  void quad(SDL_Texture* tex, const Vec2 corners[4], Color c, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  /// The same quad added onto what is below it (light: flashes, glows).
  void quadAdditive(SDL_Texture* tex, const Vec2 corners[4], Color c, Vec2 uv0 = {0, 0},
                    Vec2 uv1 = {1, 1});
  void fillRect(const Rect& px, Color c);
  /// A panel with round corners (radius in pixels), antialiased.
  void roundedRect(const Rect& px, float radius, Color c);
  void circle(Vec2 centre, float radius, Color c);
  /// A thick segment with round ends.
  void line(Vec2 a, Vec2 b, float width, Color c0, Color c1);

  /// Where sprite() finds its sprites: the library of the scene being drawn (RenderSystem
  /// sets it). Textures of another library are dropped on the change.
  void useSprites(SpriteLibrary& lib);
  /// The texture of a named sprite (rasterised on first use), and its image; nullptr when the
  /// name is unknown (logged once per name) or no library is in use.
  SDL_Texture* sprite(const std::string& name, const SpriteImage** info = nullptr);
  SDL_Texture* whiteTexture();

  /// Clip rectangle in pixels; nullopt for none.
  void setClip(std::optional<Rect> r);
  std::optional<Rect> clip() const { return clip_; }

  Font& font();

  /// The current image as RGBA bytes (read before presenting).
  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h);
  /// Writes the current image as a PNG; false (logged) on failure.
  bool savePng(const std::string& path);

 private:
  Renderer() = default;
  SDL_Renderer* r_ = nullptr;
  SDL_Surface* target_ = nullptr;  // off-screen image (owned with r_)
  std::map<std::string, SDL_Texture*, std::less<>> sprites_;
  std::map<std::string, bool, std::less<>> missing_;
  SpriteLibrary* spriteLibrary_ = nullptr;
  unsigned spriteRevision_ = 0;
  std::unique_ptr<Font> font_;
  std::optional<Rect> clip_;
  bool refusalLogged_ = false;  // SDL's refusals are logged once, not every frame
};

}  // namespace hb
