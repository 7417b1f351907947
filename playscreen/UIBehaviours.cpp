// UIBehaviours: the start step, the score bar and its stars, the moves budget, the booster
// counters, the sound icons and the floating coin text.
#include "playscreen/UIBehaviours.h"

#include <algorithm>
#include <string>

#include "core/DataSystem.h"
#include "core/Helper.h"
#include "engine/Log.h"
#include "playscreen/LevelTargets.h"
#include "screens/DialogSystem.h"

namespace {

engine::SettingsStore& Store() { return engine::Engine::Current().settings(); }

// A null reference is skipped, so a scene that leaves an object unassigned loses that element
// without failing.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the whole object the component sits on, not just the component.
template <class C>
void ShowOwner(const engine::Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// The entry of a per-level table, or the fallback (with a log line) when the scene gave none.
template <class V>
V LevelEntry(const std::vector<V>& table, int level, V fallback, const char* what) {
  // Levels count from 1 and the table from 0, so level 1 reads table[0]. Level 0 gives -1, which
  // becomes a huge size_t, fails the bounds test and takes the fallback like a level past the end.
  const auto index = static_cast<size_t>(level - 1);
  if (index < table.size()) return table[index];
  engine::Log::Warning(std::string("UIBehaviours: no ") + what + " for level " + std::to_string(level) + "; using " +
                       std::to_string(fallback));
  return fallback;
}

// Points added on top of the level's own score target: level 30 adds 400, level 31 adds 800, level
// 71 adds 1200.
float BandAddition(int level) {
  if (level <= 30) return 400.0f;
  if (level <= 70) return 800.0f;
  return 1200.0f;
}

}  // namespace

// [SECTION] Level and its tables

int UIBehaviours::Level() {
  // Stops the build if the target table and the level range drift apart.
  static_assert(LevelTargets::kLevels == Helper::kLastLevel);
  return Helper::PlayedLevel();
}

// Slots count from 1, as in the target rows. An unknown level, a slot outside the row, a missing
// DataSystem or a card not found all give an empty sprite.
engine::SpriteRef UIBehaviours::TagetPicture(int slot, int level) {
  const LevelTargetRow* row = LevelTargets::RowOf(level);
  if (!row || slot < 1 || slot > static_cast<int>(row->entries.size())) return {};
  const LevelTargetEntry& entry = row->entries[static_cast<size_t>(slot - 1)];
  auto data = DataSystem::Instance();
  if (!data) return {};
  for (const auto& card : data->GetCardsData(0)) {
    if (card && card->GetCardType() == entry.suit && card->GetCardValue() == entry.value) return card->CardSprite1;
  }
  return {};
}

int UIBehaviours::ListTarget(int level) { return LevelTargets::SlotCount(level); }

// [SECTION] Start step

void UIBehaviours::Start() {
  const int level = Level();
  // The result indexes the four characters directly, so it has to stay within 0 to 3.
  randomCharacter = GetEngine().random.Range(0, 4);
  const std::array<engine::Ref<engine::GameObject>, 4> characters = {character1, character2, character3, character4};
  Show(characters[static_cast<size_t>(randomCharacter)], true);
  StartRoutine(TagetFull());
  // The budget must be loaded before UpdateMove below, which tests it and would declare the game
  // over on an unset or zero count.
  move = LevelEntry(listCountMove, level, kFallbackMoves, "moves budget");
  engine::SettingsStore& store = Store();
  numberMagic = store.GetInt("numberMagic", kDefaultBooster);
  numberSheff = store.GetInt("numberSheff", kDefaultBooster);
  numberHint = store.GetInt("numberHint", kDefaultBooster);
  numberUndo = store.GetInt("numberUndo", kDefaultBooster);
  const HeartClock::Stored hearts = HeartClock::ReadStored(store);
  numberFull = hearts.numberFull;
  showMagic();
  showSheff();
  showHint();
  showUndo();
  UpdateScore();
  DefaultToggle();
  // Spends nothing and skips the pulse; the call writes the label and tests the starting budget.
  UpdateMove(0, false);
  heart = hearts.heart;
  startLife = hearts.startLife;
  if (heart == kDefaultHeart) store.SetInt("hashResetTimeDailyGifl", 0);
  ShowOwner(textTimeDaily, heart != kDefaultHeart);
  taget();
  if (sliderTaget) sliderTaget->fillAmount = 0.0f;
  SetText(UIScore, "Level " + std::to_string(level));
  coins = store.GetInt("numberCoin", 0);
  SetText(txtCoins, std::to_string(coins));
}

engine::Routine UIBehaviours::TagetFull() {
  auto wait = engine::WaitSeconds(0.5f);
  co_await wait;
  Show(tagetFull, true);
}

// [SECTION] Score bar and stars

void UIBehaviours::UpdateScore() {
  const int level = Level();
  // With a target of 1000, level 31 has a goal of 1800, so a score of 900 fills half the bar. The
  // addition keeps the goal above zero even when the table has no entry and the fallback of 0 is
  // used.
  const float goal = LevelEntry(scoreTaget, level, 0.0f, "score target") + BandAddition(level);
  float fill = goal > 0.0f ? score / goal : 0.0f;
  if (fill >= 1.0f) fill = 1.0f;
  if (sliderTaget) {
    sliderTaget->fillAmount = fill;
    // Read back so that the stars are judged by the value the bar really holds.
    fill = sliderTaget->fillAmount;
  }
  fill = std::clamp(fill, 0.0f, 1.0f);
  // Every star follows the bar, so a jump over a band or a deep undo never leaves a star that
  // disagrees with the fill the result panels award stars from.
  const std::array<float, 3> thresholds = {kStar1, kStar2, kStar3};
  const std::array<int*, 3> flags = {&countStar1, &countStar2, &countStar3};
  for (int k = 0; k < 3; ++k) {
    const bool lit = fill >= thresholds[static_cast<size_t>(k)];
    int& flag = *flags[static_cast<size_t>(k)];
    // LightStar runs only when the flag goes from 0 to 1, so a star that stays lit does not replay
    // its animation on each score change.
    if (lit && flag == 0) LightStar(k + 1);
    if (lit) continue;
    // Clearing the flag lets the star light and animate again if the score climbs back over its
    // threshold.
    flag = 0;
    if (static_cast<size_t>(k) >= anima.size() || !anima[static_cast<size_t>(k)]) continue;
    if (auto* image = anima[static_cast<size_t>(k)]->gameObject().GetComponent<engine::Image>()) {
      image->sprite = _spriteStar[1];
    }
  }
}

// Takes star 1 to 3. The flag is set before the animator is looked up, so a star without one still
// counts as lit.
void UIBehaviours::LightStar(int star) {
  std::array<int*, 3> flags = {&countStar1, &countStar2, &countStar3};
  *flags[static_cast<size_t>(star - 1)] = 1;
  const auto index = static_cast<size_t>(star - 1);
  if (index >= anima.size() || !anima[index]) return;
  if (auto* image = anima[index]->gameObject().GetComponent<engine::Image>()) image->sprite = _spriteStar[0];
  showAnimator(anima[index]);
}

void UIBehaviours::showAnimator(engine::Ref<engine::Animator> ani) {
  if (!ani) return;
  ani->SetBool("move", true);
  StartRoutine(falseMove(ani));
}

// The reference is taken by value because the coroutine outlives the caller's argument, and it is
// tested again after the wait since the animator may be gone by then.
engine::Routine UIBehaviours::falseMove(engine::Ref<engine::Animator> ani) {
  auto wait = engine::WaitSeconds(1.0f);
  co_await wait;
  if (ani) ani->SetBool("move", false);
}

// [SECTION] Moves budget

void UIBehaviours::UpdateMove(int value, bool IsAnimation) {
  // A negative value gives moves back: with 3 left, -5 makes 8. Nothing here clears gameOver when
  // that happens, and the waiting showBuyMoves reads that flag, not the count.
  move -= value;
  SetText(UIMove, "Move: " + std::to_string(move));
  if (IsAnimation && UIMove) {
    engine::TweenManager& tweens = GetEngine().tweens;
    engine::Transform& moves = UIMove->transform();
    // Ends the previous pulse first, so quick moves do not leave two tweens pulling at the same
    // scale.
    tweens.Kill(moves, false);
    engine::Ref<engine::Text> text = UIMove;
    // Grows to 1.05, then shrinks back to 1. The callback holds its own reference to the text and
    // tests it, as the label may have gone meanwhile.
    tweens.Scale(moves, {1.05f, 1.05f, 1.05f}, 0.1f).SetEase(engine::Ease::OutBack).OnComplete([text]() {
      if (text) text->GetEngine().tweens.Scale(text->transform(), {1.0f, 1.0f, 1.0f}, 0.05f);
    });
  }
  // A budget of exactly 0 is already spent; after a win, running out no longer matters.
  if (move > 0 || gameWin) return;
  gameOver = true;
  // One request at a time: the start step and the rules' reset both test the budget.
  if (IsBuyMovesPending()) return;
  buyMoves_ = StartRoutine(showBuyMoves(countGameOver != 0 ? 2.0f : 1.5f));
}

// The handle stays stored after its routine ends, so the scheduler has to be asked whether it
// still runs.
bool UIBehaviours::IsBuyMovesPending() const { return buyMoves_ && GetEngine().scheduler.IsRunning(buyMoves_); }

engine::Routine UIBehaviours::showBuyMoves(float time) {
  auto wait = engine::WaitSeconds(time);
  co_await wait;
  // A win (the wand can collect the last target) or more moves may have come during the wait.
  if (!gameOver || gameWin) co_return;
  auto dialogs = DialogSystem::Instance();
  if (!dialogs) {
    engine::Log::Warning("UIBehaviours: out of moves, but the scene has no DialogSystem");
    co_return;
  }
  dialogs->ShowDialogGameOver();
}

// Registers a routine for OnDestroy to stop. Finished handles are dropped on each call, so the
// list does not grow over a long level, and one that has already ended is not added.
void UIBehaviours::EndWithScene(engine::RoutineHandle handle) {
  engine::Scheduler& scheduler = GetEngine().scheduler;
  std::erase_if(sceneRoutines_, [&](engine::RoutineHandle h) { return !scheduler.IsRunning(h); });
  if (scheduler.IsRunning(handle)) sceneRoutines_.push_back(handle);
}

void UIBehaviours::OnDestroy() {
  engine::Scheduler& scheduler = GetEngine().scheduler;
  for (engine::RoutineHandle handle : sceneRoutines_) scheduler.Stop(handle);
  sceneRoutines_.clear();
  // Its pause ends with the scene, however the scene ended.
  GetEngine().time.Release(engine::TimeHold::PausePanel);
  Singleton<UIBehaviours>::OnDestroy();
}

// [SECTION] Booster counters, sound icons, coins

void UIBehaviours::ShowBoosterCount(int number, const engine::Ref<engine::Image>& badge,
                                    const engine::Ref<engine::Button>& plus, const engine::Ref<engine::Text>& text) {
  // The badge and the plus button exclude each other: a count of 1 shows the badge, 0 shows the
  // plus.
  ShowOwner(badge, number > 0);
  ShowOwner(plus, number <= 0);
  SetText(text, std::to_string(number));
}

void UIBehaviours::showMagic() { ShowBoosterCount(numberMagic, imageMagic, addMagic, txtnumberMagic); }
void UIBehaviours::showSheff() { ShowBoosterCount(numberSheff, imageSheff, addSheff, txtnumberSheff); }
void UIBehaviours::showHint() { ShowBoosterCount(numberHint, imageHint, addHint, txtnumberHint); }
void UIBehaviours::showUndo() { ShowBoosterCount(numberUndo, imageUndo, addUndo, txtnumberUndo); }

void UIBehaviours::DefaultToggle() {
  engine::SettingsStore& store = Store();
  // Any nonzero setting picks picture 1; a setting never stored picks picture 0.
  if (spriteMusic) spriteMusic->sprite = _spriteMusic[store.GetInt("countMusic", 0) != 0 ? 1 : 0];
  if (spriteSound) spriteSound->sprite = _spriteSound[store.GetInt("countSound", 0) != 0 ? 1 : 0];
}

void UIBehaviours::addCoins(int i) {
  if (!txtAddCoins.build || !posTarget) {
    engine::Log::Warning("UIBehaviours: no coin text template or place to show +" + std::to_string(i));
    return;
  }
  engine::GameObject& copy = GetEngine().Instantiate(txtAddCoins, &posTarget->transform);
  if (auto* text = copy.GetComponentInChildren<engine::Text>(true)) text->text = "+" + std::to_string(i);
  // Scale and position are relative to posTarget, so the text appears exactly there whatever the
  // template's own placement.
  copy.transform.localScale = {1.0f, 1.0f, 1.0f};
  copy.transform.localPosition = {0.0f, 0.0f, 0.0f};
}

// Moves the object under this one while keeping its size on screen. The world scale is read before
// the parent changes, then divided by the new parent's: 2 under a parent of 0.5 becomes a local 4.
// A parent scale of zero leaves the world value undivided.
void UIBehaviours::CarryFlying(engine::Transform& flying) {
  const engine::Vector3 worldScale = flying.lossyScale();
  flying.SetParent(&transform(), true);
  const engine::Vector3 parentScale = transform().lossyScale();
  auto ratio = [](float a, float b) { return b != 0.0f ? a / b : a; };
  flying.localScale = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)};
}

// [SECTION] The Klondike waste order

bool UIBehaviours::IsInListHint(const engine::GameObject& object) const {
  // Compares addresses, so only the very same object matches, not an equal card.
  return std::any_of(listHint.begin(), listHint.end(), [&](const auto& o) { return o == &object; });
}

// The empty test comes first because back() on an empty list is undefined.
bool UIBehaviours::IsLastInListHint(const engine::GameObject& object) const {
  return !listHint.empty() && listHint.back() == &object;
}

// Removes every occurrence and keeps the order of the rest, which IsLastInListHint depends on; an
// object not in the list changes nothing.
void UIBehaviours::RemoveFromListHint(const engine::GameObject& object) {
  std::erase_if(listHint, [&](const auto& o) { return o == &object; });
}
