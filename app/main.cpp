// solitaire: the game. Options exist for tests, benchmarks and support; they add no game feature.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/Application.h"

namespace {

// A value typed on the command line, quoted back in an error; a pasted wall of digits is cut.
std::string Quoted(std::string_view text) {
  constexpr size_t kLongest = 24;
  if (text.size() <= kLongest) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kLongest)) + "...' (" + std::to_string(text.size()) + " characters)";
}

// Numbers are plain decimal digits. Left to CLI11, "010" reads as octal 8, "0x10" as hex, and
// "-1" or an overflow wraps into some seed; here each is refused with the reason. Returns the
// problem, or an empty text and the number in `out`.
template <class T>
std::string ParseDecimal(std::string_view text, T lowest, T highest, T& out) {
  if (text.empty()) return "expected a number";
  if (text.find_first_not_of("0123456789") != std::string_view::npos) {
    return Quoted(text) + " is not a plain decimal number (digits 0-9 only)";
  }
  if (text.size() > 1 && text.front() == '0') return Quoted(text) + " is not a plain decimal number (leading zero)";
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    return Quoted(text) + " is out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
  }
  out = value;
  return {};
}

template <class T>
CLI::Validator Decimal(T lowest, T highest) {
  return CLI::Validator(
      [lowest, highest](std::string& text) {
        T ignored{};
        return ParseDecimal(text, lowest, highest, ignored);
      },
      "DECIMAL");
}

// After CLI11 has run the validator, the text is known to be good.
template <class T>
void Assign(const std::string& text, T lowest, T highest, T& target) {
  if (!text.empty()) ParseDecimal(text, lowest, highest, target);
}

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Solitaire: Klondike levels, Spider and TriPeaks"};
  AppOptions options;
  std::string dataDir;
  std::string screenshot;
  std::string replay;
  std::string dumpState;
  std::string frames;
  std::string seed;
  std::string monkey;
  cli.add_option("--data-dir", dataDir, "folder of the settings store (default: the user's data folder)");
  cli.add_flag("--headless", options.headless, "no window and no sound device");
  cli.add_option("--frames", frames, "quit after N frames (1 or more)")->check(Decimal(1, kMaxInt));
  cli.add_flag("--fixed-step", options.fixedStep, "every frame advances exactly 1/60 s of game time");
  cli.add_option("--seed", seed, "seed of the random source (0 to 2^64-1)")->check(Decimal(uint64_t{0}, kMaxSeed));
  cli.add_option("--scene", options.scene, "load this scene instead of the title scene");
  cli.add_flag("--log-scenes", options.logScenes, "print each scene's name as it loads");
  cli.add_option("--screenshot", screenshot, "save the last frame as a PNG file");
  cli.add_option("--replay", replay, "frame-stamped pointer input to play back")->check(CLI::ExistingFile);
  cli.add_option("--dump-state", dumpState, "write the game's state as JSON at exit");
  cli.add_option("--monkey", monkey,
                 "play N seeded random pointer events, checking the invariants after each (exit 3 on a violation)")
      ->check(Decimal(1, kMaxInt));
  cli.add_option("--setting", options.settings,
                 "write KEY=VALUE into the settings store before the first scene (repeatable; a plain decimal "
                 "VALUE is stored as a number)")
      ->check(CLI::Validator(
          [](std::string& text) {
            std::string problem;
            return ParseDeveloperSetting(text, problem) ? std::string() : problem;
          },
          "KEY=VALUE"))
      ->allow_extra_args(false)
      ->take_all();
  CLI11_PARSE(cli, argc, argv);
  Assign(frames, 1, kMaxInt, options.frames);
  Assign(seed, uint64_t{0}, kMaxSeed, options.seed);
  Assign(monkey, 1, kMaxInt, options.monkey);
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
