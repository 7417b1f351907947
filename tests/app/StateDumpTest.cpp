// The state dump read the way a tester reads it: every card of a deal exactly once, whether it
// lies in a holder list or hangs from the drag layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/HelperZone.h"
#include "core/PlayingZone.h"
#include "devtools/StateDump.h"
#include "engine/Input.h"
#include "engine/Presentation.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace {

using Id = Enums::IdTransformCard;

// Cards in every holder list of the dump, plus the carried ones.
int CardsInDump(const engine::Json& state) {
  int cards = static_cast<int>(state["carried"].size());
  for (const auto& [zone, holders] : state["zones"].items()) {
    for (const auto& [holder, pile] : holders.items()) cards += static_cast<int>(pile.size());
  }
  return cards;
}

// The top card of the first column that has a face-up one.
CardBehaviour* LiftableCard() {
  auto zone = PlayingZone::Instance();
  for (int id : zone->GetTheListIdZones()) {
    const auto& pile = zone->GetTheListCards(static_cast<Id>(id));
    if (!pile.empty() && pile.back() && pile.back()->IsUnlocked()) return pile.back().Get();
  }
  return nullptr;
}

TEST(StateDump, ACardHeldByTheDragLayerIsListedOnce) {
  testing_support::GameHarness game;
  testing_support::DealOrLayOutKlondikeTable(game);
  const int before = CardsInDump(devtools::DumpState(game.Engine()));
  ASSERT_GT(before, 0);

  CardBehaviour* card = LiftableCard();
  ASSERT_NE(card, nullptr);
  engine::Input& input = engine::Presentation::Of(game.Engine()).input();
  const engine::Vector2 from = game.ScreenPointOf(testing_support::VisibleStripOf(*card));
  input.Press(from);
  game.Frames(1);
  input.Move(from + engine::Vector2{40.0f, 120.0f});
  game.Frames(1);
  input.Move(from + engine::Vector2{80.0f, 240.0f});
  game.Frames(1);
  auto helper = HelperZone::Instance();
  ASSERT_TRUE(helper && helper->holderTransform);
  ASSERT_EQ(card->transform().parent(), &helper->holderTransform->transform) << "the card is lifted";

  const engine::Json state = devtools::DumpState(game.Engine());
  EXPECT_EQ(CardsInDump(state), before) << state.dump(1);

  input.Release(from + engine::Vector2{80.0f, 240.0f});
  game.Step(1.0f);
  EXPECT_EQ(CardsInDump(devtools::DumpState(game.Engine())), before);
}

}  // namespace
