/*
 * Copies live cards into plain values that the laws can judge; a view does not follow later
 * changes to the table.
 */
#include "rules/tripeaks/TripeaksTable.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/SoundSystems.h"

namespace TRIPEAKS {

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

TableauView ReadTableau(PlayingZone& tableau) {
  TableauView view;
  for (int each : tableau.GetTheListIdZones()) {
    const auto id = static_cast<Enums::IdTransformCard>(each);
    // Both lists grow together, so a column index found by HintColumn also picks its id.
    view.ids.push_back(id);
    view.columns.push_back(ViewOf(tableau.GetTheListCards(id)));
  }
  return view;
}

std::optional<CardView> WasteView() {
  auto play = GamePlay::Instance();
  // cardSaveCache is set when a card is sent to the waste, so this card may still be flying.
  if (!play || !play->cardSaveCache) return std::nullopt;
  return ViewOf(*play->cardSaveCache);
}

}  // namespace TRIPEAKS
