// Pictures for the screenshot script: tests that draw a moment of play write it into the folder
// named by SOLITAIRE_SCREENSHOTS, and are skipped in a plain test run.
#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace testing_support {

// The folder the screenshot script names; empty when it names none.
std::filesystem::path PicturesFolder();

// The frame as the player sees it, drawn by the software renderer at phone size (540 x 960) and
// saved as a PNG; a failed save fails the test.
void Shoot(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace testing_support
