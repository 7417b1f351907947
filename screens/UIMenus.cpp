/*
 * Drives the menu scene's start, its frame step and its named controls. Start publishes the
 * controller in instance, loads the stored counters into members, then sets up the map, the hearts
 * and the gift button; after that Update redraws changed figures and advances the heart and gift
 * clocks. The members are working copies of the settings store, so a purchase writes both in the
 * same call and the next frame shows the result. Presses reach btnUIMenu by control name and end
 * in a panel switch, a purchase or a video request.
 */
#include "screens/UIMenus.h"

#include <fmt/format.h>

#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "core/Contains.h"
#include "core/Counters.h"
#include "core/LoadingBehaviour.h"
#include "core/SoundSystems.h"
#include "engine/Log.h"
#include "engine/Transform.h"

engine::Ref<UIMenus> UIMenus::instance;

namespace {

void PlayButtonSound() { SoundSystems::Play(Enums::SoundIndex::button); }

// Calls SetActive only on a real change, so the frame step can ask for the same state every frame
// without toggling the object again.
void Switch(engine::GameObject& object, bool shown) {
  if (object.activeSelf() != shown) object.SetActive(shown);
}

template <class T>
void Switch(const engine::Ref<T>& part, bool shown) {
  if (part) Switch(part->gameObject(), shown);
}

template <class T>
void SetUsable(const engine::Ref<T>& button, bool usable) {
  if (button) button->interactable = usable;
}

}  // namespace

// [SECTION] Start and frame steps

void UIMenus::Start() {
  instance = engine::Ref<UIMenus>(*this);
  // The counters come first because StartHearts decides from numberHeart whether the refill
  // countdown and the heart buttons are shown as usable.
  ReadCounters();
  ShowLevelMap();
  StartHearts();
  StartGiftButton();
}

void UIMenus::OnDestroy() {
  // The slot is emptied only while it still names this controller; if another UIMenus has started
  // since, its claim must survive this one's end.
  if (instance.Unchecked() == this) instance.Reset();
}

void UIMenus::ReadCounters() {
  const engine::SettingsStore& store = GetEngine().settings();
  numberCoin = store.GetInt("numberCoin", 0);
  const HeartClock::Stored hearts = HeartClock::ReadStored(store);
  numberHeart = hearts.heart;
  numberFull = hearts.numberFull;
  startLife = hearts.startLife;
  numberMagic = store.GetInt("numberMagic", 5);
  numberSheff = store.GetInt("numberSheff", 5);
  numberHint = store.GetInt("numberHint", 5);
  numberUndo = store.GetInt("numberUndo", 5);
  // This default of 5 has to match the one in CreditGiftVideo, or a new player's panel would offer
  // one amount while the raise counts up from another.
  numberGif = store.GetInt("numberGif", 5);
  numberCountGif = store.GetInt("numberCountGif", 0);
}

void UIMenus::StartHearts() {
  const bool full = numberHeart > HeartClock::kMaxHeart - 1;
  if (full) HeartClock::KeepFull(GetEngine().settings(), numberHeart, startLife);
  Switch(textTimeDaily, !full);
  SetHeartButtons(!full);
}

void UIMenus::Update() {
  ShowCoinCount();
  ShowHearts();
  RunHeartClocks();
  // The gift clock stays idle until the first gift is taken, so timeSpanGif keeps its zero until
  // then; setGif relies on that.
  if (GetEngine().settings().GetInt(kGiftTakenKey, 0) == 1) GetTimeGif();
}

void UIMenus::ShowCoinCount() {
  // shownCoins_ starts at -1, so a count of 0 still differs on the first frame and gets drawn.
  if (!txtCoin || numberCoin == shownCoins_) return;
  shownCoins_ = numberCoin;
  txtCoin->text = std::to_string(numberCoin);
}

void UIMenus::ShowHearts() {
  const bool unlimited = numberFull != 0;
  Switch(limited, unlimited);
  Switch(txtHeart, !unlimited);
  SetUsable(btnFullHeart, !unlimited);
  if (unlimited) {
    fullClock_.GetTimeHeartFull(GetEngine().settings(), GetEngine().clock().Now(), numberFull,
                                {timeFull, timeSpanFull, startTimeFull});
    return;
  }
  if (!txtHeart || numberHeart == shownHearts_) return;
  shownHearts_ = numberHeart;
  txtHeart->text = std::to_string(numberHeart);
}

void UIMenus::RunHeartClocks() {
  engine::SettingsStore& store = GetEngine().settings();
  if (numberHeart > HeartClock::kMaxHeart - 1) {
    HeartClock::KeepFull(store, numberHeart, startLife);
    Switch(textTimeDaily, false);
    SetHeartButtons(false);
    return;
  }
  // The clock gets a pointer to the label's own string, or null when the scene has no countdown
  // label.
  std::string* countdown = textTimeDaily ? &textTimeDaily->text : nullptr;
  refillClock_.GetTimeHeart(store, GetEngine().clock().Now(), numberHeart, startLife, {time, timeSpan, startTime},
                            countdown);
  SetHeartButtons(true);
}

void UIMenus::SetHeartButtons(bool usable) {
  SetUsable(btnbuyCoin, usable);
  SetUsable(btnWatch, usable);
}

// [SECTION] Named controls

void UIMenus::btnUIMenu(engine::GameObject& job) {
  const std::string& name = job.name;
  // The strings must equal the scene objects' names exactly, capitals included, as in
  // "CanCelWatch". The click sound sits inside each branch so that an unknown name stays silent.
  if (name == "Heart") {
    PlayButtonSound();
    Show(panelAddHeart, true);
  } else if (name == "Coin" || name == "Shop") {
    PlayButtonSound();
    Show(panelShop, true);
  } else if (name == "AddHeart") {
    PlayButtonSound();
    AddHeart();
  } else if (name == "Buy") {
    PlayButtonSound();
    Buy();
  } else if (name == "ButtonClose") {
    PlayButtonSound();
    Show(panelShop, false);
    Show(panelLevel, true);
  } else if (name == "Cancel") {
    PlayButtonSound();
    Show(panelAddHeart, false);
  } else if (name == "WatchCoins") {
    PlayButtonSound();
    RequestRewardedVideo(1);
  } else if (name == "WatchHeart") {
    PlayButtonSound();
    RequestRewardedVideo(2);
  } else if (name == "PanelWatch") {
    PlayButtonSound();
    if (txtGif) txtGif->text = fmt::format("Watch the video to be {} coins", numberGif);
    Show(panelWatchGif, true);
  } else if (name == "CanCelWatch") {
    PlayButtonSound();
    Show(panelWatchGif, false);
  }
}

void UIMenus::Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) Switch(*panel, shown);
}

void UIMenus::RequestRewardedVideo(int code) {
  if (auto video = FBRewardVideo::instance) {
    video->RequestRewardedVideo(code, *this);
    return;
  }
  // No video source at all: the place's notice, unpaid.
  ads::ShowNoVideoNotice(code, engine::Ref<engine::Component>(*this));
}

// Uses SetActive directly because Switch would skip a notice that is already active, and it would
// not restart.
void UIMenus::ShowNotice(const engine::Ref<engine::Text>& notice) {
  if (!notice) return;
  // Shown again from the start even when it is still up.
  notice->gameObject().SetActive(false);
  notice->gameObject().SetActive(true);
}

// The caller must have checked that numberCoin covers the price, since nothing here stops the
// count from going below zero. The store is written at once because CreditCoins and
// CreditGiftVideo add to the stored count, not to the member.
void UIMenus::SpendCoins(int price) {
  numberCoin -= price;
  GetEngine().settings().SetInt("numberCoin", numberCoin);
}

void UIMenus::AddHeart() {
  // The button is unusable at full hearts; a call that still comes then would pay for nothing.
  if (numberHeart >= HeartClock::kMaxHeart) return;
  // Exactly 45 coins is enough and leaves 0; with 44 nothing is spent and the shop replaces the
  // heart panel.
  if (numberCoin < kHeartPrice) {
    Show(panelAddHeart, false);
    Show(panelShop, true);
    return;
  }
  SpendCoins(kHeartPrice);
  numberHeart = AddToCounter(numberHeart, kHeartsBought);
  GetEngine().settings().SetInt(HeartClock::kHeartKey, numberHeart);
}

void UIMenus::Buy() {
  // While unlimited hearts are on, a second purchase is refused before any coins are taken.
  if (numberFull != 0) return;
  if (numberCoin < kUnlimitedPrice) {
    Show(panelAddHeart, false);
    Show(panelShop, true);
    return;
  }
  engine::SettingsStore& store = GetEngine().settings();
  SpendCoins(kUnlimitedPrice);
  numberHeart = AddToCounter(numberHeart, kHeartsBought);
  store.SetInt(HeartClock::kHeartKey, numberHeart);
  numberFull = 1;
  store.SetInt(HeartClock::kFullKey, numberFull);
  // The 24 hours start at the next frame step.
  store.SetInt(HeartClock::kFullRunningKey, 0);
}

void UIMenus::backMenu() {
  // A load already under way swallows the press, so neither the sound nor a second load starts.
  if (LoadingBehaviour::IsLoadPending()) return;
  PlayButtonSound();
  Contains::GamePlayScene = Enums::SceneName(Enums::GameScenes::Play);
  if (auto loading = LoadingBehaviour::Instance()) {
    loading->ShowLoading(Contains::GamePlayScene, true, false, "");
    return;
  }
  GetEngine().LoadScene(Contains::GamePlayScene);
}

void UIMenus::addCoins(int i) {
  if (!posTarget || !txtAddCoins.build) return;
  engine::GameObject& rise = GetEngine().Instantiate(txtAddCoins, &posTarget->transform);
  if (auto* text = rise.GetComponentInChildren<engine::Text>(true)) text->text = "+" + std::to_string(i);
  // Scale and position are local to posTarget, so resetting them after the parenting places the
  // text right on it.
  rise.transform.localScale = {1.0f, 1.0f, 1.0f};
  rise.transform.localPosition = {0.0f, 0.0f, 0.0f};
}
