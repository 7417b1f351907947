// The screens' decorations play a few cycles, then the screen comes to rest as a whole, and
// they play again at the next turn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Presentation.h"
#include "scenes/Decorations.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Counts the frames that drew a new picture.
struct Watch {
  explicit Watch(GameHarness& g) : game(g) { engine::Presentation::Of(game.Engine()).EnableDrawList(540, 960); }
  uint64_t Revision() { return engine::Presentation::Of(game.Engine()).PictureRevision(); }
  // How many frames of the next `seconds` drew a new picture.
  int ChangedFrames(float seconds) {
    int changed = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      const uint64_t before = Revision();
      game.Frames(1);
      changed += Revision() != before ? 1 : 0;
    }
    return changed;
  }
  GameHarness& game;
};

TEST(Decorations, TheTitleComesToRestAndPlaysAgainAtTheNextTurn) {
  GameHarness game;
  game.Frames(3);
  Watch watch(game);
  ASSERT_EQ(game.Scene(), "Play");
  EXPECT_GT(watch.ChangedFrames(5.0f), 120) << "the play button swells, the sparkles glint";
  watch.ChangedFrames(3.0f);
  EXPECT_EQ(watch.ChangedFrames(11.5f), 0) << "at rest from 8 s to 19.5 s";
  watch.ChangedFrames(1.0f);
  EXPECT_GT(watch.ChangedFrames(4.0f), 120) << "the next turn plays again";
  watch.ChangedFrames(4.0f);
  EXPECT_EQ(watch.ChangedFrames(11.0f), 0) << "and rests again";
}

TEST(Decorations, TheMenuComesToRest) {
  GameHarness game;
  game.Frames(3);
  Watch watch(game);
  ASSERT_TRUE(game.Press("StartGame"));
  game.Step(9.0f);
  ASSERT_EQ(game.Scene(), "Menus");
  EXPECT_EQ(watch.ChangedFrames(5.0f), 0);
}

// An idle loop of a few cycles that IdleAgain plays again once the figure has stood still.
TEST(Decorations, AnIdleClipPlaysAgainAfterItsPause) {
  engine::Engine eng;
  engine::Animator* animator = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        engine::GameObject& figure = e.CreateObject("Figure");
        animator = &figure.AddComponent<engine::Animator>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "idle";
        clip->duration = 1.0f;
        clip->Add(engine::AnimatedProperty::LocalScale).Key(0.0f, {1, 1, 1}).Key(1.0f, {2, 2, 1});
        animator->AddClip(clip);
        auto& again = figure.AddComponent<scenes::IdleAgain>();
        again.animator = *animator;
        again.clip = "idle";
        again.flag = "start";
        again.rest = 3.0f;
      },
      "Test");
  const auto frames = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) eng.Iterate(1.0f / 60.0f);
  };
  frames(5.0f);
  EXPECT_FALSE(animator->IsPlaying()) << "nothing plays before its flag holds";
  animator->SetBool("start", true);
  frames(2.9f);
  EXPECT_FALSE(animator->IsPlaying()) << "the pause comes first";
  frames(0.2f);
  EXPECT_TRUE(animator->IsPlaying("idle"));
  frames(1.0f);
  EXPECT_FALSE(animator->IsPlaying()) << "one clip, then still";
  frames(2.8f);
  EXPECT_FALSE(animator->IsPlaying());
  frames(0.3f);
  EXPECT_TRUE(animator->IsPlaying("idle")) << "and again";
}

}  // namespace
