/*
 * Deals a Klondike table at a given level and difficulty and checks which cards come out and where
 * they lie. StartKlondike prepares the level, the scene and the play screen before it sets the
 * state to Start, which sets off the deal. The tests then let game time pass and read the result
 * from the zone singletons or from the dealt cards in cardsGet. The full layout is read after four
 * seconds, when the state has reached Playing; the make-up of the pack can be read after 0.7.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeGamePlay.h"
#include "support/GameHarness.h"

namespace {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;
using testing_support::GameHarness;

// Opens the Klondike table at the level and presses start in that difficulty.
void StartKlondike(GameHarness& game, std::optional<int> level, Enums::ModeGame mode) {
  // Without a level the key stays unset, which is a case of its own for the Medium suits.
  if (level) game.Engine().settings().SetInt("LevelTarget", *level);
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Engine().CreateObject("UIBehaviours").AddComponent<UIBehaviours>();
  // Lets the added play screen start before its budget is overwritten below; 100 moves and a
  // cleared gameOver keep a run-out from disturbing the deal.
  game.Frames(1);
  UIBehaviours::Instance()->move = 100;
  UIBehaviours::Instance()->gameOver = false;
  GameManager::Instance()->UpdateModeGame(mode);
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
}

// Suits that were not dealt have no entry, so comparing whole maps also proves that no other suit
// slipped in.
std::map<Suit, int> SuitsDealt() {
  std::map<Suit, int> suits;
  for (const auto& card : GamePlay::Instance()->_KGamePlay->cardsGet) ++suits[card->GetTypeCards()];
  return suits;
}

TEST(KlondikeDeal, SevenColumnsOfOneToSevenAndTwentyFourOnTheStock) {
  GameHarness game;
  StartKlondike(game, 5, Enums::ModeGame::Hard);
  game.Step(4.0f);
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  auto tableau = PlayingZone::Instance();
  // The columns are read in the zone's own order and must hold 1, 2 and so on up to 7 cards: 28 in
  // all, which with the 24 on the stock makes 52.
  int expected = 1;
  for (int each : tableau->GetTheListIdZones()) {
    const auto& column = tableau->GetTheListCards(static_cast<Id>(each));
    ASSERT_EQ(static_cast<int>(column.size()), expected) << Enums::HolderName(static_cast<Id>(each));
    for (size_t i = 0; i < column.size(); ++i) {
      EXPECT_EQ(column[i]->IsUnlocked(), i + 1 == column.size()) << "only the tops face up";
    }
    ++expected;
  }
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_A), 24);
  for (const auto& card : HintZone::Instance()->GetTheListCards(Id::TransformCards_A)) {
    EXPECT_FALSE(card->IsUnlocked());
  }
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), 0);
  for (int each : ResultZone::Instance()->GetTheListIdZones()) {
    EXPECT_TRUE(ResultZone::Instance()->IsEmptyCards(static_cast<Id>(each)));
  }
  EXPECT_TRUE(UndoSystem::Instance()->recordsData.empty()) << "the deal's turn-overs leave no undo step";
  EXPECT_EQ(SuitsDealt(),
            (std::map<Suit, int>{{Suit::Club, 13}, {Suit::Heart, 13}, {Suit::Diamond, 13}, {Suit::Spade, 13}}));
}

TEST(KlondikeDeal, MediumSuitsDependOnTheLevel) {
  struct Case {
    std::optional<int> level;
    Suit first;
    Suit second;
  };
  // 20 and 21, then 46 and 47, stand on the two sides of the edges where the pair of suits
  // changes. With no level stored the pair is the one of level 20.
  for (const Case& c :
       {Case{20, Suit::Club, Suit::Heart}, Case{21, Suit::Spade, Suit::Diamond}, Case{46, Suit::Spade, Suit::Diamond},
        Case{47, Suit::Club, Suit::Heart}, Case{std::nullopt, Suit::Club, Suit::Heart}}) {
    SCOPED_TRACE(c.level ? std::to_string(*c.level) : "no level stored");
    GameHarness game;
    StartKlondike(game, c.level, Enums::ModeGame::Medium);
    game.Step(0.7f);
    EXPECT_EQ(SuitsDealt(), (std::map<Suit, int>{{c.first, 26}, {c.second, 26}}));
  }
}

TEST(KlondikeDeal, EasyDealsFourCopiesOfOneSuit) {
  GameHarness game;
  StartKlondike(game, 3, Enums::ModeGame::Easy);
  game.Step(0.7f);
  const auto suits = SuitsDealt();
  // Must stop the test on failure, because begin() of an empty map may not be read below.
  ASSERT_EQ(suits.size(), 1u);
  EXPECT_EQ(suits.begin()->second, 52);
  std::map<int, int> ranks;
  for (const auto& card : GamePlay::Instance()->_KGamePlay->cardsGet) ++ranks[card->GetValue()];
  // A missing rank reads as 0 and fails here. Thirteen ranks of four use up all 52 cards, so no
  // card can have a rank outside 1 to 13.
  for (int rank = 1; rank <= 13; ++rank) {
    EXPECT_EQ(ranks[rank], 4);
  }
}

TEST(KlondikeDeal, ADealWithTooFewCardsStopsTheStartWithItsError) {
  // Created before the harness so that errors logged anywhere in the run are caught.
  engine::LogCapture log;
  GameHarness game;
  StartKlondike(game, 3, Enums::ModeGame::None);
  game.Step(3.0f);
  EXPECT_TRUE(log.ContainsError("This value was null"));
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Start) << "a broken deal never reaches Playing";
  // No delayed step to Playing may be left waiting, or the state could still change after the
  // check above.
  EXPECT_EQ(game.Engine().scheduler.CountTag("GamePlaying"), 0);
}

}  // namespace
