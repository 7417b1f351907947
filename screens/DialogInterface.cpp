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
  // Shown again during its close clip, the dialog never gets switched off: the action meant for
  // that close would otherwise wait for a later, unrelated one (a plain escape).
  OnCompletedClose = nullptr;
  gameObject().SetActive(true);
  PlayClip(AnimationOpen);
}

void DialogInterface::Close() {
  if (dialogState == Enums::DialogState::Disappear) return;
  dialogState = Enums::DialogState::Disappear;
  LeaveCurrentSlot(*this);
  if (!PlayClip(AnimationClose)) DisableDialog();
}

void DialogInterface::Close(Action OnClose) {
  if (dialogState == Enums::DialogState::Disappear) return;
  // Stored first: a dialog without a close clip is switched off inside Close().
  OnCompletedClose = std::move(OnClose);
  Close();
}

void DialogInterface::DisableDialog() {
  if (dialogState == Enums::DialogState::Appear) {
    dialogState = Enums::DialogState::Disappear;
    LeaveCurrentSlot(*this);
  }
  gameObject().SetActive(false);
}

void DialogInterface::OnDisable() {
  if (gameObject().activeSelf()) {
    OnCompletedClose = nullptr;
    return;
  }
  if (!OnCompletedClose) return;
  const Action action = std::move(OnCompletedClose);
  OnCompletedClose = nullptr;
  action();
}

bool DialogInterface::PlayClip(const engine::AnimationClipRef& clip) {
  if (!controller || !clip) return false;
  controller->unscaledTime = true;
  return controller->Play(clip->name);
}
