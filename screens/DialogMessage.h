// DialogMessage: the two-button question of a play scene (the restart and back-to-menu
// confirmations). The dialog system fills it with Init before each showing; the template binds
// DoYes, DoNo and DoClose to its accept, cancel and close buttons. Each action runs only after
// the dialog has closed, so the question is gone before the answer takes effect.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Text.h"
#include "screens/DialogInterface.h"

class DialogMessage : public DialogInterface {
 public:
  engine::Ref<engine::Text> UITitle;
  engine::Ref<engine::Text> UIMessage;
  engine::Ref<engine::Text> UIYes;
  engine::Ref<engine::Text> UINo;
  Action OnYes;
  Action OnNo;
  Action OnClose;

  // Sets the four texts (any missing label is skipped) and keeps the three actions until the
  // next Init.
  void Init(std::string message, std::string title, std::string yes, std::string no, Action onYes, Action onNo,
            Action onClose);
  void Show() override;
  void DoYes();
  void DoNo();
  void DoClose();
};
