// The result panels, in reference pixels ((0, 0) at the parent's centre, y up). Every panel is a
// cream card with a title ribbon in a "Window" that the open clip pops in, over a shade that
// takes every press. Stars start at scale 0 and only the star routine ever lights one.
//
// [SECTION] Clips      open and close of the dialogs, the level-win pop, a star lighting up, the burst
// [SECTION] Pieces     card, star row, coin row, x2 offer, notice, buttons bound to the panel
// [SECTION] Panels     the level-win card, the win card, the offer of moves, the lost card
// [SECTION] Templates  the two dialogs and the level-win panel
#include "scenes/ResultPanels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/Decorations.h"
#include "screens/DialogWining.h"
#include "screens/EffectWin.h"
#include "screens/GameOver.h"
#include "screens/TextActive.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kInk;
using ui::kShade;
using ui::kWhite;
using ui::Label;
using ui::Picture;
using ui::PushButton;

constexpr int kDialogSortingOrder = 40;
// The full reference screen; the dialog roots, the level-win root and the shades all take this
// size.
constexpr engine::Vector2 kScreen{1080.0f, 1920.0f};
constexpr engine::Color kSoftInk{0.42f, 0.3f, 0.18f, 1.0f};
// Clips are found by these names: the one given to a clip must be the one used in defaultClip or
// PlayWhen, so both sides share the constant.
const char* const kOpenClip = "ResultOpen";
const char* const kCloseClip = "ResultClose";
const char* const kStarClip = "StarOn";

// [SECTION] Clips

engine::AnimationClipRef OpenClip() {
  // The root fades in over 0.15 seconds while the window takes 0.35 to grow from 0.6, so the card
  // is opaque before OutBack carries it a little past full size and back. Alpha is keyed in the
  // first component of the vector. The "Window" path must match the child that Window() creates,
  // or the pop has nothing to scale.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = kOpenClip;
  clip->duration = 0.35f;
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, {0.0f, 0.0f, 0.0f}).Key(0.15f, {1.0f, 0.0f, 0.0f});
  clip->Add(engine::AnimatedProperty::LocalScale, "Window")
      .Key(0.0f, {0.6f, 0.6f, 1.0f})
      .Key(0.35f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack);
  return clip;
}

// The reverse of the opening, but shorter, with fade and shrink ending together at 0.2 seconds.
engine::AnimationClipRef CloseClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = kCloseClip;
  clip->duration = 0.2f;
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, {1.0f, 0.0f, 0.0f}).Key(0.2f, {0.0f, 0.0f, 0.0f});
  clip->Add(engine::AnimatedProperty::LocalScale, "Window")
      .Key(0.0f, {1.0f, 1.0f, 1.0f})
      .Key(0.2f, {0.75f, 0.75f, 1.0f}, engine::Ease::InQuad);
  // The dialog is disabled from the end of the clip, not when the close is asked for, so it stays
  // visible while it fades. On an object without a DialogWining the handler does nothing.
  clip->OnEnd([](engine::GameObject& dialog) {
    if (auto* wining = dialog.GetComponent<DialogWining>()) wining->DisableDialog();
  });
  return clip;
}

// Grows from nothing to 1.35 in the first 0.2 seconds, then settles to 1 in the next 0.2. OutBack
// overshoots its target, so the star dips slightly below full size before it rests. It has no path
// and so scales the object that holds the Animator, which is the star and not its slot.
engine::AnimationClipRef StarOnClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = kStarClip;
  clip->duration = 0.4f;
  clip->Add(engine::AnimatedProperty::LocalScale)
      .Key(0.0f, {0.0f, 0.0f, 1.0f})
      .Key(0.2f, {1.35f, 1.35f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.4f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack);
  return clip;
}

engine::AnimationClipRef BurstClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Burst";
  clip->duration = 0.8f;
  clip->Add(engine::AnimatedProperty::LocalScale)
      .Key(0.0f, {0.3f, 0.3f, 1.0f})
      .Key(0.8f, {1.5f, 1.5f, 1.0f}, engine::Ease::OutQuad);
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, {1.0f, 0.0f, 0.0f}).Key(0.8f, {0.0f, 0.0f, 0.0f});
  return clip;
}

// The flash of light behind a star that lights up; it removes itself.
engine::Prefab StarBurst() {
  // The builder runs on the new object, so each burst gets its own Animator and clip. The default
  // clip needs no trigger from the code that spawns it, and unscaled time keeps it moving while
  // the game is paused.
  return {"StarBurst", [](engine::GameObject& burst) {
            burst.AddComponent<engine::UIRect>().size = {340.0f, 340.0f};
            Picture(burst, "result_rays");
            engine::Animator& animator = burst.AddComponent<engine::Animator>();
            animator.unscaledTime = true;
            animator.AddClip(BurstClip());
            animator.defaultClip = "Burst";
            burst.AddComponent<EffectWin>();
          }};
}

// [SECTION] Pieces

// A button's press calls one operation of the panel it sits in.
template <class Panel, auto Operation>
void CallPanel(engine::GameObject& button) {
  // The panel is looked up at the moment of the press by walking up from the button, so the
  // listener stores no pointer to it. A button moved out from under its panel only logs a warning
  // when pressed.
  Panel* panel = button.GetComponentInParent<Panel>();
  if (!panel) {
    engine::Log::Warning("result panel: the button '" + button.name + "' sits in no result panel");
    return;
  }
  (panel->*Operation)();
}

// Panel and Operation are template arguments, so each pair becomes a plain function with nothing
// captured. It returns the same button, which lets callers wrap a builder call in Bind and still
// keep the result.
template <class Panel, auto Operation>
engine::Button& Bind(engine::Button& button) {
  button.onClick.AddListener(&CallPanel<Panel, Operation>);
  return button;
}

engine::GameObject& Card(engine::Engine& engine, const std::string& name, engine::GameObject& window,
                         const std::string& title, engine::Vector2 size) {
  engine::GameObject& card = Element(engine, name, window, {0.0f, 0.0f}, size);
  Picture(card, "panel", true);
  engine::GameObject& ribbon = Element(engine, "Ribbon", card, {0.0f, size.y * 0.5f - 10.0f}, {720.0f, 144.0f});
  Picture(ribbon, "ribbon");
  // The box is the ribbon's flat middle: a title never reaches its folded ends.
  Label(Element(engine, "Title", ribbon, {0.0f, 12.0f}, {560.0f, 100.0f}), title, 54.0f, kWhite);
  return card;
}

// The shade and the window that the open clip pops; the cards go into the window.
engine::GameObject& Window(engine::Engine& engine, engine::GameObject& root) {
  // The shade is a sibling of the window, not its child: it fades with the root but keeps covering
  // the screen while the window scales.
  Picture(Element(engine, "Shade", root, {0.0f, 0.0f}, kScreen), nullptr, true).color = kShade;
  return Element(engine, "Window", root, {0.0f, -20.0f}, {900.0f, 1200.0f});
}

engine::GameObject& Caption(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                            engine::Vector2 at, const std::string& text, float size, engine::Color colour,
                            bool bold = true) {
  const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  engine::GameObject& caption = Element(engine, name, parent, at, {760.0f, size * (0.2f + 1.2f * lines)});
  Label(caption, text, size, colour, bold);
  return caption;
}

// Three star slots, the middle one raised; each slot holds an unlit outline, the anchor of its
// burst (tg1..tg3, behind the star) and the star itself, which only the routine brings in.
void BuildStarRow(engine::Engine& engine, engine::GameObject& card, ResultPanel& panel, float y) {
  // Created before the slots, so the rays are drawn behind them.
  Picture(Element(engine, "Rays", card, {0.0f, y + 30.0f}, {660.0f, 660.0f}), "result_rays").color = {1, 1, 1, 0.7f};
  const std::array<engine::Vector2, ResultPanel::kStarSlots> places = {{{-235.0f, y}, {0.0f, y + 50.0f}, {235.0f, y}}};
  // Pointers to the panel's three separate anchor fields, in slot order, so the loop can fill them
  // by index. The places must be listed in the same left-to-right order, since starOn[k] and the
  // k-th anchor belong to one slot.
  const std::array<engine::Ref<engine::GameObject>*, ResultPanel::kStarSlots> anchors = {&panel.tg1, &panel.tg2,
                                                                                         &panel.tg3};
  for (size_t k = 0; k < places.size(); ++k) {
    // The middle slot is larger as well as 50 higher: 260 against 210.
    const float size = k == 1 ? 260.0f : 210.0f;
    const std::string number = std::to_string(k + 1);
    engine::GameObject& slot = Element(engine, "StarSlot" + number, card, places[k], {size, size});
    Picture(slot, "result_star_slot");
    *anchors[k] = Element(engine, "tg" + number, slot, {0.0f, 0.0f}, {10.0f, 10.0f});
    engine::GameObject& star = Element(engine, "listStar" + number, slot, {0.0f, 0.0f}, {size, size});
    // Scale 0 hides the star while its object stays active, so its Animator can still answer when
    // the star is lit.
    star.transform.localScale = {0.0f, 0.0f, 0.0f};
    panel.starOn[k] = Picture(star, "result_star");
    engine::Animator& animator = star.AddComponent<engine::Animator>();
    animator.AddClip(StarOnClip());
    // The star waits for its "On" parameter to become true and then plays the clip. Whatever
    // lights a star has to set exactly this name.
    animator.PlayWhen("On", true, kStarClip);
  }
}

// The coins picked up: the count, and the icon that moves right as the count grows.
void BuildCoinRow(engine::Engine& engine, engine::GameObject& card, ResultPanel& panel, engine::Vector2 at) {
  // The number is left-aligned, so it grows to the right from a fixed start and the icon has to
  // give way. The icon hangs on an anchor of its own, which makes its offset of 39 a distance from
  // that anchor and not from the pill's centre.
  engine::GameObject& pill = Element(engine, "CoinRow", card, at, {440.0f, 120.0f});
  Picture(pill, "result_coin_pill");
  engine::GameObject& count = Element(engine, "txtCoin", pill, {-20.0f, 2.0f}, {280.0f, 110.0f});
  panel.txtCoin = Label(count, "0", 84.0f, kGold);
  panel.txtCoin->alignment = engine::TextAlignment::Left;
  engine::GameObject& anchor = Element(engine, "CoinAnchor", pill, {-62.0f, 0.0f}, {1.0f, 1.0f});
  engine::GameObject& icon = Element(engine, "coin", anchor, {39.0f, 0.0f}, {90.0f, 90.0f});
  // With the pivot on the left, the position marks the icon's left edge: -62 + 39 puts it at -23
  // in the pill. Moving the icon by the width of the text then keeps the gap even, whatever the
  // icon's own width.
  icon.GetComponent<engine::UIRect>()->pivot = {0.0f, 0.5f};
  panel.coin = Picture(icon, "coin");
}

// An ordinary push button with its label moved 48 to the right to make room. The icon is 84 wide
// around -138, so it covers -180 to -96. The label is found by its child name "Label"; if there is
// none, the shift is skipped and the icon is still added.
engine::Button& IconButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 at, const std::string& text, const char* face, const char* icon) {
  engine::Button& button = PushButton(engine, name, parent, at, text, face);
  if (engine::Transform* label = button.transform().Find("Label")) label->localPosition.x = 48.0f;
  Picture(Element(engine, "Icon", button.gameObject(), {-138.0f, 4.0f}, {84.0f, 84.0f}), icon);
  return button;
}

// The notice that no video is ready; it shows for a second over whatever card is up.
engine::Text& BuildNotice(engine::Engine& engine, engine::GameObject& window, const char* name = "txtNotify",
                          const std::string& wording = ui::kNoVideoNotice) {
  // Under the card, where it hides none of its texts or buttons.
  engine::GameObject& notice = Element(engine, name, window, {0.0f, -610.0f}, {780.0f, 110.0f});
  Picture(notice, nullptr).color = {0.0f, 0.0f, 0.0f, 0.78f};
  engine::Text& text = Label(notice, wording, 44.0f, kWhite);
  notice.AddComponent<TextActive>();
  notice.SetActive(false);
  return text;
}

// Works for any panel class that has watchVideoX2Coins, btnCancel and panelx2; GameOver and
// DialogWining both use it. It sits in the same window as the win card and is built after it, so
// it covers that card when shown. It begins hidden and is reached through panelx2.
template <class Panel>
void BuildX2Offer(engine::Engine& engine, engine::GameObject& window, Panel& panel) {
  engine::GameObject& card = Card(engine, "panelx2", window, "Double Coins", {860.0f, 980.0f});
  Picture(Element(engine, "Rays", card, {0.0f, 200.0f}, {520.0f, 520.0f}), "result_rays");
  Picture(Element(engine, "Coin", card, {-40.0f, 200.0f}, {230.0f, 230.0f}), "coin");
  Label(Element(engine, "Times", card, {110.0f, 150.0f}, {200.0f, 120.0f}), "x2", 96.0f, kGold);
  Caption(engine, "Why", card, {0.0f, -10.0f}, "Watch a short video\nto double your coins", 44.0f, kInk, false);
  Bind<Panel, &Panel::watchVideoX2Coins>(
      IconButton(engine, "WatchX2", card, {0.0f, -190.0f}, "Watch", "button_green", "result_video"));
  Bind<Panel, &Panel::btnCancel>(PushButton(engine, "CancelX2", card, {0.0f, -350.0f}, "No thanks", "button_grey"));
  card.SetActive(false);
  panel.panelx2 = card;
}

// Only opens the way to the offer: the press goes to btnX2Coin, while the video itself is bound to
// the offer's own button. The panel keeps the button's object, so it can hide or show the whole
// button with its icon.
template <class Panel>
void BuildX2Button(engine::Engine& engine, engine::GameObject& card, Panel& panel, engine::Vector2 at) {
  engine::Button& button = IconButton(engine, "buttonX2", card, at, "x2 Coins", "button_blue", "result_video");
  Bind<Panel, &Panel::btnX2Coin>(button);
  panel.buttonX2 = button.gameObject();
}

// The operation is bound before the button is hidden, so showing it is all that is left to do. The
// caller must store the returned reference in the panel, since that is how the panel finds the
// button again.
template <class Panel, auto Operation>
engine::Ref<engine::Button> ExitButton(engine::Engine& engine, const std::string& name, engine::GameObject& card,
                                       engine::Vector2 at, const std::string& text, const char* face) {
  engine::Button& button = Bind<Panel, Operation>(PushButton(engine, name, card, at, text, face));
  // Exits come in after the stars.
  button.gameObject().SetActive(false);
  return button;
}

// [SECTION] Panels

void BuildLevelWinCard(engine::Engine& engine, engine::GameObject& window, GameOver& panel) {
  // The only card with a star row, so the only one that fills starOn and the three burst anchors.
  // Next, Replay and Menu all start hidden, while the x2 button is visible from the start.
  engine::GameObject& card = Card(engine, "panelwin", window, "Level Complete!", {880.0f, 1180.0f});
  BuildStarRow(engine, card, panel, 300.0f);
  // The level number is read once, while the panel is built, and the caption is not refreshed here
  // if the level changes afterwards.
  Caption(engine, "LevelCleared", card, {0.0f, 135.0f}, "Level " + std::to_string(UIBehaviours::Level()), 66.0f, kInk);
  BuildCoinRow(engine, card, panel, {0.0f, 20.0f});
  BuildX2Button(engine, card, panel, {0.0f, -125.0f});
  panel.btnNext = ExitButton<GameOver, &GameOver::Next>(engine, "Next", card, {0.0f, -285.0f}, "Next", "button_green");
  panel.btnRelay =
      ExitButton<GameOver, &GameOver::Replay>(engine, "Replay", card, {-205.0f, -440.0f}, "Replay", "button_blue");
  panel.btnMenu = ExitButton<GameOver, &GameOver::Menu>(engine, "Menu", card, {205.0f, -440.0f}, "Menu", "button_grey");
  panel.panelwin = card;
}

// A win without stars: a trophy takes their place and there is no Replay. The coin row and the x2
// button share one line. The pill, 440 wide around -205, reaches from -425 to 15, just inside the
// card's left edge at -430, so widening it or moving it left would push it off the card.
void BuildWinCard(engine::Engine& engine, engine::GameObject& window, DialogWining& panel) {
  engine::GameObject& card = Card(engine, "panelwin", window, "You Win!", {860.0f, 980.0f});
  Picture(Element(engine, "Rays", card, {0.0f, 210.0f}, {600.0f, 600.0f}), "result_rays");
  Picture(Element(engine, "Trophy", card, {0.0f, 210.0f}, {290.0f, 290.0f}), "result_trophy");
  Caption(engine, "Well", card, {0.0f, 10.0f}, "Congratulations!", 66.0f, kInk);
  Caption(engine, "Solved", card, {0.0f, -65.0f}, "You cleared the table", 42.0f, kSoftInk, false);
  BuildCoinRow(engine, card, panel, {-205.0f, -170.0f});
  BuildX2Button(engine, card, panel, {215.0f, -170.0f});
  panel.btnNext =
      ExitButton<DialogWining, &DialogWining::Next>(engine, "Next", card, {-205.0f, -320.0f}, "Next", "button_green");
  panel.btnMenu =
      ExitButton<DialogWining, &DialogWining::Menu>(engine, "Menu", card, {205.0f, -320.0f}, "Menu", "button_blue");
  panel.panelwin = card;
}

void BuildMovesOffer(engine::Engine& engine, engine::GameObject& window, DialogWining& panel) {
  engine::GameObject& card = Card(engine, "panelwin", window, "Out of Moves", {860.0f, 1040.0f});
  Picture(Element(engine, "Rays", card, {0.0f, 230.0f}, {560.0f, 560.0f}), "result_rays").color = {1, 1, 1, 0.6f};
  Picture(Element(engine, "MoreMoves", card, {0.0f, 230.0f}, {300.0f, 300.0f}), "result_more_moves");
  Caption(engine, "Offer", card, {0.0f, 20.0f}, "Keep playing with\n10 more moves", 46.0f, kInk);
  engine::Button& buy = PushButton(engine, "BuyMoves", card, {0.0f, -160.0f}, "Buy  5", "button_green");
  // The text and the coin after it, with a gap between them.
  if (engine::Transform* label = buy.transform().Find("Label")) {
    label->localPosition.x = -58.0f;
    if (auto* rect = label->gameObject().GetComponent<engine::UIRect>()) rect->size.x = 250.0f;
  }
  Picture(Element(engine, "Coin", buy.gameObject(), {122.0f, 6.0f}, {84.0f, 84.0f}), "coin");
  Bind<DialogWining, &DialogWining::buyMoves>(buy);
  Bind<DialogWining, &DialogWining::watchVideoMove>(
      IconButton(engine, "WatchMoves", card, {0.0f, -320.0f}, "Free", "button_blue", "result_video"));
  engine::GameObject& close = Element(engine, "CloseOffer", card, {365.0f, 455.0f}, {100.0f, 100.0f});
  Picture(close, "close", true);
  Bind<DialogWining, &DialogWining::OnTouchEscape>(close.AddComponent<engine::Button>());
  panel.panelwin = card;
}

// The second stage, built after the offer and hidden until the dialog switches to it. It offers
// Replay and Menu but no Next, so btnNext stays unset in this dialog.
void BuildLostCard(engine::Engine& engine, engine::GameObject& window, DialogWining& panel) {
  engine::GameObject& card = Card(engine, "panelOver", window, "Level Failed", {860.0f, 960.0f});
  Picture(Element(engine, "BrokenHeart", card, {0.0f, 190.0f}, {290.0f, 290.0f}), "result_broken_heart");
  Caption(engine, "Why", card, {0.0f, -10.0f}, "You ran out of moves", 54.0f, kInk);
  Caption(engine, "Again", card, {0.0f, -85.0f}, "Try the level once more", 40.0f, kSoftInk, false);
  panel.btnRelay = ExitButton<DialogWining, &DialogWining::Replay>(engine, "Replay", card, {-205.0f, -290.0f}, "Replay",
                                                                   "button_green");
  panel.btnMenu =
      ExitButton<DialogWining, &DialogWining::Menu>(engine, "Menu", card, {205.0f, -290.0f}, "Menu", "button_blue");
  card.SetActive(false);
  panel.panelOver = card;
}

// The cards' title ribbons go over everything else on their card (its rays stand behind them).
void RibbonsOnTop(engine::GameObject& window) {
  for (engine::Transform* card : window.transform.children()) {
    if (engine::Transform* ribbon = card->Find("Ribbon")) ribbon->SetAsLastSibling();
  }
}

// [SECTION] Templates

// The root of a result dialog: its own canvas above the play screen, a fade group and the
// controller with the two clips, on unscaled time so a paused game cannot freeze a dialog.
DialogWining& DialogRoot(engine::GameObject& root) {
  root.AddComponent<engine::Canvas>().sortingOrder = kDialogSortingOrder;
  root.AddComponent<engine::UIRect>().size = kScreen;
  root.AddComponent<engine::FadeGroup>();
  engine::Animator& controller = root.AddComponent<engine::Animator>();
  controller.unscaledTime = true;
  // Each clip is made once and shared: the controller and the dialog hold the same object, so the
  // dialog can refer to exactly the clip its controller knows. No default clip is set, so the
  // opening has to be started by the dialog's code.
  const engine::AnimationClipRef open = OpenClip();
  const engine::AnimationClipRef close = CloseClip();
  controller.AddClip(open);
  controller.AddClip(close);
  DialogWining& dialog = root.AddComponent<DialogWining>();
  dialog.controller = controller;
  dialog.AnimationOpen = open;
  dialog.AnimationClose = close;
  dialog.effectStar = StarBurst();
  return dialog;
}

void BuildWinDialog(engine::GameObject& root) {
  engine::Engine& engine = root.GetEngine();
  DialogWining& dialog = DialogRoot(root);
  dialog.IsWinDialog = true;
  engine::GameObject& window = Window(engine, root);
  BuildWinCard(engine, window, dialog);
  BuildX2Offer(engine, window, dialog);
  dialog.txtNotify = BuildNotice(engine, window);
  RibbonsOnTop(window);
  DecorateResults(window);
  // Made switched off: the stage is chosen when the dialog is shown, not when it is made.
  root.SetActive(false);
}

void BuildGameOverDialog(engine::GameObject& root) {
  engine::Engine& engine = root.GetEngine();
  DialogWining& dialog = DialogRoot(root);
  engine::GameObject& window = Window(engine, root);
  BuildMovesOffer(engine, window, dialog);
  BuildLostCard(engine, window, dialog);
  dialog.txtNotify = BuildNotice(engine, window);
  dialog.txtNotEnoughCoins = BuildNotice(engine, window, "txtNotEnoughCoins", ui::kNotEnoughCoins);
  RibbonsOnTop(window);
  DecorateResults(window);
  root.SetActive(false);
}

}  // namespace

// A template holds only a name and a builder, so the objects are made when it is instantiated, not
// by this call.
engine::Prefab WinDialogTemplate() { return {"DialogWining", BuildWinDialog}; }
engine::Prefab GameOverDialogTemplate() { return {"DialogGameOver", BuildGameOverDialog}; }

void BuildLevelWinPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& root = Element(engine, "panelWin", canvas, {0.0f, 0.0f}, kScreen);
  root.AddComponent<engine::FadeGroup>();
  engine::Animator& pop = root.AddComponent<engine::Animator>();
  pop.unscaledTime = true;
  pop.AddClip(OpenClip());
  pop.defaultClip = kOpenClip;
  GameOver& panel = root.AddComponent<GameOver>();
  panel.effectStar = StarBurst();
  engine::GameObject& window = Window(engine, root);
  BuildLevelWinCard(engine, window, panel);
  BuildX2Offer(engine, window, panel);
  panel.txtNotify = BuildNotice(engine, window);
  RibbonsOnTop(window);
  DecorateResults(window);
  root.SetActive(false);
  ui.panelWin = root;
}

}  // namespace scenes
