/*
 * Deals from the stock on a button press: once the round is won or lost the press does nothing,
 * otherwise it sounds, passes 8 to the hint zone's draw and then takes the shown hint away.
 */
#include "core/EventSystem.h"

#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/SoundSystems.h"
#include "playscreen/UIBehaviours.h"

void EventSystem::DrawHintCards() {
  if (auto ui = UIBehaviours::Instance(); ui && (ui->gameWin || ui->gameOver)) return;
  SoundSystems::Play(Enums::SoundIndex::Press);
  if (auto zone = HintZone::Instance()) zone->DrawCards(8);
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
}
