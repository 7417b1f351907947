// DialogSettings: the play scene's settings card. Each showing names the difficulty in force
// and fills in the player's records for it (best score, best moves, best time, games played,
// games won); two buttons open the game's fan pages. The sound and music switches of its
// template talk to SoundSystems directly; the template closes it with the base Close.
#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "screens/DialogInterface.h"

class DialogSettings : public DialogInterface {
 public:
  engine::Ref<engine::Text> UIBestScoreValue;
  engine::Ref<engine::Text> UIBestMoveValues;
  engine::Ref<engine::Text> UIBestTimeValues;
  engine::Ref<engine::Text> UITotalPlayed;
  engine::Ref<engine::Text> UITotalWin;
  engine::Ref<engine::Text> UITitleMode;
  engine::Ref<engine::Button> UISound;
  engine::Ref<engine::Text> UITextSound;
  engine::Ref<engine::Button> UIMusic;
  engine::Ref<engine::Text> UITextMusic;
  bool SoundIsReady = true;
  bool MusicIsReady = true;
  std::string fanPageLink1;
  std::string fanPageLink2;

  // The base Show, then the difficulty's name and its records, fresh at every showing.
  void Show() override;
  // Opens the link on the device; an empty link does nothing.
  void OpenFanPage1();
  void OpenFanPage2();
  void Feedback();

 protected:
  void OnEnable() override;

 private:
  void FillRecords();
  void OpenLink(const std::string& link);
};
