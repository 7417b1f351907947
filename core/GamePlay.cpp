/*
 * Routes the calls of a play scene to the rules of the variant being played. Awake makes the rules
 * and the clock, Start lets the rules begin, and the later queries go to the same object.
 */
#include "core/GamePlay.h"

#include "core/CardBehaviour.h"
#include "core/Helper.h"
#include "core/TimerBehaviours.h"
#include "core/VariantRules.h"
#include "rules/klondike/KlondikeGamePlay.h"
#include "rules/spider/SpiderGamePlay.h"
#include "rules/tripeaks/TripeaksGamePlay.h"

// Defined here and not in the header, since the unique_ptr members need the complete rules types,
// which the header only declares.
GamePlay::GamePlay() = default;
GamePlay::~GamePlay() = default;

void GamePlay::Awake() {
  Helper::mainCamera.Reset();
  Singleton<GamePlay>::Awake();
  if (!IsAlive()) return;
  // The rules must exist before Start, which calls InitStart on them.
  MakePlayedRules(_KGamePlay, _SGamePlay, _TGamePlay);
  TimeController = gameObject().AddComponent<TimerBehaviours>();
}

void GamePlay::Start() {
  DoPlayedRules(_KGamePlay, _SGamePlay, _TGamePlay, [](auto& rules) { rules.InitStart(); });
}

void GamePlay::StopTimingHandle() {
  DoPlayedRules(_KGamePlay, _SGamePlay, _TGamePlay, [](auto& rules) { rules.StopTimingHandle(); });
}

bool GamePlay::IsConditionWining() {
  return AskPlayedRules(_KGamePlay, _SGamePlay, _TGamePlay, false,
                        [](auto& rules) { return rules.IsConditionWining(); });
}

bool GamePlay::IsHintAvailable(bool IsShow) {
  return AskPlayedRules(_KGamePlay, _SGamePlay, _TGamePlay, false,
                        [IsShow](auto& rules) { return rules.IsHintAvailable(IsShow); });
}
