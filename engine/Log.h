// Log: the engine's diagnostic log (info, warning, error), and Contain(), which runs a callback
// and turns any exception it throws into an error line. Every callback boundary of the engine
// (component steps, routines, tweens, input handlers, queued callbacks) goes through Contain.
// Tests attach a sink to read what was logged. WriteOutputFile() writes the files a run leaves
// for its caller (the state dump, a screenshot) and logs why when it cannot.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines go to stderr unless quiet; every attached sink sees them too.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetQuiet(bool quiet);
  // Number of exceptions contained so far (the program's exit status looks at it).
  static int ContainedCount();
};

void LogContainedException(std::string_view where, std::exception_ptr error);

// Runs fn; an exception thrown from it is logged as "<where>: <message>" and swallowed.
// Returns false when an exception was contained.
template <class Fn>
bool Contain(std::string_view where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    LogContainedException(where, std::current_exception());
    return false;
  }
}

// Writes bytes as the whole of `file`, for files a run leaves behind for whoever started it. A
// reader never finds half a file: the bytes go to a temporary file in the same folder that then
// takes the name, so a full disk or a missing folder leaves the previous file (or none) and no
// empty one. A target that is not a regular file (/dev/stdout, a pipe) is written in place. On
// failure an error line names `what`, the file and the reason, and false comes back.
bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string_view what);

// Collects log lines while alive (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
  bool ContainsError(std::string_view fragment) const { return Contains(fragment, LogLevel::Error); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_ = 0;
};

}  // namespace engine
