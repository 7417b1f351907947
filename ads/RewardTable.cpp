/*
 * Turns a rewarded video into at most one payment, chosen by its reward code. MakePendingReward
 * records the code, amount and asker when a video is shown, and PayPendingReward later settles
 * that record, first with the live asker and then, for some codes, with the settings store. A
 * successful payment is entered in the ledger and reported to analytics. When no video can be
 * shown, ShowNoVideoNotice brings up the asker's notice instead. The id counter and the ledger are
 * shared by both video sources and have no lock, so calls belong on one thread.
 */
#include "ads/RewardTable.h"

#include <string>

#include "ads/FBLockManager.h"
#include "core/Counters.h"
#include "core/HeartClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogWining.h"
#include "screens/ResultPanel.h"
#include "screens/TextActive.h"
#include "screens/UIMenus.h"

namespace ads {

namespace {

// Numbers the pending rewards from 1 upward, whichever source showed the video. It is separate
// from the SDK's video number that keys AdsManager::fallbackReward.
uint64_t gNextVideoId = 1;

// Built on first use; grows by one entry per successful payment and is not trimmed here.
std::vector<PaidReward>& Ledger() {
  static std::vector<PaidReward> paid;
  return paid;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Null while no engine is current; PayStore then pays nothing and AmountOf falls back to 0 for
// code 8.
engine::SettingsStore* Store() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine ? &engine->settings() : nullptr;
}

// A heart count that was never stored is read as kMaxHeart, so the video's hearts are added to a
// full count, not to zero.
void AddStoredHeart(engine::SettingsStore& store) {
  store.SetInt(HeartClock::kHeartKey,
               AddToCounter(store.GetInt(HeartClock::kHeartKey, HeartClock::kMaxHeart), kVideoHearts));
}

void LogEvent(int code) {
  engine::Ref<FBLockManager> analytics = FBLockManager::instance;
  if (!analytics) return;
  switch (code) {
    case 1:
    case 3:
    case 5:
    case 8:
      analytics->logEventVideoFreeCoins();
      break;
    case 2:
    case 4:
      analytics->logEventVideoHeart();
      break;
    case 6:
      analytics->logEventVideoMove();
      break;
    case 7:
      analytics->logEventVideox2Coins();
      break;
    default:
      break;
  }
}

// The play screen's coins, shown and stored, and its panel back on its buy view.
void PayPlayScreenCoins(UIBehaviours& screen, const engine::Ref<engine::GameObject>& watchView,
                        const engine::Ref<engine::GameObject>& buyView) {
  // The field, the label and the store all take the same new sum. Codes 3 and 5 differ only in
  // which pair of panels they pass in.
  screen.coins = AddToCounter(screen.coins, kVideoCoins);
  if (screen.txtCoins) screen.txtCoins->text = std::to_string(screen.coins);
  screen.GetEngine().settings().SetInt("numberCoin", screen.coins);
  Show(watchView, false);
  Show(buyView, true);
}

// Pays the asker; false when it is gone (or is not the kind of place the code belongs to).
bool PayAsker(const PendingReward& reward) {
  const engine::Ref<engine::Component>& asker = reward.asker;
  if (!asker) return false;
  switch (reward.code) {
    case 1:
      if (auto menu = asker.As<UIMenus>()) {
        menu->SetGif1();
        return true;
      }
      return false;
    case 2:
      if (auto menu = asker.As<UIMenus>()) {
        // The menu keeps its own heart count, so the field and the store are changed together;
        // writing the store alone would leave the menu's copy behind.
        menu->numberHeart = AddToCounter(menu->numberHeart, kVideoHearts);
        menu->GetEngine().settings().SetInt(HeartClock::kHeartKey, menu->numberHeart);
        return true;
      }
      return false;
    case 3:
      if (auto screen = asker.As<UIBehaviours>()) {
        PayPlayScreenCoins(*screen, screen->watchPanelItem, screen->buytiemPanelItem);
        return true;
      }
      return false;
    case 4:
      if (auto screen = asker.As<UIBehaviours>()) {
        // The hearts are added and stored before DoNewGame, so the new game starts with the paid
        // count in both places.
        screen->heart = AddToCounter(screen->heart, kVideoHearts);
        screen->GetEngine().settings().SetInt(HeartClock::kHeartKey, screen->heart);
        Show(screen->panelAddHeart, false);
        screen->DoNewGame(false);
        return true;
      }
      return false;
    case 5:
      if (auto screen = asker.As<UIBehaviours>()) {
        PayPlayScreenCoins(*screen, screen->watchPanelHeart, screen->buyHeartPanelHeart);
        return true;
      }
      return false;
    case 6:
      if (auto dialog = asker.As<DialogWining>()) {
        dialog->watchVideoAddMove();
        return true;
      }
      return false;
    case 7:
      if (auto* panel = dynamic_cast<ResultPanel*>(asker.Get())) {
        panel->watchVideox2();
        return true;
      }
      return false;
    case 8:
      if (auto menu = asker.As<UIMenus>()) {
        menu->SetGif();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The place that asked is gone: what only changes stored counters is credited to the store;
// the extra moves and the doubled coins belonged to a panel that no longer exists.
bool PayStore(const PendingReward& reward) {
  engine::SettingsStore* store = Store();
  if (!store) return false;
  // Codes 6 and 7 reach the default and return false, as neither has a stored counter to credit.
  switch (reward.code) {
    case 1:
    case 3:
    case 5:
      UIMenus::CreditCoins(*store, kVideoCoins, nullptr);
      return true;
    case 2:
    case 4:
      AddStoredHeart(*store);
      return true;
    case 8:
      UIMenus::CreditGiftVideo(*store, store->GetInt("numberGif", 5), nullptr);
      return true;
    default:
      return false;
  }
}

// The figure kept in the record at show time. Payment does not read it back: PayAsker and PayStore
// use the constants, the panel or the store as they are at that moment.
int AmountOf(int code, const engine::Ref<engine::Component>& asker) {
  switch (code) {
    case 1:
    case 3:
    case 5:
      return kVideoCoins;
    case 2:
    case 4:
      return kVideoHearts;
    case 6:
      return DialogWining::kMoreMoves;
    case 7:
      if (const auto* panel = dynamic_cast<const ResultPanel*>(asker.Get())) return static_cast<int>(panel->_coin);
      return 0;
    case 8:
      if (auto menu = asker.As<UIMenus>()) return menu->numberGif;
      if (engine::SettingsStore* store = Store()) return store->GetInt("numberGif", 5);
      return 0;
    default:
      return 0;
  }
}

engine::Ref<engine::Text> NoticeOf(int code, const engine::Ref<engine::Component>& asker) {
  if (!asker) return {};
  switch (code) {
    case 1:
      if (auto menu = asker.As<UIMenus>()) return menu->txtNotifyCoins;
      break;
    case 2:
      if (auto menu = asker.As<UIMenus>()) return menu->txtNotifyHeart;
      break;
    case 8:
      if (auto menu = asker.As<UIMenus>()) return menu->txtnotifyGif;
      break;
    case 3:
      if (auto screen = asker.As<UIBehaviours>()) return screen->txtNotifyCoins;
      break;
    case 4:
      if (auto screen = asker.As<UIBehaviours>()) return screen->txtNotifyHeart;
      break;
    case 5:
      if (auto screen = asker.As<UIBehaviours>()) return screen->txtNotifyCoins1;
      break;
    // Both codes look for a ResultPanel, although code 6 is paid to a DialogWining; its notice
    // appears only if that asker is a ResultPanel too.
    case 6:
    case 7:
      if (auto* panel = dynamic_cast<ResultPanel*>(asker.Get())) return panel->txtNotify;
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

// Both ends are included. Code 0, which stands in FBRewardVideo until a place asks, is refused.
bool IsRewardCode(int code) { return code >= kFirstRewardCode && code <= kLastRewardCode; }

PendingReward MakePendingReward(int code, engine::Ref<engine::Component> asker) {
  PendingReward reward;
  reward.videoId = gNextVideoId++;
  reward.code = code;
  // Must come before the move below, since codes 7 and 8 read their amount from the asker.
  reward.amount = AmountOf(code, asker);
  reward.asker = std::move(asker);
  return reward;
}

// Takes the record by reference because the paid flag lives in it; a copy would carry its own flag
// and could be paid again.
bool PayPendingReward(PendingReward& reward) {
  if (reward.paid) {
    engine::Log::Info("rewarded video " + std::to_string(reward.videoId) +
                      ": already paid; a second report is ignored");
    return false;
  }
  if (!IsRewardCode(reward.code)) {
    engine::Log::Warning("rewarded video " + std::to_string(reward.videoId) + ": reward code " +
                         std::to_string(reward.code) + " pays nothing");
    return false;
  }
  // Set before paying, so a report arriving while the asker is being paid stops at the first
  // check. It also stays set when nothing could be paid: for code 7 with its panel gone, PayAsker
  // and PayStore both return false, and a later report is still ignored.
  reward.paid = true;
  const bool toAsker = PayAsker(reward);
  if (!toAsker && !PayStore(reward)) {
    engine::Log::Info("rewarded video " + std::to_string(reward.videoId) + ": the panel that asked for reward " +
                      std::to_string(reward.code) + " is gone; nothing is paid");
    return false;
  }
  if (!toAsker) {
    engine::Log::Info("rewarded video " + std::to_string(reward.videoId) + ": the place that asked is gone; reward " +
                      std::to_string(reward.code) + " is credited to the stored counters");
  }
  // Reached only after a payment, so unpaid videos enter neither the ledger nor analytics; toAsker
  // records which of the two ways paid.
  Ledger().push_back({reward.videoId, reward.code, toAsker});
  LogEvent(reward.code);
  return true;
}

void ShowNoVideoNotice(int code, const engine::Ref<engine::Component>& asker) {
  if (!IsRewardCode(code)) return;
  engine::Log::Info("rewarded video: none is ready (reward " + std::to_string(code) + "); nothing is paid");
  engine::Ref<engine::Text> notice = NoticeOf(code, asker);
  // With the asker gone, or of another kind than the code expects, the log line is all that
  // happens.
  if (!notice) return;
  engine::GameObject& shown = notice->gameObject();
  // A second try while it is up shows it for its whole time again.
  if (auto* timer = shown.GetComponent<TextActive>()) timer->time = 0.0f;
  shown.SetActive(true);
}

// Refers to the live ledger, not a snapshot: a later payment adds to it and may invalidate
// iterators or element references a caller kept.
const std::vector<PaidReward>& PaidRewards() { return Ledger(); }

}  // namespace ads
