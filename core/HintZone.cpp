/*
 * Routes stock calls to the rules of the played variant through generic lambdas, so a rules class
 * reached this way must offer a matching DrawCards or GetHint. Drawn has only a Klondike
 * counterpart and therefore checks the variant itself.
 */
#include "core/HintZone.h"

#include "core/LogGame.h"
#include "core/VariantRules.h"

HintZone::HintZone() = default;
HintZone::~HintZone() = default;

void HintZone::Awake() {
  Zone<HintZone>::Awake();
  // A persistent duplicate has just destroyed itself.
  if (!IsAlive()) return;
  // Failure only logs: the zone stays in the scene and its forwards fall back to their defaults.
  if (!MakePlayedRules(_KHintZone, _SHintZone, _THintZone)) {
    LogGame::DebugLogWarning("HintZone: no variant is being played, the stock has no rules");
  }
}

void HintZone::DrawCards(int numberCards) {
  DoPlayedRules(_KHintZone, _SHintZone, _THintZone, [numberCards](auto& rules) { rules.DrawCards(numberCards); });
}

HintValueDisplay HintZone::GetHint() {
  return AskPlayedRules(_KHintZone, _SHintZone, _THintZone, HintValueDisplay{},
                        [](auto& rules) { return rules.GetHint(); });
}

void HintZone::Drawn() {
  if (PlayedVariant() != Enums::GameScenes::Klondike || !_KHintZone) return;
  _KHintZone->Drawn();
}
