// DialogTemplates: the object templates of the play scenes' message, new-game and settings
// dialogs, the pop every dialog opens and closes with, and the one call that hands a dialog
// system all five templates (the two result dialogs come from ResultPanels).
//
// Every dialog is a root with its dialog component, an animator and a fade group, over a
// screen-wide shade (a tap on it is an escape) that holds the panel card. The clips scale the
// card and fade the whole dialog; the close clip switches the dialog off at its end.
#pragma once

#include "engine/AnimationClip.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

class DialogInterface;
class DialogSystem;

namespace scenes {

// Where the clips find the card under a dialog's root.
inline constexpr const char* kDialogCardPath = "Shade/Panel";

engine::AnimationClipRef DialogOpenClip();
engine::AnimationClipRef DialogCloseClip();
// Gives a dialog root its animator (on unscaled time), fade group and the two clips.
void AttachDialogClips(engine::GameObject& root, DialogInterface& dialog);

engine::Prefab MessageDialogTemplate();
engine::Prefab NewGameDialogTemplate();
engine::Prefab SettingsDialogTemplate();

// All five templates, in the dialog system's order.
void ConfigureDialogs(DialogSystem& system);

}  // namespace scenes
