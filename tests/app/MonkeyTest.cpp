// The monkey: a seeded run of random pointer events over the Klondike table that checks the
// game's invariants after every event, and the faults it has to catch.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "scenes/Monkey.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace {

using Id = Enums::IdTransformCard;

// A table to break: the dealt one (after the start panel, when there is one), or, when nothing
// was dealt, a suit laid out by hand over the seven columns, the top card of each face up.
void LayOutTable(testing_support::GameHarness& game) {
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  game.Press("StartGame");
  game.Step(4.0f);
  auto zone = PlayingZone::Instance();
  if (zone->GetTotalCards(Id::TransformCards_A) > 0) return;
  const std::vector<CardBehaviour*> suit = testing_support::TakeSuit(Enums::CardType::Spade);
  const std::vector<int> columns = zone->GetTheListIdZones();
  for (size_t i = 0; i < suit.size(); ++i) {
    const bool top = i + columns.size() >= suit.size();
    testing_support::PlaceOnColumn(*suit[i], static_cast<Id>(columns[i % columns.size()]), top);
  }
  Contains::TotalCardsAreUsing = static_cast<int>(suit.size());
}

void OpenTable(testing_support::GameHarness& game) {
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
}

scenes::MonkeyResult RunOn(testing_support::GameHarness& game, int events, uint64_t seed) {
  scenes::MonkeyOptions options;
  options.events = events;
  options.seed = seed;
  return scenes::RunMonkey(game.Engine(), options, [&game] {
    game.Frames(1);
    return true;
  });
}

// One game at a time: the game's singletons belong to the newest engine.
std::vector<std::string> EventsOfARun(uint64_t seed) {
  testing_support::GameHarness game;
  OpenTable(game);
  return RunOn(game, 40, seed).recentEvents;
}

TEST(Monkey, ARunOnTheKlondikeTableKeepsEveryInvariant) {
  testing_support::GameHarness game;
  OpenTable(game);
  const scenes::MonkeyResult result = RunOn(game, 300, 7);
  EXPECT_TRUE(result.ok) << scenes::DescribeFailure(result);
  EXPECT_EQ(result.eventsRun, 300);
  EXPECT_EQ(result.recentEvents.size(), 50u) << "the log keeps the last 50 events";
}

TEST(Monkey, TheSameSeedPlaysTheSameEvents) {
  const std::vector<std::string> first = EventsOfARun(3);
  EXPECT_EQ(first, EventsOfARun(3));
  EXPECT_NE(first, EventsOfARun(4));
}

class Thrower : public engine::Component {
 protected:
  void Update() override { throw std::runtime_error("thrown by the test"); }
};

TEST(Monkey, ABrokenInvariantStopsTheRunWithWhatBroke) {
  struct Case {
    const char* what;
    std::function<void(testing_support::GameHarness&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"a card taken out of its list",
       [](testing_support::GameHarness&) {
         auto zone = PlayingZone::Instance();
         zone->RemoveTheCard(Id::TransformCards_G, zone->GetTheLastCard(Id::TransformCards_G));
       },
       "in no holder list"},
      {"a card listed in two zones",
       [](testing_support::GameHarness&) {
         HintZone::Instance()->AddTheCard(Id::TransformCards_B,
                                          PlayingZone::Instance()->GetTheLastCard(Id::TransformCards_A));
       },
       "listed 2 times"},
      {"a face-down card over a face-up one",
       [](testing_support::GameHarness&) {
         auto zone = PlayingZone::Instance();
         Id longest = Id::TransformCards_A;
         for (int id : zone->GetTheListIdZones()) {
           if (zone->GetTotalCards(static_cast<Id>(id)) > zone->GetTotalCards(longest)) longest = static_cast<Id>(id);
         }
         const auto column = zone->GetTheListCards(longest);
         ASSERT_GE(column.size(), 2u);
         column.front()->isUnlock = true;
         column.back()->isUnlock = false;
       },
       "face-down"},
      {"negative coins", [](testing_support::GameHarness& g) { g.Engine().settings().SetInt("numberCoin", -5); },
       "numberCoin"},
      {"an exception in a frame step",
       [](testing_support::GameHarness& g) { g.Engine().CreateObject("Thrower").AddComponent<Thrower>(); },
       "thrown by the test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::GameHarness fresh;
    LayOutTable(fresh);
    c.breakIt(fresh);
    engine::Log::SetQuiet(true);
    const scenes::MonkeyResult result = RunOn(fresh, 20, 1);
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.violation.find(c.expected), std::string::npos) << result.violation;
    EXPECT_LT(result.eventsRun, 20);
    EXPECT_NE(scenes::DescribeFailure(result).find(result.violation), std::string::npos);
  }
}

}  // namespace
