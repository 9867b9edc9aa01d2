/*
 * Puts SDL's window, renderer and event queue behind the engine's platform interface. open()
 * starts video, lets the caller's hook run, then makes the window and renderer; nothing else here
 * works before it has succeeded. Each frame pollEvents() empties SDL's queue into InputEvents,
 * with positions converted from window points or finger fractions to drawable pixels. It also
 * keeps the maps of open controllers and touching fingers, and rumble() and the destructor walk
 * the controller map. Controllers join only after openPads().
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/SdlSubsystems.h"

namespace hb {

namespace {

// Scancodes name a key's place on the keyboard, not the letter printed on it, so bindings stay put
// across layouts. The range cases need Key to declare its letters, digits, function keys and
// keypad digits in SDL's order without gaps: SDL_SCANCODE_C is 2 past A and becomes Key::A + 2.
Key keyOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Kp1) + (sc - SDL_SCANCODE_KP_1));
  // SDL places 0 after 9, on the main row and on the keypad alike, so both zeros fall outside the
  // ranges above and need cases of their own.
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_KP_0:
      return Key::Kp0;
    case SDL_SCANCODE_KP_ENTER:
      return Key::KpEnter;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_SLASH:
      return Key::Slash;
    case SDL_SCANCODE_SEMICOLON:
      return Key::Semicolon;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    default:
      return Key::Unknown;
  }
}

// PadButton::Count stands for a button the engine has no name for; pollEvents() drops it.
PadButton padButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Count;
  }
}

/// Whether SDL runs on a driver without a screen that nobody asked for: with no display it falls
/// back to one silently, and the window would then run unseen and unbounded.
bool silentFallbackWithoutDisplay() {
  // A null driver means that video is not running, which is not a fallback.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
    return false;
  // The hint reads the SDL_VIDEODRIVER environment variable when nobody set it in code.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A substring match, because the hint may be a list: with "x11,dummy" the dummy driver counts as
  // asked for, while with no hint at all it counts as a fallback.
  return !asked || !std::strstr(asked, driver);
}

// The default takes the right trigger and any axis number not listed, so there is no "unknown"
// result to check for.
PadAxis padAxisOf(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::TriggerLeft;
    default:
      return PadAxis::TriggerRight;
  }
}

}  // namespace

// Each failure returns nullptr with video stopped again: by hand while no SdlPlatform exists yet,
// afterwards through the destructor of `p`.
std::unique_ptr<SdlPlatform> SdlPlatform::open(const Options& o, std::string* error,
                                               const std::function<void()>& videoUp) {
  if (SdlSubsystems::init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Can only be asked once video is up, since SDL picks its driver during that start.
  if (silentFallbackWithoutDisplay()) {
    SdlSubsystems::quit(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // Touches are handled as fingers; the copies SDL makes as mouse events are ignored below.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // Without this SDL could also report mouse clicks as fingers, and one click would arrive as two
  // pointers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Comes after the display check, so it does not run when there is no display. It has already run
  // if the window or renderer then fails, so a caller must not read it as success.
  if (videoUp) videoUp();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // The desktop kind of fullscreen keeps the screen's current resolution instead of switching its
  // mode.
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!p->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(p->window_, 480, 240);
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  p->renderer_ = SDL_CreateRenderer(p->window_, -1, rflags);
  p->vsync_ = o.vsync;
  if (!p->renderer_) {
    // No GPU (a virtual display): SDL's software renderer draws the same pixels.
    p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    // The software renderer is made without the vsync flag, so vsync() must not promise that
    // present() waits.
    p->vsync_ = false;
  }
  if (!p->renderer_) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(p->renderer_, &info) == 0) {
    // Asking for vsync does not guarantee it: the renderer's own report decides. If that query
    // fails, the value set above stands.
    p->vsync_ = p->vsync_ && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    Log::info(std::string("renderer: ") + info.name);
  }
  return p;
}

// Repeated calls start the subsystems once, to match the single quit in the destructor. After a
// failure padsOpen_ stays false, so a later call tries again. Controllers already plugged in are
// announced through the event queue like new ones.
void SdlPlatform::openPads() {
  if (padsOpen_) return;
  padsOpen_ = SdlSubsystems::init(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
}

// Takes things down in reverse: controllers before their subsystem, the renderer before its
// window, video last. The null checks serve an open() that gave up halfway.
SdlPlatform::~SdlPlatform() {
  for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (padsOpen_) SdlSubsystems::quit(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  SdlSubsystems::quit(SDL_INIT_VIDEO);
}

// Measured in drawable pixels, which on a HiDPI screen outnumber the window's points.
Vec2 SdlPlatform::screenSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse positions come in window points. With a window 1280 points wide and an output of 2560
// pixels, x = 100 becomes 200. The lower bound of 1 avoids dividing by zero.
Vec2 SdlPlatform::toPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 s = screenSize();
  return {x * s.x / std::max(ww, 1), y * s.y / std::max(wh, 1)};
}

// Gives a finger the smallest pointer id from 1 up that no other finger holds: with 1 and 3 in
// use, the next gets 2. Pointer 0 is left to the mouse. With `create` false an unknown finger
// yields -1 and nothing is stored.
int SdlPlatform::fingerPointer(long long fingerId, bool create) {
  if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, p] : fingers_) taken |= (p == id);
    if (!taken) break;
  }
  fingers_[fingerId] = id;
  return id;
}

void SdlPlatform::resize(Vec2 pixels) {
  // The window is sized in points; HiDPI screens have more pixels than points.
  Vec2 now = screenSize();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Points per pixel on each axis: 1280 points over 2560 pixels give 0.5, so a request for 1920
  // pixels sets 960 points. An output size of 0 falls back to a ratio of 1.
  float sx = now.x > 0 ? ww / now.x : 1, sy = now.y > 0 ? wh / now.y : 1;
  SDL_SetWindowSize(window_, std::max(1, static_cast<int>(pixels.x * sx)),
                    std::max(1, static_cast<int>(pixels.y * sy)));
}

void SdlPlatform::present() {
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::toggleFullscreen() {
  // The desktop flag includes the bit of plain fullscreen, so a window in either mode counts as
  // full and goes back to windowed.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Appends to `in` without clearing it. Returns false once a quit was seen, but still drains the
// queue first, so events behind the quit are delivered too.
bool SdlPlatform::pollEvents(std::vector<InputEvent>& in) {
  using T = InputEvent::Type;
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepGoing = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Only these app events change suspended_; a window that merely loses focus reports it and
        // keeps running.
        suspended_ = true;
        in.push_back(InputEvent::focus(false));
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        suspended_ = false;
        in.push_back(InputEvent::focus(true));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.push_back(InputEvent::focus(false));
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.push_back(InputEvent::focus(true));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch already arrives as a finger with its own pointer id; taking SDL's mouse copy as
        // well would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.push_back(InputEvent::pointer(
            e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0,
            toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so hovering sends nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        in.push_back(InputEvent::pointer(
            T::PointerMove, 0,
            toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a touch-down may claim an id. A move or lift of a finger whose start was not seen
        // gets -1 and is dropped.
        int id =
            fingerPointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        Vec2 s = screenSize();
        // Finger positions are fractions of the window: 0.5 on a 2560 pixel wide output is pixel
        // 1280.
        Vec2 p{e.tfinger.x * s.x, e.tfinger.y * s.y};
        T t = e.type == SDL_FINGERDOWN ? T::PointerDown
              : e.type == SDL_FINGERUP ? T::PointerUp
                                       : T::PointerMove;
        in.push_back(InputEvent::pointer(t, id, p));
        // The id is freed only after the lift has been queued under it; the next finger may then
        // reuse it.
        if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Ignoring repeats keeps a held key from flipping the mode back and forth. The key is not
        // swallowed: F11 or Return still reaches the game below.
        if (down && !e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          toggleFullscreen();
        if (down && e.key.repeat) break;
        Key k = keyOf(e.key.keysym.scancode);
        if (k != Key::Unknown) in.push_back(InputEvent::keyEvent(k, down));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // For an added controller `which` is a device index; in the other controller events it is
        // the instance id. The map therefore uses the id read from the opened controller.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) break;
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // The same controller can be announced more than once. SDL counts opens, so the extra one
        // is closed again and the first handle stays valid.
        if (pads_.count(id)) {
          SDL_GameControllerClose(c);
          break;
        }
        pads_[id] = c;
        Log::info(std::string("controller connected: ") + SDL_GameControllerName(c));
        in.push_back(InputEvent::padConnection(id, true));
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
          in.push_back(InputEvent::padConnection(e.cdevice.which, false));
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        PadButton b = padButtonOf(e.cbutton.button);
        if (b != PadButton::Count)
          in.push_back(
              InputEvent::padButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN));
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and is
        // clamped to -1.
        in.push_back(InputEvent::padAxis(e.caxis.which, padAxisOf(e.caxis.axis),
                                         std::max(-1.0f, e.caxis.value / 32767.0f)));
        break;
      default:
        break;
    }
  }
  return keepGoing;
}

// Drives both motors of every open controller at one level: strength 0.5 becomes 32767 of 65535.
// True if at least one accepted, false when none is connected.
bool SdlPlatform::rumble(float strength, int ms) {
  bool any = false;
  auto level = static_cast<Uint16>(clampf(strength, 0, 1) * 0xffff);
  for (auto& [id, c] : pads_)
    any |= SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(ms)) == 0;
  return any;
}

bool SdlPlatform::openUrl(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace hb
