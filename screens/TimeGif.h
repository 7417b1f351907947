// TimeGif: the countdown of a card's coin marker (the card's gifCoin). Shown by the card when
// it turns face up, the marker's ring empties in 10 s of game time; playing the card while the
// marker still shows sends a flying coin. An empty ring or a won level hides the marker, which
// is then full again for its next showing.
#pragma once

#include "core/CardEffects.h"
#include "engine/Image.h"

class TimeGif : public CoinMarkerCountdown {
 public:
  // Of the ring per second: a full ring empties in 10 s.
  static constexpr float kDrain = 0.1f;

  engine::Ref<engine::Image> img;
  // Set to end the countdown at the next frame step.
  bool die = false;

  // Hidden, with a full ring: how the marker waits for its next showing.
  void ResetMarker() override;
  float Fill() const { return fill_; }

 protected:
  void Update() override;

 private:
  float fill_ = 1.0f;  // the ring's fill, kept also without a ring picture
};
