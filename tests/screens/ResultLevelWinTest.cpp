// A Klondike level won for real (the moves a solver finds on the dealt table, played by taps),
// up to its level-win panel: the stars it shows are the score bar's, and Next plays the level
// after it, now open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeLaws.h"
#include "screens/GameOver.h"
#include "support/GameHarness.h"
#include "support/TableKit.h"
#include "tools/solver/KlondikeSolver.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;

const std::vector<Id> kColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                  Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                  Id::TransformCards_H};

solver::Card CardOf(const CardBehaviour& card) { return solver::MakeCard(card.GetCardType(), card.GetValue()); }

solver::Position TableNow() {
  solver::Position position;
  for (size_t c = 0; c < kColumns.size(); ++c) {
    solver::Column& column = position.columns[c];
    for (const auto& card : PlayingZone::Instance()->GetTheListCards(kColumns[c])) {
      column.cards[column.size++] = CardOf(*card);
      if (!card->IsUnlocked()) ++column.down;
    }
  }
  auto stock = HintZone::Instance();
  for (const auto& card : stock->GetTheListCards(Id::TransformCards_B))
    position.talon[position.talonSize++] = CardOf(*card);
  position.wastePos = position.talonSize;
  const auto& pile = stock->GetTheListCards(Id::TransformCards_A);
  for (auto it = pile.rbegin(); it != pile.rend(); ++it) position.talon[position.talonSize++] = CardOf(**it);
  return position;
}

CardBehaviour* CardFor(const solver::Move& move) {
  switch (move.kind) {
    case solver::MoveKind::TableauToFoundation:
    case solver::MoveKind::TableauToColumn:
      return PlayingZone::Instance()->GetTheListCards(kColumns[move.from])[move.index].Get();
    case solver::MoveKind::WasteToFoundation:
    case solver::MoveKind::WasteToColumn:
      return HintZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get();
    case solver::MoveKind::FoundationToColumn:
      return ResultZone::Instance()->GetTheLastCard(static_cast<Id>(move.from)).Get();
    case solver::MoveKind::Stock:
      return nullptr;
  }
  return nullptr;
}

TEST(ResultLevelWin, AWonLevelShowsTheBarsStarsAndNextPlaysTheNextLevel) {
  constexpr int kLevel = 1;
  testing_support::HarnessOptions options;
  options.seed = 3;
  GameHarness game(options);
  game.Frames(1);
  game.Engine().settings().SetInt("LevelTarget", kLevel);
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  ASSERT_TRUE(game.Press("StartGame"));
  for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
  game.Step(0.6f);

  auto ui = UIBehaviours::Instance();
  solver::Rules rules;
  rules.drawCount = KLONDIKE::BandOf(kLevel, ui->randomLevel).drawCount;
  rules.mode = GameManager::Instance()->ModeGame;
  const solver::Solution solution =
      solver::SolveLevel(TableNow(), rules, solver::Goal{LevelTargets::RowOf(kLevel)}, 400000);
  ASSERT_EQ(solution.outcome, solver::Outcome::Won);
  for (const solver::Move& move : solution.line) {
    if (move.kind == solver::MoveKind::Stock) {
      ASSERT_TRUE(game.Press("StockButton"));
    } else {
      CardBehaviour* card = CardFor(move);
      ASSERT_NE(card, nullptr);
      game.TapAt(testing_support::VisibleStripOf(*card));
    }
    game.Step(0.5f);
    for (int i = 0; i < 120 && GameManager::Instance()->stateGame == Enums::StateGame::Drawing; ++i) game.Frames(1);
  }
  ASSERT_TRUE(ui->gameWin);

  for (int i = 0; i < 60 * 30 && !ui->panelWin->activeSelf(); ++i) game.Frames(1);
  ASSERT_TRUE(ui->panelWin->activeSelf());
  game.Step(2.5f);
  GameOver& panel = *ui->panelWin->GetComponent<GameOver>();
  const int barStars = ui->countStar1 + ui->countStar2 + ui->countStar3;
  EXPECT_EQ(panel.StarsShown(), barStars);
  EXPECT_EQ(game.Engine().settings().GetInt("listStar1", 0), barStars);
  EXPECT_EQ(game.Engine().settings().GetInt("Level", 0), kLevel + 1);
  EXPECT_EQ(panel.txtCoin->text, std::to_string(ui->score1));

  ASSERT_TRUE(game.Press("Next"));
  game.Step(0.5f);
  EXPECT_EQ(game.Engine().settings().GetInt("LevelTarget", 0), kLevel + 1);
  ASSERT_TRUE(UIBehaviours::Instance());
  EXPECT_FALSE(ui) << "the play scene was loaded again";
  EXPECT_EQ(UIBehaviours::Level(), kLevel + 1);
  EXPECT_TRUE(UIBehaviours::Instance()->panelPlay->activeSelf()) << "the next level opens on its start panel";
}

}  // namespace
