// The boosters' buttons, their buy panel, the hint and undo boosters and the sound toggles,
// on a Klondike level played by taps, and the gate that keeps every booster free outside play.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "engine/Engine.h"
#include "playscreen/PlayScreenKit.h"
#include "rules/klondike/KlondikeLaws.h"
#include "support/HandLaidTable.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;
using testing_support::KlondikeLevel;

// A dealt level, ready for the player's taps.
class DealtLevel {
 public:
  // Uses EXPECT rather than ASSERT, since a constructor cannot contain the return that ASSERT
  // makes. The wait ends after 600 frames at the latest, and the state is then checked.
  explicit DealtLevel(int level) : play(level) {
    play.game.Step(1.0f);
    EXPECT_TRUE(play.game.Press("StartGame"));
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) {
      play.game.Frames(1);
    }
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    play.game.Step(0.6f);
  }
  UIBehaviours& Ui() { return *play.ui; }
  GameHarness& Game() { return play.game; }
  // Gives -1 for a key that was never written, so a test can tell "nothing stored" from a stored
  // 0.
  int Stored(const char* key) { return play.game.Engine().settings().GetInt(key, -1); }
  // A reference to nothing counts as inactive, so an object that is absent also satisfies an
  // EXPECT_FALSE.
  bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

  KlondikeLevel play;
};

// One row per booster, which lets a test run over all four. The count is a pointer to a member and
// is read as ui.*booster.count. The item number is both the value expected in numberItem and the
// index into buyItem and titleItem.
struct BoosterCase {
  const char* button;
  int UIBehaviours::*count;
  int item;
  const char* price;
  const char* description;
};

// The rows stand in the order of their item numbers, 0 to 3. The plus buttons count from one, so
// "Add1" belongs to item 0 and "Add4" to item 3.
const std::array<BoosterCase, 4> kBoosters = {{
    {"btnMagic", &UIBehaviours::numberMagic, 0, "30", "Open the next card immediately"},
    {"btnSheff", &UIBehaviours::numberSheff, 1, "25", "Shuffle all the face down cards"},
    {"btnHint", &UIBehaviours::numberHint, 2, "20", "Playable cards are highlighted"},
    {"btnUndo", &UIBehaviours::numberUndo, 3, "20", "Return to the previous state"},
}};

// [SECTION] The buy panel

TEST(BoosterBuyPanel, ABoosterWithNoneLeftOpensTheBuyPanelOnItselfAndDoesNothingElse) {
  // A new level for each booster, so that an open panel, a spent count or a drawn card from one
  // round cannot affect the next.
  for (const BoosterCase& booster : kBoosters) {
    SCOPED_TRACE(booster.button);
    DealtLevel level(1);
    UIBehaviours& ui = level.Ui();
    ASSERT_TRUE(level.Game().Press("StockButton"));  // something undo could take back
    level.Game().Step(0.6f);
    ui.*booster.count = 0;
    // Taken after the draw. A shuffle or an undo would put the drawn card back into the stock, so
    // an unchanged number rules out both.
    const int stock = HintZone::Instance()->GetTotalCards(Id::TransformCards_A);
    ASSERT_TRUE(level.Game().Press(booster.button));
    EXPECT_TRUE(level.Active(ui.panelBuyItem));
    EXPECT_FALSE(level.Active(ui.panelMagic));
    EXPECT_EQ(ui.numberItem, booster.item);
    EXPECT_EQ(ui.txtPriceBuyItem->text, booster.price);
    EXPECT_EQ(ui.txtTitleItem->text, booster.description);
    // Exactly one picture and one title may show. The panel serves all four boosters, so those of
    // the other three have to be hidden as well.
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(ui.buyItem[static_cast<size_t>(j)]->gameObject().activeSelf(), j == booster.item);
      EXPECT_EQ(ui.titleItem[static_cast<size_t>(j)]->gameObject().activeSelf(), j == booster.item);
    }
    EXPECT_EQ(ui.*booster.count, 0);
    EXPECT_FALSE(HintDisplay::Instance()->IsShowing);
    EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_A), stock);
    // The draw is still in the history: the undo button led to the panel even though there was a
    // step to take back.
    EXPECT_NE(UndoSystem::Instance()->LastStep(), 0u);
    ASSERT_TRUE(level.Game().Press("Cancel"));
    EXPECT_FALSE(level.Active(ui.panelBuyItem));
  }
}

TEST(BoosterBuyPanel, TheCountBadgeGivesWayToThePlusButtonThatOpensThePanel) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.numberUndo = 0;
  // The count was written straight into the field, so the badge has to be refreshed by hand before
  // it is checked.
  ui.showUndo();
  EXPECT_FALSE(ui.imageUndo->gameObject().activeSelf());
  EXPECT_TRUE(ui.addUndo->gameObject().activeSelf());
  EXPECT_EQ(ui.txtnumberUndo->text, "0");
  ASSERT_TRUE(level.Game().Press("Add4"));
  EXPECT_TRUE(level.Active(ui.panelBuyItem));
  EXPECT_EQ(ui.numberItem, UIBehaviours::kItemUndo);
  // The price also exists as a number, which is what a purchase is measured against; the text on
  // the panel is checked separately.
  EXPECT_EQ(ui.countBuy, 20);
}

TEST(BoosterBuyPanel, APurchaseWithTooFewCoinsIsRefusedAndPaysNothing) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  // One coin short of the hint's price of 20. The stored amount is set as well, so the test can
  // see that neither the running value nor the saved one changes.
  ui.coins = 19;
  level.Game().Engine().settings().SetInt("numberCoin", 19);
  ui.numberHint = 0;
  ui.showHint();
  ASSERT_TRUE(level.Game().Press("Add3"));
  ASSERT_TRUE(level.Game().Press("Buy"));
  EXPECT_EQ(ui.coins, 19);
  EXPECT_EQ(level.Stored("numberCoin"), 19);
  EXPECT_EQ(ui.numberHint, 0);
  // The refusal swaps two parts inside the same panel: the offer to buy gives way to the offer of
  // a video, and the panel around them stays open.
  EXPECT_FALSE(level.Active(ui.buytiemPanelItem));
  EXPECT_TRUE(level.Active(ui.watchPanelItem)) << "a video for coins is offered instead";
  EXPECT_TRUE(level.Active(ui.panelBuyItem));

  // The video pays nothing when none is ready; "Back" returns to the offer.
  ASSERT_TRUE(level.Game().Press("Watch"));
  EXPECT_TRUE(ui.txtNotifyCoins->gameObject().activeSelf());
  EXPECT_EQ(ui.coins, 19);
  // The object pressed to return is the one named "No". It brings the offer to buy back in place
  // of the video, and the coins are still 19.
  ASSERT_TRUE(level.Game().Press("No"));
  EXPECT_TRUE(level.Active(ui.buytiemPanelItem));
  EXPECT_FALSE(level.Active(ui.watchPanelItem));
}

// The wand is opened first and cancelled, then the shuffle is opened. Buy must take the shuffle's
// 25 and leave 45 - 25 = 20 coins; if it still sold the wand, 15 would remain. The second press
// finds 20 coins against a price of 25 and is refused.
TEST(BoosterBuyPanel, BuySellsTheBoosterLastShownUntilTheCoinsRunOut) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.coins = 45;
  ui.numberMagic = 0;
  ui.numberSheff = 0;
  // Both counts were set directly, so the buttons are refreshed to swap the badges for the plus
  // buttons pressed below.
  ui.showMagic();
  ui.showSheff();
  ASSERT_TRUE(level.Game().Press("Add1"));
  ASSERT_TRUE(level.Game().Press("Cancel"));
  ASSERT_TRUE(level.Game().Press("Add2"));
  ASSERT_TRUE(level.Game().Press("Buy"));
  EXPECT_EQ(ui.coins, 20);
  EXPECT_EQ(level.Stored("numberCoin"), 20);
  EXPECT_EQ(ui.numberSheff, 1);
  EXPECT_EQ(level.Stored("numberSheff"), 1);
  EXPECT_EQ(ui.numberMagic, 0);
  EXPECT_EQ(ui.txtCoins->text, "20");
  EXPECT_TRUE(ui.imageSheff->gameObject().activeSelf());
  EXPECT_TRUE(level.Active(ui.panelBuyItem)) << "the panel stays up and can sell again";
  ASSERT_TRUE(level.Game().Press("Buy"));
  EXPECT_EQ(ui.coins, 20);
  EXPECT_EQ(ui.numberSheff, 1);
  EXPECT_TRUE(level.Active(ui.watchPanelItem));
}

// [SECTION] Hint

TEST(BoosterHint, AHintGlidesUntilTheNextTapAndCostsOne) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  auto hint = HintDisplay::Instance();
  ASSERT_TRUE(level.Game().Press("btnHint"));
  ASSERT_TRUE(hint->IsShowing);
  EXPECT_EQ(ui.numberHint, 4);
  EXPECT_EQ(level.Stored("numberHint"), 4);
  EXPECT_EQ(ui.txtnumberHint->text, "4");

  // While it shows, another press neither restarts it nor costs anything.
  level.Game().Step(3.0f);
  EXPECT_TRUE(hint->IsShowing);
  // The press itself succeeds, so the unchanged count comes from the booster's own check that a
  // hint is already showing.
  ASSERT_TRUE(level.Game().Press("btnHint"));
  EXPECT_EQ(ui.numberHint, 4);

  ASSERT_TRUE(level.Game().Press("StockButton"));
  level.Game().Frames(1);
  EXPECT_FALSE(hint->IsShowing);
  EXPECT_FALSE(hint->holder->activeSelf());
  EXPECT_EQ(level.Game().Engine().scheduler.CountTag(Enums::TagName(Enums::Tags::GameHint)), 0);
}

// Empties the stock, the waste and all seven columns after a normal deal, which leaves the search
// for a move with nothing to find. The count must then stay at 5 and the notice appear.
TEST(BoosterHint, NoMoveToHintCostsNothing) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  // An empty table has no move to hint.
  for (Id id : {Id::TransformCards_A, Id::TransformCards_B}) HintZone::Instance()->RemoveCardListPlay(id);
  for (Id id : {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D,
                Id::TransformCards_E, Id::TransformCards_G, Id::TransformCards_H}) {
    PlayingZone::Instance()->RemoveCardListPlay(id);
  }
  ASSERT_TRUE(level.Game().Press("btnHint"));
  EXPECT_FALSE(HintDisplay::Instance()->IsShowing);
  EXPECT_EQ(ui.numberHint, 5);
  EXPECT_TRUE(ui.notifi->gameObject().activeSelf());
}

// [SECTION] Undo

TEST(BoosterUndo, AnUndoAfterAStockDrawTakesTheWholeDrawBackInEveryBand) {
  // Levels 1, 21 and 50 lie in the fixed bands; 42 and 99 take the band the start drew.
  for (const int levelNumber : {1, 21, 50, 42, 99}) {
    SCOPED_TRACE(levelNumber);
    DealtLevel level(levelNumber);
    UIBehaviours& ui = level.Ui();
    // The band is worked out after the level has started, because randomLevel is one of its inputs
    // and the start sets it. The same draw count then serves as the expected value for the real
    // draw.
    const KLONDIKE::LevelBand band = KLONDIKE::BandOf(levelNumber, ui.randomLevel);
    ASSERT_NE(band.band, 0);
    auto stock = HintZone::Instance();
    const int before = stock->GetTotalCards(Id::TransformCards_A);
    ASSERT_TRUE(level.Game().Press("StockButton"));
    level.Game().Step(1.0f);
    ASSERT_EQ(stock->GetTotalCards(Id::TransformCards_A), before - band.drawCount);
    ASSERT_TRUE(level.Game().Press("btnUndo"));
    EXPECT_EQ(ui.numberUndo, 4);
    EXPECT_EQ(level.Stored("numberUndo"), 4);
    level.Game().Step(1.0f);
    EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_A), before);
    EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_B), 0);
    // The draw's entries in listHint have to go with the cards, and the history must be empty
    // after a single press; a leftover step would mean that only part of the draw was undone.
    EXPECT_TRUE(ui.listHint.empty());
    EXPECT_EQ(ui.count, 0) << "the chain is used up";
    EXPECT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  }
}

// A fresh deal leaves no step in the history. The count stays at 5, and the stored value of -1
// shows that the refused undo did not even save it again.
TEST(BoosterUndo, AnUndoWithNothingToTakeBackCostsNothing) {
  DealtLevel level(1);
  ASSERT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  ASSERT_TRUE(level.Game().Press("btnUndo"));
  EXPECT_EQ(level.Ui().numberUndo, 5);
  EXPECT_EQ(level.Stored("numberUndo"), -1) << "nothing was written";
}

// [SECTION] Outside play every booster is free

enum class Moment { Dealing, Won, OutOfMoves, Paused };

// Tries every booster at each of three moments, twelve fresh levels in all. One set of checks
// covers the four: the hint would show, the wand would open its panel, and shuffle or undo would
// change the history and the waste.
TEST(BoosterGate, NoBoosterActsOrCostsWhileTheGameIsNotInPlay) {
  for (const Moment moment : {Moment::Dealing, Moment::Won, Moment::OutOfMoves}) {
    for (const BoosterCase& booster : kBoosters) {
      SCOPED_TRACE(std::string(booster.button) + " at moment " + std::to_string(static_cast<int>(moment)));
      DealtLevel level(1);
      UIBehaviours& ui = level.Ui();
      ASSERT_TRUE(level.Game().Press("StockButton"));
      level.Game().Step(0.6f);
      // Read after the draw, so there is a step to undo and a waste to shuffle back. On an
      // untouched table these boosters would have nothing to do and the test would prove nothing
      // about the gate.
      const uint64_t history = UndoSystem::Instance()->LastStep();
      const int waste = HintZone::Instance()->GetTotalCards(Id::TransformCards_B);
      // Only the first moment changes the state. For the other two the state remains Playing and
      // just a flag is raised, so a gate that looked at the state alone would let the boosters
      // through.
      if (moment == Moment::Dealing) testing_support::SetState(Enums::StateGame::Start);
      if (moment == Moment::Won) ui.gameWin = true;
      if (moment == Moment::OutOfMoves) ui.gameOver = true;
      // The button can still be pressed at these moments, so the refusal has to come from the code
      // behind it.
      ASSERT_TRUE(level.Game().Press(booster.button));
      level.Game().Step(0.6f);
      EXPECT_EQ(ui.*booster.count, 5);
      EXPECT_FALSE(HintDisplay::Instance()->IsShowing);
      EXPECT_FALSE(level.Active(ui.panelMagic));
      EXPECT_EQ(UndoSystem::Instance()->LastStep(), history);
      EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), waste);
    }
  }
}

// Here the protection is a different one: the press itself fails, because the open panel lies over
// the buttons.
TEST(BoosterGate, ThePausePanelCoversTheBoosters) {
  DealtLevel level(1);
  level.Ui().showPanelPause();
  level.Game().Frames(1);
  for (const BoosterCase& booster : kBoosters) {
    EXPECT_FALSE(level.Game().Press(booster.button)) << booster.button;
  }
}

// [SECTION] Music and sound toggles

TEST(BoosterToggles, MusicAndSoundSwitchAndStoreTheirStateAndIcon) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.showPanelPause();
  level.Game().Frames(1);
  ASSERT_TRUE(level.Game().Press("PauseMusic"));
  EXPECT_EQ(level.Stored("countMusic"), 1);
  EXPECT_EQ(ui.spriteMusic->sprite, ui._spriteMusic[1]);
  ASSERT_TRUE(level.Game().Press("PauseMusic"));
  EXPECT_EQ(level.Stored("countMusic"), 0);
  EXPECT_EQ(ui.spriteMusic->sprite, ui._spriteMusic[0]);

  ASSERT_TRUE(level.Game().Press("PauseSound"));
  EXPECT_EQ(level.Stored("countSound"), 1);
  EXPECT_EQ(ui.spriteSound->sprite, ui._spriteSound[1]);
  ASSERT_TRUE(level.Game().Press("PauseSound"));
  EXPECT_EQ(level.Stored("countSound"), 0);
  EXPECT_EQ(ui.spriteSound->sprite, ui._spriteSound[0]);
}

}  // namespace

namespace {

// [SECTION] Spider and TriPeaks

bool HasObject(GameHarness& game, const char* name) { return game.Engine().Find(name) != nullptr; }

// Looks only for the presence of the objects by name. A booster the variant cannot use must be
// absent from the scene and not merely hidden or refused.
TEST(BoosterPlainTables, SpiderAndTripeaksShowTheHintAndUndoButtonsButNotTheKlondikeOnes) {
  for (const Enums::GameScenes variant : {Enums::GameScenes::Spider, Enums::GameScenes::Tripeaks}) {
    SCOPED_TRACE(static_cast<int>(variant));
    GameHarness game;
    game.Frames(1);
    game.OpenPlayScene(variant);
    game.Step(1.0f);
    EXPECT_TRUE(HasObject(game, "btnHint"));
    EXPECT_TRUE(HasObject(game, "btnUndo"));
    EXPECT_FALSE(HasObject(game, "btnMagic")) << "the wand needs the Klondike foundations";
    EXPECT_FALSE(HasObject(game, "btnSheff")) << "the shuffle needs the Klondike waste";
  }
}

// A Spider or TriPeaks table laid by hand: `playable` gets one card that the hint names and a tap
// plays; otherwise nothing on the table plays and the stock is empty.
struct PlainTableCase {
  // The two functions behind arrange let the same tests run on both variants. A test needs only
  // the returned card, and null tells it that the table has no move.
  const char* name;
  Enums::GameScenes variant;
  // Lays the table; returns the card that plays (null when nothing does).
  CardBehaviour* (*arrange)(testing_support::HandLaidTable&, bool playable);
};

using testing_support::TakeSuit;
using Suit = Enums::CardType;

// List index is rank minus one. Playable: the Five of Spades lies on a hidden Ten and fits on the
// Six of Spades in column B. Otherwise the Five faces the Three of Hearts, and as neither is one
// below the other, no move exists.
CardBehaviour* SpiderTable(testing_support::HandLaidTable& t, bool playable) {
  const auto spades = TakeSuit(Suit::Spade);
  const auto hearts = TakeSuit(Suit::Heart);
  // Without a move: two bottom cards that take nothing from each other (a bottom card never goes
  // to an empty column).
  if (playable) t.OnColumn(Id::TransformCards_A, *hearts[9], false);
  t.OnColumn(Id::TransformCards_A, *spades[4]);
  t.OnColumn(Id::TransformCards_B, *(playable ? spades[5] : hearts[2]));
  t.Mark();
  return playable ? spades[4] : nullptr;
}

// The pile to play on shows the Five of Clubs. The Six is next to it and plays; the Nine is not
// and does not. The hidden Ace beneath keeps the column from becoming empty, so playing the Six
// does not clear the table and end the game.
CardBehaviour* TripeaksTable(testing_support::HandLaidTable& t, bool playable) {
  const auto clubs = TakeSuit(Suit::Club);
  const auto hearts = TakeSuit(Suit::Heart);
  t.OnColumn(Id::TransformCards_A, *hearts[0], false);
  t.OnColumn(Id::TransformCards_A, *(playable ? clubs[5] : clubs[8]));
  testing_support::PlaceOn<ResultZone>(*clubs[4], Id::TransformCards_A, true);
  // The card laid as the top of the pile is also entered as cardSaveCache, since placing it by
  // hand goes past the normal play.
  GamePlay::Instance()->cardSaveCache = clubs[4];
  t.Mark();
  return playable ? clubs[5] : nullptr;
}

// GoogleTest finds this function through the parameter's type and prints the name with a failing
// test. Without it the output would be the raw bytes of the struct.
void PrintTo(const PlainTableCase& c, std::ostream* os) { *os << c.name; }

// HandLaidTable is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base class.
class PlainTableBoosters : public testing_support::HandLaidTable, public ::testing::WithParamInterface<PlainTableCase> {
 public:
  void SetUp() override { OpenForHand(GetParam().variant, 100, Enums::ModeGame::Hard); }
  int Stored(const char* key) { return game.Engine().settings().GetInt(key, -1); }
  // Needs both the visible notice and its exact text, because the text alone may remain from an
  // earlier message.
  bool NoticeSays(const std::string& text) { return ui->notifi->gameObject().activeSelf() && ui->notifi->text == text; }
};

TEST_P(PlainTableBoosters, AHintCostsOneWhenItShowsAndNothingWhenThereIsNone) {
  CardBehaviour* card = GetParam().arrange(*this, true);
  ASSERT_TRUE(card);
  ui->DoHint();
  EXPECT_TRUE(HintDisplay::Instance()->IsShowing);
  EXPECT_EQ(ui->numberHint, 4);
  EXPECT_EQ(Stored("numberHint"), 4);
  ui->DoHint();
  EXPECT_EQ(ui->numberHint, 4) << "a hint already showing is not paid again";
}

TEST_P(PlainTableBoosters, AHintWithNoMoveOnTheTableShowsItsNoticeAndCostsNothing) {
  GetParam().arrange(*this, false);
  // Hidden beforehand, so that a visible notice afterwards can only come from this hint.
  ui->notifi->gameObject().SetActive(false);
  ui->DoHint();
  EXPECT_FALSE(HintDisplay::Instance()->IsShowing);
  EXPECT_EQ(ui->numberHint, 5);
  EXPECT_TRUE(NoticeSays("No moves available"));
}

TEST_P(PlainTableBoosters, AnUndoTakesTheMoveBackForOneAndWithNothingLeftCostsNothing) {
  CardBehaviour* card = GetParam().arrange(*this, true);
  ASSERT_TRUE(card);
  // The card's pile is noted before the tap and compared twice: it must differ once the card has
  // been played and match again after the undo. This works for both variants, whether the card
  // goes to another column or leaves the columns.
  const Id from = PlayingZone::Instance()->GetIdTransform(card);
  TapNow(*card);
  game.Step(1.5f);
  ASSERT_NE(PlayingZone::Instance()->GetIdTransform(card), from) << "the card was played";
  // Hidden here so that the check after the first undo shows that a successful one gives no
  // notice. The second undo finds an empty history and must then bring it up.
  ui->notifi->gameObject().SetActive(false);
  ui->DoUndo();
  game.Step(1.0f);
  EXPECT_EQ(PlayingZone::Instance()->GetIdTransform(card), from) << "back where it was";
  EXPECT_EQ(ui->numberUndo, 4);
  EXPECT_EQ(Stored("numberUndo"), 4);
  EXPECT_FALSE(ui->notifi->gameObject().activeSelf());
  ui->DoUndo();
  EXPECT_EQ(ui->numberUndo, 4);
  EXPECT_TRUE(NoticeSays("Nothing to undo"));
}

// Runs each test above once per variant. The last argument names the runs after the case, and
// GoogleTest accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Variants, PlainTableBoosters,
                         ::testing::Values(PlainTableCase{"Spider", Enums::GameScenes::Spider, &SpiderTable},
                                           PlainTableCase{"Tripeaks", Enums::GameScenes::Tripeaks, &TripeaksTable}),
                         [](const ::testing::TestParamInfo<PlainTableCase>& info) { return info.param.name; });

// [SECTION] Undo pressed while a move flies
//
// The move in flight lands first. When its arrival ends the chance to take it back (it completed
// a Spider run, whose departure empties the history, or won the TriPeaks game) the undo takes no
// step and costs nothing, and the move keeps all it earned.

struct FlightCase {
  // Each case pairs a move with the table it must lead to. The start function returns while the
  // card is still on its way, so that the undo in the test meets a move in flight.
  const char* name;
  Enums::GameScenes variant;
  // Lays the table and starts the move, leaving it in flight.
  void (*start)(testing_support::HandLaidTable&);
  // What the table shows once everything has landed.
  void (*expect)(testing_support::HandLaidTable&);
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

void StartRunCompletingMove(testing_support::HandLaidTable& t) {
  Contains::TotalCardsAreUsing = 104;
  const auto spades = TakeSuit(Suit::Spade);
  const auto hearts = TakeSuit(Suit::Heart);
  t.OnColumn(Id::TransformCards_A, *hearts[9], false);
  // Lays the Spades from King down to Two, indexes 12 to 1, over a hidden Ten of Hearts. Only the
  // Ace is missing, and it waits on column B, so the tap below completes the run of thirteen.
  for (int rank = 13; rank >= 2; --rank) t.OnColumn(Id::TransformCards_A, *spades[static_cast<size_t>(rank - 1)]);
  t.OnColumn(Id::TransformCards_B, *hearts[4], false);
  t.OnColumn(Id::TransformCards_B, *spades[0]);
  t.Mark();
  t.TapNow(*spades[0]);
  // Two frames start the flight without finishing it. A longer wait would let the run leave before
  // undo is pressed, and the case would no longer test what it is meant to.
  t.game.Frames(2);
}

void ExpectTheRunLeft(testing_support::HandLaidTable&) {
  EXPECT_EQ(ResultZone::Instance()->GetTotalCards(Id::TransformCards_A), 13);
  // Thirteen cards at ten points each. The run's points stay, although undo was pressed before the
  // move had landed.
  EXPECT_EQ(Contains::Score, 130) << "every card of the run scored";
  EXPECT_EQ(PlayingZone::Instance()->GetTotalCards(Id::TransformCards_A), 1);
}

// The Ten of Hearts is the only card on the table and fits on the Nine of the pile, so its landing
// empties the table and wins the game.
void StartWinningPlay(testing_support::HandLaidTable& t) {
  const auto hearts = TakeSuit(Suit::Heart);
  t.OnColumn(Id::TransformCards_B, *hearts[9]);
  testing_support::PlaceOn<ResultZone>(*hearts[8], Id::TransformCards_A, true);
  GamePlay::Instance()->cardSaveCache = hearts[8];
  t.Mark();
  t.TapNow(*hearts[9]);
  t.game.Frames(2);
}

void ExpectTheWin(testing_support::HandLaidTable& t) {
  // The state is GameOver after a win too. The two cards on the pile are the Nine laid by hand and
  // the Ten that was played; had the undo taken effect, there would be one.
  EXPECT_EQ(t.State(), Enums::StateGame::GameOver);
  EXPECT_EQ(ResultZone::Instance()->GetTotalCards(Id::TransformCards_A), 2);
}

class UndoDuringAFlight : public testing_support::HandLaidTable, public ::testing::WithParamInterface<FlightCase> {
 public:
  void SetUp() override { OpenForHand(GetParam().variant, 100, Enums::ModeGame::Hard); }
};

// The step count is checked before the undo, so a step does exist when the button is pressed. It
// disappears only as the move lands, and the undo must decide whether to charge after that, not
// before.
TEST_P(UndoDuringAFlight, LandsTheMoveFirstAndCostsNothingWhenNoStepIsLeft) {
  GetParam().start(*this);
  ASSERT_GT(Steps(), 0) << "the move in flight has its undo step";
  ui->DoUndo();
  game.Step(3.0f);
  EXPECT_EQ(ui->numberUndo, 5);
  // The fallback is 5 here, so the check accepts both a count that was never stored and a stored
  // 5; only a charge makes it fail.
  EXPECT_EQ(game.Engine().settings().GetInt("numberUndo", 5), 5);
  GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(Variants, UndoDuringAFlight,
                         ::testing::Values(FlightCase{"SpiderMoveThatCompletesARun", Enums::GameScenes::Spider,
                                                      &StartRunCompletingMove, &ExpectTheRunLeft},
                                           FlightCase{"TripeaksWinningPlay", Enums::GameScenes::Tripeaks,
                                                      &StartWinningPlay, &ExpectTheWin}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) { return info.param.name; });

}  // namespace
