/*
 * Decides moves, marks and completed runs from plain card values, with no state kept between
 * calls. Fits is the single test of one card on another, and RunHead, EndsInCompletedRun,
 * TapTarget and DropAccepts build on it. FindHint joins RunHead and TapTarget, so a hint is a move
 * that a tap would make.
 */
#include "rules/spider/SpiderLaws.h"

#include "core/Contains.h"

namespace SPIDER {

bool Fits(const CardView& card, const CardView& top) {
  // A King, value 13, would need a 14 beneath it, so it can go only to an empty column.
  return top.faceUp && top.suit == card.suit && top.value == card.value + 1;
}

std::vector<Enums::StateCard> MarkColumn(const ColumnView& column) {
  std::vector<Enums::StateCard> states(column.size(), Enums::StateCard::Locking);
  const int head = RunHead(column);
  if (head < 0) return states;
  for (size_t i = static_cast<size_t>(head); i < column.size(); ++i) states[i] = Enums::StateCard::None;
  return states;
}

int RunHead(const ColumnView& column) {
  if (column.empty() || !column.back().faceUp) return -1;
  // Take 9, 5, 4 in one suit, bottom to top: the 5 takes the 4 but the 9 does not take the 5, so
  // the head is index 1.
  int head = static_cast<int>(column.size()) - 1;
  while (head > 0) {
    const CardView& beneath = column[static_cast<size_t>(head - 1)];
    if (!Fits(column[static_cast<size_t>(head)], beneath)) break;
    --head;
  }
  return head;
}

bool EndsInCompletedRun(const ColumnView& column) {
  if (static_cast<int>(column.size()) < kRunLength) return false;
  const size_t first = column.size() - kRunLength;
  // Fits tests the face of the lower card of each pair, so the top card's face is tested here.
  if (column.back().value != 1 || !column.back().faceUp) return false;
  for (size_t i = column.size() - 1; i > first; --i) {
    if (!Fits(column[i], column[i - 1])) return false;
  }
  return column[first].value == kRunLength;
}

int TapTarget(const std::vector<ColumnView>& columns, int from, int index) {
  if (from < 0 || from >= static_cast<int>(columns.size())) return -1;
  const ColumnView& own = columns[static_cast<size_t>(from)];
  if (index < 0 || index >= static_cast<int>(own.size())) return -1;
  const CardView& card = own[static_cast<size_t>(index)];
  for (int to = 0; to < static_cast<int>(columns.size()); ++to) {
    if (to == from) continue;
    const ColumnView& target = columns[static_cast<size_t>(to)];
    // A card at index 0 skips empty columns, since moving a whole column there would change
    // nothing.
    if (target.empty() ? index > 0 : Fits(card, target.back())) return to;
  }
  return -1;
}

bool DropAccepts(const CardView& card, const ColumnView& target) { return target.empty() || Fits(card, target.back()); }

Move FindHint(const std::vector<ColumnView>& columns) {
  for (int from = 0; from < static_cast<int>(columns.size()); ++from) {
    const int head = RunHead(columns[static_cast<size_t>(from)]);
    if (head < 0) continue;
    const int to = TapTarget(columns, from, head);
    if (to >= 0) return {from, head, to};
  }
  return {};
}

int DealColumnOf(int i) { return i % kColumns; }

int ScoreOfRunsPile(int cards) { return cards * Contains::ScoreResultCards; }

}  // namespace SPIDER
