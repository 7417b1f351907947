/*
 * Feeds synthetic SDL events to a windowed platform and checks what reaches the engine and the
 * platform's own callbacks. Events pushed by a test wait in SDL's queue until Frame polls them,
 * steps the engine and draws, so expectations come after a Frame call. The card's recorder
 * collects the pointer events, and the last test reads the drawn window back instead.
 */
#include <gtest/gtest.h>

#include "../engine/PresentationTestKit.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

using Events = std::vector<std::string>;

// Queues one left-button event in window pixels; nothing is delivered until the platform polls.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // The mask marks the left button as held during the move, as in a real drag.
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// The offscreen driver would otherwise back the software window surface with GL, and the GL
// driver's own allocations read as leaks under the sanitizers.
bool KeepWindowSurfaceInSoftware() { return SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0") == SDL_TRUE; }

// A real (offscreen) window of half the reference size, with a card at the centre.
class InputSdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform.Ok()) GTEST_SKIP() << "no window on this machine";
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          engine::GameObject& card = e.CreateObject("Card");
          card.AddComponent<engine::SpriteRenderer>().sprite = presentation_test::SolidSprite(100, 100, 0xFFFF0000);
          cardEvents = &card.AddComponent<presentation_test::PointerRecorder>();
        },
        "Test");
    platform.PollEvents(eng);  // drop whatever the window system queued at start
  }

  void Frame() {
    platform.PollEvents(eng);
    eng.Iterate(1.0f / 60.0f);
    platform.Render(eng);
  }

  // Members are initialised in declaration order, so the hint is set before the platform below
  // creates its window; moved after it, the hint would come too late.
  bool software = KeepWindowSurfaceInSoftware();
  engine::sdl::SdlPlatform platform{{.headless = false, .windowWidth = 540, .windowHeight = 960}};
  engine::Engine eng;
  presentation_test::PointerRecorder* cardEvents = nullptr;
};

TEST_F(InputSdlEvents, MouseEventsBecomeAGestureInReferencePixels) {
  // The window is half the reference size, so positions double: (270, 480) becomes (540, 960), the
  // card's centre, and (280, 500) becomes (560, 1000). All three events are handled in one frame.
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  PushMouse(SDL_MOUSEMOTION, 280, 500);
  PushMouse(SDL_MOUSEBUTTONUP, 280, 500);
  Frame();
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "up", "end"}));
  ASSERT_FALSE(cardEvents->data.empty());
  EXPECT_NEAR(cardEvents->data.front().position.x, 540.0f, 1e-3f);
  EXPECT_NEAR(cardEvents->data.front().position.y, 960.0f, 1e-3f);
  EXPECT_NEAR(cardEvents->data.back().position.x, 560.0f, 1e-3f);
  EXPECT_NEAR(cardEvents->data.back().position.y, 1000.0f, 1e-3f);
}

TEST_F(InputSdlEvents, FingerEventsAreIgnoredBecauseTouchesArriveAsMouseEvents) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same local can be changed and pushed again.
  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(cardEvents->events.empty());
}

TEST_F(InputSdlEvents, CloseAndBackgroundReachTheApp) {
  int background = 0;
  platform.onEnterBackground = [&] { ++background; };
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(background, 1);
  EXPECT_FALSE(platform.QuitRequested());
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(platform.QuitRequested());
}

TEST_F(InputSdlEvents, AWindowFrameCanBeReadBack) {
  Frame();
  // The mask drops alpha and leaves RGB. (270, 480) is the window's centre, covered by the red
  // card; (10, 10) is a corner showing the black background.
  EXPECT_EQ(platform.ReadPixel(270, 480) & 0x00FFFFFFu, 0x00FF0000u);
  EXPECT_EQ(platform.ReadPixel(10, 10) & 0x00FFFFFFu, 0u);
}

}  // namespace
