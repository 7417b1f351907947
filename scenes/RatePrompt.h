// RatePrompt: the rating prompt of the menu scene, on a canvas of its own above the menu: a
// screen-wide shade that takes every press under it, a card with its title ribbon, the mascot,
// the message line, five star buttons named "1" to "5", and the "Later" and "Never" buttons.
// It comes in with a short fade and pop the first time it shows.
#pragma once

#include "engine/Engine.h"

class RatePopup;

namespace scenes {

// The canvas of the prompt draws over the menu's (10) and under the loading overlay.
inline constexpr int kRatePromptSortingOrder = 20;

RatePopup& BuildRatePrompt(engine::Engine& engine);

}  // namespace scenes
