/*
 * Reads the output folder from the environment, and draws an engine's current frame into an image
 * through a headless platform that lives for that one shot.
 */
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/SdlPlatform.h"

namespace testing_support {

std::filesystem::path PicturesFolder() {
  const char* folder = std::getenv("SOLITAIRE_SCREENSHOTS");
  // An unset variable and an empty one both give an empty path.
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

void Shoot(engine::Engine& engine, const std::filesystem::path& file) {
  engine::sdl::PlatformOptions output;
  output.headless = true;
  output.headlessWidth = 540;
  output.headlessHeight = 960;
  engine::sdl::SdlPlatform platform(output);
  platform.Render(engine);
  EXPECT_TRUE(platform.SaveScreenshot(file)) << file;
}

}  // namespace testing_support
