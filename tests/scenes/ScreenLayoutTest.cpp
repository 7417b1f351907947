// Every screen of the game, with every panel and dialog it opens, built with the longest texts
// it can show (level 114, the longest titles and questions, the largest counts): no label runs
// past its box, and nothing drawn over a label hides part of its text. The same screens are the
// pictures the screenshot script writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Presentation.h"
#include "engine/SceneVisuals.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "screens/ScrollContent.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"
#include "support/Pictures.h"
#include "ui/UiKit.h"

namespace {

using testing_support::GameHarness;

// [SECTION] The check

bool IsUnder(const engine::GameObject& object, const engine::GameObject& root) {
  // The walk starts at the object itself, so an object counts as being under itself. Objects are
  // compared by address, since names can repeat.
  for (const engine::Transform* t = &object.transform; t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

// Puts at most three ancestors before the name, as in "Panel/Row/Button/Label", enough to find the
// label in a fault message.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  const engine::Transform* t = object.transform.parent();
  for (int depth = 0; t != nullptr && depth < 3; ++depth, t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

engine::FRect Overlap(const engine::FRect& a, const engine::FRect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that don't meet give a width or height of 0, never a negative one. Spans 0 to 10
  // and 8 to 20 give x = 8 and a width of 2.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where the text of a drawn label lies on the screen (reference pixels): its measured size placed
// in its box as its alignment places it; only the middle of the line height holds ink.
engine::FRect InkRect(const engine::Text& label, const engine::FRect& box) {
  const engine::Vector2 local = label.LocalSize();
  // Converts the label's own units to reference pixels: a box 200 pixels wide for a local width of
  // 100 gives 2 pixels per unit. The same factor serves for the height, and a label without width
  // gets 0 instead of a division by zero.
  const float perUnit = local.x > 0.0f ? box.w / local.x : 0.0f;
  const engine::Vector2 ink = ui::InkSize(label) * perUnit;
  // Centred unless the alignment is Left or Right.
  float x = box.x + (box.w - ink.x) * 0.5f;
  if (label.alignment == engine::TextAlignment::Left) x = box.x;
  if (label.alignment == engine::TextAlignment::Right) x = box.x + box.w - ink.x;
  // Takes 80% of the ink height and centres it in the box. Ink 30 high in a box 40 high gives h =
  // 24, starting 8 pixels below the box's top.
  const float h = ink.y * 0.8f;
  return {x, box.y + (box.h - h) * 0.5f, ink.x, h};
}

// For objects looked up by hand, such as a scroll window, which have no collected visual whose
// quad could be used.
engine::FRect QuadBounds(const engine::GameObject& object, const engine::ViewMapping& view) {
  return engine::QuadOf(object.transform, engine::UIRect::SizeOf(object), engine::UIRect::PivotOf(object))
      .ReferenceBounds(view);
}

// The faults of the labels drawn under `top` (every label when it is null).
std::vector<std::string> LayoutFaults(engine::Engine& engine, const engine::GameObject* top) {
  // Canvases are fitted before anything is measured, so that the rectangles below belong to the
  // final layout.
  engine::Presentation::Of(engine).FitCanvases();
  const engine::ViewMapping view = engine::Camera::MappingOf(engine);
  const std::vector<engine::Visual> visuals = engine::CollectVisuals(engine, nullptr);
  std::vector<std::string> faults;
  for (size_t i = 0; i < visuals.size(); ++i) {
    const engine::Visual& v = visuals[i];
    // Passes over everything but text that can be seen: empty labels and those with an alpha below
    // 0.05 can't show a fault.
    if (v.kind != engine::Visual::Kind::Text || !v.text || v.text->empty() || v.color.a < 0.05f) continue;
    const auto* label = v.object->GetComponent<engine::Text>();
    if (!label || label->LocalSize().x <= 0.0f) continue;
    // `top` narrows only the labels that are judged. What may cover them is still looked for among
    // all visuals, also outside the panel.
    if (top && !IsUnder(*v.object, *top)) continue;
    const std::string what = "'" + label->text + "' (" + PathOf(*v.object) + ")";
    const engine::Vector2 over = ui::Overflow(*label);
    // Up to one unit of overflow is let through, so that rounding in the text measurement is no
    // fault.
    if (over.x > 1.0f || over.y > 1.0f) {
      faults.push_back(what + " runs " + std::to_string(static_cast<int>(over.x)) + " x " +
                       std::to_string(static_cast<int>(over.y)) + " past its box");
    }
    const engine::FRect ink = InkRect(*label, v.quad.ReferenceBounds(view));
    // A scrolled map runs under the bars at its window's edges, as a page runs under a frame.
    if (const auto* scroll = v.object->GetComponentInParent<ScrollContent>()) {
      const engine::FRect window = QuadBounds(scroll->gameObject(), view);
      // Skips the covering check when more than half a pixel of the ink's height lies outside the
      // window: ink 24 high with only 20 inside is passed over. The overflow check above has
      // already been made for it.
      if (Overlap(ink, window).h < ink.h - 0.5f) continue;
    }
    // Visuals are taken in drawing order, so only those after the label can lie over it.
    for (size_t j = i + 1; j < visuals.size(); ++j) {
      const engine::Visual& w = visuals[j];
      const bool drawn = w.kind == engine::Visual::Kind::Picture || w.kind == engine::Visual::Kind::Solid;
      // Text over text is not judged here, nor are faint pictures below an alpha of 0.15, nor the
      // label's own children.
      if (!drawn || w.color.a < 0.15f || IsUnder(*w.object, *v.object)) continue;
      const engine::FRect r = w.quad.ReferenceBounds(view);
      if (r.w >= 1000.0f && r.h >= 1800.0f) continue;  // a shade over the whole screen
      const engine::FRect o = Overlap(ink, r);
      // The overlap must exceed 2 pixels both ways, so neighbours whose edges touch pass. Each
      // covering picture adds its own fault, so one label can be reported several times.
      if (o.w > 2.0f && o.h > 2.0f) faults.push_back(what + " is covered by " + PathOf(*w.object));
    }
  }
  return faults;
}

// [SECTION] The screens

struct Screen {
  const char* name;  // also the picture's file name
  // Builds the screen in a fresh game and returns the panel or dialog it opened (null: the
  // whole screen is checked).
  std::function<const engine::GameObject*(GameHarness&)> open;
};

engine::SettingsStore& Store(GameHarness& game) { return game.Engine().settings(); }

// Writes to the settings store only. The helpers below call it before they open a scene, so that
// the scene starts up with these figures.
void StoreLongestFigures(GameHarness& game) {
  engine::SettingsStore& store = Store(game);
  store.SetInt("Level", 114);
  store.SetInt("LevelTarget", 114);
  store.SetInt("numberCoin", 99999);
  store.SetInt("numberHeart", 4);
  for (const char* booster : {"numberMagic", "numberSheff", "numberHint", "numberUndo"}) store.SetInt(booster, 99);
  // Three stars for each of the 114 levels, under the keys listStar1 to listStar114.
  for (int level = 1; level <= 114; ++level) store.SetInt("listStar" + std::to_string(level), 3);
}

// Lets the first scene run, stores the figures, then switches to the menu. The reference is taken
// after the three frames, when the menu's instance has to exist.
UIMenus& OpenMenu(GameHarness& game) {
  game.Frames(2);
  StoreLongestFigures(game);
  game.OpenScene("Menus");
  game.Frames(3);
  return *UIMenus::instance;
}

// Stops at the opened scene with nothing dealt; PlayLevel and PlayVariant go on from here.
UIBehaviours& OpenLevel(GameHarness& game, Enums::GameScenes variant = Enums::GameScenes::Klondike) {
  game.Frames(1);
  StoreLongestFigures(game);
  game.OpenPlayScene(variant);
  game.Step(0.5f);
  return *UIBehaviours::Instance();
}

// Level 114 started and dealt.
UIBehaviours& PlayLevel(GameHarness& game) {
  UIBehaviours& ui = OpenLevel(game);
  EXPECT_TRUE(game.Press("StartGame"));
  // Dealing takes a varying number of frames, so the state is polled. The limit of 1200 frames, 20
  // seconds at 60 a second, ends the loop if Playing is never reached.
  for (int frame = 0; frame < 1200 && GameManager::Instance()->GetStateGame() != Enums::StateGame::Playing; ++frame) {
    game.Frames(1);
  }
  game.Step(0.5f);
  return ui;
}

// A level of Spider or TriPeaks dealt after its new-game dialog.
UIBehaviours& PlayVariant(GameHarness& game, Enums::GameScenes variant) {
  UIBehaviours& ui = OpenLevel(game, variant);
  // Gives the new-game dialog time to appear, since MediumMode is pressed on it.
  game.Step(1.5f);
  EXPECT_TRUE(game.Press("MediumMode"));
  for (int frame = 0; frame < 1200 && GameManager::Instance()->GetStateGame() != Enums::StateGame::Playing; ++frame) {
    game.Frames(1);
  }
  game.Step(0.5f);
  return ui;
}

// Hands `shown` back unchanged, so that an entry can press and return in one line. The caller
// evaluates it before the press, so the panel must exist by then, even if hidden. Steps on the way
// pass null.
const engine::GameObject* Press(GameHarness& game, const char* button, const engine::GameObject* shown) {
  EXPECT_TRUE(game.Press(button)) << button;
  game.Step(0.5f);
  return shown;
}

// A missing dialog becomes null, which LayoutFaults takes as the whole screen.
const engine::GameObject* DialogOf(const DialogInterface* dialog) { return dialog ? &dialog->gameObject() : nullptr; }

// Calls a play-screen handler that picks its action by the pressed object's name.
void PressNamed(GameHarness& game, const char* name, void (UIBehaviours::*handler)(engine::GameObject&)) {
  // The handler reads nothing but a name, so an empty object with that name stands for the button.
  engine::GameObject& job = game.Engine().CreateObject(name);
  (UIBehaviours::Instance().Get()->*handler)(job);
  game.Step(0.5f);
}

// The four openers, Add1 to Add4, share a single panel; the opener's name decides which booster it
// offers.
const engine::GameObject* BuyPanelOf(GameHarness& game, const char* opener) {
  UIBehaviours& ui = PlayLevel(game);
  PressNamed(game, opener, &UIBehaviours::addItem);
  return ui.panelBuyItem.Get();
}

// Each entry starts from a fresh game and captures nothing, so the entries can run in any order.
// Names must differ, because the picture test makes file names of them.
std::vector<Screen> Screens() {
  using Scene = Enums::GameScenes;
  return {
      {"menu-level-map-top",
       [](GameHarness& game) -> const engine::GameObject* {
         OpenMenu(game);
         return nullptr;
       }},
      {"menu-level-map-top-locked",
       [](GameHarness& game) -> const engine::GameObject* {
         game.Frames(2);
         StoreLongestFigures(game);
         // Replaces the 114 stored a line earlier, so it must stand after that call and before the
         // menu is opened.
         Store(game).SetInt("Level", 96);
         game.OpenScene("Menus");
         game.Frames(3);
         return nullptr;
       }},
      {"menu-heart-panel",
       [](GameHarness& game) -> const engine::GameObject* {
         UIMenus& menu = OpenMenu(game);
         Press(game, "Heart", nullptr);
         return Press(game, "WatchHeart", menu.panelAddHeart.Get());
       }},
      {"menu-shop",
       [](GameHarness& game) -> const engine::GameObject* {
         UIMenus& menu = OpenMenu(game);
         Press(game, "Coin", nullptr);
         return Press(game, "WatchCoins", menu.panelShop.Get());
       }},
      {"menu-gift-video",
       [](GameHarness& game) -> const engine::GameObject* {
         UIMenus& menu = OpenMenu(game);
         Press(game, "PanelWatch", nullptr);
         return Press(game, "WatchGif", menu.panelWatchGif.Get());
       }},
      {"klondike-level114-start",
       [](GameHarness& game) -> const engine::GameObject* { return OpenLevel(game).panelPlay.Get(); }},
      {"klondike-level114-dealt",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayLevel(game);
         return nullptr;
       }},
      {"klondike-pause",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         return Press(game, "Pause", ui.panelPause.Get());
       }},
      {"klondike-exit-question",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         Press(game, "Pause", nullptr);
         return Press(game, "PauseMenu", ui.panelExit.Get());
       }},
      {"klondike-replay-question",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         Press(game, "Pause", nullptr);
         // The same panel as for the exit question, reached by another button, so its other text
         // is checked here.
         return Press(game, "PauseReplay", ui.panelExit.Get());
       }},
      {"klondike-settings",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayLevel(game);
         Press(game, "Pause", nullptr);
         Press(game, "PauseSettings", nullptr);
         Press(game, "ButtonSound", nullptr);
         Press(game, "ButtonMusic", nullptr);
         return DialogOf(DialogSystem::Instance()->dialogSettings.Get());
       }},
      {"klondike-restart-question",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         ui.DoSelectMenu();
         game.Step(0.5f);
         return DialogOf(DialogSystem::Instance()->dialogMessage.Get());
       }},
      {"klondike-new-game",
       [](GameHarness& game) -> const engine::GameObject* {
         OpenLevel(game);
         DialogSystem::Instance()->ShowDialogNewGame();
         game.Step(0.5f);
         return DialogOf(DialogSystem::Instance()->dialogNewGame.Get());
       }},
      {"klondike-heart-panel",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = OpenLevel(game);
         // Changes the running screen, which has already read the stored 4 hearts. It has to
         // happen before StartGame is pressed, so that the press opens the heart panel instead of
         // the level.
         ui.heart = 0;
         return Press(game, "StartGame", ui.panelAddHeart.Get());
       }},
      {"klondike-heart-panel-video",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = OpenLevel(game);
         ui.heart = 0;
         // With no coins either, the heart can't be paid for, and the panel goes on to the video
         // step that Watch1 belongs to.
         ui.coins = 0;
         Press(game, "StartGame", nullptr);
         Press(game, "AddHeart", nullptr);
         return Press(game, "Watch1", ui.panelAddHeart.Get());
       }},
      {"klondike-buy-magic", [](GameHarness& game) -> const engine::GameObject* { return BuyPanelOf(game, "Add1"); }},
      {"klondike-buy-shuffle", [](GameHarness& game) -> const engine::GameObject* { return BuyPanelOf(game, "Add2"); }},
      {"klondike-buy-hint", [](GameHarness& game) -> const engine::GameObject* { return BuyPanelOf(game, "Add3"); }},
      {"klondike-buy-undo", [](GameHarness& game) -> const engine::GameObject* { return BuyPanelOf(game, "Add4"); }},
      {"klondike-buy-video",
       [](GameHarness& game) -> const engine::GameObject* {
         const engine::GameObject* panel = BuyPanelOf(game, "Add2");
         // The coins go only after the panel is open, so that Buy leads to the video offer. The
         // pointer taken above still names the panel that shows it.
         UIBehaviours::Instance()->coins = 0;
         Press(game, "Buy", nullptr);
         return Press(game, "Watch", panel);
       }},
      {"klondike-wand-chooser",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         ui.magicItem();
         game.Step(0.5f);
         return ui.panelMagic.Get();
       }},
      {"klondike-out-of-moves-refused",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         // No coins, so that BuyMoves at the end is refused. The state is set before the dialog is
         // shown.
         ui.coins = 0;
         ui.move = 0;
         ui.gameOver = true;
         DialogSystem::Instance()->ShowDialogGameOver();
         game.Step(0.5f);
         return Press(game, "BuyMoves", DialogOf(DialogSystem::Instance()->dialogGameOver.Get()));
       }},
      {"klondike-level-failed",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         // This count is what sets the failed level apart from the offer of more moves in the
         // entry above.
         ui.countGameOver = 1;
         ui.gameOver = true;
         DialogSystem::Instance()->ShowDialogGameOver();
         game.Step(1.0f);
         return DialogOf(DialogSystem::Instance()->dialogGameOver.Get());
       }},
      {"klondike-level-won",
       [](GameHarness& game) -> const engine::GameObject* {
         UIBehaviours& ui = PlayLevel(game);
         // The win is set up by hand: the bar and the score get their values before the panel is
         // switched on, then three seconds pass for it to build up.
         ui.sliderTaget->fillAmount = 1.0f;
         ui.score1 = 999;
         ui.gameWin = true;
         ui.panelWin->SetActive(true);
         game.Step(3.0f);
         return ui.panelWin.Get();
       }},
      {"klondike-empty-stock",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayLevel(game);
         auto stock = HintZone::Instance();
         // Draws until the stock is empty. The limit of 60 draws keeps the loop finite if a draw
         // has no effect.
         for (int draw = 0; draw < 60 && !stock->GetTheListCards(Enums::IdTransformCard::TransformCards_A).empty();
              ++draw) {
           if (auto events = EventSystem::Instance()) events->DrawHintCards();
           game.Step(0.4f);
         }
         // Tells an emptied stock from a loop that ran into its limit.
         EXPECT_TRUE(stock->GetTheListCards(Enums::IdTransformCard::TransformCards_A).empty());
         return nullptr;
       }},
      {"klondike-score-popups",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayLevel(game);
         // Over a white card and over the felt, a moment after they appeared.
         auto table = PlayingZone::Instance();
         const auto& column = table->GetTheListCards(Enums::IdTransformCard::TransformCards_G);
         // Uses the last card of the column, so the deal must have left at least one there.
         Helper::ShowScorePopup(column.back()->transform().position(), "+", 10);
         Helper::ShowScorePopup({1.0f, -3.0f, 0.0f}, "+", 5);
         // Short enough that both popups are still on the screen when it is checked.
         game.Step(0.3f);
         return nullptr;
       }},
      {"spider-play-screen",
       [](GameHarness& game) -> const engine::GameObject* {
         game.OpenPlayScene(Scene::Spider);
         game.Step(1.0f);
         // Here the dialog is optional: Press reports whether the button could be pressed, and the
         // extra second is spent only then.
         if (game.Press("MediumMode")) game.Step(1.0f);
         return nullptr;
       }},
      {"tripeaks-play-screen",
       [](GameHarness& game) -> const engine::GameObject* {
         game.OpenPlayScene(Scene::Tripeaks);
         game.Step(1.5f);
         return nullptr;
       }},
      {"spider-new-game",
       [](GameHarness& game) -> const engine::GameObject* {
         OpenLevel(game, Scene::Spider);
         game.Step(1.5f);
         return DialogOf(DialogSystem::Instance()->dialogNewGame.Get());
       }},
      {"tripeaks-new-game",
       [](GameHarness& game) -> const engine::GameObject* {
         OpenLevel(game, Scene::Tripeaks);
         game.Step(1.5f);
         return DialogOf(DialogSystem::Instance()->dialogNewGame.Get());
       }},
      {"spider-win",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayVariant(game, Scene::Spider);
         DialogSystem::Instance()->ShowDialogWining();
         game.Step(1.5f);
         return DialogOf(DialogSystem::Instance()->dialogWining.Get());
       }},
      {"tripeaks-win",
       [](GameHarness& game) -> const engine::GameObject* {
         PlayVariant(game, Scene::Tripeaks);
         DialogSystem::Instance()->ShowDialogWining();
         game.Step(1.5f);
         return DialogOf(DialogSystem::Instance()->dialogWining.Get());
       }},
  };
}

// [SECTION] Tests

TEST(ScreenLayout, NoLabelRunsPastItsBoxOrLiesUnderAnotherPicture) {
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(screen.name);
    // A new game for each screen, so that changed coins, hearts or open panels don't reach the
    // next one.
    GameHarness game;
    const engine::GameObject* top = screen.open(game);
    // Reports every fault without stopping, so one run lists the faults of all the screens.
    for (const std::string& fault : LayoutFaults(game.Engine(), top)) ADD_FAILURE() << screen.name << ": " << fault;
  }
}

// The check itself finds what it is for: a text too long for its box, a picture over a text.
TEST(ScreenLayout, TheCheckFindsAnOverflowAndACoveredText) {
  GameHarness game;
  UIMenus& menu = OpenMenu(game);
  // The untouched panel must have no faults, or those found below couldn't be put down to the
  // changes made here.
  ASSERT_TRUE(LayoutFaults(game.Engine(), menu.panelLevel.Get()).empty());
  // The list counts from 0, so index 113 is the tile of level 114.
  engine::GameObject& tile = *menu.listLevel[113];
  engine::Text& number = *tile.transform.Find("Number")->gameObject().GetComponent<engine::Text>();
  // Six digits in a box meant for three. The frame after it lets the new text take effect before
  // it is measured.
  number.text = "114114";
  game.Frames(1);
  std::vector<std::string> faults = LayoutFaults(game.Engine(), &tile);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("past its box"), std::string::npos) << faults[0];

  // Puts the fitting text back, so that the one fault expected next can only be the patch.
  number.text = "114";
  game.Frames(1);
  // A child added after the number is drawn later and so lies over it. It hangs under the tile,
  // not under the label, because the check ignores a label's own children.
  engine::GameObject& patch = ui::Element(game.Engine(), "Patch", tile, {0.0f, 8.0f}, {40.0f, 40.0f});
  ui::Picture(patch, nullptr);
  faults = LayoutFaults(game.Engine(), &tile);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("covered by"), std::string::npos) << faults[0];
}

// The map's video button floats over the map; wherever the map is scrolled, no level button
// passes under it.
TEST(ScreenLayout, NoLevelButtonPassesUnderTheMapsVideoButton) {
  GameHarness game;
  UIMenus& menu = OpenMenu(game);
  engine::Presentation& presentation = engine::Presentation::Of(game.Engine());
  engine::GameObject* watch = nullptr;
  // Looks only at the menu's direct children, where the button sits beside the map and doesn't
  // scroll with it.
  for (engine::Transform* child : menu.gameObject().transform.children()) {
    if (child->gameObject().name == "PanelWatch") watch = &child->gameObject();
  }
  ASSERT_NE(watch, nullptr);
  ScrollContent& scroll = *menu.content->GetComponentInParent<ScrollContent>();
  int seen = 0;
  // Tries the positions 0, 120, 240 and so on, as far as MaxScroll allows.
  for (float y = 0.0f; y <= scroll.MaxScroll(); y += 120.0f) {
    scroll.SetAnchoredY(y);
    game.Frames(1);
    const auto button = presentation.ScreenRectOf(*watch);
    // ScreenRectOf may give no rectangle. For the button that ends the test; a tile without one is
    // passed over below.
    ASSERT_TRUE(button);
    for (const auto& tile : menu.listLevel) {
      if (!tile->activeInHierarchy()) continue;
      const auto rect = presentation.ScreenRectOf(*tile);
      if (!rect) continue;
      ++seen;
      // Stricter than the label check: any shared area fails, while edges that just touch pass.
      const engine::FRect o = Overlap(*button, *rect);
      EXPECT_FALSE(o.w > 0.0f && o.h > 0.0f) << "level " << tile->name << " at scroll " << y;
    }
  }
  // Counts tiles once per scroll position, not different levels. It makes sure the loops really
  // compared something.
  EXPECT_GT(seen, 114);
}

TEST(ScreenLayoutPictures, EveryScreenAndPanel) {
  const std::filesystem::path dir = testing_support::PicturesFolder();
  // Pictures are written only on request; without a folder the test is skipped, not failed.
  if (dir.empty()) GTEST_SKIP() << "SOLITAIRE_SCREENSHOTS names no folder";
  for (const Screen& screen : Screens()) {
    GameHarness game;
    // The returned panel isn't needed, because the picture shows the whole screen.
    screen.open(game);
    testing_support::Shoot(game.Engine(), dir / (std::string(screen.name) + ".png"));
  }
}

}  // namespace
