/*
 * Sends tableau calls to the rules of the played variant. Unlocking and hints go through the
 * shared helpers, while refreshing card states and completing a list pick the variant by hand,
 * because not every variant takes part in them.
 */
#include "core/PlayingZone.h"

#include "core/LogGame.h"
#include "core/VariantRules.h"

PlayingZone::PlayingZone() = default;
PlayingZone::~PlayingZone() = default;

void PlayingZone::Start() {
  // Made before the base start step, so that the rules already exist for whatever runs from there
  // on.
  if (!MakePlayedRules(_KPlayingZone, _SPlayingZone, _TPlayingZone)) {
    LogGame::DebugLogWarning("PlayingZone: no variant is being played, the tableau has no rules");
  }
  Zone<PlayingZone>::Start();
}

void PlayingZone::UnlockLastCard() {
  DoPlayedRules(_KPlayingZone, _SPlayingZone, _TPlayingZone, [](auto& rules) { rules.UnlockLastCard(); });
}

// Only Spider and Tripeaks refresh here; Klondike falls to the default and nothing happens.
void PlayingZone::UpdateTheStateCardsInZone() {
  switch (PlayedVariant()) {
    case Enums::GameScenes::Spider:
      if (_SPlayingZone) _SPlayingZone->UpdateTheStateCardsInZone();
      return;
    case Enums::GameScenes::Tripeaks:
      if (_TPlayingZone) _TPlayingZone->UpdateTheStateCardsInZone();
      return;
    default:
      return;
  }
}

void PlayingZone::UpdateTheStateCardsInZone(Enums::IdTransformCard id) {
  switch (PlayedVariant()) {
    case Enums::GameScenes::Spider:
      if (_SPlayingZone) _SPlayingZone->UpdateTheStateCardsInZone(id);
      return;
    case Enums::GameScenes::Tripeaks:
      if (_TPlayingZone) _TPlayingZone->UpdateTheStateCardsInZone(id);
      return;
    default:
      return;
  }
}

// False also covers the variants other than Spider, so it does not by itself mean that a list was
// examined.
bool PlayingZone::DoCompletedAListCards(Enums::IdTransformCard id) {
  if (PlayedVariant() != Enums::GameScenes::Spider || !_SPlayingZone) return false;
  return _SPlayingZone->DoCompletedAListCards(id);
}

HintValueDisplay PlayingZone::GetHint() {
  return AskPlayedRules(_KPlayingZone, _SPlayingZone, _TPlayingZone, HintValueDisplay{},
                        [](auto& rules) { return rules.GetHint(); });
}
