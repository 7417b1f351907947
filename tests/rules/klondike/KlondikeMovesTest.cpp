/*
 * Plays cards on hand-laid Klondike tables and checks where they end up, what the move costs and
 * what it scores. A tap or drag goes in through the harness, the zones decide on a place, and the
 * tests then read the zones, the play screen's moves and score, and the undo steps. Two tables of
 * cases drive the parameterised tests; the single tests cover followers, drags, turn-overs and the
 * waste. Time matters: some effects come with the tap, others when the card arrives, so several
 * tests look both before and after half a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Contains.h"
#include "core/HelperZone.h"
#include "engine/Presentation.h"
#include "rules/klondike/KlondikeTableFixture.h"

namespace klondike_tests {
namespace {

using testing_support::ShownPopups;

// Which zone and holder list the card: "column", "foundation", "stock", "waste" or "nowhere".
std::pair<std::string, Id> Where(CardBehaviour& card) {
  // The zones use the same holder ids, so an id alone does not place a card; the name of the zone
  // must go with it. In HintZone, holder A is the stock and B the waste.
  if (Id id = PlayingZone::Instance()->GetIdTransform(&card); id != Id::None) return {"column", id};
  if (Id id = ResultZone::Instance()->GetIdTransform(&card); id != Id::None) return {"foundation", id};
  if (Id id = HintZone::Instance()->GetIdTransform(&card); id == Id::TransformCards_A) return {"stock", id};
  if (Id id = HintZone::Instance()->GetIdTransform(&card); id == Id::TransformCards_B) return {"waste", id};
  return {"nowhere", Id::None};
}

// One table and one tap. When moves is false, zone and id name the place where the card already
// lies, and neither a move nor an undo step may be spent.
struct PlaceCase {
  std::string name;
  Enums::ModeGame mode;
  std::function<CardBehaviour&(KlondikeTable&)> arrange;  // lays the table, returns the card to tap
  std::string zone;
  Id id;
  bool moves;
};

// Found by GoogleTest through the argument's type; a failing case is then printed by its name and
// not as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PlaceCase> kPlaceCases = {
    {"a red 6 goes on a black 7, not on a red 7", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // The red 7 lies in the first column searched, so a rule that looked at rank alone would
       // stop at A.
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Heart, 7));
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Spade, 7));
       // The face-down Queen is uncovered by the move, and the case still expects just one new
       // undo step.
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Club, 12), false);
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Diamond, 6));
       return t.Card(Suit::Diamond, 6);
     },
     "column", Id::TransformCards_B, true},
    {"in Easy only on the 7 of its own suit", Enums::ModeGame::Easy,
     [](KlondikeTable& t) -> CardBehaviour& {
       // The black 7 in A would do in Medium and the other red 7 in B has the right colour, so
       // only a match of the suit itself leads to C.
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Spade, 7));
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Diamond, 7));
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Heart, 7));
       t.OnColumn(Id::TransformCards_D, t.Card(Suit::Heart, 6));
       return t.Card(Suit::Heart, 6);
     },
     "column", Id::TransformCards_C, true},
    {"a King heading its column goes to the first other empty one", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // A is taken and B is the King's own column, so the first empty column left is C.
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Spade, 5));
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Heart, 13));
       return t.Card(Suit::Heart, 13);
     },
     "column", Id::TransformCards_C, true},
    {"a card carrying followers goes to a column, never to a foundation", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // The Ace on the foundation would take the 2 if it lay alone. The card on top of the 2
       // rules that out, and the black 3 in B takes both.
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Heart, 1));
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Heart, 2));
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Club, 1));
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Spade, 3));
       return t.Card(Suit::Heart, 2);
     },
     "column", Id::TransformCards_B, true},
    {"a card carrying followers with no column to go stays", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // The same table without the black 3: the foundation must not serve as a fallback, so the 2
       // stays where it is.
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Heart, 1));
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Heart, 2));
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Club, 1));
       return t.Card(Suit::Heart, 2);
     },
     "column", Id::TransformCards_A, false},
    {"an Ace goes to the first empty foundation", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // The first foundation holds another suit's Ace. Foundations are not tied to a suit
       // beforehand, so the Ace takes the next free one, B.
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Spade, 1));
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Heart, 1));
       return t.Card(Suit::Heart, 1);
     },
     "foundation", Id::TransformCards_B, true},
    {"a 2 goes only onto the Ace of its suit", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // Ace of another colour, Ace of the same colour, Ace of the same suit: only the third
       // accepts the 2.
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Spade, 1));
       t.OnFoundation(Id::TransformCards_B, t.Card(Suit::Diamond, 1));
       t.OnFoundation(Id::TransformCards_C, t.Card(Suit::Heart, 1));
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Heart, 2));
       return t.Card(Suit::Heart, 2);
     },
     "foundation", Id::TransformCards_C, true},
    {"a foundation card goes back to a column", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // A tap can also take a card down again; the red Ace fits on the black 2.
       t.OnFoundation(Id::TransformCards_B, t.Card(Suit::Heart, 1));
       t.OnColumn(Id::TransformCards_D, t.Card(Suit::Spade, 2));
       return t.Card(Suit::Heart, 1);
     },
     "column", Id::TransformCards_D, true},
    {"the waste's top card goes onto a column", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       t.OnColumn(Id::TransformCards_E, t.Card(Suit::Club, 9));
       t.OnWaste(t.Card(Suit::Heart, 8));
       return t.Card(Suit::Heart, 8);
     },
     "column", Id::TransformCards_E, true},
    {"a face-down top takes nothing", Enums::ModeGame::Medium,
     [](KlondikeTable& t) -> CardBehaviour& {
       // Face up, this 7 would take the red 6. Face down it must refuse, and the empty columns are
       // no way out for a card that is not a King.
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Spade, 7), false);
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Heart, 6));
       return t.Card(Suit::Heart, 6);
     },
     "column", Id::TransformCards_B, false},
};

class WhereACardGoes : public KlondikeTable, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WhereACardGoes, ATappedCardGoesToTheFirstPlaceThatTakesIt) {
  const PlaceCase& c = GetParam();
  {
    SCOPED_TRACE(c.name);
    // Set before the tap, since the same table can allow different moves in Easy and in Medium.
    GameManager::Instance()->UpdateModeGame(c.mode);
    CardBehaviour& card = c.arrange(*this);
    // Counted after the table is laid, so that only steps added by the tap make a difference.
    const int steps = Steps();
    Tap(card);
    EXPECT_EQ(Where(card), std::make_pair(c.zone, c.id));
    EXPECT_EQ(ui->move, c.moves ? kBudget - 1 : kBudget) << "a move spends one of the budget, a refusal none";
    EXPECT_EQ(Steps(), c.moves ? steps + 1 : steps);
    EXPECT_FALSE(card.IsMoving());
  }
}

// Test names may hold only letters, digits and underscores, so the index is used and not the
// case's sentence: the first one is "case0".
INSTANTIATE_TEST_SUITE_P(Klondike, WhereACardGoes, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(KlondikeTable, FollowersTravelWithTheirCardAndKeepTheirOrder) {
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 13));
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 12));
  OnColumn(Id::TransformCards_A, Card(Suit::Spade, 11));
  OnColumn(Id::TransformCards_C, Card(Suit::Diamond, 3));
  // The King heads column A, so the whole run goes to B, the first empty column, with the King
  // still at the bottom.
  Tap(Card(Suit::Club, 13));
  EXPECT_TRUE(Column(Id::TransformCards_A).empty());
  EXPECT_EQ(Column(Id::TransformCards_B),
            (std::vector<CardBehaviour*>{&Card(Suit::Club, 13), &Card(Suit::Heart, 12), &Card(Suit::Spade, 11)}));
  // No card may stay behind in the helper zone once the run has landed.
  EXPECT_EQ(HelperZone::Instance()->GetCountCards(), 0);
}

TEST_F(KlondikeTable, ADropOnARefusingColumnMovesTheCardToTheOneThatTakesIt) {
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 7));
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 7));
  OnColumn(Id::TransformCards_C, Card(Suit::Diamond, 6));
  // The red 7 under the drop refuses a red 6. The card does not go back to C but on to the black 7
  // in B, and the detour costs one move, not two.
  game.Drag(Card(Suit::Diamond, 6).gameObject(), Card(Suit::Heart, 7).TargetPosition);
  game.Step(0.5f);
  EXPECT_EQ(Where(Card(Suit::Diamond, 6)), std::make_pair(std::string("column"), Id::TransformCards_B));
  EXPECT_EQ(ui->move, kBudget - 1);
}

// Column B would take the 6, so if it stays in C that is due to the refused beginning and not to a
// lack of places.
TEST_F(KlondikeTable, ADragWhoseBeginningWasRefusedMovesNothing) {
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 7));
  OnColumn(Id::TransformCards_C, Card(Suit::Diamond, 6));
  testing_support::SetState(Enums::StateGame::Drawing);
  engine::Input& input = engine::Presentation::Of(game.Engine()).input();
  const engine::Vector2 from = game.ScreenPointOf(Card(Suit::Diamond, 6).gameObject());
  input.Press(from);
  game.Frames(1);
  // The drag begins here, while the state is still Drawing. A frame runs after each input so that
  // the press, this movement and the next are handled one by one.
  input.Move({from.x + 60.0f, from.y + 60.0f});
  game.Frames(1);
  // Play is allowed again in the middle of the gesture; the later movement and the release must
  // not revive the drag.
  testing_support::SetState(Enums::StateGame::Playing);
  input.Move({from.x + 120.0f, from.y + 90.0f});
  game.Frames(1);
  input.Release({from.x + 120.0f, from.y + 90.0f});
  game.Step(0.5f);
  EXPECT_EQ(Where(Card(Suit::Diamond, 6)), std::make_pair(std::string("column"), Id::TransformCards_C));
  EXPECT_EQ(ui->move, kBudget);
  EXPECT_EQ(Steps(), 0);
}

// The score is given twice, right after the tap and after the card has arrived, because some
// points are booked at the move and others on landing. The popups are listed in the order they are
// shown.
struct ScoreCase {
  std::string name;
  std::function<CardBehaviour&(KlondikeTable&)> arrange;
  float atMove;
  float afterArrival;
  std::vector<std::string> popups;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ScoreCase> kScoreCases = {
    {"tableau card to a column: +5 at the move",
     [](KlondikeTable& t) -> CardBehaviour& {
       t.OnColumn(Id::TransformCards_A, t.Card(Suit::Spade, 9));
       t.OnColumn(Id::TransformCards_B, t.Card(Suit::Heart, 8));
       return t.Card(Suit::Heart, 8);
     },
     5.0f,
     5.0f,
     {"+5"}},
    {"waste card to a foundation: its rank's points on arrival",
     [](KlondikeTable& t) -> CardBehaviour& {
       // An Ace is worth 10 on a foundation. Nothing is booked at the tap, and the popup shows the
       // points without a plus sign.
       t.OnWaste(t.Card(Suit::Heart, 1));
       return t.Card(Suit::Heart, 1);
     },
     0.0f,
     10.0f,
     {"10"}},
    {"foundation card to a column: +5 at once, minus its points on arrival",
     [](KlondikeTable& t) -> CardBehaviour& {
       // The 2 is worth 20, so the score goes from 0 to 5 at the move and to 5 - 20 = -15 on
       // arrival: it may fall below zero. Laying the foundation by hand scores nothing.
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Heart, 1));
       t.OnFoundation(Id::TransformCards_A, t.Card(Suit::Heart, 2));
       t.OnColumn(Id::TransformCards_C, t.Card(Suit::Club, 3));
       return t.Card(Suit::Heart, 2);
     },
     5.0f,
     -15.0f,
     {"+5", "-20"}},
};

class ScoreOfAMove : public KlondikeTable, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreOfAMove, ScoreOfEachKindOfMove) {
  const ScoreCase& c = GetParam();
  {
    SCOPED_TRACE(c.name);
    CardBehaviour& card = c.arrange(*this);
    // Tapped through the harness directly, so that the score can be read before the half second in
    // which the card arrives.
    game.Tap(card.gameObject());
    EXPECT_FLOAT_EQ(ui->score, c.atMove);
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(ui->score, c.afterArrival);
    EXPECT_EQ(ShownPopups(game.Engine()), c.popups);
    // Contains::Score is a separate count from the screen's score and must stay untouched.
    EXPECT_EQ(Contains::Score, 0) << "Klondike moves score on the bar only";
  }
}

INSTANTIATE_TEST_SUITE_P(Klondike, ScoreOfAMove, ::testing::ValuesIn(kScoreCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(KlondikeTable, TheUncoveredCardTurnsUpAndJoinsTheMovesUndoStep) {
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 9), false);
  OnColumn(Id::TransformCards_A, Card(Suit::Heart, 6));
  OnColumn(Id::TransformCards_B, Card(Suit::Spade, 7));
  Tap(Card(Suit::Heart, 6));
  EXPECT_TRUE(Card(Suit::Club, 9).IsUnlocked());
  // Two steps here would let a single undo turn the 9 down and leave the 6 on the other column.
  ASSERT_EQ(Steps(), 1) << "the move and its turn-over are one step";

  // One undo must bring the 6 back and turn the 9 face down again, leaving no step over.
  Undo().Undo();
  Settle();
  EXPECT_FALSE(Card(Suit::Club, 9).IsUnlocked());
  EXPECT_EQ(Column(Id::TransformCards_A), (std::vector<CardBehaviour*>{&Card(Suit::Club, 9), &Card(Suit::Heart, 6)}));
  EXPECT_EQ(Column(Id::TransformCards_B), (std::vector<CardBehaviour*>{&Card(Suit::Spade, 7)}));
  EXPECT_EQ(Steps(), 0);
}

TEST_F(KlondikeTable, AfterAFoundationMoveTheUncoveredCardTurnsUpOnArrival) {
  OnColumn(Id::TransformCards_D, Card(Suit::Club, 9), false);
  OnColumn(Id::TransformCards_D, Card(Suit::Heart, 1));
  game.Tap(Card(Suit::Heart, 1).gameObject());
  // A move to a column turns the next card at some point before it settles; here the moment itself
  // is checked, while the Ace is still on its way.
  EXPECT_FALSE(Card(Suit::Club, 9).IsUnlocked()) << "not before the card has arrived";
  game.Step(0.5f);
  EXPECT_TRUE(Card(Suit::Club, 9).IsUnlocked());
  // The late turn-over must still join the step of its move and not open a second one.
  EXPECT_EQ(Steps(), 1);
}

TEST_F(KlondikeTable, OnlyTheNewestWasteCardCanBePlayed) {
  // Both waste cards have a place to go, the 8 on this 9 and the 4 on the 5. If the 8 stays, it is
  // because a newer card lies over it.
  OnColumn(Id::TransformCards_A, Card(Suit::Club, 9));
  OnColumn(Id::TransformCards_B, Card(Suit::Club, 5));
  OnWaste(Card(Suit::Heart, 8));
  OnWaste(Card(Suit::Heart, 4));
  ui->listHint.clear();  // as an undone turn-over leaves it: older waste cards unlisted
  ui->listHint.push_back(Card(Suit::Heart, 4).gameObject());
  CardBehaviour& newest = Card(Suit::Heart, 4);
  // Shifts the newest card half a unit to the right so that each card has an edge of its own to
  // tap. Target and shown position are moved together so that they agree.
  newest.TargetPosition = newest.TargetPosition + engine::Vector3{0.5f, 0.0f, 0.0f};
  newest.transform().SetPosition(newest.TargetPosition);
  // Hits the left edge of the older card, clear of the shifted one; the tap must neither move it
  // nor cost a move.
  game.TapAt(Card(Suit::Heart, 8).TargetPosition - engine::Vector3{0.6f, 0.0f, 0.0f});
  game.Step(0.5f);
  EXPECT_EQ(Where(Card(Suit::Heart, 8)), std::make_pair(std::string("waste"), Id::TransformCards_B));
  EXPECT_EQ(ui->move, kBudget);
  // The right edge belongs to the newest card alone, and this time the tap plays it onto the black
  // 5.
  game.TapAt(newest.TargetPosition + engine::Vector3{0.6f, 0.0f, 0.0f});
  game.Step(0.5f);
  EXPECT_EQ(Where(Card(Suit::Heart, 4)), std::make_pair(std::string("column"), Id::TransformCards_B));
}

}  // namespace
}  // namespace klondike_tests
