// PlayingZone: the tableau zone. It holds the tableau rules of the variant being played and
// forwards to them, and keeps one scratch copy per column for the shuffle booster and the magic
// wand (filled by AddCardListPlay1..7, reset by the boosters).
//
// The rules object is made in the start step from GameManager's GameType; every forward looks
// GameType up again at the call, and a variant without that rules object gets the default
// (nothing done, false, an empty hint).
#pragma once

#include <memory>

#include "core/CardBehaviour.h"
#include "core/Enums.h"
#include "core/HintValueDisplay.h"
#include "core/Zone.h"
#include "rules/klondike/KlondikePlayingZone.h"
#include "rules/spider/SpiderPlayingZone.h"
#include "rules/tripeaks/TripeaksPlayingZone.h"

class PlayingZone : public Zone<PlayingZone> {
 public:
  PlayingZone();
  ~PlayingZone() override;

  std::unique_ptr<KLONDIKE::_PlayingZone> _KPlayingZone;
  std::unique_ptr<SPIDER::_PlayingZone> _SPlayingZone;
  std::unique_ptr<TRIPEAKS::_PlayingZone> _TPlayingZone;
  std::vector<engine::Ref<CardBehaviour>> groundA;
  std::vector<engine::Ref<CardBehaviour>> groundB;
  std::vector<engine::Ref<CardBehaviour>> groundC;
  std::vector<engine::Ref<CardBehaviour>> groundD;
  std::vector<engine::Ref<CardBehaviour>> groundE;
  std::vector<engine::Ref<CardBehaviour>> groundG;
  std::vector<engine::Ref<CardBehaviour>> groundH;

  void UnlockLastCard();
  void UpdateTheStateCardsInZone();
  void UpdateTheStateCardsInZone(Enums::IdTransformCard id);
  bool DoCompletedAListCards(Enums::IdTransformCard id);
  HintValueDisplay GetHint();

 protected:
  void Start() override;
};
