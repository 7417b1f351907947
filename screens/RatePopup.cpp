/*
 * Decides when the menu starts whether to show the rating prompt, and turns button presses into a
 * stored counter and, for high ratings, a store page. Start reads the counter, and the three
 * button handlers write it back through StoreCounter. A rating leaves the panel up with its thanks
 * and sets thanksLeft_, which Update runs down to close the panel; the other two buttons close it
 * at once.
 */
#include "screens/RatePopup.h"

#include <charconv>

#include "core/Enums.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

engine::Ref<RatePopup> RatePopup::instance;

namespace {

constexpr const char* kCounterKey = "countRun";
constexpr const char* kStorePageKey = "storePageUrl";
constexpr const char* kThanks = "Thanks you!";
constexpr int kFirstStoreStar = 4;

void PlayButtonSound() { SoundSystems::Play(Enums::SoundIndex::button); }

bool IsOpenableAddress(std::string_view url) {
  for (std::string_view scheme : {"market://", "https://", "http://"}) {
    if (url.size() > scheme.size() && url.starts_with(scheme)) return true;
  }
  return false;
}

}  // namespace

// The interval is tested first, so a zero never reaches the modulo. With every at 5, counters 5
// and 10 are due, while 0, 7 and -10 are not.
bool RatePopup::IsDue(int counter, int every) { return every > 0 && counter > 0 && counter % every == 0; }

std::optional<int> RatePopup::StarOfName(std::string_view name) {
  int star = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data(), end, star);
  // Parsing stops at the first character that is no digit, so "3x" fails at != end; an empty name
  // gives an error, and "0" and "6" fail the range.
  if (error != std::errc() || at != end || star < 1 || star > kStars) return std::nullopt;
  return star;
}

std::string RatePopup::StorePage() const {
  const std::string stored = GetEngine().settings().GetString(kStorePageKey, kDefaultStorePage);
  if (IsOpenableAddress(stored)) return stored;
  engine::Log::Warning("rate prompt: the stored store page '" + stored + "' is not a store or web address; using " +
                       kDefaultStorePage);
  return kDefaultStorePage;
}

void RatePopup::Start() {
  instance = this;
  countRun = GetEngine().settings().GetInt(kCounterKey, 0);
  ShowPanel(IsDue(countRun, rateCount));
}

void RatePopup::Update() {
  if (thanksLeft_ <= 0.0f) return;
  // Real time: the thanks go away even if something has frozen the game's clock.
  thanksLeft_ -= GetEngine().time.unscaledDeltaTime;
  if (thanksLeft_ <= 0.0f) ShowPanel(false);
}

void RatePopup::onBtnRate(engine::GameObject& job) {
  const std::optional<int> star = StarOfName(job.name);
  if (!star) {
    engine::Log::Warning("rate prompt: '" + job.name + "' is no star from 1 to 5");
    return;
  }
  // One rating: a second tap during the thanks would open the store page again.
  if (rated_) return;
  rated_ = true;
  PlayButtonSound();
  StoreCounter(kNever, true);
  if (txtRate) txtRate->text = kThanks;
  for (size_t k = 0; k < btn5star.size(); ++k) {
    // k counts from 0 and stars from 1: a rating of 3 repaints indexes 0, 1 and 2.
    if (static_cast<int>(k) >= *star || !btn5star[k]) continue;
    if (engine::Image* face = btn5star[k]->TargetGraphic()) face->sprite = sprite;
  }
  if (*star >= kFirstStoreStar) GetEngine().OpenURL(StorePage());
  thanksLeft_ = kThanksSeconds;
}

void RatePopup::onBtnRateLater() {
  PlayButtonSound();
  ShowPanel(false);
  // A counter that has stopped for good stays stopped.
  if (countRun >= 0) StoreCounter(countRun + 1, false);
}

void RatePopup::onBtnNever() {
  ShowPanel(false);
  StoreCounter(kNever, true);
}

void RatePopup::StoreCounter(int value, bool flush) {
  countRun = value;
  engine::SettingsStore& store = GetEngine().settings();
  store.SetInt(kCounterKey, value);
  if (flush) store.Checkpoint();
}

void RatePopup::ShowPanel(bool shown) {
  // Either switch cancels a running countdown, so Update does not close a panel that a button has
  // already closed.
  thanksLeft_ = 0.0f;
  if (panelRate) panelRate->SetActive(shown);
}
