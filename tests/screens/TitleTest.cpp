// The title scene: its play button leads to the menu through the loading screen.
#include <gtest/gtest.h>

#include <memory>

#include "core/Contains.h"
#include "engine/AudioBackend.h"
#include "engine/Button.h"
#include "engine/Presentation.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

TEST(Title, PlayButtonLoadsTheMenu) {
  GameHarness game;
  game.Frames(2);
  ASSERT_EQ(game.Scene(), "Play");
  ASSERT_TRUE(game.Press("StartGame"));
  game.Frames(1);
  EXPECT_EQ(game.Scene(), "Menus");
  EXPECT_EQ(Contains::GamePlayScene, "Menus");
}

// Presses after the first one of a frame find the menu's load already asked for: they do nothing
// (no sound, no second load), so a replay of many thousands of presses in one frame stays quick.
TEST(Title, PressesWhileTheMenuLoadIsPendingDoNothing) {
  auto recorder = std::make_shared<engine::RecordingAudioBackend>();
  engine::AudioBackend::Install(recorder);
  GameHarness game;
  game.Frames(2);
  const auto buttons = engine::ListButtons(game.Engine());
  ASSERT_EQ(buttons.size(), 1u);
  const engine::FRect rect = buttons[0].rect;
  recorder->ClearRequests();
  for (int i = 0; i < 200; ++i) {
    engine::Presentation::Of(game.Engine()).input().Tap({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
  }
  game.Frames(1);
  EXPECT_EQ(recorder->RequestsOf(engine::AudioRequestKind::OneShot).size(), 1u) << "one press sound";
  EXPECT_EQ(game.Scene(), "Menus");
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "Menus") << "loaded once";
  engine::AudioBackend::Install(nullptr);
}

TEST(Title, OffersOnlyThePlayButton) {
  GameHarness game;
  game.Frames(2);
  const auto buttons = engine::ListButtons(game.Engine());
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].name, "StartGame");
  // A big target, as a phone's thumb wants it.
  EXPECT_GE(buttons[0].rect.w, 400.0f);
  EXPECT_GE(buttons[0].rect.h, 140.0f);
}

}  // namespace
