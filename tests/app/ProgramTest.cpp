// The solitaire program itself, run as a child process the way CI and support run it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Json.h"
#include "support/GameHarness.h"

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunProgram(const std::string& arguments) {
  const std::string command = std::string(SOLITAIRE_BINARY) + " " + arguments + " 2>/dev/null";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TEST(Program, HeadlessStartUpReachesTheTitleAndKeepsTheStore) {
  testing_support::TempDir dir;
  const RunResult run = RunProgram("--headless --frames 30 --log-scenes --data-dir " + dir.Path().string());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Play\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.db"));
}

TEST(Program, ScreenshotWritesAPng) {
  testing_support::TempDir dir;
  const auto shot = dir.Path() / "shot.png";
  const RunResult run = RunProgram("--headless --frames 3 --fixed-step --data-dir " + dir.Path().string() +
                                   " --screenshot " + shot.string());
  EXPECT_EQ(run.status, 0);
  std::ifstream file(shot, std::ios::binary);
  std::array<char, 8> magic{};
  file.read(magic.data(), magic.size());
  EXPECT_EQ(std::string(magic.data() + 1, 3), "PNG");
}

TEST(Program, ReplayFileDrivesARun) {
  testing_support::TempDir dir;
  const auto replay = dir.Path() / "input.txt";
  std::ofstream(replay) << "1 down 540 960\n2 move 600 960\n3 up 600 960\nnot a line\n";
  const RunResult run = RunProgram("--headless --frames 5 --fixed-step --data-dir " + dir.Path().string() +
                                   " --replay " + replay.string());
  EXPECT_EQ(run.status, 0);
}

TEST(Program, RefusesWhatItCannotRun) {
  testing_support::TempDir dir;
  const std::string store = " --data-dir " + dir.Path().string();
  EXPECT_NE(RunProgram("--headless --frames 3 --scene Nowhere" + store).status, 0);
  EXPECT_NE(RunProgram("--headless --frames 3 --replay /nonexistent/replay.txt" + store).status, 0);
  EXPECT_NE(RunProgram("--headless --frames 0" + store).status, 0);
}

TEST(Program, StateDumpShowsTheWholeDeckInThePool) {
  for (const std::string scene : {"", "KlondikeSolitaire", "TripeaksSolitaire"}) {
    SCOPED_TRACE(scene);
    testing_support::TempDir dir;
    const auto dump = dir.Path() / "state.json";
    const std::string sceneOption = scene.empty() ? "" : " --scene " + scene;
    const RunResult run = RunProgram("--headless --frames 10 --fixed-step --data-dir " + dir.Path().string() +
                                     sceneOption + " --dump-state " + dump.string());
    ASSERT_EQ(run.status, 0);
    std::ifstream file(dump);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto state = engine::ParseJson(text);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ((*state)["scene"], scene.empty() ? "Play" : scene);
    EXPECT_EQ((*state)["pool"]["cards"], 416);
    EXPECT_EQ((*state)["GameManager"]["stateGame"], scene.empty() ? 1 : 0);
    EXPECT_EQ(state->contains("zones"), !scene.empty());
  }
}

TEST(Program, StateDumpToAnUnwritablePlaceFailsTheRun) {
  testing_support::TempDir dir;
  const RunResult run = RunProgram("--headless --frames 2 --data-dir " + dir.Path().string() + " --dump-state " +
                                   (dir.Path() / "missing" / "state.json").string());
  EXPECT_NE(run.status, 0);
}

TEST(Program, MonkeyRunEndsCleanWithoutAFrameLimit) {
  testing_support::TempDir dir;
  const RunResult run =
      RunProgram("--headless --scene KlondikeSolitaire --monkey 40 --seed 2 --data-dir " + dir.Path().string());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("monkey: 40 events"), std::string::npos) << run.output;
}

}  // namespace
