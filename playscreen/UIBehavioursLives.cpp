// UIBehaviours: the per-frame step with the two heart clocks, the heart panel's buttons, and
// the play screen's requests for rewarded videos.
#include <string>

#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "core/Counters.h"
#include "core/HeartClock.h"
#include "core/SoundSystems.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"

namespace {

constexpr int kPriceHearts = 45;
constexpr int kPriceUnlimited = 125;
constexpr int kHeartsBought = 5;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// Written only when it differs: an unchanged frame stays undrawn.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

}  // namespace

// [SECTION] Per-frame step

void UIBehaviours::Update() {
  engine::SettingsStore& store = GetEngine().settings();
  if (numberFull != 0) {
    SetInteractable(btnFullHeart, false);
    GetTimeHeartFull();
  } else {
    SetInteractable(btnFullHeart, true);
  }
  if (heart > HeartClock::kMaxHeart - 1) {
    if (textTimeDaily) textTimeDaily->gameObject().SetActive(false);
    HeartClock::KeepFull(store, heart, startLife);
    SetInteractable(btnbuyCoin, false);
    SetInteractable(btnWatch, false);
  } else {
    GetTimeHeart();
    SetInteractable(btnbuyCoin, true);
    SetInteractable(btnWatch, true);
  }
  SetText(txtHeart, std::to_string(heart));
}

void UIBehaviours::GetTimeHeart() {
  std::string* countdown = textTimeDaily ? &textTimeDaily->text : nullptr;
  refillClock_.GetTimeHeart(GetEngine().settings(), GetEngine().clock().Now(), heart, startLife,
                            {time, timeSpan, refillStart_}, countdown);
}

void UIBehaviours::GetTimeHeartFull() {
  fullClock_.GetTimeHeartFull(GetEngine().settings(), GetEngine().clock().Now(), numberFull,
                              {timeFull, timeSpanFull, fullStart_});
}

// [SECTION] Heart panel

void UIBehaviours::ShowHeartBuyView(bool buy) {
  Show(buyHeartPanelHeart, buy);
  Show(watchPanelHeart, !buy);
}

void UIBehaviours::PayCoins(int price) {
  coins -= price;
  if (txtCoins) txtCoins->text = std::to_string(coins);
  GetEngine().settings().SetInt("numberCoin", coins);
}

void UIBehaviours::btnUIMenu(engine::GameObject& job) {
  const std::string& name = job.name;
  if (name.empty()) return;
  engine::SettingsStore& store = GetEngine().settings();
  if (name == "AddHeart" || name == "Buy") {
    SoundSystems::Play(Enums::SoundIndex::button);
    const bool unlimited = name == "Buy";
    const int price = unlimited ? kPriceUnlimited : kPriceHearts;
    // Too few coins: the panel offers a video for coins instead, and nothing is paid.
    if (coins < price) {
      ShowHeartBuyView(false);
      return;
    }
    PayCoins(price);
    heart = AddToCounter(heart, kHeartsBought);
    store.SetInt("numberHeart", heart);
    if (unlimited) {
      numberFull = 1;
      store.SetInt("numberFull", 1);
      // The new period's clock starts at the next per-frame step.
      store.SetInt("hashResetTimeDailyFull", 0);
    }
    Show(panelAddHeart, false);
    DoNewGame(false);
    return;
  }
  if (name == "Cancel") {
    SoundSystems::Play(Enums::SoundIndex::button);
    Show(panelAddHeart, false);
    // Only a lost level goes on to its lost panel; from the start panel or a won level the
    // player simply stays where the panel was opened.
    if (!gameOver || gameWin) return;
    countGameOver = 2;
    if (auto dialogs = DialogSystem::Instance()) {
      dialogs->ShowDialogGameOver();
    } else {
      engine::Log::Warning("UIBehaviours: the heart panel was cancelled, but the scene has no DialogSystem");
    }
    return;
  }
  if (name == "No") {
    SoundSystems::Play(Enums::SoundIndex::button);
    ShowHeartBuyView(true);
    return;
  }
  if (name == "Watch") {
    SoundSystems::Play(Enums::SoundIndex::button);
    RequestRewardedVideo(4);
    return;
  }
  if (name == "Watch1") {
    // One handler for this button, so that its click sounds once.
    SoundSystems::Play(Enums::SoundIndex::button);
    RequestRewardedVideo(5);
  }
}

// [SECTION] Rewarded videos

void UIBehaviours::RequestRewardedVideo(int numberReward) {
  if (auto video = FBRewardVideo::instance) {
    video->RequestRewardedVideo(numberReward, *this);
    return;
  }
  // No video source at all: the place's notice, unpaid.
  ads::ShowNoVideoNotice(numberReward, engine::Ref<engine::Component>(*this));
}
