/*
 * Plays Tripeaks on tables laid out by hand and checks the lists, the score, the move budget and
 * the undo steps after each tap. A play takes a column top to the waste, turns up the card beneath
 * and leaves one undo step. The later groups build on that: emptying a column and winning, plays
 * made while earlier cards still fly, undo, and hints. Flights take game time, so a test either
 * settles the table before looking at resting cards or steps a short while to catch a state in
 * between. The fixtures add ready-made suits and, for the flight tests, a fixed table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "core/HelperZone.h"
#include "rules/tripeaks/TripeaksCardBehaviour.h"
#include "rules/tripeaks/TripeaksPlayingZone.h"
#include "rules/tripeaks/TripeaksTableFixture.h"
#include "screens/TScoreDisplay.h"

namespace tripeaks_tests {
namespace {

// [SECTION] The play rule

struct RuleCase {
  Mode mode;
  Suit wasteSuit;
  // Card values run from 1 to 13, and the test turns them into list indexes by taking one off, so
  // 0 or 14 would read outside the suit.
  int wasteValue;
  Suit cardSuit;
  int cardValue;
  bool plays;
};

// Builds the test name from the difficulty, then value and suit number of both cards. GoogleTest
// wants names that are unique and made of letters, digits and underscores, so the parts are joined
// with underscores alone and two equal cases would clash.
std::string RuleName(const RuleCase& c) {
  return std::string(ModeName(c.mode)) + "_" + std::to_string(c.cardValue) + "s" +
         std::to_string(static_cast<int>(c.cardSuit)) + "_on_" + std::to_string(c.wasteValue) + "s" +
         std::to_string(static_cast<int>(c.wasteSuit));
}

class TripeaksRule : public TripeaksTable, public ::testing::WithParamInterface<RuleCase> {};

// A column top over a face-down card, tapped onto the waste card.
TEST_P(TripeaksRule, ATapPlaysOneUpOrDownUnderTheDifficultysCondition) {
  const RuleCase& c = GetParam();
  GameManager::Instance()->UpdateModeGame(c.mode);
  // The hidden card is the Diamond 10, which no case uses as its played or waste card, so it
  // cannot get mixed up with the pair being tested.
  CardBehaviour& hidden = *Suit13(Suit::Diamond)[9];
  CardBehaviour& card = *Suit13(c.cardSuit)[static_cast<size_t>(c.cardValue - 1)];
  CardBehaviour& waste = *Suit13(c.wasteSuit)[static_cast<size_t>(c.wasteValue - 1)];
  OnColumn(Id::TransformCards_D, hidden, false);
  OnColumn(Id::TransformCards_D, card);
  OnWaste(waste);
  Mark();

  Tap(card);
  // A refused case ends inside this branch. The checks after it describe a play that was taken and
  // would fail here.
  if (!c.plays) {
    EXPECT_EQ(Column(Id::TransformCards_D).back(), &card) << "refused: the card flies back";
    EXPECT_EQ(card.transform().position(), card.TargetPosition);
    EXPECT_EQ(ui->move, kBudget) << "no move spent";
    EXPECT_EQ(Steps(), 0) << "nothing recorded";
    EXPECT_EQ(WasteCard(), &waste);
    EXPECT_EQ(Contains::Score, 0);
    return;
  }
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{&waste, &card}));
  EXPECT_EQ(WasteCard(), &card);
  // The played card must land exactly on the waste card, since the waste is not fanned.
  EXPECT_EQ(card.transform().position(), waste.transform().position());
  EXPECT_EQ(Column(Id::TransformCards_D), (std::vector<CardBehaviour*>{&hidden}));
  EXPECT_TRUE(hidden.IsUnlocked()) << "the new top turns face up";
  EXPECT_EQ(hidden.GetStateCard(), Enums::StateCard::None);
  EXPECT_EQ(ui->move, kBudget - 1);
  EXPECT_EQ(Contains::Moves(), 1) << "the records count the move the budget spent";
  EXPECT_EQ(Contains::Score, 10);
  EXPECT_FLOAT_EQ(ui->score, 0.0f) << "TriPeaks never raises the score bar";
  EXPECT_EQ(Steps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tripeaks, TripeaksRule,
                         ::testing::Values(RuleCase{Mode::Easy, Suit::Heart, 6, Suit::Club, 7, true},
                                           RuleCase{Mode::Easy, Suit::Spade, 8, Suit::Club, 7, true},
                                           RuleCase{Mode::Easy, Suit::Club, 7, Suit::Club, 7, false},
                                           RuleCase{Mode::Easy, Suit::Heart, 1, Suit::Spade, 13, true},
                                           RuleCase{Mode::Easy, Suit::Heart, 13, Suit::Spade, 1, true},
                                           RuleCase{Mode::Easy, Suit::Heart, 1, Suit::Spade, 12, false},
                                           RuleCase{Mode::Medium, Suit::Spade, 6, Suit::Club, 7, true},
                                           RuleCase{Mode::Medium, Suit::Heart, 8, Suit::Club, 7, false},
                                           RuleCase{Mode::Medium, Suit::Diamond, 1, Suit::Heart, 13, true},
                                           RuleCase{Mode::Medium, Suit::Club, 13, Suit::Heart, 1, false},
                                           RuleCase{Mode::Hard, Suit::Club, 6, Suit::Club, 7, true},
                                           RuleCase{Mode::Hard, Suit::Spade, 8, Suit::Club, 7, false},
                                           RuleCase{Mode::Hard, Suit::Heart, 13, Suit::Heart, 1, true},
                                           RuleCase{Mode::Hard, Suit::Diamond, 1, Suit::Heart, 13, false}),
                         [](const auto& info) { return RuleName(info.param); });

TEST_F(TripeaksTable, NothingPlaysBeforeTheFirstDrawNorFromTheWaste) {
  const std::vector<CardBehaviour*> clubs = Suit13(Suit::Club);
  OnColumn(Id::TransformCards_A, *clubs[6]);
  Mark();
  // The waste is still empty, so there is no card to compare the 7 with and the tap must be
  // refused without spending a move.
  Tap(*clubs[6]);
  EXPECT_EQ(Column(Id::TransformCards_A).back(), clubs[6]) << "no waste card yet";
  EXPECT_EQ(ui->move, kBudget);

  OnWaste(*clubs[7]);
  OnColumn(Id::TransformCards_B, *clubs[3]);
  // Taps the waste card itself. The Club 7 on column A is its neighbour in value, so the table
  // does hold a fitting pair, and still nothing may move.
  Tap(*clubs[7]);
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{clubs[7]})) << "the waste card is no column top";
  // The parent is checked as well as the list, so a card that was picked up and never handed back
  // to the waste holder would be noticed.
  EXPECT_EQ(clubs[7]->transform().parent(),
            &ResultZone::Instance()->GetTransformCards(Id::TransformCards_A)->transform);
  EXPECT_EQ(ui->move, kBudget);
  EXPECT_EQ(Steps(), 0);
}

// [SECTION] Emptying a column and the win

class TripeaksClear : public TripeaksTable {
 public:
  void SetUp() override {
    // The base set-up goes first because the suits are taken from the table it opens.
    TripeaksTable::SetUp();
    spades = Suit13(Suit::Spade);
    hearts = Suit13(Suit::Heart);
  }
  // Collects the score pop-ups that are switched on at this moment. Inactive ones are left out, so
  // the count means pop-ups on show.
  std::vector<TScoreDisplay*> Popups() {
    std::vector<TScoreDisplay*> out;
    for (TScoreDisplay* popup : game.Engine().FindObjectsOfType<TScoreDisplay>()) {
      if (popup->gameObject().activeSelf()) out.push_back(popup);
    }
    return out;
  }
  static std::string TextOf(TScoreDisplay* popup) { return popup->meshDisplay.front()->text; }

  std::vector<CardBehaviour*> spades;
  std::vector<CardBehaviour*> hearts;
};

TEST_F(TripeaksClear, TheLastCardOfAColumnScoresAHundredAndTenWithBothPopups) {
  // Column A keeps a Queen over a hidden card so that emptying column E does not win the game. The
  // Spade 7 goes onto the 6 for 10 points, plus 100 for the emptied column.
  OnColumn(Id::TransformCards_A, *hearts[1], false);
  OnColumn(Id::TransformCards_A, *hearts[11]);
  OnColumn(Id::TransformCards_E, *spades[6]);
  OnWaste(*spades[5]);
  Mark();
  // Forgets the sounds asked for while the table was set up, so the list compared below holds just
  // those of this play, in order.
  Recorder().ClearRequests();

  TapNow(*spades[6]);
  game.Step(0.3f);
  EXPECT_EQ(Contains::Score, 110);
  EXPECT_TRUE(Column(Id::TransformCards_E).empty());
  const std::vector<TScoreDisplay*> popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  const engine::Vector3 holder = PlayingZone::Instance()->GetDefaultPosition(Id::TransformCards_E);
  const engine::Vector3 waste = ResultZone::Instance()->GetDefaultPosition(Id::TransformCards_A);
  // The pop-ups are found by their text because the order of the search result is not relied on.
  // Both iterators are asserted before use, as reading through end() would be undefined.
  const auto hundred = std::find_if(popups.begin(), popups.end(), [](auto* p) { return TextOf(p) == "100"; });
  const auto ten = std::find_if(popups.begin(), popups.end(), [](auto* p) { return TextOf(p) == "10"; });
  ASSERT_NE(hundred, popups.end());
  ASSERT_NE(ten, popups.end());
  EXPECT_NEAR((*hundred)->transform().position().x, holder.x, 1e-3f) << "at the emptied column's holder";
  EXPECT_NEAR((*ten)->transform().position().x, waste.x, 1e-3f) << "at the waste";
  EXPECT_EQ(SoundsPlayed(), (std::vector<Enums::SoundIndex>{Enums::SoundIndex::Press, Enums::SoundIndex::Completed,
                                                            Enums::SoundIndex::Correct}));
  EXPECT_EQ(State(), Enums::StateGame::Playing) << "a column is left";
  EXPECT_FALSE(WinDialogShown());
}

TEST_F(TripeaksClear, EmptyingTheLastColumnWinsAtOnceWhateverTheStockHolds) {
  OnStock(*hearts[2]);
  OnStock(*hearts[3]);
  OnColumn(Id::TransformCards_J, *spades[6]);
  OnWaste(*spades[7]);
  Mark();
  // The best time must come out as exactly this value, although the game is stepped on for 1.3
  // seconds before it is read.
  Contains::Time = 95.5f;

  TapNow(*spades[6]);
  game.Step(0.3f);
  EXPECT_EQ(State(), Enums::StateGame::GameOver);
  EXPECT_TRUE(WinDialogShown());
  EXPECT_EQ(FireworksShown(), 1);
  game.Step(1.0f);
  auto sounds = SoundSystems::Instance();
  EXPECT_EQ(sounds->MusicPlayer->clip, sounds->musicLibrary[ToInt(Enums::MusicIndex::WinMusic)]);
  EXPECT_FALSE(sounds->MusicPlayer->loop());
  EXPECT_EQ(PlayerData::BestScore(), 110);
  EXPECT_EQ(PlayerData::BestMove(), 1);
  EXPECT_FLOAT_EQ(PlayerData::BestTime(), 95.5f);
  EXPECT_EQ(PlayerData::TotalWin(), 1);

  // A stock tap after the win must neither draw one of the two stock cards nor count a second win.
  TapStock();
  EXPECT_EQ(Stock().size(), 2u) << "the won table takes no more taps";
  EXPECT_EQ(PlayerData::TotalWin(), 1);
}

TEST_F(TripeaksClear, TwoQuickFinalPlaysDeclareOneWinWithTheWholeScore) {
  // Each column holds a single card, so both plays empty a column and score 110: the 6 goes onto
  // the 5, then the 7 onto the 6. The total is 220.
  OnColumn(Id::TransformCards_A, *spades[5]);
  OnColumn(Id::TransformCards_M, *spades[6]);
  OnWaste(*spades[4]);
  Mark();
  CardBehaviour& six = *spades[5];
  CardBehaviour& seven = *spades[6];
  // The second tap lands while the first card still flies: both plays are taken.
  auto tableau = PlayingZone::Instance();
  // Calls the play check directly, without a tap. The pointer is tested first, so a card without
  // its Tripeaks part fails the assertion instead of crashing.
  ASSERT_TRUE(six._TCardBehaviour && six._TCardBehaviour->DoCheckPlayingZone(false));
  ASSERT_TRUE(seven._TCardBehaviour && seven._TCardBehaviour->DoCheckPlayingZone(false));
  EXPECT_EQ(tableau->_TPlayingZone->PlaysInFlight(), 2);
  // Looks at every frame, not just the end, because a second set of fireworks could come and go
  // between two longer steps.
  for (int frame = 0; frame < 60; ++frame) {
    game.Frames(1);
    EXPECT_LE(FireworksShown(), 1) << "frame " << frame;
  }
  EXPECT_EQ(State(), Enums::StateGame::GameOver);
  EXPECT_EQ(Contains::Score, 220);
  // A best score of 110 here would mean the win was stored before the second play's points were
  // counted.
  EXPECT_EQ(PlayerData::BestScore(), 220) << "offered once every play has landed";
  EXPECT_EQ(PlayerData::TotalWin(), 1);
  EXPECT_EQ(FireworksShown(), 1);
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 0);
}

TEST_F(TripeaksClear, AWinOnTheBudgetsLastMoveIsNotOfferedMoreMoves) {
  // One move is left, and the play spends it while emptying the only column, so the win and the
  // end of the budget fall together. The three extra seconds give a wrong out-of-moves dialog time
  // to appear.
  ui->move = 1;
  OnColumn(Id::TransformCards_B, *hearts[9]);
  OnWaste(*hearts[8]);
  Mark();
  Tap(*hearts[9]);
  game.Step(3.0f);
  EXPECT_EQ(State(), Enums::StateGame::GameOver);
  EXPECT_TRUE(WinDialogShown());
  auto dialogs = DialogSystem::Instance();
  EXPECT_FALSE(dialogs->dialogGameOver && dialogs->dialogGameOver->gameObject().activeSelf())
      << "a win is never shown as out of moves";
}

// [SECTION] Taps during flights

class TripeaksFlights : public TripeaksTable {
 public:
  void SetUp() override {
    TripeaksTable::SetUp();
    clubs = Suit13(Suit::Club);
    hearts = Suit13(Suit::Heart);
    diamonds = Suit13(Suit::Diamond);
    // Three columns whose tops run 6, 7, 8 over hidden cards, a waste 5 and a stock.
    OnColumn(Id::TransformCards_A, *hearts[0], false);
    OnColumn(Id::TransformCards_A, *clubs[5]);
    OnColumn(Id::TransformCards_B, *hearts[1], false);
    OnColumn(Id::TransformCards_B, *clubs[6]);
    OnColumn(Id::TransformCards_C, *clubs[7]);
    OnStock(*diamonds[11]);
    OnWaste(*clubs[4]);
    Mark();
    // Lists the seven cards laid above for ExpectEveryCardOnce. A test that lays another card must
    // add it here before using that check.
    dealt = {hearts[0], clubs[5], hearts[1], clubs[6], clubs[7], diamonds[11], clubs[4]};
  }

  // Every card lies in exactly one list, nothing is carried, each at rest where it belongs.
  void ExpectEveryCardOnce() {
    // Gathers the cards of columns, stock and waste, then compares them with dealt after sorting
    // both by address. A lost card or one listed twice makes the two differ, whatever the order.
    // Call it only when the flights are over, as the loop at the end wants each card at rest.
    std::vector<CardBehaviour*> listed;
    for (int id : PlayingZone::Instance()->GetTheListIdZones()) {
      for (CardBehaviour* card : Column(static_cast<Id>(id))) listed.push_back(card);
    }
    for (CardBehaviour* card : Stock()) listed.push_back(card);
    for (CardBehaviour* card : Waste()) listed.push_back(card);
    std::vector<CardBehaviour*> expected = dealt;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
    for (CardBehaviour* card : dealt) {
      EXPECT_FALSE(card->IsMoving());
      EXPECT_EQ(card->transform().position(), card->TargetPosition) << card->GetValue();
      EXPECT_NE(card->transform().parent(), &HelperZone::Instance()->holderTransform->transform);
    }
  }

  std::vector<CardBehaviour*> clubs;
  std::vector<CardBehaviour*> hearts;
  std::vector<CardBehaviour*> diamonds;
  std::vector<CardBehaviour*> dealt;
};

TEST_F(TripeaksFlights, TapsDuringFlightsPlayInOrderAndLoseNoCard) {
  TapNow(*clubs[5]);
  // Makes sure the flights really overlap. If the first card had already landed, the rest of the
  // test would pass without trying what it is for.
  ASSERT_TRUE(clubs[5]->IsMoving()) << "the first card is still in the air";
  // The 7 does not fit the 5 that was on the waste at the start, only the 6 still in the air. The
  // same holds for the 8 after it.
  TapNow(*clubs[6]);
  TapNow(*clubs[7]);
  EXPECT_EQ(WasteCard(), clubs[7]) << "each tap was tested against the card played before it";
  Settle();
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{clubs[4], clubs[5], clubs[6], clubs[7]}));
  EXPECT_TRUE(hearts[0]->IsUnlocked());
  EXPECT_TRUE(hearts[1]->IsUnlocked());
  // The 6 and the 7 leave a hidden card behind and score 10 each. The 8 was alone in column C and
  // scores 110, which makes 130.
  EXPECT_EQ(Contains::Score, 130);
  EXPECT_EQ(ui->move, kBudget - 3);
  EXPECT_EQ(Steps(), 3);
  ExpectEveryCardOnce();
  // Checks the order of the holder's children too, since a right list could still be drawn with an
  // older card on top.
  const std::vector<engine::Transform*> order =
      ResultZone::Instance()->GetTransformCards(Id::TransformCards_A)->transform.children();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(&order.back()->gameObject(), &clubs[7]->gameObject()) << "the newest waste card is drawn on top";
}

TEST_F(TripeaksFlights, UndoingASecondPlayMadeInFlightTurnsBackOnlyItsOwnCard) {
  TapNow(*clubs[5]);
  TapNow(*clubs[6]);
  Settle();
  ASSERT_TRUE(hearts[0]->IsUnlocked());
  ASSERT_TRUE(hearts[1]->IsUnlocked());

  // Undo works from the newest play back, so the 7 returns first and covers the Heart 2 again. The
  // Heart 1, uncovered by the earlier play, has to stay as it is, and the score falls from 20 to
  // 10.
  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_EQ(Column(Id::TransformCards_B), (std::vector<CardBehaviour*>{hearts[1], clubs[6]}));
  EXPECT_FALSE(hearts[1]->IsUnlocked()) << "the card the undone play uncovered";
  EXPECT_TRUE(hearts[0]->IsUnlocked()) << "the first play's card stays face up";
  EXPECT_EQ(WasteCard(), clubs[5]);
  EXPECT_EQ(Contains::Score, 10);
  EXPECT_FLOAT_EQ(ui->score, 0.0f);
  ExpectEveryCardOnce();

  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{hearts[0], clubs[5]}));
  EXPECT_FALSE(hearts[0]->IsUnlocked());
  EXPECT_TRUE(clubs[5]->IsReady()) << "the returned top can be played again";
  EXPECT_EQ(WasteCard(), clubs[4]);
  EXPECT_EQ(Contains::Score, 0);
  ExpectEveryCardOnce();
}

// Two plays whose flights overlap (the second made before the first has landed): the card the
// first one uncovers belongs to the first play's undo step, not to the newest one.
TEST_F(TripeaksFlights, OverlappingFlightsKeepEachUncoveredCardInItsOwnStep) {
  ASSERT_TRUE(clubs[5]->_TCardBehaviour->DoCheckPlayingZone(false));
  ASSERT_TRUE(clubs[6]->_TCardBehaviour->DoCheckPlayingZone(false));
  Settle();
  ASSERT_TRUE(hearts[0]->IsUnlocked());
  ASSERT_TRUE(hearts[1]->IsUnlocked());
  // Two steps must exist before the undos mean anything. With both plays in one step, the first
  // Undo would take back both cards.
  ASSERT_EQ(Steps(), 2);

  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_TRUE(hearts[0]->IsUnlocked()) << "the first play's card stays face up";
  EXPECT_FALSE(hearts[1]->IsUnlocked());
  EXPECT_EQ(WasteCard(), clubs[5]);
  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_FALSE(hearts[0]->IsUnlocked());
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{hearts[0], clubs[5]}));
  EXPECT_EQ(Contains::Score, 0);
  ExpectEveryCardOnce();
}

TEST_F(TripeaksFlights, UndoOfAPlayShowsTheRanksPointsAndLeavesTheScoreBar) {
  // Starts the score bar at a value other than zero, so an undo that lowered or reset it would
  // show.
  ui->score = 12.0f;
  Tap(*clubs[5]);
  ASSERT_EQ(Contains::Score, 10);
  // Lets the play's own pop-up go away first, so the one found after the undo belongs to the undo.
  game.Step(1.0f);
  UndoSystem::Instance()->Undo();
  game.Step(0.4f);
  const std::vector<std::string> shown = testing_support::ShownPopups(game.Engine());
  ASSERT_EQ(shown.size(), 1u);
  // The club is a 6, so its points sit at index 5 of listScore. The pop-up shows that figure,
  // while the score itself drops by the 10 the play earned.
  EXPECT_EQ(shown.front(), "-" + std::to_string(ui->listScore[5]));
  EXPECT_FLOAT_EQ(ui->score, 12.0f);
  EXPECT_EQ(Contains::Score, 0);
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{hearts[0], clubs[5]}));
}

TEST_F(TripeaksFlights, AStockTapDuringAFlightLandsThePlayFirst) {
  TapNow(*clubs[5]);
  ASSERT_TRUE(clubs[5]->IsMoving());
  TapStock();
  // The order tells that the play landed before the draw: the 6 lies under the Queen. The drawn
  // Queen fits no neighbour, as a draw is not held to the play rule.
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{clubs[4], clubs[5], diamonds[11]}));
  EXPECT_EQ(WasteCard(), diamonds[11]);
  EXPECT_TRUE(hearts[0]->IsUnlocked());
  ExpectEveryCardOnce();

  // Undoing the draw, then the play, gives back the table as it was, in order.
  UndoSystem::Instance()->Undo();
  // Settles after each undo, so the second one starts with the drawn card back in the stock and
  // nothing in flight.
  Settle();
  UndoSystem::Instance()->Undo();
  Settle();
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{clubs[4]}));
  EXPECT_EQ(Stock(), (std::vector<CardBehaviour*>{diamonds[11]}));
  EXPECT_FALSE(hearts[0]->IsUnlocked());
  ExpectEveryCardOnce();
}

// [SECTION] Hint

TEST_F(TripeaksFlights, TheHintPicksTheFirstColumnThatPlaysAndChangesNothing) {
  // On Hard only a Club 4 or 6 fits the Club 5. Column A's 6 is therefore the hint, and the 7 and
  // 8 on the other columns can never step in for it.
  GameManager::Instance()->UpdateModeGame(Mode::Hard);
  const HintValueDisplay hint = PlayingZone::Instance()->GetHint();
  EXPECT_EQ(hint.cardDisplay.Get(), clubs[5]);
  EXPECT_EQ(hint.positionTarget, clubs[4]->TargetPosition) << "it flies onto the waste card";

  // The Diamond 4 covers the one card that played. It is right in value but wrong in suit, so no
  // column has a move left and the hint falls to the stock.
  OnColumn(Id::TransformCards_A, *diamonds[3]);
  Mark();
  EXPECT_EQ(PlayingZone::Instance()->GetHint().cardDisplay.Get(), nullptr) << "a Diamond 4 is not a Club";
  EXPECT_EQ(HintZone::Instance()->GetHint().cardDisplay.Get(), diamonds[11]) << "the stock is offered instead";
  EXPECT_TRUE(GamePlay::Instance()->IsHintAvailable(true));
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(Waste(), (std::vector<CardBehaviour*>{clubs[4]}));
  EXPECT_EQ(Stock(), (std::vector<CardBehaviour*>{diamonds[11]}));
}

}  // namespace
}  // namespace tripeaks_tests
