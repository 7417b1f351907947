// The solitaire program itself, run as a child process the way CI and support run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/SettingsStore.h"
#include "support/GameHarness.h"
#include "support/Shell.h"

namespace {

// A status of -1 stands for a program that could not be started or did not exit normally, so it
// can never pass for success.
struct RunResult {
  int status = -1;
  std::string output;
  std::string errors;
};

// Reads bytes unchanged, since screenshots go through here too. A file that cannot be opened gives
// an empty string and no error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// `shell` comes before the program in the same shell command: variables, ulimit, traps. Under a
// file size limit the errors cannot go to a file: then they come with the output, on the pipe.
RunResult RunProgram(const std::string& arguments, const std::string& shell = "", bool errorsWithOutput = false) {
  testing_support::TempDir logs;
  const auto errors = logs.Path() / "stderr.txt";
  const std::string command = shell + " " + SOLITAIRE_BINARY + " " + arguments +
                              (errorsWithOutput ? std::string(" 2>&1") : " 2>" + errors.string());
  const testing_support::ShellRun run = testing_support::RunShell(command);
  RunResult result;
  result.status = run.status;
  result.output = run.output;
  result.errors = errorsWithOutput ? result.output : ReadFile(errors);
  return result;
}

TEST(Program, HeadlessStartUpReachesTheTitleAndKeepsTheStore) {
  testing_support::TempDir dir;
  const RunResult run = RunProgram("--headless --frames 30 --log-scenes --data-dir " + dir.Path().string());
  EXPECT_EQ(run.status, 0);
  // An exact match: the scene log is the only thing a run may print to its standard output.
  EXPECT_EQ(run.output, "Play\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.db"));
}

TEST(Program, ScreenshotWritesAPng) {
  testing_support::TempDir dir;
  const auto shot = dir.Path() / "shot.png";
  const RunResult run = RunProgram("--headless --frames 3 --fixed-step --data-dir " + dir.Path().string() +
                                   " --screenshot " + shot.string());
  EXPECT_EQ(run.status, 0);
  std::ifstream file(shot, std::ios::binary);
  // Zero-filled, so a missing or short file fails the comparison.
  std::array<char, 8> magic{};
  file.read(magic.data(), magic.size());
  // The first byte of a PNG signature is not text; the letters are bytes 1 to 3.
  EXPECT_EQ(std::string(magic.data() + 1, 3), "PNG");
}

TEST(Program, ReplayFileDrivesARun) {
  testing_support::TempDir dir;
  const auto replay = dir.Path() / "input.txt";
  // The last line is no event, and the run must still end with 0. The temporary stream closes at
  // the end of this statement, so the file is complete before the program starts.
  std::ofstream(replay) << "1 down 540 960\n2 move 600 960\n3 up 600 960\nnot a line\n";
  const RunResult run = RunProgram("--headless --frames 5 --fixed-step --data-dir " + dir.Path().string() +
                                   " --replay " + replay.string());
  EXPECT_EQ(run.status, 0);
}

TEST(Program, RefusesWhatItCannotRun) {
  testing_support::TempDir dir;
  const std::string store = " --data-dir " + dir.Path().string();
  EXPECT_NE(RunProgram("--headless --frames 3 --scene Nowhere" + store).status, 0);
  EXPECT_NE(RunProgram("--headless --frames 3 --replay /nonexistent/replay.txt" + store).status, 0);
  EXPECT_NE(RunProgram("--headless --frames 0" + store).status, 0);
  // This device never ends and never gives a newline, so the program has to refuse it without
  // trying to read it all.
  EXPECT_NE(RunProgram("--headless --frames 3 --replay /dev/zero" + store).status, 0);
}

// The value is a string and not a literal because one case builds 300 digits.
struct BadNumber {
  const char* option;
  std::string value;
  const char* reason;
};

// Numbers are plain decimal: anything else is refused before the game starts, with a message
// short enough to read.
TEST(Program, RefusesNumbersThatAreNotPlainDecimal) {
  const BadNumber cases[] = {
      {"--seed", "-1", "not a plain decimal number"},
      {"--seed", "18446744073709551616", "out of range (0 to 18446744073709551615)"},
      {"--seed", "0x5eed", "not a plain decimal number"},
      {"--frames", "010", "leading zero"},
      {"--frames", "0x10", "not a plain decimal number"},
      {"--frames", "+5", "not a plain decimal number"},
      {"--frames", "-5", "not a plain decimal number"},
      {"--frames", "0", "out of range (1 to 2147483647)"},
      {"--frames", "2147483648", "out of range"},
      {"--frames", std::string(300, '9'), "out of range"},
      {"--frames", "1e3", "not a plain decimal number"},
      {"--frames", "' 5'", "not a plain decimal number"},
      {"--monkey", "-3", "not a plain decimal number"},
      {"--monkey", "07", "leading zero"},
      {"--monkey", "0", "out of range (1 to 2147483647)"},
  };
  for (const BadNumber& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    testing_support::TempDir dir;
    const RunResult run =
        RunProgram("--headless " + std::string(c.option) + " " + c.value + " --data-dir " + dir.Path().string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(c.option), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_LT(run.errors.size(), 200u) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.db")) << "the game did not start";
  }
}

TEST(Program, DecimalNumbersMeanWhatTheySay) {
  testing_support::TempDir dir;
  const auto dump = dir.Path() / "state.json";
  // This seed is 2^64 - 1, the largest one accepted and the direct neighbour of the one refused
  // above.
  const RunResult run = RunProgram("--headless --fixed-step --frames 12 --seed 18446744073709551615 --data-dir " +
                                   dir.Path().string() + " --dump-state " + dump.string());
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto state = engine::ParseJson(ReadFile(dump));
  ASSERT_TRUE(state.has_value());
  // The dump is taken after the last frame, so its counter equals the number asked for.
  EXPECT_EQ((*state)["frame"], 12);
}

// Without a usable default folder the game still runs, says so, and keeps progress in memory.
TEST(Program, ADefaultDataFolderThatCannotBeMadeKeepsProgressInMemory) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "a-file";
  // A regular file where a folder is expected: no folder can be created beneath it, whatever the
  // user's rights.
  std::ofstream(file) << "x";
  // The variables are set through env for the child alone, so the environment of the test process
  // stays as it was. The HOME cases also unset XDG_DATA_HOME, which would otherwise take
  // precedence.
  const std::pair<const char*, std::string> cases[] = {
      {"no HOME", "env -u HOME -u XDG_DATA_HOME"},
      {"data home is a file", "env XDG_DATA_HOME=" + file.string()},
      {"HOME is a file", "env -u XDG_DATA_HOME HOME=" + file.string()},
  };
  for (const auto& [what, environment] : cases) {
    SCOPED_TRACE(what);
    // No --data-dir is passed here, unlike elsewhere, because the default folder is what is being
    // tested.
    const RunResult run = RunProgram("--headless --frames 3 --log-scenes", environment);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "Play\n");
    EXPECT_NE(run.errors.find("[warning] settings: no user data folder"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("memory only"), std::string::npos) << run.errors;
  }
}

// Pairs an option with the words the error message uses for its file.
struct OutputFile {
  const char* option;
  const char* what;
};

const OutputFile kOutputs[] = {{"--dump-state", "state dump"}, {"--screenshot", "screenshot"}};

TEST(Program, AFailedWriteToAFullDeviceFailsTheRun) {
  for (const OutputFile& output : kOutputs) {
    SCOPED_TRACE(output.option);
    testing_support::TempDir dir;
    // /dev/full can be opened, but each write to it fails as on a full disk. The failure therefore
    // shows only if the program checks its writes and not just the opening.
    const RunResult run =
        RunProgram("--headless --frames 2 --data-dir " + dir.Path().string() + " " + output.option + " /dev/full");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(std::string("cannot write the ") + output.what + " to /dev/full"), std::string::npos)
        << run.errors;
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    // Writing to a temporary file and renaming it over the target would leave a regular file here.
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is written, never replaced";
  }
}

// A full disk, as a file size limit of zero: the write fails, no empty or partial file is left,
// and a file from an earlier run keeps its content.
TEST(Program, AFailedWriteLeavesNoFileBehind) {
  for (const OutputFile& output : kOutputs) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(output.option) + (earlier ? " over an earlier file" : ""));
      // The store has a separate folder, so the listing of the output folder shows only what the
      // write left.
      testing_support::TempDir data;
      testing_support::TempDir out;
      const auto target = out.Path() / "result";
      if (earlier) std::ofstream(target) << "earlier";
      // Going past the size limit normally kills a process with SIGXFSZ. The trap ignores that
      // signal, the program inherits this, and the write returns an error it can report.
      const RunResult run = RunProgram(
          "--headless --frames 2 --data-dir " + data.Path().string() + " " + output.option + " " + target.string(),
          "trap '' XFSZ; ulimit -f 0;", true);
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.errors.find(std::string("cannot write the ") + output.what), std::string::npos) << run.errors;
      std::vector<std::string> left;
      // Lists the whole folder and does not just test the target, so a leftover temporary file is
      // found too.
      for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
        left.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(left, earlier ? std::vector<std::string>{"result"} : std::vector<std::string>{});
      if (earlier) {
        EXPECT_EQ(ReadFile(target), "earlier");
      }
    }
  }
}

// Starts the program with its standard output on a pipe; the test reads it to know where it is.
struct Child {
  // The defaults mark a failed start. The test that receives the stream closes it, and it also
  // waits for the process.
  pid_t pid = -1;
  FILE* output = nullptr;
};

// Uses fork and exec, not popen, so that pid is the program itself and a signal sent to it does
// not go to a shell in between.
Child StartProgram(const std::vector<std::string>& arguments) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Once standard output refers to the pipe, both original descriptors are superfluous in the
    // child and are closed.
    dup2(channel[1], STDOUT_FILENO);
    close(channel[0]);
    close(channel[1]);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv{const_cast<char*>(SOLITAIRE_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer. The pointers refer to the
    // caller's strings, which stay alive up to the exec.
    argv.push_back(nullptr);
    execv(SOLITAIRE_BINARY, argv.data());
    // Reached only if the exec failed. _exit skips the exit handlers and stream buffers copied
    // from the test process, which must not run twice.
    _exit(127);
  }
  // While the parent held a write end, reading the pipe would never see its end, even after the
  // program had gone.
  close(channel[1]);
  return {pid, fdopen(channel[0], "r")};
}

// A stopped run ends like a closed window: the frame finishes, the store is checkpointed, and
// the dump and the screenshot are written.
TEST(Program, SigtermOrSigintEndsAHeadlessRunWithItsFiles) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    testing_support::TempDir dir;
    const auto dump = dir.Path() / "state.json";
    const auto shot = dir.Path() / "shot.png";
    // The frame limit only bounds a run that would ignore the signal.
    Child child = StartProgram({"--headless", "--frames", "1000000", "--log-scenes", "--data-dir", dir.Path().string(),
                                "--dump-state", dump.string(), "--screenshot", shot.string()});
    ASSERT_GT(child.pid, 0);
    ASSERT_NE(child.output, nullptr);
    std::array<char, 64> line{};
    // The title scene is built: the program is in its frame loop, its handlers in place.
    ASSERT_NE(fgets(line.data(), line.size(), child.output), nullptr);
    EXPECT_STREQ(line.data(), "Play\n");
    kill(child.pid, signal);
    int status = 0;
    // Collects the exit status and leaves no zombie behind.
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    std::fclose(child.output);
    // A program without a handler would be ended by the signal and have no exit code to check.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto state = engine::ParseJson(ReadFile(dump));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ((*state)["scene"], "Play");
    // Staying below the limit shows that the signal ended the run and not the frame count.
    EXPECT_LT((*state)["frame"].get<int>(), 1000000);
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    const auto wal = dir.Path() / "settings.db-wal";
    // This is SQLite's write-ahead log; content left in it would be changes not yet moved into
    // settings.db. The existence test comes first because file_size throws on a missing file.
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0) << "checkpointed";
  }
}

TEST(Program, StateDumpShowsTheWholeDeckInThePool) {
  // The empty entry starts without --scene and so ends up on the title.
  for (const std::string scene : {"", "KlondikeSolitaire", "TripeaksSolitaire"}) {
    SCOPED_TRACE(scene);
    testing_support::TempDir dir;
    const auto dump = dir.Path() / "state.json";
    const std::string sceneOption = scene.empty() ? "" : " --scene " + scene;
    const RunResult run = RunProgram("--headless --frames 10 --fixed-step --data-dir " + dir.Path().string() +
                                     sceneOption + " --dump-state " + dump.string());
    ASSERT_EQ(run.status, 0);
    std::ifstream file(dump);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto state = engine::ParseJson(text);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ((*state)["scene"], scene.empty() ? "Play" : scene);
    // 416 is eight decks of 52. The number is the same in each scene, with or without a table.
    EXPECT_EQ((*state)["pool"]["cards"], 416);
    EXPECT_EQ((*state)["GameManager"]["stateGame"], scene.empty() ? 1 : 0);
    // Holder zones are dumped only where there is a table, so the title must not have the key at
    // all.
    EXPECT_EQ(state->contains("zones"), !scene.empty());
  }
}

// A file-size limit makes every write past it fail (the signal it would raise is ignored): the
// store cannot be written and says so, and the run goes on to its end and its dump.
TEST(Program, AFileSizeLimitLeavesTheRunGoingWithItsStoreInMemory) {
  testing_support::TempDir dir;
  const RunResult run =
      RunProgram("--headless --frames 30 --log-scenes --data-dir " + dir.Path().string() + " --dump-state /dev/stdout",
                 "ulimit -f 0;", true);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Play\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"frame\": 30"), std::string::npos) << "the dump was written";
  EXPECT_NE(run.output.find("nothing will be saved"), std::string::npos) << run.output;
}

// The reader of the dump went away: the write fails like any other (exit status 1 and a line
// saying why), instead of the run being ended by SIGPIPE.
TEST(Program, ADumpToAPipeWithoutAReaderFailsTheRunWithAReason) {
  testing_support::TempDir dir;
  const auto errors = dir.Path() / "stderr.txt";
  const std::string command = "( " + std::string(SOLITAIRE_BINARY) +
                              " --headless --frames 30 --log-scenes --data-dir " + (dir.Path() / "data").string() +
                              " --dump-state /dev/stdout; echo \"status $?\" >&2 ) 2>" + errors.string() + " | true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string logged = ReadFile(errors);
  EXPECT_NE(logged.find("status 1"), std::string::npos) << logged;
  EXPECT_NE(logged.find("cannot write the state dump"), std::string::npos) << logged;
}

// The dump and the screenshot never overwrite the live store's database or its journals,
// whatever way the path is spelt.
TEST(Program, AnOutputNamingAFileOfTheStoreIsRefused) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunProgram("--headless --frames 2 --data-dir " + dir.Path().string()).status, 0);
  const auto database = dir.Path() / "settings.db";
  const std::string header = "SQLite format 3";
  ASSERT_EQ(ReadFile(database).substr(0, header.size()), header);
  const std::filesystem::path aside = dir.Path() / "aside";
  std::filesystem::create_directories(aside);
  std::filesystem::create_symlink(dir.Path(), aside / "link");
  const std::filesystem::path names[] = {database, dir.Path() / "settings.db-wal", dir.Path() / "settings.db-shm",
                                         aside / ".." / "settings.db", aside / "link" / "settings.db"};
  for (const OutputFile& output : kOutputs) {
    for (const std::filesystem::path& name : names) {
      SCOPED_TRACE(std::string(output.option) + " " + name.string());
      const RunResult run = RunProgram("--headless --frames 2 --data-dir " + dir.Path().string() + " " + output.option +
                                       " " + name.string());
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.errors.find("names a file of the settings store"), std::string::npos) << run.errors;
      EXPECT_EQ(ReadFile(database).substr(0, header.size()), header) << "the store is still a database";
    }
  }
  const auto beside = dir.Path() / "settings.db.json";
  EXPECT_EQ(
      RunProgram("--headless --frames 2 --data-dir " + dir.Path().string() + " --dump-state " + beside.string()).status,
      0)
      << "a file beside the store is fine";
}

TEST(Program, StateDumpToAnUnwritablePlaceFailsTheRun) {
  testing_support::TempDir dir;
  // The folder named missing is never created, so the dump has nowhere to go and the run has to
  // fail.
  const RunResult run = RunProgram("--headless --frames 2 --data-dir " + dir.Path().string() + " --dump-state " +
                                   (dir.Path() / "missing" / "state.json").string());
  EXPECT_NE(run.status, 0);
}

// Without --data-dir the exerciser plays on a store of its own, removed at its end: the player's
// store is neither read nor written, so a start text the player's store holds ahead of the clock
// (the clock was set back) is no fault of the run, and two runs in a row both pass.
TEST(Program, AMonkeyRunWithoutADataFolderLeavesThePlayersStoreAlone) {
  testing_support::TempDir home;
  testing_support::TempDir temp;
  const std::string environment = "env XDG_DATA_HOME=" + home.Path().string() + " TMPDIR=" + temp.Path().string();
  ASSERT_EQ(RunProgram("--headless --frames 3", environment).status, 0);
  std::filesystem::path store;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path())) {
    if (entry.path().filename() == "settings.db") store = entry.path();
  }
  ASSERT_FALSE(store.empty()) << "the plain run made the player's store";
  {
    auto settings = engine::SettingsStore::Open(store.parent_path());
    settings->SetString("timeStart", "2099-01-01 00:00:00");
    settings->SetInt("numberCoin", 1234);
    settings->Checkpoint();
  }
  const std::string before = ReadFile(store);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const RunResult monkey = RunProgram("--headless --scene SpiderSolitaire --monkey 300 --seed 5", environment);
    EXPECT_EQ(monkey.status, 0) << monkey.errors;
    EXPECT_NE(monkey.errors.find("the player's own store is not touched"), std::string::npos) << monkey.errors;
    EXPECT_EQ(ReadFile(store), before) << "the player's store changed";
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the run's own store was left behind";
  }
  auto settings = engine::SettingsStore::Open(store.parent_path());
  EXPECT_EQ(settings->GetInt("numberCoin"), 1234);
}

TEST(Program, MonkeyRunEndsCleanWithoutAFrameLimit) {
  testing_support::TempDir dir;
  // No --frames is given: the end of the 40 events has to end the program, or this call would not
  // return.
  const RunResult run =
      RunProgram("--headless --scene KlondikeSolitaire --monkey 40 --seed 2 --data-dir " + dir.Path().string());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("monkey: 40 events"), std::string::npos) << run.output;
}

}  // namespace
