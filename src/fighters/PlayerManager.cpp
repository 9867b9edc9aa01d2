#include "fighters/PlayerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "fighters/AnimationController.h"
#include "fighters/CameraFraming.h"
#include "fighters/ContactTags.h"
#include "fighters/ControlPanel.h"
#include "fighters/ControllerHPBar.h"
#include "fighters/DamageRelay.h"
#include "fighters/FighterBody.h"
#include "fighters/LevelMatch.h"
#include "fighters/PvpMatch.h"
#include "fighters/SurvivalMatch.h"
#include "fighters/WeaponHolder.h"
#include "frontend/Audio.h"
#include "frontend/SettingControllerUI.h"
#include "progression/Cotsume.h"
#include "progression/CotsumeController.h"
#include "progression/Quest.h"

namespace hb {

HB_REGISTER(PlayerManager)

void PlayerManager::describe(Describe<PlayerManager>& d) {
  d.field("setting", &PlayerManager::setting)
      .field("Activevibration", &PlayerManager::Activevibration)
      .field("slider", &PlayerManager::slider)
      .field("sliderPVP", &PlayerManager::sliderPVP)
      .field("HP", &PlayerManager::HP)
      .field("trueDamage", &PlayerManager::trueDamage)
      .field("trueDamageSkill", &PlayerManager::trueDamageSkill)
      .field("trueReceiveDamage", &PlayerManager::trueReceiveDamage)
      .field("trueReceiveDamageSkill", &PlayerManager::trueReceiveDamageSkill)
      .field("trueReceiveDamageBase", &PlayerManager::trueReceiveDamageBase)
      .field("timeTrueDeath", &PlayerManager::timeTrueDeath)
      .field("forceKB", &PlayerManager::forceKB)
      .field("forceKBReceive", &PlayerManager::forceKBReceive)
      .field("forceKBBase", &PlayerManager::forceKBBase)
      .field("trueDeath", &PlayerManager::trueDeath)
      .field("hinge", &PlayerManager::hinge)
      .field("anim", &PlayerManager::anim)
      .field("setJoy", &PlayerManager::setJoy)
      .field("setJoy2", &PlayerManager::setJoy2)
      .field("systemDamage", &PlayerManager::systemDamage)
      .field("shake", &PlayerManager::shake)
      .field("pick", &PlayerManager::pick)
      .field("maxHP", &PlayerManager::maxHP)
      .field("spellHP", &PlayerManager::spellHP)
      .field("protect", &PlayerManager::protect)
      .field("timeProtect", &PlayerManager::timeProtect)
      .field("beforeTimeProtect", &PlayerManager::beforeTimeProtect)
      .field("rb2d", &PlayerManager::rb2d)
      .field("body", &PlayerManager::body)
      .field("quest", &PlayerManager::quest)
      .field("heal", &PlayerManager::heal)
      .field("protectSpell", &PlayerManager::protectSpell)
      .field("FreezeSpell", &PlayerManager::FreezeSpell)
      .field("PowSpell", &PlayerManager::PowSpell)
      .field("localPVP", &PlayerManager::localPVP)
      .field("audioManager", &PlayerManager::audioManager)
      .field("nameSoundPunch", &PlayerManager::nameSoundPunch)
      .field("nameSoundPunch2", &PlayerManager::nameSoundPunch2)
      .field("nameSoundHeal", &PlayerManager::nameSoundHeal)
      .field("nameSoundProtect", &PlayerManager::nameSoundProtect)
      .field("nameSoundFrezze", &PlayerManager::nameSoundFrezze)
      .field("nameSoundPower", &PlayerManager::nameSoundPower)
      .field("newLocal", &PlayerManager::newLocal)
      .field("timeCDWeapon", &PlayerManager::timeCDWeapon);
  d.method("Damage", &PlayerManager::Damage)
      .method("DamageBase", &PlayerManager::DamageBase)
      .method("DamageBySkill", &PlayerManager::DamageBySkill)
      .method("DamageTrap", &PlayerManager::DamageTrap)
      .method("sumHit", &PlayerManager::sumHit)
      .method("sumHitHead", &PlayerManager::sumHitHead)
      .method("offAudio", &PlayerManager::offAudio)
      .method("HealSpell", &PlayerManager::HealSpell)
      .method("Protect", &PlayerManager::Protect)
      .method("Freeze", &PlayerManager::Freeze)
      .method("Block", &PlayerManager::Block)
      .method("sendHideBody", &PlayerManager::sendHideBody);
  d.routine("wait", &PlayerManager::wait).routine("waitToDeath", &PlayerManager::waitToDeath);
}

// ---- start-up ------------------------------------------------------------------------------

namespace {
// Names of the battle screen's power panels and health bar, found at any depth of the scene.
constexpr const char* kPanelRight = "Skills";
constexpr const char* kPanelLeft = "SkillsLeftHanded";
constexpr const char* kHealthBar = "PlayerHP";
}  // namespace

void PlayerManager::onCreate() {
  // The fighter's own heal default; the costume, applied before the first frame, overrides it.
  spellHP = HP * 20 / 100;
}

void PlayerManager::wear(const CotsumeController& costume) {
  auto hp = static_cast<float>(costume.cotsume->HP);
  HP = hp;
  maxHP = hp;
  if (slider) slider->maxValue = hp;
  if (sliderPVP) sliderPVP->maxValue = hp;
  // In 64 bits: a health read from a save file may be as large as an int holds.
  spellHP = static_cast<float>(static_cast<long long>(costume.cotsume->HP) * 30 / 100);
}

void PlayerManager::onStart() {
  audioManager = Audio::instance;
  if (!audioManager) Log::info("No found any audio");

  // A fighter made from a template takes the battle screen's two power panels (right- and
  // left-handed layouts) when the template names neither.
  if (!setJoy && !setJoy2) {
    if (Object* o = scene().findByName(kPanelRight)) setJoy = o->getComponent<ControlPanel>();
    if (Object* o = scene().findByName(kPanelLeft)) setJoy2 = o->getComponent<ControlPanel>();
  }
  bindPowers(setJoy.get());
  bindPowers(setJoy2.get());

  beforeTimeProtect = timeProtect;

  // A fighter made from a template finds the battle scene's one damage system, settings
  // screen and camera shake when the template does not name them.
  if (!systemDamage) systemDamage = DamageRelay::current();
  if (!setting) setting = scene().findObjectOfType<SettingControllerUI>();
  if (!shake) shake = scene().findObjectOfType<CameraShake>();
  // The camera frames the fighter until its object is destroyed.
  if (CameraFraming* framer = CameraFraming::current()) framer->AddTarget(&object());

  collectInRagdoll(object(), hinge);
  collectInRagdoll(object(), anim);
  collectInRagdoll(object(), body);
  rb2d = object().getComponent<RigidBody>();
  localPVP = object().getComponentInParent<PvpMatch>(false);
  pick = object().getComponent<WeaponHolder>();
  // Outside a two-player match a fighter made from a template shows its health on the battle
  // screen's bar, scaled to its own maximum.
  if (!slider && !sliderPVP && !localPVP) {
    if (Object* o = scene().findByName(kHealthBar)) slider = o->getComponent<Slider>();
    if (slider) {
      slider->maxValue = maxHP;
      slider->setValue(HP);
    }
  }

  for (ParticleEffect* e : {heal.get(), PowSpell.get(), protectSpell.get()})
    if (e) e->object().setActive(false);
}

void PlayerManager::bindPowers(ControlPanel* panel) {
  if (!panel) return;
  // The panel spends a use only while the fighter whose powers it fires is alive.
  panel->player = this;
  Ref<PlayerManager> self(this);
  auto bind = [&](const Ref<Button>& button, void (PlayerManager::*power)()) {
    if (!button) return;
    button->removeAllListeners();
    button->addListener([self, power] {
      if (PlayerManager* p = self.get()) (p->*power)();
    });
  };
  bind(panel->spell1, &PlayerManager::HealSpell);
  bind(panel->spell2, &PlayerManager::Protect);
  bind(panel->spell3, &PlayerManager::Freeze);
  bind(panel->spell4, &PlayerManager::Block);
}

// ---- each frame ----------------------------------------------------------------------------

void PlayerManager::onUpdate() {
  if (setting) Activevibration = setting->Vibration;
  if (slider) slider->setValue(HP);
  if (sliderPVP) sliderPVP->setValue(HP);

  if (protect) {
    trueReceiveDamage = 0;
    trueReceiveDamageSkill = 0;
    trueReceiveDamageBase = 0;
    timeProtect -= time().delta();
    if (timeProtect <= 0) {
      protect = false;
      if (protectSpell) protectSpell->object().setActive(false);
      timeProtect = beforeTimeProtect;
    }
  } else if (systemDamage) {
    trueReceiveDamage = systemDamage->trueDamageEnemy;
    trueReceiveDamageSkill = systemDamage->trueDamageSkillEnemy;
    trueReceiveDamageBase = systemDamage->damageBase;
    forceKBReceive = systemDamage->trueKnockBEnemy;
    forceKBBase = systemDamage->KnockBase;
  }

  if (systemDamage) {
    systemDamage->trueDamagePlayer = trueDamage;
    systemDamage->trueKnockBPlayer = forceKB;
    systemDamage->local = Vec3(object().position());
    systemDamage->trueDamageSkillPlayer = trueDamageSkill;
  }

  if (HP > 0) {
    newLocal = Vec3(object().position());
    pinnedFor_ = 0;
    pinnedByRoot_ = false;
    dying_ = false;
  } else {
    // A root hit took the last health and waits for a body part's damage message to start
    // the death. Pinned where no enemy reaches a body part, that message never comes and the
    // match would never end: after a while the death starts without it.
    if (pinnedByRoot_ && !dying_ && (pinnedFor_ += time().delta()) >= kPinnedDeathSeconds) die();
    // Dying: no more firing or throwing, no more punch sounds, and the root stays put while
    // the limbs fall.
    if (pick) pick->letGoWeapon();
    nameSoundPunch.clear();
    nameSoundPunch2.clear();
    object().setPosition(newLocal.xy());
  }

  if (systemDamage) systemDamage->timeP1 = timeCDWeapon;
}

// ---- root hits -----------------------------------------------------------------------------

void PlayerManager::onTriggerBegin(Collider& other) {
  rootHit(other.object().tag, other.object().position());
}

void PlayerManager::rootHit(std::string_view tag, Vec2 from) {
  float loss;
  float push;  // knock-back factor x per-tag strength
  if (tag == tags::kWeaponEnemy) {
    loss = trueReceiveDamage;
    push = forceKBReceive * 25;
  } else if (tag == tags::kSkillE) {
    loss = trueReceiveDamageSkill;
    push = forceKBReceive * 25;
  } else if (tag == tags::kWeaponBaseE) {
    loss = trueReceiveDamageBase;
    push = forceKBBase * 33;
  } else if (tag == tags::kTrap) {
    loss = trueReceiveDamageBase;
    push = 2.5f * 25;
  } else {
    return;
  }
  bool wasAlive = HP > 0;
  HP -= loss;  // not clamped: health may go below 0
  if (wasAlive && HP <= 0) pinnedByRoot_ = true;
  if (!nameSoundPunch2.empty()) play(nameSoundPunch2);
  Vec2 d = (object().position() - from).normalized();
  if (rb2d) rb2d->setVelocity(d * push * 100 * time().delta());
}

// ---- damage messages -----------------------------------------------------------------------

void PlayerManager::Damage(float) {
  damageMessage(Feedback::Punch);
}
void PlayerManager::DamageBySkill(float) {
  damageMessage(Feedback::Skill);
}
void PlayerManager::DamageBase(float) {
  damageMessage(Feedback::Base);
}
void PlayerManager::DamageTrap(float) {
  damageMessage(Feedback::Trap);
}

void PlayerManager::damageMessage(Feedback kind) {
  // Which message shakes the camera and vibrates the device:
  //                  sound           shake  vibrate
  //   Damage         nameSoundPunch  yes    yes
  //   DamageBySkill  nameSoundPunch  yes    yes
  //   DamageBase     nameSoundPunch  no     yes
  //   DamageTrap     "hurt2"         yes    no
  bool shakes = kind != Feedback::Base;
  bool vibrates = kind != Feedback::Trap;

  if (kind == Feedback::Trap)
    play(std::string(sounds::kHurt2));
  else if (!nameSoundPunch.empty())
    play(nameSoundPunch);

  if (localPVP) {
    if (sliderPVP)
      if (auto* bar = sliderPVP->object().getComponent<ControllerHPBar>()) bar->attack();
  } else if (HP > 0 && slider) {
    if (auto* bar = slider->object().getComponent<ControllerHPBar>()) bar->attack();
  }

  if (shakes && shake) shake->activeShake();
  if (vibrates && Activevibration) scene().service<Vibration>().vibrate();

  if (HP <= 0) {
    die();
  } else {
    // A hit on a living player clears a defeat flag left from before a revival.
    trueDeath = false;
    if (systemDamage) systemDamage->trueDeath = false;
  }
}

void PlayerManager::die() {
  dying_ = true;
  sendHideBody();
  startRoutine(waitToDeath());
  letLimbsGo(hinge, anim);
  startRoutine(messages::kWaitRoutine);
}

// ---- death ---------------------------------------------------------------------------------

void PlayerManager::sendHideBody() {
  hideBody(body);
}

Routine PlayerManager::waitToDeath() {
  co_await seconds(systemDamage ? systemDamage->timeDelayLose : 1.0f);
  trueDeath = true;
  if (systemDamage) systemDamage->trueDeath = true;
  if (localPVP) {
    localPVP->object().sendMessage(messages::kDeathP1);
    localPVP = nullptr;  // reported once, however many death sequences ran
  }
}

Routine PlayerManager::wait() {
  co_await seconds(timeTrueDeath);
  scene().destroy(&object());
}

// ---- hit reports and sound -----------------------------------------------------------------

void PlayerManager::sumHit() {
  if (localPVP) localPVP->object().sendMessage(messages::kSumHitP1);
}

void PlayerManager::sumHitHead() {
  if (localPVP) localPVP->object().sendMessage(messages::kSumHitHeadP1);
}

void PlayerManager::offAudio() {
  if (audioManager) audioManager->StopSound(nameSoundPunch);
}

void PlayerManager::play(const std::string& sound) {
  if (audioManager) audioManager->PlaySound(sound);
}

// ---- powers --------------------------------------------------------------------------------

void PlayerManager::HealSpell() {
  if (HP <= 0) return;
  if (quest) quest->addProgress();
  play(nameSoundHeal);
  if (heal) {
    heal->Show();
    heal->Reset();
    heal->Play();
  }
  HP = std::min(maxHP, HP + spellHP);
}

void PlayerManager::Protect() {
  if (HP <= 0) return;
  if (quest) quest->addProgress();
  play(nameSoundProtect);
  if (protectSpell) {
    protectSpell->Show();
    protectSpell->Reset();
    protectSpell->Play();
  }
  protect = true;
  timeProtect = beforeTimeProtect;  // a second use restarts the full duration
}

void PlayerManager::Freeze() {
  if (HP <= 0) return;
  if (quest) quest->addProgress();
  play(nameSoundFrezze);
  if (LevelMatch* level = object().getComponentInParent<LevelMatch>(false)) level->FreezeEnemy();
  if (SurvivalMatch* survival = object().getComponentInParent<SurvivalMatch>(false))
    survival->FreezeEnemy();
  Log::info("nothing happen");
}

void PlayerManager::Block() {
  if (HP <= 0) return;
  if (quest) quest->addProgress();
  if (!nameSoundPower.empty() && audioManager) play(nameSoundPower);
  if (PowSpell) {
    PowSpell->Show();
    PowSpell->Play();
  }
  // A revival fires the blast right after placing the new fighter, before its start-up.
  if (!systemDamage) systemDamage = DamageRelay::current();
  if (systemDamage) systemDamage->knockBack = true;
}

}  // namespace hb
