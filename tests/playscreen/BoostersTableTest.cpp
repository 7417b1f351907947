// The boosters that rearrange the Klondike table: the shuffle and the magic wand, on dealt
// levels and on tables laid out by hand, and the automatic finish that the wand's move serves
// after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Engine.h"
#include "playscreen/PlayScreenKit.h"

namespace {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;
using testing_support::KlondikeLevel;
using testing_support::PlaceOn;
using testing_support::PlaceOnColumn;
using testing_support::TakeSuit;

// A pile id means something only together with its zone: TransformCards_A is the stock in
// HintZone, a column in PlayingZone and a foundation in ResultZone. The order of this list matters
// too, because WandWin deals round robin along it; moving an entry changes which cards end up on
// top of the columns.
const std::vector<Id> kColumns = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                  Id::TransformCards_D, Id::TransformCards_E, Id::TransformCards_G,
                                  Id::TransformCards_H};
// The four ids as ResultZone uses them. The wand's chooser follows the same order: item[1] stands
// for B and item[3] for D, as magicItemB and magicItemD do.
const std::vector<Id> kFoundations = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                      Id::TransformCards_D};

// Counts the cards that are not unlocked, which is how these tests read "face down". An empty
// column gives 0.
int FaceDown(Id column) {
  int down = 0;
  for (const auto& card : PlayingZone::Instance()->GetTheListCards(column)) down += card->IsUnlocked() ? 0 : 1;
  return down;
}

// Collects the face-up cards of all columns by identity. A set drops both order and column, so
// comparing two of these shows whether a card was turned, and not whether it changed its place.
std::set<const CardBehaviour*> FaceUpCards() {
  std::set<const CardBehaviour*> up;
  for (Id column : kColumns) {
    for (const auto& card : PlayingZone::Instance()->GetTheListCards(column)) {
      if (card->IsUnlocked()) up.insert(card.Get());
    }
  }
  return up;
}

// Turns a pile into plain pointers in list order, the top card last, so that one EXPECT_EQ checks
// both which cards lie there and their order. The pointers own nothing and serve for comparison
// only.
std::vector<const CardBehaviour*> Pile(const std::vector<engine::Ref<CardBehaviour>>& list) {
  std::vector<const CardBehaviour*> cards;
  for (const auto& card : list) cards.push_back(card.Get());
  return cards;
}

// A Klondike level whose table the test lays out, in play.
class LaidOutTable : public ::testing::Test {
 protected:
  // Puts the level in play without pressing "StartGame", unlike DealtTable. The play panel is
  // hidden and the state set by hand, so a test begins with the piles it lays itself.
  void SetUp() override {
    level.game.Step(1.0f);
    level.ui->panelPlay->SetActive(false);
    testing_support::SetState(Enums::StateGame::Playing);
  }
  UIBehaviours& Ui() { return *level.ui; }
  // Finds a card by suit and value, from 1 for the Ace to 13 for the King; value 6 reads index 5.
  // The first request for a suit takes the whole suit with TakeSuit and keeps it, so later calls
  // return the same card. A value outside 1 to 13 would index past the list.
  CardBehaviour& Card(Suit suit, int value) {
    auto& cards = suits[suit];
    if (cards.empty()) cards = TakeSuit(suit);
    return *cards[static_cast<size_t>(value - 1)];
  }
  // Lays the Ace first and upTo last, so the card of value upTo is the top one and the wand must
  // look for upTo + 1. With upTo at 5 the next card wanted is the Six.
  void Foundation(Id id, Suit suit, int upTo) {
    for (int v = 1; v <= upTo; ++v) PlaceOn<ResultZone>(Card(suit, v), id, true);
  }

  // Declared before suits, so the level outlives the bare card pointers kept there: members are
  // destroyed in reverse order.
  KlondikeLevel level{1};
  std::map<Suit, std::vector<CardBehaviour*>> suits;
};

// A dealt level, in play.
class DealtTable : public ::testing::Test {
 protected:
  // Starts the level as a player would, then advances one frame at a time until the state is
  // Playing. The limit of 600 frames turns a deal that never ends into a failed assertion instead
  // of an endless loop.
  void Deal(int levelNumber) {
    level = std::make_unique<KlondikeLevel>(levelNumber);
    level->game.Step(1.0f);
    ASSERT_TRUE(level->game.Press("StartGame"));
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) {
      level->game.Frames(1);
    }
    ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    level->game.Step(0.6f);
  }
  // Held by pointer because each test picks its level number in Deal, after the fixture has been
  // built.
  std::unique_ptr<KlondikeLevel> level;
};

// [SECTION] Shuffle

TEST_F(DealtTable, AShuffleKeepsTheShapeOfTheTableTurnsNoCardAndEmptiesTheUndoHistory) {
  Deal(1);
  UIBehaviours& ui = *level->ui;
  auto stock = HintZone::Instance();
  auto tableau = PlayingZone::Instance();
  // Three draws fill the waste, so that the shuffle has something to put back. The talon below
  // adds stock and waste together, and after the shuffle that whole sum must lie in the stock.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(level->game.Press("StockButton"));
    level->game.Step(0.6f);
  }
  const int talon = stock->GetTotalCards(Id::TransformCards_A) + stock->GetTotalCards(Id::TransformCards_B);
  ASSERT_GT(stock->GetTotalCards(Id::TransformCards_B), 0);
  std::map<Id, size_t> sizes;
  std::map<Id, int> down;
  for (Id column : kColumns) {
    sizes[column] = tableau->GetTheListCards(column).size();
    down[column] = FaceDown(column);
  }
  // Column A is recorded card by card, while the other columns are recorded only by size and
  // number of face-down cards, since their hidden cards are expected to change.
  const auto columnA = Pile(tableau->GetTheListCards(Id::TransformCards_A));
  const auto faceUp = FaceUpCards();
  // Remembers which cards were hidden before the press. Sizes and counts would match even if the
  // shuffle did nothing, so the test needs these identities to prove that cards really moved.
  std::vector<const CardBehaviour*> hiddenBefore;
  for (Id column : kColumns) {
    for (const auto& card : tableau->GetTheListCards(column)) {
      if (!card->IsUnlocked()) hiddenBefore.push_back(card.Get());
    }
  }

  ASSERT_TRUE(level->game.Press("btnSheff"));
  level->game.Step(0.8f);

  EXPECT_EQ(ui.numberSheff, 4);
  // The fallback of -1 makes the check fail if the new count was never stored.
  EXPECT_EQ(level->game.Engine().settings().GetInt("numberSheff", -1), 4);
  EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_A), talon) << "the waste went back into the stock";
  EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_B), 0);
  EXPECT_TRUE(ui.listHint.empty());
  for (Id column : kColumns) {
    EXPECT_EQ(tableau->GetTheListCards(column).size(), sizes[column]);
    EXPECT_EQ(FaceDown(column), down[column]);
  }
  EXPECT_EQ(Pile(tableau->GetTheListCards(Id::TransformCards_A)), columnA) << "column A is never shuffled";
  EXPECT_EQ(FaceUpCards(), faceUp) << "no card turned";
  for (const auto& card : stock->GetTheListCards(Id::TransformCards_A)) {
    EXPECT_FALSE(card->IsUnlocked());
    EXPECT_TRUE(card->ShowsBack());
  }
  // Asks the stock's zone which pile each formerly hidden card is in now. The const_cast is there
  // because the handle takes a non-const pointer; the card is only looked up. One card found in
  // the stock is enough, as the exact number depends on the deal.
  int exchanged = 0;
  for (const CardBehaviour* card : hiddenBefore) {
    exchanged +=
        stock->GetIdTransform(engine::Ref<CardBehaviour>(const_cast<CardBehaviour*>(card))) == Id::TransformCards_A ? 1
                                                                                                                    : 0;
  }
  EXPECT_GT(exchanged, 0) << "hidden column cards went into the stock";
  EXPECT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  EXPECT_EQ(ui.countGroundB + ui.countGroundC + ui.countGroundD + ui.countGroundE + ui.countGroundG + ui.countGroundH,
            0);
}

// Traces the exchange with known cards. The stock is s1, s2, s3 and column H hides h1 and h2 under
// h3. The two hidden places take s1 and s2 from the front of the stock, h1 and h2 go to its end,
// and so s3, h1, h2 remain.
TEST_F(LaidOutTable, TheStockIsAQueueThatTheHiddenColumnCardsJoinAtTheBack) {
  CardBehaviour& s1 = Card(Suit::Club, 1);
  CardBehaviour& s2 = Card(Suit::Club, 2);
  CardBehaviour& s3 = Card(Suit::Club, 3);
  CardBehaviour& h1 = Card(Suit::Heart, 1);
  CardBehaviour& h2 = Card(Suit::Heart, 2);
  CardBehaviour& h3 = Card(Suit::Heart, 3);
  for (CardBehaviour* s : {&s1, &s2, &s3}) PlaceOn<HintZone>(*s, Id::TransformCards_A, false);
  PlaceOnColumn(h1, Id::TransformCards_H, false);
  PlaceOnColumn(h2, Id::TransformCards_H, false);
  PlaceOnColumn(h3, Id::TransformCards_H, true);
  Ui().sheff();
  level.game.Step(0.6f);
  EXPECT_EQ(Pile(PlayingZone::Instance()->GetTheListCards(Id::TransformCards_H)),
            (std::vector<const CardBehaviour*>{&s1, &s2, &h3}));
  EXPECT_EQ(Pile(HintZone::Instance()->GetTheListCards(Id::TransformCards_A)),
            (std::vector<const CardBehaviour*>{&s3, &h1, &h2}));
  // Laid out again: the holder, 0.2 below it, then 0.5 below a face-up pair.
  const engine::Vector3 holder = PlayingZone::Instance()->GetTransformCards(Id::TransformCards_H)->transform.position();
  // The gap under a card depends on whether that card is face up. Both s1 and s2 are face down, so
  // each adds 0.2: s2 lies at 0.2 and the face-up h3 at 0.4.
  EXPECT_NEAR(s1.transform().position().y, holder.y, 1e-3f);
  EXPECT_NEAR(s2.transform().position().y, holder.y - 0.2f, 1e-3f);
  EXPECT_NEAR(h3.transform().position().y, holder.y - 0.4f, 1e-3f);
  EXPECT_TRUE(h3.IsUnlocked());
  EXPECT_FALSE(s1.IsUnlocked());
}

// A shuffle needs both a stock card and a hidden card outside column A. Each round takes one of
// the two away, and the hidden Spade Ace in column A must not count as a card to exchange.
TEST_F(LaidOutTable, AShuffleWithNothingToExchangeShowsItsNoticeAndCostsNothing) {
  struct Case {
    bool stock;
    bool hiddenColumnCard;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.stock);
    // The rounds share one level, so every pile used is emptied first. Clearing suits makes Card()
    // take its cards anew for the next layout.
    for (Id id : {Id::TransformCards_A, Id::TransformCards_B}) HintZone::Instance()->RemoveCardListPlay(id);
    for (Id id : kColumns) PlayingZone::Instance()->RemoveCardListPlay(id);
    suits.clear();
    if (c.stock) PlaceOn<HintZone>(Card(Suit::Club, 1), Id::TransformCards_A, false);
    // The last argument means face up, hence the negation: a hidden column card is laid with
    // false.
    PlaceOnColumn(Card(Suit::Heart, 1), Id::TransformCards_B, !c.hiddenColumnCard);
    PlaceOnColumn(Card(Suit::Spade, 1), Id::TransformCards_A, false);  // column A is never shuffled
    // Puts a step in the history by hand. A shuffle that works empties the history, so finding the
    // step afterwards shows that the refused one stopped before that point.
    UndoSystem::Instance()->Record(Enums::Zone::Play, Id::TransformCards_B, &Card(Suit::Heart, 1), true, false, false);
    // The first round leaves the notice showing. Hiding it here makes the second round prove that
    // it was shown again.
    Ui().notifi->gameObject().SetActive(false);
    Ui().sheff();
    EXPECT_EQ(Ui().numberSheff, 5);
    EXPECT_TRUE(Ui().notifi->gameObject().activeSelf());
    EXPECT_EQ(Ui().notifi->text, "There are no cards to Shuffle");
    EXPECT_NE(UndoSystem::Instance()->LastStep(), 0u) << "undo still works";
  }
}

// [SECTION] Magic wand

TEST_F(LaidOutTable, TheWandFetchesTheNextCardFromTheStockFirstAndLeavesTheWasteAlone) {
  // Hearts up to the Five make the Six the wanted card. It lies face down in the middle of the
  // stock, between two clubs, so the test can also see that taking it leaves its neighbours in
  // their order.
  Foundation(Id::TransformCards_B, Suit::Heart, 5);
  PlaceOn<HintZone>(Card(Suit::Club, 9), Id::TransformCards_A, false);
  PlaceOn<HintZone>(Card(Suit::Heart, 6), Id::TransformCards_A, false);
  PlaceOn<HintZone>(Card(Suit::Club, 3), Id::TransformCards_A, false);
  PlaceOn<HintZone>(Card(Suit::Spade, 4), Id::TransformCards_B, true);
  // Gives the waste card its entry in listHint by hand. The wand takes from the stock here, so the
  // list must still hold exactly this one entry afterwards.
  Ui().listHint.push_back(Card(Suit::Spade, 4).gameObject());
  Ui().magicItem();
  ASSERT_TRUE(Ui().panelMagic->activeSelf());
  // Foundation A is empty and its entry stays hidden, while B's entry shows the picture of its top
  // card, the Five.
  EXPECT_FALSE(Ui().item[0]->gameObject().activeSelf());
  EXPECT_TRUE(Ui().item[1]->gameObject().activeSelf());
  EXPECT_EQ(Ui().item[1]->sprite, Card(Suit::Heart, 5).UIRenderer->sprite);

  Ui().magicItemB();
  EXPECT_FALSE(Ui().panelMagic->activeSelf());
  EXPECT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get(), &Card(Suit::Heart, 6));
  EXPECT_TRUE(Card(Suit::Heart, 6).IsUnlocked());
  EXPECT_EQ(Pile(HintZone::Instance()->GetTheListCards(Id::TransformCards_A)),
            (std::vector<const CardBehaviour*>{&Card(Suit::Club, 9), &Card(Suit::Club, 3)}));
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), 1);
  EXPECT_EQ(Ui().listHint.size(), 1u);
  EXPECT_EQ(Ui().numberMagic, 4);
  EXPECT_EQ(level.game.Engine().settings().GetInt("numberMagic", -1), 4);
  // The card belongs to its new pile as soon as magicItemB returns, which is why the checks above
  // need no waiting. Only its position needs time to arrive.
  level.game.Step(0.6f);
  const engine::Vector3 pile = ResultZone::Instance()->GetTransformCards(Id::TransformCards_B)->transform.position();
  EXPECT_NEAR(Card(Suit::Heart, 6).transform().position().x, pile.x, 1e-3f);
}

// The stock holds no Ace, so the search goes on to the waste and takes the Ace of Spades there,
// although the Ace of Clubs lies open in column A. Foundation C accepts it because a foundation id
// is not tied to a suit.
TEST_F(LaidOutTable, AnEmptyFoundationGetsTheLowestAceTheWasteComingBeforeTheColumns) {
  PlaceOn<HintZone>(Card(Suit::Club, 5), Id::TransformCards_A, false);
  PlaceOn<HintZone>(Card(Suit::Spade, 1), Id::TransformCards_B, true);
  PlaceOnColumn(Card(Suit::Club, 1), Id::TransformCards_A, true);
  Ui().magicItemC();
  EXPECT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_C).Get(), &Card(Suit::Spade, 1));
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), 0);
  EXPECT_EQ(PlayingZone::Instance()->GetTotalCards(Id::TransformCards_A), 1);
}

TEST_F(LaidOutTable, AWantedCardInsideAColumnFliesFaceUpAndTheCardsAboveCloseTheGap) {
  Foundation(Id::TransformCards_A, Suit::Club, 2);
  CardBehaviour& x = Card(Suit::Heart, 9);
  CardBehaviour& wanted = Card(Suit::Club, 3);
  CardBehaviour& a = Card(Suit::Spade, 8);
  CardBehaviour& b = Card(Suit::Heart, 7);
  CardBehaviour& c = Card(Suit::Spade, 6);
  PlaceOnColumn(x, Id::TransformCards_D, false);
  PlaceOnColumn(wanted, Id::TransformCards_D, false);
  for (CardBehaviour* up : {&a, &b, &c}) PlaceOnColumn(*up, Id::TransformCards_D, true);
  // Records a step so that the empty history checked below is the work of the wand and not merely
  // the state the test began with.
  UndoSystem::Instance()->Record(Enums::Zone::Play, Id::TransformCards_D, &c, true, false, false);

  Ui().magicItemA();
  EXPECT_TRUE(wanted.IsUnlocked());
  EXPECT_FALSE(wanted.ShowsBack());
  EXPECT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_A).Get(), &wanted);
  EXPECT_EQ(Pile(PlayingZone::Instance()->GetTheListCards(Id::TransformCards_D)),
            (std::vector<const CardBehaviour*>{&x, &a, &b, &c}));
  EXPECT_FALSE(x.IsUnlocked()) << "the top card is unchanged, so nothing below it turns";
  EXPECT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  level.game.Step(0.15f);
  const float holder = PlayingZone::Instance()->GetTransformCards(Id::TransformCards_D)->transform.position().y;
  // With the wanted card gone, x is face down and adds 0.2, then a and b are face up and add 0.5
  // each. That gives 0.2, 0.7 and 1.2 below the holder for a, b and c.
  EXPECT_NEAR(x.transform().position().y, holder, 1e-3f);
  EXPECT_NEAR(a.transform().position().y, holder - 0.2f, 1e-3f);
  EXPECT_NEAR(b.transform().position().y, holder - 0.7f, 1e-3f);
  EXPECT_NEAR(c.transform().position().y, holder - 1.2f, 1e-3f);
}

// The counterpart of the test above: here the wand takes the top card itself, so the Nine beneath
// becomes the top and has to turn.
TEST_F(LaidOutTable, TakingAColumnsTopCardTurnsTheOneBelowIt) {
  PlaceOnColumn(Card(Suit::Heart, 9), Id::TransformCards_E, false);
  PlaceOnColumn(Card(Suit::Diamond, 1), Id::TransformCards_E, true);
  Ui().magicItemD();
  level.game.Step(0.5f);
  EXPECT_TRUE(Card(Suit::Heart, 9).IsUnlocked());
  EXPECT_EQ(ResultZone::Instance()->GetTotalCards(Id::TransformCards_D), 1);
}

// Two ways to find nothing: above a King there is no next value, and an empty foundation wants an
// Ace while the only card outside is the Four of Hearts. In both, the wand count stays at 5 and
// the recorded step survives.
TEST_F(LaidOutTable, AWandThatFindsNoCardCostsNothingAndKeepsTheHistory) {
  struct Case {
    const char* what;
    int foundationTop;  // 13: a King on top; 0: empty, with no Ace left outside
  };
  for (const Case c : {Case{"a King on top", 13}, Case{"no Ace left", 0}}) {
    SCOPED_TRACE(c.what);
    for (Id f : kFoundations) ResultZone::Instance()->RemoveCardListPlay(f);
    for (Id id : kColumns) PlayingZone::Instance()->RemoveCardListPlay(id);
    suits.clear();
    if (c.foundationTop > 0) Foundation(Id::TransformCards_A, Suit::Spade, c.foundationTop);
    PlaceOnColumn(Card(Suit::Heart, 4), Id::TransformCards_B, true);
    UndoSystem::Instance()->Record(Enums::Zone::Play, Id::TransformCards_B, &Card(Suit::Heart, 4), true, false, false);
    Ui().magicItemA();
    EXPECT_EQ(Ui().numberMagic, 5);
    EXPECT_NE(UndoSystem::Instance()->LastStep(), 0u);
    EXPECT_EQ(PlayingZone::Instance()->GetTotalCards(Id::TransformCards_B), 1);
    EXPECT_TRUE(Ui().notifi->gameObject().activeSelf());
  }
}

TEST_F(LaidOutTable, WithNoWandLeftTheButtonSellsOneAndAChoiceOnlyClicks) {
  // An Ace that the empty foundation A would accept. Without it the choice below would move
  // nothing in any case, and the test could not tell that the count of 0 is what stops it.
  PlaceOn<HintZone>(Card(Suit::Heart, 1), Id::TransformCards_A, false);
  Ui().numberMagic = 0;
  Ui().magicItem();
  EXPECT_TRUE(Ui().panelBuyItem->activeSelf());
  EXPECT_FALSE(Ui().panelMagic->activeSelf());
  EXPECT_EQ(Ui().txtPriceBuyItem->text, "30");
  Ui().magicItemA();
  EXPECT_EQ(ResultZone::Instance()->GetTotalCards(Id::TransformCards_A), 0);
  EXPECT_EQ(Ui().numberMagic, 0);
}

// Opens the chooser and then makes a choice on a complete foundation. Both paths look at D with
// its King on top, and neither may raise countItemD.
TEST_F(LaidOutTable, NeitherTheChooserNorAPaidChoiceMarksAFoundationDone) {
  Foundation(Id::TransformCards_D, Suit::Diamond, 13);
  Ui().magicItem();
  EXPECT_TRUE(Ui().item[3]->gameObject().activeSelf());
  EXPECT_EQ(Ui().countItemD, 0) << "only the automatic finish decides that a foundation is done";
  Ui().canCel();
  EXPECT_FALSE(Ui().panelMagic->activeSelf());
  // The King may still leave for a column; a flag set now would make the finish skip D.
  Ui().magicItemD();
  EXPECT_EQ(Ui().countItemD, 0);
  EXPECT_EQ(Ui().numberMagic, 5) << "nothing moved, nothing spent";
}

// A card the wand put on a foundation brought no points to the score bar, so a move back to a
// column takes none away: the bar only gets the move's 5. Played back onto its foundation it
// earns its points like any card, and leaving again gives exactly those back; undo restores them.
TEST_F(LaidOutTable, ACardTheWandPutOnAFoundationTakesNoPointsWhenItGoesBackToAColumn) {
  Foundation(Id::TransformCards_B, Suit::Club, 5);
  CardBehaviour& six = Card(Suit::Club, 6);
  PlaceOn<HintZone>(six, Id::TransformCards_A, false);
  six.stateCard = Enums::StateCard::None;  // as the deal leaves a stock card
  PlaceOnColumn(Card(Suit::Heart, 7), Id::TransformCards_C, true);
  Ui().score = 0.0f;
  Ui().magicItemB();
  level.game.Step(0.6f);
  ASSERT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get(), &six);
  EXPECT_EQ(Ui().score, 0.0f) << "the wand gives no score";

  // Reads the card's position at the moment of the tap. The half second afterwards lets the card
  // land, so that the next tap aims at where it has come to rest.
  const auto tap = [this](CardBehaviour& card) {
    level.game.TapAt(card.transform().position());
    level.game.Step(0.5f);
  };
  tap(six);
  ASSERT_EQ(PlayingZone::Instance()->GetTheLastCard(Id::TransformCards_C).Get(), &six);
  EXPECT_EQ(Ui().score, 5.0f);
  // The points are listed by value from the Ace on, so the Six is at index 5.
  const float points = static_cast<float>(Ui().listScore[5]);
  tap(six);
  ASSERT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get(), &six);
  EXPECT_EQ(Ui().score, 5.0f + points);
  tap(six);
  ASSERT_EQ(PlayingZone::Instance()->GetTheLastCard(Id::TransformCards_C).Get(), &six);
  EXPECT_EQ(Ui().score, 10.0f);
  UndoSystem::Instance()->Undo();
  level.game.Step(0.5f);
  ASSERT_EQ(ResultZone::Instance()->GetTheLastCard(Id::TransformCards_B).Get(), &six);
  EXPECT_EQ(Ui().score, 5.0f + points);
  tap(six);
  EXPECT_EQ(Ui().score, 10.0f) << "the points restored by undo leave with the card";
}

// Level 1 is won by the Ace and the Six of Hearts. Every other card lies face down in the
// columns, so only the wand can win it; the automatic finish then clears the table.
class WandWin : public LaidOutTable {
 protected:
  void SetUp() override {
    LaidOutTable::SetUp();
    PlaceOn<HintZone>(Card(Suit::Heart, 1), Id::TransformCards_A, false);
    // Deals 51 cards over seven columns, hearts first and so at the bottom. Columns A and B get
    // eight cards and the rest seven. The last seven dealt are the Spades from Seven to King,
    // which become the top cards.
    size_t next = 0;
    for (Suit suit : {Suit::Heart, Suit::Club, Suit::Diamond, Suit::Spade}) {
      // Hearts begin at 2 because their Ace already lies in the stock.
      for (int v = suit == Suit::Heart ? 2 : 1; v <= 13; ++v) {
        PlaceOnColumn(Card(suit, v), kColumns[next++ % kColumns.size()], false);
      }
    }
    for (Id column : kColumns) PlayingZone::Instance()->GetTheLastCard(column)->Unlock(false);
    // One wand for each heart from the Ace to the Six, so the last one brings the second target
    // and none is left over.
    Ui().numberMagic = 6;
  }

  // The first choice finds foundation A empty and takes the Ace; the next five fetch the hearts
  // from Two to Six out of the columns. Each wait lets a card land before the next choice.
  void WinWithTheWand() {
    // One played move: the stock's Ace to the waste, which the wand then takes.
    ASSERT_TRUE(level.game.Press("StockButton"));
    level.game.Step(0.8f);
    for (int i = 0; i < 6; ++i) {
      Ui().magicItemA();
      level.game.Step(0.6f);
    }
  }
};

TEST_F(WandWin, TheWandCollectsTheTargetsAndTheFinishEndsWithAKingOnEveryFoundation) {
  WinWithTheWand();
  EXPECT_EQ(Ui().target, 2);
  ASSERT_TRUE(Ui().gameWin);
  EXPECT_EQ(Ui().numberMagic, 0);
  // Leaves the automatic finish ample time to carry all remaining cards up, one foundation after
  // another being completed to its King.
  level.game.Step(40.0f);
  for (Id f : kFoundations) {
    EXPECT_EQ(ResultZone::Instance()->GetTotalCards(f), 13);
    ASSERT_TRUE(ResultZone::Instance()->GetTheLastCard(f));
    EXPECT_EQ(ResultZone::Instance()->GetTheLastCard(f)->GetValue(), 13);
  }
  for (Id column : kColumns) {
    EXPECT_EQ(PlayingZone::Instance()->GetTotalCards(column), 0);
  }
  EXPECT_EQ(Ui().countItemA + Ui().countItemB + Ui().countItemC + Ui().countItemD, 4);
}

// The win counts in the record of the difficulty it was played at, once its last points are in.
TEST_F(WandWin, TheWonLevelCountsInThePlayersRecord) {
  // The mode is set before the win, because the win is written to the record of the mode in force.
  // The record for Hard is checked at the end to show that it was left alone.
  GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Medium);
  Contains::Time = 83.0f;
  WinWithTheWand();
  ASSERT_TRUE(Ui().gameWin);
  level.game.Step(40.0f);
  ASSERT_EQ(Ui().move, 0) << "the moves left were counted into the score";
  const PlayerData::PlayerProperties& medium = PlayerData::playerPropertiesMedium;
  EXPECT_EQ(medium.totalWin, 1);
  EXPECT_EQ(medium.bestScore, static_cast<int>(Ui().score));
  EXPECT_GT(medium.bestScore, 0);
  // The stock draw is the one move counted; the six wand choices add none.
  EXPECT_EQ(medium.bestMove, 1);
  EXPECT_FLOAT_EQ(medium.bestTime, 83.0f);
  EXPECT_EQ(PlayerData::playerPropertiesHard.totalWin, 0);
}

// Leaves the scene 4 seconds into a finish that the other tests give 40. ResultZone's instance is
// gone by then, so a delayed step still running would have no foundations to work on; the tween
// count of 0 shows that none is left.
TEST_F(WandWin, TheFinishEndsWithItsScene) {
  WinWithTheWand();
  ASSERT_TRUE(Ui().gameWin);
  level.game.Step(4.0f);
  level.game.OpenScene("Menus");
  level.game.Frames(3);
  EXPECT_FALSE(ResultZone::Instance());
  level.game.Step(10.0f);  // no step of the finish may run on without its table
  EXPECT_EQ(level.game.Engine().tweens.Count(), 0);
}

}  // namespace
