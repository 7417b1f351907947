/*
 * Answers questions of legality, level band and deal order from plain values, with no state kept
 * between calls. BandOf() picks a band number and Band() turns it into settings, while the two
 * Fits functions treat a top value of 0 as an empty holder.
 */
#include "rules/klondike/KlondikeLaws.h"

namespace KLONDIKE {

namespace {

LevelBand Band(int band) {
  switch (band) {
    case 1:
      return {1, 1, Enums::Direction::None, 3, 0};
    case 2:
      return {2, 2, Enums::Direction::Right, 2, 1};
    case 3:
      return {3, 3, Enums::Direction::Right, 3, 2};
    default:
      return {};
  }
}

}  // namespace

LevelBand BandOf(int levelTarget, int randomLevel) {
  const int l = levelTarget;
  // Zero and negative levels fall in band 1 too. The gaps, 40..46, 97..103 and 115 upwards, go to
  // randomLevel.
  if (l <= 20 || (l >= 58 && l <= 77)) return Band(1);
  if ((l >= 21 && l <= 39) || (l >= 78 && l <= 96)) return Band(2);
  if ((l >= 47 && l <= 57) || (l >= 104 && l <= 114)) return Band(3);
  return Band(randomLevel);
}

bool IsBlackSuit(Enums::CardType suit) { return suit == Enums::CardType::Club || suit == Enums::CardType::Spade; }

bool FitsOnColumn(Enums::CardType suit, int value, Enums::CardType topSuit, int topValue, Enums::ModeGame mode) {
  // Must come before the rank test, which would refuse a King on 0. On a card, a red 6 fits a
  // black 7 outside Easy.
  if (topValue == 0) return value == 13;
  if (topValue != value + 1) return false;
  if (mode == Enums::ModeGame::Easy) return suit == topSuit;
  return IsBlackSuit(suit) != IsBlackSuit(topSuit);
}

bool FitsOnFoundation(Enums::CardType suit, int value, Enums::CardType topSuit, int topValue) {
  if (topValue == 0) return value == 1;
  return value == topValue + 1 && suit == topSuit;
}

int DealColumnOf(int i) {
  // Round r deals one card to each of columns r..6.
  int round = 0;
  // For i = 9: round 0 takes 7, leaving 2; round 1 has 6 places, so the column is 1 + 2 = 3. An i
  // of 28 would give 7, which is no column.
  while (round < kColumns && i >= kColumns - round) {
    i -= kColumns - round;
    ++round;
  }
  return round + i;
}

}  // namespace KLONDIKE
