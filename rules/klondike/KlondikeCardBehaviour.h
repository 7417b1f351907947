// KLONDIKE::_CardBehaviour: the Klondike rules of one card, made by the card the first time it is
// dealt in Klondike and kept for as long as the card lives. It handles the card's drag gestures
// and sends a touched card to the first place that takes it: the foundations first, then the
// tableau columns, in holder order, wherever it was released.
#pragma once

#include <cstdint>

#include "core/Enums.h"

class CardBehaviour;

namespace KLONDIKE {

class _CardBehaviour {
 public:
  explicit _CardBehaviour(CardBehaviour& owner) : card(&owner) {}

  CardBehaviour* card;

  void OnTouchBeginDrag();
  void OnTouchDrag();
  void OnTouchEndDrag();
  bool DoCheckPlayingZone(bool IsMoving);
  bool DoCheckResultZone(bool IsMoving);

 private:
  // Where the card lies when it is touched: which zone and holder. Only the waste's top card
  // counts as lying on the waste; a card on the stock or under the waste top lies nowhere.
  struct Source {
    Enums::Zone zone = Enums::Zone::None;
    Enums::IdTransformCard id = Enums::IdTransformCard::None;
  };
  Source FindSource() const;
  void LeaveSource(const Source& source);
  void RecordMove(const Source& source);
  void ArriveOnColumn(Source source, Enums::IdTransformCard target, uint64_t step);
  void ArriveOnFoundation(Enums::IdTransformCard target, uint64_t step);
  void CollectCoinGift();
};

}  // namespace KLONDIKE
