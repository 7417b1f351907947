// The state dump read the way a tester reads it: every card of a deal exactly once, whether it
// lies in a holder list or hangs from the drag layer; the play screen's figures as the player
// sees them, and which panels are open.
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
#include "playscreen/UIBehaviours.h"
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

TEST(StateDump, ThePlayScreensFiguresAndItsOpenPanels) {
  testing_support::GameHarness game;
  engine::SettingsStore& store = game.Engine().settings();
  store.SetInt("LevelTarget", 7);
  store.SetInt("numberCoin", 230);
  store.SetInt("numberHeart", 3);
  store.SetInt("numberMagic", 1);
  store.SetInt("numberSheff", 2);
  store.SetInt("numberHint", 4);
  store.SetInt("numberUndo", 0);
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  const engine::Json start = devtools::DumpState(game.Engine());
  EXPECT_EQ(start["open"], engine::Json::array({"panelPlay"})) << start["open"].dump();

  testing_support::DealOrLayOutKlondikeTable(game);
  auto ui = UIBehaviours::Instance();
  ASSERT_TRUE(ui);
  const engine::Json dealt = devtools::DumpState(game.Engine());
  const engine::Json& screen = dealt["playScreen"];
  EXPECT_EQ(screen["level"], 7);
  EXPECT_EQ(screen["move"], ui->move);
  EXPECT_GT(screen["move"].get<int>(), 0) << "the level's moves budget";
  EXPECT_EQ(screen["score"], 0.0);
  EXPECT_EQ(screen["scoreBar"], 0.0);
  EXPECT_EQ(screen["stars"], 0);
  EXPECT_EQ(screen["coins"], 230);
  EXPECT_EQ(screen["hearts"], 3);
  EXPECT_EQ(screen["boosters"],
            (engine::Json{{"numberMagic", 1}, {"numberSheff", 2}, {"numberHint", 4}, {"numberUndo", 0}}));
  EXPECT_EQ(screen["gameWin"], false);
  EXPECT_EQ(dealt["open"], engine::Json::array()) << "the start panel closed with the deal";

  // A score past the level's goal fills the bar and lights the three stars.
  ui->score = 1.0e7f;
  ui->UpdateScore();
  const engine::Json full = devtools::DumpState(game.Engine())["playScreen"];
  EXPECT_EQ(full["score"], 1.0e7);
  EXPECT_EQ(full["scoreBar"], 1.0);
  EXPECT_EQ(full["stars"], 3);

  ASSERT_TRUE(game.Press("Pause"));
  game.Step(1.0f);
  const engine::Json paused = devtools::DumpState(game.Engine());
  EXPECT_EQ(paused["open"], engine::Json::array({"panelPause"})) << paused["open"].dump();
}

}  // namespace
