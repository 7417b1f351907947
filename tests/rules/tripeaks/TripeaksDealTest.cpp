/*
 * Deals real TriPeaks games and checks the suits and copies in the deck, the layout of columns and
 * stock, and the difficulty picked when the new-game dialog is skipped. Deal opens the scene, sets
 * the mode and steps frames until the game is Playing, so its tests read a finished deal. The last
 * test stores a level instead of calling Deal, because there the difficulty follows from the
 * level.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/common/GamePlayFrame.h"
#include "rules/tripeaks/TripeaksGamePlay.h"
#include "rules/tripeaks/TripeaksLaws.h"
#include "rules/tripeaks/TripeaksTableFixture.h"
#include "screens/DialogNewGame.h"

namespace tripeaks_tests {
namespace {

bool IsBlack(Suit suit) { return suit == Suit::Club || suit == Suit::Spade; }

struct SuitCase {
  Mode mode;
  int suits;  // how many suits the deal holds
};

class TripeaksSuits : public TripeaksDealt, public ::testing::WithParamInterface<SuitCase> {};

TEST_P(TripeaksSuits, EachDifficultyDealsItsSuits) {
  Deal(GetParam().mode);
  ASSERT_EQ(State(), Enums::StateGame::Playing);
  std::map<Suit, int> bySuit;
  std::map<std::pair<Suit, int>, int> copies;
  std::vector<CardBehaviour*> all = Tableau();
  for (CardBehaviour* card : Stock()) all.push_back(card);
  ASSERT_EQ(all.size(), 104u);
  for (CardBehaviour* card : all) {
    ++bySuit[card->GetTypeCards()];
    ++copies[{card->GetTypeCards(), card->GetValue()}];
  }
  ASSERT_EQ(static_cast<int>(bySuit.size()), GetParam().suits);
  // One suit gives 104 cards, two give 52 each and four give 26 each. Divided by 13 values below,
  // that makes 8, 4 or 2 copies of a card.
  const int perSuit = 104 / GetParam().suits;
  for (const auto& [suit, count] : bySuit) {
    EXPECT_EQ(count, perSuit) << static_cast<int>(suit);
  }
  for (const auto& [card, count] : copies) {
    // Distinct values need no count of their own: with the suit total fixed, this many copies of
    // each can only come from 13 values.
    EXPECT_EQ(count, perSuit / 13) << "every value as often";
  }
  // The suit count alone would also accept two black or two red suits.
  if (GetParam().mode == Mode::Medium) {
    int black = 0;
    for (const auto& [suit, count] : bySuit) black += IsBlack(suit) ? 1 : 0;
    EXPECT_EQ(black, 1) << "one black suit and one red suit";
  }
  EXPECT_EQ(Contains::TotalCardsAreUsing, 104);
}

INSTANTIATE_TEST_SUITE_P(Tripeaks, TripeaksSuits,
                         ::testing::Values(SuitCase{Mode::Easy, 1}, SuitCase{Mode::Medium, 2}, SuitCase{Mode::Hard, 4}),
                         [](const auto& info) { return std::string(ModeName(info.param.mode)); });

TEST_F(TripeaksDealt, TheDealLaysTheColumnsTheStockAndNoWaste) {
  Deal(Mode::Hard);
  ASSERT_EQ(State(), Enums::StateGame::Playing);
  auto tableau = PlayingZone::Instance();
  const std::vector<int> ids = tableau->GetTheListIdZones();
  ASSERT_EQ(static_cast<int>(ids.size()), TRIPEAKS::kColumns);
  for (int c = 0; c < TRIPEAKS::kColumns; ++c) {
    const Id id = static_cast<Id>(ids[static_cast<size_t>(c)]);
    const std::vector<CardBehaviour*> column = Column(id);
    ASSERT_EQ(static_cast<int>(column.size()), TRIPEAKS::CardsDealtTo(c, TRIPEAKS::kColumns)) << c;
    const engine::Vector3 holder = tableau->GetDefaultPosition(id);
    for (size_t i = 0; i < column.size(); ++i) {
      // The last card in a column's list is its top.
      const bool top = i + 1 == column.size();
      EXPECT_EQ(column[i]->IsUnlocked(), top) << "only the top lies face up, column " << c;
      EXPECT_EQ(column[i]->IsReady(), top);
      EXPECT_NEAR(column[i]->transform().position().y, column[i]->TargetPosition.y, 1e-4f);
      // Cards fan downwards by 0.2 units each, so the fourth one, i = 3, lies 0.6 below the
      // holder.
      const engine::Vector3 fanned = holder - engine::Vector3{0.0f, 0.2f * static_cast<float>(i), 0.0f};
      EXPECT_NEAR(column[i]->TargetPosition.y, fanned.y, 1e-4f);
      EXPECT_NEAR(column[i]->TargetPosition.x, fanned.x, 1e-4f);
    }
  }
  const std::vector<CardBehaviour*> stock = Stock();
  ASSERT_EQ(static_cast<int>(stock.size()), TRIPEAKS::kStockCards);
  const engine::Vector3 spot = HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A);
  for (CardBehaviour* card : stock) {
    EXPECT_FALSE(card->IsUnlocked());
    EXPECT_EQ(card->TargetPosition, spot) << "the stock lies on one spot";
  }
  EXPECT_TRUE(Waste().empty());
  EXPECT_EQ(GamePlay::Instance()->cardSaveCache.Get(), nullptr);
  EXPECT_TRUE(UndoSystem::Instance()->recordsData.empty()) << "turning the dealt tops records nothing";

  EXPECT_EQ(tableau->GetHint().cardDisplay.Get(), nullptr) << "nothing plays before the first draw";
  // With no waste card to play on, the tableau offers nothing, and the hint comes from the stock,
  // naming the last card in its list.
  EXPECT_EQ(HintZone::Instance()->GetHint().cardDisplay.Get(), stock.back());
  EXPECT_TRUE(GamePlay::Instance()->IsHintAvailable(false));

  // A tap on a column top before the first draw is refused and costs nothing.
  const int budget = UIBehaviours::Instance()->move;
  CardBehaviour* top = Column(static_cast<Id>(ids[6])).back();
  // The tap aims at the part of the card that can be seen, going through the input path rather
  // than calling the zone directly.
  game.TapAt(testing_support::VisibleStripOf(*top));
  game.Step(1.0f);
  EXPECT_EQ(Column(static_cast<Id>(ids[6])).back(), top);
  EXPECT_EQ(UIBehaviours::Instance()->move, budget);
}

TEST_F(TripeaksDealt, TheCommandLineHookDealsAtTheDifficultyTheNewGameButtonWouldChoose) {
  // The last two levels sit on either side of the boundary: kHardFromLevel itself still deals
  // Medium, and Hard begins one level higher.
  const struct {
    int level;
    Mode mode;
  } cases[] = {{1, Mode::Medium},
               {DialogNewGame::kHardFromLevel, Mode::Medium},
               {DialogNewGame::kHardFromLevel + 1, Mode::Hard}};
  for (const auto& c : cases) {
    game.Engine().settings().SetInt("Level", c.level);
    // The request covers a single game, so it is repeated before each scene opens. The opening
    // after the loop leaves it out and must meet the dialog.
    rules::DealNextGameWithoutAsking();
    game.OpenPlayScene(Enums::GameScenes::Tripeaks);
    game.Step(8.0f);
    EXPECT_EQ(State(), Enums::StateGame::Playing) << "level " << c.level;
    EXPECT_EQ(GameManager::Instance()->GetModeGame(), c.mode) << "level " << c.level;
    EXPECT_EQ(Tableau().size(), 56u);
    auto dialogs = DialogSystem::Instance();
    EXPECT_FALSE(dialogs->dialogNewGame && dialogs->dialogNewGame->gameObject().activeSelf());
    GamePlay::Instance()->StopTimingHandle();
  }
  game.OpenPlayScene(Enums::GameScenes::Tripeaks);
  game.Step(3.0f);
  EXPECT_NE(State(), Enums::StateGame::Playing) << "asked once: the next game waits for the dialog";
  auto dialogs = DialogSystem::Instance();
  EXPECT_TRUE(dialogs->dialogNewGame && dialogs->dialogNewGame->gameObject().activeSelf());
}

}  // namespace
}  // namespace tripeaks_tests
