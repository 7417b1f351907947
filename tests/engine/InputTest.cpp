/*
 * Feeds scripted presses, moves and releases into the engine's input and checks which object hears
 * which pointer event, in what order. The fixture builds the scene, Gesture plays the steps and
 * runs one frame, and recorders on the card and the strip keep what they heard as lists of names
 * and event data. Small helper components throw, destroy their object or open a panel from inside
 * a handler, to show that such a call disturbs neither the frame nor later gestures. Recorded
 * lists grow across gestures, so a test with several phases clears them in between.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PresentationTestKit.h"
#include "engine/FadeGroup.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace {

using engine::Vector2;
using presentation_test::PointerRecorder;
using Events = std::vector<std::string>;

// A world card (sprite) at the centre and, over its top half, a UI strip with a handler;
// under both lies a full-screen UI backdrop without one.
class InputRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          engine::GameObject& card = e.CreateObject("Card");
          card.AddComponent<engine::SpriteRenderer>().sprite = presentation_test::SolidSprite(200, 300, 0xFFFFFFFF);
          cardEvents = &card.AddComponent<PointerRecorder>();
          canvas = &presentation_test::MakeCanvas(e);
          strip = &presentation_test::MakeImage(e, *canvas, "Strip", 0, 0, 1080, 300);
          stripEvents = &strip->AddComponent<PointerRecorder>();
        },
        "Test");
    eng.Iterate(kFrame);
  }

  engine::Input& input() { return engine::Presentation::Of(eng).input(); }

  // Feeds the steps in order ('d' press, 'm' move, 'u' release; other letters are ignored) and
  // then runs a single frame, so a whole gesture falls between two frames.
  void Gesture(std::initializer_list<std::pair<char, Vector2>> steps) {
    for (const auto& [kind, p] : steps) {
      if (kind == 'd') input().Press(p);
      if (kind == 'm') input().Move(p);
      if (kind == 'u') input().Release(p);
    }
    eng.Iterate(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr Vector2 kCardCentre{540, 960};
  engine::Engine eng;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* strip = nullptr;
  PointerRecorder* cardEvents = nullptr;
  PointerRecorder* stripEvents = nullptr;
};

TEST_F(InputRouting, PressMoveReleaseDragsTheTopmostTarget) {
  // The first move is about 5 px from the press and starts nothing; the second is far enough and
  // brings "begin" and "drag" together. The last move adds the second "drag".
  Gesture({{'d', kCardCentre}, {'m', {545, 962}}, {'m', {600, 1000}}, {'m', {700, 1100}}, {'u', {700, 1100}}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_TRUE(stripEvents->events.empty());
  const engine::PointerEventData& last = cardEvents->data.back();
  EXPECT_EQ(last.pressPosition, kCardCentre);
  // World y grows upwards while screen y grows downwards: (700 - 540) / 96 gives x, and (960 -
  // 1100) / 96 gives the negative y.
  EXPECT_EQ(last.position, (Vector2{700, 1100}));
  // The camera's view is 20 units tall: 1920 px → 96 px a unit, y up.
  EXPECT_NEAR(last.worldPosition.x, 160.0f / 96.0f, 1e-4f);
  EXPECT_NEAR(last.worldPosition.y, -140.0f / 96.0f, 1e-4f);
  // Entry 2 is the first "drag". Its delta counts from the previous move, not from the press: 600
  // - 545 = 55 and 1000 - 962 = 38.
  EXPECT_EQ(cardEvents->data[2].delta, (Vector2{55, 38}));
}

TEST_F(InputRouting, ClickOnlyWithoutADrag) {
  // A move of (5, 5), about 7 px, still counts as a click.
  Gesture({{'d', kCardCentre}, {'m', {545, 965}}, {'u', {545, 965}}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));

  cardEvents->events.clear();
  // 30 px starts a drag, and coming back to the press point before the release does not turn it
  // into a click again.
  Gesture({{'d', kCardCentre}, {'m', {540, 990}}, {'u', kCardCentre}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "up", "end"}));
}

TEST_F(InputRouting, ASwitchedOffHandlerGetsNoPointerEvent) {
  cardEvents->SetEnabled(false);
  Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
  Gesture({{'d', kCardCentre}, {'m', {700, 1100}}, {'u', {700, 1100}}});
  EXPECT_TRUE(cardEvents->events.empty());

  cardEvents->SetEnabled(true);
  Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));
}

TEST_F(InputRouting, ReleaseOverAnotherTargetIsNoClick) {
  // The release point lies on the strip, yet "up" goes to the card that took the press. The strip
  // hears nothing, as it was not pressed.
  Gesture({{'d', kCardCentre}, {'u', {540, 100}}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up"}));
  EXPECT_TRUE(stripEvents->events.empty());
}

TEST_F(InputRouting, UiComesBeforeTheWorldAndLaterSiblingsBeforeEarlier) {
  Gesture({{'d', {540, 150}}, {'u', {540, 150}}});
  EXPECT_EQ(stripEvents->events, (Events{"down", "up", "click"}));

  // Covers exactly the strip's rectangle, so only the sibling order can decide who gets the tap.
  engine::GameObject& over = presentation_test::MakeImage(eng, *canvas, "Over", 0, 0, 1080, 300);
  auto& overEvents = over.AddComponent<PointerRecorder>();
  stripEvents->events.clear();
  Gesture({{'d', {540, 150}}, {'u', {540, 150}}});
  EXPECT_EQ(overEvents.events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(stripEvents->events.empty());
}

TEST_F(InputRouting, BlockingPanelStopsEverythingUnderIt) {
  // The panel has no handler of its own, but it is hit first and swallows both the drag over the
  // card and the tap over the strip.
  engine::GameObject& panel = presentation_test::MakeImage(eng, *canvas, "Panel", 0, 0, 1080, 1920);
  Gesture({{'d', kCardCentre}, {'m', {700, 1200}}, {'u', {700, 1200}}, {'d', {540, 150}}, {'u', {540, 150}}});
  EXPECT_TRUE(cardEvents->events.empty());
  EXPECT_TRUE(stripEvents->events.empty());

  // A fade group that lets the pointer through makes the panel a hole.
  panel.AddComponent<engine::FadeGroup>().blocksRaycasts = false;
  Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));

  // An image that is not a pointer target never blocks.
  panel.GetComponent<engine::FadeGroup>()->blocksRaycasts = true;
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  cardEvents->events.clear();
  Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));
}

TEST_F(InputRouting, AHitOnAChildGoesToTheNearestAncestorWithAHandler) {
  // The strip's pivot is its top-left corner, so (0, 0) local is the screen's corner.
  engine::GameObject& label = presentation_test::MakeImage(eng, *strip, "Icon", 0, 0, 100, 100);
  label.transform.localPosition = {0, 0, 0};
  Gesture({{'d', {20, 20}}, {'u', {20, 20}}});
  EXPECT_EQ(stripEvents->events, (Events{"down", "up", "click"}));
  // The event still names the child that was really hit, although its parent's handler receives
  // it.
  EXPECT_EQ(stripEvents->data[0].hitObject.Get(), &label);
}

TEST_F(InputRouting, PointerEventsGoOnWhileTheGameIsPaused) {
  eng.time.timeScale = 0.0f;
  Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));
}

TEST_F(InputRouting, TargetDestroyedMidDragHearsNothingMoreAndNothingBreaks) {
  engine::LogCapture log;
  Events heard;
  // The recorder's own list dies with the card, so what it heard is also kept in a list owned by
  // the test.
  cardEvents->outliving = &heard;
  Gesture({{'d', kCardCentre}, {'m', {600, 1100}}});
  eng.Destroy(cardEvents->gameObject());
  // The release must still clear the pressed state although its target is gone; otherwise the next
  // press would begin with a stale one.
  Gesture({{'m', {650, 1200}}, {'u', {650, 1200}}});
  EXPECT_EQ(heard, (Events{"down", "begin", "drag"}));
  EXPECT_FALSE(input().IsPressed());
  EXPECT_EQ(engine::Presentation::Of(eng).input().PressedObject(), nullptr);
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }

  // The next gesture starts clean.
  Gesture({{'d', {540, 150}}, {'u', {540, 150}}});
  EXPECT_EQ(stripEvents->events, (Events{"down", "up", "click"}));
}

class Thrower : public engine::Component, public engine::IPointerHandler {
 public:
  void OnBeginDrag(engine::PointerEventData&) override { throw std::runtime_error("This value was null"); }
};

class SelfDestroyer : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { GetEngine().Destroy(gameObject()); }
};

TEST_F(InputRouting, AThrowingHandlerEndsOnlyItsOwnCall) {
  engine::LogCapture log;
  // Sits on the same object as the recorder, so the test shows that the recorder still gets
  // "begin" and the rest of the drag.
  cardEvents->gameObject().AddComponent<Thrower>();
  Gesture({{'d', kCardCentre}, {'m', {600, 1100}}, {'u', {600, 1100}}});
  EXPECT_TRUE(log.ContainsError("This value was null"));
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "up", "end"}));
}

TEST_F(InputRouting, AHandlerThatDestroysItsObjectOnPressEndsTheGesture) {
  Events heard;
  cardEvents->outliving = &heard;
  cardEvents->gameObject().AddComponent<SelfDestroyer>();
  // Everything is fed in one batch, so the object dies between the press and the first move, with
  // no frame in between.
  Gesture({{'d', kCardCentre}, {'m', {600, 1100}}, {'u', {600, 1100}}});
  EXPECT_EQ(heard, (Events{"down"}));
}

// A panel that is only set up by its Start: any event it hears before "start" is the fault.
class LatePanel : public PointerRecorder {
 protected:
  // Writes into the same list as the pointer events, which makes their order relative to Start
  // visible.
  void Start() override { events.emplace_back("start"); }
};

// Full-screen and the last sibling, so it covers both the card and the strip.
LatePanel& OpenPanel(engine::Engine& eng, engine::GameObject& canvas) {
  return presentation_test::MakeImage(eng, canvas, "Panel", 0, 0, 1080, 1920).AddComponent<LatePanel>();
}

// Takes pointers because the body runs on after the caller's statement has ended; what they point
// to must live until the next frame.
engine::Routine OpenPanelNextFrame(engine::Engine* eng, engine::GameObject* canvas, LatePanel** opened) {
  co_await engine::NextFrame();
  *opened = &OpenPanel(*eng, *canvas);
}

// The strip as a menu button: its click opens the panel.
class PanelOpener : public engine::Component, public engine::IPointerHandler {
 public:
  // Keeps the address of the caller's pointer, so the click can hand the new panel back to the
  // test.
  PanelOpener(engine::GameObject& canvas, LatePanel*& opened) : canvas_(&canvas), opened_(&opened) {}
  void OnPointerClick(engine::PointerEventData&) override { *opened_ = &OpenPanel(GetEngine(), *canvas_); }

 private:
  engine::GameObject* canvas_;
  LatePanel** opened_;
};

TEST_F(InputRouting, APanelMadeSinceTheLastEventIsStartedBeforeThePointerReachesIt) {
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "opened by a click of the same batch" : "opened by a routine");
    LatePanel* panel = nullptr;
    if (byClick) {
      strip->AddComponent<PanelOpener>(*canvas, panel);
      // No frame is run after the tap: the click that makes the panel and the next press on it go
      // through in the same batch.
      input().Tap({540, 150});
    } else {
      eng.scheduler.Start(OpenPanelNextFrame(&eng, canvas, &panel));
      eng.Iterate(kFrame);
      ASSERT_NE(panel, nullptr);
    }
    Gesture({{'d', kCardCentre}, {'u', kCardCentre}});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->events, (Events{"start", "down", "up", "click"}));
    EXPECT_TRUE(cardEvents->events.empty());
    // Clears the way for the next round, whose tap on the strip would otherwise land on this
    // panel.
    eng.Destroy(panel->gameObject());
    eng.Iterate(kFrame);
  }
}

}  // namespace
