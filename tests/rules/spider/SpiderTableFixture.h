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
#include "support/TableKit.h"

namespace spider_tests {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;

inline const std::vector<Id> kColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                         Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                         Id::TransformCards_H, Id::TransformCards_K};

inline std::vector<CardBehaviour*> Cards(const std::vector<engine::Ref<CardBehaviour>>& list) {
  std::vector<CardBehaviour*> out;
  for (const auto& card : list) out.push_back(card.Get());
  return out;
}

class SpiderTable : public ::testing::Test {
 public:
  static constexpr int kBudget = 500;

  void SetUp() override {
    game.OpenPlayScene(Enums::GameScenes::Spider);
    game.Frames(1);
    // The table is laid by hand: no new-game dialog comes to cover it.
    game.Engine().scheduler.StopTag(Enums::TagName(Enums::Tags::GamePlaying));
    ui = UIBehaviours::Instance().Get();
    ui->move = kBudget;
    ui->gameOver = false;
    ui->score = 0.0f;
    testing_support::AddScorePopupTemplate();
    GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Hard);
    Contains::TotalCardsAreUsing = 104;
    Contains::Score = 0;
    Contains::Moves(0);
    testing_support::SetState(Enums::StateGame::Playing);
  }

  // A fresh set of the 13 cards of a suit, Ace first.
  std::vector<CardBehaviour*> Suit13(Suit suit) { return testing_support::TakeSuit(suit); }

  void OnColumn(Id id, CardBehaviour& card, bool faceUp = true) { testing_support::PlaceOnColumn(card, id, faceUp); }
  // Lays ranks `from` down to `to` of the set on the column, face up.
  void RunOnColumn(Id id, const std::vector<CardBehaviour*>& set, int from, int to) {
    for (int rank = from; rank >= to; --rank) OnColumn(id, *set[static_cast<size_t>(rank - 1)]);
  }
  void OnStock(CardBehaviour& card) { testing_support::PlaceOn<HintZone>(card, Id::TransformCards_A, false); }
  void OnRunsPile(CardBehaviour& card) {
    testing_support::PlaceOn<ResultZone>(card, Id::TransformCards_A, true);
    card.UpdateReadyToUse(Enums::StateCard::Complete);
  }
  // Marks every column, as the game does once a table is laid.
  void Mark() { PlayingZone::Instance()->UpdateTheStateCardsInZone(); }

  std::vector<CardBehaviour*> Column(Id id) { return Cards(PlayingZone::Instance()->GetTheListCards(id)); }
  std::vector<CardBehaviour*> RunsPile() {
    return Cards(ResultZone::Instance()->GetTheListCards(Id::TransformCards_A));
  }
  std::vector<CardBehaviour*> Stock() { return Cards(HintZone::Instance()->GetTheListCards(Id::TransformCards_A)); }

  // Taps the card where it shows under a fanned card above it, without waiting.
  void TapNow(CardBehaviour& card) { game.TapAt(testing_support::VisibleStripOf(card)); }
  void Tap(CardBehaviour& card) {
    TapNow(card);
    Settle();
  }
  void TapStock() {
    HintZone::Instance()->DrawCards(8);
    game.Frames(1);
  }
  void Settle() { game.Step(1.5f); }

  Enums::StateGame State() const { return GameManager::Instance()->stateGame; }
  int Steps() const { return static_cast<int>(UndoSystem::Instance()->recordsData.size()); }

  testing_support::GameHarness game;
  UIBehaviours* ui = nullptr;
};

}  // namespace spider_tests
