/*
 * Plays the Klondike, Spider and TriPeaks tables in a test harness and checks the deck, the
 * holders, the deal, the play clock, the teardown and the stock button. A game moves on in a fixed
 * order: open the table, set the mode, set the state to Start, then step time through the first
 * wait and the deal until the state is Playing. Cards pass between one shared pool and the deal
 * list of the variant in play, so the pool's count tells whether a deal has begun or has been
 * handed back. Zones and managers are reached through Instance(), so the table must be open before
 * its zones are asked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/EventSystem.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintZone.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/TimerBehaviours.h"
#include "devtools/StateDump.h"
#include "engine/AudioBackend.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeGamePlay.h"
#include "rules/spider/SpiderGamePlay.h"
#include "rules/tripeaks/TripeaksGamePlay.h"
#include "scenes/Assets.h"
#include "support/GameHarness.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;

// Counts only references that still point to a card, so an emptied entry in the pool's list adds
// nothing.
int PooledCards() {
  int live = 0;
  for (const auto& card : PoolSystem::Instance()->ItemProperties) live += card ? 1 : 0;
  return live;
}

// Keeps the order of the ids, so comparing the result also checks the order of the holders.
std::vector<std::string> HolderNames(const std::vector<int>& ids) {
  std::vector<std::string> names;
  for (int id : ids) names.push_back(Enums::HolderName(static_cast<Id>(id)));
  return names;
}

// Hands out the live list, not a copy: teardown empties it, so a test that needs the cards
// afterwards must copy it first. The last return does not test its pointer, so a table must be
// open and its variant object made.
std::vector<engine::Ref<CardBehaviour>>& DealOf(GamePlay& play) {
  if (play._KGamePlay) return play._KGamePlay->cardsGet;
  if (play._SGamePlay) return play._SGamePlay->cardsGet;
  return play._TGamePlay->cardsGet;
}

// The play clock publishes its count only while a play screen exists.
void AddPlayScreen(GameHarness& game) { game.Engine().CreateObject("UIBehaviours").AddComponent<UIBehaviours>(); }

// Presses "start" as the start screen would.
void PressStart(Enums::ModeGame mode) {
  // The mode goes first, because Start releases the waiting game and the mode should be in place
  // by then.
  GameManager::Instance()->UpdateModeGame(mode);
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
}

// Opens the variant's table and presses "start".
void StartGame(GameHarness& game, Enums::GameScenes variant, Enums::ModeGame mode) {
  // Opening a table leaves the state at None, so Start has to be pressed after this call; pressed
  // earlier, it would be lost.
  game.OpenPlayScene(variant);
  AddPlayScreen(game);
  PressStart(mode);
}

TEST(Deck, StartUpBuildsFourHundredSixteenCardsThatSurviveSceneChanges) {
  GameHarness game;
  game.Frames(1);
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Start);
  // 416 is eight decks of 52.
  ASSERT_EQ(PooledCards(), 416);
  std::multiset<int> faces;
  for (const auto& card : PoolSystem::Instance()->ItemProperties) {
    // Suit times 100 plus value gives each face its own key while values stay below 100. The
    // multiset keeps duplicates, so count() returns the number of copies of a face.
    faces.insert(ToInt(card->GetTypeCards()) * 100 + card->GetValue());
    EXPECT_EQ(card->transform().localPosition, Contains::Vector3Null);
    EXPECT_FALSE(card->IsUnlocked());
  }
  EXPECT_EQ(faces.count(ToInt(Enums::CardType::Spade) * 100 + 12), 8u) << "eight copies of every card";

  game.OpenPlayScene(Enums::GameScenes::Spider);
  game.OpenScene("Play");
  EXPECT_EQ(PooledCards(), 416);
  EXPECT_EQ(devtools::DumpState(game.Engine())["pool"]["cards"], 416);

  // Builds the deck a second time over a full pool; added cards would show as 832.
  GameManager::Instance()->InitCards();
  game.Frames(1);
  EXPECT_EQ(PooledCards(), 416) << "a rebuild replaces the deck instead of adding to it";
}

TEST(PlayScenes, EachTableHasItsHoldersAndServices) {
  struct Case {
    Enums::GameScenes variant;
    std::vector<std::string> tableau;
    std::vector<std::string> stock;
    std::vector<std::string> result;
  };
  // The lists are compared in order and the letters have gaps, so a name must stay at its place as
  // well as be present.
  const std::vector<std::string> seven = {"TransformCards_A", "TransformCards_B", "TransformCards_C",
                                          "TransformCards_D", "TransformCards_E", "TransformCards_G",
                                          "TransformCards_H"};
  std::vector<std::string> eight = seven;
  eight.push_back("TransformCards_K");
  // TriPeaks: three peak columns over a base row of seven.
  std::vector<std::string> ten = eight;
  // J follows K here: the order is that of the table's id list, not of the alphabet. The eight
  // names plus J and M make ten columns.
  ten.push_back("TransformCards_J");
  ten.push_back("TransformCards_M");
  const std::vector<Case> cases = {
      {Enums::GameScenes::Klondike,
       seven,
       {"TransformCards_A", "TransformCards_B"},
       {"TransformCards_A", "TransformCards_B", "TransformCards_C", "TransformCards_D"}},
      {Enums::GameScenes::Spider, eight, {"TransformCards_A"}, {"TransformCards_A"}},
      {Enums::GameScenes::Tripeaks, ten, {"TransformCards_A"}, {"TransformCards_A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Enums::SceneName(c.variant));
    // A new harness for each table, so nothing from the previous one can satisfy these checks.
    GameHarness game;
    game.OpenPlayScene(c.variant);
    EXPECT_EQ(game.Scene(), Enums::SceneName(c.variant));
    EXPECT_EQ(HolderNames(PlayingZone::Instance()->GetTheListIdZones()), c.tableau);
    EXPECT_EQ(HolderNames(HintZone::Instance()->GetTheListIdZones()), c.stock);
    EXPECT_EQ(HolderNames(ResultZone::Instance()->GetTheListIdZones()), c.result);
    ASSERT_TRUE(GamePlay::Instance());
    EXPECT_TRUE(GamePlay::Instance()->TimeController);
    EXPECT_TRUE(GamePlay::Instance()->TDrawCards);
    EXPECT_TRUE(HelperZone::Instance() && HelperZone::Instance()->holderTransform);
    EXPECT_TRUE(EventSystem::Instance());
    const bool klondike = c.variant == Enums::GameScenes::Klondike;
    // The zones make a variant object for Klondike alone, so on the other two tables this pointer
    // stays empty. GamePlay below holds exactly one of its three.
    EXPECT_EQ(static_cast<bool>(PlayingZone::Instance()->_KPlayingZone), klondike) << "made in the zone's start";
    EXPECT_EQ(static_cast<bool>(HintZone::Instance()->_KHintZone), klondike);
    EXPECT_EQ(static_cast<bool>(GamePlay::Instance()->_KGamePlay), klondike);
    EXPECT_EQ(static_cast<bool>(GamePlay::Instance()->_SGamePlay), c.variant == Enums::GameScenes::Spider);
    EXPECT_EQ(static_cast<bool>(GamePlay::Instance()->_TGamePlay), c.variant == Enums::GameScenes::Tripeaks);
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::None) << "the game starts with a reset";
  }
}

TEST(GameFrame, WaitsForTheStartScreenThenDealsAndPlays) {
  struct Case {
    Enums::GameScenes variant;
    float firstWait;
    // Size of the deal, also what the pool must lose: 416 - 52 leaves 364, 416 - 104 leaves 312.
    int cards;
  };
  for (const Case& c : {Case{Enums::GameScenes::Klondike, 0.5f, 52}, Case{Enums::GameScenes::Spider, 0.5f, 104},
                        Case{Enums::GameScenes::Tripeaks, 1.5f, 104}}) {
    SCOPED_TRACE(Enums::SceneName(c.variant));
    GameHarness game;
    // A marker the clock could not reach in this test. It shows that the clock is untouched before
    // the start, and later that it was set back and not continued from 77.
    Contains::Time = 77.0f;
    game.OpenPlayScene(c.variant);
    AddPlayScreen(game);
    // Longer than the longest first wait of 1.5 s, so from here only the missing start holds the
    // game back and a single frame after the press is enough for the deal to take its cards.
    game.Step(3.0f);
    EXPECT_EQ(PooledCards(), 416) << "nothing is taken before the player starts";
    EXPECT_EQ(Contains::Time, 77.0f) << "the clock starts with the game";

    PressStart(Enums::ModeGame::Hard);
    game.Frames(1);
    EXPECT_EQ(PooledCards(), 416 - c.cards) << "the start screen's wait has passed: the deal takes its cards";
    EXPECT_EQ(Contains::TotalCardsAreUsing, c.cards);
    EXPECT_EQ(static_cast<int>(DealOf(*GamePlay::Instance()).size()), c.cards);

    // Waits end on whole frames, so a long deal lasts longer than its waits added up; the step
    // leaves room for that.
    game.Step(7.0f);  // a 0.04 s wait lasts three frames
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    EXPECT_GE(Contains::Time, 1.0f);
    EXPECT_LT(Contains::Time, 7.0f) << "the count starts again from 0 in each scene";
    // Adds up the columns and the first stock holder only. A card left in Klondike's second stock
    // holder or on a result holder would make the sum fall short.
    int placed = 0;
    for (int id : PlayingZone::Instance()->GetTheListIdZones()) {
      placed += PlayingZone::Instance()->GetTotalCards(static_cast<Id>(id));
    }
    placed += HintZone::Instance()->GetTotalCards(Id::TransformCards_A);
    EXPECT_EQ(placed, c.cards) << "every card of the deal lies on a holder";
    const Id first = static_cast<Id>(PlayingZone::Instance()->GetTheListIdZones().front());
    EXPECT_TRUE(PlayingZone::Instance()->IsLastCardUnlocked(first)) << "the deal ends with the column tops up";
  }
}

TEST(GameFrame, TheFirstWaitComesBeforeTheStartScreenIsAsked) {
  GameHarness game;
  StartGame(game, Enums::GameScenes::Tripeaks, Enums::ModeGame::Medium);
  // TriPeaks waits 1.5 s first: at 1.3 s the pool is still full although Start is already set, and
  // at 1.6 s the 104 cards are gone.
  game.Step(1.3f);
  EXPECT_EQ(PooledCards(), 416);
  game.Step(0.3f);
  EXPECT_EQ(PooledCards(), 416 - 104);
}

TEST(GameFrame, TeardownDuringTheDealReturnsEveryCardFaceDown) {
  GameHarness game;
  StartGame(game, Enums::GameScenes::Klondike, Enums::ModeGame::Medium);
  // 0.6 s gets past Klondike's first wait of 0.5 s, and twenty draw times then stop the deal
  // partway. The bounds of 5 and 52 below guard that, since a finished deal would not test an
  // interrupted one.
  game.Step(0.6f + 20 * Contains::DurationDraw);
  // A copy, because the teardown clears the list and the same cards are examined after it.
  const std::vector<engine::Ref<CardBehaviour>> dealt = DealOf(*GamePlay::Instance());
  ASSERT_EQ(dealt.size(), 52u);
  int onTable = 0;
  for (int id : PlayingZone::Instance()->GetTheListIdZones()) {
    onTable += PlayingZone::Instance()->GetTotalCards(static_cast<Id>(id));
  }
  ASSERT_GT(onTable, 5);
  ASSERT_LT(onTable, 52) << "the deal is still under way";
  dealt.front()->Unlock(true);  // one card in the middle of a flip
  const int playedBefore = PlayerData::TotalPlayed();

  GameManager::Instance()->stateGame = Enums::StateGame::None;
  GamePlay::Instance()->StopTimingHandle();

  EXPECT_EQ(game.Engine().scheduler.CountTag("GamePlaying"), 0);
  EXPECT_EQ(PooledCards(), 416);
  EXPECT_TRUE(DealOf(*GamePlay::Instance()).empty());
  EXPECT_EQ(PlayerData::TotalPlayed(), playedBefore + 1) << "every teardown counts a played game";
  for (const auto& card : dealt) {
    EXPECT_FALSE(card->IsUnlocked());
    EXPECT_FALSE(card->IsMoving());
    EXPECT_FALSE(card->IsFlipping());
    EXPECT_TRUE(card->ShowsBack());
    // Compares addresses: the card must hang from the pool object itself, at the same local
    // position as after start-up.
    EXPECT_EQ(&card->transform().parent()->gameObject(), &PoolSystem::Instance()->gameObject());
    EXPECT_EQ(card->transform().localPosition, Contains::Vector3Null);
  }

  game.OpenScene("Play");
  // Gives any routine or tween left behind time to run in the new scene before both counts must be
  // 0.
  game.Step(1.0f);
  EXPECT_EQ(game.Engine().scheduler.Count(), 0) << "nothing of the play scene is left running";
  EXPECT_EQ(game.Engine().tweens.Count(), 0);
  EXPECT_EQ(PooledCards(), 416);
}

TEST(GameFrame, LeavingBeforeTheStartStopsTheWaitingPhase) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Spider);
  game.Step(1.0f);
  // Both phases carry the same tag, so stopping must end the two together; a starting phase left
  // alone could still deal.
  ASSERT_EQ(game.Engine().scheduler.CountTag("GamePlaying"), 2) << "the preparing phase and its starting phase";
  GamePlay::Instance()->StopTimingHandle();
  EXPECT_EQ(game.Engine().scheduler.CountTag("GamePlaying"), 0);
  // Pressing Start after the stop, and waiting past the 0.5 s first wait, shows that nothing is
  // left to answer it.
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
  game.Step(1.0f);
  EXPECT_EQ(PooledCards(), 416);
}

TEST(GameFrame, ADealThatCannotTakeItsCardsStopsTheStart) {
  // Declared before the harness, so it captures from the harness's start-up on and outlives it.
  engine::LogCapture log;
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Spider);
  // Emptied after the table is open and before Start, so the game gets as far as asking for its
  // cards and fails there.
  PoolSystem::Instance()->ClearCards();
  GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Hard);
  GameManager::Instance()->UpdateState(Enums::StateGame::Start);
  game.Step(6.0f);
  EXPECT_TRUE(log.ContainsError("We don't have enough the cards to start the game."));
  EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Start) << "a broken deal never reaches Playing";
  // Nobody calls StopTimingHandle here: the start routine has to end by itself after the failed
  // deal.
  EXPECT_EQ(game.Engine().scheduler.CountTag("GamePlaying"), 0);
}

TEST(GameFrame, PlayClockStandsStillWhileTheGameIsPaused) {
  GameHarness game;
  StartGame(game, Enums::GameScenes::Tripeaks, Enums::ModeGame::Easy);
  game.Step(9.0f);
  ASSERT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
  const float before = Contains::Time;
  // Frames keep running at time scale 0, but scaled time does not advance, so the clock must not
  // move at all.
  game.Engine().time.timeScale = 0.0f;
  game.Step(5.0f);
  EXPECT_EQ(Contains::Time, before);
  game.Engine().time.timeScale = 1.0f;
  game.Step(2.05f);
  // The clock gains whole seconds: 2.05 s of play must add exactly 2, which is why floats can be
  // compared for equality here.
  EXPECT_EQ(Contains::Time, before + 2.0f);
}

TEST(StockButton, DrawsOnlyWhileTheLevelIsOpen) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  UIBehaviours& ui = game.Engine().CreateObject("UIBehaviours").AddComponent<UIBehaviours>();
  // Casting to a reference throws if the current backend is not the recording one, so the test
  // cannot go on with a backend that records nothing.
  auto& recorder = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioBackend::Current());
  const std::string press = scenes::Assets::Sound().Sound(ToInt(Enums::SoundIndex::Press))->name;
  // The press sound stands for an accepted press: the button object can be pressed in each state,
  // but the sound is requested only if the press is acted on.
  const auto pressSounds = [&] {
    int n = 0;
    for (const auto& r : recorder.RequestsOf(engine::AudioRequestKind::OneShot)) n += r.clip == press ? 1 : 0;
    return n;
  };
  // The won level expects 0 sounds, the open one 1. The second round proves that the button works,
  // so the silence of the first comes from gameWin.
  for (bool won : {true, false}) {
    ui.gameWin = won;
    recorder.ClearRequests();
    ASSERT_TRUE(game.Press("StockButton"));
    EXPECT_EQ(pressSounds(), won ? 0 : 1);
  }
  // Cleared so that gameOver alone has to block the button.
  ui.gameWin = false;
  ui.gameOver = true;
  recorder.ClearRequests();
  game.Press("StockButton");
  EXPECT_EQ(pressSounds(), 0);
}

TEST(GameFrame, PlayingZoneForwardsOnlyToTheVariantInPlay) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Tripeaks);
  // The zone has no Klondike object on this table, so the call has nothing to forward to and
  // answers false.
  EXPECT_FALSE(PlayingZone::Instance()->DoCompletedAListCards(Id::TransformCards_A));
  // Asked before any deal, while the columns are still empty, so the winning condition already
  // holds.
  EXPECT_TRUE(GamePlay::Instance()->IsConditionWining()) << "TriPeaks is won when every column is empty";
  EXPECT_FALSE(GamePlay::Instance()->IsHintAvailable(false));
}

}  // namespace
