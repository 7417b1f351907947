/*
 * Boots the game, through GameHarness or on a bare engine with hand-made objects, and checks that
 * start-up reaches the Play scene with its services alive. The later tests then drive
 * LoadingBehaviour, after one frame that lets start-up finish. A LogCapture is created ahead of
 * the engine so that messages logged during boot are caught too.
 */
#include <gtest/gtest.h>

#include "core/Contains.h"
#include "core/GameInit.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "engine/Log.h"
#include "scenes/Scenes.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

TEST(Startup, ReachesTheTitleSceneWithTheServicesAlive) {
  engine::LogCapture log;
  GameHarness game;
  game.Frames(1);
  EXPECT_EQ(game.Scene(), "Play");
  EXPECT_EQ(Contains::GamePlayScene, "Play");
  ASSERT_TRUE(GameManager::Instance());
  ASSERT_TRUE(LoadingBehaviour::Instance());
  EXPECT_EQ(GameManager::Instance()->GameType, Enums::GameScenes::Tripeaks);
  EXPECT_FALSE(game.Engine().time.multiTouchEnabled);
  EXPECT_EQ(game.Engine().time.targetFrameRate, 60);
  EXPECT_EQ(game.Engine().Find("GameInit"), nullptr) << "the start-up component ends with the first scene";
}

TEST(Startup, WithoutACardPoolTheGameCannotStart) {
  engine::LogCapture log;
  engine::Engine engine;
  scenes::RegisterScenes(engine);
  // Builds the start-up objects by hand and supplies no card pool. The error is logged during boot
  // and stateGame stays None, but one frame later Play is active.
  engine.BootFirstScene(
      [](engine::Engine& e) {
        e.CreateObject("GameManager").AddComponent<GameManager>().IsPersistence = true;
        e.CreateObject("LoadingBehaviour").AddComponent<LoadingBehaviour>().IsPersistence = true;
        e.CreateObject("GameInit").AddComponent<GameInit>();
      },
      "Boot");
  EXPECT_TRUE(log.ContainsError("The game can not start!"));
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::None);
  engine.Iterate(1.0f / 60.0f);
  EXPECT_EQ(engine.ActiveSceneName(), "Play") << "start-up still reaches the title";
}

TEST(Startup, LoadingOverlayEndsInactive) {
  GameHarness game;
  game.Frames(1);
  auto loading = LoadingBehaviour::Instance();
  ASSERT_TRUE(loading);
  for (bool isFade : {false, true}) {
    loading->ShowLoading("Play", isFade, false, "");
    // Checked before a frame runs: even with isFade true the overlay is already inactive when
    // ShowLoading returns.
    EXPECT_FALSE(loading->IsOverlayActive());
    game.Frames(1);
    EXPECT_EQ(game.Scene(), "Play");
  }
}

TEST(Startup, OnStartLoadingRunsOnceBeforeTheLoad) {
  GameHarness game;
  game.Frames(1);
  auto loading = LoadingBehaviour::Instance();
  int calls = 0;
  loading->OnStartLoading = [&] { ++calls; };
  // Two loads follow with no new callback set in between, so a count of 1 shows that the first
  // load used it up.
  loading->ShowLoading("Play", false, false, "");
  loading->ShowLoading("Play", false, false, "");
  EXPECT_EQ(calls, 1);
}

TEST(Startup, UnknownSceneIsRefusedWithALogLine) {
  engine::LogCapture log;
  GameHarness game;
  game.Frames(1);
  LoadingBehaviour::Instance()->ShowLoading("Nowhere", false, false, "");
  game.Frames(1);
  EXPECT_EQ(game.Scene(), "Play");
  EXPECT_TRUE(log.ContainsError("Nowhere"));
}

}  // namespace
