// UIBehaviours: the four boosters' shared side: their counts, the buy panel that sells one more
// for coins (or offers a video for coins when there are too few), the hint and the undo
// boosters, and the music and sound toggles of the pause panel.
#include <array>
#include <string>

#include "core/CardBehaviour.h"
#include "core/Counters.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HintDisplay.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeLaws.h"
#include "screens/TextActive.h"

namespace {

// A video shown from the booster buy panel pays this reward code.
constexpr int kRewardBoosterCoins = 3;
constexpr int kRewardHeartCoins = 5;

struct Booster {
  int UIBehaviours::*count;
  const char* key;
  int price;
  const char* priceText;
  const char* description;
  void (UIBehaviours::*show)();
};

const std::array<Booster, 4> kBoosters = {{
    {&UIBehaviours::numberMagic, "numberMagic", 30, "30", "Open the next card immediately", &UIBehaviours::showMagic},
    {&UIBehaviours::numberSheff, "numberSheff", 25, "25", "Shuffle all the face down cards", &UIBehaviours::showSheff},
    {&UIBehaviours::numberHint, "numberHint", 20, "20", "Playable cards are highlighted", &UIBehaviours::showHint},
    {&UIBehaviours::numberUndo, "numberUndo", 20, "20", "Return to the previous state", &UIBehaviours::showUndo},
}};

template <class C>
void ShowOwner(const engine::Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// "Add1" .. "Add4" name boosters 0 .. 3; anything else is not an opener.
int OpenerItem(const std::string& name) {
  if (name.size() != 4 || name.compare(0, 3, "Add") != 0) return -1;
  const int item = name[3] - '1';
  return item >= 0 && item < static_cast<int>(kBoosters.size()) ? item : -1;
}

}  // namespace

// [SECTION] Counts and the buy panel

void UIBehaviours::ChangeBooster(int item, int delta) {
  const Booster& booster = kBoosters[static_cast<size_t>(item)];
  int& count = this->*booster.count;
  count = AddToCounter(count, delta);
  GetEngine().settings().SetInt(booster.key, count);
  (this->*booster.show)();
}

void UIBehaviours::OpenBuyPanel(int item) {
  const Booster& booster = kBoosters[static_cast<size_t>(item)];
  numberItem = item;
  countBuy = booster.price;
  for (size_t j = 0; j < buyItem.size(); ++j) ShowOwner(buyItem[j], static_cast<int>(j) == item);
  for (size_t j = 0; j < titleItem.size(); ++j) ShowOwner(titleItem[j], static_cast<int>(j) == item);
  SetText(txtPriceBuyItem, booster.priceText);
  SetText(txtTitleItem, booster.description);
  Show(panelBuyItem, true);
}

bool UIBehaviours::BuyPanelItem(engine::GameObject& job) {
  const std::string& name = job.name;
  if (const int item = OpenerItem(name); item >= 0) {
    SoundSystems::Play(Enums::SoundIndex::button);
    OpenBuyPanel(item);
    return true;
  }
  if (name == "Cancel") {
    SoundSystems::Play(Enums::SoundIndex::button);
    Show(panelBuyItem, false);
    return true;
  }
  if (name == "No") {
    Show(watchPanelItem, false);
    Show(buytiemPanelItem, true);
    return true;
  }
  if (name == "Buy") {
    SoundSystems::Play(Enums::SoundIndex::button);
    // Too few coins: the panel offers a video for coins instead, and nothing is paid.
    if (coins < countBuy) {
      Show(buytiemPanelItem, false);
      Show(watchPanelItem, true);
      return true;
    }
    if (numberItem < 0 || numberItem >= static_cast<int>(kBoosters.size())) {
      engine::Log::Warning("UIBehaviours: the buy panel holds no booster " + std::to_string(numberItem));
      return true;
    }
    PayCoins(countBuy);
    ChangeBooster(numberItem, 1);
    return true;
  }
  if (name == "Watch") {
    SoundSystems::Play(Enums::SoundIndex::button);
    RequestRewardedVideo(kRewardBoosterCoins);
    return true;
  }
  if (name == "Watch1") {
    SoundSystems::Play(Enums::SoundIndex::button);
    RequestRewardedVideo(kRewardHeartCoins);
    return true;
  }
  return false;
}

// [SECTION] When a booster may act

bool UIBehaviours::BoostersAllowed() const {
  auto manager = GameManager::Instance();
  if (!manager || manager->GetStateGame() != Enums::StateGame::Playing) return false;
  return !gameWin && !gameOver;
}

void UIBehaviours::ShowNotice(const std::string& text) {
  if (!notifi) return;
  notifi->text = text;
  engine::GameObject& shown = notifi->gameObject();
  // A second refusal while it is up shows it for its whole time again.
  if (auto* timer = shown.GetComponent<TextActive>()) timer->time = 0.0f;
  shown.SetActive(true);
}

void UIBehaviours::SettleTable() {
  CardBehaviour::CompleteFlights();
  engine::Engine& engine = engine::Engine::Current();
  for (CardBehaviour* card : engine.FindObjectsOfType<CardBehaviour>()) {
    if (card->IsFlipping() && card->UIRenderer) engine.tweens.Kill(card->UIRenderer->transform(), true);
  }
}

// [SECTION] Hint and undo

void UIBehaviours::DoHint() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (numberHint <= 0) {
    OpenBuyPanel(kItemHint);
    return;
  }
  SoundSystems::Play(Enums::SoundIndex::Press);
  auto hint = HintDisplay::Instance();
  if ((hint && hint->IsShowing) || !BoostersAllowed()) return;
  auto gamePlay = GamePlay::Instance();
  if (!gamePlay || !gamePlay->IsHintAvailable(true)) {
    ShowNotice("No moves available");
    return;
  }
  ChangeBooster(kItemHint, -1);
}

void UIBehaviours::DoUndo() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (numberUndo <= 0) {
    OpenBuyPanel(kItemUndo);
    return;
  }
  auto undo = UndoSystem::Instance();
  if (!undo) return;
  // The moves in flight land first; what they did (a run completed, the game won) decides
  // whether there is still a step to take back.
  SettleTable();
  if (!BoostersAllowed() || !undo->IsUndoReady) return;
  if (undo->LastStep() == 0) {
    ShowNotice("Nothing to undo");
    return;
  }
  SoundSystems::Play(Enums::SoundIndex::Press);
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  // Levels outside the fixed bands whose band was never drawn leave the chain as it was.
  const KLONDIKE::LevelBand band = KLONDIKE::BandOf(Level(), randomLevel);
  if (band.band != 0) count = band.chainedUndos;
  if (!undo->Undo()) {
    count = 0;
    return;
  }
  ChangeBooster(kItemUndo, -1);
}

// [SECTION] Music and sound toggles

void UIBehaviours::MusicAction() {
  engine::SettingsStore& store = GetEngine().settings();
  auto sounds = SoundSystems::Instance();
  const bool wasOff = store.GetInt("countMusic", 0) != 0;
  store.SetInt("countMusic", wasOff ? 0 : 1);
  if (sounds) {
    if (wasOff) {
      sounds->EnableMusic(false);
    } else {
      sounds->DisableMusic(false);
    }
  }
  if (spriteMusic) spriteMusic->sprite = _spriteMusic[wasOff ? 0 : 1];
  SoundSystems::Play(Enums::SoundIndex::button);
}

void UIBehaviours::SoundAction() {
  engine::SettingsStore& store = GetEngine().settings();
  auto sounds = SoundSystems::Instance();
  const bool wasOff = store.GetInt("countSound", 0) != 0;
  store.SetInt("countSound", wasOff ? 0 : 1);
  if (sounds) {
    if (wasOff) {
      sounds->EnableSound(false);
    } else {
      sounds->DisableSound(false);
    }
  }
  if (spriteSound) spriteSound->sprite = _spriteSound[wasOff ? 0 : 1];
  SoundSystems::Play(Enums::SoundIndex::button);
}
