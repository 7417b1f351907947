// HintZone: the stock zone (and, in Klondike, the waste). It holds the stock rules of the
// variant being played and forwards to them, and keeps one scratch copy of the stock for the
// shuffle booster and the magic wand (filled by AddCardListPlay, reset by the boosters).
//
// The rules object is made in the creation step, right after registration, from GameManager's
// GameType; every forward looks GameType up again at the call, and a variant without that rules
// object gets the default (nothing done, an empty hint).
#pragma once

#include <memory>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/HintValueDisplay.h"
#include "core/Zone.h"
#include "rules/klondike/KlondikeHintZone.h"
#include "rules/spider/SpiderHintZone.h"
#include "rules/tripeaks/TripeaksHintZone.h"

class HintZone : public Zone<HintZone> {
 public:
  HintZone();
  ~HintZone() override;

  std::unique_ptr<KLONDIKE::_HintZone> _KHintZone;
  std::unique_ptr<SPIDER::_HintZone> _SHintZone;
  std::unique_ptr<TRIPEAKS::_HintZone> _THintZone;
  std::vector<engine::Ref<CardBehaviour>> listGroundA;

  void DrawCards(int numberCards);
  HintValueDisplay GetHint();
  // Gathers Klondike's waste back into the stock; the other variants have no such waste.
  void Drawn();

 protected:
  void Awake() override;
};
