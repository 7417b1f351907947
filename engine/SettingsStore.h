// SettingsStore: the game's key-value store of integers and texts, kept in SQLite.
//
// Reads are served from memory; every write goes to disk at once as one prepared statement
// with bound parameters (WAL journal, synchronous NORMAL: a write survives a crash or a kill of
// the game). A write of the value already stored is skipped; a
// key whose last write failed on disk is not stored yet, so writing it again retries. Checkpoint() folds the journal
// into the database (on quit and when the app goes to the background). A database that cannot
// be opened or read is moved aside with a log line and a fresh one is started; the game goes on.
// A database that cannot switch to WAL (a read-only folder, another program on the old journal)
// keeps its old journal: it is still read, and written whenever it can be. A database another
// process keeps locked costs one wait of the time-out: after that, statements that find the lock
// fail at once (their keys are retried by their next write) until one gets through again.
// A database that can be read but not written (a read-only folder, a file-size limit) is read:
// its values serve this session from memory, with a warning that nothing will be saved.
// Without a folder the store lives in memory only (tests, or when no folder can be made).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;

  // Opens (or creates) "settings.db" in the folder. An empty folder path gives a memory-only store.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder);
  static std::unique_ptr<SettingsStore> InMemory();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  void Checkpoint();
  // Every key with its value (the state dump lists them).
  const std::map<std::string, Value, std::less<>>& All() const { return values_; }
  // Where the database lives; empty for a memory-only store.
  const std::filesystem::path& Path() const { return path_; }
  // True when the file could only be read: writes change the values in memory alone.
  bool IsReadOnly() const { return readOnly_; }
  // Number of statements written to disk (skipped writes do not count).
  long WriteCount() const { return writes_; }
  // Number of times a statement gave up waiting for another process's lock.
  long LockTimeouts() const;

 private:
  struct Db;
  SettingsStore();
  bool OpenFile(const std::filesystem::path& file);
  void Load();
  void Write(std::string_view key, const Value& value);
  // Books the outcome of one disk statement for the key: counted, or remembered as unsaved.
  void Settle(std::string_view key, int code, std::string_view what, std::string_view consequence);

  std::unique_ptr<Db> db_;
  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose memory and disk differ after a failed write
  long writes_ = 0;
  bool readOnly_ = false;
};

}  // namespace engine
