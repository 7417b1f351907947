// GameOver: the Klondike level-win panel, a component on the play screen's panelWin. The win
// sequence switches the panel on after a won level; it then rates the level with the score bar's
// stars, opens the next level, shows the coins picked up with their x2 offer, and leads on with
// Next, Replay and Menu, which the panel's buttons call.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/ResultPanel.h"

class GameOver : public engine::Component, public ResultPanel {
 public:
  // The level-win panel whose start step ran last; empty once it is gone.
  static inline engine::Ref<GameOver> instance;

  void Next();
  void Replay();
  void Menu();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  engine::Component& Host() override { return *this; }
  bool AdvancesLevel(int played) const override;
};
