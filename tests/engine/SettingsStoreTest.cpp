/*
 * Exercises a key-value store that keeps ints and texts in an SQLite file and serves them from
 * memory. The usual course is to change values through one store, let it close or die, and open
 * another on the same folder to learn what reached the disk. WriteCount tells a change that was
 * stored from one that was skipped or failed. Failures are brought about from outside the store:
 * by triggers, locks from a second connection, limits in a child process, or bytes written over
 * the file. The last part runs the store with no file at all.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// A folder of its own for every test, gone afterwards.
class TempFolder {
 public:
  // The process id keeps parallel runs apart and the counter keeps folders within one run apart.
  // Only leftovers are removed here: the folder itself is not created, so a test that puts a file
  // in it before opening a store has to make it first.
  TempFolder() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("solitaire-settings-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
  }
  // The error code form does not throw, which matters in a destructor. Forked children end by
  // _exit or SIGKILL and never get here, so they leave the folder to the parent.
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path Db() const { return path_ / "settings.db"; }

 private:
  fs::path path_;
};

// Finds the databases that were moved aside. The -wal and -shm files that may go with one are left
// out, so each moved database counts once. The folder must exist, or the iterator throws.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Each call makes a new store on the same folder, so it starts from what the disk holds, not
  // from another store's memory.
  std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(folder_.Path()); }

  // Destroyed after the locals of the test body, so the stores are closed before their folder is
  // removed.
  TempFolder folder_;
};

// The inner block closes the first store, so the values below can only come from the file.
TEST_F(SettingsStoreTest, IntsAndTextsSurviveReopen) {
  {
    auto store = Open();
    EXPECT_EQ(store->Path(), folder_.Db());
    store->SetInt("Level", 12);
    store->SetInt("numberCoin", -40);
    store->SetInt("big", 2147483647);
    store->SetString("name", "Player One");
    store->SetString("blank", "");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Level"), 12);
  EXPECT_EQ(store->GetInt("numberCoin"), -40);
  EXPECT_EQ(store->GetInt("big"), 2147483647);
  EXPECT_EQ(store->GetString("name"), "Player One");
  EXPECT_TRUE(store->HasKey("blank"));
  EXPECT_EQ(store->GetString("blank", "fallback"), "");
  EXPECT_EQ(store->All().size(), 5u);
}

// A value is not converted between kinds: the int 3 read as text gives the caller's default, not
// "3".
TEST_F(SettingsStoreTest, MissingKeyOrOtherKindGivesDefault) {
  auto store = Open();
  store->SetInt("count", 3);
  store->SetString("label", "gold");
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  EXPECT_EQ(store->GetString("missing", "none"), "none");
  EXPECT_EQ(store->GetString("count", "not text"), "not text");
  EXPECT_EQ(store->GetInt("label", -1), -1);
}

// A key has one kind at a time. A row has a column for each kind, so a write that left the other
// column filled would bring the old value back on reopening.
TEST_F(SettingsStoreTest, OverwriteChangesKindAndThePreviousKindIsGoneAfterReopen) {
  {
    auto store = Open();
    store->SetString("becomesInt", "old text");
    store->SetInt("becomesInt", 5);
    store->SetInt("becomesText", 8);
    store->SetString("becomesText", "new text");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("becomesInt", -1), 5);
  EXPECT_EQ(store->GetString("becomesInt", "default"), "default");
  EXPECT_EQ(store->GetString("becomesText"), "new text");
  EXPECT_EQ(store->GetInt("becomesText", -1), -1);
}

TEST_F(SettingsStoreTest, DeletedKeyStaysDeletedAfterReopen) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->SetInt("dropped", 2);
    store->DeleteKey("dropped");
    // Asked before closing for the copy in memory, and again after reopening for the file.
    EXPECT_FALSE(store->HasKey("dropped"));
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("dropped"));
  EXPECT_EQ(store->GetInt("kept"), 1);
}

// Each text is used both as a key and as a value; SQL built from them would break or drop rows.
TEST_F(SettingsStoreTest, HostileTextsAreStoredLiterally) {
  // The text with a NUL inside needs its length of 10 spelled out; built from the literal alone it
  // would end after "nul".
  const std::vector<std::string> texts = {
      "'; DROP TABLE settings; --",   "it's \"quoted\"",          "semi;colon;", "?1 ?2 :name @x $y", "percent %s %d",
      std::string("nul\0inside", 10), "caf\xc3\xa9 \xe2\x99\xa0",
  };
  {
    auto store = Open();
    // An unrelated row, to show that none of the texts harmed the rest of the table.
    store->SetInt("canary", 77);
    for (const std::string& text : texts) {
      store->SetString(text, text);
    }
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("canary"), 77);
  EXPECT_EQ(store->All().size(), texts.size() + 1);
  for (const std::string& text : texts) {
    EXPECT_EQ(store->GetString(text, "<missing>"), text);
  }
}

// The count goes up only for a change that alters what is stored. Two first writes give 2,
// repeating them or deleting an unknown key adds nothing, and the three real changes after that
// lead to 5.
TEST_F(SettingsStoreTest, WritingTheStoredValueAgainIsSkipped) {
  auto store = Open();
  store->SetInt("Level", 4);
  store->SetString("name", "ann");
  ASSERT_EQ(store->WriteCount(), 2);

  store->SetInt("Level", 4);
  store->SetString("name", "ann");
  store->DeleteKey("never-set");
  EXPECT_EQ(store->WriteCount(), 2);

  store->SetInt("Level", 5);
  EXPECT_EQ(store->WriteCount(), 3);
  // Same digits, other kind: a real change.
  store->SetString("Level", "5");
  EXPECT_EQ(store->WriteCount(), 4);
  store->DeleteKey("name");
  EXPECT_EQ(store->WriteCount(), 5);
}

TEST_F(SettingsStoreTest, ValuesLoadedFromDiskCountAsStored) {
  // This temporary store closes at the end of the statement, before the next one opens.
  Open()->SetInt("Level", 9);
  auto store = Open();
  store->SetInt("Level", 9);
  // The count belongs to one store object and starts at zero, so 0 means the loaded value was
  // recognised as the same.
  EXPECT_EQ(store->WriteCount(), 0);
}

// The disk refuses every change to the table for as long as the guard lives (a full disk, an
// I/O error): another connection installs triggers that abort each statement.
class RefusingDisk {
 public:
  // The triggers are stored in the file, so they bind the store's own connection as well. The
  // settings table must already be there: open a store on the file before making this guard.
  // Reading is not affected.
  explicit RefusingDisk(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    for (const char* action : {"INSERT", "UPDATE", "DELETE"}) {
      const std::string sql = std::string("CREATE TRIGGER refuse_") + action + " BEFORE " + action +
                              " ON settings BEGIN SELECT RAISE(ABORT, 'disk refused'); END";
      sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
  }
  // The triggers would outlast this connection, so they are dropped before it closes.
  ~RefusingDisk() {
    for (const char* action : {"INSERT", "UPDATE", "DELETE"}) {
      const std::string sql = std::string("DROP TRIGGER refuse_") + action;
      sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db_);
  }
  RefusingDisk(const RefusingDisk&) = delete;
  RefusingDisk& operator=(const RefusingDisk&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// The change is applied several times to one store. The expectation is given a newly opened store,
// so it judges the file and not the memory of the store that made the change.
struct RetryCase {
  const char* what;
  std::function<void(SettingsStore&)> change;
  std::function<void(const SettingsStore&)> expectOnDisk;
};

TEST_F(SettingsStoreTest, AChangeThatFailedOnDiskIsRetriedByTheSameChange) {
  const RetryCase cases[] = {
      {"int", [](SettingsStore& s) { s.SetInt("Level", 7); },
       [](const SettingsStore& s) { EXPECT_EQ(s.GetInt("Level"), 7); }},
      {"text", [](SettingsStore& s) { s.SetString("Level", "seven"); },
       [](const SettingsStore& s) { EXPECT_EQ(s.GetString("Level"), "seven"); }},
      {"delete", [](SettingsStore& s) { s.DeleteKey("Level"); },
       [](const SettingsStore& s) { EXPECT_FALSE(s.HasKey("Level")); }},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so that every change starts from a stored Level of 1.
    TempFolder folder;
    auto store = SettingsStore::Open(folder.Path());
    store->SetInt("Level", 1);
    ASSERT_EQ(store->WriteCount(), 1);
    {
      engine::LogCapture log;
      RefusingDisk refusing(folder.Db());
      c.change(*store);
      EXPECT_TRUE(log.ContainsError("failed"));
      // A refused write is not counted.
      EXPECT_EQ(store->WriteCount(), 1);
      ASSERT_EQ(SettingsStore::Open(folder.Path())->GetInt("Level"), 1) << "the disk still has the old value";
    }

    // The guard is gone by now. The new value may already be in memory, so the decision to skip
    // has to rest on what reached the disk; otherwise this call would do nothing and the change
    // would be lost.
    c.change(*store);

    EXPECT_EQ(store->WriteCount(), 2);
    c.expectOnDisk(*SettingsStore::Open(folder.Path()));
    c.change(*store);
    EXPECT_EQ(store->WriteCount(), 2) << "once stored, the same change is skipped again";
  }
}

// The game may be killed at any moment (task switcher, out of memory): nothing is closed or
// checkpointed, so every write has to be in the journal already.
TEST_F(SettingsStoreTest, EveryWriteSurvivesKillWithoutClose) {
  constexpr int kKeys = 200;
  // The store is opened after the fork, in the child only, because an SQLite connection must not
  // be carried into another process.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Open();
    // Exit codes tell the failures apart: 2 is a store without a file, 3 a write that did not
    // count, 4 a child that outlived the kill.
    if (store->Path().empty()) _exit(2);
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2 == 0) {
        store->SetInt("int" + std::to_string(i), i * 3);
      } else {
        store->SetString("text" + std::to_string(i), "value " + std::to_string(i));
      }
    }
    if (store->WriteCount() != kKeys) _exit(3);
    // SIGKILL cannot be caught, so no destructor runs and the store gets no chance to close or
    // checkpoint.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The writes must come back from the journal, not from a checkpoint at close.
  const fs::path wal = fs::path(folder_.Db()) += "-wal";
  // Looked at before the store is opened again, since opening and closing may move the journal
  // into the database and remove it.
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_GT(fs::file_size(wal), 0u);

  auto store = Open();
  EXPECT_EQ(store->All().size(), static_cast<size_t>(kKeys));
  for (int i = 0; i < kKeys; ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(store->GetInt("int" + std::to_string(i), -1), i * 3) << i;
    } else {
      EXPECT_EQ(store->GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
  }
}

// [SECTION] Other processes on the same database

// A second connection, the way another copy of the game or an older build would hold the file.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  // Closing also rolls back a transaction that is still open, which is how the tests below let go
  // of a lock.
  ~OtherConnection() { sqlite3_close(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  // A failed ASSERT here returns from this method only; the test is marked as failed but goes on.
  void Run(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SettingsStoreTest, AStoreLockedByAnotherProcessWaitsOnceThenWritesWhenFree) {
  Open()->SetInt("Level", 4);
  auto other = std::make_unique<OtherConnection>(folder_.Db());
  // Takes the write lock at once, without writing anything, and keeps it until the connection
  // closes. In WAL mode others can still read.
  other->Run("BEGIN IMMEDIATE");
  auto store = Open();
  ASSERT_EQ(store->GetInt("Level"), 4) << "a writer elsewhere does not stop the store from reading";
  {
    engine::LogCapture log;
    // Three writes and three checkpoints meet the lock, yet only the first may wait for it. A wait
    // at each would hold the game up six times over.
    store->SetInt("Level", 5);
    store->SetString("name", "ann");
    store->SetInt("numberCoin", 30);
    // Quit checkpoints up to three times (the program, the engine, the store itself).
    store->Checkpoint();
    store->Checkpoint();
    store->Checkpoint();
    EXPECT_EQ(store->LockTimeouts(), 1) << "one wait for the lock, not one per statement";
    EXPECT_TRUE(log.Contains("locked by another process", engine::LogLevel::Warning));
    EXPECT_EQ(store->WriteCount(), 0);
    EXPECT_EQ(store->GetInt("Level"), 5) << "the game goes on with the new values in memory";
  }
  other.reset();

  // Both values equal those already in memory. They are written all the same because the earlier
  // attempts did not reach the disk.
  store->SetInt("numberCoin", 30);
  store->SetInt("Level", 5);
  EXPECT_EQ(store->WriteCount(), 2) << "a write that failed on the lock is retried by the same write";
  auto reread = Open();
  EXPECT_EQ(reread->GetInt("Level"), 5);
  EXPECT_EQ(reread->GetInt("numberCoin"), 30);
  EXPECT_FALSE(reread->HasKey("name")) << "not written again yet";
}

// An older build (or a tool) holds the file open on the rollback journal, so it cannot switch to
// WAL: the progress in it must still be read, and written once the other side lets go.
TEST_F(SettingsStoreTest, AStoreThatCannotSwitchToWalIsStillReadAndWritten) {
  // SQLite creates a missing file but not a missing folder.
  fs::create_directories(folder_.Path());
  auto other = std::make_unique<OtherConnection>(folder_.Db());
  other->Run("PRAGMA journal_mode=DELETE");
  other->Run("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, svalue TEXT)");
  other->Run("INSERT INTO settings VALUES('Level', 7, NULL), ('name', NULL, 'bo')");
  // BEGIN alone locks nothing. The SELECT after it takes a shared lock that lasts as long as the
  // transaction, and changing the journal mode needs the file to itself.
  other->Run("BEGIN");
  other->Run("SELECT count(*) FROM settings");

  engine::LogCapture log;
  auto store = Open();
  EXPECT_TRUE(log.Contains("cannot switch to the WAL journal", engine::LogLevel::Warning));
  EXPECT_FALSE(log.ContainsError("memory only"));
  EXPECT_EQ(store->Path(), folder_.Db());
  EXPECT_EQ(store->GetInt("Level"), 7);
  EXPECT_EQ(store->GetString("name"), "bo");
  other.reset();

  store->SetInt("Level", 8);
  EXPECT_EQ(store->WriteCount(), 1);
  // Closed first, so that the next store reads the value from the file.
  store.reset();
  EXPECT_EQ(Open()->GetInt("Level"), 8);
}

// A file-size limit (as a read-only folder would) stops every write of the database, its journal
// and its shared-memory file; the progress in the file is still read and serves the session, with
// a warning that nothing will be saved, and the file is left as it was. Run in a child process,
// which alone takes the limit.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsReadAndKeptForTheSession) {
  {
    auto store = Open();
    store->SetInt("Level", 7);
    store->SetString("name", "ann");
  }
  // A limit of 0 stops any write to a file. With 8192, writes within the first 8 KiB still
  // succeed, so the store meets the failure at a later point.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{8192}}) {
    SCOPED_TRACE(limit);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The signal for exceeding the limit ends the process by default. Once it is ignored, the
      // write returns an error that the store can handle.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit size{limit, limit};
      // Exit code 10 means the limit could not be set, so the case itself never ran.
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(10);
      engine::Log::SetQuiet(true);
      engine::LogCapture log;
      auto store = Open();
      if (store->GetInt("Level") != 7) _exit(1);
      if (store->GetString("name") != "ann") _exit(2);
      if (!store->IsReadOnly()) _exit(3);
      if (!log.Contains("nothing will be saved", engine::LogLevel::Warning)) _exit(4);
      store->SetInt("Level", 8);
      if (store->GetInt("Level") != 8) _exit(5);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: Level, 2: name, 3: not read-only, 4: no warning, 5: memory write";
    // The parent has no limit, so it reads the file in the ordinary way: the 8 was held only in
    // the child's memory.
    EXPECT_EQ(Open()->GetInt("Level"), 7) << "nothing was saved";
    EXPECT_TRUE(CorruptCopies(folder_.Path()).empty()) << "a file that cannot be written is not damaged";
  }
}

// Several copies of the game started at the same moment on a folder that has no store yet.
TEST_F(SettingsStoreTest, CopiesStartedTogetherOnAFreshFolderAllOpenTheStore) {
  constexpr int kCopies = 8;
  // Nothing is ever written to this pipe. A read blocks until every copy of the write end is
  // closed and then returns 0, which releases all the waiting children together.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child != 0) {
      children.push_back(child);
      continue;
    }
    // The child inherited the write end too; while it kept that open, its own read would never
    // end.
    close(gate[1]);
    char byte = 0;
    // Every copy waits at the gate until the parent closes it, then all race for the new file.
    while (read(gate[0], &byte, 1) > 0) {
    }
    engine::Log::SetQuiet(true);
    auto store = Open();
    // A key for each copy, so the parent can tell whose write is missing.
    store->SetInt("copy" + std::to_string(i), i + 1);
    _exit(store->Path().empty() ? 2 : store->WriteCount() == 1 ? 0 : 3);
  }
  close(gate[0]);
  // Opens the gate. It has to come before the waiting below, or parent and children would wait for
  // each other forever.
  close(gate[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: memory only, 3: its write failed";
  }
  auto store = Open();
  for (int i = 0; i < kCopies; ++i) {
    EXPECT_EQ(store->GetInt("copy" + std::to_string(i)), i + 1) << i;
  }
}

// [SECTION] Damaged databases

void WriteGarbage(const fs::path& file) {
  // Truncating lets this replace a working database as well as create a new file. The text takes
  // the place of the header by which SQLite recognises its files.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string text;
  while (text.size() < 4096) text += "not a database ";
  out.write(text.data(), 4096);
}

void Exec(sqlite3* db, const char* sql) {
  // A failure returns from this helper only. The damage test asks HasFatalFailure afterwards for
  // that reason.
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Gives -1 both for an SQL error and for an empty result. Callers check the range of the value,
// which catches either.
int QueryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int value = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    value = sqlite3_column_int(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return value;
}

// A table scan never touches the key index, so only an integrity check finds this damage; the
// first write would then fail.
void DamageKeyIndex(const fs::path& file) {
  {
    // The store closes at the end of the block. As the last connection it moves the journal into
    // the database file, so the pages damaged below are the ones in use.
    auto store = SettingsStore::Open(file.parent_path());
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const int pageSize = QueryInt(db, "PRAGMA page_size");
  const int indexPage =
      QueryInt(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'settings'");
  // Closed before the raw write, so SQLite does not have the file open while its bytes change.
  sqlite3_close(db);
  ASSERT_GT(pageSize, 0);
  // Page 1 holds the file header and the schema. Overwriting that would be a different kind of
  // damage from the one wanted here.
  ASSERT_GT(indexPage, 1);
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  // Pages are numbered from 1: with 4096-byte pages, page 3 starts at byte 8192.
  io.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize);
  const std::string junk(static_cast<size_t>(pageSize), '\x7f');
  io.write(junk.data(), pageSize);
}

// An SQLite file that is not ours (or from a layout we no longer read).
void WriteForeignSchema(const fs::path& file) {
  // The result is a sound database with a table of the expected name, so neither opening it nor an
  // integrity check finds fault; only its columns give it away.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  Exec(db, "CREATE TABLE settings(name TEXT, payload BLOB)");
  Exec(db, "INSERT INTO settings VALUES('a', x'00')");
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

// GoogleTest finds this by argument type and prints the name; without it the parameter would
// appear as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class SettingsStoreDamaged : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempFolder folder_;
};

TEST_P(SettingsStoreDamaged, IsMovedAsideAndAFreshDatabaseWorks) {
  // The damage is done before any store has had the chance to create the folder.
  fs::create_directories(folder_.Path());
  GetParam().damage(folder_.Db());
  // An ASSERT inside the damage function does not stop this test. Going on without the damage
  // would only report misleading failures.
  if (HasFatalFailure()) return;
  {
    engine::LogCapture capture;
    auto store = SettingsStore::Open(folder_.Path());
    EXPECT_TRUE(capture.ContainsError("corrupt"));
    EXPECT_EQ(store->Path(), folder_.Db());
    EXPECT_TRUE(store->All().empty());
    store->SetInt("Level", 3);
    store->SetString("name", "fresh");
    EXPECT_EQ(store->WriteCount(), 2);
  }
  EXPECT_EQ(CorruptCopies(folder_.Path()).size(), 1u);
  // The second start must find the new database in order: no further report of corruption, and the
  // values written after the first one was moved.
  engine::LogCapture capture;
  auto store = SettingsStore::Open(folder_.Path());
  EXPECT_FALSE(capture.ContainsError("corrupt"));
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetString("name"), "fresh");
}

// The generator turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, SettingsStoreDamaged,
                         ::testing::Values(DamageCase{"GarbageText", WriteGarbage},
                                           DamageCase{"DamagedKeyIndex", DamageKeyIndex},
                                           DamageCase{"ForeignSchema", WriteForeignSchema}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two bad starts in the same second must not overwrite the first copy.
TEST(SettingsStoreDamagedTwice, KeepsBothCopies) {
  TempFolder folder;
  fs::create_directories(folder.Path());
  WriteGarbage(folder.Db());
  SettingsStore::Open(folder.Path());
  // The first start left a fresh database under the usual name, and this spoils that one in turn.
  WriteGarbage(folder.Db());
  SettingsStore::Open(folder.Path());
  EXPECT_EQ(CorruptCopies(folder.Path()).size(), 2u);
}

// [SECTION] Memory only

struct MemoryCase {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const fs::path& folder)> make;
  bool logsError;
};

void PrintTo(const MemoryCase& memory, std::ostream* out) { *out << memory.name; }

class SettingsStoreMemoryOnly : public ::testing::TestWithParam<MemoryCase> {
 protected:
  TempFolder folder_;
};

TEST_P(SettingsStoreMemoryOnly, WorksWithoutAFile) {
  engine::LogCapture capture;
  auto store = GetParam().make(folder_.Path());
  EXPECT_EQ(capture.ContainsError("memory"), GetParam().logsError);
  EXPECT_TRUE(store->Path().empty());
  store->SetInt("Level", 2);
  store->SetString("name", "guest");
  // The key held a text until now; changing its kind has to work in memory as it does on disk.
  store->SetInt("name", 6);
  store->DeleteKey("Level");
  store->Checkpoint();
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_EQ(store->GetInt("name"), 6);
  // Only writes to a file count, so changes that took effect in memory leave this at zero.
  EXPECT_EQ(store->WriteCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    , SettingsStoreMemoryOnly,
    ::testing::Values(MemoryCase{"InMemory", [](const fs::path&) { return SettingsStore::InMemory(); }, false},
                      MemoryCase{"EmptyFolder", [](const fs::path&) { return SettingsStore::Open(""); }, false},
                      // A plain file where a folder is needed: the folder can never be made.
                      MemoryCase{"FolderCannotBeMade",
                                 [](const fs::path& folder) {
                                   fs::create_directories(folder);
                                   // The temporary stream closes at the end of the statement, so
                                   // the file exists when the store tries to make a folder beneath
                                   // it. Unlike missing permissions, this obstacle stops every
                                   // user.
                                   std::ofstream(folder / "file") << "x";
                                   return SettingsStore::Open(folder / "file" / "data");
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
