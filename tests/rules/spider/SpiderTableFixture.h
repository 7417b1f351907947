// SpiderTableFixture: a Spider table laid out by hand, with a play screen whose moves budget is
// known, score pop-ups in the effect pool and the game Playing; and a dealt Spider game at a
// chosen difficulty.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "playscreen/UIBehaviours.h"
#include "support/GameHarness.h"
#include "support/HandLaidTable.h"
#include "support/TableKit.h"

namespace spider_tests {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;

inline const std::vector<Id> kColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                         Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                         Id::TransformCards_H, Id::TransformCards_K};

using testing_support::Cards;

class SpiderTable : public testing_support::HandLaidTable {
 public:
  static constexpr int kBudget = 500;

  void SetUp() override { OpenForHand(Enums::GameScenes::Spider, kBudget, Enums::ModeGame::Hard, 104); }

  // Lays ranks `from` down to `to` of the set on the column, face up.
  void RunOnColumn(Id id, const std::vector<CardBehaviour*>& set, int from, int to) {
    for (int rank = from; rank >= to; --rank) OnColumn(id, *set[static_cast<size_t>(rank - 1)]);
  }
  void OnRunsPile(CardBehaviour& card) {
    testing_support::PlaceOn<ResultZone>(card, Id::TransformCards_A, true);
    card.UpdateReadyToUse(Enums::StateCard::Complete);
  }

  std::vector<CardBehaviour*> RunsPile() {
    return Cards(ResultZone::Instance()->GetTheListCards(Id::TransformCards_A));
  }

  void Tap(CardBehaviour& card) {
    TapNow(card);
    Settle();
  }
  void TapStock() {
    HintZone::Instance()->DrawCards(8);
    game.Frames(1);
  }
  void Settle() { game.Step(1.5f); }
};

}  // namespace spider_tests
