/*
 * Drives animation clips through a booted engine in fixed steps of a sixtieth of a second and
 * checks the pose, the end events and the flags that start clips. The fixture builds a parent with
 * one child and an animator on the parent, so a single clip can move both by path. The end event
 * reports through a counter in the fixture, which the tests read after stepping. Track sampling is
 * tested apart, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The star pop: scale 0 → 1 over 0.5 s, the child "Glow" fading in, an event at the end.
std::shared_ptr<engine::AnimationClip> StarClip(int* ends) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "StarOn";
  clip->duration = 0.5f;
  clip->Add(engine::AnimatedProperty::LocalScale).Key(0.0f, {0, 0, 0}).Key(0.5f, {1, 1, 1});
  clip->Add(engine::AnimatedProperty::LocalPosition, "Glow").Key(0.0f, {0, 0, 0}).Key(0.5f, {0, 2, 0});
  // The lambda keeps the raw pointer, so the counter has to outlive each run of the clip.
  clip->OnEnd([ends](engine::GameObject&) { ++*ends; });
  return clip;
}

class AnimationClips : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          star = &e.CreateObject("Star");
          glow = &e.CreateObject("Glow", &star->transform);
          animator = &star->AddComponent<engine::Animator>();
          animator->AddClip(StarClip(&ends));
        },
        "Test");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Iterate(kFrame);
  }

  engine::Engine eng;
  engine::GameObject* star = nullptr;
  engine::GameObject* glow = nullptr;
  engine::Animator* animator = nullptr;
  int ends = 0;
};

TEST_F(AnimationClips, ClipShowsItsFirstPoseAtOnceAndEndsOnceOnItsLastPose) {
  ASSERT_TRUE(animator->Play("StarOn"));
  EXPECT_EQ(star->transform.localScale, (engine::Vector3{0, 0, 0}));
  // 15 frames are 0.25 s, half the clip: scale 0.5 and height 1.0. One frame moves them by about
  // 0.033 and 0.067, more than the tolerances, so a clip that runs one frame early or late fails.
  Frames(15);
  EXPECT_NEAR(star->transform.localScale.x, 0.5f, 0.02f);
  EXPECT_NEAR(glow->transform.localPosition.y, 1.0f, 0.04f);
  EXPECT_EQ(ends, 0);
  // This runs to 1.25 s, well past the end, so a count of 1 also shows that the event does not
  // repeat.
  Frames(60);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(star->transform.localScale, (engine::Vector3{1, 1, 1}));
  // The clip no longer holds the object: the game may move it.
  star->transform.localScale = {2, 2, 2};
  Frames(2);
  EXPECT_EQ(star->transform.localScale.x, 2.0f);
}

TEST_F(AnimationClips, GameTimeClipsFreezeWhilePausedUnscaledOnesGoOn) {
  eng.time.timeScale = 0.0f;
  animator->Play("StarOn");
  Frames(60);
  EXPECT_EQ(ends, 0);
  animator->unscaledTime = true;
  // 31 frames are about 0.517 s; the extra frame over 30 keeps rounding from leaving the clip just
  // short of 0.5 s.
  Frames(31);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimationClips, FlagsPlayTheirClipOnChangeOnly) {
  animator->PlayWhen("On", true, "StarOn");
  animator->SetBool("On", true);
  EXPECT_TRUE(animator->GetBool("On"));
  EXPECT_TRUE(animator->IsPlaying("StarOn"));
  Frames(20);
  const float halfway = star->transform.localScale.x;
  animator->SetBool("On", true);  // no change, no restart
  // A restart would put the first pose, scale 0, back at once, so no frame has to pass before this
  // check.
  EXPECT_EQ(star->transform.localScale.x, halfway);
  animator->SetInteger("level", 3);
  EXPECT_EQ(animator->GetInteger("level"), 3);
  EXPECT_EQ(animator->GetInteger("missing"), 0);
  EXPECT_FALSE(animator->GetBool("missing"));
}

TEST_F(AnimationClips, AnEndEventMayDestroyTheObjectOrPlayAnotherClip) {
  auto chained = std::make_shared<engine::AnimationClip>();
  chained->name = "Close";
  chained->duration = 0.1f;
  chained->OnEnd([](engine::GameObject& o) { o.GetComponent<engine::Animator>()->Play("StarOn"); });
  animator->AddClip(chained);
  animator->Play("Close");
  // 10 frames are 0.167 s: "Close" ends after 0.1 s and the 0.5 s clip it starts is still running.
  Frames(10);
  EXPECT_TRUE(animator->IsPlaying("StarOn"));

  auto closing = std::make_shared<engine::AnimationClip>();
  closing->name = "Die";
  closing->duration = 0.0f;
  closing->OnEnd([](engine::GameObject& o) { o.GetEngine().Destroy(o); });
  // The first handler has destroyed the object by now, so this later one must not run.
  closing->OnEnd([this](engine::GameObject&) { ++ends; });
  animator->AddClip(closing);
  animator->Play("Die");
  Frames(3);
  EXPECT_EQ(eng.Find("Star"), nullptr);
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimationClips, UnknownClipIsLoggedAndChangesNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_TRUE(log.Contains("no clip 'Nope'", engine::LogLevel::Warning));
  EXPECT_FALSE(animator->IsPlaying());
}

TEST(AnimationTracks, KeysKeepTimeOrderAndEaseTheStretchThatLeadsToThem) {
  engine::AnimationTrack track;
  track.Key(1.0f, {10, 0, 0}, engine::Ease::InQuad).Key(0.0f, {0, 0, 0});
  EXPECT_EQ(track.Sample(-1.0f).x, 0.0f);
  // The ease set on the key at 1.0 shapes the way up to it: 0.5 squared is 0.25, and 0.25 of 10 is
  // 2.5. A straight line would give 5.
  EXPECT_NEAR(track.Sample(0.5f).x, 2.5f, 1e-4f);
  EXPECT_EQ(track.Sample(2.0f).x, 10.0f);
}

}  // namespace
