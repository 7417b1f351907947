// KLONDIKE laws: the pure rules of Klondike that the rules objects, the play screen, undo and
// the level solver all ask: which card may go where, the level bands of the stock, and the
// deal pattern of the tableau. Nothing here touches a card object or the table.
#pragma once

#include "core/Enums.h"

namespace KLONDIKE {

// The band of a level decides how many cards a stock tap turns, how the waste is fanned and
// how many stock undos one undo chains. 0: no band applies (a level outside the fixed bands
// whose randomLevel is not 1, 2 or 3).
struct LevelBand {
  int band = 0;
  int drawCount = 0;                                         // cards a stock tap turns
  Enums::Direction relayDirection = Enums::Direction::None;  // waste relaid after a card leaves it
  int relayFanned = 0;                                       // fanned waste cards after a relay
  int chainedUndos = 0;                                      // further stock steps one undo takes back
};

// Levels 20 or less and 58..77 are band 1; 21..39 and 78..96 band 2; 47..57 and 104..114 band 3;
// any other level takes the band randomLevel names.
LevelBand BandOf(int levelTarget, int randomLevel);

// A card (suit, value) on a column whose top card is (topSuit, topValue): one rank lower and,
// in Easy, of the same suit, otherwise of the other colour. topValue 0: an empty column, which
// takes only a King.
bool FitsOnColumn(Enums::CardType suit, int value, Enums::CardType topSuit, int topValue, Enums::ModeGame mode);
// A card on a foundation: one rank higher and of the same suit; an empty one takes only an Ace.
bool FitsOnFoundation(Enums::CardType suit, int value, Enums::CardType topSuit, int topValue);
bool IsBlackSuit(Enums::CardType suit);

// The deal: tableau card i (0..27) goes to column DealColumnOf(i) (0..6): cards 0..6 to columns
// 0..6, 7..12 to 1..6, 13..17 to 2..6, and so on; column c ends with c + 1 cards.
constexpr int kTableauCards = 28;
constexpr int kColumns = 7;
int DealColumnOf(int i);

}  // namespace KLONDIKE
