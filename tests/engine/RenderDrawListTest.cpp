/*
 * Checks the draw list that the presentation builds from a scene: which commands it holds, in what
 * order, and with what rectangles, colours, angles and font sizes. A test boots a small scene
 * through the kit's builders, keeps pointers to the components it will change, and calls
 * BuildDrawList with an output size. Nothing is painted; the assertions read the commands
 * themselves. The engine owns the objects, so those pointers hold only while the test's engine
 * lives. Expected numbers follow from a reference of 1080 × 1920 pixels, in which one world unit
 * is 96 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PresentationTestKit.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/FadeGroup.h"
#include "engine/Presentation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"

namespace {

using engine::DrawCommand;
using engine::DrawKind;

constexpr float kFrame = 1.0f / 60.0f;

// Each drawable is told apart by the red channel of its colour.
engine::GameObject& Sprite(engine::Engine& e, float red, int sortingOrder, engine::Transform* parent = nullptr) {
  // A null parent makes a root object. The picture is 10 pixels wide at 100 pixels per unit, so at
  // scale 1 the sprite measures 0.1 unit, or 9.6 reference pixels.
  engine::GameObject& o = e.CreateObject("Sprite", parent);
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = presentation_test::SolidSprite(10, 10, 0xFFFFFFFF);
  sprite.color = {red, 1.0f, 1.0f, 1.0f};
  sprite.sortingOrder = sortingOrder;
  return o;
}

// The images all cover the same 10 × 10 corner of their canvas, so position cannot explain their
// order in the list. They carry no sprite and are still listed, as plain rectangles.
engine::GameObject& Tinted(engine::Engine& e, engine::GameObject& canvas, float red) {
  engine::GameObject& o = presentation_test::MakeImage(e, canvas, "Image", 0, 0, 10, 10);
  o.GetComponent<engine::Image>()->color = {red, 1.0f, 1.0f, 1.0f};
  return o;
}

// Turns the order of the commands into a list that can be compared in one step. Exact float
// comparison works because the red values reach the commands unchanged.
std::vector<float> Reds(const engine::DrawList& list) {
  std::vector<float> reds;
  for (const DrawCommand& c : list.commands) reds.push_back(c.color.r);
  return reds;
}

// Objects are created in an order that differs from the expected one, so a list in creation order
// would fail. The world canvas has order 3 and must land between the sprites of order 0 and the
// one of order 5. The screen canvases follow all of these, although their orders, 1 and 2, are
// lower than 5.
TEST(RenderDrawList, WorldBySortingOrderThenHierarchyAndScreenCanvasesOnTop) {
  engine::Engine eng;
  eng.BootFirstScene(
      [](engine::Engine& e) {
        presentation_test::MakeCamera(e);
        engine::GameObject& screenHigh = presentation_test::MakeCanvas(e, "High", 2);
        Tinted(e, screenHigh, 0.7f);
        Sprite(e, 0.4f, 5);
        engine::GameObject& low = Sprite(e, 0.1f, 0);
        Sprite(e, 0.2f, 0, &low.transform);
        engine::GameObject& screenLow = presentation_test::MakeCanvas(e, "Low", 1);
        Tinted(e, screenLow, 0.5f);
        Tinted(e, screenLow, 0.6f);
        engine::GameObject& world = presentation_test::MakeCanvas(e, "World", 3);
        world.GetComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
        // At this scale the image's corner, canvas position (-540, 960), lies at (-5.4, 9.6)
        // units. The view reaches 5.625 units sideways and 10 up, so the image stays on screen and
        // is listed.
        world.transform.localScale = {0.01f, 0.01f, 1.0f};
        Tinted(e, world, 0.3f);
      },
      "Test");
  const engine::DrawList list = engine::Presentation::Of(eng).BuildDrawList(540, 960);
  EXPECT_EQ(Reds(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
}

TEST(RenderDrawList, FillAmountCropsPictureAndRectangleFromTheLeft) {
  struct Case {
    float fill;
    int srcWidth;  // 0: nothing drawn
    float destWidth;
  };
  // The picture is 200 pixels wide and the rectangle 400. A fill of 0.5 takes 100 source pixels
  // into 200. A fill of 0.001 would be 0.2 of a source pixel: one whole pixel is still taken,
  // while the rectangle shrinks exactly, to 0.4.
  const Case cases[] = {{1.0f, 200, 400.0f}, {0.5f, 100, 200.0f}, {0.001f, 1, 0.4f}, {0.0f, 0, 0.0f}};
  for (const Case& c : cases) {
    engine::Engine eng;
    engine::Image* image = nullptr;
    eng.BootFirstScene(
        [&](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          engine::GameObject& canvas = presentation_test::MakeCanvas(e);
          image = presentation_test::MakeImage(e, canvas, "Bar", 100, 200, 400, 50).GetComponent<engine::Image>();
          image->sprite = presentation_test::SolidSprite(200, 25, 0xFF00FF00);
        },
        "Test");
    // Set after boot and with no frame in between: the list has to read the component as it stands
    // when it is built.
    image->fillAmount = c.fill;
    const engine::DrawList list = engine::Presentation::Of(eng).BuildDrawList(1080, 1920);
    if (c.srcWidth == 0) {
      EXPECT_TRUE(list.commands.empty()) << c.fill;
      // There is no first command to look at in this case.
      continue;
    }
    ASSERT_EQ(list.commands.size(), 1u) << c.fill;
    const DrawCommand& cmd = list.commands[0];
    EXPECT_EQ(cmd.src, (engine::IRect{0, 0, c.srcWidth, 25})) << c.fill;
    EXPECT_NEAR(cmd.dest.x, 100.0f, 0.01f);
    EXPECT_NEAR(cmd.dest.y, 200.0f, 0.01f);
    EXPECT_NEAR(cmd.dest.w, c.destWidth, 0.01f) << c.fill;
    EXPECT_NEAR(cmd.dest.h, 50.0f, 0.01f);
  }
}

// Alpha is the image's own times that of each group on it and above it: 1 × 0.5 for the outer
// image, 0.8 × 0.5 × 0.5 = 0.2 for the inner one. The button lies outside both groups and keeps 1.
// It is the last child of the canvas, hence command 2 throughout.
TEST(RenderDrawList, FadeGroupsMultiplyAndButtonsTintTheirPicture) {
  engine::Engine eng;
  engine::GameObject* buttonObject = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        presentation_test::MakeCamera(e);
        engine::GameObject& canvas = presentation_test::MakeCanvas(e);
        engine::GameObject& outer = presentation_test::MakeImage(e, canvas, "Outer", 0, 0, 1080, 1920);
        outer.AddComponent<engine::FadeGroup>().alpha = 0.5f;
        outer.GetComponent<engine::Image>()->raycastTarget = false;
        engine::GameObject& inner = presentation_test::MakeImage(e, outer, "Inner", 0, 0, 100, 100);
        // At the outer image's corner: a quad off the screen is not listed at all.
        inner.transform.localPosition = {};
        inner.AddComponent<engine::FadeGroup>().alpha = 0.5f;
        inner.GetComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.8f};
        buttonObject = &presentation_test::MakeImage(e, canvas, "Button", 500, 500, 100, 100);
        buttonObject->AddComponent<engine::Button>();
      },
      "Test");
  eng.Iterate(kFrame);
  auto& presentation = engine::Presentation::Of(eng);
  engine::DrawList list = presentation.BuildDrawList(1080, 1920);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_NEAR(list.commands[0].color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(list.commands[1].color.a, 0.2f, 1e-5f);
  EXPECT_EQ(list.commands[2].color, (engine::Color{1, 1, 1, 1}));

  // The button covers 500 to 600 on both axes, so this point is inside it. The input is followed
  // by a frame before the colour is read.
  presentation.input().Press({550, 550});
  eng.Iterate(kFrame);
  const engine::Color pressed = buttonObject->GetComponent<engine::Button>()->pressedTint;
  // The image's own colour is white, so the tint comes through unaltered.
  EXPECT_EQ(presentation.BuildDrawList(1080, 1920).commands[2].color, pressed);
  presentation.input().Move({900, 1500});  // held, but no longer over it
  eng.Iterate(kFrame);
  EXPECT_EQ(presentation.BuildDrawList(1080, 1920).commands[2].color, (engine::Color{1, 1, 1, 1}));
  // The pointer is let go before the button is disabled, so the last check sees the disabled tint
  // with no press still going on.
  presentation.input().Release({900, 1500});
  buttonObject->GetComponent<engine::Button>()->interactable = false;
  eng.Iterate(kFrame);
  EXPECT_EQ(presentation.BuildDrawList(1080, 1920).commands[2].color,
            buttonObject->GetComponent<engine::Button>()->disabledTint);
}

TEST(RenderDrawList, TurningAboutYSquashesAndPastNinetyMirrors) {
  struct Case {
    float degrees;
    float width;
    bool flipped;
  };
  // The width is 96 times the cosine of the angle, without its sign: 96 × 0.5 = 48 at both 60 and
  // 120 degrees. The cosine is negative at 120, which shows as flipX and not as a negative width.
  // At 90 the card is edge-on and gives no command.
  const Case cases[] = {{0.0f, 96.0f, false}, {60.0f, 48.0f, false}, {120.0f, 48.0f, true}, {90.0f, 0.0f, false}};
  for (const Case& c : cases) {
    engine::Engine eng;
    engine::GameObject* card = nullptr;
    eng.BootFirstScene(
        [&](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          card = &Sprite(e, 1.0f, 0);
          card->transform.localScale = {10.0f, 10.0f, 1.0f};  // 1 × 1 unit: 96 reference pixels
        },
        "Test");
    card->transform.localEulerAngles = {0.0f, c.degrees, 0.0f};
    const engine::DrawList list = engine::Presentation::Of(eng).BuildDrawList(1080, 1920);
    if (c.width == 0.0f) {
      EXPECT_TRUE(list.commands.empty()) << c.degrees;
      continue;
    }
    ASSERT_EQ(list.commands.size(), 1u) << c.degrees;
    EXPECT_NEAR(list.commands[0].dest.w, c.width, 0.01f) << c.degrees;
    // The card sits at the camera's x, so its middle stays at 540 however narrow it gets, mirrored
    // or not.
    EXPECT_NEAR(list.commands[0].dest.x + list.commands[0].dest.w * 0.5f, 540.0f, 0.01f) << c.degrees;
    EXPECT_EQ(list.commands[0].flipX, c.flipped) << c.degrees;
  }
}

// A 1000 × 1000 output is wider than the reference, so height decides the scale: the viewport is
// 1000 × 1080 / 1920 = 562.5 wide, with (1000 - 562.5) / 2 = 218.75 left free at each side. Camera
// and card share x and y, which puts the card in the middle of the output.
TEST(RenderDrawList, TheReferenceIsLetterboxedAndRotationIsClockwiseOnScreen) {
  engine::Engine eng;
  engine::GameObject* card = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        presentation_test::MakeCamera(e, {3.0f, 4.0f, -10.0f});
        card = &Sprite(e, 1.0f, 0);
        card->transform.localPosition = {3.0f, 4.0f, 0.0f};
        card->transform.localEulerAngles = {0.0f, 0.0f, 30.0f};
      },
      "Test");
  const engine::DrawList list = engine::Presentation::Of(eng).BuildDrawList(1000, 1000);
  EXPECT_NEAR(list.viewport.x, 218.75f, 0.01f);
  EXPECT_NEAR(list.viewport.w, 562.5f, 0.01f);
  EXPECT_NEAR(list.viewport.h, 1000.0f, 0.01f);
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& cmd = list.commands[0];
  // The pivot is measured from the corner of dest, so the sum is the point on the output about
  // which the card turns.
  EXPECT_NEAR(cmd.dest.x + cmd.pivot.x, 500.0f, 0.01f);
  EXPECT_NEAR(cmd.dest.y + cmd.pivot.y, 500.0f, 0.01f);
  // A positive turn about z is counter-clockwise with y up. The command counts clockwise, hence
  // the changed sign.
  EXPECT_FLOAT_EQ(cmd.angle, -30.0f);
}

TEST(RenderDrawList, TextsScaleWithTheOutputAndEmptyTextsDrawNothing) {
  engine::Engine eng;
  engine::Text* label = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        presentation_test::MakeCamera(e);
        engine::GameObject& canvas = presentation_test::MakeCanvas(e);
        engine::GameObject& o = e.CreateObject("Moves", &canvas.transform);
        o.AddComponent<engine::UIRect>().size = {300, 80};
        label = &o.AddComponent<engine::Text>();
        label->text = "30";
        label->fontSize = 40;
        engine::GameObject& pop = e.CreateObject("Pop");
        auto& mesh = pop.AddComponent<engine::TextMesh>();
        mesh.text = "+10";
        mesh.characterSize = 1.0f;  // a world unit: 96 reference pixels
      },
      "Test");
  // Half the reference size, so everything halves: font size 40 becomes 20, and one world unit
  // becomes 48 pixels. The label's 300-wide box is centred on 540, so it starts at 390 and lands
  // at 195 with a width of 150.
  engine::DrawList list = engine::Presentation::Of(eng).BuildDrawList(540, 960);
  ASSERT_EQ(list.commands.size(), 2u);
  const DrawCommand& pop = list.commands[0];
  EXPECT_EQ(pop.text, "+10");
  EXPECT_NEAR(pop.fontPixels, 48.0f, 0.01f);
  const DrawCommand& moves = list.commands[1];
  EXPECT_EQ(moves.kind, DrawKind::Text);
  EXPECT_NEAR(moves.fontPixels, 20.0f, 0.01f);
  EXPECT_NEAR(moves.dest.x, 195.0f, 0.01f);
  EXPECT_NEAR(moves.dest.w, 150.0f, 0.01f);

  // Only the world text is left.
  label->text.clear();
  EXPECT_EQ(engine::Presentation::Of(eng).BuildDrawList(540, 960).commands.size(), 1u);
}

// The presentation writes each frame's commands over the last ones, to keep their storage: what
// it writes must equal a list made afresh whatever stood at each place before (a picture where a
// text was, a longer list, a shorter one, another order).
TEST(RenderDrawList, AListWrittenOverAnOlderOneEqualsOneMadeAfresh) {
  engine::Engine eng;
  engine::GameObject* low = nullptr;
  engine::GameObject* high = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        presentation_test::MakeCamera(e);
        low = &Sprite(e, 0.1f, 0);
        high = &Sprite(e, 0.2f, 5);
        engine::GameObject& canvas = presentation_test::MakeCanvas(e);
        bar = presentation_test::MakeImage(e, canvas, "Bar", 100, 200, 400, 50).GetComponent<engine::Image>();
        bar->sprite = presentation_test::SolidSprite(200, 25, 0xFF00FF00);
        engine::GameObject& o = presentation_test::MakeImage(e, canvas, "Label", 100, 300, 400, 80);
        // Fully transparent, so this image gives no command and the object shows up through its
        // text alone. Otherwise a red of 0 would appear in the lists below.
        o.GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
        label = &o.AddComponent<engine::Text>();
        label->text = "30";
        label->color = {0.3f, 1.0f, 1.0f, 1.0f};
      },
      "Test");
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another: each change is made to the scene the previous one left, and
  // the reused list still holds that step's commands.
  const Step steps[] = {
      {"the sprites change places", [&] { low->GetComponent<engine::SpriteRenderer>()->sortingOrder = 9; }},
      {"a long text", [&] { label->text = "a text too long to sit inside a short string"; }},
      {"a solid where a picture was", [&] { bar->sprite = nullptr; }},
      {"fewer commands", [&] { high->SetActive(false); }},
      {"a text where a sprite was", [&] { low->SetActive(false); }},
      {"more commands again",
       [&] {
         low->SetActive(true);
         high->SetActive(true);
         bar->sprite = presentation_test::SolidSprite(20, 20, 0xFF0000FF);
       }},
      {"no text", [&] { label->text.clear(); }},
  };
  engine::Presentation& presentation = engine::Presentation::Of(eng);
  engine::DrawList reused;
  presentation.BuildDrawList(540, 960, reused);
  EXPECT_EQ(Reds(reused), (std::vector<float>{0.1f, 0.2f, 1.0f, 0.3f}));
  for (const Step& step : steps) {
    step.change();
    presentation.BuildDrawList(540, 960, reused);
    // Whole commands are compared, so a field left over from an earlier occupant of the place
    // fails the step.
    EXPECT_EQ(reused.commands, presentation.BuildDrawList(540, 960).commands) << step.what;
  }
  // Fixed numbers again at the end, since two lists could be equal and both be wrong. The label
  // was emptied by the last step, so 0.3 is gone.
  low->GetComponent<engine::SpriteRenderer>()->sortingOrder = 0;
  presentation.BuildDrawList(540, 960, reused);
  EXPECT_EQ(Reds(reused), (std::vector<float>{0.1f, 0.2f, 1.0f}));
}

// Edges are rounded without a library call; the result is std::lround's for every value.
TEST(RenderDrawList, PixelRoundingIsLroundEverywhere) {
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. 0.49999997 must give 0, though adding
  // 0.5 to it in float yields exactly 1. 8388607.5 is the last float with a half; from 8388608 on
  // they are all whole. With a 64-bit long, 3e9 is expected as its narrowed value, -1294967296.
  std::vector<float> values = {0.0f,        -0.0f,         0.5f,           -0.5f,
                               1.5f,        -1.5f,         2.5f,           -2.5f,
                               0.49999997f, -0.49999997f,  1e6f + 0.5f,    8388607.5f,
                               8388608.0f,  -8388607.5f,   3e9f,           -3e9f,
                               1e20f,       2147483520.0f, -2147483520.0f, std::numeric_limits<float>::infinity()};
  // Eighths are exact in binary, so the steps do not drift and every half in the range is really
  // hit.
  for (float v = -1000.0f; v <= 1000.0f; v += 0.125f) values.push_back(v);
  // The nearest floats on either side of each half and whole number, where a rounding mistake
  // would show first.
  for (float v = -3.0f; v <= 3.0f; v += 0.5f) {
    values.push_back(std::nextafter(v, 1e9f));
    values.push_back(std::nextafter(v, -1e9f));
  }
  for (const float v : values) EXPECT_EQ(engine::RoundToInt(v), static_cast<int>(std::lround(v))) << v;
}

}  // namespace
