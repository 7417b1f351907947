#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../engine/PresentationTestKit.h"
#include "engine/FadeGroup.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

using presentation_test::MakeImage;

constexpr float kFrame = 1.0f / 60.0f;
// A quarter of the reference: one output pixel is four reference pixels.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Rgb {
  int r, g, b;
};

// Splits 0xAARRGGBB into channels and ignores alpha: 0xFFFF0000 gives {255, 0, 0}.
Rgb Unpack(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

void ExpectPixel(engine::sdl::SdlPlatform& platform, int x, int y, Rgb want, const char* what) {
  const Rgb got = Unpack(platform.ReadPixel(x, y));
  // Room for rounding in blending and scaling: white at half opacity may come out as 127 or 128.
  // Each channel is checked on its own, so a failure names the place and the channel that is off.
  constexpr int kTolerance = 6;
  EXPECT_NEAR(got.r, want.r, kTolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, kTolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, kTolerance) << what << " at " << x << "," << y;
}

// Left half red, right half blue: shows which half of a picture is drawn.
std::shared_ptr<engine::Picture> HalvesPicture() {
  // Starts all blue (100 × 10), then paints columns 0 to 49 of each row red; rows are stored one
  // after another, so pixel (x, y) is at y * 100 + x.
  auto picture = presentation_test::SolidPicture(100, 10, 0xFF0000FF);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 50; ++x) picture->pixels[static_cast<size_t>(y * 100 + x)] = 0xFFFF0000;
  }
  return picture;
}

class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          // 1 × 1 unit at (-3, 5): reference (204..300, 432..528), output (51..75, 108..132).
          engine::GameObject& card = e.CreateObject("Card");
          card.transform.localPosition = {-3.0f, 5.0f, 0.0f};
          sprite = &card.AddComponent<engine::SpriteRenderer>();
          sprite->sprite = presentation_test::SolidSprite(100, 100, 0xFFFF0000);
          sprite->raycastTarget = false;

          engine::GameObject& canvas = presentation_test::MakeCanvas(e);
          // Reference (100..500, 1000..1100): output (25..125, 250..275), the left half filled.
          engine::GameObject& bar = MakeImage(e, canvas, "Bar", 100, 1000, 400, 100);
          auto& barImage = *bar.GetComponent<engine::Image>();
          auto halves = std::make_shared<engine::Sprite>();
          halves->picture = HalvesPicture();
          barImage.sprite = halves;
          // Half of 400 reference pixels is filled: x from 100 to 300, output 25 to 75.
          barImage.fillAmount = 0.5f;

          // A white square at half opacity through its fade group, over black.
          engine::GameObject& dialog = MakeImage(e, canvas, "Dialog", 600, 1000, 400, 400);
          dialog.AddComponent<engine::FadeGroup>().alpha = 0.5f;

          engine::GameObject& label = e.CreateObject("Label", &canvas.transform);
          label.AddComponent<engine::UIRect>().size = {1080, 200};
          label.transform.localPosition = presentation_test::CanvasPoint(540, 1600);
          text = &label.AddComponent<engine::Text>();
          text->text = "HELLO";
          text->fontSize = 120;
          text->bold = true;
          text->color = {1, 1, 1, 1};
        },
        "Test");
  }

  void Frame() {
    eng.Iterate(kFrame);
    platform.Render(eng);
  }

  // Counts pixels whose red channel is above half. The label is centred at reference y 1600 and is
  // 200 high, so it covers output rows 375 to 424. The card, bar and dialog all end above row 375,
  // so only the text can light this band.
  int BrightPixelsInTextBand() {
    int bright = 0;
    for (int y = 375; y < 425; ++y) {
      for (int x = 0; x < kWidth; ++x) bright += Unpack(platform.ReadPixel(x, y)).r > 128 ? 1 : 0;
    }
    return bright;
  }

  // Declared before the engine, so it is destroyed after it.
  engine::sdl::SdlPlatform platform{{.headless = true, .headlessWidth = kWidth, .headlessHeight = kHeight}};
  engine::Engine eng;
  // Borrowed from objects the engine owns; set while the first scene is built in SetUp, and valid
  // only while that scene's objects live.
  engine::SpriteRenderer* sprite = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(RenderPixels, SpritesImagesFillsAndFadesLandWhereTheyBelong) {
  ASSERT_TRUE(platform.Ok());
  Frame();
  ExpectPixel(platform, 63, 120, {255, 0, 0}, "sprite");
  ExpectPixel(platform, 85, 120, {0, 0, 0}, "beside the sprite");
  ExpectPixel(platform, 40, 262, {255, 0, 0}, "filled half shows the picture's left half");
  // Tells cropping from squeezing: if the whole picture were squeezed into the filled part (25 to
  // 75), x = 70 would be blue. Red here means only the picture's left half is drawn.
  ExpectPixel(platform, 70, 262, {255, 0, 0}, "filled half, near its edge");
  ExpectPixel(platform, 110, 262, {0, 0, 0}, "unfilled half");
  // The dialog covers output (150..250, 250..350), so this is its centre; 255 at half opacity over
  // black is about 128.
  ExpectPixel(platform, 200, 300, {128, 128, 128}, "half-faded white");
}

TEST_F(RenderPixels, TextIsDrawnAndAnEmptyTextDrawsNothing) {
  Frame();
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) GTEST_SKIP() << "no DejaVu";
  EXPECT_GT(BrightPixelsInTextBand(), 100);
  // Only the string changes; the label object stays active. A zero count also shows that the
  // previous frame's glyphs were cleared away.
  text->text.clear();
  Frame();
  EXPECT_EQ(BrightPixelsInTextBand(), 0);
}

TEST_F(RenderPixels, ChangedPicturesAreUploadedAgain) {
  Frame();
  // The sprite exposes its picture as const; the cast lets the test edit the pixels in place,
  // behind the same pointer the renderer has already drawn.
  auto picture = std::const_pointer_cast<engine::Picture>(sprite->sprite->picture);
  // Pixels change but the version does not, so the next frame must still show red. Whoever edits a
  // picture has to raise its version for the change to appear.
  std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFF00FF00u);
  Frame();
  ExpectPixel(platform, 63, 120, {255, 0, 0}, "same version: the texture is kept");
  ++picture->version;
  Frame();
  ExpectPixel(platform, 63, 120, {0, 255, 0}, "new version");
}

// A change inside one rectangle draws that rectangle (the old and the new box of what moved)
// and leaves the rest of the output as it was; the picture is the one a full redraw makes.
TEST_F(RenderPixels, AChangeInsideOneRectangleDrawsThatRectangleOnly) {
  Frame();
  ASSERT_EQ(platform.LastDrawnRects().size(), 1u);
  EXPECT_EQ(platform.LastDrawnRects().front(), (engine::IRect{0, 0, kWidth, kHeight})) << "the first frame is whole";
  // One unit to the right is 24 output pixels: the sprite's box goes from 51..75 to 75..99.
  sprite->transform().localPosition.x += 1.0f;
  Frame();
  ASSERT_EQ(platform.LastDrawnRects().size(), 1u);
  EXPECT_EQ(platform.LastDrawnRects().front(), (engine::IRect{51, 108, 48, 24}));
  ExpectPixel(platform, 63, 120, {0, 0, 0}, "where the sprite was");
  ExpectPixel(platform, 87, 120, {255, 0, 0}, "where it is");
  ExpectPixel(platform, 200, 300, {128, 128, 128}, "the dialog, untouched");

  engine::sdl::SdlPlatform fresh{{.headless = true, .headlessWidth = kWidth, .headlessHeight = kHeight}};
  fresh.Render(eng);
  for (int y = 0; y < kHeight; y += 3) {
    for (int x = 0; x < kWidth; x += 3) {
      ASSERT_EQ(platform.ReadPixel(x, y), fresh.ReadPixel(x, y)) << "at " << x << "," << y;
    }
  }
  Frame();
  EXPECT_EQ(platform.FramesSkipped(), 1u) << "at rest nothing is drawn";
}

TEST_F(RenderPixels, ScreenshotIsAPngOfTheLastFrame) {
  Frame();
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "render_pixels.png";
  ASSERT_TRUE(platform.SaveScreenshot(path));
  engine::sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  // The loaded PNG may use another channel order or pixel size, so it is converted to the 32-bit
  // layout Unpack expects.
  engine::sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // Pitch is the row length in bytes, so the row is found with byte arithmetic and only then
  // indexed as 32-bit pixels. (63, 120) is the card's centre.
  const auto* row = static_cast<const uint8_t*>(argb->pixels) + 120 * argb->pitch;
  const Rgb got = Unpack(reinterpret_cast<const uint32_t*>(row)[63]);
  EXPECT_GT(got.r, 240);
  EXPECT_LT(got.g, 15);
}

// The height limits the scale: 480 / 1920 = 0.25, so the view is 1080 × 0.25 = 270 wide and leaves
// bars of (400 - 270) / 2 = 65 on each side. Columns 10 and 390 fall in the bars, 200 in the
// middle. Going back, (200 - 65) / 0.25 = 540 and 240 / 0.25 = 960.
TEST(RenderLetterbox, AWideOutputShowsTheReferenceCentredBetweenBars) {
  engine::sdl::SdlPlatform platform({.headless = true, .headlessWidth = 400, .headlessHeight = 480});
  engine::Engine eng;
  eng.BootFirstScene(
      [](engine::Engine& e) {
        presentation_test::MakeCamera(e).GetComponent<engine::Camera>()->backgroundColor = {0, 0, 1, 1};
      },
      "Test");
  eng.Iterate(kFrame);
  platform.Render(eng);
  ExpectPixel(platform, 10, 240, {0, 0, 0}, "bar");
  ExpectPixel(platform, 200, 240, {0, 0, 255}, "view");
  ExpectPixel(platform, 390, 240, {0, 0, 0}, "bar");
  const engine::Vector2 centre = platform.ToReference(200, 240);
  EXPECT_NEAR(centre.x, 540.0f, 0.5f);
  EXPECT_NEAR(centre.y, 960.0f, 0.5f);
}

TEST(RenderFonts, AMissingFontFolderIsLoggedAndTextsAreSkipped) {
  engine::LogCapture log;
  // The environment is shared by the whole process: it is set before the platform exists and unset
  // after the inner block has destroyed it, so later tests don't inherit the bad folder. The log
  // capture is declared outside the block so it can be read afterwards.
  setenv("SOLITAIRE_FONT_DIR", "/nonexistent/fonts", 1);
  {
    engine::sdl::SdlPlatform platform({.headless = true, .headlessWidth = kWidth, .headlessHeight = kHeight});
    engine::Engine eng;
    eng.BootFirstScene(
        [](engine::Engine& e) {
          engine::GameObject& canvas = presentation_test::MakeCanvas(e);
          auto& text = e.CreateObject("Label", &canvas.transform).AddComponent<engine::Text>();
          text.text = "Level 1";
        },
        "Test");
    eng.Iterate(kFrame);
    platform.Render(eng);
  }
  unsetenv("SOLITAIRE_FONT_DIR");
  EXPECT_TRUE(log.ContainsError("no DejaVu Sans font in '/nonexistent/fonts'"));
}

}  // namespace
