// TRIPEAKS::_GamePlay: carries a TriPeaks game through its life: reset, the timed start phases
// (prepare, start, deal, end), the teardown, the hint query and the win test. The deal gives
// 56 cards to the columns in turn and stacks the other 48 face down as the stock.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace TRIPEAKS {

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

}  // namespace TRIPEAKS
