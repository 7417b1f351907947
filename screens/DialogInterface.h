// DialogInterface: the base of every modal dialog of a play scene (message, new game, settings,
// the win and out-of-moves dialogs). A dialog opens with its open clip and closes with its
// close clip, whose end event calls DisableDialog; a close may carry an action that runs once
// the dialog's object has been switched off, so that a step can follow a dialog's exit.
#pragma once

#include <functional>

#include "core/Enums.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

class DialogInterface : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Animator> controller;
  engine::AnimationClipRef AnimationOpen;
  engine::AnimationClipRef AnimationClose;
  bool IsTouchEscape = true;
  Enums::DialogState dialogState = Enums::DialogState::Disappear;
  Action OnCompletedClose;

  virtual void OnTouchEscape();
  virtual void Show();
  virtual void Close(Action OnClose);
  virtual void Close();
  void DisableDialog();

 protected:
  void OnDisable() override;
};
