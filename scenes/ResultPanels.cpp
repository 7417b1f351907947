#include "scenes/ResultPanels.h"

namespace scenes {

engine::Prefab WinDialogTemplate() { return {}; }
engine::Prefab GameOverDialogTemplate() { return {}; }

}  // namespace scenes
