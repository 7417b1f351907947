// solitaire: the game. Options exist for tests, benchmarks and support; they add no game feature.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "app/Application.h"

int main(int argc, char** argv) {
  CLI::App cli{"Solitaire: Klondike levels, Spider and TriPeaks"};
  AppOptions options;
  std::string dataDir;
  std::string screenshot;
  std::string replay;
  std::string dumpState;
  cli.add_option("--data-dir", dataDir, "folder of the settings store (default: the user's data folder)");
  cli.add_flag("--headless", options.headless, "no window and no sound device");
  cli.add_option("--frames", options.frames, "quit after N frames")->check(CLI::PositiveNumber);
  cli.add_flag("--fixed-step", options.fixedStep, "every frame advances exactly 1/60 s of game time");
  cli.add_option("--seed", options.seed, "seed of the random source");
  cli.add_option("--scene", options.scene, "load this scene instead of the title scene");
  cli.add_flag("--log-scenes", options.logScenes, "print each scene's name as it loads");
  cli.add_option("--screenshot", screenshot, "save the last frame as a PNG file");
  cli.add_option("--replay", replay, "frame-stamped pointer input to play back")->check(CLI::ExistingFile);
  cli.add_option("--dump-state", dumpState, "write the game's state as JSON at exit");
  cli.add_option("--monkey", options.monkey,
                 "play N seeded random pointer events, checking the invariants after each (exit 3 on a violation)")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  options.dataDir = dataDir;
  options.screenshot = screenshot;
  options.replay = replay;
  options.dumpState = dumpState;

  try {
    Application app(std::move(options));
    return app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "solitaire: %s\n", e.what());
    return 1;
  }
}
