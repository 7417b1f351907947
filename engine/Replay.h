// Replay: frame-stamped pointer input read from a text file (the program's --replay), one
// event a line, in reference pixels:
//     FRAME down X Y      FRAME move X Y      FRAME up X Y
//     FRAME click NAME    press and release at the centre of the first active object NAME
// Blank lines and lines starting with '#' are skipped; a malformed line is logged with its
// number and skipped. ReplayPlayer injects each event into the engine's input just before
// the frame of that number runs (frames count from 1, the first Iterate).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Engine;

enum class ReplayAction { Down, Move, Up, Click };

struct ReplayEvent {
  uint64_t frame = 0;
  ReplayAction action = ReplayAction::Down;
  Vector2 position;  // Down, Move, Up
  std::string name;  // Click
};

struct ReplayScript {
  std::vector<ReplayEvent> events;  // by frame; lines of one frame keep their file order

  static ReplayScript Parse(std::string_view text);
  // A missing or unreadable file is logged and gives no script.
  static std::optional<ReplayScript> Load(const std::filesystem::path& path);
};

class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

  // Call right before engine.Iterate: injects the events of the frame about to run (and any
  // earlier ones not yet injected).
  void Feed(Engine& engine);
  bool Finished() const { return next_ >= script_.events.size(); }
  int Injected() const { return static_cast<int>(next_); }

 private:
  void Inject(Engine& engine, const ReplayEvent& event);

  ReplayScript script_;
  size_t next_ = 0;
};

}  // namespace engine
