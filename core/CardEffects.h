// CardEffects: what the card rules ask of the effects the screens put on cards and pop-ups,
// so that the rules know no screen: a card's coin marker starts its countdown afresh, a
// collected target's marker is told its slot, the score pop-up shows its text. The screens'
// components (TimeGif, MoveTargetCard, TScoreDisplay) are these.
#pragma once

#include <string>

#include "engine/Component.h"

// The countdown of a card's coin marker.
class CoinMarkerCountdown : public engine::Component {
 public:
  // Hidden, with a full ring: how the marker waits for its next showing.
  virtual void ResetMarker() = 0;
};

// The flight of a collected target's marker to its slot on the play screen.
class TargetMarkerFlight : public engine::Component {
 public:
  // The slot, 1..4, set by the card that sends it.
  virtual void FlyToSlot(int slot) = 0;
};

// The text of the pooled score pop-up.
class ScorePopupText : public engine::Component {
 public:
  virtual void Show(const std::string& value) = 0;
};
