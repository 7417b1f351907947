// ResultPanels: the panels that end a play, as scene data. The object templates of the play
// scenes' result dialogs, the win dialog of Spider and TriPeaks and the out-of-moves dialog (both
// DialogWining, each with its panels and its open and close clips), which the dialog system makes
// on first use; and the Klondike level-win panel (GameOver) on the play screen's canvas.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

class UIBehaviours;

namespace scenes {

engine::Prefab WinDialogTemplate();
engine::Prefab GameOverDialogTemplate();
// Builds the level-win panel, hidden, and hands it to the play screen as panelWin.
void BuildLevelWinPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui);

}  // namespace scenes
