/*
 * Checks how presses reach buttons, and how fades, fill values and anchored layout act on
 * interface objects. The button fixture builds a camera, a canvas, a panel and two buttons, then
 * runs one frame. A tap goes into the input of the engine's Presentation and a frame follows,
 * after which the names in `clicked` tell which handlers ran. The button list is held against real
 * presses, since both have to agree on what is covered. Image positions are canvas pixels from the
 * top left corner with y downwards, while local positions have y upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PresentationTestKit.h"
#include "engine/Button.h"
#include "engine/FadeGroup.h"
#include "engine/Fades.h"
#include "engine/Presentation.h"
#include "engine/SpriteRenderer.h"
#include "support/GameHarness.h"

namespace {

using engine::Vector2;

class UiButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          canvas = &presentation_test::MakeCanvas(e);
          panel = &e.CreateObject("panelPlay", &canvas->transform);
          start = &MakeButton(e, "StartGame", 340, 1180);
          quit = &MakeButton(e, "Quit", 340, 1400);
        },
        "Test");
    eng.Iterate(kFrame);
  }

  // x and y give the top left corner in canvas pixels. StartGame covers 340..740 by 1180..1320, so
  // a tap at (540, 1250) hits its centre.
  engine::Button& MakeButton(engine::Engine& e, std::string name, float x, float y) {
    engine::GameObject& o = presentation_test::MakeImage(e, *panel, std::move(name), x, y, 400, 140);
    auto& button = o.AddComponent<engine::Button>();
    // The name is copied, so the note stays readable after the button is destroyed.
    button.onClick.AddListener([this](engine::GameObject& pressed) { clicked.push_back(pressed.name); });
    return button;
  }

  void Tap(Vector2 p) {
    engine::Presentation::Of(eng).input().Tap(p);
    eng.Iterate(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Engine eng;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Button* start = nullptr;
  engine::Button* quit = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(UiButtons, ClickCallsTheHandlerWithThePressedButtonsObject) {
  Tap({540, 1250});
  Tap({540, 1470});
  EXPECT_EQ(clicked, (std::vector<std::string>{"StartGame", "Quit"}));
}

TEST_F(UiButtons, RefusingButtonsTakeThePressButDoNothing) {
  engine::GameObject& table = eng.CreateObject("Table");
  table.AddComponent<engine::SpriteRenderer>().sprite = presentation_test::SolidSprite(30, 30, 0xFF00FF00, 1.0f);
  // A recorder behind the buttons: had a refusing button let the press through, it would show up
  // here.
  auto& tableEvents = table.AddComponent<presentation_test::PointerRecorder>();
  start->interactable = false;
  Tap({540, 1250});
  // Switched back on, so the second tap is refused by the group on the panel and not by the button
  // itself.
  start->interactable = true;
  panel->AddComponent<engine::FadeGroup>().interactable = false;
  Tap({540, 1250});
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(tableEvents.events.empty());
}

TEST_F(UiButtons, ADragThatEndsOnTheButtonIsNoClick) {
  auto& input = engine::Presentation::Of(eng).input();
  input.Press({540, 1250});
  // Press and release share one point; the 50 pixels travelled in between alone make it a drag.
  input.Move({540, 1300});
  input.Release({540, 1250});
  eng.Iterate(kFrame);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(UiButtons, AListenerMayDestroyTheButtonItsOthersThenStayQuiet) {
  start->onClick.RemoveAllListeners();
  // Destroys the button while its listeners are being called; the next one must then be skipped.
  start->onClick.AddListener([this](engine::GameObject& o) { eng.Destroy(o); });
  start->onClick.AddListener([this](engine::GameObject& o) { clicked.push_back(o.name); });
  Tap({540, 1250});
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(eng.Find("StartGame"), nullptr);
}

TEST_F(UiButtons, ListButtonsGivesActiveInteractableButtonsInReferencePixels) {
  auto buttons = engine::ListButtons(eng);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].name, "StartGame");
  EXPECT_NEAR(buttons[0].rect.x, 340.0f, 0.01f);
  EXPECT_NEAR(buttons[0].rect.y, 1180.0f, 0.01f);
  EXPECT_NEAR(buttons[0].rect.w, 400.0f, 0.01f);
  EXPECT_NEAR(buttons[0].rect.h, 140.0f, 0.01f);

  quit->interactable = false;
  EXPECT_EQ(engine::ListButtons(eng).size(), 1u);
  // Both buttons sit under the panel, so switching it off empties the list even though StartGame
  // itself is still interactable.
  panel->SetActive(false);
  EXPECT_TRUE(engine::ListButtons(eng).empty());
}

std::vector<std::string> ListedNames(engine::Engine& eng) {
  std::vector<std::string> names;
  for (const auto& button : engine::ListButtons(eng)) names.push_back(button.name);
  return names;
}

TEST_F(UiButtons, ButtonsUnderABlockingPanelAreNotListed) {
  // The button's own label lies over it, but a press there still reaches the button.
  presentation_test::MakeImage(eng, start->gameObject(), "Label", 340, 1180, 400, 140).transform.localPosition = {};
  EXPECT_EQ(ListedNames(eng), (std::vector<std::string>{"StartGame", "Quit"}));

  // A dialog backdrop over the lower half of the screen, with a button of its own.
  engine::GameObject& dialog = presentation_test::MakeImage(eng, *canvas, "Dialog", 0, 1300, 1080, 620);
  // The dialog spans y 1300..1920: Quit at 1400..1540 is wholly covered, while StartGame at
  // 1180..1320 loses only its lowest 20 pixels and stays listed.
  engine::GameObject& ok = presentation_test::MakeImage(eng, dialog, "Ok", 340, 1600, 400, 140);
  // A local position counts from the parent, so the dialog's own place is taken off to put Ok at
  // (340, 1600) on the canvas.
  ok.transform.localPosition = presentation_test::CanvasPoint(340, 1600) - dialog.transform.localPosition;
  ok.AddComponent<engine::Button>();
  EXPECT_EQ(ListedNames(eng), (std::vector<std::string>{"StartGame", "Ok"}));

  dialog.AddComponent<engine::FadeGroup>().blocksRaycasts = false;
  EXPECT_EQ(ListedNames(eng), (std::vector<std::string>{"StartGame", "Quit"}))
      << "a backdrop that lets the pointer through covers nothing, and its own buttons are holes too";

  // What the list says is what a press does.
  dialog.GetComponent<engine::FadeGroup>()->blocksRaycasts = true;
  Tap({540, 1470});
  EXPECT_TRUE(clicked.empty());
}

// The test harness's hand goes by the same list, over the real game's first scene.
TEST(HarnessPress, AButtonUnderABlockingPanelCannotBePressed) {
  testing_support::GameHarness game;
  game.Frames(1);
  engine::Engine& eng = game.Engine();
  engine::GameObject& canvas = presentation_test::MakeCanvas(eng, "ProbeCanvas", 1000);
  // Keeps the probe across scene loads, as the harness runs the real game underneath it.
  canvas.DontDestroyOnLoad();
  int clicks = 0;
  presentation_test::MakeImage(eng, canvas, "ProbeButton", 340, 900, 400, 140)
      .AddComponent<engine::Button>()
      .onClick.AddListener([&clicks](engine::GameObject&) { ++clicks; });
  // The button has to be pressable first, or the refusal below would prove nothing about the
  // backdrop.
  ASSERT_TRUE(game.Press("ProbeButton"));
  EXPECT_EQ(clicks, 1);

  presentation_test::MakeImage(eng, canvas, "Backdrop", 0, 0, 1080, 1920);

  EXPECT_FALSE(game.Press("ProbeButton"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtons, RectanglesFollowTheCameraAndScale) {
  // The canvas rides on the camera, so the button keeps its place on screen.
  eng.FindWithTag("MainCamera")->transform.localPosition = {5.0f, -3.0f, -10.0f};
  // Scaling works from the top left corner: 400 x 140 becomes 200 x 70 and the corner stays at
  // (340, 1180).
  start->transform().localScale = {0.5f, 0.5f, 1.0f};
  const auto rect = engine::Presentation::Of(eng).ScreenRectOf(start->gameObject());
  ASSERT_TRUE(rect.has_value());
  EXPECT_NEAR(rect->x, 340.0f, 0.01f);
  EXPECT_NEAR(rect->y, 1180.0f, 0.01f);
  EXPECT_NEAR(rect->w, 200.0f, 0.01f);
  EXPECT_NEAR(rect->h, 70.0f, 0.01f);
}

TEST(UiImage, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float written;
    float read;
  };
  // Values outside the range are pulled to the nearer bound; NaN has none and reads as 0.
  const Case cases[] = {{0.3f, 0.3f},
                        {1.5f, 1.0f},
                        {-0.2f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Case& c : cases) {
    engine::UnitInterval fill;
    fill = c.written;
    EXPECT_EQ(static_cast<float>(fill), c.read) << c.written;
  }
  engine::UnitInterval fill = 0.95f;
  // 0.95 + 0.1 would be 1.05: adding is limited just as assigning is.
  fill += 0.1f;
  EXPECT_EQ(static_cast<float>(fill), 1.0f);
}

TEST(UiFades, FadeTweensTheComponentNotItsTransform) {
  engine::Engine eng;
  engine::Image* image = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        engine::GameObject& canvas = presentation_test::MakeCanvas(e);
        image = presentation_test::MakeImage(e, canvas, "Hint", 0, 0, 10, 10).GetComponent<engine::Image>();
      },
      "Test");
  bool faded = false;
  engine::Fade(*image, 0.0f, 1.0f).SetEase(engine::Ease::Linear).OnComplete([&] { faded = true; });
  eng.tweens.MoveLocal(image->transform(), {100, 0, 0}, 1.0f);
  // Two steps of 0.25 s, because a single frame counts for at most 0.25 s; one step of 0.5 s would
  // leave alpha at 0.75.
  eng.Iterate(0.25f);
  eng.Iterate(0.25f);
  EXPECT_NEAR(image->color.a, 0.5f, 0.02f);

  // The image and its transform are separate targets: this ends the fade, and the move on the same
  // object goes on.
  EXPECT_EQ(eng.tweens.Kill(*image, true), 1);
  EXPECT_TRUE(faded);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_TRUE(eng.tweens.IsTweening(image->transform()));
}

TEST(UiFades, AlphaReachesTheFadeGroupFirst) {
  engine::Engine eng;
  engine::GameObject* dialog = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        engine::GameObject& canvas = presentation_test::MakeCanvas(e);
        dialog = &presentation_test::MakeImage(e, canvas, "Dialog", 0, 0, 10, 10);
        dialog->AddComponent<engine::FadeGroup>();
      },
      "Test");
  // With both a FadeGroup and an Image present, the group takes the alpha and the image's colour
  // is left alone. An object with neither gets false.
  EXPECT_TRUE(engine::SetAlpha(*dialog, 0.25f));
  EXPECT_EQ(dialog->GetComponent<engine::FadeGroup>()->alpha, 0.25f);
  EXPECT_EQ(dialog->GetComponent<engine::Image>()->color.a, 1.0f);
  EXPECT_FALSE(engine::SetAlpha(eng.CreateObject("Bare"), 0.5f));
}

}  // namespace

namespace {

TEST(UiLayout, SetAnchoredPlacesThePivotOnAPointOfTheParentsRectangle) {
  engine::Engine eng;
  engine::GameObject& canvas = presentation_test::MakeCanvas(eng);
  engine::GameObject& panel = eng.CreateObject("Panel", &canvas.transform);
  panel.AddComponent<engine::UIRect>().size = {400, 200};
  struct Case {
    engine::GameObject* parent;
    engine::Vector2 anchor, offset;
    engine::Vector3 local;
  };
  // Anchor (1, 1) is the parent's top right corner and (0, 1) its top left, both measured from the
  // centre. For the 400 x 200 panel the top right is (200, 100), and the offset (-10, -10) gives
  // (190, 90). On the 1080 x 1920 canvas the top left is (-540, 960), which (100, -100) takes to
  // (-440, 860).
  const Case cases[] = {{&panel, {1, 1}, {-10, -10}, {190, 90, 0}},
                        {&panel, {0.5f, 0.5f}, {}, {0, 0, 0}},
                        {&canvas, {0, 1}, {100, -100}, {-440, 860, 0}}};
  for (const Case& c : cases) {
    auto& rect = eng.CreateObject("Child", &c.parent->transform).AddComponent<engine::UIRect>();
    rect.SetAnchored(c.anchor, c.offset);
    EXPECT_EQ(rect.transform().localPosition, c.local) << c.anchor.x << "," << c.anchor.y;
  }
}

}  // namespace
