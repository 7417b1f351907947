// PlayerData: the player's records per variant and difficulty in the settings store, their
// stored JSON form, the "best" rules and what a damaged stored record reads as.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/GameHarness.h"

namespace {

using Mode = Enums::ModeGame;
using Variant = Enums::GameScenes;

// Drives PlayerData through a GameManager and compares both the values it returns and the JSON
// text it leaves in the settings store. PlayerData keeps three records, one for each difficulty,
// in static members. The manager's GameType decides which variant's keys are used, and its
// ModeGame decides which of the three records the properties read and change. Load must therefore
// follow a change of variant, and Save must come before it, while a change of difficulty needs
// neither. Save writes all three records, whichever difficulty is in force.
constexpr const char* kZeroRecord = R"({"bestScore":0,"bestMove":0,"totalPlayed":0,"totalWin":0,"bestTime":0.0})";

// Gives each test its own engine and so its own settings. The static records would otherwise carry
// over from the test before, which is why SetUp ends in a Load.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Load takes no arguments and goes by the manager's fields, so the manager has to exist before
    // Use is called.
    manager = &eng.CreateObject("GameManager").AddComponent<GameManager>();
    Use(Variant::Spider, Mode::Hard);
  }

  // The menu's variant choice: the records of the new variant are loaded at once.
  void Use(Variant variant, Mode mode) {
    // Both fields must be set before Load, as the variant picks the keys that are read.
    manager->GameType = variant;
    manager->ModeGame = mode;
    PlayerData::Load();
  }
  // Reads the store directly instead of through PlayerData, so a test sees the exact text that was
  // written.
  std::string Stored(const std::string& key) { return eng.settings().GetString(key, ""); }

  engine::Engine eng;
  GameManager* manager = nullptr;
};

TEST_F(PlayerDataTest, FirstTeardownOfAHardSpiderGameStoresItsRecordAndTwoZeroRecords) {
  for (Mode mode : {Mode::Easy, Mode::Medium, Mode::Hard}) {
    manager->ModeGame = mode;
    EXPECT_EQ(PlayerData::BestScore(), 0);
    EXPECT_EQ(PlayerData::BestMove(), 0);
    EXPECT_EQ(PlayerData::BestTime(), 0.0f);
    EXPECT_EQ(PlayerData::TotalPlayed(), 0);
    EXPECT_EQ(PlayerData::TotalWin(), 0);
  }
  manager->ModeGame = Mode::Hard;
  // Getter and setter share one name: without an argument it reads, with one it writes. The caller
  // does the adding, and the setter takes the new total as given.
  PlayerData::TotalPlayed(PlayerData::TotalPlayed() + 1);
  PlayerData::Save();

  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Hard"),
            R"({"bestScore":0,"bestMove":0,"totalPlayed":1,"totalWin":0,"bestTime":0.0})");
  // The two untouched difficulties are written as well, as full zero records, not left out.
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Easy"), kZeroRecord);
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Medium"), kZeroRecord);
  EXPECT_EQ(PlayerData::PlayerValueHard(), Stored("SpiderSolitaire-Player-Datas-Hard"));
  // Three keys in all: one for each difficulty of the variant in force.
  EXPECT_EQ(eng.settings().All().size(), 3u) << "no other variant's keys are written";
}

TEST_F(PlayerDataTest, RecordIsStoredAsCompactJsonInFieldOrder) {
  // The values go in the order score, moves, played, won, time. Assigning a record directly goes
  // around the rules of the Best setters, so any figures can be planted.
  PlayerData::playerPropertiesMedium = {120, 0, 3, 0, 95.5f};
  // As a float 80.1 is really about 80.0999985, and writing it as a double would put those digits
  // into the text.
  PlayerData::playerPropertiesEasy = {7, 25, 9, 4, 80.1f};
  PlayerData::Save();
  EXPECT_EQ(PlayerData::PlayerValueMedium(),
            R"({"bestScore":120,"bestMove":0,"totalPlayed":3,"totalWin":0,"bestTime":95.5})");
  EXPECT_EQ(PlayerData::PlayerValueEasy(),
            R"({"bestScore":7,"bestMove":25,"totalPlayed":9,"totalWin":4,"bestTime":80.1})")
      << "a float is written as its shortest text, not as the double it widens to";

  const std::string stored = PlayerData::PlayerValueMedium();
  // Use loads again, so the values checked next come from the stored text and not from the
  // assignment above.
  Use(Variant::Spider, Mode::Medium);
  EXPECT_EQ(PlayerData::BestScore(), 120);
  EXPECT_EQ(PlayerData::BestTime(), 95.5f);
  PlayerData::Save();
  EXPECT_EQ(PlayerData::PlayerValueMedium(), stored) << "a load and save leave the text as it was";
}

TEST_F(PlayerDataTest, EachVariantKeepsItsOwnRecords) {
  PlayerData::TotalPlayed(5);
  PlayerData::BestScore(300);
  // No Load is needed here: the Easy record is already in memory beside the Hard one.
  manager->ModeGame = Mode::Easy;
  PlayerData::TotalPlayed(2);
  // The next Use replaces all three records in memory, so anything not saved by now would be lost.
  PlayerData::Save();
  const std::string spiderHard = Stored("SpiderSolitaire-Player-Datas-Hard");

  Use(Variant::Klondike, Mode::Hard);
  EXPECT_EQ(PlayerData::TotalPlayed(), 0) << "Klondike starts from its own keys";
  EXPECT_EQ(PlayerData::BestScore(), 0);
  PlayerData::TotalPlayed(1);
  PlayerData::Save();
  EXPECT_EQ(Stored("KlondikeSolitaire-Player-Datas-Hard"),
            R"({"bestScore":0,"bestMove":0,"totalPlayed":1,"totalWin":0,"bestTime":0.0})");
  // Saving Klondike must leave the Spider text exactly as it was.
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Hard"), spiderHard);

  Use(Variant::Spider, Mode::Hard);
  EXPECT_EQ(PlayerData::TotalPlayed(), 5);
  EXPECT_EQ(PlayerData::BestScore(), 300);
  manager->ModeGame = Mode::Easy;
  EXPECT_EQ(PlayerData::TotalPlayed(), 2);
}

TEST_F(PlayerDataTest, DamagedStoredRecordReadsAsDefaultsAndTheOtherTwoSurvive) {
  const std::string easy = R"({"bestScore":10,"bestMove":40,"totalPlayed":6,"totalWin":2,"bestTime":61.0})";
  const std::string hard = R"({"bestScore":90,"bestMove":70,"totalPlayed":8,"totalWin":1,"bestTime":200.5})";
  // Expected values for the damaged Medium record; moves are not listed because they read 0 in
  // every row.
  struct Case {
    const char* text;
    int bestScore, totalPlayed;
    float bestTime;
  };
  // Text that is not a complete JSON object gives a record of defaults, even when part of it could
  // be read: the cut-off row loses its score of 120. Inside a valid object each field stands
  // alone. With "high" as the score, the 4 games and the 12.5 seconds still count. A number too
  // large for its type, a fraction in a whole-number field and a null each read as 0, while -3 is
  // kept.
  const Case cases[] = {
      {"{not json", 0, 0, 0.0f},
      {"[1,2,3]", 0, 0, 0.0f},
      {"42", 0, 0, 0.0f},
      {R"("a text")", 0, 0, 0.0f},
      {R"({"bestScore":120,"totalPlayed")", 0, 0, 0.0f},
      {R"({"bestScore":"high","totalPlayed":4,"bestTime":12.5,"colour":"red"})", 0, 4, 12.5f},
      {R"({"bestScore":99999999999,"totalPlayed":-3,"bestTime":1e300})", 0, -3, 0.0f},
      {R"({"bestScore":1.5,"totalPlayed":2,"bestTime":null})", 0, 2, 0.0f},
      {R"({"totalPlayed":7})", 0, 7, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    // All three texts are planted again in each pass, because the Save at the end of the pass
    // before has rewritten the damaged one.
    eng.settings().SetString("SpiderSolitaire-Player-Datas-Easy", easy);
    eng.settings().SetString("SpiderSolitaire-Player-Datas-Medium", c.text);
    eng.settings().SetString("SpiderSolitaire-Player-Datas-Hard", hard);

    EXPECT_NO_THROW(Use(Variant::Spider, Mode::Medium));
    EXPECT_EQ(PlayerData::BestScore(), c.bestScore);
    EXPECT_EQ(PlayerData::TotalPlayed(), c.totalPlayed);
    EXPECT_EQ(PlayerData::BestTime(), c.bestTime);
    EXPECT_EQ(PlayerData::BestMove(), 0);
    // A missing field is not damage: it takes its default without a warning. This row is the one
    // that must stay quiet.
    const bool whollyReadable = std::string(c.text) == R"({"totalPlayed":7})";
    EXPECT_EQ(log.Contains("SpiderSolitaire-Player-Datas-Medium", engine::LogLevel::Warning), !whollyReadable);
    manager->ModeGame = Mode::Hard;
    EXPECT_EQ(PlayerData::TotalPlayed(), 8);

    // The neighbours are read and written back here, so equal texts show that the damaged record
    // did not disturb them.
    PlayerData::Save();
    EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Easy"), easy);
    EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Hard"), hard);
  }
}

TEST_F(PlayerDataTest, BestValuesFollowTheirRules) {
  // One step of a sequence: offer calls a setter, read fetches the result. Reading as double lets
  // whole numbers and times share a table, and the times used, such as 80.5, are exact in both
  // float and double.
  struct Case {
    const char* what;
    std::function<void()> offer;
    std::function<double()> read;
    double expected;
  };
  // Offered one after another on the Hard record, which starts at zero.
  const Case cases[] = {
      {"first score", [] { PlayerData::BestScore(50); }, [] { return PlayerData::BestScore(); }, 50},
      {"lower score", [] { PlayerData::BestScore(40); }, [] { return PlayerData::BestScore(); }, 50},
      {"higher score", [] { PlayerData::BestScore(75); }, [] { return PlayerData::BestScore(); }, 75},
      {"first moves", [] { PlayerData::BestMove(12); }, [] { return PlayerData::BestMove(); }, 12},
      {"more moves", [] { PlayerData::BestMove(20); }, [] { return PlayerData::BestMove(); }, 12},
      {"fewer moves", [] { PlayerData::BestMove(9); }, [] { return PlayerData::BestMove(); }, 9},
      {"no moves counted", [] { PlayerData::BestMove(0); }, [] { return PlayerData::BestMove(); }, 9},
      {"first time", [] { PlayerData::BestTime(80.5f); }, [] { return PlayerData::BestTime(); }, 80.5},
      {"longer time", [] { PlayerData::BestTime(90.0f); }, [] { return PlayerData::BestTime(); }, 80.5},
      {"shorter time", [] { PlayerData::BestTime(61.0f); }, [] { return PlayerData::BestTime(); }, 61.0},
      {"no time counted", [] { PlayerData::BestTime(0.0f); }, [] { return PlayerData::BestTime(); }, 61.0},
      {"played", [] { PlayerData::TotalPlayed(4); }, [] { return PlayerData::TotalPlayed(); }, 4},
      {"won", [] { PlayerData::TotalWin(PlayerData::TotalWin() + 1); }, [] { return PlayerData::TotalWin(); }, 1},
  };
  // The order of the rows matters, since each offer meets the record left by the one before: a
  // score of 40 loses only because 50 came first. For moves and time lower is better, but 0 means
  // nothing recorded. So the first 12 moves replace a 0 although 12 is larger, and a later 0 does
  // not replace 9.
  for (const Case& c : cases) {
    c.offer();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
  EXPECT_EQ(PlayerData::playerPropertiesEasy.bestScore, 0) << "only the difficulty in force changes";
  EXPECT_EQ(PlayerData::playerPropertiesMedium.bestScore, 0);
}

TEST_F(PlayerDataTest, WithoutADifficultyPropertiesReadZeroAndSetNothingButSaveStillWrites) {
  // Figures that differ from zero and from each other would show up if a property fell back to
  // some record instead of reading zero.
  PlayerData::playerPropertiesEasy = {10, 20, 30, 40, 50.0f};
  PlayerData::playerPropertiesHard = {11, 21, 31, 41, 51.0f};
  manager->ModeGame = Mode::None;
  EXPECT_EQ(PlayerData::BestScore(), 0);
  EXPECT_EQ(PlayerData::BestMove(), 0);
  EXPECT_EQ(PlayerData::BestTime(), 0.0f);
  EXPECT_EQ(PlayerData::TotalPlayed(), 0);
  EXPECT_EQ(PlayerData::TotalWin(), 0);

  PlayerData::BestScore(500);
  PlayerData::BestMove(1);
  PlayerData::BestTime(1.0f);
  PlayerData::TotalPlayed(99);
  PlayerData::TotalWin(99);
  PlayerData::Save();
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Easy"),
            R"({"bestScore":10,"bestMove":20,"totalPlayed":30,"totalWin":40,"bestTime":50.0})");
  // Medium still holds what the Load in SetUp gave it, so none of the offers above reached it.
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Medium"), kZeroRecord);
  EXPECT_EQ(Stored("SpiderSolitaire-Player-Datas-Hard"),
            R"({"bestScore":11,"bestMove":21,"totalPlayed":31,"totalWin":41,"bestTime":51.0})");
}

TEST(PlayerDataStore, SavedRecordsOutliveTheRun) {
  testing_support::TempDir dir;
  engine::EngineConfig config;
  config.dataDir = dir.Path();
  {
    // The first engine lives only inside this block, so it is gone before the second one opens the
    // same folder.
    engine::Engine eng(config);
    GameManager& manager = eng.CreateObject("GameManager").AddComponent<GameManager>();
    manager.GameType = Variant::Tripeaks;
    manager.ModeGame = Mode::Easy;
    PlayerData::Load();
    PlayerData::TotalPlayed(3);
    PlayerData::BestTime(42.0f);
    PlayerData::Save();
  }
  engine::Engine eng(config);
  GameManager& manager = eng.CreateObject("GameManager").AddComponent<GameManager>();
  manager.GameType = Variant::Tripeaks;
  manager.ModeGame = Mode::Easy;
  // The static records still hold 3 and 42 from the first engine; Load replaces them with what the
  // second engine's store contains.
  PlayerData::Load();
  EXPECT_EQ(PlayerData::TotalPlayed(), 3);
  EXPECT_EQ(PlayerData::BestTime(), 42.0f);
  // Looks at the store itself, which the static records cannot influence, to show that the text
  // came back from the folder.
  EXPECT_EQ(eng.settings().GetString("TripeaksSolitaire-Player-Datas-Easy", ""),
            R"({"bestScore":0,"bestMove":0,"totalPlayed":3,"totalWin":0,"bestTime":42.0})");
}

// The start-up variant's records are in memory after boot; opening another variant's table must
// bring that variant's records in before the teardown counts the game, or the start-up
// variant's figures end up stored under the new variant's key.
TEST(PlayerDataVariant, ATableOfAnotherVariantCountsIntoItsOwnRecord) {
  testing_support::TempDir dir;
  {
    engine::EngineConfig config;
    config.dataDir = dir.Path();
    engine::Engine eng(config);
    // Different counts for the two variants make a mix-up visible: Tripeaks figures counted under
    // the Spider key would give 41 played and 9 won instead of 8 and 2.
    eng.settings().SetString("SpiderSolitaire-Player-Datas-Hard",
                             R"({"bestScore":0,"bestMove":0,"totalPlayed":7,"totalWin":2,"bestTime":0.0})");
    eng.settings().SetString("TripeaksSolitaire-Player-Datas-Hard",
                             R"({"bestScore":0,"bestMove":0,"totalPlayed":40,"totalWin":9,"bestTime":0.0})");
  }
  testing_support::HarnessOptions options;
  // The game starts on the folder just filled, so these are the records it finds at boot.
  options.dataDir = dir.Path();
  testing_support::GameHarness game(options);
  GameManager::Instance()->UpdateModeGame(Mode::Hard);
  game.OpenPlayScene(Variant::Spider);
  // A game counts as played once its cards were dealt.
  game.Step(1.6f);
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
  // Runs frames until the deal is over and play has begun. The limit of 600 frames keeps a game
  // that never gets there from hanging the test.
  for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
  // Ends the game without a win, so the played count goes from 7 to 8 and the wins stay at 2.
  GamePlay::Instance()->StopTimingHandle();

  EXPECT_EQ(game.Engine().settings().GetString("SpiderSolitaire-Player-Datas-Hard", ""),
            R"({"bestScore":0,"bestMove":0,"totalPlayed":8,"totalWin":2,"bestTime":0.0})");
  EXPECT_EQ(game.Engine().settings().GetString("TripeaksSolitaire-Player-Datas-Hard", ""),
            R"({"bestScore":0,"bestMove":0,"totalPlayed":40,"totalWin":9,"bestTime":0.0})");
}

}  // namespace
