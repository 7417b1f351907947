// The timed gift (free every 4 hours of wall-clock time, the first one at once), the gift video
// (coins that grow by one after every fifth video) and the menu's flying coins that pay them.
#include <fmt/format.h>

#include <array>

#include "core/Counters.h"
#include "core/SoundSystems.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/AddCoin.h"
#include "screens/UIMenus.h"

namespace {

// Kinds 0 to 3 are the boosters and 4 is coins. The switch in Grant and the five pictures in
// spriteFree use the same numbering, so a new kind has to be added in all three places.
constexpr int kGrantKinds = 5;
constexpr int kGrantCoins = 4;
constexpr int kGiftCoinsMin = 5;
constexpr int kGiftCoinsMax = 10;
constexpr int kVideosPerRaise = 5;

}  // namespace

// [SECTION] The gift button

void UIMenus::StartGiftButton() { SetGiftButton(GetEngine().settings().GetInt(kGiftTakenKey, 0) == 0); }

void UIMenus::SetGiftButton(bool ready) {
  const int look = ready ? 1 : 0;
  // GetTimeGif asks for the ready look on every frame once the wait is over, and this check lets
  // only the first request through. giftShown_ starts at -1, so the first call always applies its
  // look.
  if (look == giftShown_) return;
  giftShown_ = look;
  if (textTimeDailyGif) textTimeDailyGif->gameObject().SetActive(!ready);
  if (free) free->gameObject().SetActive(ready);
  if (!gifCoins) return;
  gifCoins->interactable = ready;
  if (auto* animator = gifCoins->gameObject().GetComponent<engine::Animator>()) animator->SetBool("start", ready);
}

// [SECTION] The gift clock

std::string UIMenus::GiftCountdown(HeartClock::Duration span) {
  using std::chrono::duration_cast;
  // Without this a span of -1 hour would give 3 + 1 hours and show "04:59:59".
  if (span < HeartClock::Duration::zero()) span = HeartClock::Duration::zero();
  // At 4 hours the subtraction below would reach -1 hours, so the finished wait is answered here.
  if (span >= kGiftWait) return "00:00:00";
  const auto hours = duration_cast<std::chrono::hours>(span);
  const auto minutes = duration_cast<std::chrono::minutes>(span - hours);
  const auto seconds = duration_cast<std::chrono::seconds>(span - hours - minutes);
  // Each field counts down from 3, 59 and 59, with fractions of a second dropped. A span of 1 h 2
  // min 3 s gives 3 - 1, 59 - 2 and 59 - 3, shown as "02:57:56".
  return fmt::format("0{}:{:02}:{:02}", 3 - hours.count(), 59 - minutes.count(), 59 - seconds.count());
}

void UIMenus::GetTimeGif() {
  // A start that does not read (or lies in the future: the clock was set back) starts the wait
  // again, with a log line.
  giftClock_.StepWait(GetEngine().settings(), GetEngine().clock().Now(), kGiftStartKey, kGiftRunningKey,
                      {timeGif, timeSpanGif, startTimeGif});
  if (timeSpanGif < kGiftWait) {
    if (textTimeDailyGif) {
      // The text is rebuilt only when the string differs, which is about once a second rather than
      // once a frame.
      std::string shown = GiftCountdown(timeSpanGif);
      if (shown != textTimeDailyGif->text) textTimeDailyGif->text = std::move(shown);
    }
    return;
  }
  SetGiftButton(true);
}

// [SECTION] Taking the gift

void UIMenus::setGif() {
  SoundSystems::Play(Enums::SoundIndex::button);
  engine::SettingsStore& store = GetEngine().settings();
  // The very first gift needs no wait. Setting the taken key to 1 is also what makes Update run
  // the gift clock from now on.
  if (store.GetInt(kGiftTakenKey, 0) == 0) {
    store.SetInt(kGiftTakenKey, 1);
    store.SetInt(kGiftRunningKey, 0);
    SetGiftButton(false);
    Grant();
  }
  // This is a second test, not an else, yet the first gift does not pay twice: the clock has not
  // run before it, so timeSpanGif is still zero here. For later gifts a press before the full 4
  // hours falls through without a grant.
  if (timeSpanGif >= kGiftWait) {
    store.SetInt(kGiftRunningKey, 0);
    SetGiftButton(false);
    Grant();
  }
  // Measured again by the clock's next run: a second press before it grants nothing.
  timeSpanGif = HeartClock::Duration::zero();
}

void UIMenus::Grant() {
  engine::SettingsStore& store = GetEngine().settings();
  const int b = GetEngine().random.Range(0, kGrantKinds);
  std::string granted;
  // Raises a booster in the member and the store together, so the gift is kept even if the menu
  // closes right after.
  const auto booster = [&](int& counter, const char* key, const char* name) {
    counter = AddToCounter(counter, 1);
    store.SetInt(key, counter);
    granted = std::string("You get free 1 ") + name;
  };
  switch (b) {
    case 0:
      booster(numberMagic, "numberMagic", "MagicWand");
      break;
    case 1:
      booster(numberSheff, "numberSheff", "Shuffle");
      break;
    case 2:
      booster(numberHint, "numberHint", "Hint");
      break;
    case 3:
      booster(numberUndo, "numberUndo", "Undo");
      break;
    default:
      // randomCoin and type must be set before ShowCoins, which reads both to decide what the coin
      // carries. The + 1 is there so that 10 coins can be drawn too.
      randomCoin = GetEngine().random.Range(kGiftCoinsMin, kGiftCoinsMax + 1);
      type = AddCoin::kGiftCoins;
      ShowCoins();
      granted = "You get free " + std::to_string(randomCoin) + " Coins";
      break;
  }
  SoundSystems::Play(b == kGrantCoins ? Enums::SoundIndex::giftcoins : Enums::SoundIndex::giftitem);
  if (txtFreeGif) txtFreeGif->text = granted;
  // The picture's index is the gift's kind; the others are switched off so that the previous
  // gift's picture does not stay up.
  for (int k = 0; k < static_cast<int>(spriteFree.size()); ++k) {
    if (spriteFree[static_cast<size_t>(k)]) spriteFree[static_cast<size_t>(k)]->gameObject().SetActive(k == b);
  }
  Show(panelTimeGif, true);
}

void UIMenus::Cancel() {
  SoundSystems::Play(Enums::SoundIndex::button);
  Show(panelTimeGif, false);
}

// [SECTION] The gift video and the menu's coins

void UIMenus::FreeTime() {
  SoundSystems::Play(Enums::SoundIndex::button);
  RequestRewardedVideo(8);
}

void UIMenus::SetGif() {
  type = AddCoin::kGiftVideo;
  ShowCoins();
  Show(panelWatchGif, false);
}

void UIMenus::SetGif1() {
  type = AddCoin::kVideoCoins;
  ShowCoins();
  Show(panelShop, false);
}

void UIMenus::ShowSetGif() { ShowSetGif(numberGif); }

void UIMenus::ShowSetGif(int amount) { CreditGiftVideo(GetEngine().settings(), amount, this); }

void UIMenus::ShowCoins() {
  // The amount is settled at launch and handed to the coin, so a later raise of numberGif does not
  // change what a coin already in flight pays.
  const int amount = type == AddCoin::kGiftCoins   ? randomCoin
                     : type == AddCoin::kGiftVideo ? numberGif
                                                   : AddCoin::kVideoCoinsAmount;
  // Fallback for a coin that cannot fly, so the reward is not lost. The gift video takes its own
  // path because its payment also counts the video.
  const auto payAtOnce = [&](const char* why) {
    engine::Log::Warning(std::string("UIMenus: ") + why + "; the coins are paid at once");
    if (type == AddCoin::kGiftVideo) {
      CreditGiftVideo(GetEngine().settings(), amount, this);
    } else {
      CreditCoins(GetEngine().settings(), amount, this);
    }
  };
  if (!coins.build) {
    payAtOnce("no flying-coin template");
    return;
  }
  engine::GameObject& coin = GetEngine().Instantiate(coins, &transform());
  coin.transform.localScale = {1.0f, 1.0f, 1.0f};
  coin.transform.localPosition = {0.0f, 0.0f, 0.0f};
  auto* flight = coin.GetComponent<AddCoin>();
  if (!flight) {
    // The instance without an AddCoin would never pay or finish as a flying coin, so it is removed
    // before the direct payment.
    GetEngine().Destroy(coin);
    payAtOnce("the flying-coin template has no AddCoin");
    return;
  }
  flight->count = 1;
  flight->Carry(type, amount);
}

void UIMenus::CreditCoins(engine::SettingsStore& store, int amount, UIMenus* menu) {
  // Adds to the stored count rather than the menu's copy, so it works with a null menu; a live
  // menu then takes over the new total.
  const int coinsNow = AddToCounter(store.GetInt("numberCoin", 0), amount);
  store.SetInt("numberCoin", coinsNow);
  if (menu) menu->numberCoin = coinsNow;
}

void UIMenus::CreditGiftVideo(engine::SettingsStore& store, int amount, UIMenus* menu) {
  const int videos = AddToCounter(store.GetInt("numberCountGif", 0), 1);
  store.SetInt("numberCountGif", videos);
  const int coinsNow = AddToCounter(store.GetInt("numberCoin", 0), amount);
  store.SetInt("numberCoin", coinsNow);
  int next = store.GetInt("numberGif", 5);
  // The raise comes after the payment and applies from the next video. With 4 videos counted and
  // numberGif at 5, the fifth video pays the 5 its coin carries, then 25 % 5 is not involved: the
  // count 5 divides evenly and numberGif becomes 6.
  if (videos % kVideosPerRaise == 0) {
    next = AddToCounter(next, 1);
    store.SetInt("numberGif", next);
  }
  if (!menu) return;
  menu->numberCountGif = videos;
  menu->numberCoin = coinsNow;
  menu->numberGif = next;
}
