// --setting KEY=VALUE: developer settings written into the store before the first scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Json.h"
#include "support/GameHarness.h"

namespace {

struct GameRun {
  int status = -1;
  std::string errors;
};

// Runs the real binary through a shell, so arguments that hold spaces need their own quotes. The
// data directory and the captured stderr both live in dir, which the caller owns and can look into
// afterwards.
GameRun RunGame(const std::string& arguments, const testing_support::TempDir& dir) {
  const auto errors = dir.Path() / "stderr.txt";
  const std::string command = std::string(SOLITAIRE_BINARY) + " --headless --fixed-step --frames 3 --data-dir " +
                              dir.Path().string() + " " + arguments + " >/dev/null 2>" + errors.string();
  const int raw = std::system(command.c_str());
  std::ifstream file(errors);
  // The call returns a wait status, not the exit code: an exit with 2 gives 2 here, a run ended by
  // a signal gives -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
          std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>())};
}

TEST(DeveloperSettings, AreStoredAsNumbersOrTextsBeforeTheGameStarts) {
  testing_support::TempDir dir;
  const auto dump = dir.Path() / "state.json";
  // The shell strips the single quotes, and the value starts after the first equals sign:
  // adsPackageId=my app=x gives the key adsPackageId and the value my app=x.
  const GameRun run = RunGame(
      "--setting adsIsTesting=1 --setting adsOs=ios --setting 'adsPackageId=my app=x' --setting adsDelay=-3 "
      "--setting adsServerUrl= --setting adsBig=99999999999 --dump-state " +
          dump.string(),
      dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::ifstream file(dump);
  const auto state = engine::ParseJson(std::string((std::istreambuf_iterator<char>(file)), {}));
  ASSERT_TRUE(state);
  const auto& settings = (*state)["settings"];
  EXPECT_EQ(settings["adsIsTesting"], 1);
  EXPECT_EQ(settings["adsOs"], "ios");
  EXPECT_EQ(settings["adsPackageId"], "my app=x");
  EXPECT_EQ(settings["adsDelay"], -3);
  EXPECT_EQ(settings["adsServerUrl"], "");
  EXPECT_EQ(settings["adsBig"], "99999999999") << "too large for a number: kept as text";
  EXPECT_NE(run.errors.find("settings: adsOs = 'ios' (text)"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("local test endpoint"), std::string::npos) << "read by the first scene";
}

TEST(DeveloperSettings, BadKeyIsRefusedBeforeAnythingStarts) {
  // An empty key, a space in the key, no equals sign, and a tab in the value. With a fresh
  // directory per case, a missing settings.db shows that this run was refused before it created
  // the store.
  for (const char* bad : {"=1", "'a b=1'", "novalue", "'key=a\tb'"}) {
    testing_support::TempDir dir;
    const GameRun run = RunGame(std::string("--setting ") + bad, dir);
    EXPECT_NE(run.status, 0) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.db")) << bad;
  }
}

}  // namespace
