// UIBehaviours: the flows of a play scene: the level-start button, restarting, the pause panel
// with its exit question, the settings, and the ways out to the menu.
//
// Every way out sets the game state None and stops the game (GamePlay returns the cards to the
// pool and counts a played game) before it asks the loading screen for the next scene.
#include <string>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintDisplay.h"
#include "core/LoadingBehaviour.h"
#include "core/SoundSystems.h"
#include "core/VariantRules.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"

namespace {

const std::string kMenuScene = "Menus";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void DisableHint() {
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
}

std::string MessageTitle() {
  auto manager = GameManager::Instance();
  if (!manager) return {};
  switch (manager->GameType) {
    case Enums::GameScenes::Klondike:
      return "VARLO KLONDIKE";
    case Enums::GameScenes::Spider:
      return "VARLO SPIDER";
    case Enums::GameScenes::Tripeaks:
      return "VARLO TRIPEAKS";
    default:
      return {};
  }
}

// The common end of every way out of the play scene. The next scene never starts paused,
// whichever panel was up when the player left (a video or a hidden app keeps its own hold).
void LeavePlayScene(const std::string& scene, bool isFade, bool rebuildDeck) {
  if (LoadingBehaviour::IsLoadPending()) return;
  engine::Engine& engine = engine::Current();
  engine.time.Release(engine::TimeHold::PausePanel);
  auto manager = GameManager::Instance();
  if (manager) manager->UpdateState(Enums::StateGame::None);
  if (auto gamePlay = GamePlay::Instance()) gamePlay->StopTimingHandle();
  if (rebuildDeck && manager) manager->InitCards();
  if (auto loading = LoadingBehaviour::Instance()) {
    loading->ShowLoading(scene, isFade, false, "");
    return;
  }
  engine::Log::Warning("UIBehaviours: no loading screen; loading '" + scene + "' directly");
  engine.LoadScene(scene);
}

void ReloadConfirmed() { LeavePlayScene(Contains::GamePlayScene, true, false); }
void MenuConfirmed() { LeavePlayScene(kMenuScene, true, false); }

void AskMessage(const std::string& message, void (*OnYES)()) {
  auto dialogs = DialogSystem::Instance();
  if (!dialogs) {
    engine::Log::Warning("UIBehaviours: no DialogSystem to ask \"" + message + "\"");
    return;
  }
  dialogs->ShowDialogMessage(message, MessageTitle(), OnYES, nullptr, nullptr);
}

}  // namespace

// [SECTION] Start and restart

void UIBehaviours::StartGame() {
  SoundSystems::Play(Enums::SoundIndex::button);
  // Without a heart the level cannot start: the heart panel offers some, the start panel stays.
  if (heart <= 0) {
    if (panelAddHeart) panelAddHeart->SetActive(true);
    return;
  }
  SoundSystems::Play(Enums::SoundIndex::Press);
  randomLevel = GetEngine().random.Range(1, 4);
  auto manager = GameManager::Instance();
  if (manager) {
    manager->UpdateModeGame(Level() > 57 ? Enums::ModeGame::Hard : Enums::ModeGame::Medium);
    manager->UpdateState(Enums::StateGame::Start);
  }
  if (panelPlay) panelPlay->SetActive(false);
}

void UIBehaviours::DoNewGame(bool IsShowDialog) {
  SoundSystems::Play(Enums::SoundIndex::Press);
  if (IsShowDialog) {
    AskMessage("Would you like to play again?", &ReloadConfirmed);
    DisableHint();
    return;
  }
  if (spriteBack) spriteBack->SetActive(false);
  LeavePlayScene(Contains::GamePlayScene, false, true);
}

void UIBehaviours::DoSelectMenu() {
  SoundSystems::Play(Enums::SoundIndex::Press);
  AskMessage("Would you like to back to the menu?", &MenuConfirmed);
  DisableHint();
}

// [SECTION] Pause panel

void UIBehaviours::showPanelPause() {
  // A won level finishes itself and a level out of moves waits for its offer: neither pauses.
  if (gameWin || gameOver) return;
  Show(panelPause, true);
  GetEngine().time.Hold(engine::TimeHold::PausePanel);
}

void UIBehaviours::resume() {
  SoundSystems::Play(Enums::SoundIndex::button);
  Show(panelPause, false);
  GetEngine().time.Release(engine::TimeHold::PausePanel);
}

void UIBehaviours::backMenu() {
  SoundSystems::Play(Enums::SoundIndex::button);
  Show(panelPause, false);
  // A started Klondike level costs a heart to leave, so the player is asked first.
  if (randomLevel != 0) {
    type = 1;
    SetText(txtMenu, "Menu");
    SetText(txtReplay, "You really want to exit the game ?. You will be lost 1");
    Show(panelExit, true);
    return;
  }
  if (spriteBack) spriteBack->SetActive(false);
  DisableHint();
  countDieDiamond = 1;
  LeavePlayScene(kMenuScene, false, false);
}

void UIBehaviours::NewGame() {
  SoundSystems::Play(Enums::SoundIndex::button);
  Show(panelPause, false);
  // A Klondike level that was never started (its start panel not yet passed) costs no heart to
  // replay, as it costs none to leave: it starts again without the question.
  if (PlayedVariant() == Enums::GameScenes::Klondike && randomLevel == 0) {
    DisableHint();
    DoNewGame(false);
    return;
  }
  type = 2;
  SetText(txtMenu, "Replay");
  SetText(txtReplay, "You want to play the game again ?. You will be lost 1");
  Show(panelExit, true);
}

void UIBehaviours::DoSetting() {
  SoundSystems::Play(Enums::SoundIndex::Press);
  if (auto dialogs = DialogSystem::Instance()) {
    dialogs->ShowDialogSettings();
  } else {
    engine::Log::Warning("UIBehaviours: no DialogSystem for the settings");
  }
  DisableHint();
}

// [SECTION] Exit question

void UIBehaviours::addItem(engine::GameObject& job) {
  if (BuyPanelItem(job)) return;
  const std::string& name = job.name;
  if (name == "NoExit") {
    SoundSystems::Play(Enums::SoundIndex::button);
    Show(panelExit, false);
    Show(panelPause, true);
    return;
  }
  if (name != "Yes") return;
  SoundSystems::Play(Enums::SoundIndex::button);
  if (spriteBack) spriteBack->SetActive(false);
  DisableHint();
  countDieDiamond = 1;
  Show(panelExit, false);
  // Leaving costs the heart of the level, unless hearts are unlimited or none is left.
  if (numberFull == 0 && heart > 0) {
    --heart;
    GetEngine().settings().SetInt("numberHeart", heart);
  }
  if (type != 1) {
    DoNewGame(false);
    return;
  }
  LeavePlayScene(kMenuScene, false, true);
}
