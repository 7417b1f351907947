/*
 * Follows a replay from its text to the pointer events that objects in a scene receive.
 * ReplayScript parses lines of frame number, action and arguments, or loads them from a file, and
 * logs what it refuses. ReplayPlayer then injects the events into an engine. Feed has to run
 * before Iterate for each frame, so that events reach the frame they are stamped with. The
 * ReplayDriving fixture supplies a scene with a draggable card and a button, and records what both
 * of them hear.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PresentationTestKit.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Replay.h"
#include "engine/SpriteRenderer.h"

namespace {

using Events = std::vector<std::string>;

TEST(ReplayScript, ParsesEveryActionAndSkipsMalformedLinesWithTheirNumber) {
  engine::LogCapture log;
  const auto script = engine::ReplayScript::Parse(
      "# a comment\n"
      "3 down 540 960\n"
      "\n"
      "4 move 541.5 970\r\n"
      "five up 1 2\n"
      "5 hop 1 2\n"
      "5 up 1\n"
      "5 up 1 2 3\n"
      "6 click\n"
      "-1 down 1 2\n"
      "7 up 600 1000\n"
      "2 click Start Game\n");
  ASSERT_EQ(script.events.size(), 4u);
  // The click stands last in the text but has the lowest frame, so the events come out ordered by
  // frame and not by line.
  EXPECT_EQ(script.events[0].frame, 2u);
  EXPECT_EQ(script.events[0].action, engine::ReplayAction::Click);
  EXPECT_EQ(script.events[0].name, "Start Game");
  EXPECT_EQ(script.events[1].action, engine::ReplayAction::Down);
  // This line ended in a carriage return and a newline, and the carriage return must not spoil the
  // last number.
  EXPECT_EQ(script.events[2].position, (engine::Vector2{541.5f, 970.0f}));
  EXPECT_EQ(script.events[3].frame, 7u);
  for (int line : {5, 6, 7, 8, 9, 10}) {
    EXPECT_TRUE(log.Contains("replay line " + std::to_string(line) + " skipped", engine::LogLevel::Warning)) << line;
  }
}

TEST(ReplayScript, AMissingFileIsAnErrorNotACrash) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::ReplayScript::Load("/nonexistent/replay.txt").has_value());
  EXPECT_TRUE(log.ContainsError("cannot read the replay file"));
}

TEST(ReplayScript, AFileFullOfBadLinesLogsAFewInFullThenACount) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "garbage " + std::to_string(i) + "\n";
  // A good line after all the bad ones shows that parsing carries on once the log has stopped
  // quoting lines.
  text += "9 up 1 2\n";
  engine::LogCapture log;
  const auto script = engine::ReplayScript::Parse(text);
  EXPECT_EQ(script.events.size(), 1u);
  int quoted = 0;
  for (const engine::LogLine& line : log.Lines()) quoted += line.text.starts_with("replay line ") ? 1 : 0;
  EXPECT_EQ(quoted, 10);
  EXPECT_TRUE(log.Contains("replay line 10 skipped", engine::LogLevel::Warning));
  EXPECT_FALSE(log.Contains("replay line 11 skipped", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("990 more malformed lines skipped (1000 in all)", engine::LogLevel::Warning));
}

// One file that Load must refuse. make prepares it inside the given folder, or ignores the folder,
// and returns the path to load; reason is text the logged error has to contain.
struct RefusedFile {
  const char* what;
  std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
  const char* reason;
};

// Only a regular file of a sane size is read: a device never ends, a FIFO blocks, and a file of
// gigabytes would be read whole before the first frame.
TEST(ReplayScript, ReadsOnlyRegularFilesUpToALimit) {
  const RefusedFile cases[] = {
      {"missing", [](const auto& folder) { return folder / "missing.txt"; }, "No such file"},
      {"folder", [](const auto& folder) { return folder; }, "not a regular file"},
      {"device", [](const auto&) { return std::filesystem::path("/dev/zero"); }, "not a regular file"},
      {"fifo",
       [](const auto& folder) {
         const auto fifo = folder / "fifo";
         // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the
         // test instead of failing it.
         mkfifo(fifo.c_str(), 0600);
         return fifo;
       },
       "not a regular file"},
      {"too large",
       [](const auto& folder) {
         const auto big = folder / "big.txt";
         std::ofstream(big) << "1 down 1 2\n";
         // One byte over 64 MiB, the smallest size that must be refused. The first line is a valid
         // event, so the refusal comes from the size and not from the content.
         std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
         return big;
       },
       "larger than 64 MiB"},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("replay-refused-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A new capture for each case, so an error logged by an earlier case cannot satisfy the checks
    // below.
    engine::LogCapture log;
    EXPECT_FALSE(engine::ReplayScript::Load(c.make(folder)).has_value());
    EXPECT_TRUE(log.ContainsError("cannot read the replay file"));
    EXPECT_TRUE(log.ContainsError(c.reason));
    std::filesystem::remove_all(folder);
  }
}

// The replay goes through the same input path as a player: a card dragged, a button clicked.
class ReplayDriving : public ::testing::Test {
 protected:
  // Also notes the engine's frame number when a drag begins. The override calls the base method
  // first, so the event itself is still recorded.
  class FrameRecorder : public presentation_test::PointerRecorder {
   public:
    std::vector<uint64_t> frames;
    void OnBeginDrag(engine::PointerEventData& d) override {
      PointerRecorder::OnBeginDrag(d);
      frames.push_back(GetEngine().time.frameCount);
    }
  };

  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          presentation_test::MakeCamera(e);
          engine::GameObject& card = e.CreateObject("Card");
          // 200 × 300 pixels at 100 per unit is 2 × 3 units, or 192 × 288 reference pixels around
          // the card's centre.
          card.AddComponent<engine::SpriteRenderer>().sprite = presentation_test::SolidSprite(200, 300, 0xFFFFFFFF);
          card.transform.localPosition = {-2.0f, 3.0f, 0.0f};
          card.tag = "Card";
          cardEvents = &card.AddComponent<FrameRecorder>();
          engine::GameObject& canvas = presentation_test::MakeCanvas(e);
          engine::GameObject& start = presentation_test::MakeImage(e, canvas, "Start Game", 340, 1500, 400, 140);
          start.AddComponent<engine::Button>().onClick.AddListener(
              [this](engine::GameObject& o) { clicked.push_back(o.name); });
        },
        "Test");
  }

  // Plays a script for a fixed number of frames. The count has to reach the last stamped frame,
  // because the script must be finished at the end.
  void Run(const std::string& text, int frames) {
    engine::ReplayPlayer player(engine::ReplayScript::Parse(text));
    for (int i = 0; i < frames; ++i) {
      player.Feed(eng);
      eng.Iterate(1.0f / 60.0f);
    }
    EXPECT_TRUE(player.Finished());
  }

  engine::Engine eng;
  FrameRecorder* cardEvents = nullptr;
  Events clicked;
};

TEST_F(ReplayDriving, FrameStampedPointerEventsDragOnTheirFrames) {
  // The card's centre: (-2, 3) world = 540 - 192, 960 - 288.
  Run("2 down 348 672\n4 move 360 700\n5 move 500 800\n6 up 500 800\n", 8);
  // The first move is about 30 pixels, enough to start the drag, and it gives both "begin" and
  // "drag". The second move gives the other "drag". After a drag the release brings "up" and "end"
  // but no "click".
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(cardEvents->frames, (std::vector<uint64_t>{4}));
}

TEST_F(ReplayDriving, ClickByNamePressesTheCentreOfTheObject) {
  engine::LogCapture log;
  // Card is a sprite in the world and Start Game an image on a canvas, so clicking by name has to
  // work for both. The unknown name logs a warning and still counts as played, since Run expects a
  // finished script.
  Run("1 click Start Game\n2 click Card\n3 click Nobody\n", 4);
  EXPECT_EQ(clicked, (Events{"Start Game"}));
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(log.Contains("no active object 'Nobody'", engine::LogLevel::Warning));
}

// Thousands of events stamped with one frame all go in before that frame, in file order.
TEST_F(ReplayDriving, TwentyThousandEventsInOneFrameAllArrive) {
  constexpr int kDrags = 5000;
  std::string text;
  // A complete drag of four events, repeated 5000 times, with every event stamped for frame 2.
  for (int i = 0; i < kDrags; ++i) text += "2 down 348 672\n2 move 360 700\n2 move 500 800\n2 up 500 800\n";
  engine::ReplayPlayer player(engine::ReplayScript::Parse(text));
  // Constructing the player injects nothing; that is left to Feed.
  ASSERT_EQ(player.Injected(), 0);
  for (int i = 0; i < 3; ++i) {
    player.Feed(eng);
    eng.Iterate(1.0f / 60.0f);
  }
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.Injected(), 4 * kDrags);
  // Round brackets make kDrags copies of 2: each drag began in frame 2, and none slipped into the
  // next frame.
  EXPECT_EQ(cardEvents->frames, std::vector<uint64_t>(kDrags, 2));
  EXPECT_EQ(std::count(cardEvents->events.begin(), cardEvents->events.end(), "end"), kDrags);
}

TEST_F(ReplayDriving, ReadsAFile) {
  const std::string path = ::testing::TempDir() + "replay_driving.txt";
  std::ofstream(path) << "1 click Start Game\n";
  const auto script = engine::ReplayScript::Load(path);
  ASSERT_TRUE(script.has_value());
  engine::ReplayPlayer player(*script);
  // The first frame run after booting is number 1, so a single Feed and Iterate is enough for this
  // script.
  player.Feed(eng);
  eng.Iterate(1.0f / 60.0f);
  EXPECT_EQ(clicked, (Events{"Start Game"}));
}

}  // namespace
