// DialogInterface: the base of every modal dialog of a play scene (message, new game, settings,
// the win and out-of-moves dialogs). A dialog opens with its open clip and closes with its
// close clip, whose end event calls DisableDialog; a close may carry an action that runs once
// the dialog's object has been switched off, so that a step can follow a dialog's exit.
// The clips run on unscaled time: a dialog opened over the pause still opens and closes.
// The dialog system shows and caches the dialogs; their templates bind the buttons.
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

  // Closes the shown dialog when escaping is allowed; the action of an earlier close is not run.
  virtual void OnTouchEscape();
  // Activates the dialog and plays the open clip. Shown during its close clip, the dialog stays
  // and the close, with its action, is cancelled.
  virtual void Show();
  // Close() and, once the object is switched off, the action; dropped when already closing.
  virtual void Close(Action OnClose);
  // Plays the close clip and leaves the dialog system's current slot. Without a close clip to
  // play the dialog goes at once, since no clip event would ever switch it off.
  virtual void Close();
  // Switches the object off (the close clip's end event, or at once without a clip).
  void DisableDialog();

 protected:
  // The deactivation step: runs and empties the close action. An object that ends with its scene
  // is not being closed, so its action is dropped instead.
  void OnDisable() override;

 private:
  bool PlayClip(const engine::AnimationClipRef& clip);
};
