#include "core/HintZone.h"

#include "core/LogGame.h"

HintZone::HintZone() = default;
HintZone::~HintZone() = default;

void HintZone::Awake() {
  Zone<HintZone>::Awake();
  // A persistent duplicate has just destroyed itself.
  if (!IsAlive()) return;
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      _KHintZone = std::make_unique<KLONDIKE::_HintZone>();
      break;
    case Enums::GameScenes::Spider:
      _SHintZone = std::make_unique<SPIDER::_HintZone>();
      break;
    case Enums::GameScenes::Tripeaks:
      _THintZone = std::make_unique<TRIPEAKS::_HintZone>();
      break;
    default:
      LogGame::DebugLogWarning("HintZone: no variant is being played, the stock has no rules");
      break;
  }
}

void HintZone::DrawCards(int numberCards) {
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      if (_KHintZone) _KHintZone->DrawCards(numberCards);
      return;
    case Enums::GameScenes::Spider:
      if (_SHintZone) _SHintZone->DrawCards(numberCards);
      return;
    case Enums::GameScenes::Tripeaks:
      if (_THintZone) _THintZone->DrawCards(numberCards);
      return;
    default:
      return;
  }
}

HintValueDisplay HintZone::GetHint() {
  switch (ZoneLinks::PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      return _KHintZone ? _KHintZone->GetHint() : HintValueDisplay{};
    case Enums::GameScenes::Spider:
      return _SHintZone ? _SHintZone->GetHint() : HintValueDisplay{};
    case Enums::GameScenes::Tripeaks:
      return _THintZone ? _THintZone->GetHint() : HintValueDisplay{};
    default:
      return {};
  }
}

void HintZone::Drawn() {
  if (ZoneLinks::PlayedVariant() != Enums::GameScenes::Klondike || !_KHintZone) return;
  _KHintZone->Drawn();
}
