/*
 * Delivers log lines to stderr and to registered sinks, and writes whole output files. All logging
 * state sits in one mutex-guarded LogState; Write copies what it needs under the lock and calls
 * out after releasing it. LogContainedException turns an exception into a counted error line, and
 * LogCapture is a sink tied to its own lifetime. The file helpers pass a Failure upwards, and
 * WriteOutputFile alone turns it into a log line.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {

namespace {

// mutex guards every other field. Sink ids count up from 1, so removing a sink doesn't free its id
// for a later one.
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool quiet = false;
  int contained = 0;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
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

// The reason of the last failed system call, or an empty text when there was none.
struct Failure {
  std::string reason;
  explicit operator bool() const { return !reason.empty(); }
};

// Call it straight after the failed call, before anything else can change errno.
Failure FromErrno(std::string_view step) { return {std::string(step) + ": " + std::strerror(errno)}; }

// write may accept only part: of 10 bytes it may take 4, then remove_prefix leaves 6 for the next
// round. An interrupted call is simply retried, and empty input succeeds without a call.
Failure WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return FromErrno("write");
    // A short write that made no progress would spin forever on a disk that stays full.
    if (written == 0) return {"write: no progress"};
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

// Writes and closes fd; the data only counts as written once close (and, for a file that is to
// be renamed, fsync) have said so, because a full disk may first show there.
Failure WriteAndClose(int fd, std::string_view bytes, bool sync) {
  Failure failure = WriteAll(fd, bytes);
  // EINVAL means the descriptor doesn't support syncing, which is not treated as a lost write.
  if (!failure && sync && ::fsync(fd) != 0 && errno != EINVAL) failure = FromErrno("fsync");
  // close runs even after a failure so the descriptor isn't leaked, but the first reason is the
  // one kept.
  if (::close(fd) != 0 && !failure) failure = FromErrno("close");
  return failure;
}

// Without O_CREAT this only opens something that already exists. Renaming over a device or pipe
// would replace it with a regular file.
Failure WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return FromErrno("open");
  return WriteAndClose(fd, bytes, false);
}

// Process id and counter keep concurrent writers apart: for dump.json in process 42 the first name
// is .dump.json.part-42-1. Staying in the same folder matters because rename can't cross file
// systems.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  static std::atomic<int> counter{0};
  const std::string name =
      "." + file.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  return file.parent_path() / name;
}

Failure WriteByRename(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temporary = TemporaryBeside(file);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FromErrno("create " + temporary.string());
  // Synced before the rename, so the final name is not given to data still waiting to reach the
  // disk.
  Failure failure = WriteAndClose(fd, bytes, true);
  if (!failure && std::rename(temporary.c_str(), file.c_str()) != 0) failure = FromErrno("rename");
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

// A link is followed, so the file it names is replaced and the link stays.
std::filesystem::path Resolve(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  std::filesystem::path resolved = std::filesystem::canonical(file, error);
  return error ? file : resolved;
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string_view what) {
  const std::filesystem::path target = Resolve(file);
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  // A missing target counts as not in place, so it is created through the rename path.
  const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
  const Failure failure = inPlace ? WriteInPlace(target, bytes) : WriteByRename(target, bytes);
  if (!failure) return true;
  Log::Error("cannot write the " + std::string(what) + " to " + file.string() + " (" + failure.reason + ")");
  return false;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Sinks run from a copy with the mutex released; a sink that logs or removes itself would
  // otherwise deadlock on it.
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
    // This scope must end before Log::Error, which locks the same non-recursive mutex.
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
  // The sink holds a raw this, which is why the class can't be copied and its destructor removes
  // the sink.
  sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// The level must match exactly: searching at Info doesn't find an error line.
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  for (const LogLine& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
