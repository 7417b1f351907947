// GamePlayFrame: the steps that the three variants' game-play rules share: reset, the wait
// for the start screen's button, the deal order, the end phase, the teardown and the hint
// query. Each variant's _GamePlay calls them from its own phases.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Routine.h"

class CardBehaviour;

namespace rules {

using CardList = std::vector<engine::Ref<CardBehaviour>>;

inline const std::string kNotEnoughCards = "We don't have enough the cards to start the game.";

// Starts a phase of the game on the scheduler, tagged "GamePlaying" and ended with the scene.
engine::RoutineHandle RunTagged(engine::Routine routine);

void ResetGame(CardList& cardsGet);
bool IsWaitingForStart();
// For runs from the command line (screenshots, replays, the exerciser): the next Spider or
// TriPeaks game skips the new-game dialog and deals at once at the difficulty the dialog's
// New Game button chooses from the stored "Level". Asked once: the game after it asks again.
void DealNextGameWithoutAsking();
// The start screen of Spider and TriPeaks: the new-game dialog, or the deal asked for above.
void ShowNewGameDialogOrDeal();
// The suits a deal takes, in order, by difficulty: Klondike 4 blocks of 13, Spider and
// TriPeaks 8.
std::vector<Enums::CardType> KlondikeSuits(Enums::ModeGame mode);
std::vector<Enums::CardType> SpiderSuits(Enums::ModeGame mode);
// Takes the 13 cards of each suit in turn; an empty answer of the pool raises at once.
void TakeSuits(CardList& cardsGet, const std::vector<Enums::CardType>& suits);
// Parks the taken cards under the table's deal object and readies them for this variant.
void PrepareDealtCards(const CardList& cardsGet);
void OrderForDeal(CardList& cardsGet);
void EndPreparing(bool withMusic);
void StopGame(CardList& cardsGet, bool isKlondike);

// A face-up stock card's hint shows its face (Klondike) or always the card back.
enum class StockHintPicture { FaceWhenUp, AlwaysBack };
bool ShowHintIfAny(bool IsShow, StockHintPicture stockPicture);

// True when the phase ended by an error rather than by reaching its end.
bool PhaseFailed(engine::RoutineHandle phase);

// [SECTION] Phases shared by the three variants' game-play rules (Game is one of them).

// Runs the start, deal and end phases in turn, each as a routine of its own. A phase that an
// error ended stops the start where it is: a deal that could not take its cards must not lead
// to a game in play. The scheduler tells how a phase ended, so no phase has to report it.
template <class Game>
engine::Routine PreparingPhases(Game* game) {
  for (int phase = 0; phase < 3; ++phase) {
    engine::Routine routine = phase == 0   ? game->StartingGameHandle()
                              : phase == 1 ? game->DrawingGameHandle()
                                           : game->EndPreparingGameHandle();
    auto step = RunTagged(std::move(routine));
    co_await engine::WaitFor(step);
    if (PhaseFailed(step)) {
      engine::Log::Error("the start of the game stopped: a phase ended without finishing");
      co_return;
    }
  }
  co_await engine::NextFrame();
}

// Waits, shows the start screen once, then waits for the player's start and takes the cards.
template <class Game>
engine::Routine StartingPhase(Game* game, float firstWait, void (*showStartScreen)()) {
  co_await engine::WaitSeconds(firstWait);
  if (showStartScreen) showStartScreen();
  while (IsWaitingForStart()) co_await engine::NextFrame();
  game->Init();
  OrderForDeal(game->cardsGet);
  co_await engine::NextFrame();
}

template <class Game>
engine::Routine EndPhase(Game* game, bool withMusic) {
  (void)game;
  EndPreparing(withMusic);
  co_await engine::NextFrame();
}

}  // namespace rules
