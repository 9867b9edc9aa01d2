#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {

class SettingMenuUI;
class LoadData;

/// When the window loses focus (the player switches away, a phone call comes in): a running
/// match is paused through the in-game menu, and every save file and the preferences are
/// written, so that nothing is lost if the program is closed from outside.
class PauseOnFocusLoss : public Component {
  HB_COMPONENT(PauseOnFocusLoss)
 public:
  Ref<SettingMenuUI> menu;
  Ref<LoadData> saves;

  void onUpdate() override;

 private:
  bool lost_ = false;
};

}  // namespace hb
