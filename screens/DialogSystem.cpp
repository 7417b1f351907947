/*
 * Makes dialogs on demand and shows them one after another. A request takes its dialog from
 * GetTheDialog, which reuses the cached one or builds it from the template, and hands it to
 * DoShow. DoShow replaces the waiting routine with a new ShowDialog, which closes CurrentDialog,
 * waits for that close and then shows the new dialog. CurrentDialog and showing_ are the state the
 * requests share.
 */
#include "screens/DialogSystem.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogWining.h"

namespace {

constexpr const char* kNullValue = "This value was null";

}  // namespace

// [SECTION] Requests

void DialogSystem::ShowDialogNewGame() {
  // The result goes back into the cache field. After a failure the field is empty, DoShow ignores
  // it, and the next request tries the template again.
  dialogNewGame = GetTheDialog(templateNewGame, dialogNewGame);
  DoShow(dialogNewGame);
}

void DialogSystem::ShowDialogSettings() {
  dialogSettings = GetTheDialog(templateSettings, dialogSettings);
  DoShow(dialogSettings);
}

void DialogSystem::ShowDialogWining() {
  dialogWining = GetTheDialog(templateWining, dialogWining);
  DoShow(dialogWining);
}

void DialogSystem::ShowDialogGameOver() {
  // Counted before the dialog is fetched, so a request whose template fails is counted too.
  ++gameOverRequests;
  dialogGameOver = GetTheDialog(templateGameOver, dialogGameOver);
  DoShow(dialogGameOver);
}

void DialogSystem::ShowDialogMessage(std::string message, std::string title, std::string accept, std::string cancel,
                                     Action OnYES, Action OnNO, Action OnClose) {
  dialogMessage = GetTheDialog(templateMessage, dialogMessage);
  // Init is called through this reference before DoShow makes its own check, so an empty one has
  // to be caught here.
  if (!dialogMessage) return;
  // The dialog is reused between messages, so its texts and actions are set anew before every
  // showing.
  dialogMessage->Init(std::move(message), std::move(title), std::move(accept), std::move(cancel), std::move(OnYES),
                      std::move(OnNO), std::move(OnClose));
  DoShow(dialogMessage);
}

void DialogSystem::ShowDialogMessage(std::string message, std::string title, Action OnYES, Action OnNO,
                                     Action OnClose) {
  ShowDialogMessage(std::move(message), std::move(title), "YES", "NO", std::move(OnYES), std::move(OnNO),
                    std::move(OnClose));
}

// A plain notice: the buttons get their texts, but all three actions are null.
void DialogSystem::ShowDialogMessage(std::string message, std::string title, std::string accept, std::string cancel) {
  ShowDialogMessage(std::move(message), std::move(title), std::move(accept), std::move(cancel), nullptr, nullptr,
                    nullptr);
}

// [SECTION] Helpers no request needs

engine::Ref<engine::GameObject> DialogSystem::InstanceDialog(const engine::Prefab& dialog) {
  if (!dialog.build) return {};
  engine::GameObject& object = GetEngine().Instantiate(dialog, &transform());
  object.SetActive(false);
  return object;
}

// Tests only that the reference is set; the dialog's dialogState plays no part in the answer.
bool DialogSystem::IsHaveDialogUsing() const { return static_cast<bool>(CurrentDialog); }

void DialogSystem::showTextNotifyOver() {
  if (dialogGameOver && dialogGameOver->txtNotify) dialogGameOver->txtNotify->gameObject().SetActive(true);
}

void DialogSystem::showTextNotifyWin() {
  if (dialogWining && dialogWining->txtNotify) dialogWining->txtNotify->gameObject().SetActive(true);
}

void DialogSystem::watchVideoOver() {
  // A reward for a dialog that has not been made is dropped.
  if (dialogGameOver) dialogGameOver->watchVideoAddMove();
}

void DialogSystem::watchVideoWin() {
  if (dialogWining) dialogWining->watchVideox2();
}

// [SECTION] Making and showing

template <class T>
engine::Ref<T> DialogSystem::GetTheDialog(const engine::Prefab& prefab, engine::Ref<T> cached) {
  if (cached) return cached;
  if (!prefab.build) {
    engine::Log::Error(fmt::format("{0} - {1}", prefab.name.empty() ? "(empty template)" : prefab.name, kNullValue));
    return {};
  }
  // Made as a child of the dialog system, so it belongs to that object's hierarchy.
  engine::GameObject& object = GetEngine().Instantiate(prefab, &transform());
  T* dialog = object.GetComponent<T>();
  if (!dialog) {
    // A half-made dialog left on screen would cover the table with nothing to close it.
    engine::Log::Error(fmt::format("{0} - {1}", prefab.name, kNullValue));
    GetEngine().Destroy(object);
    return {};
  }
  // Stays off until ShowDialog calls Show, which may be some frames later if another dialog has to
  // close first.
  object.SetActive(false);
  return engine::Ref<T>(dialog);
}

void DialogSystem::DoShow(engine::Ref<DialogInterface> dialog) {
  if (!dialog) return;
  // The newest request wins: an older one still waiting would put a second dialog on screen.
  GetEngine().scheduler.Stop(showing_);
  // The handle is kept so that the next request can stop this routine while it is still waiting.
  showing_ = GetEngine().scheduler.Start(ShowDialog(std::move(dialog)), {}, this);
}

engine::Routine DialogSystem::ShowDialog(engine::Ref<DialogInterface> dialog) {
  // Set by the close action, which may run after this routine has been replaced.
  const auto closed = std::make_shared<bool>(false);
  // Until line-up with the new dialog is complete, the wait below needs the old one, so it is held
  // in its own reference.
  const engine::Ref<DialogInterface> previous = CurrentDialog;
  if (previous) {
    previous->Close([closed] { *closed = true; });
  } else {
    *closed = true;
  }
  // A previous dialog shown again by hand never delivers the close, and a destroyed one cannot.
  while (!*closed && previous && previous->dialogState == Enums::DialogState::Disappear) {
    co_await engine::NextFrame();
  }
  // The wait may have lasted several frames since DoShow made its check, so the reference is
  // tested again before use.
  if (!dialog) co_return;
  // Changed only after the wait: a routine replaced while waiting leaves the old dialog current,
  // and the newer routine then takes that same dialog as its previous one. It is set before Show,
  // so code that Show runs already sees the new dialog.
  CurrentDialog = dialog;
  dialog->Show();
}
