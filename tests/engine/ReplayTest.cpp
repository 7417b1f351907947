#include <gtest/gtest.h>

#include <fstream>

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
  EXPECT_EQ(script.events[0].frame, 2u);
  EXPECT_EQ(script.events[0].action, engine::ReplayAction::Click);
  EXPECT_EQ(script.events[0].name, "Start Game");
  EXPECT_EQ(script.events[1].action, engine::ReplayAction::Down);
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

// The replay goes through the same input path as a player: a card dragged, a button clicked.
class ReplayDriving : public ::testing::Test {
 protected:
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
  EXPECT_EQ(cardEvents->events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(cardEvents->frames, (std::vector<uint64_t>{4}));
}

TEST_F(ReplayDriving, ClickByNamePressesTheCentreOfTheObject) {
  engine::LogCapture log;
  Run("1 click Start Game\n2 click Card\n3 click Nobody\n", 4);
  EXPECT_EQ(clicked, (Events{"Start Game"}));
  EXPECT_EQ(cardEvents->events, (Events{"down", "up", "click"}));
  EXPECT_TRUE(log.Contains("no active object 'Nobody'", engine::LogLevel::Warning));
}

TEST_F(ReplayDriving, ReadsAFile) {
  const std::string path = ::testing::TempDir() + "replay_driving.txt";
  std::ofstream(path) << "1 click Start Game\n";
  const auto script = engine::ReplayScript::Load(path);
  ASSERT_TRUE(script.has_value());
  engine::ReplayPlayer player(*script);
  player.Feed(eng);
  eng.Iterate(1.0f / 60.0f);
  EXPECT_EQ(clicked, (Events{"Start Game"}));
}

}  // namespace
