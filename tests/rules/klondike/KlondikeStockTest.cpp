/*
 * Checks what a tap on the Klondike stock does: how many cards it turns at a level, what it costs
 * in moves and undo steps, and when the game takes input again. The fixture puts a known stock on
 * the hand-laid table; most tests then store a level, tap, let the draw settle and read the waste,
 * the stock and the play screen. A tap that draws puts the game in Drawing, and stepping frames
 * brings it back to Playing, so a second tap counts only after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePlay.h"
#include "rules/klondike/KlondikeTableFixture.h"

namespace klondike_tests {
namespace {

// A stock of the ten Clubs, Ace on top, so the draw order is Ace, 2, 3, ...
class KlondikeStock : public KlondikeTable {
 public:
  void SetUp() override {
    // The base set-up must run first: it takes the suits into the deck that Card() indexes.
    KlondikeTable::SetUp();
    for (int rank = 10; rank >= 1; --rank) OnStock(Card(Suit::Club, rank));
  }
  void SetLevel(int level) { game.Engine().settings().SetInt("LevelTarget", level); }
  // Ranks from the oldest waste card to the newest, so whole passes can be compared as lists.
  std::vector<int> WasteRanks() {
    std::vector<int> ranks;
    for (CardBehaviour* card : Waste()) ranks.push_back(card->GetValue());
    return ranks;
  }
};

// One row: the stored level, the play screen's randomLevel, and how many cards one tap must turn.
struct BandCase {
  int level;
  int randomLevel;
  int turned;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StockBands : public KlondikeStock, public ::testing::WithParamInterface<BandCase> {};

TEST_P(StockBands, ATapTurnsTheCardsOfTheLevelsBand) {
  // Both values are set after the table is open, so the row holds only if the tap itself reads
  // them.
  SetLevel(GetParam().level);
  ui->randomLevel = GetParam().randomLevel;
  TapStock();
  Settle();
  // For the row {40, 3, 3} this means three waste cards, three undo steps, and a budget gone from
  // 100 to 99.
  EXPECT_EQ(static_cast<int>(Waste().size()), GetParam().turned);
  EXPECT_EQ(Steps(), GetParam().turned) << "every turned card is an undo step of its own";
  EXPECT_EQ(ui->move, kBudget - 1) << "one tap, one move";
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  for (CardBehaviour* card : Waste()) {
    EXPECT_TRUE(card->IsUnlocked());
  }
}

// Neighbouring levels pin the edges of the bands: 20 turns one card and 21 two, 57 three and 58
// one. At level 40 randomLevel decides, with 3 giving three cards and 2 giving two.
INSTANTIATE_TEST_SUITE_P(Klondike, StockBands,
                         ::testing::Values(BandCase{20, 3, 1}, BandCase{21, 3, 2}, BandCase{39, 1, 2},
                                           BandCase{40, 3, 3}, BandCase{40, 2, 2}, BandCase{47, 1, 3},
                                           BandCase{57, 1, 3}, BandCase{58, 3, 1}, BandCase{77, 3, 1},
                                           BandCase{78, 1, 2}, BandCase{96, 1, 2}, BandCase{97, 1, 1},
                                           BandCase{104, 1, 3}, BandCase{114, 1, 3}, BandCase{115, 0, 1},
                                           // A stored level beyond the ladder is played as level 1.
                                           BandCase{115, 2, 1}, BandCase{115, 3, 1}),
                         [](const auto& info) {
                           // Test names must be unique within a suite, and levels 40 and 115 occur
                           // more than once, so randomLevel is part of the name.
                           return "level" + std::to_string(info.param.level) + "_random" +
                                  std::to_string(info.param.randomLevel);
                         });

// The first card of a two- or three-card draw turns early (laying the waste out lands it at
// once) and the last one late; a draw started as soon as the previous one ended still waits
// for its own first card, whatever the previous draw's last flip does meanwhile.
class BackToBackDraws : public KlondikeStock, public ::testing::WithParamInterface<int> {};

TEST_P(BackToBackDraws, EachDrawWaitsForItsOwnFirstCard) {
  SetLevel(GetParam());
  TapStock();
  // Stepping single frames stops on the first one that is Playing again, which puts the next tap
  // as close to the previous draw as it can be. The 120-frame limit keeps a stuck draw from
  // looping forever, and the assertion after the loop reports it.
  for (int frame = 0; frame < 120 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++frame) {
    game.Frames(1);
  }
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  // Taken before the tap, while the card is still on the stock: the back of the list is the next
  // card to turn.
  CardBehaviour* first = Stock().back();
  TapStock();
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Drawing);
  for (int frame = 0; frame < 120 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++frame) {
    game.Frames(1);
  }
  EXPECT_TRUE(first->IsUnlocked());
  EXPECT_FALSE(first->IsMoving() || first->IsFlipping()) << "the draw ended before its own first card had turned";
}

INSTANTIATE_TEST_SUITE_P(Klondike, BackToBackDraws, ::testing::Values(30, 50),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_F(KlondikeStock, ABandThreeDrawFansItsThreeCardsAndOnlyTheNewestPlays) {
  SetLevel(50);
  TapStock();
  Settle();
  TapStock();
  Settle();
  ASSERT_EQ(WasteRanks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const engine::Vector3 waste = HintZone::Instance()->GetDefaultPosition(Id::TransformCards_B);
  const std::vector<CardBehaviour*> cards = Waste();
  // The older draw lies squared up on the waste's own position, and only the newest three are
  // fanned.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cards[static_cast<size_t>(i)]->TargetPosition, waste);
  }
  for (int i = 3; i < 6; ++i) {
    // Offsets are 0, 0.5 and 1.0 to the right for the 4, 5 and 6.
    const engine::Vector3 fanned = waste + engine::Vector3{0.5f * static_cast<float>(i - 3), 0.0f, 0.0f};
    EXPECT_EQ(cards[static_cast<size_t>(i)]->TargetPosition, fanned);
    EXPECT_EQ(cards[static_cast<size_t>(i)]->transform().position(), cards[static_cast<size_t>(i)]->TargetPosition);
  }
  ASSERT_EQ(ui->listHint.size(), 6u);
  EXPECT_EQ(ui->listHint.back().Get(), &cards.back()->gameObject()) << "the newest is listed last";
  EXPECT_EQ(GamePlay::Instance()->cardSaveCache.Get(), cards.back());
}

TEST_F(KlondikeStock, TurningTheWasteBackAndDrawingAgainKeepsTheOrder) {
  SetLevel(1);
  for (int i = 0; i < 10; ++i) {
    TapStock();
    Settle();
  }
  ASSERT_TRUE(Stock().empty());
  const std::vector<int> firstPass = WasteRanks();
  // The eleventh tap finds the stock empty and turns the waste over instead of drawing.
  TapStock();
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Drawing) << "the turn-over blocks input for 1 s";
  // Together with the tap's one frame this stops just short of the second; the next 0.2 s goes
  // past it.
  game.Step(0.9f);
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Drawing);
  game.Step(0.2f);
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  EXPECT_EQ(static_cast<int>(Stock().size()), 10);
  EXPECT_TRUE(ui->listHint.empty());
  for (CardBehaviour* card : Stock()) {
    EXPECT_FALSE(card->IsUnlocked());
  }
  // Ten draws and the turn-over cost one move each, leaving 89 of 100.
  EXPECT_EQ(ui->move, kBudget - 11);
  for (int i = 0; i < 10; ++i) {
    TapStock();
    Settle();
  }
  EXPECT_EQ(WasteRanks(), firstPass);
}

TEST_F(KlondikeStock, TheShuffleBoostersTurnOverIsInstantAndFree) {
  SetLevel(1);
  TapStock();
  Settle();
  TapStock();
  Settle();
  const int moves = ui->move;
  const int steps = Steps();
  // Called directly and checked with no frame stepped, so the cards must be back on the stock when
  // the call returns. The two draws left two steps, and this makes three.
  HintZone::Instance()->Drawn();
  EXPECT_EQ(static_cast<int>(Stock().size()), 10);
  EXPECT_TRUE(Waste().empty());
  EXPECT_EQ(ui->move, moves);
  EXPECT_EQ(Steps(), steps + 1) << "the whole turn-over is one step";
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
}

// Uses the base table, which puts no card on the stock or the waste.
TEST_F(KlondikeTable, AnEmptyStockAndWasteShowTheNoticeAndSpendNoMove) {
  TapStock();
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(ui->move, kBudget);
  game.Step(1.1f);
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(KlondikeStock, ATapDuringADrawDoesNothing) {
  SetLevel(1);
  TapStock();
  // Only one frame after the first tap, so the draw is still running and this tap must neither
  // turn the 2 nor cost a move.
  TapStock();
  Settle();
  EXPECT_EQ(WasteRanks(), (std::vector<int>{1}));
  EXPECT_EQ(ui->move, kBudget - 1);
}

}  // namespace
}  // namespace klondike_tests
