/*
 * Clamps the in-memory move count, keeps the card style in the settings store and splits seconds
 * into clock text.
 */
#include "core/Contains.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

void Contains::Moves(int value) { moves = std::clamp(value, 0, 99999); }

int Contains::GetThemeType() { return engine::Current().settings().GetInt("Theme", 0); }

void Contains::GetThemeType(int value) { engine::Current().settings().SetInt("Theme", value); }

namespace {

// The "00" pattern: a whole number (halves away from zero) with at least two digits.
std::string TwoDigits(float value) { return fmt::format("{:02}", std::llround(value)); }

}  // namespace

std::string Contains::GetDisplayTime(float time) {
  // Taking off the remainder first leaves whole hours: 3725 gives 3600 / 3600 = 1.
  const float h = (time - std::fmod(time, 3600.0f)) / 3600.0f;
  const float r = time - 3600.0f * h;
  // time and r share this remainder because 3600 is a multiple of 60: (125 - 5) / 60 = 2.
  const float m = (r - std::fmod(time, 60.0f)) / 60.0f;
  const float s = r - 60.0f * m;
  return fmt::format("{0}:{1}:{2}", TwoDigits(h), TwoDigits(m), TwoDigits(s));
}
