// SPIDER::_GamePlay: carries a Spider game through its life: reset, the timed start phases
// (prepare, start, deal, end), the teardown, the hint query and the win test. A game takes 104
// cards in whole suits (one suit in Easy, one black and one red in Medium, all four in Hard),
// deals 5 to each of the 8 columns and stacks the other 64 on the stock in 8 groups.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace SPIDER {

class _GamePlay {
 public:
  std::vector<engine::Ref<CardBehaviour>> cardsGet;

  void InitStart();
  void Reset();
  void Init();
  engine::Routine PreparingGameHandle();
  engine::Routine StartingGameHandle();
  engine::Routine DrawingGameHandle();
  engine::Routine EndPreparingGameHandle();
  void StopTimingHandle();
  bool IsConditionWining();
  bool IsHintAvailable(bool IsShow);
};

}  // namespace SPIDER
