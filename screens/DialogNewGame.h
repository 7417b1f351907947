// DialogNewGame: the difficulty choice before a Spider or TriPeaks deal. The starting phase of
// those variants shows it and waits for the game state Start that its buttons set. Easy, Medium
// and Hard start the game once the close clip has ended; NewGame picks the difficulty from the
// player's Klondike progress and starts at once, switching the dialog off without its clip.
// It cannot be escaped: the deal needs a choice.
#pragma once

#include "core/Enums.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "screens/DialogInterface.h"

class DialogNewGame : public DialogInterface {
 public:
  // Above this stored "Level", NewGame deals the hard game.
  static constexpr int kHardFromLevel = 15;

  engine::Ref<engine::Text> UITitle;

  void OnTouchEscape() override;
  // The base Show, then the title of the variant being played.
  void Show() override;
  // Each does nothing unless the dialog is shown: a second choice during the close clip would
  // overrule the first one once that clip ends.
  void EasyMode();
  void MediumMode();
  void HardMode();
  void NewGame();

 private:
  void ChooseMode(Enums::ModeGame mode);
};
