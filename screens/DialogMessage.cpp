/*
 * Fills the dialog's labels, stores one callback per button, and hands the matching callback to
 * the base class's Close when a button is pressed.
 */
#include "screens/DialogMessage.h"

#include <utility>

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void DialogMessage::Init(std::string message, std::string title, std::string yes, std::string no, Action onYes,
                         Action onNo, Action onClose) {
  SetText(UITitle, std::move(title));
  SetText(UIMessage, std::move(message));
  SetText(UIYes, std::move(yes));
  SetText(UINo, std::move(no));
  OnYes = std::move(onYes);
  OnNo = std::move(onNo);
  OnClose = std::move(onClose);
}

void DialogMessage::Show() { DialogInterface::Show(); }

// Passes a copy, so OnYes stays set; a second press during closing changes nothing.
void DialogMessage::DoYes() { Close(OnYes); }

void DialogMessage::DoNo() { Close(OnNo); }

void DialogMessage::DoClose() { Close(OnClose); }
