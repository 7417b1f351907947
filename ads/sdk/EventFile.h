// EventFile: the analytics stand-in's file of JSON lines, written so that it can never stop,
// stall or kill the game. Append() only queues the line (a bounded queue: past kMaxQueued lines
// waiting, new ones are dropped); a worker thread of its own writes them. It opens the file
// without blocking (a FIFO in its place cannot hold the opener) and writes only to a regular
// file; a file that would grow past kMaxBytes is first renamed to "<name>.1", replacing the one
// before, so at most two files of about kMaxBytes each are kept. A line that cannot be written
// (no such folder, a full disk, a file-size limit, not a regular file) is dropped with a warning,
// once for each new reason; warnings reach the log on the caller's thread, at the next Append()
// or Flush(), never from the worker. Used by SocialSdk.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace ads::sdk {

class EventFile {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static constexpr std::size_t kMaxQueued = 1000;

  // The process's one writer; its thread starts with the first line.
  static EventFile& Instance();

  // Queues one line (without its newline) for the end of `file`.
  void Append(std::filesystem::path file, std::string line);
  // Waits until every line queued so far is written or dropped (tests; the end of a run).
  void Flush();

  EventFile() = default;
  ~EventFile();  // writes what is queued, then stops its thread
  EventFile(const EventFile&) = delete;
  EventFile& operator=(const EventFile&) = delete;

  // The older file that a full one is renamed to.
  static std::filesystem::path OlderFile(const std::filesystem::path& file);

 private:
  void Run();
  void Write(const std::filesystem::path& file, const std::string& line);
  void Report(const std::filesystem::path& file, const std::string& reason);
  void LogProblems();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::deque<std::pair<std::filesystem::path, std::string>> queue_;
  bool writing_ = false;  // the worker holds a line outside the queue
  bool stopping_ = false;
  bool droppedForQueue_ = false;
  std::thread worker_;
  std::deque<std::string> problems_;  // warnings waiting for the caller's thread
  std::string lastProblem_;           // worker only
};

}  // namespace ads::sdk
