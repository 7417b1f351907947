// The title scene: its play button leads to the menu through the loading screen.
#include <gtest/gtest.h>

#include "core/Contains.h"
#include "engine/Button.h"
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
