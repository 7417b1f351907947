// HandLaidTable: a play scene whose table a test lays out by hand, with a moves budget it knows,
// score pop-ups in the effect pool and the game Playing; the variant fixtures build on it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "playscreen/UIBehaviours.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace testing_support {

class HandLaidTable : public ::testing::Test {
 public:
  // Opens the scene and readies it for a table laid by hand; `cardsInUse` below zero keeps the
  // scene's own count of the cards in play.
  void OpenForHand(Enums::GameScenes scene, int budget, Enums::ModeGame mode, int cardsInUse = -1) {
    game.OpenPlayScene(scene);
    game.Frames(1);
    // The table is laid by hand: the start phase must not bring its dialog over it.
    game.Engine().scheduler.StopTag(Enums::TagName(Enums::Tags::GamePlaying));
    ui = UIBehaviours::Instance().Get();
    ui->move = budget;
    ui->gameOver = false;
    ui->score = 0.0f;
    AddScorePopupTemplate();
    GameManager::Instance()->UpdateModeGame(mode);
    if (cardsInUse >= 0) Contains::TotalCardsAreUsing = cardsInUse;
    Contains::Score = 0;
    Contains::Moves(0);
    SetState(Enums::StateGame::Playing);
  }

  // A fresh set of the 13 cards of a suit, Ace first.
  std::vector<CardBehaviour*> Suit13(Enums::CardType suit) { return TakeSuit(suit); }

  void OnColumn(Enums::IdTransformCard id, CardBehaviour& card, bool faceUp = true) { PlaceOnColumn(card, id, faceUp); }
  void OnStock(CardBehaviour& card) { PlaceOn<HintZone>(card, Enums::IdTransformCard::TransformCards_A, false); }
  // Marks every column, as the game does once a table is laid.
  void Mark() { PlayingZone::Instance()->UpdateTheStateCardsInZone(); }

  std::vector<CardBehaviour*> Column(Enums::IdTransformCard id) {
    return Cards(PlayingZone::Instance()->GetTheListCards(id));
  }
  std::vector<CardBehaviour*> Stock() {
    return Cards(HintZone::Instance()->GetTheListCards(Enums::IdTransformCard::TransformCards_A));
  }

  // Taps the card where it shows under a fanned card above it, without waiting.
  void TapNow(CardBehaviour& card) { game.TapAt(VisibleStripOf(card)); }

  Enums::StateGame State() const { return GameManager::Instance()->stateGame; }
  int Steps() const { return static_cast<int>(UndoSystem::Instance()->recordsData.size()); }

  GameHarness game;
  UIBehaviours* ui = nullptr;
};

}  // namespace testing_support
