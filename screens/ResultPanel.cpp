/*
 * Runs a result panel from the won level to its exit. showPanelWin reads the stored levels, may
 * open the next one, keeps the star rating and starts the star routine, which shows the exit
 * buttons when it finishes. The x2 offer swaps panelwin for panelx2 and back, and watchVideox2
 * pays at most once between resets. StepToNextLevel relies on the levelTarget and ratedLevel_ that
 * showPanelWin left. ResetPanel has to run between showings, or the rating and payment marks carry
 * over.
 */
#include "screens/ResultPanel.h"

#include <cmath>
#include <string>

#include "ads/FBRewardVideo.h"
#include "core/Counters.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/LoadingBehaviour.h"
#include "core/SoundSystems.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"

namespace {

constexpr float kFirstStarDelay = 0.8f;
constexpr float kNextStarDelay = 0.4f;
constexpr const char* kStarFlag = "On";
const char* const kMenuScene = "Menus";

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the component's whole object, not just the component; an unset reference is skipped.
template <class T>
void ShowOwner(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::Image>& star) {
  return star ? star->gameObject().GetComponent<engine::Animator>() : nullptr;
}

// Rounds down before the cast, so the text has no decimals: 12.9 reads "12".
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::floor(value))); }

// A stored level outside the table would name keys and levels that do not exist.
int StoredLevel(engine::SettingsStore& store, const char* key, int highest) {
  // A missing key gives 1 without a warning. A value out of range also gives 1, but the store
  // keeps the bad value.
  const int value = store.GetInt(key, 1);
  if (value >= 1 && value <= highest) return value;
  engine::Log::Warning(std::string("result panel: stored \"") + key + "\" " + std::to_string(value) +
                       " is no level; reading it as 1");
  return 1;
}

}  // namespace

// [SECTION] Figures

int ResultPanel::StarsOf(float fill) {
  // Tested from the highest mark down, because a fill past kStar3 passes the lower marks too. A
  // fill exactly on a mark earns its star.
  if (fill >= UIBehaviours::kStar3) return 3;
  if (fill >= UIBehaviours::kStar2) return 2;
  if (fill >= UIBehaviours::kStar1) return 1;
  return 0;
}

// The x steps with the number of digits: 99 gives 39, 100 gives 102 and 1000 gives 166.
engine::Vector2 ResultPanel::CoinIconPosition(float coins, engine::Vector2 current) {
  if (coins < 100.0f) return {39.0f, 0.0f};
  if (coins < 1000.0f) return {102.0f, 0.0f};
  if (coins < 10000.0f) return {166.0f, 0.0f};
  return current;
}

// [SECTION] Win display

void ResultPanel::showPanelWin() {
  engine::SettingsStore& store = Host().GetEngine().settings();
  levelTarget = StoredLevel(store, "LevelTarget", kLastLevel);
  // One past the last level is where a player who has won them all stands.
  level = StoredLevel(store, "Level", kLastLevel + 1);
  ratedLevel_ = true;
  // Winning level 7 with "Level" at 7 stores 8; winning level 3 again leaves it at 7. After level
  // 114 it holds 115, which levelTarget cannot reach, so it stops there.
  if (levelTarget == level && AdvancesLevel(levelTarget)) {
    level = levelTarget + 1;
    store.SetInt("Level", level);
  }

  auto screen = UIBehaviours::Instance();
  // Without a play screen or score bar the fill counts as 0: no stars, and the exits show at once.
  const float fill = screen && screen->sliderTaget ? static_cast<float>(screen->sliderTaget->fillAmount) : 0.0f;
  const int stars = StarsOf(fill);
  const std::string starKey = "listStar" + std::to_string(levelTarget);
  // Keeps the best result: a stored 3 survives a later win with 2 stars, and a win without stars
  // writes nothing.
  if (stars > 0 && store.GetInt(starKey, 0) <= stars) store.SetInt(starKey, stars);
  StartStars(stars);

  _coin = screen ? static_cast<float>(screen->score1) : 0.0f;
  if (txtCoin) txtCoin->text = WholeNumber(_coin);
  if (coin) {
    // A reference, so the assignment below moves the icon itself; z is carried over unchanged.
    engine::Vector3& at = coin->transform().localPosition;
    const engine::Vector2 place = CoinIconPosition(_coin, {at.x, at.y});
    at = {place.x, place.y, at.z};
  }
  // Doubling nothing would be a video watched for nothing.
  ShowObject(buttonX2, _coin > 0.0f);
}

void ResultPanel::StartStars(int stars) {
  engine::Component& host = Host();
  if (stars == 3) {
    host.StartRoutine(star3());
  } else if (stars == 2) {
    host.StartRoutine(star2());
  } else if (stars == 1) {
    host.StartRoutine(star1());
  } else {
    // No routine runs for zero stars, so nothing else would bring the exits up.
    ShowExits(true);
  }
}

engine::Routine ResultPanel::star1() { return LightStars(1); }
engine::Routine ResultPanel::star2() { return LightStars(2); }
engine::Routine ResultPanel::star3() { return LightStars(3); }

// The stars earned light one after another, then the exits show.
engine::Routine ResultPanel::LightStars(int count) {
  // Three stars light about 0.8, 1.2 and 1.6 seconds after the start, and the exits show right
  // after the last. With a count of 1 the loop is skipped.
  auto first = engine::WaitSeconds(kFirstStarDelay);
  co_await first;
  LightStar(1);
  for (int star = 2; star <= count; ++star) {
    auto next = engine::WaitSeconds(kNextStarDelay);
    co_await next;
    LightStar(star);
  }
  ShowExits(true);
}

// star counts from 1 and must stay within 1 to 3, since it indexes both arrays unchecked. A
// missing place or effect drops only the burst; the star and its sound still come.
void ResultPanel::LightStar(int star) {
  const std::array<engine::Ref<engine::GameObject>, kStarSlots> places = {tg1, tg2, tg3};
  const auto slot = static_cast<size_t>(star - 1);
  if (places[slot] && effectStar.build) {
    engine::GameObject& effect = Host().GetEngine().Instantiate(effectStar, &places[slot]->transform);
    effect.transform.localPosition = {0.0f, 0.0f, 0.0f};
  }
  if (engine::Animator* animator = AnimatorOf(starOn[slot])) {
    animator->SetEnabled(true);
    animator->SetBool(kStarFlag, true);
  }
  // Counted star by star, so a freeze in the middle of the sequence holds only the stars lit so
  // far.
  starsShown_ = star;
  // Needs the three star sounds to stand in a row in SoundIndex: star 3 plays the entry two after
  // star1.
  SoundSystems::Play(static_cast<Enums::SoundIndex>(static_cast<int>(Enums::SoundIndex::star1) + star - 1));
}

void ResultPanel::FreezeLitStars() {
  for (int k = 0; k < kStarSlots; ++k) {
    const engine::Ref<engine::Image>& star = starOn[static_cast<size_t>(k)];
    if (!star) continue;
    const bool lit = k < starsShown_;
    // A lit star's animator goes off so that its clip cannot override the full scale set below.
    // With two stars shown, slots 0 and 1 are held at scale 1, while slot 2 stays at 0 with its
    // animator on, ready for LightStar.
    if (engine::Animator* animator = AnimatorOf(star)) animator->SetEnabled(!lit);
    const float scale = lit ? 1.0f : 0.0f;
    star->transform().localScale = {scale, scale, scale};
  }
}

// IsReadyToPress starts false, so TakeExit refuses the exits until this arms them.
void ResultPanel::SetBool() { IsReadyToPress = true; }

void ResultPanel::ShowExits(bool shown) {
  ShowOwner(btnMenu, shown);
  ShowOwner(btnNext, shown);
  ShowOwner(btnRelay, shown);
}

void ResultPanel::ResetPanel() {
  ShowObject(buttonX2, true);
  for (const engine::Ref<engine::Image>& star : starOn) {
    if (!star) continue;
    if (engine::Animator* animator = AnimatorOf(star)) {
      // The flag first: switched on with it still set, the animator would pop the star again.
      animator->SetBool(kStarFlag, false);
      animator->SetEnabled(true);
    }
    star->transform().localScale = {0.0f, 0.0f, 0.0f};
  }
  ShowExits(false);
  starsShown_ = 0;
  // Left set, this would let Next move the level pointer after a showing that rated nothing, and
  // coinsDoubled_ would refuse the next win's payment.
  ratedLevel_ = false;
  coinsDoubled_ = false;
}

// [SECTION] The x2 offer

void ResultPanel::btnX2Coin() {
  ShowObject(panelx2, true);
  ShowObject(panelwin, false);
}

void ResultPanel::btnCancel() {
  SoundSystems::Play(Enums::SoundIndex::button);
  ShowObject(panelx2, false);
  ShowObject(panelwin, true);
  FreezeLitStars();
}

void ResultPanel::watchVideoX2Coins() {
  SoundSystems::Play(Enums::SoundIndex::button);
  RequestVideo(7);
}

void ResultPanel::watchVideox2() {
  // A repeated call, or one with no coins, pays nothing.
  if (coinsDoubled_ || _coin <= 0.0f) return;
  coinsDoubled_ = true;
  _coin *= 2.0f;
  if (txtCoin) txtCoin->text = WholeNumber(_coin);
  if (auto screen = UIBehaviours::Instance()) {
    // _coin is already doubled here: 30 coins picked up add 60 to the counter.
    screen->coins = AddToCounter(screen->coins, static_cast<int>(_coin));
    Host().GetEngine().settings().SetInt("numberCoin", screen->coins);
    if (screen->txtCoins) screen->txtCoins->text = std::to_string(screen->coins);
  }
  ShowObject(buttonX2, false);
  ShowObject(panelx2, false);
  ShowObject(panelwin, true);
  FreezeLitStars();
}

void ResultPanel::RequestVideo(int code) {
  // The panel that asks is the one paid (and the one whose notice shows).
  if (auto video = FBRewardVideo::instance) {
    video->RequestRewardedVideo(code, Host());
    return;
  }
  ShowNoVideo();
}

void ResultPanel::ShowNoVideo() {
  engine::Log::Info("result panel: no rewarded video is ready; nothing is paid");
  ShowOwner(txtNotify, true);
}

// [SECTION] Exits

bool ResultPanel::TakeExit() {
  if (!IsReadyToPress) return false;
  IsReadyToPress = false;
  return true;
}

void ResultPanel::GiveBackExit() { IsReadyToPress = true; }

void ResultPanel::PlayExitMusic() {
  if (auto sounds = SoundSystems::Instance()) sounds->PlayerMusic(Enums::MusicIndex::Background_I, true, true);
}

void ResultPanel::StepToNextLevel() {
  engine::SettingsStore& store = Host().GetEngine().settings();
  // The rating prompt stops counting for good with a negative counter.
  const int countRun = store.GetInt("countRun", 0);
  // A stored 4 becomes 5, while -10 stays as it is.
  if (countRun >= 0) store.SetInt("countRun", countRun + 1);
  // Without a rated win there is no level to move on from: the level pointer stays.
  if (ratedLevel_ && levelTarget < kLastLevel) store.SetInt("LevelTarget", levelTarget + 1);
}

void ResultPanel::ReplayOrAskForHearts() {
  auto screen = UIBehaviours::Instance();
  // Without a play screen there is no heart count to check; RestartLevel then logs a warning and
  // does nothing.
  if (screen && screen->heart <= 0) {
    ShowObject(screen->panelAddHeart, true);
    // The player may close the heart panel and choose another exit.
    GiveBackExit();
    return;
  }
  RestartLevel();
}

void ResultPanel::LeaveForMenu() {
  // Comes before any other step, so a press during a load does not reset the cards again.
  if (LoadingBehaviour::IsLoadPending()) return;
  auto manager = GameManager::Instance();
  if (manager) manager->UpdateState(Enums::StateGame::None);
  if (auto play = GamePlay::Instance()) play->StopTimingHandle();
  if (auto screen = UIBehaviours::Instance()) ShowObject(screen->spriteBack, false);
  if (manager) manager->InitCards();
  auto loading = LoadingBehaviour::Instance();
  if (!loading) {
    // The play has already been wound down by now, so the menu is loaded even without the loading
    // screen.
    engine::Log::Warning("result panel: no loading screen; loading the menu directly");
    Host().GetEngine().LoadScene(kMenuScene);
    return;
  }
  loading->ShowLoading(kMenuScene, false, false, "");
}

void ResultPanel::RestartLevel() {
  auto screen = UIBehaviours::Instance();
  if (!screen) {
    engine::Log::Warning("result panel: no play screen to restart the level with");
    return;
  }
  screen->DoNewGame(false);
}
