// CardBehaviour: level-target collection and the Klondike win sequence.
#include "core/CardBehaviour.h"

void CardBehaviour::GameOver(int current, int number1, int number2, int number3, int number4) {
  (void)current;
  (void)number1;
  (void)number2;
  (void)number3;
  (void)number4;
}

engine::Routine CardBehaviour::showAddScore() { co_return; }
engine::Routine CardBehaviour::moveCard() { co_return; }
engine::Routine CardBehaviour::addScore() { co_return; }
engine::Routine CardBehaviour::ShowPanelWin() { co_return; }
