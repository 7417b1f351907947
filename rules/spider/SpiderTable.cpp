/*
 * Copies the cards in play into plain values, so the laws can judge them without touching card
 * objects; the result is a snapshot that does not follow later moves.
 */
#include "rules/spider/SpiderTable.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"

namespace SPIDER {

CardView ViewOf(const CardBehaviour& card) { return {card.GetTypeCards(), card.GetValue(), card.IsUnlocked()}; }

ColumnView ViewOf(const ZoneCardList& column) {
  ColumnView view;
  view.reserve(column.size());
  for (const auto& card : column) {
    if (!card) throw std::runtime_error(Contains::NullExceptions);
    view.push_back(ViewOf(*card));
  }
  return view;
}

int TableauView::IndexOf(Enums::IdTransformCard id) const {
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return static_cast<int>(i);
  }
  return -1;
}

TableauView ReadTableau(PlayingZone& tableau) {
  TableauView view;
  for (int each : tableau.GetTheListIdZones()) {
    const auto id = static_cast<Enums::IdTransformCard>(each);
    // Id and column are added together, so one index serves both lists, which FindTarget and
    // GetHint rely on.
    view.ids.push_back(id);
    view.columns.push_back(ViewOf(tableau.GetTheListCards(id)));
  }
  return view;
}

}  // namespace SPIDER
