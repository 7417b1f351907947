#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool quiet = false;
  int contained = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::map<int, Sink> sinks;
  bool quiet = false;
  {
    std::lock_guard lock(state.mutex);
    sinks = state.sinks;
    quiet = state.quiet;
  }
  const LogLine line{level, std::string(text)};
  if (!quiet) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  }
  for (auto& [id, sink] : sinks) {
    sink(line);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(id);
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.quiet = quiet;
}

int Log::ContainedCount() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.contained;
}

void LogContainedException(std::string_view where, std::exception_ptr error) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.contained;
  }
  std::string text(where);
  text += ": ";
  text += message;
  Log::Error(text);
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  for (const LogLine& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
