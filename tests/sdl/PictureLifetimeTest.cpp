// Pictures that carry a recipe: the renderer lets their pixels go once it holds a texture, and
// draws the same frame when it needs them again (a render reset, a new on-screen size) without
// making them on every frame; a recipe that fails is reported once and draws nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using engine::sdl::SurfacePtr;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kPictureW = 40;
constexpr int kPictureH = 30;

// A premultiplied picture with soft edges, so blending and scaling both show in the output.
std::vector<uint32_t> Gradient() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kPictureH; ++y) {
    for (int x = 0; x < kPictureW; ++x) {
      const uint32_t a = static_cast<uint32_t>(255 * x / (kPictureW - 1));
      const uint32_t r = a * static_cast<uint32_t>(y) / (kPictureH - 1);
      const uint32_t b = a - r;
      pixels.push_back((a << 24) | (r << 16) | (a / 2 << 8) | b);
    }
  }
  return pixels;
}

std::shared_ptr<engine::Picture> Remade(engine::Picture::Remake remake, int w = kPictureW, int h = kPictureH) {
  auto picture = std::make_shared<engine::Picture>();
  picture->width = w;
  picture->height = h;
  picture->remake = std::move(remake);
  return picture;
}

std::shared_ptr<engine::Picture> Kept(std::vector<uint32_t> pixels, int w = kPictureW, int h = kPictureH) {
  auto picture = std::make_shared<engine::Picture>();
  picture->width = w;
  picture->height = h;
  picture->pixels = std::move(pixels);
  return picture;
}

std::vector<uint32_t> Felt() { return std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0xFF2F8A55u); }

engine::DrawCommand PictureAt(std::shared_ptr<const engine::Picture> picture, engine::FRect dest) {
  engine::DrawCommand command;
  command.kind = engine::DrawKind::Picture;
  command.dest = dest;
  command.color = {1.0f, 1.0f, 1.0f, 1.0f};
  command.src = {0, 0, picture->width, picture->height};
  command.pictureVersion = picture->version;
  command.picture = std::move(picture);
  return command;
}

// An opaque background that covers the output (the renderer asks whether it does on every
// frame), the soft picture at its own size, and the soft picture at another size.
engine::DrawList Scene(std::shared_ptr<const engine::Picture> felt, std::shared_ptr<const engine::Picture> soft,
                       float scaledWidth) {
  engine::DrawList list;
  list.width = kWidth;
  list.height = kHeight;
  list.viewport = {0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  if (felt) list.commands.push_back(PictureAt(felt, list.viewport));
  list.commands.push_back(PictureAt(soft, {10.0f, 10.0f, kPictureW, kPictureH}));
  list.commands.push_back(PictureAt(soft, {60.0f, 20.0f, scaledWidth, scaledWidth * kPictureH / kPictureW}));
  return list;
}

// A software renderer drawing into its own surface.
struct Output {
  Output()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
    if (renderer) drawer = std::make_unique<engine::sdl::SdlRenderer>(renderer);
  }
  ~Output() {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  std::vector<uint32_t> Draw(const engine::DrawList& list) {
    drawer->Execute(list);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * kWidth],
                  static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch, kWidth * sizeof(uint32_t));
    }
    return pixels;
  }

  SurfacePtr surface;
  SDL_Renderer* renderer;
  std::unique_ptr<engine::sdl::SdlRenderer> drawer;
};

// What the frame looks like drawn from pictures that keep their pixels.
std::vector<uint32_t> Expected(float scaledWidth) {
  Output reference;
  return reference.Draw(Scene(Kept(Felt(), kWidth, kHeight), Kept(Gradient()), scaledWidth));
}

TEST(PictureLifetime, PixelsLetGoAfterUploadAreMadeAgainTheSameAfterAResetAndAtANewSize) {
  int feltMade = 0;
  int softMade = 0;
  const auto felt = Remade(
      [&feltMade] {
        ++feltMade;
        return Felt();
      },
      kWidth, kHeight);
  const auto soft = Remade([&softMade] {
    ++softMade;
    return Gradient();
  });
  Output output;
  ASSERT_NE(output.drawer, nullptr) << SDL_GetError();

  EXPECT_EQ(output.Draw(Scene(felt, soft, 80.0f)), Expected(80.0f));
  EXPECT_EQ(feltMade, 1);
  EXPECT_EQ(softMade, 1) << "one making serves the texture and the scaled copy of one frame";
  EXPECT_FALSE(felt->Resident()) << "pixels kept after their texture was made";
  EXPECT_FALSE(soft->Resident()) << "pixels kept after their texture was made";

  // Frames at rest read nothing: no picture is made again, not even to ask whether the felt is
  // opaque.
  for (int frame = 0; frame < 300; ++frame) output.drawer->Execute(Scene(felt, soft, 80.0f));
  EXPECT_EQ(feltMade, 1);
  EXPECT_EQ(softMade, 1);

  output.drawer->ResetTextures();
  EXPECT_EQ(output.Draw(Scene(felt, soft, 80.0f)), Expected(80.0f)) << "after a render reset";
  EXPECT_EQ(feltMade, 2);
  EXPECT_EQ(softMade, 2);

  EXPECT_EQ(output.Draw(Scene(felt, soft, 64.0f)), Expected(64.0f)) << "at a new size";
  EXPECT_EQ(softMade, 3);
  // A picture that keeps changing size keeps its pixels while it does: one making, not one a frame.
  for (float width = 65.0f; width < 90.0f; width += 1.0f) {
    EXPECT_EQ(output.Draw(Scene(felt, soft, width)), Expected(width)) << "at width " << width;
  }
  EXPECT_EQ(softMade, 3);
  EXPECT_EQ(feltMade, 2);
  // ... and lets them go once it has stopped for a few seconds.
  for (int frame = 0; frame < 300; ++frame) output.drawer->Execute(Scene(felt, soft, 89.0f));
  EXPECT_FALSE(soft->Resident());
}

TEST(PictureLifetime, ARecipeThatFailsIsReportedOnceAndDrawsNothing) {
  struct Case {
    const char* what;
    engine::Picture::Remake remake;
  };
  const std::vector<Case> cases = {
      {"throws", []() -> std::vector<uint32_t> { throw std::runtime_error("no cairo"); }},
      {"makes nothing", [] { return std::vector<uint32_t>(); }},
      {"makes too few pixels", [] { return std::vector<uint32_t>(10, 0xFFFFFFFFu); }},
  };
  const std::vector<uint32_t> empty = [] {
    Output reference;
    engine::DrawList list = Scene(nullptr, Kept(Gradient()), 80.0f);
    list.commands.clear();
    return reference.Draw(list);
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int made = 0;
    const auto broken = Remade([&made, &c] {
      ++made;
      return c.remake();
    });
    Output output;
    ASSERT_NE(output.drawer, nullptr) << SDL_GetError();
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(output.Draw(Scene(nullptr, broken, 80.0f)), empty) << "frame " << frame;
    }
    EXPECT_EQ(made, 1) << "tried again";
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(broken->Drawable());
  }
}

}  // namespace
