// The title scene "Play".
#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildTitleScene(engine::Engine& engine) { (void)engine; }

}  // namespace scenes
