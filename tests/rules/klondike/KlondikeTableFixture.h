// KlondikeTableFixture: a Klondike table laid out by hand, with a play screen whose budget and
// card-rank points are known, score pop-ups in the effect pool, and the game Playing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Text.h"
#include "playscreen/UIBehaviours.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace klondike_tests {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;

class KlondikeTable : public ::testing::Test {
 public:
  static constexpr int kBudget = 100;

  void SetUp() override {
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    engine::GameObject& screen = game.Engine().CreateObject("UIBehaviours");
    ui = &screen.AddComponent<UIBehaviours>();
    ui->notifyEndCard = MakeNotice(screen, "notifyEndCard");
    ui->notifyTaget = MakeNotice(screen, "notifyTaget");
    game.Frames(1);
    // Indexed by rank - 1: an Ace is worth 10, a 7 is worth 70, a King 130.
    for (int rank = 1; rank <= 13; ++rank) ui->listScore.push_back(rank * 10);
    // Budget, game-over flag and score are written after the frame above, so nothing the screen
    // does in that first frame can overwrite them.
    ui->move = kBudget;
    ui->gameOver = false;
    ui->score = 0.0f;
    testing_support::AddScorePopupTemplate();
    GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Medium);
    testing_support::SetState(Enums::StateGame::Playing);
    for (Suit suit : {Suit::Club, Suit::Heart, Suit::Diamond, Suit::Spade}) {
      deck[static_cast<size_t>(suit)] = testing_support::TakeSuit(suit);
    }
  }

  // The card of that suit and rank (1..13) taken for this test.
  CardBehaviour& Card(Suit suit, int rank) { return *deck[static_cast<size_t>(suit)][static_cast<size_t>(rank - 1)]; }

  void OnColumn(Id id, CardBehaviour& card, bool faceUp = true) { testing_support::PlaceOnColumn(card, id, faceUp); }
  // As a played card leaves it: on the foundation with its rank's points on the score bar.
  void OnFoundation(Id id, CardBehaviour& card) {
    testing_support::PlaceOn<ResultZone>(card, id, true);
    card.foundationPoints = card.GetValue() * 10;
  }
  void OnStock(CardBehaviour& card) { testing_support::PlaceOn<HintZone>(card, Id::TransformCards_A, false); }
  void OnWaste(CardBehaviour& card) {
    testing_support::PlaceOn<HintZone>(card, Id::TransformCards_B, true);
    ui->listHint.push_back(card.gameObject());
  }

  std::vector<CardBehaviour*> Column(Id id) { return Cards(PlayingZone::Instance()->GetTheListCards(id)); }
  std::vector<CardBehaviour*> Foundation(Id id) { return Cards(ResultZone::Instance()->GetTheListCards(id)); }
  std::vector<CardBehaviour*> Stock() { return Cards(HintZone::Instance()->GetTheListCards(Id::TransformCards_A)); }
  std::vector<CardBehaviour*> Waste() { return Cards(HintZone::Instance()->GetTheListCards(Id::TransformCards_B)); }

  // Taps the card where it shows under a fanned card above it, then lets the move land.
  void Tap(CardBehaviour& card) {
    game.TapAt(testing_support::VisibleStripOf(card));
    game.Step(0.5f);
  }
  // Asks the zone for a draw directly instead of touching the screen, and runs one frame only. On
  // return the draw may still be running, so call Settle before reading final positions or tapping
  // again.
  void TapStock() {
    HintZone::Instance()->DrawCards(8);
    game.Frames(1);
  }
  // Longer than the one-second turn-over of the waste, the longest wait the stock tests name.
  void Settle() { game.Step(1.2f); }

  UndoSystem& Undo() { return *UndoSystem::Instance(); }
  int Steps() { return static_cast<int>(UndoSystem::Instance()->recordsData.size()); }
  bool NoticeShown() const { return ui->notifyEndCard->gameObject().activeSelf(); }

  testing_support::GameHarness game;
  UIBehaviours* ui = nullptr;
  // Indexed by the suit's enum value. Four suits fill four of the five slots, and Card must not be
  // asked for the one left empty.
  std::vector<CardBehaviour*> deck[5];

 private:
  // Copies the pointers, so a list taken before a move still shows the old order afterwards and
  // can be compared with the new one.
  static std::vector<CardBehaviour*> Cards(const std::vector<engine::Ref<CardBehaviour>>& list) {
    std::vector<CardBehaviour*> out;
    for (const auto& card : list) out.push_back(card.Get());
    return out;
  }
  engine::Ref<engine::Text> MakeNotice(engine::GameObject& screen, const std::string& name) {
    engine::GameObject& notice = game.Engine().CreateObject(name, &screen.transform);
    engine::Ref<engine::Text> text(notice.AddComponent<engine::Text>());
    // Starts hidden, so NoticeShown turns true only once the rules have switched the notice on.
    notice.SetActive(false);
    return text;
  }
};

}  // namespace klondike_tests
