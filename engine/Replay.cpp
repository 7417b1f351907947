#include "engine/Replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Presentation.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its inner spaces (object names may have them).
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  const auto end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
  if (word.empty()) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc() && end == word.data() + word.size();
}

std::optional<ReplayAction> ActionOf(std::string_view word) {
  if (word == "down") return ReplayAction::Down;
  if (word == "move") return ReplayAction::Move;
  if (word == "up") return ReplayAction::Up;
  if (word == "click") return ReplayAction::Click;
  return std::nullopt;
}

std::optional<ReplayEvent> ParseLine(std::string_view line, std::string& problem) {
  std::string_view rest = line;
  ReplayEvent event;
  if (!ParseNumber(NextWord(rest), event.frame)) {
    problem = "the frame is not a whole number";
    return std::nullopt;
  }
  const auto action = ActionOf(NextWord(rest));
  if (!action) {
    problem = "unknown action (down, move, up or click)";
    return std::nullopt;
  }
  event.action = *action;
  if (event.action == ReplayAction::Click) {
    event.name = std::string(rest);
    if (event.name.empty()) problem = "click without an object name";
    return event.name.empty() ? std::nullopt : std::optional(event);
  }
  const bool parsed = ParseNumber(NextWord(rest), event.position.x) && ParseNumber(NextWord(rest), event.position.y);
  if (!parsed || !rest.empty() || !std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
    problem = "expected two numbers X Y";
    return std::nullopt;
  }
  return event;
}

// A line is quoted so it can be found in the file; a runaway one (no line breaks) is cut short.
std::string Shown(std::string_view line) {
  constexpr size_t kLongest = 200;
  if (line.size() <= kLongest) return std::string(line);
  return std::string(line.substr(0, kLongest)) + "... (" + std::to_string(line.size()) + " characters)";
}

// A replay written by hand or by a script gone wrong may be bad from top to bottom: the first
// few bad lines say what is wrong, a count says how much.
constexpr int kBadLinesShown = 10;
// Far more input than any test or support session plays, small enough to read in one go.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

ReplayScript ReplayScript::Parse(std::string_view text) {
  ReplayScript script;
  int number = 0;
  int bad = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    std::string problem;
    if (auto event = ParseLine(line, problem)) {
      script.events.push_back(std::move(*event));
      continue;
    }
    if (++bad > kBadLinesShown) continue;
    Log::Warning("replay line " + std::to_string(number) + " skipped (" + problem + "): " + Shown(line));
  }
  if (bad > kBadLinesShown) {
    Log::Warning("replay: " + std::to_string(bad - kBadLinesShown) + " more malformed lines skipped (" +
                 std::to_string(bad) + " in all)");
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<ReplayScript> ReplayScript::Load(const std::filesystem::path& path) {
  const auto refuse = [&path](std::string_view why) {
    Log::Error("cannot read the replay file '" + path.string() + "': " + std::string(why));
    return std::nullopt;
  };
  // A device or a pipe never ends (/dev/zero) or blocks (a FIFO nobody writes to).
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return refuse(error.message());
  if (!std::filesystem::is_regular_file(status)) return refuse("not a regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) return refuse("cannot open it");
  // The limit is checked while reading, so a file that grows after the check is still caught.
  std::string text;
  std::array<char, 1 << 16> chunk{};
  while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
    text.append(chunk.data(), static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) return refuse("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  }
  if (file.bad()) return refuse("read error");
  return Parse(text);
}

void ReplayPlayer::Feed(Engine& engine) {
  const uint64_t frame = engine.time.frameCount + 1;
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    Inject(engine, script_.events[next_]);
    ++next_;
  }
}

void ReplayPlayer::Inject(Engine& engine, const ReplayEvent& event) {
  Presentation& presentation = Presentation::Of(engine);
  Input& input = presentation.input();
  switch (event.action) {
    case ReplayAction::Down:
      input.Press(event.position);
      return;
    case ReplayAction::Move:
      input.Move(event.position);
      return;
    case ReplayAction::Up:
      input.Release(event.position);
      return;
    case ReplayAction::Click:
      break;
  }
  const GameObject* object = engine.Find(event.name);
  const auto rect = object ? presentation.ScreenRectOf(*object) : std::nullopt;
  if (!rect) {
    Log::Warning("replay frame " + std::to_string(event.frame) + ": no active object '" + event.name +
                 "' with a rectangle to click");
    return;
  }
  input.Tap(rect->Center());
}

}  // namespace engine
