#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";
// SQLite appends these suffixes to the full database file name for its write-ahead log and
// shared-memory index.
constexpr const char* kSidecars[] = {"-wal", "-shm"};
// Long enough to ride out a checkpoint from a second instance, short enough not to stall a frame
// for good.
constexpr int kBusyTimeoutMs = 500;
constexpr int kBusyPollMs = 5;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, svalue TEXT)";
// ReadRow relies on this column order: 0 is the key, 1 the number, 2 the text. EnsureTable also
// prepares this statement to test for the table.
constexpr const char* kSelectAll = "SELECT key, ivalue, svalue FROM settings";
// Setting one column clears the other, so a key that changes type leaves no stale value behind.
// ReadRow looks at ivalue first, so a leftover number would hide a newer text.
constexpr const char* kUpsertInt =
    "INSERT INTO settings(key, ivalue, svalue) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = excluded.ivalue, svalue = NULL";
constexpr const char* kUpsertText =
    "INSERT INTO settings(key, ivalue, svalue) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = NULL, svalue = excluded.svalue";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// Corrupt makes OpenFile move the file and try again; Unavailable leaves the file in place and the
// session in memory.
enum class Outcome { Ok, Corrupt, Unavailable };

// Damage or a file that is not ours is worth moving aside; anything else (locked, no permission,
// disk trouble) may be gone next launch, so the file is left alone.
Outcome Classify(int code) {
  // The low byte holds the primary result code and extended codes add detail above it.
  // SQLITE_BUSY_SNAPSHOT is 517 = 2 * 256 + 5, which masks to 5, SQLITE_BUSY, and so counts as
  // Unavailable.
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Outcome::Ok;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    // A settings table with other columns makes the prepared statements fail with this code, so
    // such a file is treated as not ours.
    case SQLITE_ERROR:
      return Outcome::Corrupt;
    default:
      return Outcome::Unavailable;
  }
}

// Joins the general text for the code with the connection's own message, and drops the second when
// both are the same, as with "database is locked".
std::string Describe(sqlite3* handle, int code) {
  std::string text = sqlite3_errstr(code);
  if (handle == nullptr) return text;
  const char* detail = sqlite3_errmsg(handle);
  if (detail != nullptr && text != detail) {
    text += ": ";
    text += detail;
  }
  return text;
}

// Owns one prepared statement and finalizes it on scope exit. When preparing fails, the pointer
// stays null, which sqlite3_finalize accepts, so Code() must be checked before stepping.
class Statement {
 public:
  Statement(sqlite3* handle, const char* sql) { code_ = sqlite3_prepare_v2(handle, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* Get() const { return stmt_; }
  int Code() const { return code_; }
  // Nulls the member while handing the statement over, so the destructor does not finalize what
  // the caller now owns.
  sqlite3_stmt* Release() { return std::exchange(stmt_, nullptr); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

// Runs a fixed statement to the end; the first column of the first row lands in firstText.
int RunFixed(sqlite3* handle, const char* sql, std::string* firstText = nullptr) {
  // Success is SQLITE_DONE, not SQLITE_OK, because the result comes from the last step. If no row
  // arrives, firstText keeps its old content.
  Statement statement(handle, sql);
  if (statement.Code() != SQLITE_OK) return statement.Code();
  int code = sqlite3_step(statement.Get());
  if (code == SQLITE_ROW && firstText != nullptr) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
    *firstText = text != nullptr ? text : "";
  }
  while (code == SQLITE_ROW) code = sqlite3_step(statement.Get());
  return code;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // size. Using the count keeps any zero bytes inside the text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  const char* data = text.empty() ? "" : text.data();
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so the viewed text must stay
  // alive until Execute has stepped the statement and cleared its bindings.
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  // Appends to the file name without a path separator: "settings.db" and "-wal" give
  // "settings.db-wal".
  result += std::string(suffix);
  return result;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload reports false instead of throwing when the file's status cannot be
  // read.
  return std::filesystem::exists(file, error);
}

// Finds an unused name so that the rename does not replace an earlier moved database. At second
// 1000 it tries "settings.db.corrupt-1000", then "settings.db.corrupt-1000-1", then "-2" in place
// of "-1".
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + std::to_string(seconds));
  std::filesystem::path candidate = base;
  for (int counter = 1; Exists(candidate); ++counter) {
    candidate = WithSuffix(base, "-" + std::to_string(counter));
  }
  return candidate;
}

// The journal files travel with the database so the pair can still be looked at together.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& target) {
  std::error_code error;
  // The database goes first: if it cannot be moved, the journal files stay beside it and OpenFile
  // gives up without creating a new database.
  std::filesystem::rename(file, target, error);
  if (error) {
    Log::Error("settings: could not move the corrupt database " + file.string() + " to " + target.string() + ": " +
               error.message());
    return false;
  }
  for (const char* sidecar : kSidecars) {
    const std::filesystem::path from = WithSuffix(file, sidecar);
    if (!Exists(from)) continue;
    std::filesystem::rename(from, WithSuffix(target, sidecar), error);
    if (!error) continue;
    Log::Warning("settings: could not move " + from.string() + ": " + error.message());
    // A journal that cannot be moved is deleted instead, because under its old name SQLite would
    // take it as belonging to the fresh database.
    std::filesystem::remove(from, error);
  }
  return true;
}

// A default-constructed Attempt means success, which is why the steps below end with an empty
// return; reason is filled on failure.
struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
};

// Copies the message into a string at once, so it outlives the connection that Connect closes when
// it returns early.
Attempt Failed(sqlite3* handle, int code) { return {Classify(code), Describe(handle, code)}; }

using ValueMap = std::map<std::string, SettingsStore::Value, std::less<>>;

void ReadRow(sqlite3_stmt* stmt, ValueMap& values) {
  std::string key = ColumnText(stmt, 0);
  if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(stmt, 1);
    // SQLite integers have 64 bits, but Value holds an int. A stored 3000000000 exceeds
    // 2147483647, so it is logged and skipped rather than cut down to a wrong number.
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      values.insert_or_assign(std::move(key), static_cast<int>(number));
      return;
    }
    Log::Warning("settings: value of '" + key + "' is out of range; ignored");
    return;
  }
  if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
    values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
    return;
  }
  Log::Warning("settings: '" + key + "' holds neither a number nor a text; ignored");
}

// Rows read before a failing step remain in values, so Connect passes a local map and discards it
// on failure.
Attempt ReadAll(sqlite3* handle, ValueMap& values) {
  Statement select(handle, kSelectAll);
  if (select.Code() != SQLITE_OK) return Failed(handle, select.Code());
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select.Get())) == SQLITE_ROW) ReadRow(select.Get(), values);
  if (code != SQLITE_DONE) return Failed(handle, code);
  return {};
}

Attempt Prepare(sqlite3* handle, const char* sql, sqlite3_stmt*& target) {
  Statement statement(handle, sql);
  if (statement.Code() != SQLITE_OK) return Failed(handle, statement.Code());
  target = statement.Release();
  return {};
}

}  // namespace

// One open connection with its three reusable writes. SQLite holds a pointer to this object for
// the busy handler, so it must keep its address; moving the unique_ptr that owns it does not
// change that.
struct SettingsStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsertInt = nullptr;
  sqlite3_stmt* upsertText = nullptr;
  sqlite3_stmt* erase = nullptr;
  // Set when a statement gave up waiting for another process's lock: from then on statements
  // fail at once instead of each waiting out the time-out again (a write, then the checkpoints
  // at quit), until one gets through.
  bool stalled = false;
  long timeouts = 0;

  static Attempt Connect(const std::filesystem::path& file, std::unique_ptr<Db>& db, ValueMap& values);
  Attempt Configure();
  Attempt UseWriteAheadLog();
  Attempt EnsureTable();

  static int OnBusy(void* self, int attempt) {
    auto& db = *static_cast<Db*>(self);
    // Returning 0 tells SQLite to stop retrying, and the statement then fails with SQLITE_BUSY.
    if (db.stalled) return 0;
    // SQLite passes the number of earlier calls for the same lock. Calls 0 to 99 sleep 5 ms each;
    // call 100 reaches 100 * 5 = 500 and gives up.
    if (attempt * kBusyPollMs >= kBusyTimeoutMs) {
      db.stalled = true;
      ++db.timeouts;
      Log::Warning("settings: the database is locked by another process; statements fail at once until it is free");
      return 0;
    }
    sqlite3_sleep(kBusyPollMs);
    return 1;
  }

  // Any statement that gets through shows the lock is gone.
  int Track(int code) {
    if (Classify(code) == Outcome::Ok) stalled = false;
    return code;
  }

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has some. Null pointers are accepted, so a half-built Db can be destroyed too.
    sqlite3_finalize(upsertInt);
    sqlite3_finalize(upsertText);
    sqlite3_finalize(erase);
    sqlite3_close(handle);
  }

  int Checkpoint() {
    // TRUNCATE copies the whole log into the database and cuts the log file to zero length. It
    // waits through the busy handler, so a lock can delay it up to the time-out.
    return Track(sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
  }

  // Steps a prepared write once and makes it ready for the next call.
  int Execute(sqlite3_stmt* stmt) {
    // The step's code is kept before the reset, and clearing the bindings drops the pointers into
    // the caller's text.
    const int code = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return Track(code);
  }

  int StoreInt(std::string_view key, int value) {
    BindText(upsertInt, 1, key);
    sqlite3_bind_int64(upsertInt, 2, value);
    return Execute(upsertInt);
  }

  int StoreText(std::string_view key, std::string_view value) {
    BindText(upsertText, 1, key);
    BindText(upsertText, 2, value);
    return Execute(upsertText);
  }

  int Erase(std::string_view key) {
    BindText(erase, 1, key);
    return Execute(erase);
  }
};

// One try at the file: open, configure, verify, prepare the writes and read every row.
Attempt SettingsStore::Db::Connect(const std::filesystem::path& file, std::unique_ptr<Db>& db, ValueMap& values) {
  // Everything is built in locals and handed over at the end, so a failed try leaves db and values
  // untouched. Its connection is closed on return, before OpenFile renames the file.
  auto fresh = std::make_unique<Db>();
  const int code = sqlite3_open_v2(file.c_str(), &fresh->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually supplies a handle even when opening fails; it provides the message here and is
  // closed by the destructor.
  if (code != SQLITE_OK) return Failed(fresh->handle, code);
  Attempt step = fresh->Configure();
  if (step.outcome != Outcome::Ok) return step;
  const std::pair<const char*, sqlite3_stmt**> writes[] = {
      {kUpsertInt, &fresh->upsertInt}, {kUpsertText, &fresh->upsertText}, {kDelete, &fresh->erase}};
  for (const auto& [sql, target] : writes) {
    step = Prepare(fresh->handle, sql, *target);
    if (step.outcome != Outcome::Ok) return step;
  }
  ValueMap loaded;
  step = ReadAll(fresh->handle, loaded);
  if (step.outcome != Outcome::Ok) return step;
  db = std::move(fresh);
  values = std::move(loaded);
  return {};
}

Attempt SettingsStore::Db::Configure() {
  // Installed first so that the statements below wait for a lock instead of failing on first
  // contact.
  sqlite3_busy_handler(handle, &Db::OnBusy, this);
  Attempt step = UseWriteAheadLog();
  if (step.outcome != Outcome::Ok) return step;
  int code = Track(RunFixed(handle, "PRAGMA synchronous=NORMAL"));
  if (code != SQLITE_DONE) return Failed(handle, code);
  std::string check;
  code = Track(RunFixed(handle, "PRAGMA quick_check", &check));
  if (code != SQLITE_DONE) return Failed(handle, code);
  // A healthy file yields the single row "ok"; otherwise the first row describes a problem and
  // becomes the reason. The statement itself ends with SQLITE_DONE in both cases, so the text must
  // be compared.
  if (check != "ok") return {Outcome::Corrupt, "quick_check: " + check};
  return EnsureTable();
}

// WAL needs the -wal and -shm files beside the database and no other connection on the old
// rollback journal. Without it the store is still read, and written whenever the file lets it,
// only with a slower journal; losing the progress over the journal would be worse.
Attempt SettingsStore::Db::UseWriteAheadLog() {
  std::string mode;
  const int code = Track(RunFixed(handle, "PRAGMA journal_mode=WAL", &mode));
  if (code == SQLITE_DONE && mode == "wal") return {};
  if (Classify(code) == Outcome::Corrupt) return Failed(handle, code);
  const std::string reason = code == SQLITE_DONE ? "the journal stays '" + mode + "'" : Describe(handle, code);
  Log::Warning("settings: cannot switch to the WAL journal (" + reason +
               "); the store is read and written with its old journal");
  return {};
}

// A store that cannot be written (a read-only file, another process's lock) is still read when
// its table exists: creating it is only needed on a fresh file.
Attempt SettingsStore::Db::EnsureTable() {
  // Preparing alone resolves the table and its columns without reading a row. If a table exists
  // with other columns, the CREATE does nothing and succeeds, and the mismatch then surfaces when
  // Connect prepares the writes.
  Statement probe(handle, kSelectAll);
  if (probe.Code() == SQLITE_OK) return {};
  const int code = Track(RunFixed(handle, kCreateTable));
  if (code != SQLITE_DONE) return Failed(handle, code);
  return {};
}

namespace {

// The file read without writing anything: first as it stands (its journal included), then, when
// even that needs a write (the shared-memory file of a WAL database), as an immutable file. A
// file without the table yet (just created, never written) reads as empty.
Attempt ReadOnly(const std::filesystem::path& file, ValueMap& values) {
  Attempt last;
  for (const bool immutable : {false, true}) {
    sqlite3* handle = nullptr;
    char* uri = sqlite3_mprintf("file:%q%s", file.c_str(), immutable ? "?immutable=1" : "");
    const int code = sqlite3_open_v2(uri, &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    if (code == SQLITE_OK) {
      ValueMap loaded;
      Statement probe(handle, kSelectAll);
      const bool noTable = probe.Code() != SQLITE_OK && sqlite3_errmsg(handle) != nullptr &&
                           std::string_view(sqlite3_errmsg(handle)).starts_with("no such table");
      last = noTable ? Attempt{} : ReadAll(handle, loaded);
      if (last.outcome == Outcome::Ok) {
        sqlite3_close(handle);
        values = std::move(loaded);
        return last;
      }
    } else {
      last = Failed(handle, code);
    }
    sqlite3_close(handle);
  }
  return last;
}

}  // namespace

SettingsStore::SettingsStore() = default;

// The destructor body runs before the members are destroyed, so db_ is still open for this last
// checkpoint.
SettingsStore::~SettingsStore() { Checkpoint(); }

// The constructor is private, so std::make_unique cannot reach it.
std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

// Returns a usable store in all cases: when the folder or the database fails, the result works
// from memory and the log says so.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& folder) {
  auto store = InMemory();
  if (folder.empty()) return store;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("settings: cannot create the folder " + folder.string() + " (" + error.message() +
               "); settings are kept in memory only this session");
    return store;
  }
  store->path_ = folder / kFileName;
  store->Load();
  return store;
}

void SettingsStore::Load() {
  if (OpenFile(path_)) {
    if (readOnly_) return;
    Log::Info("settings: " + path_.string() + " opened with " + std::to_string(values_.size()) + " keys");
    return;
  }
  Log::Error("settings: no usable database at " + path_.string() + "; settings are kept in memory only this session");
  path_.clear();
}

bool SettingsStore::OpenFile(const std::filesystem::path& file) {
  Attempt first = Db::Connect(file, db_, values_);
  if (first.outcome == Outcome::Ok) return true;
  if (first.outcome == Outcome::Unavailable) {
    // A read-only folder, a file-size limit, a full disk: the progress in the file is still the
    // player's, so it is read and kept for this run rather than replaced by defaults.
    const Attempt read = ReadOnly(file, values_);
    if (read.outcome == Outcome::Ok) {
      readOnly_ = true;
      Log::Warning("settings: " + file.string() + " cannot be written (" + first.reason + "); its " +
                   std::to_string(values_.size()) +
                   " keys are read and kept for this session, but nothing will be saved");
      return true;
    }
    Log::Error("settings: cannot open " + file.string() + ": " + first.reason);
    return false;
  }
  const std::filesystem::path target = FreeCorruptName(file);
  if (!MoveAside(file, target)) return false;
  Log::Error("settings: database " + file.string() + " is corrupt (" + first.reason + "); moved it to " +
             target.string() + " and started a fresh one");
  Attempt second = Db::Connect(file, db_, values_);
  if (second.outcome == Outcome::Ok) return true;
  Log::Error("settings: cannot start a fresh database at " + file.string() + ": " + second.reason);
  return false;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted. After SetString("lives", "3"), GetInt("lives", 5) returns 5, while
  // HasKey still reports the key.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, Value(value)); }

void SettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, Value(std::string(value))); }

void SettingsStore::Write(std::string_view key, const Value& value) {
  const auto it = values_.find(key);
  // Equality covers the type as well as the content, so replacing 1 with "1" is written. A key in
  // unsaved_ is not skipped even when memory already matches, since the disk may differ.
  if (it != values_.end() && it->second == value && !unsaved_.contains(key)) return;
  // Memory changes before the disk is tried, so reads see the new value even if the statement
  // fails.
  values_.insert_or_assign(std::string(key), value);
  if (!db_) return;
  const int* number = std::get_if<int>(&value);
  const int code = number != nullptr ? db_->StoreInt(key, *number) : db_->StoreText(key, std::get<std::string>(value));
  Settle(key, code, "writing", "; the value lasts until the game closes unless a later write of it succeeds");
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // A key gone from memory may still be on disk after a failed delete; its mark in unsaved_ lets
  // another call try again.
  if (it == values_.end() && !unsaved_.contains(key)) return;
  if (it != values_.end()) values_.erase(it);
  if (!db_) return;
  Settle(key, db_->Erase(key), "deleting", "");
}

void SettingsStore::Settle(std::string_view key, int code, std::string_view what, std::string_view consequence) {
  // A finished write or delete steps to SQLITE_DONE, also when the delete matched no row, so that
  // still counts as a write.
  if (code != SQLITE_DONE) {
    Log::Error("settings: " + std::string(what) + " '" + std::string(key) + "' failed (" + Describe(db_->handle, code) +
               ")" + std::string(consequence));
    unsaved_.emplace(key);
    return;
  }
  if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  ++writes_;
}

long SettingsStore::LockTimeouts() const { return db_ ? db_->timeouts : 0; }

void SettingsStore::Checkpoint() {
  if (!db_) return;
  const int code = db_->Checkpoint();
  // This call reports SQLITE_OK on success, unlike the stepped statements. After a failure,
  // committed writes stay in the log for a later checkpoint.
  if (code != SQLITE_OK) {
    Log::Warning("settings: checkpoint failed (" + Describe(db_->handle, code) + ")");
  }
}

}  // namespace engine
