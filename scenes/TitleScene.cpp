// The title scene "Play": the table felt under the main camera, the game's name over a fan of
// cards, and the big play button that leads to the menu.
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "scenes/Assets.h"
#include "scenes/Decorations.h"
#include "scenes/Scenes.h"
#include "screens/CameraFull.h"
#include "screens/NewGame.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kWhite;
using ui::Label;
using ui::Picture;

constexpr engine::Color kFeltGreen{0.06f, 0.33f, 0.2f, 1.0f};
constexpr engine::Color kTitleShadow{0.05f, 0.12f, 0.06f, 0.75f};
constexpr engine::Color kFooter{1.0f, 1.0f, 1.0f, 0.7f};

void BuildTitleCanvas(engine::Engine& engine) {
  engine::GameObject& root = engine.CreateObject("NewGame");
  // Keep this order above that of other canvases it must cover.
  root.AddComponent<engine::Canvas>().sortingOrder = 10;
  NewGame& title = root.AddComponent<NewGame>();

  Picture(Element(engine, "Glow", root, {0.0f, 420.0f}, {1000.0f, 760.0f}), "title_glow");
  Picture(Element(engine, "CardFan", root, {0.0f, 400.0f}, {760.0f, 550.0f}), "title_fan");
  // The name sits on a soft drop shadow, as the logo of a boxed game would.
  Label(Element(engine, "NameShadow", root, {8.0f, -18.0f}, {1000.0f, 200.0f}), "VARLO", 180.0f, kTitleShadow);
  // Drawn 8 to the left of its shadow and 10 above it: (0, -8) against (8, -18), with y up.
  Label(Element(engine, "Name", root, {0.0f, -8.0f}, {1000.0f, 200.0f}), "VARLO", 180.0f, kGold);
  Label(Element(engine, "Subtitle", root, {0.0f, -150.0f}, {1000.0f, 100.0f}), "SOLITAIRE", 84.0f, kWhite);

  engine::GameObject& play = Element(engine, "StartGame", root, {0.0f, -450.0f}, {600.0f, 200.0f});
  // The button face asks for presses; the glow, fan and mascot leave blocksInput false, so they
  // take none.
  Picture(play, "button_play", true);
  // Positions count from the parent's centre, so this label sits at -450 + 10 = -440 on the
  // canvas.
  Label(Element(engine, "Label", play, {0.0f, 10.0f}, {520.0f, 150.0f}), "PLAY", 96.0f, kWhite);
  // The listener outlives this function, so it copies a Ref instead of capturing the local
  // reference, and tests it on each press: with an empty Ref the press does nothing.
  engine::Ref<NewGame> owner(title);
  play.AddComponent<engine::Button>().onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->StartGame();
  });

  Picture(Element(engine, "Mascot", root, {-330.0f, -700.0f}, {260.0f, 260.0f}), "mascot");
  Label(Element(engine, "Variants", root, {60.0f, -870.0f}, {900.0f, 60.0f}), "Klondike  -  Spider  -  TriPeaks", 40.0f,
        kFooter, false);
  // Comes last, when the elements above already hang under root.
  DecorateTitle(root);
}

}  // namespace

void BuildCameraAndFelt(engine::Engine& engine) {
  engine::GameObject& camera = engine.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform.localPosition = {0.0f, 0.0f, -10.0f};
  camera.AddComponent<engine::Camera>().backgroundColor = kFeltGreen;

  engine::GameObject& felt = engine.CreateObject("Background");
  auto& renderer = felt.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = Assets::Art().Get("felt");
  renderer.sortingOrder = -100;
  renderer.raycastTarget = false;
  // Covers the camera's whole view whatever the picture's own size.
  felt.AddComponent<CameraFull>();
}

// The felt is a world sprite and the title a canvas, so the two share no parent and are built
// separately.
void BuildTitleScene(engine::Engine& engine) {
  BuildCameraAndFelt(engine);
  BuildTitleCanvas(engine);
}

}  // namespace scenes
