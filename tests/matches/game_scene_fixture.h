#pragma once
// The shipped game scene loaded in-process over a fresh, empty data folder: what the program
// shows when it starts, for tests that press its buttons and play its levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/RewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Prefs.h"
#include "engine/data/PrefsSystem.h"
#include "engine/data/Storage.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "fighters/PlayerManager.h"
#include "frontend/SettingMenuUI.h"
#include "matches/BattleUI.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "matches/Phase.h"
#include "matches/StarController.h"
#include "support/data_folder.h"
#include "support/game_scene_load.h"

namespace hb::testing {

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void SetUp() override {
    Log::setEcho(false);
    log = std::make_unique<Log::Capture>();
    ASSERT_TRUE(dataFolder.use(services));
    dir = dataFolder.path();
    SettingMenuUI::GameIsPaused = false;
    RewardedVideo::setProvider(nullptr);
    load();
  }
  void TearDown() override {
    unload();
    RewardedVideo::setProvider(nullptr);
    prefs().flush();
  }

  /// Starts the program again on the same data folder: the scene goes, the preferences are
  /// written, and the scene loads anew.
  void restart() {
    unload();
    prefs().flush();
    prefs().reload();
    load();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  /// The first T of the scene, shown or not.
  template <class T>
  T* find() const {
    for (Component* c : scene->components())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  StarController* keeper() const { return find<StarController>(); }
  /// Level `n` (1-based) of the grid.
  Phase* level(int n) const { return keeper()->Phase[n - 1].phase.get(); }
  SettingMenuUI* menu() const { return find<SettingMenuUI>(); }
  BattleUI* hud() const { return find<BattleUI>(); }

  /// A finger tap on the button, as the UI would get it from a touch screen (next frame).
  void tap(Button* b) {
    ASSERT_NE(b, nullptr);
    Vec2 c = b->getComponent<RectTransform>()->screenRect().center();
    auto* in = InputSystem::of(*scene);
    in->push(InputEvent::pointer(InputEvent::Type::PointerDown, 5, c));
    in->push(InputEvent::pointer(InputEvent::Type::PointerUp, 5, c));
    frames(1);
  }

  /// Plays level `n` to its clear: its quota of kills is reported to the match, which clears
  /// the level one victory delay later; the player's health decides the health stars.
  Local* clearLevel(int n, float health = 1) {
    std::string why;
    Local* match = startLevelMatch(*scene, n, &why);
    EXPECT_NE(match, nullptr) << why;
    if (!match) return nullptr;
    frames(2);
    if (PlayerManager* p = match->playerManager.get()) p->HP = p->maxHP * health;
    for (int i = 0; i < match->numberEnemysMapHave; ++i) match->death();
    seconds(1.5f);
    EXPECT_TRUE(match->checkEnemy);
    return match;
  }

  /// The game's storage and preferences, kept across restarts as the data folder is.
  Storage& storage() const { return services->get<Storage>(); }
  Prefs& prefs() const { return services->get<Prefs>(); }

  int seed = 3;
  support::DataFolder dataFolder{"hb-game"};
  std::string dir;
  std::shared_ptr<Services> services = std::make_shared<Services>();
  std::unique_ptr<Log::Capture> log;
  std::unique_ptr<AssetRegistry> assets;
  std::unique_ptr<Scene> scene;

 private:
  void load() {
    assets = std::make_unique<AssetRegistry>();
    scene = std::make_unique<Scene>(services);
    // Each start of the program draws from the seed anew.
    scene->random().seed(seed);
    scene->name = "game";
    scene->addSystem(std::make_unique<PrefsSystem>());
    scene->addSystem(std::make_unique<InputSystem>());
    LoadResult loaded = support::loadGameScene(*scene, *assets);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
  }
  void unload() {
    scene.reset();
    assets.reset();
  }
};

}  // namespace hb::testing
