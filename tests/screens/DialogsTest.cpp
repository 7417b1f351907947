// The message, new-game and settings dialogs as a player meets them: their buttons, their
// escapes, the texts they show, and the new-game dialog at the start of Spider and TriPeaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Presentation.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// A null pointer counts as not active, so a test can pass the result of Get() on a reference
// without checking it first.
bool Active(const DialogInterface* dialog) { return dialog && dialog->gameObject().activeSelf(); }
// Stricter than Active: a dialog that is playing its close clip is still an active object, so the
// state must be Appear as well before it counts as open.
bool Shown(const DialogInterface* dialog) {
  return Active(dialog) && dialog->dialogState == Enums::DialogState::Appear;
}

// Each test gets its own fixture and with it its own game, opened on the Klondike play scene. The
// player records in PlayerData are static and outlive the game, so the fixture saves them and puts
// them back.
class Dialogs : public ::testing::Test {
 protected:
  // Opens the scene and steps it before reading the two singletons. The fatal assert at the end
  // makes googletest skip the test body when either is missing, so the tests use both pointers
  // without checking them.
  void SetUp() override {
    // Saved before anything that can fail, because TearDown also runs after a failed SetUp and
    // reads three entries by index: easy, medium, hard.
    saved = {PlayerData::playerPropertiesEasy, PlayerData::playerPropertiesMedium, PlayerData::playerPropertiesHard};
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    game.Step(0.1f);
    system = DialogSystem::Instance().Get();
    manager = GameManager::Instance().Get();
    ASSERT_TRUE(system && manager);
  }
  // Without this, the records written by the settings test would still be in place for later tests
  // in the same process.
  void TearDown() override {
    PlayerData::playerPropertiesEasy = saved[0];
    PlayerData::playerPropertiesMedium = saved[1];
    PlayerData::playerPropertiesHard = saved[2];
  }

  // Clears the state and the mode first, so that a value seen afterwards must come from the dialog
  // and not from an earlier pass of a loop. The 0.4 seconds let the dialog finish appearing before
  // it is used.
  DialogNewGame* ShowNewGame() {
    manager->UpdateState(Enums::StateGame::None);
    manager->UpdateModeGame(Enums::ModeGame::None);
    system->ShowDialogNewGame();
    game.Step(0.4f);
    return system->dialogNewGame.Get();
  }
  DialogSettings* ShowSettings() {
    system->ShowDialogSettings();
    game.Step(0.4f);
    return system->dialogSettings.Get();
  }
  // A tap on the shade beside the card, where a player taps to get rid of a dialog.
  void TapBesideTheCard() {
    // Input goes in as a screen position, not as a call on the dialog. Only one frame follows, so
    // callers that expect the dialog to be gone must step on by 0.4 seconds for the close clip.
    engine::Presentation::Of(game.Engine()).input().Tap({540.0f, 60.0f});
    game.Frames(1);
  }

  GameHarness game;
  // Plain pointers read once in SetUp, while the Klondike scene is open. A test that opens another
  // scene has to ask Instance() again.
  DialogSystem* system = nullptr;
  GameManager* manager = nullptr;
  std::vector<PlayerData::PlayerProperties> saved;
};

// [SECTION] Message

TEST_F(Dialogs, MessageButtonsRunTheirOwnActionOnceTheDialogHasClosed) {
  // The three numbers are how often each action is expected to have run after the button in that
  // row: one for its own, zero for the other two.
  struct Case {
    const char* button;
    int yes, no, close;
  };
  for (const Case c : {Case{"ButtonYes", 1, 0, 0}, Case{"ButtonNo", 0, 1, 0}, Case{"ButtonClose", 0, 0, 1}}) {
    SCOPED_TRACE(c.button);
    // Declared inside the loop so each pass starts from zero. The actions hold references to them
    // and run during the step below, before the pass ends.
    int yes = 0, no = 0, close = 0;
    system->ShowDialogMessage(
        "Restart this game?", "RESTART", [&] { ++yes; }, [&] { ++no; }, [&] { ++close; });
    game.Step(0.4f);
    DialogMessage* dialog = system->dialogMessage.Get();
    EXPECT_EQ(dialog->UITitle->text, "RESTART");
    EXPECT_EQ(dialog->UIMessage->text, "Restart this game?");
    // The call above passes no captions, so these two are the defaults.
    EXPECT_EQ(dialog->UIYes->text, "YES");
    EXPECT_EQ(dialog->UINo->text, "NO");
    ASSERT_TRUE(game.Press(c.button));
    // Checked between the press and the next step: an action that ran straight from the press
    // would make the sum 1 here and fail.
    EXPECT_EQ(yes + no + close, 0) << "the question goes first";
    game.Step(0.4f);
    EXPECT_FALSE(Active(dialog));
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(close, c.close);
  }
}

TEST_F(Dialogs, AMessageWithoutActionsOnlyClosesWhicheverButtonIsPressed) {
  for (const char* button : {"ButtonYes", "ButtonNo", "ButtonClose"}) {
    SCOPED_TRACE(button);
    // This form takes two captions in place of the actions, so each button has nothing to call and
    // must still close the dialog.
    system->ShowDialogMessage("Nothing to do", "NOTE", "OK", "LATER");
    game.Step(0.4f);
    EXPECT_EQ(system->dialogMessage->UIYes->text, "OK");
    EXPECT_EQ(system->dialogMessage->UINo->text, "LATER");
    ASSERT_TRUE(game.Press(button));
    game.Step(0.4f);
    EXPECT_FALSE(Active(system->dialogMessage.Get()));
  }
}

// [SECTION] Escapes

TEST_F(Dialogs, EscapeClosesTheMessageAndSettingsWithoutActionButNeverTheNewGameDialog) {
  // One counter serves all three actions, since running any of them on an escape would be wrong.
  int answered = 0;
  system->ShowDialogMessage(
      "Back to the menu?", "MENU", [&] { ++answered; }, [&] { ++answered; }, [&] { ++answered; });
  game.Step(0.4f);
  TapBesideTheCard();
  game.Step(0.4f);
  EXPECT_FALSE(Active(system->dialogMessage.Get()));
  EXPECT_EQ(answered, 0);

  DialogSettings* settings = ShowSettings();
  TapBesideTheCard();
  game.Step(0.4f);
  EXPECT_FALSE(Active(settings));

  DialogNewGame* newGame = ShowNewGame();
  TapBesideTheCard();
  // The escape handler is also called directly, so the result doesn't depend on the tap alone
  // reaching the dialog.
  newGame->OnTouchEscape();
  game.Step(0.4f);
  EXPECT_TRUE(Shown(newGame)) << "the deal needs a difficulty";
  // Staying open is not enough: the escape must not have started a game either.
  EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::None);
}

// Taps on a dialog's card, on a label or a row that has no button of its own, stay on the card:
// they neither close the dialog nor reach the pause panel under it (its Replay button lies
// under the settings' record rows).
TEST_F(Dialogs, TapsOnTheCardStayThereAndOnlyATapBesideItCloses) {
  UIBehaviours& screen = *UIBehaviours::Instance();
  // The pause panel is opened first so that there are live buttons underneath the settings card
  // for a tap to fall through to.
  screen.showPanelPause();
  game.Frames(2);
  ASSERT_TRUE(game.Press("PauseSettings"));
  game.Step(0.4f);
  DialogSettings* settings = system->dialogSettings.Get();
  ASSERT_TRUE(Shown(settings));
  engine::Input& input = engine::Presentation::Of(game.Engine()).input();
  for (const engine::Text* label : {settings->UITitleMode.Get(), settings->UIBestTimeValues.Get(),
                                    settings->UITotalWin.Get(), settings->UITextMusic.Get()}) {
    SCOPED_TRACE(label->text);
    // Tapping by position hands the input to whatever takes it at that point, which is how a
    // button under the card would be found out.
    input.Tap(game.ScreenPointOf(label->gameObject()));
    game.Step(0.4f);
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(screen.panelExit->activeSelf()) << "no question from the panel under the dialog";
  }
  TapBesideTheCard();
  game.Step(0.4f);
  EXPECT_FALSE(Active(settings));
  // The tap beside the card closes the top dialog only and must not carry on to the panel below
  // it.
  EXPECT_TRUE(screen.panelPause->activeSelf());
  EXPECT_FALSE(screen.panelExit->activeSelf());

  int answered = 0;
  system->ShowDialogMessage(
      "Restart this game?", "RESTART", [&] { ++answered; }, [&] { ++answered; }, [&] { ++answered; });
  game.Step(0.4f);
  DialogMessage* message = system->dialogMessage.Get();
  for (const engine::Text* label : {message->UIMessage.Get(), message->UITitle.Get()}) {
    input.Tap(game.ScreenPointOf(label->gameObject()));
    game.Step(0.4f);
    EXPECT_TRUE(Shown(message));
  }
  EXPECT_EQ(answered, 0);
  TapBesideTheCard();
  game.Step(0.4f);
  EXPECT_FALSE(Active(message));
  EXPECT_EQ(answered, 0);
}

// [SECTION] New game

TEST_F(Dialogs, NewGameChoosesByTheHighestOpenLevelAndStartsBeforeTheDialogGoes) {
  struct Case {
    int level;  // 0: nothing stored
    Enums::ModeGame mode;
  };
  // 15 and 16 are the two sides of the limit: a stored level up to 15 gives Medium, from 16 on it
  // gives Hard. A missing level is treated like a low one.
  for (const Case c :
       {Case{0, Enums::ModeGame::Medium}, Case{1, Enums::ModeGame::Medium}, Case{15, Enums::ModeGame::Medium},
        Case{16, Enums::ModeGame::Hard}, Case{114, Enums::ModeGame::Hard}}) {
    SCOPED_TRACE(c.level);
    if (c.level == 0) {
      // The key is removed, not set to 0, so this pass covers a store that has no level at all.
      game.Engine().settings().DeleteKey("Level");
    } else {
      game.Engine().settings().SetInt("Level", c.level);
    }
    DialogNewGame* dialog = ShowNewGame();
    dialog->NewGame();
    // No step comes between the call and these checks, so mode, state and closing must all be done
    // inside NewGame itself. The mode buttons, in contrast, wait for the close clip.
    EXPECT_EQ(manager->GetModeGame(), c.mode);
    EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::Start);
    EXPECT_FALSE(Active(dialog)) << "switched off at once, without its close clip";
    EXPECT_FALSE(system->CurrentDialog);
  }
}

TEST_F(Dialogs, ModeButtonsStartTheGameOnlyOnceTheCloseClipHasEnded) {
  struct Case {
    const char* button;
    Enums::ModeGame mode;
  };
  for (const Case c : {Case{"EasyMode", Enums::ModeGame::Easy}, Case{"MediumMode", Enums::ModeGame::Medium},
                       Case{"HardMode", Enums::ModeGame::Hard}}) {
    SCOPED_TRACE(c.button);
    DialogNewGame* dialog = ShowNewGame();
    ASSERT_TRUE(game.Press(c.button));
    EXPECT_TRUE(Active(dialog)) << "playing its close clip";
    // Right after the press neither the state nor the mode may have changed; both are set only
    // when the clip ends, within the 0.4 seconds below.
    EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::None);
    EXPECT_EQ(manager->GetModeGame(), Enums::ModeGame::None);
    game.Step(0.4f);
    EXPECT_FALSE(Active(dialog));
    EXPECT_EQ(manager->GetModeGame(), c.mode);
    EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::Start);
  }
}

TEST_F(Dialogs, ModeButtonsDoNothingWhileTheDialogCloses) {
  // With level 40 NewGame would choose Hard, as HardMode does. If either late call got through,
  // the mode at the end would be Hard instead of Easy.
  game.Engine().settings().SetInt("Level", 40);
  DialogNewGame* dialog = ShowNewGame();
  ASSERT_TRUE(game.Press("EasyMode"));
  dialog->NewGame();
  dialog->HardMode();
  EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::None);
  game.Step(0.4f);
  EXPECT_EQ(manager->GetModeGame(), Enums::ModeGame::Easy) << "the first choice holds";
  EXPECT_EQ(manager->GetStateGame(), Enums::StateGame::Start);
}

TEST_F(Dialogs, TheNewGameTitleNamesTheVariant) {
  struct Case {
    Enums::GameScenes variant;
    const char* title;
  };
  DialogNewGame* dialog = ShowNewGame();
  // A marker text, so the first title can only match if showing the dialog wrote it.
  dialog->UITitle->text = "NEW GAME";
  // The order matters: Menus comes last and expects the title Klondike left behind. Placed first,
  // it would find the marker text instead.
  for (const Case c :
       {Case{Enums::GameScenes::Spider, "VARLO SPIDER"}, Case{Enums::GameScenes::Tripeaks, "VARLO TRIPEAKS"},
        Case{Enums::GameScenes::Klondike, "VARLO KLONDIKE"}, Case{Enums::GameScenes::Menus, "VARLO KLONDIKE"}}) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    manager->SetGameType(c.variant);
    // The dialog is switched off so that the next call is a new showing. The title is read without
    // a step, so it must be set during that call.
    dialog->DisableDialog();
    system->ShowDialogNewGame();
    EXPECT_EQ(dialog->UITitle->text, c.title) << "another value leaves the title as it was";
  }
}

// [SECTION] Settings

TEST_F(Dialogs, SettingsShowTheDifficultyAndItsRecordsAtEveryShowing) {
  struct Case {
    Enums::ModeGame mode;
    const char* name;
    PlayerData::PlayerProperties record;
    const char* time;
  };
  // The times show the format, hours, minutes and seconds: 3725 seconds are 3600 + 120 + 5, so
  // 01:02:05, and 61 seconds are 00:01:01. The None row expects the values of a default record.
  const std::vector<Case> cases = {
      {Enums::ModeGame::Easy, "Easy", {310, 95, 4, 2, 61.0f}, "00:01:01"},
      {Enums::ModeGame::Medium, "Medium", {1200, 87, 12, 7, 3725.0f}, "01:02:05"},
      {Enums::ModeGame::Hard, "Hard", {50, 0, 1, 0, 0.0f}, "00:00:00"},
      {Enums::ModeGame::None, "Comming soon...", {}, "00:00:00"},
  };
  // The indexes follow the order of the rows above, so moving a row means changing these lines
  // too.
  PlayerData::playerPropertiesEasy = cases[0].record;
  PlayerData::playerPropertiesMedium = cases[1].record;
  PlayerData::playerPropertiesHard = cases[2].record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->UpdateModeGame(c.mode);
    // The mode changes before each showing, so texts filled in only once would still show the
    // previous row's record.
    DialogSettings* dialog = ShowSettings();
    EXPECT_EQ(dialog->UITitleMode->text, c.name);
    EXPECT_EQ(dialog->UIBestScoreValue->text, std::to_string(c.record.bestScore));
    EXPECT_EQ(dialog->UIBestMoveValues->text, std::to_string(c.record.bestMove));
    EXPECT_EQ(dialog->UIBestTimeValues->text, c.time);
    EXPECT_EQ(dialog->UITotalPlayed->text, std::to_string(c.record.totalPlayed));
    EXPECT_EQ(dialog->UITotalWin->text, std::to_string(c.record.totalWin));
    ASSERT_TRUE(game.Press("SettingsClose"));
    game.Step(0.4f);
    EXPECT_FALSE(Active(dialog));
  }
}

TEST_F(Dialogs, FanPagesOpenOnlyALinkThatIsSet) {
  std::vector<std::string> opened;
  // The hook records the link in a local vector. It is cleared at the end of the test because the
  // game outlives that vector.
  game.Engine().hooks.openUrl = [&](const std::string& url) { opened.push_back(url); };
  DialogSettings* dialog = ShowSettings();
  dialog->fanPageLink1 = "";
  dialog->fanPageLink2 = "https://example.org/varlo";
  dialog->OpenFanPage1();
  EXPECT_TRUE(opened.empty());
  dialog->OpenFanPage2();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/varlo"});
  game.Engine().hooks.openUrl = nullptr;
}

TEST_F(Dialogs, TheSoundAndMusicSwitchesFlipTheStoredSwitchAndTheirCaption) {
  struct Case {
    const char* button;
    const char* key;
    // A pointer to member, so each row can name the caption that belongs to its button.
    engine::Ref<engine::Text> DialogSettings::*caption;
    const char* on;
    const char* off;
  };
  DialogSettings* dialog = ShowSettings();
  for (const Case c : {Case{"ButtonSound", "countSound", &DialogSettings::UITextSound, "Sound On", "Sound Off"},
                       Case{"ButtonMusic", "countMusic", &DialogSettings::UITextMusic, "Music On", "Music Off"}}) {
    SCOPED_TRACE(c.button);
    // Bound to the text object itself, so the checks after each press read the current caption and
    // not a copy.
    const engine::Text& caption = *(dialog->*c.caption);
    EXPECT_EQ(caption.text, c.on);
    ASSERT_TRUE(game.Press(c.button));
    // The stored number is reversed from what one may expect: 0, also the default for a missing
    // key, means on, and anything else means off.
    EXPECT_NE(game.Engine().settings().GetInt(c.key, 0), 0);
    EXPECT_EQ(caption.text, c.off);
    ASSERT_TRUE(game.Press(c.button));
    EXPECT_EQ(game.Engine().settings().GetInt(c.key, 0), 0);
    EXPECT_EQ(caption.text, c.on);
  }
}

// The settings card and the pause panel flip the same two stored switches; whichever flipped
// them, every icon and caption shows what the store holds, and a press always turns a switch to
// the other state from the one it shows.
TEST_F(Dialogs, ThePausePanelAndTheSettingsCardShowOneStoredStateOfEachSwitch) {
  UIBehaviours& screen = *UIBehaviours::Instance();
  engine::SettingsStore& store = game.Engine().settings();
  screen.showPanelPause();
  game.Frames(2);
  ASSERT_TRUE(game.Press("PauseSettings"));
  game.Step(0.4f);
  ASSERT_TRUE(game.Press("ButtonSound"));
  ASSERT_TRUE(game.Press("ButtonMusic"));
  ASSERT_TRUE(game.Press("SettingsClose"));
  game.Step(0.4f);
  ASSERT_EQ(store.GetInt("countSound", 0), 1);
  ASSERT_EQ(store.GetInt("countMusic", 0), 1);
  // The sprite arrays are indexed like the stored value: 0 is the icon for on, 1 the icon for off.
  EXPECT_EQ(screen.spriteMusic->sprite, screen._spriteMusic[1]) << "music shows off";
  EXPECT_EQ(screen.spriteSound->sprite, screen._spriteSound[1]) << "sound shows off";

  ASSERT_TRUE(game.Press("PauseMusic"));
  game.Frames(1);
  EXPECT_EQ(store.GetInt("countMusic", 0), 0) << "one press on an icon showing off turns it on";
  EXPECT_EQ(screen.spriteMusic->sprite, screen._spriteMusic[0]);
  ASSERT_TRUE(game.Press("PauseSound"));
  game.Frames(1);
  EXPECT_EQ(store.GetInt("countSound", 0), 0);
  EXPECT_EQ(screen.spriteSound->sprite, screen._spriteSound[0]);
  // Sound is turned off once more so the two switches differ, sound 1 and music 0. If the card
  // mixed them up, the checks below would fail.
  ASSERT_TRUE(game.Press("PauseSound"));
  game.Frames(1);
  ASSERT_EQ(store.GetInt("countSound", 0), 1);

  ASSERT_TRUE(game.Press("PauseSettings"));
  game.Step(0.4f);
  DialogSettings* settings = system->dialogSettings.Get();
  EXPECT_EQ(settings->UITextSound->text, "Sound Off");
  EXPECT_EQ(settings->UITextMusic->text, "Music On");
  // The card's icons are compared with the pause panel's own sprites, so both places must use the
  // same pictures for the same state.
  EXPECT_EQ(settings->UISound->gameObject().GetComponent<engine::Image>()->sprite, screen._spriteSound[1]);
  EXPECT_EQ(settings->UIMusic->gameObject().GetComponent<engine::Image>()->sprite, screen._spriteMusic[0]);
}

// [SECTION] The start of Spider and TriPeaks

TEST_F(Dialogs, SpiderAndTriPeaksOpenWithTheNewGameDialogAndDealAfterTheChoice) {
  struct Case {
    Enums::GameScenes variant;
    const char* title;
  };
  for (const Case c :
       {Case{Enums::GameScenes::Spider, "VARLO SPIDER"}, Case{Enums::GameScenes::Tripeaks, "VARLO TRIPEAKS"}}) {
    SCOPED_TRACE(c.title);
    game.OpenPlayScene(c.variant);
    game.Step(2.0f);
    // Read again after the scene was opened, since the fixture's pointers come from the Klondike
    // scene.
    auto dialogs = DialogSystem::Instance();
    ASSERT_TRUE(dialogs && dialogs->dialogNewGame);
    EXPECT_TRUE(Shown(dialogs->dialogNewGame.Get()));
    EXPECT_EQ(dialogs->dialogNewGame->UITitle->text, c.title);
    ASSERT_TRUE(game.Press("HardMode"));
    // Long enough for the close clip and the deal that follows it, so the state has moved past
    // Start to Playing.
    game.Step(8.0f);
    auto gm = GameManager::Instance();
    EXPECT_EQ(gm->GetModeGame(), Enums::ModeGame::Hard);
    EXPECT_EQ(gm->GetStateGame(), Enums::StateGame::Playing) << "dealt after the choice";
    EXPECT_FALSE(dialogs->CurrentDialog);
  }
}

}  // namespace
