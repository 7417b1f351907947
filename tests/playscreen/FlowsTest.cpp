// The play-scene flows: restart, pause, the exit question and the ways out of the scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>
#include <string>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "playscreen/PlayScreenKit.h"
#include "screens/DialogMessage.h"
#include "screens/DialogSystem.h"
#include "support/KilledProcess.h"

namespace {

using testing_support::GameHarness;
using testing_support::KlondikeLevel;
using Id = Enums::IdTransformCard;

// The message dialog as a bare component with its two texts, so a test can read the question
// and answer it.
engine::Prefab MessageTemplate() {
  // The dialog's two text fields are filled here with child objects. The tests read them through
  // UITitle and UIMessage, so both must be set before a question is asked.
  return {"DialogMessage", [](engine::GameObject& object) {
            DialogMessage& dialog = object.AddComponent<DialogMessage>();
            dialog.UITitle = object.GetEngine().CreateObject("Title", &object.transform).AddComponent<engine::Text>();
            dialog.UIMessage =
                object.GetEngine().CreateObject("Message", &object.transform).AddComponent<engine::Text>();
          }};
}

// Call this once a play scene is open, because it dereferences the DialogSystem instance, and
// before the code that asks the question.
void GiveMessageDialog() { DialogSystem::Instance()->templateMessage = MessageTemplate(); }

// The player's accept of the question on screen.
void AcceptMessage() {
  // A failed assertion in this helper marks the test as failed but returns only from the helper,
  // so the calling test carries on.
  auto dialog = DialogSystem::Instance()->dialogMessage;
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->OnYes);
  // The handler is copied out first. Accepting can close the dialog or start a scene load, and the
  // local copy stays valid while it runs even if the dialog's own field is cleared.
  auto accept = dialog->OnYes;
  accept();
}

// Brings a new level from its start panel to the Playing state. The first second lets the start
// panel come up so that StartGame can be pressed.
void StartLevel(KlondikeLevel& play) {
  play.game.Step(1.0f);
  ASSERT_TRUE(play.game.Press("StartGame"));
  // Stops on the first frame in which the level is playing. The limit of 600 frames turns a level
  // that never starts into a failed assertion instead of an endless loop.
  for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) {
    play.game.Frames(1);
  }
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
}

// Reads the stored value, not the heart field of the screen. A store that was never written counts
// as 5, so an untouched game and one that stored 5 look the same here.
int StoredHearts(GameHarness& game) { return game.Engine().settings().GetInt("numberHeart", 5); }

// Accepts either outcome of asking for the menu: the scene changed, or the engine logged that it
// has no such scene. The capture must therefore exist before the step that leaves.
bool MenuAsked(GameHarness& game, const engine::LogCapture& log) {
  return game.Scene() == "Menus" || log.ContainsError("no scene named 'Menus'");
}

bool IsListed(GameHarness& game, const std::string& name) {
  for (const engine::ButtonInfo& button : engine::ListButtons(game.Engine())) {
    if (button.name == name) return true;
  }
  return false;
}

// [SECTION] The ways out of a play scene

enum class Load { Reload, Menus };

// One row of the table below. With started false the way is taken from the start panel.
// heartsTaken is subtracted from the hearts held before leaving, and deckRebuilt says whether the
// old card objects must be gone afterwards.
struct WayOut {
  const char* name;
  bool started;
  std::function<void(KlondikeLevel&)> leave;
  int heartsTaken;
  bool deckRebuilt;
  Load load;
};

TEST(Flows, EveryWayOutCostsItsHeartRebuildsItsDeckAndLoadsItsScene) {
  const WayOut ways[] = {
      {"restart at once", true, [](KlondikeLevel& p) { p.ui->DoNewGame(false); }, 0, true, Load::Reload},
      {"restart confirmed", true,
       [](KlondikeLevel& p) {
         p.ui->DoNewGame(true);
         AcceptMessage();
       },
       0, false, Load::Reload},
      {"menu confirmed", true,
       [](KlondikeLevel& p) {
         p.ui->DoSelectMenu();
         AcceptMessage();
       },
       0, false, Load::Menus},
      {"menu before the level started", false, [](KlondikeLevel& p) { ASSERT_TRUE(p.game.Press("PlayMenu")); }, 0,
       false, Load::Menus},
      {"pause menu, then Yes", true,
       [](KlondikeLevel& p) {
         ASSERT_TRUE(p.game.Press("Pause"));
         ASSERT_TRUE(p.game.Press("PauseMenu"));
         ASSERT_TRUE(p.game.Press("Yes"));
       },
       1, true, Load::Menus},
      {"pause replay, then Yes", true,
       [](KlondikeLevel& p) {
         ASSERT_TRUE(p.game.Press("Pause"));
         ASSERT_TRUE(p.game.Press("PauseReplay"));
         ASSERT_TRUE(p.game.Press("Yes"));
       },
       1, true, Load::Reload},
  };
  // Each row gets its own level, so hearts, cards and panels left by one way out cannot affect the
  // next.
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    engine::LogCapture log;
    KlondikeLevel play(5);
    GiveMessageDialog();
    if (way.started) {
      StartLevel(play);
    } else {
      play.game.Step(1.0f);
    }
    const int hearts = play.ui->heart;
    // These two references outlive what they point to and turn false once it is destroyed. That is
    // how the checks below tell a rebuilt deck from a kept one and a reloaded scene from the old
    // one.
    engine::Ref<CardBehaviour> card = PoolSystem::Instance()->ItemProperties.front();
    engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
    way.leave(play);
    // The load is only requested by the way out; this frame lets it take place.
    play.game.Frames(1);

    // With 5 hearts at the start, "pause menu, then Yes" must leave 5 - 1 = 4 in the store, while
    // "restart confirmed" must leave 5 - 0 = 5.
    EXPECT_EQ(StoredHearts(play.game), hearts - way.heartsTaken);
    // The deck is checked apart from the scene: "restart confirmed" reloads the scene yet keeps
    // its cards, while "pause menu, then Yes" rebuilds the deck on its way to the menu.
    EXPECT_EQ(static_cast<bool>(card), !way.deckRebuilt) << "the same card objects unless the deck was rebuilt";
    EXPECT_EQ(play.game.Engine().time.timeScale, 1.0f);
    if (way.load == Load::Reload) {
      EXPECT_FALSE(screen) << "the play scene was loaded again";
      EXPECT_EQ(play.game.Scene(), "KlondikeSolitaire");
      ASSERT_TRUE(UIBehaviours::Instance());
      EXPECT_EQ(UIBehaviours::Instance()->heart, hearts - way.heartsTaken) << "the new scene reads the stored hearts";
    } else {
      EXPECT_TRUE(MenuAsked(play.game, log));
    }
  }
}

TEST(Flows, LeavingFromThePausePanelEndsTheFlyingMarkersAndTheGameBeforeTheLoad) {
  for (const char* button : {"PauseMenu", "PauseReplay"}) {
    KlondikeLevel play(5);
    StartLevel(play);
    ASSERT_TRUE(play.game.Press("Pause"));
    ASSERT_TRUE(play.game.Press(button));
    engine::GameObject* yes = play.game.Engine().Find("Yes");
    ASSERT_NE(yes, nullptr);
    // The handler is called directly with the Yes object, and no frame is run before the checks.
    // They see what the handler itself has done while the old screen is still there to be read.
    play.ui->addItem(*yes);
    EXPECT_EQ(play.ui->countDieDiamond, 1) << button;
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::None);
    EXPECT_EQ(play.game.Engine().time.timeScale, 1.0f);
    EXPECT_FALSE(play.ui->panelExit->activeSelf());
    EXPECT_FALSE(play.ui->spriteBack->activeSelf());
  }
}

TEST(Flows, TheQuestionsNameTheVariantAndChangeNothingUntilAccepted) {
  struct Case {
    Enums::GameScenes variant;
    const char* title;
  };
  for (const Case c :
       {Case{Enums::GameScenes::Klondike, "VARLO KLONDIKE"}, Case{Enums::GameScenes::Spider, "VARLO SPIDER"},
        Case{Enums::GameScenes::Tripeaks, "VARLO TRIPEAKS"}}) {
    GameHarness game;
    game.OpenPlayScene(c.variant);
    game.Step(1.0f);
    GiveMessageDialog();
    UIBehaviours& ui = *UIBehaviours::Instance();
    const Enums::StateGame state = GameManager::Instance()->stateGame;
    ui.DoNewGame(true);
    auto dialog = DialogSystem::Instance()->dialogMessage;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->UITitle->text, c.title);
    EXPECT_EQ(dialog->UIMessage->text, "Would you like to play again?");
    // With no handler for No or for closing, turning the question down has nothing to run, so the
    // game stays as it was.
    EXPECT_FALSE(dialog->OnNo);
    EXPECT_FALSE(dialog->OnClose);
    // The second question is asked while the first is still unanswered. The dialog reference taken
    // earlier must then show the new text, so the same dialog is reused.
    ui.DoSelectMenu();
    game.Frames(2);
    EXPECT_EQ(dialog->UIMessage->text, "Would you like to back to the menu?");
    EXPECT_EQ(GameManager::Instance()->stateGame, state);
    EXPECT_EQ(game.Engine().time.timeScale, 1.0f);
    EXPECT_FALSE(game.Engine().IsSceneLoadPending());
  }
}

// A Spider game past its difficulty question, dealing.
void OpenSpider(GameHarness& game) {
  game.OpenPlayScene(Enums::GameScenes::Spider);
  game.Step(1.0f);
  // Press returns false when the button is not there, so a game without the difficulty question
  // simply goes on.
  if (game.Press("MediumMode")) game.Step(1.0f);
}

// [SECTION] Pause panel

TEST(Flows, PauseStopsGameTimeWhileItsPanelStillAnimatesAndResumeRestoresIt) {
  KlondikeLevel play(5);
  StartLevel(play);
  play.game.Step(2.0f);
  ASSERT_TRUE(play.game.Press("Pause"));
  EXPECT_TRUE(play.ui->panelPause->activeSelf());
  EXPECT_EQ(play.game.Engine().time.timeScale, 0.0f);
  // The clock is compared for exact equality after three more seconds: at a time scale of 0
  // nothing may be added to it, not even a rounding error.
  const float clock = Contains::Time;
  play.game.Step(3.0f);
  EXPECT_EQ(Contains::Time, clock) << "the play clock stands still";
  engine::Transform* card = play.ui->panelPause->transform.Find("Panel");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->localScale.x, 1.0f) << "the pop-in ran on real time";

  ASSERT_TRUE(play.game.Press("PauseResume"));
  EXPECT_FALSE(play.ui->panelPause->activeSelf());
  EXPECT_EQ(play.game.Engine().time.timeScale, 1.0f);
}

TEST(Flows, NoPauseOnceTheLevelIsWonOrOutOfMoves) {
  for (const bool won : {true, false}) {
    KlondikeLevel play(5);
    StartLevel(play);
    (won ? play.ui->gameWin : play.ui->gameOver) = true;
    // The press itself must succeed. The button is still reachable, so it is the pause action that
    // has to refuse, leaving the panel closed and the time scale at 1.
    ASSERT_TRUE(play.game.Press("Pause"));
    EXPECT_FALSE(play.ui->panelPause->activeSelf()) << (won ? "won" : "out of moves");
    EXPECT_EQ(play.game.Engine().time.timeScale, 1.0f);
  }
}

TEST(Flows, NothingUnderThePausePanelTakesInput) {
  KlondikeLevel play(5);
  StartLevel(play);
  auto tableau = PlayingZone::Instance();
  CardBehaviour* top = tableau->GetTheLastCard(Id::TransformCards_H).Get();
  ASSERT_NE(top, nullptr);
  // The card's parent is its column, so comparing parents later shows whether the drag moved the
  // card to another pile.
  engine::Transform* column = top->transform().parent();
  const int waste = HintZone::Instance()->GetTotalCards(Id::TransformCards_B);
  const int moves = play.ui->move;
  ASSERT_TRUE(play.game.Press("Pause"));

  // Buttons are checked by name, and cards and piles by real taps and a drag at their positions,
  // since the two kinds of input may be blocked separately.
  EXPECT_FALSE(IsListed(play.game, "StockButton"));
  EXPECT_FALSE(IsListed(play.game, "btnHint"));
  EXPECT_FALSE(IsListed(play.game, "Pause"));
  play.game.TapAt(testing_support::VisibleStripOf(*top));
  play.game.TapAt(HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  play.game.Drag(top->gameObject(), ResultZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  // Gives a move or a draw that slipped through time to show before the counts are compared.
  play.game.Step(0.5f);
  EXPECT_EQ(top->transform().parent(), column) << "the card stayed on its column";
  EXPECT_EQ(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), waste) << "nothing was drawn";
  EXPECT_EQ(play.ui->move, moves);

  ASSERT_TRUE(play.game.Press("PauseResume"));
  // Repeats the stock tap from above without the panel. Without this step, a tap at a wrong
  // position would also draw nothing and the checks above would pass for the wrong reason.
  play.game.TapAt(HintZone::Instance()->GetDefaultPosition(Id::TransformCards_A));
  play.game.Step(1.5f);
  EXPECT_GT(HintZone::Instance()->GetTotalCards(Id::TransformCards_B), waste) << "the same tap draws once unpaused";
}

// [SECTION] Exit question

TEST(Flows, TheExitQuestionAsksInItsModeAndNoExitGoesBackToThePause) {
  struct Case {
    const char* button;
    int type;
    const char* title;
    const char* question;
  };
  const Case cases[] = {
      {"PauseMenu", 1, "Menu", "You really want to exit the game ?. You will be lost 1"},
      {"PauseReplay", 2, "Replay", "You want to play the game again ?. You will be lost 1"},
  };
  for (const Case& c : cases) {
    KlondikeLevel play(5);
    StartLevel(play);
    ASSERT_TRUE(play.game.Press("Pause"));
    ASSERT_TRUE(play.game.Press(c.button));
    EXPECT_FALSE(play.ui->panelPause->activeSelf());
    EXPECT_TRUE(play.ui->panelExit->activeSelf());
    // Both buttons open the same exit panel, and type records which one did: 1 for the menu, 2 for
    // the replay.
    EXPECT_EQ(play.ui->type, c.type);
    EXPECT_EQ(play.ui->txtMenu->text, c.title);
    EXPECT_EQ(play.ui->txtReplay->text, c.question);
    EXPECT_EQ(play.game.Engine().time.timeScale, 0.0f) << "still paused under the question";

    // No leads back to the pause panel and not into the game, so the time scale has to stay 0 here
    // as well.
    ASSERT_TRUE(play.game.Press("NoExit"));
    EXPECT_FALSE(play.ui->panelExit->activeSelf());
    EXPECT_TRUE(play.ui->panelPause->activeSelf());
    EXPECT_EQ(play.game.Engine().time.timeScale, 0.0f);
    EXPECT_EQ(StoredHearts(play.game), 5);
    EXPECT_FALSE(play.game.Engine().IsSceneLoadPending());
  }
}

TEST(Flows, YesTakesNoHeartDuringUnlimitedHeartsOrWhenNoneIsLeft) {
  struct Case {
    int hearts;
    int numberFull;
    int left;
  };
  // With 3 hearts and numberFull 1, all 3 stay. With 0 hearts the count must not fall to -1. The
  // last case is the counterpart: 1 heart and numberFull 0 gives 1 - 1 = 0.
  for (const Case c : {Case{3, 1, 3}, Case{0, 0, 0}, Case{1, 0, 0}}) {
    KlondikeLevel play(5);
    StartLevel(play);
    // Hearts and numberFull are set both on the screen and in the store, so the two agree
    // whichever one is read.
    play.ui->heart = c.hearts;
    play.ui->numberFull = c.numberFull;
    play.game.Engine().settings().SetInt("numberHeart", c.hearts);
    play.game.Engine().settings().SetInt("numberFull", c.numberFull);
    ASSERT_TRUE(play.game.Press("Pause"));
    ASSERT_TRUE(play.game.Press("PauseReplay"));
    ASSERT_TRUE(play.game.Press("Yes"));
    EXPECT_EQ(StoredHearts(play.game), c.left) << c.hearts << " hearts, numberFull " << c.numberFull;
    EXPECT_EQ(play.game.Scene(), "KlondikeSolitaire");
  }
}

// The pause button works for a moment after the scene loads, before the start panel covers the
// table: a replay from there restarts a level that never began, so it costs no heart.
TEST(Flows, AReplayBeforeTheLevelStartedCostsNoHeart) {
  KlondikeLevel play(5);
  play.game.Frames(3);
  // randomLevel is still 0 as long as no level has started, which confirms that the three frames
  // did not go too far.
  ASSERT_EQ(play.ui->randomLevel, 0);
  const int hearts = StoredHearts(play.game);
  engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
  ASSERT_TRUE(play.game.Press("Pause"));
  ASSERT_TRUE(play.game.Press("PauseReplay"));
  // The question may or may not appear this early. Either is accepted, as long as the replay
  // happens and the hearts stay the same.
  if (IsListed(play.game, "Yes")) {
    ASSERT_TRUE(play.game.Press("Yes"));
  }
  play.game.Frames(1);
  EXPECT_EQ(StoredHearts(play.game), hearts);
  EXPECT_FALSE(screen) << "the level starts again";
  EXPECT_EQ(play.game.Scene(), "KlondikeSolitaire");
  EXPECT_EQ(play.game.Engine().time.timeScale, 1.0f);
}

// A game counts as played once its cards were dealt.
TEST(Flows, ALevelLeftFromItsStartPanelCountsNoGamePlayed) {
  // The sum over the three difficulties rises whichever of them the game is counted under. Compare
  // it before and after, because the counters are static and may hold earlier games.
  const auto played = [] {
    return PlayerData::playerPropertiesEasy.totalPlayed + PlayerData::playerPropertiesMedium.totalPlayed +
           PlayerData::playerPropertiesHard.totalPlayed;
  };
  {
    KlondikeLevel play(5);
    play.game.Step(1.0f);
    // The difficulty an earlier level was played at is still in force on the start panel.
    GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Medium);
    const int before = played();
    ASSERT_TRUE(play.game.Press("PlayMenu"));
    play.game.Frames(1);
    EXPECT_EQ(played(), before) << "nothing was dealt";
  }
  KlondikeLevel play(5);
  GiveMessageDialog();
  StartLevel(play);
  // Counterpart to the block above: a level that was dealt and then left must add exactly one.
  const int before = played();
  play.ui->DoSelectMenu();
  AcceptMessage();
  play.game.Frames(1);
  EXPECT_EQ(played(), before + 1);
}

TEST(Flows, AStartRefusedForWantOfHeartsLeavesWithoutAQuestion) {
  engine::LogCapture log;
  KlondikeLevel play(5);
  play.game.Step(1.0f);
  play.ui->heart = 0;
  ASSERT_TRUE(play.game.Press("StartGame"));
  // The button took the press, but no level was chosen, so the start was refused.
  ASSERT_EQ(play.ui->randomLevel, 0);
  ASSERT_TRUE(play.game.Press("Cancel"));
  EXPECT_TRUE(play.ui->panelPlay->activeSelf()) << "cancelled from the start panel, the player stays on it";
  EXPECT_EQ(DialogSystem::Instance()->gameOverRequests, 0) << "no lost panel for a level never played";
  engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
  ASSERT_TRUE(play.game.Press("PlayMenu"));
  // The screen may already be gone with its scene. It is tested first so that the panel is read
  // only while the screen exists.
  EXPECT_TRUE(!screen || !screen->panelExit->activeSelf()) << "no exit question";
  EXPECT_TRUE(MenuAsked(play.game, log));
}

TEST(Flows, SpiderLeavesForTheMenuAtOnceButAsksBeforeAReplayThatCostsAHeart) {
  {
    engine::LogCapture log;
    GameHarness game;
    OpenSpider(game);
    ASSERT_TRUE(game.Press("Pause"));
    ASSERT_TRUE(game.Press("PauseMenu"));
    EXPECT_TRUE(MenuAsked(game, log));
    EXPECT_EQ(StoredHearts(game), 5);
  }
  GameHarness game;
  OpenSpider(game);
  engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
  ASSERT_TRUE(game.Press("Pause"));
  ASSERT_TRUE(game.Press("PauseReplay"));
  EXPECT_TRUE(screen->panelExit->activeSelf());
  ASSERT_TRUE(game.Press("Yes"));
  game.Frames(1);
  // The store starts at its default of 5, so one replay leaves 4, against 5 for the menu above.
  EXPECT_EQ(StoredHearts(game), 4);
  EXPECT_FALSE(screen);
  EXPECT_EQ(game.Scene(), "SpiderSolitaire");
}

// Spider and TriPeaks leave for the menu at once through the pause panel, so their Home button
// may ask through the message dialog without opening a way around a heart.
TEST(Flows, TheHomeButtonOfSpiderAndTripeaksAsksBeforeTheMenuAndTakesNoHeart) {
  for (const Enums::GameScenes variant : {Enums::GameScenes::Spider, Enums::GameScenes::Tripeaks}) {
    const std::string scene = Enums::SceneName(variant);
    SCOPED_TRACE(scene);
    {
      GameHarness game;
      game.OpenPlayScene(variant);
      game.Step(1.0f);
      if (game.Press("MediumMode")) game.Step(1.0f);
      GiveMessageDialog();
      // The state is remembered instead of named, because the variants need not be in the same
      // state at this point.
      const Enums::StateGame state = GameManager::Instance()->stateGame;
      ASSERT_TRUE(game.Press("btnHome"));
      auto dialog = DialogSystem::Instance()->dialogMessage;
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->UIMessage->text, "Would you like to back to the menu?");
      dialog->DoNo();
      // Leaves time for a load wrongly started by No to show up.
      game.Step(0.5f);
      EXPECT_EQ(game.Scene(), scene);
      EXPECT_FALSE(game.Engine().IsSceneLoadPending());
      EXPECT_EQ(GameManager::Instance()->stateGame, state);
      EXPECT_EQ(StoredHearts(game), 5);
    }
    engine::LogCapture log;
    GameHarness game;
    game.OpenPlayScene(variant);
    game.Step(1.0f);
    if (game.Press("MediumMode")) game.Step(1.0f);
    GiveMessageDialog();
    ASSERT_TRUE(game.Press("btnHome"));
    AcceptMessage();
    game.Frames(2);
    EXPECT_TRUE(MenuAsked(game, log));
    EXPECT_EQ(StoredHearts(game), 5);
  }
  KlondikeLevel play(5);
  StartLevel(play);
  EXPECT_FALSE(IsListed(play.game, "btnHome")) << "Klondike leaves a started level through the pause panel only";
}

// [SECTION] Progress survives a kill

TEST(Flows, AHeartTakenByTheExitIsStoredBeforeTheProcessCanBeKilled) {
  // The folder is created in the parent, so it outlives the killed child and the second game can
  // open the same store.
  testing_support::TempDir data;
  testing_support::KilledChild child;
  ASSERT_NO_FATAL_FAILURE(testing_support::RunAndKill(
      [&data](const std::function<void(char)>& report) {
        testing_support::HarnessOptions options;
        options.dataDir = data.Path();
        GameHarness game(options);
        game.Frames(1);
        game.Engine().settings().SetInt("LevelTarget", 5);
        game.OpenPlayScene(Enums::GameScenes::Klondike);
        game.Step(1.0f);
        // The child gathers its results in one flag and reports a single character, since an
        // assertion failing in another process would not reach this test.
        bool pressed = game.Press("StartGame");
        game.Step(4.0f);
        pressed = pressed && game.Press("Pause") && game.Press("PauseMenu") && game.Press("Yes");
        // Reported with the game and its store still open.
        report(pressed && game.Engine().settings().GetInt("numberHeart", 5) == 4 ? 'y' : 'n');
      },
      child));
  const char answer = child.answer;
  // The child must have died from a signal. A normal exit would have run its clean-up, which could
  // have written the store late and hidden a missing save.
  EXPECT_TRUE(WIFSIGNALED(child.status));
  ASSERT_EQ(answer, 'y') << "the child took the heart";

  testing_support::HarnessOptions options;
  options.dataDir = data.Path();
  GameHarness fresh(options);
  // The fallback is 5, so a lost write would read as 5. Only a heart count that really reached the
  // disk gives 4.
  EXPECT_EQ(fresh.Engine().settings().GetInt("numberHeart", 5), 4);
}

}  // namespace
