// SPIDER::_PlayingZone: the Spider tableau rules that PlayingZone forwards to: which cards of a
// column may be picked up, the turning of the column tops, the tableau hint, and the completed
// runs, which fly to the runs pile and, the eighth time, win the game.
//
// Runs may overlap (two moves in flight can each complete one): the game stays Waiting until
// the last run in flight has ended, and the win is declared once.
#pragma once

#include <functional>
#include <vector>

#include "core/Enums.h"
#include "core/HintValueDisplay.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CardBehaviour;
namespace engine {
class GameObject;
}

namespace SPIDER {

class _PlayingZone {
 public:
  void UnlockLastCard();
  void UpdateTheStateCardsInZone();
  void UpdateTheStateCardsInZone(Enums::IdTransformCard id);
  bool DoCompletedAListCards(Enums::IdTransformCard id);
  engine::Routine MovingEndCards(std::vector<engine::Ref<CardBehaviour>> paramIn, engine::Vector3 position,
                                 engine::Ref<engine::GameObject> parent, std::function<void()> OnComplete);
  HintValueDisplay GetHint();

  int RunsInFlight() const { return runsInFlight_; }
  bool IsWinDeclared() const { return winDeclared_; }

 private:
  void ArriveOnRunsPile(engine::Ref<CardBehaviour> card, engine::Vector3 position);
  void EndRun();
  void DeclareWin();
  void OfferRecords();

  // Written by tween callbacks, so they live here rather than in a routine's frame.
  int runsInFlight_ = 0;
  int cardsLanding_ = 0;
  bool winDeclared_ = false;
  bool recordsOffered_ = false;
};

}  // namespace SPIDER
