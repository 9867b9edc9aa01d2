// The shipped game scene names every object its components work with: a reference left empty
// in the data is a save that is never written, a counter that never counts or a face that
// never shows, so the test fails on any empty link but those listed here with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"
#include "frontend/Audio.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/game_scene_fixture.h"

namespace hb::testing {
namespace {

// Components whose links the scene sets.
const std::set<std::string> kWired = {"SystemDamage",
                                      "BattleUI",
                                      "SettingMenuUI",
                                      "PauseOnFocusLoss",
                                      "LoadData",
                                      "StarController",
                                      "Phase",
                                      "CheckPhase",
                                      "Coins",
                                      "WeaponStoreUI",
                                      "SkinUI",
                                      "PowerUI",
                                      "StoreUI",
                                      "InfoStoreUI",
                                      "ButtonStoreUI",
                                      "ButtonPowUI",
                                      "GridKeys",
                                      "QuestControllerUI",
                                      "SettingControllerUI",
                                      "SetSkillController",
                                      "ControllerHPBar",
                                      "Slider",
                                      "Audio",
                                      "Pull",
                                      "Joystick",
                                      "CameraShakeController",
                                      "MultipleTargetsCamera",
                                      "CameraRig",
                                      "WeaponManager",
                                      "ControllerSystemSkins",
                                      "ButtonSkinUI",
                                      "LoadCotsumeEx",
                                      "CoinsLabel",
                                      "SliderLabel",
                                      "Button"};

// One excused empty link. Type and field must both match exactly, and the entry then holds for
// every object carrying that component. The reason is for whoever reads the table; no check or
// failure message uses it.
struct Allowed {
  const char* type;
  const char* field;
  const char* why;
};
// An entry permits an empty link but does not demand one, so a link that gets set later leaves its
// entry behind without any failure. Only types named in kWired are examined, so an entry for
// another type has no effect.
const Allowed kAllowed[] = {
    {"BattleUI", "rate", "not read by any operation"},
    {"BattleUI", "store", "not read by any operation"},
    {"BattleUI", "local", "not read by any operation"},
    {"SettingMenuUI", "BattleUIPVP", "the two-player screen comes with that mode"},
    {"SettingMenuUI", "popUpPVP", "the two-player screen comes with that mode"},
    {"SettingMenuUI", "LukySpinUI", "the lucky wheel comes with the home screen"},
    {"Coins", "LuckySpinCoins", "the lucky wheel comes with the home screen"},
    {"Phase", "StarC", "found among the parents on creation"},
    {"Phase", "starController", "found among the parents at start"},
    {"Phase", "checkPhase", "found among the parents on creation"},
    {"CheckPhase", "backMode", "not used"},
    {"CheckPhase", "nextMode", "not used"},
    {"CheckPhase", "phase", "the page's buttons, collected on creation"},
    {"WeaponStoreUI", "ButtonStoreUI", "the slots, made and collected at start"},
    {"PowerUI", "buttonPowUI", "the slots, made and collected at start"},
    {"StoreUI", "skins", "the costumes have a screen of their own"},
    {"GridKeys", "scroll", "the power list fits its panel"},
    {"SkinUI", "buttonSkinUI", "the slots, made and collected at start"},
    {"LoadCotsumeEx", "Cotsumes", "the costume table's rows, read at start"},
    {"QuestControllerUI", "local", "the quest panel comes with the home screen"},
    {"QuestControllerUI", "prefab", "the quest panel comes with the home screen"},
    {"SetSkillController", "player", "the player's fighter, which binds itself when it starts"},
    {"SetSkillController", "questSpell",
     "the fighter's own quest counts each power; a second holder would count it twice"},
    {"Slider", "fillRect", "the health bar fills its image instead"},
    {"Slider", "handleRect", "a health bar has no handle"},
    {"Pull", "cam", "found at start"},
    {"Pull", "rigi", "the player's body, found when a fighter is there"},
    {"Pull", "rigiP2", "the second player's body, two-player matches only"},
    {"WeaponManager", "weapon", "the player's picker, which registers itself"},
    {"CameraShakeController", "virtualCameraNoise", "found on the camera rig at start"},
    {"MultipleTargetsCamera", "targets", "the fighters of the match running"},
    {"Slider", "onValueChanged", "the health bar is read, not listened to"},
};
// The settings screen's switches and badges come with that screen.
const std::set<std::string> kSettingsScreen = {
    "offSound",  "offVibration",  "offLeftC",        "onSound",        "onVibration",  "onLeftC",
    "offSound1", "offVibration1", "offLeftC1",       "onSound1",       "onVibration1", "onLeftC1",
    "Rate",      "Like",          "numberCoinsRate", "numberCoinsLike"};

// Decides whether an empty link is excused, from the general to the particular: first the table,
// which ignores the object, then the settings screen's fields, then cases tied to an object's
// name. Renaming Beginner, Skill or ThrowPick in the scene therefore turns their excused links
// into failures.
bool allowed(const std::string& type, const std::string& field, const Object& o) {
  for (const Allowed& a : kAllowed)
    if (type == a.type && field == a.field) return true;
  // These field names are excused on SettingControllerUI alone; a field of the same name on
  // another component still counts as a gap.
  if (type == "SettingControllerUI" && kSettingsScreen.count(field)) return true;
  // The first tier has no tier before it.
  if (type == "CheckPhase" && field == "phaseClone" && o.name == "Beginner") return true;
  // The fighter's picker adds its own listeners to the skill and throw/pick buttons.
  if (type == "Button" && field == "onClick" && (o.name == "Skill" || o.name == "ThrowPick"))
    return true;
  return false;
}

// Judges a link by its written value. Null is empty, and so is an array with no elements or with a
// single null among them: [a, null, b] counts as a gap although two of its links are set. Any
// other value that is not an array counts as filled, and arrays inside arrays are not searched.
bool empty(const Value& v) {
  if (v.isNull()) return true;
  if (!v.isArray()) return false;
  if (v.size() == 0) return true;
  for (const Value& e : v.items())
    if (e.isNull()) return true;
  return false;
}

// Walks the object and everything below it, adding one line with path, type and field for each
// unexcused gap. Fields are found through the type's own field list, so a link field newly added
// to a wired component is checked without any change here.
void collect(const Object& o, std::vector<std::string>& gaps) {
  DumpContext ctx;
  for (const auto& c : o.components()) {
    const TypeInfo& type = c->typeInfo();
    // Skips only this component. The object's other components and its children are still visited.
    if (!kWired.count(type.name)) continue;
    type.forEachField([&](const FieldInfo& f) {
      if (!f.remap) return;  // plain values: nothing to link
      // The field is tested in its written form, which lets single references and lists of
      // references go through the same empty() check.
      if (empty(f.write(c.get(), ctx)) && !allowed(type.name, f.name, o))
        gaps.push_back(o.path() + " " + type.name + "." + f.name);
    });
  }
  // Outside the component loop, so wired components are also reached below objects that have none
  // themselves.
  for (const auto& child : o.children()) collect(*child, gaps);
}

class GameSceneWiring : public GameSceneTest {};

TEST_F(GameSceneWiring, EveryLinkThePartsExpectIsSet) {
  std::vector<std::string> gaps;
  for (const auto& root : scene->roots()) collect(*root, gaps);
  // ADD_FAILURE does not stop the test, so one run reports all the gaps instead of just the first.
  for (const std::string& g : gaps) ADD_FAILURE() << "empty link: " << g;
}

// The sound a skill's cue asks for by name (SkillCue.sound), anywhere in a template.
void cueSounds(const Value& tree, std::set<std::string>& out) {
  // Presence and kind are checked at every step, so a template without components, or a cue
  // without a sound string, adds nothing. The recursion below fills the same set, where a name
  // used by several cues is kept once.
  if (const Value* comps = tree.find("components"); comps && comps->isArray())
    for (const Value& c : comps->items())
      if (const Value* t = c.find("type"); t && t->isString() && t->asString() == "SkillCue")
        if (const Value* snd = c.find("sound"); snd && snd->isString()) out.insert(snd->asString());
  if (const Value* kids = tree.find("children"); kids && kids->isArray())
    for (const Value& k : kids->items()) cueSounds(k, out);
}

// A skill plays its sound through the scene's audio manager, by name: a name the manager does
// not list is a silent skill in the game.
TEST_F(GameSceneWiring, TheAudioManagerHoldsEverySoundASkillCueAsksFor) {
  std::set<std::string> wanted;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(HB_SOURCE_DIR) + "/data/templates")) {
    std::string why;
    // There is no filter by extension: every entry in the templates folder has to read as JSON,
    // and the first that does not ends the test with its reason.
    std::optional<Value> tree = json::readFile(e.path().string(), &why);
    ASSERT_TRUE(tree) << why;
    cueSounds(*tree, wanted);
  }
  // If no cue were found, for instance after a change of the type's name, the final loop would
  // have nothing to compare and would pass without testing anything.
  ASSERT_FALSE(wanted.empty());
  Audio* audio = find<Audio>();
  ASSERT_NE(audio, nullptr);
  std::set<std::string> listed;
  // The comparison runs one way only. The manager may list sounds that no cue asks for, but each
  // wanted name must match an entry exactly.
  for (const Sound& s : audio->sounds) listed.insert(s.name);
  for (const std::string& name : wanted)
    EXPECT_TRUE(listed.count(name)) << "no entry '" << name << "' in the scene's Audio";
}

TEST_F(GameSceneWiring, EveryLevelHasItsButtonSpawnPointsEnemiesAndCounters) {
  // Checked first, and fatally, because the loop below counts on the same 45 levels. Adding a
  // level means changing both numbers.
  ASSERT_EQ(keeper()->Phase.size(), 45u);
  for (int n = 1; n <= 45; ++n) {
    SCOPED_TRACE(::testing::Message() << "level " << n);
    Phase* button = level(n);
    // The ASSERTs guard pointers used further down and end the whole test at the first level that
    // lacks one. The EXPECTs after them let the remaining fields and levels be reported too.
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->wave.get(), nullptr);
    // A link can be set and still be wrong: if button 7 pointed to level 8's wave, the null check
    // would pass and only the name would show it.
    EXPECT_EQ(button->wave->name, levelTemplateName(n));
    // Local is read from the wave the button refers to, without starting a match, so these are the
    // values as the data sets them.
    auto* local = button->wave->getComponent<Local>();
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local->played.get(), nullptr);
    EXPECT_NE(local->prefabEnemys.get(), nullptr);
    EXPECT_NE(local->quest, nullptr);
    EXPECT_NE(local->questHead, nullptr);
    // Each of the three lists needs at least one entry; what the entries are is not checked here.
    EXPECT_FALSE(local->LocalEnemys.empty());
    EXPECT_FALSE(local->skinsE.empty());
    EXPECT_FALSE(local->weaponsE.empty());
  }
}

}  // namespace
}  // namespace hb::testing
