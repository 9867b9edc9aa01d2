/*
 * Turns reported hits into effects that run down over the following updates. Hit starts or
 * refreshes the flash, the floating number and the chain of hits on enemies; onUpdate counts their
 * timers down, places the numbers, redraws the combo and ends the banner that LastKill opened.
 * Flashes, numbers and the chain use the game's time step, the banner the unscaled one. Numbers
 * live in a pool of at most 16 entries, which are reused instead of destroyed.
 */
#include "matches/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/Audio.h"
#include "matches/Local.h"
#include "matches/TimeController.h"

namespace hb {

HB_REGISTER(HitFeedback)

void HitFeedback::describe(Describe<HitFeedback>& d) {
  d.field("sparks", &HitFeedback::sparks)
      .field("headBurst", &HitFeedback::headBurst)
      .field("flashTime", &HitFeedback::flashTime)
      .field("numbers", &HitFeedback::numbers)
      .field("numberTime", &HitFeedback::numberTime)
      .field("numberRise", &HitFeedback::numberRise)
      .field("numberSize", &HitFeedback::numberSize)
      .field("koBanner", &HitFeedback::koBanner)
      .field("bannerTime", &HitFeedback::bannerTime)
      .field("timeController", &HitFeedback::timeController)
      .field("comboText", &HitFeedback::comboText)
      .field("combo", &HitFeedback::combo)
      .field("comboWindow", &HitFeedback::comboWindow)
      .field("comboSameHit", &HitFeedback::comboSameHit)
      .field("headSound", &HitFeedback::headSound)
      .field("numbersToggle", &HitFeedback::numbersToggle)
      .field("match", &HitFeedback::match);
  d.method("SetDamageNumbers", &HitFeedback::SetDamageNumbers)
      .method("LastKill", &HitFeedback::LastKill);
}

void HitFeedback::onCreate() {
  // The first instance keeps the role; a later one neither replaces it nor listens for hits.
  if (instance_) return;
  instance_ = this;
  listen(this, this);
}

void HitFeedback::onStart() {
  if (Toggle* t = numbersToggle.get()) t->setIsOnWithoutNotify(DamageNumbers());
}

bool HitFeedback::DamageNumbers() const {
  return scene().service<Prefs>().getInt(kNumbersOffKey) == 0;
}

void HitFeedback::SetDamageNumbers(bool on) {
  // The key stores "off", so the value is the reverse of the argument: on writes 0.
  scene().service<Prefs>().setInt(kNumbersOffKey, on ? 0 : 1);
  if (!on)
    for (Number& n : pool_) {
      // Numbers already in the air vanish at once, but their entries stay in the pool for reuse.
      n.live = false;
      if (n.object) n.object->setActive(false);
    }
}

void HitFeedback::Hit(Object& part, float damage, bool head, bool onPlayer) {
  Vec2 at = part.position();
  // Kept for LastKill, which has no position of its own to burst at.
  lastHit_ = at;
  if (!onPlayer) {
    // The chain counts fighters, not parts: the part's direct parent stands for the fighter, or
    // the part itself if it has none.
    Object* fighter = part.parent() ? part.parent() : &part;
    // Whatever survives this was counted less than comboSameHit ago. With 0.35 s, hits on one
    // fighter at 1.0, 1.2 and 1.4 s count at 1.0 and 1.4: the gap runs from the last counted hit,
    // not from the last touch.
    std::erase_if(counted_,
                  [&](const Counted& c) { return !c.fighter || clock_ - c.at >= comboSameHit; });
    bool again = std::any_of(counted_.begin(), counted_.end(),
                             [&](const Counted& c) { return c.fighter.get() == fighter; });
    if (!again) {
      chain_ = chainLeft_ > 0 ? chain_ + 1 : 1;
      counted_.push_back({fighter, clock_});
    }
    // A hit too close to the last to be counted still reopens the full window.
    chainLeft_ = comboWindow;
  }
  if (ParticleEffect* p = sparks.get()) {
    p->object().setPosition(at);
    p->Play();
  }
  if (head) {
    if (ParticleEffect* p = headBurst.get()) {
      p->object().setPosition(at);
      p->Play();
    }
    if (Audio* a = Audio::instance.get(); a && !headSound.empty()) a->PlaySound(headSound);
  }
  if (auto* s = part.getComponent<SpriteRenderer>()) {
    // One entry per sprite: a repeated hit restarts its countdown, where a second entry would have
    // two timers writing the same flash value.
    auto it = std::find_if(flashes_.begin(), flashes_.end(),
                           [s](const Flash& f) { return f.sprite.get() == s; });
    if (it == flashes_.end())
      flashes_.push_back({s, flashTime});
    else
      it->left = flashTime;
    s->flash = 1;
  }
  if (damage > 0 && numbers && DamageNumbers()) {
    // The entry's place in the pool picks the sideways shift: places 0, 1 and 2 give -0.25, 0 and
    // +0.25 world units, then the pattern repeats.
    Number& n = freeNumber();
    // The oldest entry of a full pool may have lost its object; the hit then goes without a
    // number.
    if (!n.object) return;
    n.live = true;
    n.age = 0;
    // A little to the side of the last one, so that a flurry of hits stays readable.
    n.world = at + Vec2{static_cast<float>((&n - pool_.data()) % 3 - 1) * 0.25f, 0.35f};
    // Rounded to a whole number: 12.5 reads 13, and 0.4 reads 0.
    std::string value = std::to_string(static_cast<int>(std::lround(damage)));
    n.text->text = value;
    n.shadow->text = value;
    float size = head ? numberSize * 1.35f : numberSize;
    n.text->fontSize = n.shadow->fontSize = size;
    n.text->color = onPlayer ? Color{1, 0.35f, 0.3f, 1}
                    : head   ? Color{1, 0.83f, 0.3f, 1}
                             : Color{1, 1, 1, 1};
    n.object->setActive(true);
    // Places the number at once without ageing any, so that a reused one does not appear where it
    // last ended.
    placeNumbers(0);
  }
}

void HitFeedback::LastKill() {
  if (ParticleEffect* p = headBurst.get()) {
    p->object().setPosition(lastHit_);
    p->Play();
    p->Play();
  }
  if (TimeController* t = timeController.get()) t->DoSlowmotion();
  if (Object* b = koBanner.get()) {
    b->setActive(true);
    bannerLeft_ = bannerTime;
  }
}

int HitFeedback::floatingNumbers() const {
  return static_cast<int>(
      std::count_if(pool_.begin(), pool_.end(), [](const Number& n) { return n.live; }));
}

bool HitFeedback::bannerShown() const {
  return koBanner && koBanner->activeSelf();
}

// Takes an idle entry, else builds one, else takes over the oldest. The reference points into
// pool_, so it must not be kept past the next call, which may grow the vector.
HitFeedback::Number& HitFeedback::freeNumber() {
  for (Number& n : pool_)
    if (!n.live && n.object) return n;
  // The oldest one gives way when every number is in the air.
  if (pool_.size() >= 16)
    return *std::max_element(pool_.begin(), pool_.end(),
                             [](const Number& a, const Number& b) { return a.age < b.age; });
  Number n;
  Object* o = scene().create("Number", numbers.get());
  auto* rt = o->addComponent<RectTransform>();
  // Anchored to the layer's lower-left corner, the origin placeNumbers measures from.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {320, 110};
  auto label = [&](const char* name, Vec2 offset, Color c) {
    Object* l = scene().create(name, o);
    auto* r = l->addComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    r->anchoredPosition = offset;
    auto* t = l->addComponent<Text>();
    t->bold = true;
    t->color = c;
    return t;
  };
  n.shadow = label("Shadow", {4, -5}, Color{0.05f, 0.05f, 0.08f, 0.75f});
  n.text = label("Value", {0, 0}, Color{1, 1, 1, 1});
  n.object = o;
  pool_.push_back(n);
  return pool_.back();
}

void HitFeedback::placeNumbers(float dt) {
  Camera* cam = Camera::main(scene());
  Canvas* canvas = numbers ? numbers->getComponentInParent<Canvas>() : nullptr;
  for (Number& n : pool_) {
    if (!n.live || !n.object) continue;
    n.age += dt;
    // A number that cannot be placed for want of a camera or canvas ends early instead of hanging
    // still.
    if (n.age >= numberTime || !cam || !canvas) {
      n.live = false;
      n.object->setActive(false);
      continue;
    }
    // t runs from 0 to 1 over the number's life. At 0.5 with a rise of 120 it stands 120 * (1 -
    // 0.25) = 90 units up, still opaque; at 0.83 its alpha is 0.5.
    float t = n.age / numberTime;
    Vec2 screen = canvas->screenSize();
    Vec2 c = canvas->screenToCanvas(cam->worldToScreen(n.world, screen));
    Rect parent = RectTransform::layoutOf(*numbers).rect;
    auto* rt = n.object->getComponent<RectTransform>();
    // Rises fast and slows down; pops in large and fades out over the last third.
    float rise = numberRise * (1 - (1 - t) * (1 - t));
    rt->anchoredPosition = Vec2{c.x - parent.x, c.y - parent.y + rise};
    // Scale starts at 1.4, is 1.2 at t = 0.06 and stays 1 from 0.12 on.
    float pop = t < 0.12f ? 1.4f - 0.4f * (t / 0.12f) : 1.0f;
    n.object->setLocalScale({pop, pop, 1});
    float alpha = t < 0.66f ? 1.0f : 1 - (t - 0.66f) / 0.34f;
    n.text->color.a = alpha;
    // The factor is the shadow's own opacity from its creation, so both texts fade in step.
    n.shadow->color.a = 0.75f * alpha;
  }
}

void HitFeedback::showCombo(float dt) {
  chainLeft_ -= dt;
  clock_ += dt;
  // The chain belongs to the match being played: none on the grid or after a result.
  Local* m = match.get();
  if (chainLeft_ <= 0 || !m || m->checkEnemy) chain_ = 0;
  int chain = chain_;
  bool on = chain >= 2;
  if (combo && combo->activeSelf() != on) combo->setActive(on);
  if (!on) {
    // Forgetting the shown count makes the next chain write its text and pop again, even if it
    // starts at the same number.
    comboShown_ = 0;
    return;
  }
  if (chain != comboShown_) {
    comboShown_ = chain;
    comboPop_ = 0.18f;
    if (comboText) comboText->text = "COMBO x" + std::to_string(chain);
  }
  comboPop_ = std::max(0.0f, comboPop_ - dt);
  // A new count swells the counter by up to 35 %, shrinking back over 0.18 s: with 0.09 s left the
  // scale is 1.175.
  float s = 1 + comboPop_ / 0.18f * 0.35f;
  if (combo) combo->setLocalScale({s, s, 1});
}

void HitFeedback::onUpdate() {
  float dt = time().delta();
  // The banner opens together with the slow motion, which would stretch a countdown in game time.
  float real = time().unscaledDelta();
  for (Flash& f : flashes_) {
    f.left -= dt;
    // The flash fades evenly: 0.07 s left of 0.14 gives 0.5. The lower limit on the divisor covers
    // a flashTime of 0.
    if (SpriteRenderer* s = f.sprite.get())
      s->flash = f.left > 0 ? std::clamp(f.left / std::max(flashTime, 1e-3f), 0.0f, 1.0f) : 0;
  }
  // Comes after the loop, so that an expired flash has been written as 0 before its entry goes.
  std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.sprite; });
  placeNumbers(dt);
  showCombo(dt);
  if (bannerLeft_ > 0) {
    bannerLeft_ -= real;
    if (Object* b = koBanner.get()) {
      float shown = bannerTime - bannerLeft_;
      // The banner shrinks from 2.2 to 1 in its first 0.2 s; after 0.1 s it stands at 1.6.
      float s = shown < 0.2f ? 2.2f - 1.2f * (shown / 0.2f) : 1.0f;
      b->setLocalScale({s, s, 1});
      if (bannerLeft_ <= 0) b->setActive(false);
    }
  }
}

}  // namespace hb
