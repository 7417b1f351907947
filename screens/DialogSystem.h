// DialogSystem: the modal dialogs of a play scene (new game, settings, messages, the win and the
// out-of-moves dialogs). One per play scene, reached through Instance. It makes each dialog from
// its template on first use, as its own child, and keeps it until the scene ends. One dialog is
// shown at a time: a request first closes the current dialog and shows the new one once the old
// one's object has been switched off. Requests are served by one routine of the dialog system,
// so none outlives it; a newer request replaces one that is still waiting. A template that is
// empty or lacks its dialog component shows nothing and says so in the log.
#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/DialogInterface.h"

class DialogNewGame;
class DialogSettings;
class DialogMessage;
class DialogWining;

class DialogSystem : public Singleton<DialogSystem> {
 public:
  using Action = DialogInterface::Action;

  engine::Ref<DialogInterface> CurrentDialog;
  engine::Prefab templateNewGame;
  engine::Prefab templateSettings;
  engine::Prefab templateMessage;
  engine::Prefab templateWining;
  engine::Prefab templateGameOver;
  engine::Ref<DialogNewGame> dialogNewGame;
  engine::Ref<DialogSettings> dialogSettings;
  engine::Ref<DialogMessage> dialogMessage;
  engine::Ref<DialogWining> dialogWining;
  engine::Ref<DialogWining> dialogGameOver;
  // How many times the out-of-moves dialog was asked for in this scene, shown or not.
  int gameOverRequests = 0;

  void ShowDialogNewGame();
  void ShowDialogSettings();
  void ShowDialogWining();
  void ShowDialogGameOver();
  void ShowDialogMessage(std::string message, std::string title, std::string accept, std::string cancel, Action OnYES,
                         Action OnNO, Action OnClose);
  // Accept "YES", cancel "NO".
  void ShowDialogMessage(std::string message, std::string title, Action OnYES, Action OnNO, Action OnClose);
  void ShowDialogMessage(std::string message, std::string title, std::string accept, std::string cancel);

  // A switched-off copy of a dialog template under the dialog system; empty for an empty one.
  engine::Ref<engine::GameObject> InstanceDialog(const engine::Prefab& dialog);
  bool IsHaveDialogUsing() const;
  void showTextNotifyOver();
  void showTextNotifyWin();
  // The moves video pays the out-of-moves dialog, which is the one offering the moves.
  void watchVideoOver();
  void watchVideoWin();

 private:
  // The cached dialog, else a new one from the template; empty (with a log line) when the
  // template makes no object with a T.
  template <class T>
  engine::Ref<T> GetTheDialog(const engine::Prefab& prefab, engine::Ref<T> cached);
  void DoShow(engine::Ref<DialogInterface> dialog);
  engine::Routine ShowDialog(engine::Ref<DialogInterface> dialog);

  engine::RoutineHandle showing_;
};
