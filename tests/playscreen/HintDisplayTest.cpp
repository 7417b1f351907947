// The hint ghost: it glides from the card to its target, hides, and glides again until the
// player does anything; a new hint replaces the old one at once.
#include <gtest/gtest.h>

#include "core/HintDisplay.h"
#include "engine/Engine.h"
#include "playscreen/PlayScreenKit.h"

namespace {

using testing_support::KlondikeLevel;

constexpr engine::Vector3 kStart{-3.0f, 2.0f, 0.0f};
constexpr engine::Vector3 kEnd{3.0f, -2.0f, 0.0f};

class HintGhost : public ::testing::Test {
 protected:
  HintDisplay& Hint() { return *HintDisplay::Instance(); }
  engine::Vector3 GhostAt() { return Hint().Cards->transform().position(); }
  bool HolderOn() { return Hint().holder->activeSelf(); }
  int HintRoutines() { return level.game.Engine().scheduler.CountTag(Enums::TagName(Enums::Tags::GameHint)); }

  KlondikeLevel level{1};
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 0.05f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(HintGhost, GlidesToTheTargetHidesAndStartsAgainFromTheCard) {
  Hint().ShowHint(kStart, kEnd, nullptr);
  EXPECT_TRUE(Hint().IsShowing);
  EXPECT_FALSE(Hint().IsBreak);
  EXPECT_TRUE(HolderOn());
  ExpectNear(GhostAt(), kStart);

  level.game.Step(1.05f);
  ExpectNear(GhostAt(), kEnd);
  EXPECT_NEAR(Hint().Cards->color.a, HintDisplay::kEndAlpha, 0.02f);
  EXPECT_NEAR(Hint().Cards->transform().localScale.x, HintDisplay::kSettleScale, 0.02f);
  level.game.Step(0.2f);
  EXPECT_FALSE(HolderOn()) << "the ghost is hidden between passes";
  EXPECT_TRUE(Hint().IsShowing);

  level.game.Step(0.2f);
  EXPECT_TRUE(HolderOn());
  const engine::Vector3 again = GhostAt();
  EXPECT_LT(again.x, kStart.x + 1.0f) << "the next pass starts at the card again";
  EXPECT_GT(Hint().Cards->color.a, 0.9f);
  level.game.Step(0.3f);
  EXPECT_GT(GhostAt().x, again.x) << "and glides again";

  // Passes go on for as long as nobody acts.
  level.game.Step(5.0f);
  EXPECT_TRUE(Hint().IsShowing);
  EXPECT_EQ(HintRoutines(), 1);
}

TEST_F(HintGhost, DisableStopsTheRoutineAndHidesTheGhostOnceAndForAll) {
  Hint().ShowHint(kStart, kEnd, nullptr);
  level.game.Step(1.1f);  // inside the hidden pause
  Hint().DisableHint();
  EXPECT_FALSE(Hint().IsShowing);
  EXPECT_TRUE(Hint().IsBreak);
  EXPECT_FALSE(HolderOn());
  EXPECT_EQ(HintRoutines(), 0);
  level.game.Step(2.0f);
  EXPECT_FALSE(HolderOn()) << "the pause's end does not show it again";

  // A second call finds nothing to stop and changes nothing.
  Hint().holder->SetActive(true);
  Hint().DisableHint();
  EXPECT_TRUE(HolderOn());
}

TEST_F(HintGhost, ANewHintStopsTheOldGlideAndStartsFromItsOwnCard) {
  const engine::Vector3 otherStart{0.0f, 5.0f, 0.0f};
  const engine::Vector3 otherEnd{0.0f, -5.0f, 0.0f};
  Hint().ShowHint(kStart, kEnd, nullptr);
  level.game.Step(0.5f);
  Hint().ShowHint(otherStart, otherEnd, nullptr);
  ExpectNear(GhostAt(), otherStart);
  EXPECT_EQ(HintRoutines(), 1);
  level.game.Step(0.6f);
  // The old glide would have landed at kEnd by now and dragged the ghost sideways.
  EXPECT_NEAR(GhostAt().x, 0.0f, 0.01f);
  level.game.Step(0.5f);
  ExpectNear(GhostAt(), otherEnd);
}

TEST_F(HintGhost, EndsWithItsScene) {
  Hint().ShowHint(kStart, kEnd, nullptr);
  level.game.Step(0.3f);
  level.game.OpenScene("Menus");
  level.game.Frames(3);
  EXPECT_EQ(HintRoutines(), 0);
}

}  // namespace
