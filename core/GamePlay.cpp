#include "core/GamePlay.h"

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/TimerBehaviours.h"
#include "rules/klondike/KlondikeGamePlay.h"
#include "rules/spider/SpiderGamePlay.h"
#include "rules/tripeaks/TripeaksGamePlay.h"

namespace {

Enums::GameScenes CurrentGameType() {
  auto manager = GameManager::Instance();
  return manager ? manager->GameType : Enums::GameScenes::Menus;
}

}  // namespace

GamePlay::GamePlay() = default;
GamePlay::~GamePlay() = default;

void GamePlay::Awake() {
  Helper::mainCamera.Reset();
  Singleton<GamePlay>::Awake();
  if (!IsAlive()) return;
  switch (CurrentGameType()) {
    case Enums::GameScenes::Klondike: _KGamePlay = std::make_unique<KLONDIKE::_GamePlay>(); break;
    case Enums::GameScenes::Spider: _SGamePlay = std::make_unique<SPIDER::_GamePlay>(); break;
    case Enums::GameScenes::Tripeaks: _TGamePlay = std::make_unique<TRIPEAKS::_GamePlay>(); break;
    default: break;
  }
  TimeController = gameObject().AddComponent<TimerBehaviours>();
}

void GamePlay::Start() {
  switch (CurrentGameType()) {
    case Enums::GameScenes::Klondike:
      if (_KGamePlay) _KGamePlay->InitStart();
      break;
    case Enums::GameScenes::Spider:
      if (_SGamePlay) _SGamePlay->InitStart();
      break;
    case Enums::GameScenes::Tripeaks:
      if (_TGamePlay) _TGamePlay->InitStart();
      break;
    default: break;
  }
}

void GamePlay::StopTimingHandle() {
  switch (CurrentGameType()) {
    case Enums::GameScenes::Klondike:
      if (_KGamePlay) _KGamePlay->StopTimingHandle();
      break;
    case Enums::GameScenes::Spider:
      if (_SGamePlay) _SGamePlay->StopTimingHandle();
      break;
    case Enums::GameScenes::Tripeaks:
      if (_TGamePlay) _TGamePlay->StopTimingHandle();
      break;
    default: break;
  }
}

bool GamePlay::IsConditionWining() {
  switch (CurrentGameType()) {
    case Enums::GameScenes::Klondike: return _KGamePlay && _KGamePlay->IsConditionWining();
    case Enums::GameScenes::Spider: return _SGamePlay && _SGamePlay->IsConditionWining();
    case Enums::GameScenes::Tripeaks: return _TGamePlay && _TGamePlay->IsConditionWining();
    default: return false;
  }
}

bool GamePlay::IsHintAvailable(bool IsShow) {
  switch (CurrentGameType()) {
    case Enums::GameScenes::Klondike: return _KGamePlay && _KGamePlay->IsHintAvailable(IsShow);
    case Enums::GameScenes::Spider: return _SGamePlay && _SGamePlay->IsHintAvailable(IsShow);
    case Enums::GameScenes::Tripeaks: return _TGamePlay && _TGamePlay->IsHintAvailable(IsShow);
    default: return false;
  }
}
