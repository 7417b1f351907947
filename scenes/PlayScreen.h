// PlayScreen: the play screen of the three play scenes, drawn over the table on a screen
// canvas of the 1080 x 1920 reference: the top bar (level, moves, score bar with its stars,
// hearts, coins, the pause button), the pause panel with its exit question and the heart panel
// in every variant, and in Klondike the level's target slots, the mascot, the booster bar, the
// notices and the level-start and level-win panels. Also the template of the marker a
// collected target card sends to its slot.
#pragma once

#include "engine/Engine.h"

class UIBehaviours;

namespace scenes {

// Start order of the play screen: after the zones (0), before GamePlay (20).
inline constexpr int kPlayScreenStart = 10;

// The Klondike play screen; the table lies between the top rows (down to y 560 of the
// reference, from the centre) and the booster bar (up from y -720).
UIBehaviours& BuildKlondikePlayScreen(engine::Engine& engine);
// The plain top bar of Spider and TriPeaks (down to y 760).
UIBehaviours& BuildPlainPlayScreen(engine::Engine& engine);
// The hint ghost every play scene has; build it after the piles, so that it is drawn over them.
void BuildHintDisplay(engine::Engine& engine, engine::Vector2 cardSize);
// The dialog service every play scene has.
void BuildDialogSystem(engine::Engine& engine);

engine::Prefab TargetMarkerPrefab();

}  // namespace scenes
