// PlayScreenKit: a Klondike scene opened on a chosen level, with its play screen at hand.
#pragma once

#include <vector>

#include "core/CardBehaviour.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace testing_support {

class KlondikeLevel {
 public:
  explicit KlondikeLevel(int level) {
    game.Frames(1);
    game.Engine().settings().SetInt("LevelTarget", level);
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    ui = UIBehaviours::Instance().Get();
  }

  int DialogRequests() const {
    auto dialogs = DialogSystem::Instance();
    return dialogs ? dialogs->gameOverRequests : -1;
  }

  GameHarness game;
  UIBehaviours* ui = nullptr;
};

}  // namespace testing_support
