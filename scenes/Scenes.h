// Scenes: the scene data of the game. RegisterScenes registers every scene builder by name;
// BuildFirstScene is the scene the application opens first (no code loads it by name).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace scenes {

inline const std::string kFirstSceneName = "Boot";

void RegisterScenes(engine::Engine& engine);
// Registers every scene and builds the first one; start-up then asks for the title scene.
void BootGame(engine::Engine& engine);
// For a window that opens on the title: starts drawing the title's pictures on workers at once,
// so that they are made while the window and the store start, not in front of the first frame.
void DrawTitleAhead();
void BuildFirstScene(engine::Engine& engine);
// Opens a scene asked for by name (the program's --scene); false when there is none. A play
// scene also selects its variant, and a Spider or TriPeaks table starts dealt at the stored
// difficulty, as the new-game dialog would have started it, so that exercisers, replays and
// screenshots meet a game in play.
bool OpenByName(engine::Engine& engine, const std::string& scene);
// The main camera over the table felt, which every scene starts with.
void BuildCameraAndFelt(engine::Engine& engine);
void BuildTitleScene(engine::Engine& engine);
void BuildMenuScene(engine::Engine& engine);
void BuildKlondikeScene(engine::Engine& engine);
void BuildSpiderScene(engine::Engine& engine);
void BuildTripeaksScene(engine::Engine& engine);

}  // namespace scenes
