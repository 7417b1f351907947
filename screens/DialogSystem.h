// DialogSystem: the dialogs of a play scene (new game, settings, messages, the win and the
// out-of-moves offers). One per play scene, reached through Instance. For now it records the
// out-of-moves request, which the play screen makes when the moves budget is used up; the
// dialogs themselves are built on this later.
#pragma once

#include "core/Singleton.h"
#include "engine/Object.h"

class DialogInterface;

class DialogSystem : public Singleton<DialogSystem> {
 public:
  engine::Ref<DialogInterface> CurrentDialog;
  // How many times the out-of-moves dialog was asked for in this scene.
  int gameOverRequests = 0;

  void ShowDialogGameOver();
};
