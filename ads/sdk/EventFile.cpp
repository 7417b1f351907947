/*
 * Takes analytics lines from the game's threads and appends them to a file on one background
 * thread, so a caller never waits for the disk. Append() puts a line in the queue and Run() takes
 * lines out in order and hands each to Write(), which opens, appends to and closes the file anew.
 * The mutex guards the queue, the flags and the list of warnings. Warnings travel the other way:
 * Report() stores them on the worker and LogProblems() logs them on the thread of the next caller.
 */
#include "ads/sdk/EventFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace ads::sdk {

namespace {

// Opens the file for appending without ever waiting: O_NONBLOCK makes an open of a FIFO with no
// reader fail at once instead of holding the thread. Only a regular file is kept open.
int OpenRegular(const std::filesystem::path& file, off_t& size, std::string& problem) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    problem = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // The check is made on the open descriptor rather than the path, so what was checked is what
  // gets written, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "not a regular file";
    ::close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

// A write may take only part of the bytes. With an 80-byte line and a first write of 50, the next
// call starts at byte 50 with 30 left. A signal that interrupts the call only causes another try.
bool WriteAll(int fd, const std::string& bytes, std::string& problem) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      problem = written < 0 ? std::strerror(errno) : "nothing was written";
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

EventFile& EventFile::Instance() {
  static EventFile file;
  return file;
}

std::filesystem::path EventFile::OlderFile(const std::filesystem::path& file) {
  std::filesystem::path older = file;
  older += ".1";
  return older;
}

EventFile::~EventFile() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker can't test the flag, miss the change and then sleep through
    // the notification. The join below runs without the lock, which the worker needs to finish.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void EventFile::Append(std::filesystem::path file, std::string line) {
  LogProblems();
  bool report = false;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (queue_.size() >= kMaxQueued) {
      // Warns once for each run of drops: the flag stays set until a line finds room again.
      report = !droppedForQueue_;
      droppedForQueue_ = true;
    } else {
      droppedForQueue_ = false;
      queue_.emplace_back(std::move(file), std::move(line) + '\n');
      if (!worker_.joinable()) {
        try {
          worker_ = std::thread(&EventFile::Run, this);
        } catch (const std::system_error& e) {
          queue_.clear();
          engine::Log::Warning(std::string("analytics: the event writer could not start (") + e.what() +
                               "); events are not written");
          return;
        }
      }
    }
  }
  if (report) engine::Log::Warning("analytics: too many events are waiting for the file; new ones are dropped");
  wake_.notify_one();
}

void EventFile::Flush() {
  {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the worker removes a line before writing it; writing_
    // covers that gap.
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }
  LogProblems();
}

void EventFile::LogProblems() {
  std::deque<std::string> problems;
  {
    std::lock_guard lock(mutex_);
    problems.swap(problems_);
  }
  for (const std::string& problem : problems) engine::Log::Warning(problem);
}

void EventFile::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      // Reached only with an empty queue, so lines still waiting at shutdown are written before
      // the thread ends.
      if (stopping_) return;
      continue;
    }
    auto [file, line] = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // The lock is released for the disk work so that Append() can go on queueing.
    lock.unlock();
    Write(file, line);
    lock.lock();
    writing_ = false;
    if (queue_.empty()) drained_.notify_all();
  }
}

void EventFile::Write(const std::filesystem::path& file, const std::string& line) {
  std::string problem;
  off_t size = 0;
  int fd = OpenRegular(file, size, problem);
  // With kMaxBytes at 1048576, a file of 1048500 bytes and a line of 100 would reach 1048600, so
  // the file is renamed first. An empty file takes a line of any length, as renaming it would gain
  // nothing.
  if (fd >= 0 && static_cast<size_t>(size) + line.size() > kMaxBytes && size > 0) {
    ::close(fd);
    fd = -1;
    std::error_code error;
    std::filesystem::rename(file, OlderFile(file), error);
    if (error) {
      problem = "the full file could not be renamed: " + error.message();
    } else {
      fd = OpenRegular(file, size, problem);
    }
  }
  if (fd < 0) {
    Report(file, problem);
    return;
  }
  const bool written = WriteAll(fd, line, problem);
  // Half a line would spoil the file for its reader: a write cut short is taken back.
  if (!written && ::ftruncate(fd, size) != 0) problem += "; a part of the line may remain";
  ::close(fd);
  if (!written) {
    Report(file, problem);
    return;
  }
  // A success forgets the last reason, so the same failure is reported again if it comes back.
  lastProblem_.clear();
}

void EventFile::Report(const std::filesystem::path& file, const std::string& reason) {
  if (reason == lastProblem_) return;
  lastProblem_ = reason;
  std::lock_guard lock(mutex_);
  if (problems_.size() >= kMaxQueued) return;
  problems_.push_back(
      fmt::format("analytics: the event could not be written to {} ({}); it is dropped", file.string(), reason));
}

}  // namespace ads::sdk
