// The monkey: a seeded run of random pointer events over the tables and the scenes between them
// that checks the game's invariants after every event, and the faults it has to catch.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "devtools/Monkey.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"

namespace {

using Id = Enums::IdTransformCard;

// One second of game time passes before the first event, so a run does not begin in the frame the
// scene opens.
void OpenTable(testing_support::GameHarness& game) {
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
}

devtools::MonkeyResult RunOn(testing_support::GameHarness& game, int events, uint64_t seed) {
  devtools::MonkeyOptions options;
  options.events = events;
  options.seed = seed;
  return devtools::RunMonkey(game.Engine(), options, [&game] {
    game.Frames(1);
    return true;
  });
}

// One game at a time: the game's singletons belong to the newest engine.
std::vector<std::string> EventsOfARun(uint64_t seed) {
  // The harness is local, so its engine is gone before a caller starts the next run. The events
  // outlive it because they are returned by value.
  testing_support::GameHarness game;
  OpenTable(game);
  // 40 events stay under the 50 that the log keeps, so the comparison covers the whole run and not
  // just its tail.
  return RunOn(game, 40, seed).recentEvents;
}

TEST(Monkey, ARunOnTheKlondikeTableKeepsEveryInvariant) {
  testing_support::GameHarness game;
  OpenTable(game);
  const devtools::MonkeyResult result = RunOn(game, 300, 7);
  EXPECT_TRUE(result.ok) << devtools::DescribeFailure(result);
  EXPECT_EQ(result.eventsRun, 300);
  EXPECT_EQ(result.recentEvents.size(), 50u) << "the log keeps the last 50 events";
}

TEST(Monkey, TheSameSeedPlaysTheSameEvents) {
  const std::vector<std::string> first = EventsOfARun(3);
  EXPECT_EQ(first, EventsOfARun(3));
  // Without a different seed to compare with, a monkey that ignored its seed would pass as well.
  EXPECT_NE(first, EventsOfARun(4));
}

// Throws in its first Update, which happens in a frame stepped by the run's callback. The
// exception has to come back as a violation that carries its message, not escape from the run.
class Thrower : public engine::Component {
 protected:
  void Update() override { throw std::runtime_error("thrown by the test"); }
};

// A shuffle booster that turns the last face-down card of a column as it trades: the column's
// order stays valid, only the count of its face-down cards changes.
class TurningShuffle : public engine::Component {
 protected:
  void Update() override {
    if (done_) return;
    // Set before the work, so later frames do not shuffle a second time.
    done_ = true;
    auto ui = UIBehaviours::Instance();
    // The booster count has to fall by one. If the trade were refused, the turned card would not
    // belong to any shuffle and the case would prove nothing.
    const int before = ui->numberSheff;
    ui->sheff();
    EXPECT_EQ(ui->numberSheff, before - 1) << "the planted shuffle ran";
    auto zone = PlayingZone::Instance();
    for (int id : zone->GetTheListIdZones()) {
      const auto column = zone->GetTheListCards(static_cast<Id>(id));
      // Walking from the top down, the first back found is the last face-down card. Turning it
      // makes back, back, face into back, face, face, which is still a legal column.
      for (auto card = column.rbegin(); card != column.rend(); ++card) {
        // Empty references are passed over. The turn is made without a flip, so the new count is
        // there as soon as the shuffle ends.
        if (*card && (*card)->ShowsBack()) {
          (*card)->Unlock(false);
          return;
        }
      }
    }
  }

 private:
  bool done_ = false;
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
      {"a shuffle that turns a card",
       [](testing_support::GameHarness& g) {
         g.Engine().CreateObject("TurningShuffle").AddComponent<TurningShuffle>();
       },
       "the shuffle turned cards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::GameHarness fresh;
    testing_support::DealOrLayOutKlondikeTable(fresh);
    c.breakIt(fresh);
    engine::Log::SetQuiet(true);
    const devtools::MonkeyResult result = RunOn(fresh, 20, 1);
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.violation.find(c.expected), std::string::npos) << result.violation;
    EXPECT_LT(result.eventsRun, 20);
    EXPECT_NE(devtools::DescribeFailure(result).find(result.violation), std::string::npos);
  }
}

// [SECTION] Stored progress

TEST(Monkey, StoredProgressIsHeldToWhatTheMapTheWinAndNextCanWrite) {
  struct Case {
    int level;
    int target;
    int starredLevel;  // 0: no stars stored
    int stars;
    const char* expected;  // empty: the progress is consistent
  };
  const Case cases[] = {
      {1, 1, 0, 0, ""},
      {3, 2, 2, 3, ""},
      {3, 3, 1, 1, ""},
      {115, 114, 114, 2, ""},  // every level won
      {0, 1, 0, 0, "stored Level is 0"},
      {116, 114, 0, 0, "stored Level is 116"},
      {3, 4, 0, 0, "LevelTarget 4"},
      {3, 0, 0, 0, "LevelTarget 0"},
      {115, 115, 0, 0, "LevelTarget 115"},
      {3, 1, 3, 1, "level 3 has 1 stars"},
      {3, 1, 2, 4, "listStar2 is 4"},
      {3, 1, 1, -1, "listStar1 is -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.target) + " stars " + std::to_string(c.stars) +
                 " on " + std::to_string(c.starredLevel));
    testing_support::GameHarness game;
    game.Frames(1);
    engine::SettingsStore& store = game.Engine().settings();
    store.SetInt("Level", c.level);
    store.SetInt("LevelTarget", c.target);
    if (c.starredLevel > 0) store.SetInt("listStar" + std::to_string(c.starredLevel), c.stars);
    const std::string broken = devtools::CheckTableInvariants(game.Engine());
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(broken, "");
    } else {
      EXPECT_NE(broken.find(c.expected), std::string::npos) << broken;
    }
  }
}

// [SECTION] Spider and TriPeaks

// A Spider or TriPeaks game past its difficulty question, dealt and at rest.
void OpenDealt(testing_support::GameHarness& game, Enums::GameScenes variant) {
  game.OpenPlayScene(variant);
  game.Step(2.0f);
  // The deal waits for an answer to the difficulty question.
  game.Press("MediumMode");
  // The wait follows the game state, with 900 frames as a bound so that a stuck deal cannot hang
  // the test. Nothing is reported here, so callers assert Playing themselves.
  for (int i = 0; i < 900 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
  game.Step(3.0f);
}

// A card moved between lists by hand, with no tween: the table still adds up, only the pile's
// count is off.
void MoveTopOfColumnTo(Id column, engine::Ref<CardBehaviour>& moved, Enums::IdTransformCard pile, bool toStock) {
  // ASSERT macros only work in a function returning void, which is why the card is handed back
  // through a parameter.
  auto zone = PlayingZone::Instance();
  moved = zone->GetTheLastCard(column);
  ASSERT_TRUE(moved);
  // The card leaves its column before it joins the pile; otherwise it would be listed twice and a
  // different violation could be reported.
  zone->RemoveTheCard(column, moved);
  if (toStock) {
    HintZone::Instance()->AddTheCard(pile, moved);
  } else {
    ResultZone::Instance()->AddTheCard(pile, moved);
  }
}

TEST(Monkey, ASpiderStockOrRunsPileOfBrokenGroupsIsCaughtAtRest) {
  for (const bool toStock : {true, false}) {
    SCOPED_TRACE(toStock ? "stock" : "runs pile");
    testing_support::GameHarness game;
    OpenDealt(game, Enums::GameScenes::Spider);
    ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    ASSERT_EQ(devtools::CheckTableInvariants(game.Engine()), "") << "the dealt table is consistent";
    engine::Ref<CardBehaviour> moved;
    MoveTopOfColumnTo(Id::TransformCards_A, moved, Id::TransformCards_A, toStock);
    const std::string broken = devtools::CheckTableInvariants(game.Engine());
    EXPECT_NE(broken.find(toStock ? "Spider stock holds" : "Spider runs pile holds"), std::string::npos) << broken;
  }
}

// Lays two cards from the tableau on the TriPeaks waste, in two frames with the table at rest
// and in play (so that no play of the run's own lands on the waste in the same frame): the first
// on top, the second on top or under the top.
class WasteMeddler : public engine::Component {
 public:
  bool underTheTop = false;
  int laid = 0;

 protected:
  void Update() override {
    if (laid == 2 || !AtRest()) return;
    auto tableau = PlayingZone::Instance();
    auto waste = ResultZone::Instance();
    for (int id : tableau->GetTheListIdZones()) {
      engine::Ref<CardBehaviour> card = tableau->GetTheLastCard(static_cast<Id>(id));
      if (!card) continue;
      tableau->RemoveTheCard(static_cast<Id>(id), card);
      auto& pile = waste->cards[Enums::HolderName(Id::TransformCards_A)];
      pile.insert(laid == 1 && underTheTop && !pile.empty() ? pile.end() - 1 : pile.end(), card);
      ++laid;
      return;
    }
  }

 private:
  bool AtRest() const {
    if (GameManager::Instance()->stateGame != Enums::StateGame::Playing) return false;
    for (const CardBehaviour* card : CardBehaviour::AllCards(GetEngine())) {
      if (card->IsMoving() || card->IsFlipping()) return false;
    }
    return true;
  }
};

TEST(Monkey, ATriPeaksWasteWhoseTopIsNotTheLastCardLaidIsCaught) {
  for (const bool underTheTop : {false, true}) {
    SCOPED_TRACE(underTheTop ? "laid under the top" : "laid on top");
    testing_support::GameHarness game;
    OpenDealt(game, Enums::GameScenes::Tripeaks);
    ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    WasteMeddler& meddler = game.Engine().CreateObject("Meddler").AddComponent<WasteMeddler>();
    meddler.underTheTop = underTheTop;
    devtools::MonkeyOptions options;
    options.events = 3;
    // Random gestures only: a good move's play could land on the waste in the very frame of the
    // meddling, and the watch then rightly sees a card that arrived, not one laid under the top.
    options.goodMovePercent = 0;
    const devtools::MonkeyResult result = devtools::RunMonkey(game.Engine(), options, [&game] {
      game.Frames(1);
      return true;
    });
    ASSERT_EQ(meddler.laid, 2);
    if (underTheTop) {
      EXPECT_NE(result.violation.find("TriPeaks waste"), std::string::npos) << result.violation;
    } else {
      EXPECT_EQ(result.violation.find("TriPeaks waste"), std::string::npos) << result.violation;
    }
  }
}

// [SECTION] Across scenes

// Short stays on the tables carry a short run through every scene; the run's own clock brings
// the hearts spent on the way back.
TEST(Monkey, ARunFromLaunchWalksTheTitleTheMenuAndEveryVariant) {
  testing_support::GameHarness game;
  std::set<std::string> scenes;
  devtools::MonkeyOptions options;
  options.events = 900;
  options.seed = 2;
  options.clock = &game.Clock();
  options.tableEventsMin = 30;
  options.tableEventsMax = 90;
  const devtools::MonkeyResult result = devtools::RunMonkey(game.Engine(), options, [&game, &scenes] {
    game.Frames(1);
    scenes.insert(game.Scene());
    return true;
  });
  EXPECT_TRUE(result.ok) << devtools::DescribeFailure(result);
  for (const char* scene : {"Play", "Menus", "KlondikeSolitaire", "SpiderSolitaire", "TripeaksSolitaire"}) {
    EXPECT_TRUE(scenes.count(scene)) << scene << " was never reached";
    EXPECT_TRUE(result.report.scenes.count(scene)) << scene << " is missing from the report";
  }
  EXPECT_GT(result.report.goodMoves, 0);
  EXPECT_GT(result.report.pressed.size(), 5u);
  const std::string report = devtools::DescribeReport(result);
  EXPECT_NE(report.find("scenes reached:"), std::string::npos) << report;
  EXPECT_NE(report.find("never opened:"), std::string::npos) << report;
}

// A stay played as a player plays wins the game in front of it: a Klondike level from its start
// panel, an Easy TriPeaks deal from its difficulty question.
TEST(Monkey, AStayPlayedAsAPlayerWinsTheGame) {
  struct Case {
    Enums::GameScenes variant;
    const char* name;
    int events;
  };
  for (const Case& c :
       {Case{Enums::GameScenes::Klondike, "Klondike", 400}, Case{Enums::GameScenes::Tripeaks, "TriPeaks", 400}}) {
    SCOPED_TRACE(c.name);
    testing_support::GameHarness game;
    game.OpenPlayScene(c.variant);
    devtools::MonkeyOptions options;
    options.events = c.events;
    options.seed = 7;
    options.clock = &game.Clock();
    options.playerStayPercent = 100;
    options.tableEventsMin = 5000;
    options.tableEventsMax = 5001;
    const devtools::MonkeyResult result = devtools::RunMonkey(game.Engine(), options, [&game] {
      game.Frames(1);
      return true;
    });
    EXPECT_TRUE(result.ok) << devtools::DescribeFailure(result);
    const auto won = result.report.wins.find(c.name);
    EXPECT_TRUE(won != result.report.wins.end() && won->second >= 1) << devtools::DescribeReport(result);
  }
}

// The run's clock only goes forward, so a stored start text must read back and never lie ahead.
// Writes a start text into the store in every frame from its second on, after the game's own
// clocks have had their step (a running clock restarts a start that lies ahead).
class StartWriter : public engine::Component {
 public:
  std::string key;
  std::string text;

 protected:
  void Update() override {
    if (++frames_ >= 2) GetEngine().settings().SetString(key, text);
  }

 private:
  int frames_ = 0;
};

// The run judges the start texts it wrote: one written ahead of its clock is caught, one it found
// ahead in the store (the device clock was set back since) is the game's to restart.
TEST(Monkey, AStoredClockTextAheadOfTheRunsClockIsCaughtWhenTheRunWroteIt) {
  for (const bool duringTheRun : {true, false}) {
    SCOPED_TRACE(duringTheRun ? "written during the run" : "found in the store");
    testing_support::GameHarness game;
    game.Frames(2);
    const std::string ahead = "2099-01-01 00:00:00";
    if (duringTheRun) {
      engine::GameObject& object = game.Engine().CreateObject("Writer");
      object.DontDestroyOnLoad();  // the run may leave the scene it starts on
      StartWriter& writer = object.AddComponent<StartWriter>();
      writer.key = "timeStart";
      writer.text = ahead;
    } else {
      game.Engine().settings().SetString("timeStart", ahead);
      game.Engine().settings().SetString("timeStartFull", ahead);
    }
    devtools::MonkeyOptions options;
    options.events = 3;
    options.clock = &game.Clock();
    const devtools::MonkeyResult result = devtools::RunMonkey(game.Engine(), options, [&game] {
      game.Frames(1);
      return true;
    });
    if (duringTheRun) {
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.violation.find("timeStart"), std::string::npos) << result.violation;
    } else {
      EXPECT_TRUE(result.ok) << result.violation;
    }
  }
}

}  // namespace
