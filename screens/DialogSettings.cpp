/*
 * Fills the settings card with text each time it is shown and opens links on request. Show runs
 * the base step first, then writes the name of the current mode and lets FillRecords read the
 * figures from PlayerData. The labels go through SetText, so a template may leave some of them
 * out. Both link buttons end in OpenLink.
 */
#include "screens/DialogSettings.h"

#include <string>
#include <utility>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

const char* ModeName(Enums::ModeGame mode) {
  switch (mode) {
    case Enums::ModeGame::Easy:
      return "Easy";
    case Enums::ModeGame::Medium:
      return "Medium";
    case Enums::ModeGame::Hard:
      return "Hard";
    default:
      return "Comming soon...";
  }
}

}  // namespace

void DialogSettings::Show() {
  DialogInterface::Show();
  auto manager = GameManager::Instance();
  // With no game manager the mode is None, which ModeName answers with its default text.
  SetText(UITitleMode, ModeName(manager ? manager->GetModeGame() : Enums::ModeGame::None));
  FillRecords();
}

void DialogSettings::OpenFanPage1() { OpenLink(fanPageLink1); }

void DialogSettings::OpenFanPage2() { OpenLink(fanPageLink2); }

void DialogSettings::Feedback() {}

void DialogSettings::OnEnable() {
  SoundIsReady = true;
  MusicIsReady = true;
}

void DialogSettings::FillRecords() {
  SetText(UIBestScoreValue, std::to_string(PlayerData::BestScore()));
  SetText(UIBestMoveValues, std::to_string(PlayerData::BestMove()));
  // The time is the one record formatted by Contains; the others are written as plain numbers.
  SetText(UIBestTimeValues, Contains::GetDisplayTime(PlayerData::BestTime()));
  SetText(UITotalPlayed, std::to_string(PlayerData::TotalPlayed()));
  SetText(UITotalWin, std::to_string(PlayerData::TotalWin()));
}

void DialogSettings::OpenLink(const std::string& link) {
  if (link.empty()) return;
  GetEngine().OpenURL(link);
}
