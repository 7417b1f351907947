#include "screens/DialogWining.h"

#include <string>

#include "core/SoundSystems.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "screens/TextActive.h"

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The count and its icon share one row.
void ShowCoinRow(const engine::Ref<engine::Text>& count, bool shown) {
  if (count && count->transform().parent()) count->transform().parent()->gameObject().SetActive(shown);
}

}  // namespace

// [SECTION] Stages

void DialogWining::OnEnable() {
  IsReadyToPress = true;
  auto screen = UIBehaviours::Instance();
  const bool ratedWin = screen && screen->gameWin;
  if (IsWinDialog || ratedWin) {
    ShowWinStage(ratedWin);
    return;
  }
  if (!screen) {
    engine::Log::Warning("DialogWining: no play screen; showing the lost panel without a loss");
    showPanelOver1();
    return;
  }
  // The count goes 0, 1, 2: at 0 the offer is shown and the count becomes 1, at 1 showPanelOver
  // charges for the loss and sets 2, and from 2 on only the panel appears. AddMoves leaves the
  // count at 1, so running out again after an accepted offer leads straight to the lost panel.
  if (screen->countGameOver == 0) {
    gameOver();
    screen->countGameOver = 1;
  } else if (screen->countGameOver == 1) {
    showPanelOver();
  } else {
    showPanelOver1();
  }
}

void DialogWining::Start() { instance = engine::Ref<DialogWining>(*this); }

void DialogWining::OnDisable() {
  ResetPanel();
  DialogInterface::OnDisable();
}

void DialogWining::ShowWinStage(bool ratedWin) {
  ShowObject(panelOver, false);
  ShowObject(panelx2, false);
  ShowObject(panelwin, true);
  ShowCoinRow(txtCoin, ratedWin);
  if (ratedWin) {
    showPanelWin();
    return;
  }
  // A Spider or TriPeaks win has no level to rate and picked up no coins.
  _coin = 0.0f;
  ShowObject(buttonX2, false);
  ShowExits(true);
}

void DialogWining::gameOver() {
  ShowObject(panelOver, false);
  ShowObject(panelwin, true);
}

void DialogWining::showPanelOver() {
  showPanelOver1();
  if (auto sounds = SoundSystems::Instance()) sounds->PlayerMusic(Enums::MusicIndex::LoseMusic, false, true);
  auto screen = UIBehaviours::Instance();
  if (!screen) return;
  // A heart goes only if numberFull is 0 and one is left: 3 becomes 2 and is stored at once, while
  // 0 stays 0.
  if (screen->numberFull == 0 && screen->heart > 0) {
    --screen->heart;
    GetEngine().settings().SetInt("numberHeart", screen->heart);
  }
  // A level is lost once: showing its lost panel again takes nothing more.
  screen->countGameOver = 2;
}

void DialogWining::showPanelOver1() {
  ShowObject(panelx2, false);
  ShowObject(panelOver, true);
  ShowObject(panelwin, false);
  ShowExits(true);
}

// [SECTION] The offer of more moves

bool DialogWining::IsOfferOpen() const {
  // panelwin carries both the offer and the win, so its being active is not enough: IsWinDialog
  // rules the win dialog out.
  return !IsWinDialog && dialogState == Enums::DialogState::Appear && panelwin && panelwin->activeSelf();
}

void DialogWining::buyMoves() {
  SoundSystems::Play(Enums::SoundIndex::button);
  auto screen = UIBehaviours::Instance();
  if (!screen || !IsOfferOpen()) return;
  if (screen->coins < kMovesPrice) {
    // Refused as the booster panel refuses: the player is told, nothing is paid, the offer stays.
    ShowNotEnoughCoins();
    return;
  }
  screen->coins -= kMovesPrice;
  GetEngine().settings().SetInt("numberCoin", screen->coins);
  if (screen->txtCoins) screen->txtCoins->text = std::to_string(screen->coins);
  AddMoves();
}

void DialogWining::ShowNotEnoughCoins() {
  if (!txtNotEnoughCoins) return;
  engine::GameObject& notice = txtNotEnoughCoins->gameObject();
  // A second refusal while it is up shows it for its whole time again.
  if (auto* timer = notice.GetComponent<TextActive>()) timer->time = 0.0f;
  notice.SetActive(true);
}

void DialogWining::watchVideoMove() {
  SoundSystems::Play(Enums::SoundIndex::button);
  // Only asks for the video; the moves are added when watchVideoAddMove is called.
  RequestVideo(6);
}

void DialogWining::watchVideoAddMove() {
  if (!IsOfferOpen()) {
    engine::Log::Warning("DialogWining: a moves reward arrived with no offer open; nothing is added");
    return;
  }
  AddMoves();
}

void DialogWining::AddMoves() {
  auto screen = UIBehaviours::Instance();
  if (!screen) return;
  // The moves are added to what is left, so 0 becomes 10, and the label is rewritten to match.
  screen->move += kMoreMoves;
  if (screen->UIMove) screen->UIMove->text = "Move: " + std::to_string(screen->move);
  // Cleared before Close, so the level no longer counts as lost when the dialog goes away.
  screen->gameOver = false;
  ShowObject(panelx2, false);
  Close();
}

void DialogWining::OnTouchEscape() {
  if (dialogState != Enums::DialogState::Appear || !IsTouchEscape) return;
  // Turning the offer down is losing the level; anything else waits for one of its exits.
  if (IsOfferOpen()) showPanelOver();
}

// [SECTION] Exits

void DialogWining::Next() {
  SoundSystems::Play(Enums::SoundIndex::button);
  // A refused exit ends here, with the sound played but no music, level step or scene change.
  if (!TakeExit()) return;
  PlayExitMusic();
  // The level is advanced before RestartLevel, so the restart works with the new level.
  StepToNextLevel();
  Close();
  RestartLevel();
}

void DialogWining::Replay() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (!TakeExit()) return;
  PlayExitMusic();
  Close();
  ReplayOrAskForHearts();
}

void DialogWining::Menu() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (!TakeExit()) return;
  PlayExitMusic();
  Close();
  LeaveForMenu();
}
