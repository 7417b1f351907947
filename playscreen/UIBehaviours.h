// UIBehaviours: the play screen of a play scene, the hub the rules, the cards, undo and the
// zones read and write: the moves budget, the score bar and its stars, the Klondike waste
// order, the level-target slots, the level's end flags and the booster scratch counters.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

class CardBehaviour;

class UIBehaviours : public Singleton<UIBehaviours> {
 public:
  // [SECTION] Level state and display
  int move = 0;
  float score = 0.0f;
  std::vector<int> listScore;
  bool gameWin = false;
  bool gameOver = false;
  int countGameOver = 0;

  // [SECTION] Boosters
  int count = 0;
  int countGroundA = 0, countGroundB = 0, countGroundC = 0, countGroundD = 0, countGroundE = 0,
      countGroundG = 0, countGroundH = 0;

  // [SECTION] Klondike table state
  std::vector<engine::Ref<engine::GameObject>> listHint;
  int randomLevel = 0;
  engine::Ref<engine::Text> notifyTaget;
  engine::Ref<engine::Text> notifyEndCard;
  int countItemA = 0, countItemB = 0, countItemC = 0, countItemD = 0;

  // [SECTION] Flows
  engine::Ref<engine::GameObject> panelPlay;
  engine::Ref<engine::GameObject> spriteBack;

  // [SECTION] Operations used by the rules, the cards and undo
  void UpdateMove(int value, bool IsAnimation) {
    (void)value;
    (void)IsAnimation;
  }
  void UpdateScore() {}
  void setGameOver(CardBehaviour& card) { (void)card; }
  void setGameOver1(CardBehaviour& card) { (void)card; }

  bool IsInListHint(const engine::GameObject& object) const;
  bool IsLastInListHint(const engine::GameObject& object) const;
  void RemoveFromListHint(const engine::GameObject& object);
};
