// The level map and the buttons that open a game.
#include <fmt/format.h>

#include <charconv>

#include "ads/FBLockManager.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/LoadingBehaviour.h"
#include "core/SoundSystems.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UIRect.h"
#include "screens/UIMenus.h"

namespace {

constexpr int kStarsChild = 0;
constexpr int kNumberChild = 1;
// The lock picture, where a button has one.
constexpr int kLockChild = 2;
// The current, the completed or the locked look, whichever the button shows.
constexpr size_t kLookCompleted = 0;
constexpr size_t kLookLocked = 1;
constexpr size_t kLookCurrent = 2;

// Gives null for an empty button or one with too few children, so each caller can skip a part that
// a button lacks. With two children, index 2 (the lock) gives null.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& button, int index) {
  if (!button || button->transform.childCount() <= index) return nullptr;
  return &button->transform.GetChild(index).gameObject();
}

// A store without "Level" counts as level 1, so a new player finds the first level open.
int StoredLevel(engine::Engine& engine) { return engine.settings().GetInt("Level", 1); }

}  // namespace

// [SECTION] Parsing and scrolling

std::optional<int> UIMenus::LevelOfName(std::string_view name) {
  int level = 0;
  const char* first = name.data();
  const char* last = first + name.size();
  const auto [end, error] = std::from_chars(first, last, level);
  // The whole name must be digits of one number: "12a" stops before its end, " 12" does not parse,
  // and a number too large for int reports an error. "-3" parses and is turned down by the range
  // check below.
  if (name.empty() || error != std::errc() || end != last) return std::nullopt;
  if (level < 1 || level > kLevelCount) return std::nullopt;
  return level;
}

std::optional<float> UIMenus::ScrollForLevel(int level) {
  if (level > kLevelCount) return std::nullopt;
  // Subtracting 1 keeps a band's last level inside it: 19 gives band 0, 20 gives 19 / 19 = 1, and
  // 114 gives 113 / 19 = 5, the last entry. Levels of 19 or less, zero and negatives included, go
  // straight to band 0, so the index stays in range.
  const int band = level <= kLevelsPerBand ? 0 : (level - 1) / kLevelsPerBand;
  return kBandScroll[static_cast<size_t>(band)];
}

// [SECTION] The map

void UIMenus::ShowLevelMap() {
  if (content) {
    if (auto y = ScrollForLevel(StoredLevel(GetEngine()))) {
      if (auto* rect = content->GetComponent<engine::UIRect>()) rect->SetAnchored({0.5f, 1.0f}, {0.0f, *y});
    }
  }
  ShowStars();
  ShowLevelButtons();
}

void UIMenus::ShowStars() {
  const engine::SettingsStore& store = GetEngine().settings();
  for (size_t i = 0; i < listStar.size(); ++i) {
    // Keys count from 1 while the list counts from 0, so entry 0 is read from "listStar1".
    listStar[i] = store.GetInt(fmt::format("listStar{}", i + 1), 0);
    const int stars = listStar[i];
    // The star count is already kept in listStar at this point; only the picture is skipped. Zero
    // stars, or a value outside 1 to 3, has no entry in levelStar.
    if (stars < 1 || stars > 3 || i >= listLevel.size()) continue;
    engine::GameObject* image = ChildOf(listLevel[i], kStarsChild);
    auto* picture = image ? image->GetComponent<engine::Image>() : nullptr;
    if (picture) picture->sprite = levelStar[static_cast<size_t>(stars - 1)];
  }
}

void UIMenus::ShowLevelButtons() {
  const int level = StoredLevel(GetEngine());
  for (size_t j = 0; j < listLevel.size(); ++j) {
    const engine::Ref<engine::GameObject>& button = listLevel[j];
    if (!button) continue;
    const int n = static_cast<int>(j) + 1;
    // The button is renamed to its level number because OpenKlondikes reads the level back from
    // that name through LevelOfName.
    button->name = std::to_string(n);
    if (engine::GameObject* number = ChildOf(button, kNumberChild)) {
      if (auto* text = number->GetComponent<engine::Text>()) text->text = button->name;
    }
    // With a stored level of 7, buttons 1 to 6 look completed, 7 current and 8 onwards locked.
    // Once the stored level passes the last button, all of them look completed.
    const size_t look = n < level ? kLookCompleted : (n == level ? kLookCurrent : kLookLocked);
    if (engine::GameObject* stars = ChildOf(button, kStarsChild)) stars->SetActive(look == kLookCompleted);
    if (engine::GameObject* lock = ChildOf(button, kLockChild)) lock->SetActive(look == kLookLocked);
    if (auto* face = button->GetComponent<engine::Image>()) face->sprite = levelUnlock[look];
  }
}

// [SECTION] Opening a game

void UIMenus::OpenKlondikes(engine::GameObject& job) {
  if (LoadingBehaviour::IsLoadPending()) return;
  SoundSystems::Play(Enums::SoundIndex::button);
  const std::optional<int> level = LevelOfName(job.name);
  if (!level) {
    engine::Log::Warning(fmt::format("menu: the level button '{}' names no level 1..{}", job.name, kLevelCount));
    return;
  }
  countLevel = *level;
  // A locked level ends here after the click sound; the highest open level and earlier ones go on,
  // so finished levels can be replayed.
  if (StoredLevel(GetEngine()) < countLevel) return;
  if (numberHeart <= 0) {
    Show(panelAddHeart, true);
    return;
  }
  // Written only after the lock and heart checks, so a refused press leaves the previous target in
  // place.
  GetEngine().settings().SetInt("LevelTarget", countLevel);
  if (auto analytics = FBLockManager::instance) analytics->logEventGame(countLevel);
  OpenVariant(Enums::GameScenes::Klondike);
}

// Unlike a Klondike level, this game and TriPeaks open without a check of hearts or level.
void UIMenus::OpenSpider() { OpenVariant(Enums::GameScenes::Spider); }

void UIMenus::OpenTripeaks() { OpenVariant(Enums::GameScenes::Tripeaks); }

void UIMenus::OpenVariant(Enums::GameScenes variant) {
  // OpenSpider and OpenTripeaks have no check of their own, so this one keeps a second press from
  // changing the game type or scene name during a load.
  if (LoadingBehaviour::IsLoadPending()) return;
  if (auto manager = GameManager::Instance()) manager->SetGameType(variant);
  Contains::GamePlayScene = Enums::SceneName(variant);
  // The loading screen is preferred; without one the scene is loaded directly.
  if (auto loading = LoadingBehaviour::Instance()) {
    loading->ShowLoading(Contains::GamePlayScene, true, false, "");
    return;
  }
  GetEngine().LoadScene(Contains::GamePlayScene);
}
