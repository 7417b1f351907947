/*
 * Plays small Spider positions through taps, drags, draws, undo and hints, then checks where the
 * cards end, what the move budget and the score become, and how finished runs and wins unfold. A
 * test lays its cards, calls Mark, acts, and gives the animations time before it reads the table
 * back. The fixtures build on one another: SpiderRuns prepares a run lacking its Ace, SpiderWin
 * adds finished runs to the runs pile, and the SpiderLastMove tests cut the budget to one move.
 * Card sets are indexed by rank minus one, so spades[4] is the five and spades[12] the King.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GamePlay.h"
#include "core/HelperZone.h"
#include "core/PlayerData.h"
#include "core/PoolSystem.h"
#include "core/SoundSystems.h"
#include "engine/AudioSource.h"
#include "rules/spider/SpiderTableFixture.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"

namespace spider_tests {
namespace {

using testing_support::ShownPopups;

// [SECTION] Where a tap sends a card

struct TapCase {
  std::string name;
  // Lays the table with fresh sets (spades, hearts) and returns the card to tap.
  std::function<CardBehaviour&(SpiderTable&, const std::vector<CardBehaviour*>&, const std::vector<CardBehaviour*>&)>
      arrange;
  Id expected;  // the column the card ends on
  // False means the tap is refused, and expected then names the column the card started on.
  bool moves;
};

// GoogleTest finds this by argument-dependent lookup and prints the phrase for a failing case;
// without it the struct would be shown as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

using Set = std::vector<CardBehaviour*>;

// The list is built during static initialization, before a fixture exists, so each case keeps its
// layout as a function that the test body runs on its own table.
const std::vector<TapCase> kTapCases = {
    {"onto the first column whose top is one higher in its suit",
     [](SpiderTable& t, const Set& s, const Set& h) -> CardBehaviour& {
       // The five of spades starts alone on A. B offers the six of hearts, right in rank but wrong
       // in suit, so the search passes it and stops at the six of spades on C.
       t.OnColumn(Id::TransformCards_A, *s[4]);
       t.OnColumn(Id::TransformCards_B, *h[5]);
       t.OnColumn(Id::TransformCards_C, *s[5]);
       for (Id id : {Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G, Id::TransformCards_H,
                     Id::TransformCards_K}) {
         t.OnColumn(id, *h[0]);
       }
       return *s[4];
     },
     Id::TransformCards_C, true},
    {"a card heading its column never goes to an empty column",
     [](SpiderTable& t, const Set& s, const Set&) -> CardBehaviour& {
       // The other columns stay empty, so there is room to go, but a card with nothing beneath it
       // gains nothing from them and stays on B.
       t.OnColumn(Id::TransformCards_B, *s[4]);
       return *s[4];
     },
     Id::TransformCards_B, false},
    {"a card lying on another goes to the first empty column",
     [](SpiderTable& t, const Set& s, const Set& h) -> CardBehaviour& {
       // The face-down nine of hearts makes the difference from the case before: the five now lies
       // on another card, so an empty column takes it. The two of hearts occupies B, which leaves
       // C as the first empty one.
       t.OnColumn(Id::TransformCards_A, *h[8], false);
       t.OnColumn(Id::TransformCards_A, *s[4]);
       t.OnColumn(Id::TransformCards_B, *h[1]);
       return *s[4];
     },
     Id::TransformCards_C, true},
    {"another suit one higher takes nothing",
     [](SpiderTable& t, const Set& s, const Set& h) -> CardBehaviour& {
       t.OnColumn(Id::TransformCards_A, *s[4]);
       for (Id id : kColumns) {
         if (id != Id::TransformCards_A) t.OnColumn(id, *h[5]);
       }
       return *s[4];
     },
     Id::TransformCards_A, false},
    {"a card carries the run of its suit above it",
     [](SpiderTable& t, const Set& s, const Set& h) -> CardBehaviour& {
       // A holds a face-down Jack, then the seven, six and five of spades. Tapping the seven takes
       // the six and five along; the eight of hearts on B is the wrong suit, and the eight of
       // spades on C accepts them.
       t.OnColumn(Id::TransformCards_A, *h[10], false);
       t.RunOnColumn(Id::TransformCards_A, s, 7, 5);
       t.OnColumn(Id::TransformCards_B, *h[7]);
       t.OnColumn(Id::TransformCards_C, *s[7]);
       return *s[6];
     },
     Id::TransformCards_C, true},
};

class WhereATapGoes : public SpiderTable, public ::testing::WithParamInterface<TapCase> {};

TEST_P(WhereATapGoes, TheFirstColumnThatTakesIt) {
  const TapCase& c = GetParam();
  const Set spades = Suit13(Suit::Spade);
  const Set hearts = Suit13(Suit::Heart);
  CardBehaviour& card = c.arrange(*this, spades, hearts);
  Mark();
  // The source column and its cards are read before the tap, because a moved card reports its new
  // column afterwards.
  const Id from = PlayingZone::Instance()->GetIdTransform(&card);
  const std::vector<CardBehaviour*> own = Column(from);
  // Counts the cards lying on top of the tapped one. In the run case the column has 4 cards and
  // the seven is at index 1, so 4 - 1 - 1 = 2 cards travel with it; for a top card the result is
  // 0.
  const size_t carried = own.size() - 1 - static_cast<size_t>(std::find(own.begin(), own.end(), &card) - own.begin());
  Tap(card);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(&card), c.expected);
  EXPECT_EQ(ui->move, c.moves ? kBudget - 1 : kBudget) << "a refused tap spends no move";
  EXPECT_EQ(Contains::Moves(), c.moves ? 1 : 0);
  // The card must be at rest on its target height, whether it flew to another column or was
  // refused.
  EXPECT_EQ(card.transform().position().y, card.TargetPosition.y);
  if (!c.moves) return;
  const std::vector<CardBehaviour*> target = Column(c.expected);
  // Guards the unsigned subtraction below, which would wrap to a huge index if fewer cards had
  // arrived than were carried. In the run case the target ends with 4 cards, so index 4 - 1 - 2 =
  // 1 is the seven, right after the eight.
  ASSERT_GE(target.size(), carried + 1);
  EXPECT_EQ(target[target.size() - 1 - carried], &card) << "the carried cards land above it";
  for (CardBehaviour* each : target) {
    EXPECT_TRUE(each->IsUnlocked());
  }
  EXPECT_TRUE(HelperZone::Instance()->cardFollows.empty());
  // The first case empties its source column, and back() on an empty vector is undefined, so the
  // turn-over is checked only when a card is left.
  if (!Column(from).empty()) {
    EXPECT_TRUE(Column(from).back()->IsUnlocked()) << "the uncovered card turns";
  }
}

// No name generator is given, so the cases are numbered: their phrases contain spaces, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Spider, WhereATapGoes, ::testing::ValuesIn(kTapCases));

// [SECTION] Drags

class SpiderDrag : public SpiderTable {};

TEST_F(SpiderDrag, ADragSpendsAMoveEvenWhenTheCardComesBack) {
  const Set spades = Suit13(Suit::Spade);
  OnColumn(Id::TransformCards_A, *spades[4]);
  Mark();
  // Dropped on bare felt, far from every column.
  game.Drag(spades[4]->gameObject(), engine::Vector3{0.0f, -3.5f, 0.0f});
  Settle();
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(spades[4]), Id::TransformCards_A);
  // The card is back where it began, yet the move stays spent, unlike a refused tap, which costs
  // nothing.
  EXPECT_EQ(ui->move, kBudget - 1);
  EXPECT_EQ(Contains::Moves(), 1);
  EXPECT_EQ(spades[4]->stateTouched, Enums::StateTouch::None);
}

// Neighbouring drop areas overlap; C's top refuses the card, so D is the first that takes it.
TEST_F(SpiderDrag, ADropTakesTheFirstColumnThatAcceptsEvenAnEmptyOneForABottomCard) {
  const Set spades = Suit13(Suit::Spade);
  OnColumn(Id::TransformCards_A, *spades[4]);
  OnColumn(Id::TransformCards_C, *Suit13(Suit::Heart)[1]);
  Mark();
  const engine::Vector3 empty = PlayingZone::Instance()->GetDefaultPosition(Id::TransformCards_D);
  // A tap would refuse this move, since the five heads its column; a drop on an empty column is
  // accepted.
  game.Drag(spades[4]->gameObject(), empty);
  Settle();
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(spades[4]), Id::TransformCards_D);
  EXPECT_EQ(ui->move, kBudget - 1) << "the drop spends nothing more";
  EXPECT_EQ(Contains::Moves(), 1);
}

// [SECTION] Completed runs

class SpiderRuns : public SpiderTable {
 public:
  // A: a face-down card under King..2 of spades; B: a face-down card under the Ace.
  void LayRunButTheAce() {
    spades = Suit13(Suit::Spade);
    hearts = Suit13(Suit::Heart);
    OnColumn(Id::TransformCards_A, *hearts[9], false);
    RunOnColumn(Id::TransformCards_A, spades, 13, 2);
    OnColumn(Id::TransformCards_B, *hearts[4], false);
    // The Ace is one tap from finishing the run, as the top of A is the two of its own suit.
    OnColumn(Id::TransformCards_B, *spades[0]);
    Mark();
  }
  // Shared with the win fixtures that derive from this one. Both are empty until LayRunButTheAce
  // or the test fills them, so indexing them earlier would be out of range.
  Set spades, hearts;
};

TEST_F(SpiderRuns, AMoveThatCompletesARunSendsItToTheRunsPileKingFirst) {
  LayRunButTheAce();
  // TapNow is used because Tap would also settle for 1.5 seconds, and the departures could no
  // longer be timed.
  TapNow(*spades[0]);
  // Each card's departure: when it joins the runs pile.
  std::vector<float> leftAt(13, -1.0f);
  float t = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    const Set pile = RunsPile();
    for (size_t i = 0; i < pile.size(); ++i) {
      const int rank = pile[i]->GetValue();
      // Keeps the first time a rank is seen on the pile; -1 marks a rank not seen yet, so later
      // frames do not overwrite the entry.
      if (leftAt[static_cast<size_t>(rank - 1)] < 0.0f) leftAt[static_cast<size_t>(rank - 1)] = t;
    }
    game.Frames(1);
    t += testing_support::GameHarness::kStep;
  }
  for (int rank = 13; rank > 1; --rank) {
    // At rank 13 this is leftAt[11] minus leftAt[12], the Queen's time less the King's. A rank
    // that never left keeps -1 and pushes the gap outside the bounds.
    const float gap = leftAt[static_cast<size_t>(rank - 2)] - leftAt[static_cast<size_t>(rank - 1)];
    EXPECT_GE(gap, 0.04f - 1e-4f) << "rank " << rank - 1 << " leaves after rank " << rank;
    // Times are sampled once a frame, so a spacing of 0.04 seconds can read late; two steps of
    // slack cover that, while the lower bound forgives no more than float rounding.
    EXPECT_LE(gap, 0.04f + 2 * testing_support::GameHarness::kStep);
  }
  const Set pile = RunsPile();
  // Stops the test before front() and back() could be called on an empty pile.
  ASSERT_EQ(pile.size(), 13u);
  EXPECT_EQ(pile.front(), spades[12]) << "the King at the bottom";
  EXPECT_EQ(pile.back(), spades[0]) << "the Ace on top";
  for (CardBehaviour* card : pile) {
    EXPECT_EQ(card->GetStateCard(), Enums::StateCard::Complete);
  }
  EXPECT_EQ(Contains::Score, 130);
  EXPECT_EQ(ui->score, 0.0f) << "Spider never moves the score bar";
  EXPECT_EQ(Steps(), 0) << "nothing before a run can be undone";
  EXPECT_EQ(State(), Enums::StateGame::Playing);
  ASSERT_EQ(Column(Id::TransformCards_A).size(), 1u);
  EXPECT_TRUE(hearts[9]->IsUnlocked()) << "the run's column shows its next card";
  ASSERT_EQ(Column(Id::TransformCards_B).size(), 1u);
  EXPECT_TRUE(hearts[4]->IsUnlocked()) << "the card the move uncovered is face up";
  EXPECT_TRUE(hearts[4]->IsReady()) << "and may be picked up";
  Tap(*hearts[4]);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(hearts[4]), Id::TransformCards_B)
      << "a bottom card has nowhere to go here; the tap was taken and refused";
}

TEST_F(SpiderRuns, ARunOnlyOfOneSuitWithEveryCardFaceUpLeaves) {
  spades = Suit13(Suit::Spade);
  const Set clubs = Suit13(Suit::Club);
  // King..3 of spades, then the 2 of clubs: the Ace of spades cannot even go there.
  RunOnColumn(Id::TransformCards_A, spades, 13, 3);
  OnColumn(Id::TransformCards_A, *clubs[1]);
  OnColumn(Id::TransformCards_B, *clubs[5], false);
  OnColumn(Id::TransformCards_B, *clubs[0]);
  Mark();
  Tap(*clubs[0]);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(clubs[0]), Id::TransformCards_A);
  EXPECT_TRUE(RunsPile().empty());
  // The Ace of clubs was accepted by the two of its suit, so A now reads King to Ace by rank. It
  // holds 11 spades and 2 clubs, though, so nothing is collected and no points are given.
  EXPECT_EQ(Column(Id::TransformCards_A).size(), 13u);
  EXPECT_EQ(Contains::Score, 0);
}

TEST_F(SpiderRuns, ARunCompletedByARowStaysUntilItsAceComesBack) {
  spades = Suit13(Suit::Spade);
  RunOnColumn(Id::TransformCards_A, spades, 13, 2);
  Mark();
  // The stock holds this one card, so the draw deals just the Ace, and it lands on A right after
  // the two.
  OnStock(*spades[0]);
  TapStock();
  Settle();
  EXPECT_EQ(Column(Id::TransformCards_A).size(), 13u) << "a row finds no run";
  EXPECT_TRUE(RunsPile().empty());
  EXPECT_TRUE(spades[0]->IsUnlocked());

  // No other column top fits the Ace, so the first tap takes it to an empty column and the second
  // finds the two again. Coming back is a move, and that collects the run where the draw did not.
  Tap(*spades[0]);
  ASSERT_EQ(PlayingZone::Instance()->GetIdTransform(spades[0]), Id::TransformCards_B) << "away to an empty column";
  Tap(*spades[0]);
  EXPECT_EQ(RunsPile().size(), 13u) << "back onto the 2, the run leaves";
  EXPECT_TRUE(Column(Id::TransformCards_A).empty());
  EXPECT_EQ(Contains::Score, 130);
}

// [SECTION] The win

class SpiderWin : public SpiderRuns {
 public:
  // The runs pile with `runs` runs already done.
  void FillRunsPile(int runs) {
    for (int r = 0; r < runs; ++r) {
      // Seven runs come out as four of diamonds and three of clubs. The King is laid first so that
      // the Ace ends on top, as in a run the game collects itself.
      const Set set = Suit13(r % 2 == 0 ? Suit::Diamond : Suit::Club);
      for (int rank = 13; rank >= 1; --rank) OnRunsPile(*set[static_cast<size_t>(rank - 1)]);
    }
    // Keeps the score in step with the pile at 130 a run: 7 runs give 910, and the eighth brings
    // 1040.
    Contains::Score = 130 * runs;
  }
  bool FireworksPlay() { return game.Engine().Find("Fireworks") != nullptr; }
  bool WinDialogShown() {
    auto dialogs = DialogSystem::Instance();
    // A dialog that does not exist yet counts as not shown.
    return dialogs->dialogWining && dialogs->dialogWining->gameObject().activeSelf();
  }
  bool WinMusicPlays() {
    auto sounds = SoundSystems::Instance();
    // The clip is tested before it is compared, so a player without a clip cannot match an empty
    // library entry.
    return sounds->MusicPlayer && sounds->MusicPlayer->clip &&
           sounds->MusicPlayer->clip == sounds->musicLibrary[static_cast<int>(Enums::MusicIndex::WinMusic)];
  }
};

TEST_F(SpiderWin, TheEighthRunWinsAndTheTableTakesNoMoreInput) {
  // Seven runs put 91 cards on the pile; the tapped Ace completes the eighth and makes it 104.
  FillRunsPile(7);
  LayRunButTheAce();
  // This card waits in the stock so that the draw tried after the win has something it could deal.
  OnStock(*Suit13(Suit::Heart)[3]);
  // Set just before the winning tap, so the best time can be compared with a known value; the
  // clock is expected not to advance it.
  Contains::Time = 321.0f;
  Tap(*spades[0]);
  game.Step(1.0f);
  EXPECT_EQ(State(), Enums::StateGame::GameOver);
  EXPECT_EQ(RunsPile().size(), 104u);
  EXPECT_TRUE(WinDialogShown());
  EXPECT_TRUE(FireworksPlay());
  EXPECT_TRUE(WinMusicPlays());
  EXPECT_EQ(Contains::Score, 1040);
  EXPECT_EQ(PlayerData::BestScore(), 1040) << "offered once the last run's points arrived";
  EXPECT_EQ(PlayerData::BestMove(), 1);
  EXPECT_FLOAT_EQ(PlayerData::BestTime(), 321.0f);
  EXPECT_EQ(PlayerData::TotalWin(), 1);

  TapStock();
  Settle();
  EXPECT_EQ(Stock().size(), 1u) << "the stock takes no more taps";
  Tap(*hearts[4]);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(hearts[4]), Id::TransformCards_B);
  EXPECT_EQ(ui->move, kBudget - 1);
}

TEST_F(SpiderWin, OverlappingRunsDeclareTheWinOnce) {
  // The pile grows from 78 cards to 104 as the two runs laid below arrive.
  FillRunsPile(6);
  spades = Suit13(Suit::Spade);
  hearts = Suit13(Suit::Heart);
  RunOnColumn(Id::TransformCards_A, spades, 13, 1);
  RunOnColumn(Id::TransformCards_C, hearts, 13, 1);
  Mark();
  auto tableau = PlayingZone::Instance();
  // The collection is started directly, without a move, so that the second can begin 0.2 seconds
  // after the first. At 0.04 seconds a card, a run takes about half a second to leave, so the two
  // overlap.
  ASSERT_TRUE(tableau->DoCompletedAListCards(Id::TransformCards_A));
  game.Step(0.2f);
  ASSERT_TRUE(tableau->DoCompletedAListCards(Id::TransformCards_C));
  // The first run ends while the second still flies: the game stays out of play.
  for (int frame = 0; frame < 90; ++frame) {
    game.Frames(1);
    const size_t pile = RunsPile().size();
    // From 92 to 103 cards, more than one run's worth has joined the pile but the last card has
    // not, so the game must not be back in play.
    if (pile > 6u * 13u + 13u && pile < 104u) {
      EXPECT_NE(State(), Enums::StateGame::Playing) << "frame " << frame;
    }
  }
  game.Step(1.0f);
  EXPECT_EQ(State(), Enums::StateGame::GameOver);
  EXPECT_TRUE(FireworksPlay());
  EXPECT_EQ(PlayerData::TotalWin(), 1) << "one win, whatever overlaps";
  EXPECT_EQ(PlayerData::BestScore(), 1040);
}

// [SECTION] The budget's last move
//
// The last move of the budget is played like any other: by tap or by drag (a drag spends it when
// it starts, so its drop comes after the level ran out of moves), and when it completes the last
// run the level is won and shown as won, never as out of moves.

struct LastMoveCase {
  std::string name;
  bool drag;
  bool wins;  // the move completes the eighth run
};

void PrintTo(const LastMoveCase& c, std::ostream* os) { *os << c.name; }

class SpiderLastMove : public SpiderWin, public ::testing::WithParamInterface<LastMoveCase> {
 public:
  bool OutOfMovesOfferShown() {
    auto dialogs = DialogSystem::Instance();
    // A request that has not opened the dialog counts as well, so an offer still waiting behind a
    // win is noticed.
    return dialogs->gameOverRequests > 0 ||
           (dialogs->dialogGameOver && dialogs->dialogGameOver->gameObject().activeSelf());
  }
};

TEST_P(SpiderLastMove, IsMadeAndAWinIsShownAsAWin) {
  const LastMoveCase& c = GetParam();
  // The move collects one run in either case: starting from 7 it ends with 104 cards and a win,
  // starting from 6 it stops at 91.
  FillRunsPile(c.wins ? 7 : 6);
  LayRunButTheAce();
  // Set after the layout, so the coming move takes the budget to zero.
  ui->move = 1;
  // Remembers the stored heart count, or 5 when none is stored, to check at the end that the last
  // move costs no heart. From here on this int hides the fixture's card set of the same name.
  const int hearts = game.Engine().settings().GetInt("numberHeart", 5);
  if (c.drag) {
    const engine::Vector3 two = spades[1]->transform().position();
    // Let go half a unit below the two of spades, the top card of A, so the drop finds that
    // column.
    game.Drag(spades[0]->gameObject(), two + engine::Vector3{0.0f, -0.5f, 0.0f});
  } else {
    TapNow(*spades[0]);
  }
  game.Step(0.2f);
  // The Ace need only have left B by now; whether it is on A or already on the runs pile is left
  // open.
  EXPECT_NE(PlayingZone::Instance()->GetIdTransform(spades[0]), Id::TransformCards_B) << "the move is made";
  EXPECT_EQ(ui->move, 0);
  game.Step(4.0f);
  EXPECT_EQ(RunsPile().size(), c.wins ? 104u : 91u);
  if (c.wins) {
    EXPECT_EQ(State(), Enums::StateGame::GameOver);
    EXPECT_TRUE(WinDialogShown());
    EXPECT_FALSE(OutOfMovesOfferShown()) << "a win is never offered more moves";
    EXPECT_EQ(PlayerData::TotalWin(), 1);
  } else {
    EXPECT_FALSE(WinDialogShown());
    EXPECT_TRUE(OutOfMovesOfferShown()) << "out of moves once the last move has landed";
  }
  EXPECT_EQ(game.Engine().settings().GetInt("numberHeart", 5), hearts);
}

// The lambda turns each case name into a test name, so the names here are single words without
// spaces.
INSTANTIATE_TEST_SUITE_P(Spider, SpiderLastMove,
                         ::testing::Values(LastMoveCase{"TapThatWins", false, true},
                                           LastMoveCase{"DragThatWins", true, true},
                                           LastMoveCase{"DragThatCompletesARun", true, false}),
                         [](const ::testing::TestParamInfo<LastMoveCase>& info) { return info.param.name; });

// [SECTION] Undo

TEST_F(SpiderRuns, UndoOfAMoveShowsMinusFiveAndLeavesTheScoreBar) {
  spades = Suit13(Suit::Spade);
  hearts = Suit13(Suit::Heart);
  OnColumn(Id::TransformCards_A, *hearts[9], false);
  OnColumn(Id::TransformCards_A, *spades[4]);
  OnColumn(Id::TransformCards_B, *spades[5]);
  Mark();
  // A bar value other than zero makes a reset show up as well as an added amount.
  ui->score = 37.0f;
  // The score must read 60 again after the move and its undo, so whatever the move adds, the undo
  // takes away.
  Contains::Score = 60;
  Tap(*spades[4]);
  ASSERT_EQ(PlayingZone::Instance()->GetIdTransform(spades[4]), Id::TransformCards_B);
  ASSERT_TRUE(hearts[9]->IsUnlocked());
  ASSERT_EQ(Steps(), 1) << "one step: the card and the turn-overs after it";

  UndoSystem::Instance()->Undo();
  // A short step comes first because the pop-up could be gone after the longer Settle.
  game.Step(0.3f);
  const std::vector<std::string> popups = ShownPopups(game.Engine());
  EXPECT_NE(std::find(popups.begin(), popups.end(), "-5"), popups.end());
  Settle();
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(spades[4]), Id::TransformCards_A);
  EXPECT_FALSE(hearts[9]->IsUnlocked()) << "the uncovered card is turned back";
  EXPECT_EQ(Column(Id::TransformCards_A).back(), spades[4]);
  EXPECT_EQ(spades[4]->GetStateCard(), Enums::StateCard::None);
  EXPECT_EQ(Contains::Score, 60);
  EXPECT_EQ(ui->score, 37.0f) << "undo never changes Spider's score bar";
  EXPECT_EQ(Steps(), 0);
}

TEST_F(SpiderRuns, UndoTakesBackTheCarriedRunInItsOrder) {
  spades = Suit13(Suit::Spade);
  hearts = Suit13(Suit::Heart);
  OnColumn(Id::TransformCards_A, *hearts[9], false);
  RunOnColumn(Id::TransformCards_A, spades, 7, 5);
  OnColumn(Id::TransformCards_B, *spades[7]);
  Mark();
  Tap(*spades[6]);
  ASSERT_EQ(Column(Id::TransformCards_B).size(), 4u);
  UndoSystem::Instance()->Undo();
  Settle();
  // One undo returns all three cards, and comparing whole columns also checks their order from the
  // bottom up: ten, seven, six, five.
  EXPECT_EQ(Column(Id::TransformCards_A), (Set{hearts[9], spades[6], spades[5], spades[4]}));
  EXPECT_EQ(Column(Id::TransformCards_B), (Set{spades[7]}));
  for (CardBehaviour* card : {spades[6], spades[5], spades[4]}) {
    EXPECT_TRUE(card->IsReady());
  }
}

// [SECTION] Hints

TEST_F(SpiderRuns, TheHintNamesARunHeadAndATapFollowsIt) {
  spades = Suit13(Suit::Spade);
  hearts = Suit13(Suit::Heart);
  OnColumn(Id::TransformCards_A, *spades[4]);  // a bottom card: never to an empty column
  OnColumn(Id::TransformCards_B, *spades[12], false);
  // The nine, eight and seven of hearts move together under the nine, which could go to empty
  // column C or onto the ten of hearts on D.
  RunOnColumn(Id::TransformCards_B, hearts, 9, 7);
  OnColumn(Id::TransformCards_D, *hearts[9]);
  for (Id id : {Id::TransformCards_E, Id::TransformCards_G, Id::TransformCards_H, Id::TransformCards_K}) {
    // With A, B and D taken too, these cards leave C as the one empty column.
    OnColumn(id, *Suit13(Suit::Club)[0]);
  }
  Mark();
  const std::vector<CardBehaviour*> before = Column(Id::TransformCards_B);
  const HintValueDisplay hint = PlayingZone::Instance()->GetHint();
  ASSERT_TRUE(hint.cardDisplay);
  EXPECT_EQ(hint.cardDisplay.Get(), hearts[8]) << "the run head, not a card inside the run";
  EXPECT_EQ(Column(Id::TransformCards_B), before) << "asking changes nothing";
  EXPECT_TRUE(GamePlay::Instance()->IsHintAvailable(false));
  const engine::Vector3 expected =
      Helper::GetPositionInThePlayingZone(Id::TransformCards_C, Enums::Direction::Down, true, 0.5f, 0.2f);
  EXPECT_EQ(hint.positionTarget.x, expected.x) << "the empty column C comes before D in holder order";
  // The tap must make the same choice as the hint and pass over the ten on D, which would also
  // fit.
  Tap(*hearts[8]);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(hearts[8]), Id::TransformCards_C);
}

}  // namespace
}  // namespace spider_tests
