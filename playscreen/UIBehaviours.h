// UIBehaviours: the play screen of a play scene, the hub the rules, the cards and the zones
// read and write. So far it holds what the table core reads (the level's end flags, the
// Klondike waste order, the target notice, the booster scratch counters); the moves budget,
// the score bar and the rest of the screen are not built yet.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

class CardBehaviour;

class UIBehaviours : public Singleton<UIBehaviours> {
 public:
  bool gameWin = false;
  bool gameOver = false;
  int countItemA = 0, countItemB = 0, countItemC = 0, countItemD = 0;
  int countGroundA = 0, countGroundB = 0, countGroundC = 0, countGroundD = 0, countGroundE = 0, countGroundG = 0,
      countGroundH = 0;
  std::vector<engine::Ref<engine::GameObject>> listHint;
  engine::Ref<engine::Text> notifyTaget;
  engine::Ref<engine::GameObject> panelPlay;

  // The moves budget, the score bar and the level-target table are not built yet: these
  // calls of the rules change nothing for now.
  void UpdateMove(int step, bool IsSpend) {
    (void)step;
    (void)IsSpend;
  }
  void UpdateScore() {}
  void setGameOver(CardBehaviour& card) { (void)card; }

  bool IsInListHint(const engine::GameObject& object) const;
  bool IsLastInListHint(const engine::GameObject& object) const;
  void RemoveFromListHint(const engine::GameObject& object);
};
