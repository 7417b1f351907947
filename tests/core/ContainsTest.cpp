/*
 * Checks the static helpers of Contains: a clamped move count, text for elapsed seconds, a theme
 * id kept in the engine's settings, and a few constants. The move count is static and outlives a
 * test, so its test writes 0 back at the end. The theme test builds its own engine, whose settings
 * supply the stored id.
 */
#include <gtest/gtest.h>

#include "core/Contains.h"
#include "engine/Engine.h"

namespace {

TEST(ContainsMoves, SetterClampsToItsRange) {
  struct Case {
    int written;
    int stored;
  };
  const Case cases[] = {{-5, 0}, {123456, 99999}, {42, 42}, {0, 0}, {99999, 99999}, {INT_MIN, 0}, {INT_MAX, 99999}};
  for (const Case& c : cases) {
    Contains::Moves(c.written);
    EXPECT_EQ(Contains::Moves(), c.stored) << "written " << c.written;
  }
  Contains::Moves(0);
}

TEST(ContainsDisplayTime, FormatsWholeSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 3725 is 3600 + 120 + 5, hence 01:02:05. 360000 seconds are 100 hours, so the hours grow to
  // three digits instead of wrapping after a day.
  const Case cases[] = {{0, "00:00:00"},    {59, "00:00:59"},   {60, "00:01:00"},    {3599, "00:59:59"},
                        {3600, "01:00:00"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Contains::GetDisplayTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(ContainsThemeType, ReadsTheStoreOnEveryCall) {
  engine::Engine eng;
  EXPECT_EQ(Contains::GetThemeType(), 0) << "a fresh install uses style 0";
  eng.settings().SetInt("Theme", 3);
  EXPECT_EQ(Contains::GetThemeType(), 3);
  Contains::GetThemeType(1);
  EXPECT_EQ(eng.settings().GetInt("Theme", -1), 1);
}

TEST(ContainsConstants, NoPositionIsFarAway) {
  EXPECT_EQ(Contains::Vector3Null.x, 10000.0f);
  EXPECT_EQ(Contains::NullExceptions, "This value was null");
  EXPECT_EQ(Contains::_ScoreResultCards, std::to_string(Contains::ScoreResultCards));
  EXPECT_EQ(Contains::_ScoreResultClear, std::to_string(Contains::ScoreResultClear));
}

}  // namespace
