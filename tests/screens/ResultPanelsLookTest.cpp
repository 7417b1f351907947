// The result panels drawn by the software renderer at the full 1080 x 1920 reference: each is
// saved as a PNG in the temp folder (results-*.png) for a look, and its card must cover the
// middle of the screen with its cream face over the shaded table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/sdl/SdlPlatform.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogSystem.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

struct Rgb {
  int r, g, b;
};

Rgb Unpack(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

bool IsCream(Rgb c) { return c.r > 220 && c.g > 200 && c.b > 160 && c.r >= c.b; }

class ResultPanelsLook : public ::testing::Test {
 protected:
  void Open(int level) {
    game.Frames(1);
    game.Engine().settings().SetInt("LevelTarget", level);
    game.Engine().settings().SetInt("Level", level);
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    game.Step(0.5f);
    ui = UIBehaviours::Instance().Get();
  }

  // Draws the frame and keeps it; the card's face must show at the given reference point.
  void Shoot(const std::string& name, int x, int y) {
    ASSERT_TRUE(platform.Ok());
    platform.Render(game.Engine());
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("results-" + name + ".png");
    EXPECT_TRUE(platform.SaveScreenshot(file)) << file;
    const Rgb face = Unpack(platform.ReadPixel(x, y));
    EXPECT_TRUE(IsCream(face)) << name << ": " << face.r << "," << face.g << "," << face.b;
  }

  engine::sdl::SdlPlatform platform{{.headless = true}};
  GameHarness game;
  UIBehaviours* ui = nullptr;
};

TEST_F(ResultPanelsLook, LevelWinPanel) {
  Open(12);
  ui->sliderTaget->fillAmount = 0.95f;
  ui->score1 = 128;
  ui->gameWin = true;
  ui->panelWin->SetActive(true);
  game.Step(3.0f);
  Shoot("level-win", 240, 600);
}

TEST_F(ResultPanelsLook, OutOfMovesOffer) {
  Open(12);
  ui->move = 0;
  ui->gameOver = true;
  DialogSystem::Instance()->ShowDialogGameOver();
  game.Step(1.0f);
  Shoot("out-of-moves", 240, 600);
}

TEST_F(ResultPanelsLook, LostPanel) {
  Open(12);
  ui->move = 0;
  ui->gameOver = true;
  ui->countGameOver = 1;
  DialogSystem::Instance()->ShowDialogGameOver();
  game.Step(1.0f);
  Shoot("lost", 240, 600);
}

TEST_F(ResultPanelsLook, SpiderWinDialog) {
  Open(12);
  DialogSystem::Instance()->ShowDialogWining();
  game.Step(1.0f);
  Shoot("win-dialog", 240, 600);
}

}  // namespace
