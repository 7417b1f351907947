/*
 * Joins the pure Klondike laws to the live game: the level, the play screen's random level and the
 * waste's cards are read from the running objects at each call and nothing is kept here.
 * RelayWaste takes its direction and fan from CurrentBand, so the layout follows the level being
 * played.
 */
#include "rules/klondike/KlondikeTable.h"

#include <string>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/LogGame.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "playscreen/UIBehaviours.h"

namespace KLONDIKE {

LevelBand CurrentBand() {
  const int level = Helper::PlayedLevel();
  auto ui = UIBehaviours::Instance();
  // Without a play screen this is 0, which names no band, so a level outside the fixed ranges
  // falls through to the warning.
  const int randomLevel = ui ? ui->randomLevel : 0;
  const LevelBand band = BandOf(level, randomLevel);
  if (band.band != 0) return band;
  LogGame::DebugLogWarning("Klondike: level " + std::to_string(level) + " has no band for randomLevel " +
                           std::to_string(randomLevel) + "; playing it as band 1");
  // Level 1 lies in a fixed range, so this second lookup cannot come back as band 0.
  return BandOf(1, 0);
}

void RelayWaste() {
  auto stock = HintZone::Instance();
  if (!stock) return;
  const LevelBand band = CurrentBand();
  const Enums::IdTransformCard waste = Enums::IdTransformCard::TransformCards_B;
  Helper::SortCards(stock->GetTheListCards(waste), band.relayDirection, stock->GetDefaultPosition(waste),
                    band.relayFanned, Contains::DistanceSortUnlockedCards);
}

int RankPoints(int value) {
  auto ui = UIBehaviours::Instance();
  if (!ui) return 0;
  // Ranks count from 1 and the list from 0: a King, 13, reads entry 12 and needs a list of at
  // least 13.
  if (value < 1 || value > static_cast<int>(ui->listScore.size())) {
    LogGame::DebugLogWarning("Klondike: the play screen has no points for rank " + std::to_string(value));
    return 0;
  }
  return ui->listScore[static_cast<size_t>(value - 1)];
}

void ShowBurst(engine::Vector3 position) { rules::ShowPooled(Enums::PoolType::PExploise, position); }

}  // namespace KLONDIKE
