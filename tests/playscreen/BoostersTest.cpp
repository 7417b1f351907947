// The boosters' buttons, their buy panel, the hint and undo boosters and the sound toggles,
// on a Klondike level played by taps, and the gate that keeps every booster free outside play.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "engine/Engine.h"
#include "playscreen/PlayScreenKit.h"
#include "rules/klondike/KlondikeLaws.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;
using testing_support::KlondikeLevel;

// A dealt level, ready for the player's taps.
class DealtLevel {
 public:
  // Dealing takes the same path as a player, through the StartGame button. The checks are EXPECT
  // because gtest's ASSERT macros return from the function and cannot be used in a constructor, so
  // a failed start is recorded and the test body still runs.
  explicit DealtLevel(int level) : play(level) {
    play.game.Step(1.0f);
    EXPECT_TRUE(play.game.Press("StartGame"));
    // The state is polled one frame at a time because the deal takes a number of frames that is
    // not fixed here. The cap of 600 turns a deal that never finishes into a failed expectation
    // instead of an endless loop.
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) {
      play.game.Frames(1);
    }
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    play.game.Step(0.6f);
  }
  UIBehaviours& Ui() { return *play.ui; }
  GameHarness& Game() { return play.game; }
  // The default of -1 is a value no counter here takes, so a key that was never written can be
  // told from a stored 0.
  int Stored(const char* key) { return play.game.Engine().settings().GetInt(key, -1); }
  // An empty reference counts as inactive, so an expectation of false also passes when the object
  // does not exist.
  bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

  KlondikeLevel play;
};

// One row of the booster table. The count is a pointer to member, so a loop can read or set the
// matching counter as ui.*booster.count whichever booster it is on. The item number is the
// expected numberItem and also the index into buyItem and titleItem.
struct BoosterCase {
  const char* button;
  int UIBehaviours::*count;
  int item;
  const char* price;
  const char* description;
};

// Rows stand in item order, 0 to 3. The prices are text because they are compared with the label
// on the panel, while the coin arithmetic in the purchase tests uses the same amounts as numbers.
const std::array<BoosterCase, 4> kBoosters = {{
    {"btnMagic", &UIBehaviours::numberMagic, 0, "30", "Open the next card immediately"},
    {"btnSheff", &UIBehaviours::numberSheff, 1, "25", "Shuffle all the face down cards"},
    {"btnHint", &UIBehaviours::numberHint, 2, "20", "Playable cards are highlighted"},
    {"btnUndo", &UIBehaviours::numberUndo, 3, "20", "Return to the previous state"},
}};

// [SECTION] The buy panel

TEST(BoosterBuyPanel, ABoosterWithNoneLeftOpensTheBuyPanelOnItselfAndDoesNothingElse) {
  // Each pass builds its own level, so a panel opened or a count zeroed for one booster cannot
  // leak into the next.
  for (const BoosterCase& booster : kBoosters) {
    SCOPED_TRACE(booster.button);
    DealtLevel level(1);
    UIBehaviours& ui = level.Ui();
    ASSERT_TRUE(level.Game().Press("StockButton"));  // something undo could take back
    level.Game().Step(0.6f);
    ui.*booster.count = 0;
    // Taken after the draw, so a later match shows that the press neither took the draw back nor
    // moved a card out of the stock.
    const int stock = HintZone::Instance()->GetTotalCards(Id::TransformCards_A);
    ASSERT_TRUE(level.Game().Press(booster.button));
    EXPECT_TRUE(level.Active(ui.panelBuyItem));
    EXPECT_FALSE(level.Active(ui.panelMagic));
    EXPECT_EQ(ui.numberItem, booster.item);
    EXPECT_EQ(ui.txtPriceBuyItem->text, booster.price);
    EXPECT_EQ(ui.txtTitleItem->text, booster.description);
    // Exactly one icon and one title may show. For btnHint the item is 2, so index 2 must be
    // active and 0, 1 and 3 inactive.
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(ui.buyItem[static_cast<size_t>(j)]->gameObject().activeSelf(), j == booster.item);
      EXPECT_EQ(ui.titleItem[static_cast<size_t>(j)]->gameObject().activeSelf(), j == booster.item);
    }
    EXPECT_EQ(ui.*booster.count, 0);
    EXPECT_FALSE(HintDisplay::Instance()->IsShowing);
    EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_A), stock);
    // The draw is still in the history, so an undo with a count of zero did not use up the step it
    // could have taken back.
    EXPECT_NE(UndoSystem::Instance()->LastStep(), 0u);
    ASSERT_TRUE(level.Game().Press("Cancel"));
    EXPECT_FALSE(level.Active(ui.panelBuyItem));
  }
}

// Setting the field alone does not redraw the badge, so showUndo has to run before the badge and
// the plus button are checked. Add4 belongs to the undo, whose item number is 3: the plus buttons
// count from one, the items from zero.
TEST(BoosterBuyPanel, TheCountBadgeGivesWayToThePlusButtonThatOpensThePanel) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.numberUndo = 0;
  ui.showUndo();
  EXPECT_FALSE(ui.imageUndo->gameObject().activeSelf());
  EXPECT_TRUE(ui.addUndo->gameObject().activeSelf());
  EXPECT_EQ(ui.txtnumberUndo->text, "0");
  ASSERT_TRUE(level.Game().Press("Add4"));
  EXPECT_TRUE(level.Active(ui.panelBuyItem));
  EXPECT_EQ(ui.numberItem, UIBehaviours::kItemUndo);
  // The price is also held as a number, and it must agree with the "20" on the label for the undo.
  EXPECT_EQ(ui.countBuy, 20);
}

// The hint costs 20, so 19 coins is the nearest amount that must be refused. The coins are set
// both in the field and in the settings, so a change to either one would show.
TEST(BoosterBuyPanel, APurchaseWithTooFewCoinsIsRefusedAndPaysNothing) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.coins = 19;
  level.Game().Engine().settings().SetInt("numberCoin", 19);
  ui.numberHint = 0;
  ui.showHint();
  ASSERT_TRUE(level.Game().Press("Add3"));
  ASSERT_TRUE(level.Game().Press("Buy"));
  EXPECT_EQ(ui.coins, 19);
  EXPECT_EQ(level.Stored("numberCoin"), 19);
  EXPECT_EQ(ui.numberHint, 0);
  // A refusal swaps the two inner panels, the offer and the video, while the outer panelBuyItem
  // stays open around them. That is why "No" can bring the offer back without pressing the plus
  // button again.
  EXPECT_FALSE(level.Active(ui.buytiemPanelItem));
  EXPECT_TRUE(level.Active(ui.watchPanelItem)) << "a video for coins is offered instead";
  EXPECT_TRUE(level.Active(ui.panelBuyItem));

  // The video pays nothing when none is ready; "Back" returns to the offer.
  ASSERT_TRUE(level.Game().Press("Watch"));
  EXPECT_TRUE(ui.txtNotifyCoins->gameObject().activeSelf());
  EXPECT_EQ(ui.coins, 19);
  ASSERT_TRUE(level.Game().Press("No"));
  EXPECT_TRUE(level.Active(ui.buytiemPanelItem));
  EXPECT_FALSE(level.Active(ui.watchPanelItem));
}

// Opening the panel for the wand and cancelling must not leave the wand selected. With 45 coins
// the shuffle at 25 leaves 20, whereas a wrongly sold wand at 30 would leave 15 and raise
// numberMagic.
TEST(BoosterBuyPanel, BuySellsTheBoosterLastShownUntilTheCoinsRunOut) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  ui.coins = 45;
  ui.numberMagic = 0;
  ui.numberSheff = 0;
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
  // Now 20 coins face a price of 25, so the second press changes no count and turns to the video
  // offer.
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
  // A new level starts with five hints, so the first one leaves 4 in the field, in the settings
  // and on the badge.
  ASSERT_TRUE(level.Game().Press("btnHint"));
  ASSERT_TRUE(hint->IsShowing);
  EXPECT_EQ(ui.numberHint, 4);
  EXPECT_EQ(level.Stored("numberHint"), 4);
  EXPECT_EQ(ui.txtnumberHint->text, "4");

  // While it shows, another press neither restarts it nor costs anything.
  level.Game().Step(3.0f);
  EXPECT_TRUE(hint->IsShowing);
  ASSERT_TRUE(level.Game().Press("btnHint"));
  EXPECT_EQ(ui.numberHint, 4);

  // Any tap that acts on the table should end the hint, and drawing from the stock is the simplest
  // one. The hint is checked a frame later, once the tap has been handled.
  ASSERT_TRUE(level.Game().Press("StockButton"));
  level.Game().Frames(1);
  EXPECT_FALSE(hint->IsShowing);
  EXPECT_FALSE(hint->holder->activeSelf());
  // Hiding the holder is not enough: work still scheduled under the hint's tag would go on running
  // for a hint that has ended.
  EXPECT_EQ(level.Game().Engine().scheduler.CountTag(Enums::TagName(Enums::Tags::GameHint)), 0);
}

TEST(BoosterHint, NoMoveToHintCostsNothing) {
  DealtLevel level(1);
  UIBehaviours& ui = level.Ui();
  // An empty table has no move to hint.
  for (Id id : {Id::TransformCards_A, Id::TransformCards_B}) HintZone::Instance()->RemoveCardListPlay(id);
  // Seven ids for Klondike's seven columns; the run goes from E straight to G.
  for (Id id : {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D,
                Id::TransformCards_E, Id::TransformCards_G, Id::TransformCards_H}) {
    PlayingZone::Instance()->RemoveCardListPlay(id);
  }
  // The press itself succeeds, since the button is there. What must not happen is the charge, so
  // the count stays at 5 and the notice appears instead.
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
    // The band is looked up after the level has started, because the start sets randomLevel and
    // levels such as 42 and 99 depend on it.
    const KLONDIKE::LevelBand band = KLONDIKE::BandOf(levelNumber, ui.randomLevel);
    ASSERT_NE(band.band, 0);
    auto stock = HintZone::Instance();
    const int before = stock->GetTotalCards(Id::TransformCards_A);
    ASSERT_TRUE(level.Game().Press("StockButton"));
    // The draw is given a second to finish, so the stock count is final before it is compared and
    // before the undo is pressed.
    level.Game().Step(1.0f);
    // One tap moves drawCount cards. In a band that draws three, a stock of 24 would go to 21, and
    // a single undo must bring back all three.
    ASSERT_EQ(stock->GetTotalCards(Id::TransformCards_A), before - band.drawCount);
    ASSERT_TRUE(level.Game().Press("btnUndo"));
    EXPECT_EQ(ui.numberUndo, 4);
    EXPECT_EQ(level.Stored("numberUndo"), 4);
    level.Game().Step(1.0f);
    EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_A), before);
    // The draw was the first of the level, so taking it back leaves the waste empty.
    EXPECT_EQ(stock->GetTotalCards(Id::TransformCards_B), 0);
    EXPECT_TRUE(ui.listHint.empty());
    EXPECT_EQ(ui.count, 0) << "the chain is used up";
    EXPECT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  }
}

// A fresh deal has an empty history. The stored key still reads as the default -1, which shows
// that not even the unchanged count of 5 was written.
TEST(BoosterUndo, AnUndoWithNothingToTakeBackCostsNothing) {
  DealtLevel level(1);
  ASSERT_EQ(UndoSystem::Instance()->LastStep(), 0u);
  ASSERT_TRUE(level.Game().Press("btnUndo"));
  EXPECT_EQ(level.Ui().numberUndo, 5);
  EXPECT_EQ(level.Stored("numberUndo"), -1) << "nothing was written";
}

// [SECTION] Outside play every booster is free

enum class Moment { Dealing, Won, OutOfMoves, Paused };

TEST(BoosterGate, NoBoosterActsOrCostsWhileTheGameIsNotInPlay) {
  for (const Moment moment : {Moment::Dealing, Moment::Won, Moment::OutOfMoves}) {
    for (const BoosterCase& booster : kBoosters) {
      SCOPED_TRACE(std::string(booster.button) + " at moment " + std::to_string(static_cast<int>(moment)));
      DealtLevel level(1);
      UIBehaviours& ui = level.Ui();
      // The draw gives the undo something to take back. Without it an unchanged history would
      // prove nothing, since an undo with no step is refused anyway.
      ASSERT_TRUE(level.Game().Press("StockButton"));
      level.Game().Step(0.6f);
      const uint64_t history = UndoSystem::Instance()->LastStep();
      const int waste = HintZone::Instance()->GetTotalCards(Id::TransformCards_B);
      // Dealing is set through the game state, while a won or lost level is marked just by its
      // flag on the screen. The gate therefore has to look at both, not at the state alone.
      if (moment == Moment::Dealing) testing_support::SetState(Enums::StateGame::Start);
      if (moment == Moment::Won) ui.gameWin = true;
      if (moment == Moment::OutOfMoves) ui.gameOver = true;
      // Here the button can be pressed and its handler declines. Under the pause panel the press
      // itself fails.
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

TEST(BoosterGate, ThePausePanelCoversTheBoosters) {
  DealtLevel level(1);
  // The panel is opened directly, and a frame passes before the buttons are tried. Press returns
  // false for a button the panel covers, so no handler runs at all.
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

TEST(BoosterPlainTables, SpiderAndTripeaksOfferTheHintAndTheUndoThroughTheirOwnRules) {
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
    UIBehaviours& ui = *UIBehaviours::Instance();
    // These variants do not go through the start button here, so the state is set by hand;
    // otherwise the gate would refuse both boosters.
    testing_support::SetState(Enums::StateGame::Playing);
    // Two spades are put on separate columns to give the hint a table to examine. They are placed
    // directly, not by a move, so they leave no undo step behind.
    auto spades = testing_support::TakeSuit(Enums::CardType::Spade);
    testing_support::PlaceOnColumn(*spades[4], Id::TransformCards_A, true);
    testing_support::PlaceOnColumn(*spades[3], Id::TransformCards_B, true);
    ui.DoHint();
    // Whatever the variant's rules make of this table, a hint costs one exactly when it shows.
    EXPECT_EQ(HintDisplay::Instance()->IsShowing, ui.numberHint == 4);
    ui.DoUndo();
    EXPECT_EQ(ui.numberUndo, 5) << "nothing to take back yet";
  }
}

}  // namespace
