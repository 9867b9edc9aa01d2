/*
 * Keeps a timed notice and an optional follow-up reminder, and draws one of them on each GUI pass.
 * post() finds or creates the scene's banner and hands over to show(), which replaces texts and
 * countdown together. onUpdate() runs the countdown down; onGUI() works out from it and the texts
 * what to draw, so there is no separate mode flag to keep in step.
 */
#include "engine/gfx/NoticeBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace hb {

HB_REGISTER(NoticeBanner)

void NoticeBanner::describe(Describe<NoticeBanner>& d) {
  d.field("lines", &NoticeBanner::lines)
      .field("reminder", &NoticeBanner::reminder)
      .field("top", &NoticeBanner::top)
      .field("reminderTop", &NoticeBanner::reminderTop)
      .field("background", &NoticeBanner::background)
      .field("headline", &NoticeBanner::headline)
      .field("body", &NoticeBanner::body);
}

namespace {

// The strip's share of the screen, and the rough advance of one glyph of the UI font in ems:
// the text is made smaller when the longest line would not fit.
constexpr float kWidthShare = 0.9f;
constexpr float kTextHeightShare = 0.034f;
constexpr float kReminderHeightShare = 0.024f;
constexpr float kGlyphEms = 0.6f;
constexpr float kMinFontPx = 10;
constexpr int kUpperCenter = 1;
constexpr int kMiddleCenter = 4;

}  // namespace

NoticeBanner& NoticeBanner::post(Scene& scene, std::vector<std::string> lines, float seconds,
                                 std::string reminder) {
  NoticeBanner* banner = scene.findObjectOfType<NoticeBanner>();
  if (!banner) banner = scene.create(kObjectName)->addComponent<NoticeBanner>();
  banner->show(std::move(lines), seconds, std::move(reminder));
  return *banner;
}

void NoticeBanner::show(std::vector<std::string> text, float seconds, std::string remind) {
  lines = std::move(text);
  reminder = std::move(remind);
  remaining_ = seconds;
}

void NoticeBanner::clear() {
  lines.clear();
  reminder.clear();
  remaining_ = 0;
}

void NoticeBanner::onUpdate() {
  // The clamp ends the countdown at exactly 0, the value showing() takes as over.
  if (remaining_ > 0) remaining_ = std::max(0.0f, remaining_ - time().unscaledDelta());
}

void NoticeBanner::onGUI(Gui& gui) {
  Vec2 screen = gui.screenSize();
  // reminding() is false while the notice shows, so the two are never drawn in the same pass.
  if (reminding()) {
    float px = std::max(kMinFontPx, std::floor(screen.y * kReminderHeightShare));
    // Estimated width plus one em of margin per side: 20 bytes at 10 px give 20 * 6 + 20 = 140 px.
    float w = std::min(screen.x * kWidthShare, px * kGlyphEms * reminder.size() + 2 * px);
    Rect tag{(screen.x - w) * 0.5f, screen.y * reminderTop, w, px * 1.6f};
    gui.box(tag, background);
    gui.label(tag, reminder, static_cast<int>(px), body, kMiddleCenter);
    return;
  }
  if (!showing()) return;
  // Starting at 1 keeps the division below away from zero when each line is empty.
  size_t longest = 1;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  float width = screen.x * kWidthShare;
  // On a 1000 x 600 screen the height allows 20.4 px; 100 characters allow 846 / 60 = 14.1, so 14
  // px is used.
  float px = std::min(screen.y * kTextHeightShare, width * 0.94f / (longest * kGlyphEms));
  px = std::max(kMinFontPx, std::floor(px));
  float lineHeight = px * 1.4f, pad = px * 0.6f;
  Rect strip{(screen.x - width) * 0.5f, screen.y * top, width,
             lineHeight * static_cast<float>(lines.size()) + 2 * pad};
  gui.box(strip, background);
  for (size_t i = 0; i < lines.size(); ++i) {
    Rect row{strip.x + pad, strip.y + pad + lineHeight * static_cast<float>(i), width - 2 * pad,
             lineHeight};
    gui.label(row, lines[i], static_cast<int>(px), i == 0 ? headline : body, kUpperCenter);
  }
}

}  // namespace hb
