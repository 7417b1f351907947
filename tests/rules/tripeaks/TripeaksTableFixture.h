// TripeaksTableFixture: a TriPeaks table laid out by hand, with a play screen whose moves
// budget is known, score pop-ups in the effect pool and the game Playing; and a dealt TriPeaks
// game at a chosen difficulty.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintZone.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "engine/AudioBackend.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "support/GameHarness.h"
#include "support/HandLaidTable.h"
#include "support/TableKit.h"

namespace tripeaks_tests {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;
using Mode = Enums::ModeGame;

using testing_support::Cards;

inline const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::Easy:
      return "Easy";
    case Mode::Medium:
      return "Medium";
    case Mode::Hard:
      return "Hard";
    default:
      return "None";
  }
}

class TripeaksTable : public testing_support::HandLaidTable {
 public:
  static constexpr int kBudget = 200;

  void SetUp() override { OpenForHand(Enums::GameScenes::Tripeaks, kBudget, Mode::Easy); }

  // The card becomes the waste card, as a draw would leave it.
  void OnWaste(CardBehaviour& card) {
    testing_support::PlaceOn<ResultZone>(card, Id::TransformCards_A, true);
    GamePlay::Instance()->cardSaveCache = &card;
  }

  std::vector<CardBehaviour*> Waste() { return Cards(ResultZone::Instance()->GetTheListCards(Id::TransformCards_A)); }
  CardBehaviour* WasteCard() { return GamePlay::Instance()->cardSaveCache.Get(); }

  void Tap(CardBehaviour& card) {
    TapNow(card);
    Settle();
  }
  void TapStockNow() {
    HintZone::Instance()->DrawCards(8);
    game.Frames(1);
  }
  void TapStock() {
    TapStockNow();
    Settle();
  }
  void Settle() { game.Step(1.0f); }

  engine::RecordingAudioBackend& Recorder() {
    return dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioBackend::Current());
  }
  // The one-shot sounds asked for since the recorder was last cleared, as sound indexes.
  std::vector<Enums::SoundIndex> SoundsPlayed() {
    std::vector<Enums::SoundIndex> out;
    auto sounds = SoundSystems::Instance();
    for (const auto& request : Recorder().RequestsOf(engine::AudioRequestKind::OneShot)) {
      for (int index = 1; index <= ToInt(Enums::SoundIndex::button); ++index) {
        const engine::AudioClipRef clip = sounds->TryGetAudioClip(index);
        if (clip && clip->name == request.clip) out.push_back(static_cast<Enums::SoundIndex>(index));
      }
    }
    return out;
  }
  bool WinDialogShown() {
    auto dialogs = DialogSystem::Instance();
    return dialogs->dialogWining && dialogs->dialogWining->gameObject().activeSelf();
  }
  int FireworksShown() {
    int shown = 0;
    game.Engine().ForEachObject([&shown](engine::GameObject& object) {
      if (object.name == "Fireworks" && object.activeInHierarchy()) ++shown;
    });
    return shown;
  }
};

// A game dealt by the game itself, at a chosen difficulty, as the new-game dialog starts it.
class TripeaksDealt : public ::testing::Test {
 public:
  void Deal(Mode mode) {
    game.OpenPlayScene(Enums::GameScenes::Tripeaks);
    game.Step(1.6f);
    GameManager::Instance()->UpdateModeGame(mode);
    testing_support::SetState(Enums::StateGame::Start);
    for (int frame = 0; frame < 600 && State() != Enums::StateGame::Playing; ++frame) game.Frames(1);
    game.Step(0.5f);
  }
  Enums::StateGame State() const { return GameManager::Instance()->stateGame; }
  std::vector<CardBehaviour*> Column(Id id) { return Cards(PlayingZone::Instance()->GetTheListCards(id)); }
  std::vector<CardBehaviour*> Stock() { return Cards(HintZone::Instance()->GetTheListCards(Id::TransformCards_A)); }
  std::vector<CardBehaviour*> Waste() { return Cards(ResultZone::Instance()->GetTheListCards(Id::TransformCards_A)); }
  std::vector<CardBehaviour*> Tableau() {
    std::vector<CardBehaviour*> out;
    auto zone = PlayingZone::Instance();
    for (int id : zone->GetTheListIdZones()) {
      for (CardBehaviour* card : Column(static_cast<Id>(id))) out.push_back(card);
    }
    return out;
  }

  testing_support::GameHarness game;
};

}  // namespace tripeaks_tests
