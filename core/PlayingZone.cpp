#include "core/PlayingZone.h"

#include "core/LogGame.h"

PlayingZone::PlayingZone() = default;
PlayingZone::~PlayingZone() = default;

void PlayingZone::Start() {
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      _KPlayingZone = std::make_unique<KLONDIKE::_PlayingZone>();
      break;
    case Enums::GameScenes::Spider:
      _SPlayingZone = std::make_unique<SPIDER::_PlayingZone>();
      break;
    case Enums::GameScenes::Tripeaks:
      _TPlayingZone = std::make_unique<TRIPEAKS::_PlayingZone>();
      break;
    default:
      LogGame::DebugLogWarning("PlayingZone: no variant is being played, the tableau has no rules");
      break;
  }
  Zone<PlayingZone>::Start();
}

void PlayingZone::UnlockLastCard() {
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      if (_KPlayingZone) _KPlayingZone->UnlockLastCard();
      return;
    case Enums::GameScenes::Spider:
      if (_SPlayingZone) _SPlayingZone->UnlockLastCard();
      return;
    case Enums::GameScenes::Tripeaks:
      if (_TPlayingZone) _TPlayingZone->UnlockLastCard();
      return;
    default:
      return;
  }
}

void PlayingZone::UpdateTheStateCardsInZone() {
  switch (ZoneLinks::PlayedVariant()) {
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
  switch (ZoneLinks::PlayedVariant()) {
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

bool PlayingZone::DoCompletedAListCards(Enums::IdTransformCard id) {
  if (ZoneLinks::PlayedVariant() != Enums::GameScenes::Spider || !_SPlayingZone) return false;
  return _SPlayingZone->DoCompletedAListCards(id);
}

HintValueDisplay PlayingZone::GetHint() {
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      return _KPlayingZone ? _KPlayingZone->GetHint() : HintValueDisplay{};
    case Enums::GameScenes::Spider:
      return _SPlayingZone ? _SPlayingZone->GetHint() : HintValueDisplay{};
    case Enums::GameScenes::Tripeaks:
      return _TPlayingZone ? _TPlayingZone->GetHint() : HintValueDisplay{};
    default:
      return {};
  }
}
