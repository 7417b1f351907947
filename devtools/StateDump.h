// StateDump: the whole game's state as one JSON object, for tests, support and the program's
// --dump-state: scene, game state, counters, every holder's cards, the pool, what the drag
// layer carries, the play screen's figures (level, moves left, score and score bar, stars,
// coins, hearts, each booster's count, the end flags), the panels and dialogs that are open, the
// active buttons and every stored setting.
// Parts of the game that do not exist in the current scene are left out.
#pragma once

#include <filesystem>

#include "engine/Json.h"

namespace engine {
class Engine;
}

namespace devtools {

engine::Json DumpState(engine::Engine& engine);
// Writes the dump; false (and an error line) when the file cannot be written.
bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace devtools
