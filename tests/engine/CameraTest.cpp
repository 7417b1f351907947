/*
 * Checks how the orthographic camera turns screen pixels into world units and back, which camera
 * counts as the main one, and how the portrait reference area is fitted into a window of another
 * shape. The camera tests each boot a small scene of their own, while the fitting test calls a
 * plain function.
 */
#include <gtest/gtest.h>

#include "PresentationTestKit.h"
#include "engine/Camera.h"

namespace {

TEST(CameraMapping, ScreenToWorldAndBackRoundTrip) {
  engine::Engine eng;
  engine::Camera* camera = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        camera = presentation_test::MakeCamera(e, {2.0f, -3.0f, -10.0f}).GetComponent<engine::Camera>();
      },
      "Test");
  struct Case {
    engine::Vector2 screen;
    engine::Vector3 world;
  };
  // 20 units tall over 1920 px, 11.25 units wide over 1080 px, y up.
  const Case cases[] = {{{540, 960}, {2.0f, -3.0f, 0.0f}},
                        {{0, 0}, {2.0f - 5.625f, 7.0f, 0.0f}},
                        {{1080, 1920}, {2.0f + 5.625f, -13.0f, 0.0f}},
                        {{636, 864}, {3.0f, -2.0f, 0.0f}}};
  // The last case by numbers: 1920 px over 20 units is 96 px a unit. (636, 864) lies 96 px right
  // of the centre and 96 px above it, so x is 2 + 1 and y is -3 + 1.
  for (const Case& c : cases) {
    const engine::Vector3 w = camera->ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    const engine::Vector2 back = camera->WorldToScreen(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
  camera->orthographicSize = 5.0f;
  const engine::Vector3 zoomed = camera->ScreenToWorld({0, 0});
  // orthographicSize is half the visible height, so the top edge is now at -3 + 5 = 2.
  EXPECT_NEAR(zoomed.y, 2.0f, 1e-4f);
}

TEST(CameraMapping, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
  engine::Engine eng;
  eng.BootFirstScene(
      [](engine::Engine& e) {
        // Created first and left untagged, so picking by order of creation would choose the wrong
        // one.
        e.CreateObject("Other").AddComponent<engine::Camera>();
        presentation_test::MakeCamera(e);
      },
      "Test");
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->name(), "Main Camera");
  eng.Find("Main Camera")->SetActive(false);
  EXPECT_EQ(engine::Camera::main()->name(), "Other");
  eng.Find("Other")->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST(CameraMapping, FitReferenceLetterboxesEitherWay) {
  struct Case {
    float w, h;
    engine::FRect expected;
  };
  const Case cases[] = {{540, 960, {0, 0, 540, 960}},
                        {1000, 1000, {218.75f, 0, 562.5f, 1000}},
                        {540, 1920, {0, 480, 540, 960}},
                        {0, 0, {0, 0, 1080, 1920}}};
  for (const Case& c : cases) {
    // In the square window the height is the limit: 1000 × 1080 / 1920 = 562.5 wide, leaving
    // 218.75 on each side. A window of no size gives the reference area itself, which avoids a
    // scale of 0.
    const engine::FRect r = engine::FitReference(c.w, c.h);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.w, c.expected.w, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.h, c.expected.h, 0.01f) << c.w << "x" << c.h;
  }
}

}  // namespace
