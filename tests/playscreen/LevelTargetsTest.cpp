// Level targets: which slot a card reaching a foundation fills, and the win it completes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GamePlay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "playscreen/PlayScreenKit.h"
#include "screens/MoveTargetCard.h"

namespace {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;
using testing_support::KlondikeLevel;
using testing_support::TakeSuit;

// The slots collected so far, as digits in slot order ("13": slots 1 and 3).
std::string Collected(const UIBehaviours& ui) {
  std::string slots;
  // The array is read in slot order, so the text never shows which slot filled first: a slot 4
  // filled before slot 3 still reads "34".
  const bool flags[] = {ui.boolTarget1, ui.boolTarget2, ui.boolTarget3, ui.boolTarget4};
  for (int k = 0; k < 4; ++k) {
    if (flags[k]) slots += std::to_string(k + 1);
  }
  return slots;
}

// One card offered to the level, with the whole set of slots expected right after it. The text is
// cumulative, so an offer that fills nothing repeats the text of the offer before it.
struct Offer {
  Suit suit;
  int value;  // 1: an Ace put on an empty foundation
  std::string after;
};

// Hands out fresh copies of cards, as the deal of a suit dealt twice would.
class Deck {
 public:
  // Each suit and value pair counts its own copies, and a new suit is taken only when the existing
  // ones have all given that card. The first Queen of Hearts takes suit 0 and returns its index
  // 11; the second finds used 1 and size 1, takes suit 1 and returns index 11 there. A Five of
  // Hearts asked for next still comes from suit 0. Values start at 1, so 0 would index out of
  // range.
  CardBehaviour& Next(Suit suit, int value) {
    auto& taken = suits_[suit];
    int& used = used_[{suit, value}];
    while (static_cast<int>(taken.size()) <= used) taken.push_back(TakeSuit(suit));
    return *taken[static_cast<size_t>(used++)][static_cast<size_t>(value - 1)];
  }

 private:
  std::map<Suit, std::vector<std::vector<CardBehaviour*>>> suits_;
  std::map<std::pair<Suit, int>, int> used_;
};

// The screen has a separate entry point for an Ace on an empty foundation. Sending an Ace through
// the other one would test a different match, as the level 58 cases show.
void OfferTo(UIBehaviours& ui, CardBehaviour& card, int value) {
  if (value == 1) {
    ui.setGameOver1(card);
  } else {
    ui.setGameOver(card);
  }
}

TEST(LevelTargets, SlotsFilledByTheCardsReachingTheFoundations) {
  struct Case {
    int level;
    std::vector<Offer> offers;
  };
  // Two equal targets need two copies of the card: on level 37 the first Queen of Diamonds fills
  // slot 1 and the second moves on to slot 3. Once no open slot wants the card nothing changes, as
  // with the second Queen of Hearts on level 16, which leaves "34".
  const std::vector<Case> cases = {
      {3, {{Suit::Heart, 1, "1"}, {Suit::Club, 1, "12"}, {Suit::Heart, 5, "123"}, {Suit::Club, 5, "1234"}}},
      {14, {{Suit::Club, 10, "1"}, {Suit::Club, 10, "12"}, {Suit::Heart, 9, "123"}, {Suit::Heart, 9, "1234"}}},
      {37, {{Suit::Diamond, 12, "1"}, {Suit::Diamond, 12, "13"}, {Suit::Spade, 12, "123"}, {Suit::Spade, 12, "1234"}}},
      {58, {{Suit::Diamond, 1, "1"}, {Suit::Heart, 6, "12"}}},
      {16, {{Suit::Heart, 13, "4"}, {Suit::Heart, 12, "34"}, {Suit::Heart, 12, "34"}}},
      {31, {{Suit::Diamond, 10, "1"}, {Suit::Spade, 10, "13"}, {Suit::Spade, 10, "13"}, {Suit::Diamond, 10, "123"}}},
      {12, {{Suit::Heart, 1, "1"}, {Suit::Heart, 1, "1"}, {Suit::Heart, 10, "12"}}},
      {4, {{Suit::Heart, 5, ""}, {Suit::Heart, 1, ""}}},
      // An Ace entry is never matched by a card on a lower card, nor a card entry by an Ace.
      {58, {{Suit::Heart, 6, "2"}}},
      // Outside the ladder the screen plays level 1 (Ace and Six of Hearts).
      {0, {{Suit::Heart, 1, "1"}}},
      {115, {{Suit::Heart, 6, "2"}}},
  };
  for (const Case& c : cases) {
    // Level and deck are new for each case, so neither a filled slot nor a used copy carries over
    // into the next one.
    KlondikeLevel play(c.level);
    Deck deck;
    for (const Offer& offer : c.offers) {
      OfferTo(*play.ui, deck.Next(offer.suit, offer.value), offer.value);
      EXPECT_EQ(Collected(*play.ui), offer.after) << "level " << c.level;
    }
  }
}

TEST(LevelTargets, TheOnceFlagOfASlotStaysAfterTheCardIsTakenBack) {
  KlondikeLevel play(16);
  Deck deck;
  CardBehaviour& queen = deck.Next(Suit::Heart, 12);
  play.ui->setGameOver(queen);
  ASSERT_TRUE(play.ui->onlyTarget3);
  // Clearing count makes the second offer visible. The collected text reads "3" whether or not the
  // slot matches again, but a match would raise count, so a count still at 0 proves that the once
  // flag blocked it.
  queen.count = 0;  // as undo leaves it
  play.ui->setGameOver(queen);
  EXPECT_EQ(Collected(*play.ui), "3");
  EXPECT_EQ(queen.count, 0) << "no slot was left for it to fill";
}

// Level 1 wants the Ace and the Six of Hearts, so these two cards are enough to win and one of
// them alone leaves the level open.
class LevelWin : public ::testing::Test {
 public:
  LevelWin() : play(1) {}
  UIBehaviours& ui() { return *play.ui; }
  CardBehaviour& aceOfHearts() { return *hearts[0]; }
  CardBehaviour& sixOfHearts() { return *hearts[5]; }
  // Looks at direct children only, which is where the marker hangs until it leaves the card.
  bool HasMarker(const CardBehaviour& card) {
    for (engine::Transform* child : card.transform().children()) {
      if (child->gameObject().GetComponent<MoveTargetCard>()) return true;
    }
    return false;
  }
  // The second offer sets gameWin within the call itself, so no frame has to pass before the
  // check.
  void Win() {
    ui().setGameOver1(aceOfHearts());
    ui().setGameOver(sixOfHearts());
    ASSERT_TRUE(ui().gameWin);
  }

  // Members are initialised in declaration order, so the level is open before hearts takes its
  // cards. Swapping the two would take the suit before this level exists.
  KlondikeLevel play;
  std::vector<CardBehaviour*> hearts = TakeSuit(Suit::Heart);
};

TEST_F(LevelWin, FirstTargetMarksTheCardAndTheSecondWins) {
  ui().setGameOver1(aceOfHearts());
  EXPECT_EQ(aceOfHearts().count, 1);
  EXPECT_EQ(aceOfHearts().UIRenderer->color, (engine::Color{0.65f, 0.65f, 0.65f, 1.0f}));
  EXPECT_TRUE(HasMarker(aceOfHearts()));
  EXPECT_FALSE(ui().gameWin);
  EXPECT_EQ(ui().target, 1);

  // A slot already collected, offered by another card, marks nothing.
  CardBehaviour& another = *TakeSuit(Suit::Heart)[0];
  // This copy is offered straight to its slot after the first Ace has filled it. It must stay
  // unmarked and must not count as the second target, or two Aces would win the level.
  another.GameOver(1, 1, 0, 0, 0);
  EXPECT_EQ(another.count, 0);
  EXPECT_EQ(another.UIRenderer->color, CardBehaviour::kWhite);
  EXPECT_FALSE(HasMarker(another));
  EXPECT_FALSE(ui().gameWin);

  ui().setGameOver(sixOfHearts());
  EXPECT_TRUE(ui().gameWin);
  EXPECT_EQ(ui().target, 2);
}

TEST_F(LevelWin, TheMarkerFliesToItsSlotAndMarksIt) {
  ui().setGameOver1(aceOfHearts());
  engine::GameObject& mark = ui().tg1->transform.GetChild(0).gameObject();
  EXPECT_FALSE(mark.activeSelf());
  // Four seconds leave time for the whole flight. On arrival the slot's mark is switched on and
  // the marker is no longer a child of the card.
  play.game.Step(4.0f);
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_FALSE(HasMarker(aceOfHearts()));
}

TEST_F(LevelWin, PaceOfTheAutomaticFinish) {
  ResultZone& result = *ResultZone::Instance();
  std::vector<CardBehaviour*> clubs = TakeSuit(Suit::Club);
  // The piles hold 5, 3, 0 and 7 cards, so they lack 8, 10, 13 and 6 of their 13, which gives the
  // 37 checked below.
  const std::pair<Id, int> piles[] = {
      {Id::TransformCards_A, 5}, {Id::TransformCards_B, 3}, {Id::TransformCards_C, 0}, {Id::TransformCards_D, 7}};
  size_t next = 0;
  for (const auto& [id, n] : piles) {
    // Fifteen places are filled from one suit of 13, so the index wraps and the first two clubs
    // are used twice. Only the pile sizes matter to this test.
    for (int i = 0; i < n; ++i) result.AddTheCard(id, engine::Ref<CardBehaviour>(*clubs[next++ % clubs.size()]));
  }
  ui().move = 20;
  Win();
  EXPECT_EQ(ui().totalA + ui().totalB + ui().totalC + ui().totalD, 37);
  EXPECT_NEAR(sixOfHearts().flMove, 0.6f / 47.0f, 1e-6f);
}

TEST(LevelWinTimeline, MovesCountIntoScoreThenFireworksThenThePanel) {
  struct Case {
    int moves;
  };
  for (const Case c : {Case{0}, Case{40}}) {
    KlondikeLevel level(1);
    UIBehaviours& screen = *level.ui;
    std::vector<CardBehaviour*> cards = TakeSuit(Suit::Heart);
    screen.move = c.moves;
    screen.score = 0.0f;
    screen.setGameOver1(*cards[0]);
    screen.setGameOver(*cards[5]);
    ASSERT_TRUE(screen.gameWin);
    // Stops just short of the 2 s wait, so a count that starts early is caught.
    level.game.Step(1.95f);
    EXPECT_EQ(screen.move, c.moves) << "the count waits 2 s";
    const float counting = 0.03f * static_cast<float>(c.moves);
    // The clock now stands at 2.15 s for no moves, and at 3.35 s for 40 moves, whose count takes
    // 1.2 s. Both are just past the end of the count, when the fireworks must already be on.
    level.game.Step(0.1f + counting + 0.1f);
    EXPECT_EQ(screen.move, 0);
    EXPECT_FLOAT_EQ(screen.score, 10.0f * static_cast<float>(c.moves));
    if (c.moves > 0) {
      EXPECT_EQ(screen.UIMove->text, "Move: 0");
    }
    EXPECT_FALSE(screen.gameOver) << "running the moves out after the win ends nothing";
    bool fireworks = false;
    for (engine::Transform* child : GamePlay::Instance()->transform().children()) {
      fireworks |= child->gameObject().name == "Fireworks" && child->gameObject().activeSelf();
    }
    EXPECT_TRUE(fireworks) << c.moves;
    EXPECT_FALSE(screen.panelWin->activeSelf());
    // The panel waits for the later of two times. With no moves the clock is at 3.75 s, short of 4
    // s; with 40 moves it is at 4.95 s, short of about 5.2 s, which is 2 s after the count ends.
    // The next 0.4 s passes both limits.
    level.game.Step(1.6f);
    EXPECT_FALSE(screen.panelWin->activeSelf()) << "never before 4 s and 2 s after the fireworks";
    level.game.Step(0.4f);
    EXPECT_TRUE(screen.panelWin->activeSelf()) << c.moves;
    EXPECT_EQ(level.DialogRequests(), 0);
  }
}

TEST_F(LevelWin, TheWinStartsOnce) {
  ui().move = 10;
  Win();
  CardBehaviour& late = *TakeSuit(Suit::Heart)[5];
  late.GameOver(2, 0, 1, 0, 0);
  EXPECT_EQ(late.count, 0) << "a target after the win is ignored";
  // Ends at 2.45 s, after the 0.3 s that ten moves need, so the score has its full ten points for
  // each move.
  play.game.Step(2.05f + 0.03f * 10.0f + 0.1f);
  EXPECT_FLOAT_EQ(ui().score, 100.0f) << "one count of the moves, not two";
}

TEST_F(LevelWin, TheAutomaticFinishCarriesTheNextCardsToTheirFoundation) {
  HintZone& stock = *HintZone::Instance();
  PlayingZone& tableau = *PlayingZone::Instance();
  std::vector<CardBehaviour*> spades = TakeSuit(Suit::Spade);
  stock.AddTheCard(Id::TransformCards_A, engine::Ref<CardBehaviour>(*spades[1]));
  stock.AddTheCard(Id::TransformCards_B, engine::Ref<CardBehaviour>(*spades[0]));
  testing_support::PlaceOnColumn(*spades[4], Id::TransformCards_D, false);
  // The Three lies face down under the Four, so the finish has to take a card from inside the
  // column and not just its top one.
  testing_support::PlaceOnColumn(*spades[2], Id::TransformCards_D, false);
  testing_support::PlaceOnColumn(*spades[3], Id::TransformCards_D, true);
  // Each call carries one card, the next value the foundation needs, so four calls bring the Ace
  // to the Four and leave the Five behind.
  for (int i = 0; i < 4; ++i) ui().magicItemWinC();
  play.game.Step(0.6f);
  const auto& pile = ResultZone::Instance()->GetTheListCards(Id::TransformCards_C);
  ASSERT_EQ(pile.size(), 4u) << "Ace from the waste, Two from the stock, Three and Four from the column";
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(pile[static_cast<size_t>(v)]->GetValue(), v + 1);
  }
  EXPECT_TRUE(stock.IsEmptyAllCards());
  const auto& column = tableau.GetTheListCards(Id::TransformCards_D);
  ASSERT_EQ(column.size(), 1u);
  EXPECT_FALSE(column[0]->ShowsBack()) << "the card left on the column turns face up";
  EXPECT_FALSE(pile[2]->ShowsBack()) << "a card taken face down shows its face at once";
  EXPECT_EQ(pile[3]->transform().parent(), &ResultZone::Instance()->GetTransformCards(Id::TransformCards_C)->transform);
}

TEST_F(LevelWin, LeavingTheSceneEndsTheSequence) {
  ui().move = 100;
  Win();
  // Counting 100 moves takes 3 s after the 2 s wait, so the scene is left in the middle of the
  // count.
  play.game.Step(2.5f);
  ASSERT_GT(ui().score, 0.0f);
  play.game.OpenScene("Play");
  play.game.Step(1.0f);
  play.game.OpenPlayScene(Enums::GameScenes::Klondike);
  UIBehaviours& next = *UIBehaviours::Instance();
  const int budget = next.move;
  // Eight seconds outlast the whole old sequence, about 7 s with its panel, so any part that
  // survived the scene change would show on the new screen.
  play.game.Step(8.0f);
  EXPECT_EQ(next.move, budget);
  EXPECT_FLOAT_EQ(next.score, 0.0f);
  EXPECT_FALSE(next.panelWin->activeSelf());
}

}  // namespace
