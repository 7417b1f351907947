// The dialog system of a play scene as the game uses it: one dialog at a time, each made once
// from its template and kept, a request during another dialog waiting for that one's close,
// and the close actions. The Klondike scene is used because nothing there opens a dialog by
// itself; its real templates are wrapped so the test can count how often each is built and
// see its object's enable and disable steps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UIRect.h"
#include "scenes/DialogTemplates.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "support/GameHarness.h"
#include "support/LifecycleProbe.h"

namespace {

using testing_support::CountOf;
using testing_support::GameHarness;
using testing_support::Journal;
using testing_support::LifecycleProbe;

// Both conditions are needed: a closing dialog is still active while it plays its clip, but its
// state is already Disappear.
bool Shown(const engine::Ref<DialogInterface>& dialog) {
  return dialog && dialog->gameObject().activeSelf() && dialog->dialogState == Enums::DialogState::Appear;
}

// Tells only whether the object is switched on, which also holds for a dialog on its way out. An
// empty reference counts as off.
bool Active(const engine::Ref<DialogInterface>& dialog) { return dialog && dialog->gameObject().activeSelf(); }

class DialogSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    game.Step(0.1f);
    system = DialogSystem::Instance().Get();
    ASSERT_NE(system, nullptr);
    // The probes must be in place before the first request. A dialog is built once from its
    // template, so one wrapped later would be neither counted nor heard.
    Probe(system->templateMessage, "message");
    Probe(system->templateSettings, "settings");
    Probe(system->templateNewGame, "newgame");
  }

  // Counts the builds of a template and lets the journal hear its object's steps.
  void Probe(engine::Prefab& prefab, const std::string& label) {
    // References into a std::map stay valid when other labels are added, so the builder can keep
    // the address of this counter.
    auto& count = builds[label];
    // The capture copies the old builder before the assignment replaces it, so the wrapper calls
    // the real one and not itself. The journal is captured as a shared pointer because game is
    // declared first and so outlives the fixture's own journal member.
    prefab.build = [inner = prefab.build, label, journal = journal, counter = &count](engine::GameObject& root) {
      ++*counter;
      inner(root);
      root.AddComponent<LifecycleProbe>(*journal, label);
    };
  }

  // Leaves the No and close actions null; only Yes can have an effect.
  void AskQuestion(DialogInterface::Action onYes = nullptr) {
    system->ShowDialogMessage("Restart this game?", "RESTART", std::move(onYes), nullptr, nullptr);
  }

  // These helpers read the slot anew at each call, because a dialog is made at its first request
  // and the reference is empty until then.
  engine::Ref<DialogInterface> Message() const { return system->dialogMessage; }
  engine::Ref<DialogInterface> Settings() const { return system->dialogSettings; }
  engine::Ref<DialogInterface> NewGame() const { return system->dialogNewGame; }
  engine::Ref<DialogInterface> Current() const { return system->CurrentDialog; }

  GameHarness game;
  // Points into the open scene, so it must not be used after another scene has been opened.
  DialogSystem* system = nullptr;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::map<std::string, int> builds;
};

// [SECTION] One dialog at a time

TEST_F(DialogSystemTest, WithNoDialogCurrentTheDialogIsShownInsideTheRequest) {
  system->ShowDialogSettings();
  ASSERT_TRUE(Settings());
  // No frame has passed since the request, which proves that the dialog did not go through the
  // waiting path.
  EXPECT_TRUE(Shown(Settings()));
  EXPECT_EQ(Current(), Settings());
  EXPECT_TRUE(system->IsHaveDialogUsing());
  EXPECT_TRUE(Settings()->controller->IsPlaying("dialogOpen"));
  EXPECT_EQ(Settings()->gameObject().transform.parent(), &system->transform()) << "the dialog system owns it";
}

TEST_F(DialogSystemTest, AnotherDialogWaitsUntilTheShownOneIsSwitchedOff) {
  system->ShowDialogSettings();
  game.Step(0.5f);
  AskQuestion();
  EXPECT_EQ(Settings()->dialogState, Enums::DialogState::Disappear);
  EXPECT_TRUE(Active(Settings())) << "it plays its close clip";
  EXPECT_TRUE(Settings()->controller->IsPlaying("dialogClose"));
  // The slot is freed when the close begins, not when it ends. An empty slot therefore does not
  // mean that the screen is free, and the new request has to wait for the object itself.
  EXPECT_FALSE(Current()) << "a closing dialog has left the slot";
  EXPECT_FALSE(Active(Message()));
  int frames = 0;
  // The limit of 120 frames turns a dialog that never switches off into a failure and not an
  // endless loop.
  while (Active(Settings()) && frames < 120) {
    EXPECT_FALSE(Active(Message())) << "never two dialogs at once, frame " << frames;
    game.Frames(1);
    ++frames;
  }
  EXPECT_FALSE(Active(Settings()));
  // The waiting request is allowed one more frame to notice that the old dialog is off.
  game.Frames(1);
  EXPECT_TRUE(Shown(Message()));
  EXPECT_EQ(Current(), Message());
}

TEST_F(DialogSystemTest, TheShownDialogAskedForAgainClosesAndOpensAgain) {
  system->ShowDialogSettings();
  game.Step(0.5f);
  // Asking for the dialog on show takes the same path as asking for another: it closes, and the
  // request waits for its own object to go off.
  system->ShowDialogSettings();
  EXPECT_TRUE(Settings()->controller->IsPlaying("dialogClose"));
  game.Step(0.5f);
  EXPECT_TRUE(Shown(Settings()));
  EXPECT_EQ(Current(), Settings());
  // Made switched off, shown, switched off by the close clip, shown again.
  EXPECT_EQ(CountOf(*journal, "settings.OnDisable"), 2);
  // One enable comes from the build, when the object is briefly on, and one from each of the two
  // showings.
  EXPECT_EQ(CountOf(*journal, "settings.OnEnable"), 3);
  EXPECT_EQ(builds["settings"], 1);
}

TEST_F(DialogSystemTest, EachTemplateIsMadeOnceInAScene) {
  // Each request closes the other dialog, so over three rounds both are shown repeatedly and would
  // be built again if they were not kept.
  for (int round = 0; round < 3; ++round) {
    AskQuestion();
    game.Step(0.5f);
    system->ShowDialogSettings();
    game.Step(0.5f);
  }
  EXPECT_EQ(builds["message"], 1);
  EXPECT_EQ(builds["settings"], 1);
  EXPECT_EQ(builds["newgame"], 0) << "a dialog nobody asked for is never made";
}

TEST_F(DialogSystemTest, TheWinAndOutOfMovesDialogsAreCachedApart) {
  if (!system->templateWining.build || !system->templateGameOver.build) GTEST_SKIP() << "result templates not built";
  system->ShowDialogWining();
  game.Step(0.5f);
  ASSERT_TRUE(system->dialogWining);
  EXPECT_FALSE(system->dialogGameOver);
  system->ShowDialogGameOver();
  // The longer step covers the close of the win dialog as well as the opening of the one that
  // waited for it.
  game.Step(1.0f);
  ASSERT_TRUE(system->dialogGameOver);
  EXPECT_NE(&system->dialogWining->gameObject(), &system->dialogGameOver->gameObject());
  EXPECT_FALSE(Active(system->dialogWining));
  EXPECT_TRUE(Shown(system->dialogGameOver));
  EXPECT_EQ(system->gameOverRequests, 1);
}

TEST_F(DialogSystemTest, DisableDialogWithoutCloseFreesTheSlotForTheNextRequest) {
  AskQuestion();
  // Unlike Close this plays no clip: the object is off and the slot empty before the call returns,
  // so the request below is shown without a frame in between.
  Message()->DisableDialog();
  EXPECT_EQ(Message()->dialogState, Enums::DialogState::Disappear);
  EXPECT_FALSE(Active(Message()));
  EXPECT_FALSE(Current());
  system->ShowDialogSettings();
  EXPECT_TRUE(Shown(Settings())) << "nothing left to wait for";
  AskQuestion();
  // This time the settings dialog is on show and has to play its close clip first, so time must
  // pass.
  game.Step(0.5f);
  EXPECT_TRUE(Shown(Message())) << "and the switched-off dialog can be shown again";
}

// [SECTION] Templates that make no dialog

TEST_F(DialogSystemTest, ATemplateThatMakesNoDialogShowsNothingAndSaysSo) {
  // The logged text begins with the template's name, so the row without a name expects nothing
  // before the dash.
  struct Case {
    const char* what;
    engine::Prefab prefab;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"empty", {}, " - This value was null"},
      {"no component",
       {"BrokenSettings", [](engine::GameObject& root) { root.AddComponent<engine::UIRect>(); }},
       "BrokenSettings - This value was null"},
  };
  // A dialog is on show first, to prove that a request which fails does not close it on the way.
  AskQuestion();
  game.Step(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    // The sink writes to a vector that lives for one round only. It is removed before the first
    // ASSERT, since leaving the test early would keep a sink with a dead reference.
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    // Counting the children catches an object that was built, found to have no dialog component
    // and then left under the system.
    const size_t children = system->transform().children().size();
    system->templateSettings = c.prefab;
    system->ShowDialogSettings();
    game.Step(0.5f);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(Settings());
    EXPECT_EQ(Current(), Message()) << "the shown dialog stays";
    EXPECT_TRUE(Shown(Message()));
    EXPECT_EQ(system->transform().children().size(), children) << "no half-made dialog is left behind";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
  }
}

TEST_F(DialogSystemTest, AnOutOfMovesRequestIsCountedEvenWhenItsTemplateIsEmpty) {
  system->templateGameOver = {};
  system->ShowDialogGameOver();
  system->ShowDialogGameOver();
  // The count goes up with the request and not with a successful showing, so two requests give 2
  // although no dialog exists.
  EXPECT_EQ(system->gameOverRequests, 2);
  EXPECT_FALSE(system->dialogGameOver);
  EXPECT_FALSE(Current());
}

// [SECTION] Close actions

TEST_F(DialogSystemTest, ACloseActionRunsOnceAfterTheObjectIsOffAndASecondCloseIsDropped) {
  int first = 0;
  int second = 0;
  AskQuestion();
  game.Step(0.5f);
  Message()->Close([&] { ++first; });
  // The dialog is already closing, so this call neither replaces the first action nor adds to it.
  Message()->Close([&] { ++second; });
  EXPECT_EQ(first, 0) << "not before the close clip has ended";
  game.Step(0.5f);
  EXPECT_FALSE(Active(Message()));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(DialogSystemTest, ADialogShownAgainDuringItsCloseDropsTheStaleAction) {
  int restarts = 0;
  AskQuestion([&] { ++restarts; });
  game.Step(0.5f);
  // Yes starts the close and leaves the restart action pending until the clip ends.
  ASSERT_TRUE(game.Press("ButtonYes"));
  system->ShowDialogMessage("Back to the menu?", "MENU", "YES", "NO");
  EXPECT_TRUE(Shown(Message())) << "shown at once: the closing dialog had left the slot";
  // Long enough for the cancelled close to have ended, so a leftover of it would switch the dialog
  // off or run the restart here.
  game.Step(1.0f);
  EXPECT_TRUE(Shown(Message())) << "the close was cancelled";
  EXPECT_EQ(restarts, 0);
  Message()->OnTouchEscape();
  game.Step(1.0f);
  EXPECT_FALSE(Active(Message()));
  EXPECT_EQ(restarts, 0) << "escaping the second question must not restart the game";
}

TEST_F(DialogSystemTest, ANewerRequestReplacesOneStillWaiting) {
  AskQuestion();
  game.Step(0.5f);
  system->ShowDialogSettings();
  // No frame passes between the two requests, so the settings dialog is still waiting for the
  // message to close when this one takes its place.
  system->ShowDialogNewGame();
  game.Step(1.0f);
  EXPECT_TRUE(Shown(NewGame()));
  EXPECT_EQ(Current(), NewGame());
  EXPECT_FALSE(Active(Settings())) << "the older request never shows on top of the newer one";
  EXPECT_FALSE(Active(Message()));
}

// [SECTION] Lifetime and time

TEST_F(DialogSystemTest, AWaitingRequestEndsWithItsScene) {
  AskQuestion();
  game.Step(0.5f);
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
  // where the raw system pointer can no longer be used.
  const engine::Ref<DialogSystem> old = DialogSystem::Instance();
  system->ShowDialogSettings();  // waits for the question's close clip
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(1.0f);
  EXPECT_FALSE(old);
  auto fresh = DialogSystem::Instance();
  ASSERT_TRUE(fresh);
  // The new scene has its own system with empty slots; a request carried over from the old one
  // would have filled them during the step.
  EXPECT_FALSE(fresh->CurrentDialog);
  EXPECT_FALSE(fresh->dialogSettings);
}

TEST_F(DialogSystemTest, DialogsOpenAndCloseWhileTheGameTimeStandsStill) {
  // With a scale of zero the game time does not advance, so clips or waits measured in it would
  // never end.
  game.Engine().time.timeScale = 0.0f;
  system->ShowDialogSettings();
  game.Step(0.5f);
  EXPECT_FALSE(Settings()->controller->IsPlaying());
  // A scale of exactly 1 shows that the open clip ran to its end and did not merely stop on the
  // way.
  EXPECT_FLOAT_EQ(Settings()->gameObject().transform.Find("Shade")->Find("Panel")->localScale.x, 1.0f);
  AskQuestion();
  game.Step(0.5f);
  EXPECT_FALSE(Active(Settings()));
  EXPECT_TRUE(Shown(Message()));
  game.Engine().time.timeScale = 1.0f;
}

}  // namespace
