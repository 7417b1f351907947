// ResultPanels: the object templates of the play scenes' result dialogs: the win dialog of
// Spider and TriPeaks and the out-of-moves dialog (both DialogWining, each with its panels),
// which the dialog system makes on first use.
#pragma once

#include "engine/Engine.h"

namespace scenes {

engine::Prefab WinDialogTemplate();
engine::Prefab GameOverDialogTemplate();

}  // namespace scenes
