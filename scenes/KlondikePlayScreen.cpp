// The play screens of the play scenes. Reference pixels, (0, 0) at the centre of the screen,
// y up; the top bar fills y 760..960, the Klondike target row sits around y 640 and the
// booster bar fills y -960..-720.
#include <algorithm>
#include <array>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/Assets.h"
#include "scenes/CardTemplate.h"
#include "scenes/LevelTables.h"
#include "scenes/PlayScreen.h"
#include "scenes/UiKit.h"
#include "screens/DialogSystem.h"
#include "screens/MoveTargetCard.h"
#include "screens/TextActive.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kInk;
using ui::kShade;
using ui::kWhite;
using ui::Label;
using ui::Panel;
using ui::Picture;
using ui::PushButton;
using ui::StarPop;

constexpr float kScoreBarWidth = 480.0f;
constexpr float kSlotStep = 150.0f;
constexpr float kSlotY = 640.0f;

// [SECTION] Top bar

void BuildTopBar(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& bar = Element(engine, "TopBar", canvas, {0.0f, 860.0f}, {1080.0f, 200.0f});
  Picture(bar, "topbar", true);

  Picture(Element(engine, "HeartIcon", bar, {-470.0f, 40.0f}, {76.0f, 76.0f}), "heart");
  const int hearts = engine.settings().GetInt("numberHeart", UIBehaviours::kDefaultHeart);
  Label(Element(engine, "txtHeart", bar, {-395.0f, 40.0f}, {90.0f, 70.0f}), std::to_string(hearts), 50.0f, kWhite);

  engine::GameObject& coinIcon = Element(engine, "CoinIcon", bar, {330.0f, 40.0f}, {76.0f, 76.0f});
  Picture(coinIcon, "coin");
  coinIcon.tag = "Coins";
  engine::GameObject& coins = Element(engine, "txtCoins", bar, {420.0f, 40.0f}, {140.0f, 70.0f});
  ui.txtCoins = Label(coins, "0", 50.0f, kWhite);
  engine::GameObject& rise = Element(engine, "posTarget", bar, {360.0f, -10.0f}, {10.0f, 10.0f});
  ui.posTarget = rise;
  ui.txtAddCoins = {"txtAddCoins", [](engine::GameObject& object) {
                      object.AddComponent<engine::UIRect>().size = {160.0f, 70.0f};
                      Label(object, "+", 52.0f, kGold);
                      object.AddComponent<TextActive>().count = 1;
                    }};

  ui.UIScore = Label(Element(engine, "UIScore", bar, {0.0f, 45.0f}, {400.0f, 80.0f}), "Level 1", 58.0f, kWhite);
  ui.UIMove = Label(Element(engine, "UIMove", bar, {-360.0f, -45.0f}, {280.0f, 70.0f}), "Move: 0", 46.0f, kGold);

  engine::GameObject& back = Element(engine, "ScoreBar", bar, {150.0f, -45.0f}, {kScoreBarWidth, 44.0f});
  Picture(back, "scorebar_back");
  engine::GameObject& fill = Element(engine, "sliderTaget", back, {0.0f, 0.0f}, {kScoreBarWidth, 44.0f});
  ui.sliderTaget = Picture(fill, "scorebar_fill");
  ui.sliderTaget->fillAmount = 0.0f;
  ui._spriteStar = {Assets::Art().Get("star_on"), Assets::Art().Get("star_off")};
  const std::array<float, 3> marks = {UIBehaviours::kStar1, UIBehaviours::kStar2, UIBehaviours::kStar3};
  for (int k = 0; k < 3; ++k) {
    const float x = -kScoreBarWidth * 0.5f + kScoreBarWidth * marks[static_cast<size_t>(k)];
    engine::GameObject& star = Element(engine, "Star" + std::to_string(k + 1), back, {x, 4.0f}, {72.0f, 72.0f});
    Picture(star, "star_off");
    engine::Animator& animator = star.AddComponent<engine::Animator>();
    animator.AddClip(StarPop());
    animator.PlayWhen("move", true, "starPop");
    ui.anima.push_back(engine::Ref<engine::Animator>(animator));
  }
}

// [SECTION] Klondike target row, mascot, notices

void BuildTargetRow(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& full = Element(engine, "tagetFull", canvas, {-440.0f, kSlotY}, {180.0f, 80.0f});
  Label(full, "Targets", 40.0f, kGold);
  full.SetActive(false);
  ui.tagetFull = full;

  const int slots = UIBehaviours::ListTarget(UIBehaviours::Level());
  std::array<engine::Ref<engine::GameObject>*, 4> fields = {&ui.tg1, &ui.tg2, &ui.tg3, &ui.tg4};
  for (int k = 0; k < 4; ++k) {
    const float x = (static_cast<float>(k) - static_cast<float>(std::max(slots, 1) - 1) * 0.5f) * kSlotStep;
    const engine::Vector2 at{x, kSlotY};
    engine::GameObject& frame = Element(engine, "SlotFrame" + std::to_string(k + 1), canvas, at, {124.0f, 155.0f});
    Picture(frame, "target_slot");
    frame.SetActive(k < slots);
    engine::GameObject& slot =
        Element(engine, "tg" + std::to_string(k + 1), canvas, {at.x, at.y + 3.0f}, {96.0f, 120.0f});
    slot.tag = "Target" + std::to_string(k + 1);
    Picture(slot, nullptr);
    engine::GameObject& mark = Element(engine, "Collected", slot, {34.0f, -44.0f}, {64.0f, 64.0f});
    Picture(mark, "target_check");
    mark.SetActive(false);
    *fields[static_cast<size_t>(k)] = slot;
  }

  const std::array<engine::Color, 4> tints = {
      {{1.0f, 1.0f, 1.0f, 1.0f}, {0.75f, 0.88f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.86f, 1.0f}, {0.8f, 1.0f, 0.78f, 1.0f}}};
  std::array<engine::Ref<engine::GameObject>*, 4> figures = {&ui.character1, &ui.character2, &ui.character3,
                                                             &ui.character4};
  for (int k = 0; k < 4; ++k) {
    engine::GameObject& figure =
        Element(engine, "character" + std::to_string(k + 1), canvas, {430.0f, kSlotY}, {150.0f, 150.0f});
    Picture(figure, "mascot").color = tints[static_cast<size_t>(k)];
    figure.tag = k == 0 ? "eat" : "";
    figure.SetActive(false);
    *figures[static_cast<size_t>(k)] = figure;
  }
}

engine::Text& Notice(engine::Engine& engine, engine::GameObject& canvas, const std::string& name,
                     const std::string& text) {
  engine::GameObject& notice = Element(engine, name, canvas, {0.0f, 0.0f}, {900.0f, 110.0f});
  Picture(notice, nullptr).color = {0.0f, 0.0f, 0.0f, 0.7f};
  engine::Text& label = Label(notice, text, 46.0f, kWhite);
  notice.AddComponent<TextActive>();
  notice.SetActive(false);
  return label;
}

// [SECTION] Booster bar

struct BoosterView {
  const char* name;
  const char* sprite;
  engine::Ref<engine::Image> UIBehaviours::*badge;
  engine::Ref<engine::Button> UIBehaviours::*plus;
  engine::Ref<engine::Text> UIBehaviours::*text;
};

void BuildBoosterBar(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& bar = Element(engine, "BottomBar", canvas, {0.0f, -840.0f}, {1080.0f, 240.0f});
  Picture(bar, "bottombar", true);
  const std::array<BoosterView, 4> boosters = {{
      {"Magic", "booster_magic", &UIBehaviours::imageMagic, &UIBehaviours::addMagic, &UIBehaviours::txtnumberMagic},
      {"Sheff", "booster_shuffle", &UIBehaviours::imageSheff, &UIBehaviours::addSheff, &UIBehaviours::txtnumberSheff},
      {"Hint", "booster_hint", &UIBehaviours::imageHint, &UIBehaviours::addHint, &UIBehaviours::txtnumberHint},
      {"Undo", "booster_undo", &UIBehaviours::imageUndo, &UIBehaviours::addUndo, &UIBehaviours::txtnumberUndo},
  }};
  for (size_t i = 0; i < boosters.size(); ++i) {
    const BoosterView& view = boosters[i];
    const float x = -390.0f + 260.0f * static_cast<float>(i);
    engine::GameObject& button = Element(engine, std::string("btn") + view.name, bar, {x, 0.0f}, {170.0f, 170.0f});
    Picture(button, view.sprite, true);
    button.AddComponent<engine::Button>();
    engine::GameObject& badge =
        Element(engine, std::string("image") + view.name, button, {58.0f, 58.0f}, {60.0f, 60.0f});
    ui.*view.badge = Picture(badge, "badge");
    ui.*view.text = Label(Element(engine, "Count", badge, {0.0f, 1.0f}, {56.0f, 50.0f}), "5", 32.0f, kWhite);
    engine::GameObject& plus = Element(engine, std::string("add") + view.name, button, {58.0f, 58.0f}, {68.0f, 68.0f});
    Picture(plus, "plus", true);
    ui.*view.plus = plus.AddComponent<engine::Button>();
    plus.SetActive(false);
  }
}

// [SECTION] Panels

void BuildStartPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  const int level = UIBehaviours::Level();
  engine::GameObject* body = nullptr;
  engine::GameObject& panel =
      Panel(engine, "panelPlay", canvas, "Level " + std::to_string(level), {860.0f, 900.0f}, &body);
  Label(Element(engine, "Goal", *body, {0.0f, 250.0f}, {760.0f, 70.0f}), "Collect these cards", 48.0f, kInk);
  const int slots = UIBehaviours::ListTarget(level);
  for (int k = 1; k <= slots; ++k) {
    const float x = (static_cast<float>(k) - (static_cast<float>(slots) + 1.0f) * 0.5f) * 170.0f;
    engine::GameObject& card = Element(engine, "Target" + std::to_string(k), *body, {x, 60.0f}, {134.0f, 168.0f});
    Picture(card, nullptr).sprite = UIBehaviours::TagetPicture(k, level);
  }
  Label(Element(engine, "How", *body, {0.0f, -120.0f}, {760.0f, 60.0f}), "Put them on the foundations to win", 36.0f,
        kInk, false);
  PushButton(engine, "StartGame", *body, {0.0f, -290.0f}, "Play").onClick.AddListener([](engine::GameObject&) {
    if (auto screen = UIBehaviours::Instance()) screen->StartGame();
  });
  panel.SetActive(false);
  ui.panelPlay = panel;
}

void BuildHeartPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelAddHeart", canvas, "Out of Lives", {860.0f, 760.0f}, &body);
  Picture(Element(engine, "Heart", *body, {0.0f, 120.0f}, {200.0f, 200.0f}), "heart");
  Label(Element(engine, "Why", *body, {0.0f, -60.0f}, {760.0f, 70.0f}), "A new life comes every 15 minutes", 38.0f,
        kInk, false);
  PushButton(engine, "CloseHeart", *body, {0.0f, -230.0f}, "OK").onClick.AddListener([](engine::GameObject& button) {
    if (auto* shade = button.transform.parent()->parent()) shade->gameObject().SetActive(false);
  });
  panel.SetActive(false);
  ui.panelAddHeart = panel;
}

// The level-win placeholder shows the stars the bar earned when it opens.
class WinPanelStars : public engine::Component {
 public:
  std::array<engine::Ref<engine::Image>, 3> stars;

 protected:
  void OnEnable() override {
    auto screen = UIBehaviours::Instance();
    if (!screen) return;
    const std::array<int, 3> lit = {screen->countStar1, screen->countStar2, screen->countStar3};
    for (size_t k = 0; k < stars.size(); ++k) {
      if (stars[k]) stars[k]->sprite = Assets::Art().Get(lit[k] != 0 ? "star_on" : "star_off");
    }
  }
};

void BuildWinPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelWin", canvas, "Level Complete", {860.0f, 800.0f}, &body);
  WinPanelStars& stars = panel.AddComponent<WinPanelStars>();
  const std::array<engine::Vector2, 3> places = {{{-200.0f, 130.0f}, {0.0f, 170.0f}, {200.0f, 130.0f}}};
  for (size_t k = 0; k < places.size(); ++k) {
    const float size = k == 1 ? 200.0f : 160.0f;
    stars.stars[k] =
        Picture(Element(engine, "Star" + std::to_string(k + 1), *body, places[k], {size, size}), "star_off");
  }
  Label(Element(engine, "Well", *body, {0.0f, -60.0f}, {760.0f, 80.0f}),
        "Level " + std::to_string(UIBehaviours::Level()) + " cleared!", 52.0f, kInk);
  panel.SetActive(false);
  ui.panelWin = panel;
}

UIBehaviours& PlayScreenRoot(engine::Engine& engine, engine::GameObject** canvas) {
  engine::GameObject& root = engine.CreateObject("UIBehaviours");
  root.AddComponent<engine::Canvas>().sortingOrder = 10;
  UIBehaviours& ui = root.AddComponent<UIBehaviours>();
  ui.startOrder = kPlayScreenStart;
  ui.listCountMove = KlondikeMovesBudget();
  ui.scoreTaget = KlondikeScoreTargets();
  ui.listScore = KlondikeRankScores();
  *canvas = &root;
  return ui;
}

}  // namespace

UIBehaviours& BuildKlondikePlayScreen(engine::Engine& engine) {
  engine::GameObject* canvas = nullptr;
  UIBehaviours& ui = PlayScreenRoot(engine, &canvas);
  BuildTopBar(engine, *canvas, ui);
  BuildTargetRow(engine, *canvas, ui);
  BuildBoosterBar(engine, *canvas, ui);
  ui.notifyTaget = Notice(engine, *canvas, "notifyTaget", "This card is already collected");
  ui.notifyEndCard = Notice(engine, *canvas, "notifyEndCard", "No more cards to draw");
  BuildStartPanel(engine, *canvas, ui);
  BuildHeartPanel(engine, *canvas, ui);
  BuildWinPanel(engine, *canvas, ui);
  return ui;
}

UIBehaviours& BuildPlainPlayScreen(engine::Engine& engine) {
  engine::GameObject* canvas = nullptr;
  UIBehaviours& ui = PlayScreenRoot(engine, &canvas);
  BuildTopBar(engine, *canvas, ui);
  return ui;
}

void BuildDialogSystem(engine::Engine& engine) { engine.CreateObject("DialogSystem").AddComponent<DialogSystem>(); }

engine::Prefab TargetMarkerPrefab() {
  return {"TargetCard", [](engine::GameObject& marker) {
            marker.AddComponent<MoveTargetCard>();
            engine::GameObject& visual = marker.GetEngine().CreateObject("Visual", &marker.transform);
            const float scale = 1.0f / kCardPixelsPerUnit;
            visual.transform.localScale = {scale, scale, 1.0f};
            engine::GameObject& picture = marker.GetEngine().CreateObject("Picture", &visual.transform);
            picture.AddComponent<engine::UIRect>().size = {96.0f, 120.0f};
            picture.AddComponent<engine::Image>().raycastTarget = false;
          }};
}

}  // namespace scenes
