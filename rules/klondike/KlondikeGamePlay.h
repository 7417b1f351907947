// KLONDIKE::_GamePlay: carries a Klondike game through its life: reset, the timed start phases
// (prepare, start, deal, end), the teardown, the hint query and the win test. The deal lays
// 28 cards face down in seven columns of 1 to 7 and the other 24 on the stock, one every 0.04 s,
// then turns the column tops up.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace KLONDIKE {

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

}  // namespace KLONDIKE
