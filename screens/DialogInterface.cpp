#include "screens/DialogInterface.h"

#include "engine/GameObject.h"
#include "screens/DialogSystem.h"

namespace {

void LeaveCurrentSlot(DialogInterface& dialog) {
  auto system = DialogSystem::Instance();
  if (system && system->CurrentDialog.Unchecked() == &dialog) system->CurrentDialog.Reset();
}

}  // namespace

void DialogInterface::OnTouchEscape() {
  if (dialogState == Enums::DialogState::Appear && IsTouchEscape) Close();
}

void DialogInterface::Show() {
  if (dialogState == Enums::DialogState::Appear) return;
  dialogState = Enums::DialogState::Appear;
  gameObject().SetActive(true);
  if (controller && AnimationOpen) controller->Play(AnimationOpen->name);
}

void DialogInterface::Close() {
  if (dialogState == Enums::DialogState::Disappear) return;
  dialogState = Enums::DialogState::Disappear;
  if (controller && AnimationClose) controller->Play(AnimationClose->name);
  LeaveCurrentSlot(*this);
}

void DialogInterface::Close(Action OnClose) {
  if (dialogState == Enums::DialogState::Disappear) return;
  Close();
  OnCompletedClose = std::move(OnClose);
}

void DialogInterface::DisableDialog() {
  if (dialogState == Enums::DialogState::Appear) {
    dialogState = Enums::DialogState::Disappear;
    LeaveCurrentSlot(*this);
  }
  gameObject().SetActive(false);
}

void DialogInterface::OnDisable() {
  if (!OnCompletedClose) return;
  const Action action = std::move(OnCompletedClose);
  OnCompletedClose = nullptr;
  action();
}
