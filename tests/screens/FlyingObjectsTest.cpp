// Flying coins, target markers and the mascot on the Klondike play screen: the coin marker's
// countdown, coins paying the level's counter once each, markers marking their own slot only,
// the mascot eating the markers that pass it, and nothing paying or marking once the player
// leaves the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/GameManager.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "screens/AddCoin.h"
#include "screens/MoveTargetCard.h"
#include "screens/TimeGif.h"
#include "screens/UIMenus.h"
#include "screens/UiCanvans.h"
#include "support/GameHarness.h"
#include "support/Pictures.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Klondike level 1, dealt and playing.
struct PlayingLevel {
  // The fixed seed gives the fixtures here the same starting point, so a failing test can be run
  // again under the same conditions. It is declared before the constructor body needs it, and the
  // pointers handed out by the helpers are into objects this harness runs.
  GameHarness game{HarnessOptions{.dataDir = {}, .seed = 11}};
  UIBehaviours* ui = nullptr;

  // Leaves the level in play or records a failure. It uses EXPECT because the ASSERT macros return
  // from the function they stand in and cannot be used in a constructor.
  PlayingLevel() {
    game.Frames(1);
    // Stored before the scene opens, so whatever reads the level while the scene starts already
    // finds 1.
    game.Engine().settings().SetInt("LevelTarget", 1);
    game.OpenPlayScene(Enums::GameScenes::Klondike);
    ui = UIBehaviours::Instance().Get();
    game.Step(1.0f);
    EXPECT_TRUE(game.Press("StartGame"));
    // Gives the deal at most 600 frames to reach Playing. A deal that never gets there ends in the
    // failed expectation below and not in an endless loop.
    for (int i = 0; i < 600 && GameManager::Instance()->stateGame != Enums::StateGame::Playing; ++i) game.Frames(1);
    EXPECT_EQ(GameManager::Instance()->stateGame, Enums::StateGame::Playing);
    game.Step(0.6f);
  }

  // Face-up cards on the table, in the order the engine lists them.
  std::vector<CardBehaviour*> FaceUpCards() {
    // The filter also demands a gifCoin, so tests can use card->gifCoin on the results without
    // checking it again.
    std::vector<CardBehaviour*> out;
    for (CardBehaviour* card : game.Engine().FindObjectsOfType<CardBehaviour>()) {
      if (card->isUnlock && card->gifCoin) out.push_back(card);
    }
    return out;
  }
  // Needs at least one face-up card on the table. Returns the first of FaceUpCards(), so repeated
  // calls give the same card while the table and the engine's order stay as they are.
  CardBehaviour& AnyFaceUpCard() {
    auto cards = FaceUpCards();
    EXPECT_FALSE(cards.empty());
    return *cards.front();
  }
  // Starts a full countdown whatever the deal left behind, so tests can measure time from this
  // call. Activation has to come last for the marker to be showing when the call returns.
  void ShowMarker(CardBehaviour& card) {
    card.random = 1;
    card.HideCoinMarker();  // one the deal's flip may have shown is full again
    card.gifCoin->SetActive(true);
  }
  // Counts the coins that still exist. Zero alone does not tell a paid coin from a dropped one, so
  // the tests also compare score1 or coins where that matters.
  int Flying() { return static_cast<int>(game.Engine().FindObjectsOfType<AddCoin>().size()); }
  int Markers() { return static_cast<int>(game.Engine().FindObjectsOfType<MoveTargetCard>().size()); }
  // Looks the object up by its tag at each call and needs it to be found. A test that changes the
  // tag must therefore do so through a single call and not ask again.
  engine::GameObject& Counter() { return *game.Engine().FindWithTag("Coins"); }
  // A marker of slot `slot` made as the win sequence makes it, placed at a world point.
  MoveTargetCard& Marker(CardBehaviour& from, int slot, engine::Vector3 at) {
    engine::GameObject& marker = game.Engine().Instantiate(from.targetCard);
    auto* flight = marker.GetComponent<MoveTargetCard>();
    // The slot number is set before another frame runs, so the flight begins with its target
    // known.
    flight->current = slot;
    marker.transform.SetParent(&from.transform(), true);
    // The world position is set after the parenting, so the marker stands at the given point
    // wherever the card lies.
    marker.transform.SetPosition(at);
    return *flight;
  }
  // A slot shows its mark by switching on its first child, so the slot needs at least one child.
  bool Marked(const engine::Ref<engine::GameObject>& slot) {
    return slot->transform.GetChild(0).gameObject().activeSelf();
  }
};

// The same suit one rank lower: a foundation top that takes the card.
CardDataProperties Below(const CardBehaviour& card) {
  // Meant for a card of value above 1: a 7 gives the 6 of its suit, while a 1 would give 0.
  // Callers pick the card accordingly.
  CardDataProperties below;
  below.cardType = card.GetTypeCards();
  below.cardValue = static_cast<Enums::CardVariables>(card.GetValue() - 1);
  return below;
}

// [SECTION] Coin marker

TEST(CoinMarker, EmptiesInTenSecondsAndItsCardThenSendsNoCoin) {
  PlayingLevel level;
  CardBehaviour* card = nullptr;
  // Keeps the last face-up card above value 1, since Below() has to name a card one lower.
  for (CardBehaviour* candidate : level.FaceUpCards()) {
    if (candidate->GetValue() > 1) card = candidate;
  }
  ASSERT_NE(card, nullptr);
  level.ShowMarker(*card);
  auto* countdown = card->gifCoin->GetComponent<TimeGif>();
  ASSERT_NE(countdown, nullptr);
  // After 9.5 of the 10 seconds the ring holds 0.5 / 10 = 0.05. The tolerance of 0.02 is worth 0.2
  // s, which leaves room for whole frames.
  level.game.Step(9.5f);
  EXPECT_TRUE(card->gifCoin->activeSelf()) << "still counting at 9.5 s";
  EXPECT_NEAR(countdown->Fill(), 0.05f, 0.02f);
  // Brings the total to 10.1 s, just past the end of the countdown.
  level.game.Step(0.6f);
  EXPECT_FALSE(card->gifCoin->activeSelf());
  EXPECT_FLOAT_EQ(countdown->Fill(), 1.0f) << "hidden with a full ring for its next showing";

  // IsReadyToJoinZone does more than answer: when it accepts the card it also sends the coin if
  // the marker is still counting. That is why the test calls it and then counts coins.
  const CardDataProperties below = Below(*card);
  ASSERT_TRUE(card->IsReadyToJoinZone(below, true, true));
  level.game.Frames(1);
  EXPECT_EQ(level.Flying(), 0) << "an expired marker sends no coin";

  // The counterpart of the first half: same card, same foundation top, but only 2 of the 10
  // seconds gone. It shows that the missing coin above was due to the expired marker and not to
  // the call.
  level.ShowMarker(*card);
  level.game.Step(2.0f);
  ASSERT_TRUE(card->IsReadyToJoinZone(below, true, true));
  level.game.Frames(1);
  EXPECT_EQ(level.Flying(), 1) << "a marker still counting sends its coin";
}

TEST(CoinMarker, AWinHidesEveryMarkerAtTheNextFrame) {
  PlayingLevel level;
  auto cards = level.FaceUpCards();
  // With a single card the test could not tell hiding all markers from hiding one.
  ASSERT_GE(cards.size(), 2u);
  for (CardBehaviour* card : cards) level.ShowMarker(*card);
  // Three seconds take the ring down to about 0.7, so a full ring afterwards proves that it was
  // refilled and not merely left untouched.
  level.game.Step(3.0f);
  // Setting the flag is enough: the markers react to it on their next frame, without a win being
  // played out.
  level.ui->gameWin = true;
  level.game.Frames(1);
  for (CardBehaviour* card : cards) {
    EXPECT_FALSE(card->gifCoin->activeSelf());
    EXPECT_FLOAT_EQ(card->gifCoin->GetComponent<TimeGif>()->Fill(), 1.0f);
  }
}

TEST(CoinMarker, ACardBackInThePoolKeepsNoMarkerAndNoCoin) {
  PlayingLevel level;
  CardBehaviour& card = level.AnyFaceUpCard();
  level.ShowMarker(card);
  // The coin is sent and the card cleared with no frame in between, so the clearing has to cancel
  // a coin that has only just been asked for.
  card.ShowCoins();
  card.ClearForPool();
  level.game.Frames(2);
  EXPECT_FALSE(card.gifCoin->activeSelf());
  EXPECT_FLOAT_EQ(card.gifCoin->GetComponent<TimeGif>()->Fill(), 1.0f);
  EXPECT_EQ(level.Flying(), 0);
}

// [SECTION] Flying coins

TEST(FlyingCoin, PaysOneCoinPerCoinEvenWithTwoContactsInOneStep) {
  struct Case {
    const char* what;
    int coinsSent;
    bool secondCounter;  // a second "Coins" collider over the first
    int paid;
  };
  // The first row guards against losing a payment when two coins arrive together, the second
  // against paying 2 for one coin that meets two colliders.
  const Case cases[] = {
      {"two coins arriving in one frame", 2, false, 2},
      {"one coin touching two counters in one step", 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each row, so neither the twin counter nor the coins of one row reach the
    // next.
    PlayingLevel level;
    if (c.secondCounter) {
      // As a child of the counter the twin lies over it, so the coin touches both in the same
      // physics step.
      engine::GameObject& twin = level.game.Engine().CreateObject("Twin", &level.Counter().transform);
      twin.tag = "Coins";
      auto& collider = twin.AddComponent<engine::Collider2D>();
      collider.size = {76.0f, 76.0f};
      collider.isTrigger = true;
    }
    // Both totals are read before any coin flies, since the checks below compare differences and
    // not absolute numbers.
    const int score = level.ui->score1;
    const int coins = level.ui->coins;
    CardBehaviour& card = level.AnyFaceUpCard();
    std::vector<engine::Ref<AddCoin>> sent;
    // Both coins leave the same card in the same frame, so they fly alike and arrive together.
    for (int k = 0; k < c.coinsSent; ++k) card.ShowCoins();
    level.game.Frames(1);
    for (AddCoin* coin : level.game.Engine().FindObjectsOfType<AddCoin>()) sent.emplace_back(*coin);
    ASSERT_EQ(static_cast<int>(sent.size()), c.coinsSent);
    std::vector<uint64_t> ids;
    // The ids are copied while the coins still exist. After the flight the coins are gone, and the
    // payments can be looked up by id alone.
    for (auto& coin : sent) ids.push_back(coin->Id());
    level.game.Step(2.0f);
    EXPECT_EQ(level.Flying(), 0);
    EXPECT_EQ(level.ui->score1, score + c.paid);
    EXPECT_EQ(level.ui->coins, coins + c.paid);
    // One payment has to reach three places: the count in memory, the stored numberCoin and the
    // text on screen.
    EXPECT_EQ(level.game.Engine().settings().GetInt("numberCoin", 0), coins + c.paid);
    EXPECT_EQ(level.ui->txtCoins->text, std::to_string(coins + c.paid));
    // The totals alone would not notice one coin paying twice and the other not at all, as 2 + 0
    // equals 1 + 1. Counting by id does.
    for (uint64_t id : ids) EXPECT_EQ(AddCoin::PaymentsOf(id), 1);
  }
  EXPECT_EQ(AddCoin::LedgerProblem(), "");
}

TEST(FlyingCoin, CoinAndMarkerInFlightWhenTheLevelIsLeftPayAndMarkNothing) {
  PlayingLevel level;
  CardBehaviour& card = level.AnyFaceUpCard();
  const int coins = level.ui->coins;
  card.ShowCoins();
  level.Marker(card, 1, card.transform().position());
  level.game.Frames(2);
  // Both must really be in flight here, or the zero counts further down would prove nothing.
  ASSERT_EQ(level.Flying(), 1);
  ASSERT_EQ(level.Markers(), 1);
  level.ui->countDieDiamond = 1;  // what the pause panel's exit does first
  // Two seconds are enough for a coin to arrive and pay in the test above, so an unchanged count
  // means that the payment was held back.
  level.game.Step(2.0f);
  EXPECT_EQ(level.Flying(), 0);
  EXPECT_EQ(level.Markers(), 0);
  EXPECT_EQ(level.ui->coins, coins);
  EXPECT_EQ(level.ui->score1, 0);
  EXPECT_FALSE(level.Marked(level.ui->tg1));
}

TEST(FlyingCoin, WithoutACounterNeitherFliesNorPaysAndSaysSo) {
  PlayingLevel level;
  // The counter object stays in place and only its tag changes, so it is the lookup by tag that
  // fails.
  level.Counter().tag = "";
  CardBehaviour& card = level.AnyFaceUpCard();
  const engine::Vector3 from = card.transform().position();
  engine::LogCapture log;
  card.ShowCoins();
  level.game.Step(1.0f);
  EXPECT_EQ(level.Flying(), 0);
  EXPECT_EQ(level.ui->score1, 0);
  EXPECT_TRUE(log.Contains("no coin counter tagged Coins", engine::LogLevel::Warning));

  // A second capture keeps the marker's warning apart from the coin's.
  engine::LogCapture markerLog;
  // Slot 2 goes with the tag Target2, the name the warning has to mention.
  level.ui->tg2->tag = "";
  level.Marker(card, 2, from);
  level.game.Step(1.0f);
  EXPECT_EQ(level.Markers(), 0);
  EXPECT_TRUE(markerLog.Contains("no object tagged Target2", engine::LogLevel::Warning));
}

// [SECTION] Target markers and the mascot

// Under a slot, touching the mascot's eating line but not yet the slot.
engine::Vector3 OnTheEatingLine(PlayingLevel& level, const engine::Ref<engine::GameObject>& slot) {
  // Height from the object tagged "eat", x from the slot, so the marker has its slot straight
  // above it and meets the mascot first. The tagged object must exist; the callers assert that
  // beforehand.
  engine::Vector3 at = level.game.Engine().FindWithTag("eat")->transform.position();
  at.x = slot->transform.position().x;
  at.y -= 0.2f;
  return at;
}

TEST(TargetMarker, IgnoresAnotherSlotAndMarksItsOwn) {
  PlayingLevel level;
  CardBehaviour& card = level.AnyFaceUpCard();
  // A marker for slot 2 is put right on slot 1, so it touches the wrong slot from the start.
  MoveTargetCard& marker = level.Marker(card, 2, level.ui->tg1->transform.position());
  // The handle turns false once the marker is destroyed, which a plain reference could not show.
  engine::Ref<MoveTargetCard> flight(marker);
  level.game.Frames(3);
  EXPECT_TRUE(flight) << "Target1 is not this marker's slot";
  EXPECT_FALSE(level.Marked(level.ui->tg1));
  level.game.Step(3.0f);
  EXPECT_FALSE(flight);
  EXPECT_TRUE(level.Marked(level.ui->tg2));
  EXPECT_FALSE(level.Marked(level.ui->tg1));
}

TEST(TargetMarker, PassingTheMascotMakesItEatWhileTheMarkerFliesOn) {
  PlayingLevel level;
  auto mascot = UiCanvans::instance;
  ASSERT_TRUE(mascot) << "one of the four figures is the level's mascot";
  level.game.Step(1.0f);
  EXPECT_TRUE(mascot->animator->GetBool("start"));
  // Checked before the marker exists, so the true value seen later can come only from the bite.
  EXPECT_FALSE(mascot->animator->GetBool("eat"));
  engine::GameObject* mouth = level.game.Engine().FindWithTag("eat");
  ASSERT_NE(mouth, nullptr);
  CardBehaviour& card = level.AnyFaceUpCard();
  // On the eating line, below the slots: the first physics step makes the contact.
  engine::Ref<MoveTargetCard> flight(level.Marker(card, 2, OnTheEatingLine(level, level.ui->tg2)));
  // Two frames cover the contact and the mascot's answer, and are too few for the marker to reach
  // its slot.
  level.game.Frames(2);
  EXPECT_TRUE(mascot->animator->GetBool("eat"));
  EXPECT_TRUE(mascot->animator->IsPlaying("eat"));
  EXPECT_TRUE(flight) << "the marker flies on after the mascot's bite";
  // Together with the two frames above this passes the one-second meal.
  level.game.Step(1.2f);
  EXPECT_FALSE(mascot->animator->GetBool("eat")) << "the meal lasts one second";
  level.game.Step(2.0f);
  EXPECT_FALSE(flight);
  EXPECT_TRUE(level.Marked(level.ui->tg2));
}

TEST(TargetMarker, WithoutAMascotTheMarkerStillArrives) {
  PlayingLevel level;
  if (auto mascot = UiCanvans::instance) level.game.Engine().Destroy(mascot->gameObject());
  // The frame lets the destruction finish, so that the mascot's shared handle is empty before the
  // marker starts.
  level.game.Frames(1);
  ASSERT_FALSE(UiCanvans::instance);
  // The eating line outlives the mascot, so the marker still runs into it with nobody there to
  // eat.
  engine::GameObject* mouth = level.game.Engine().FindWithTag("eat");
  ASSERT_NE(mouth, nullptr);
  engine::LogCapture log;
  level.Marker(level.AnyFaceUpCard(), 1, OnTheEatingLine(level, level.ui->tg1));
  level.game.Step(3.0f);
  EXPECT_TRUE(level.Marked(level.ui->tg1));
  // The warning proves that the contact took place; without it the marker might simply have missed
  // the line.
  EXPECT_TRUE(log.Contains("no mascot", engine::LogLevel::Warning));
}

// [SECTION] Pictures

// Writes a coin and a marker in flight over the play screen and the menu's gift panel into the
// folder the screenshot script names; skipped in a plain test run.
TEST(FlyingObjectsPictures, CoinInFlightTargetMarkerAndGiftPanel) {
  const std::filesystem::path dir = testing_support::PicturesFolder();
  if (dir.empty()) GTEST_SKIP() << "SOLITAIRE_SCREENSHOTS names no folder";
  {
    // The two level pictures stand in blocks of their own, so one level is torn down before the
    // next harness starts.
    PlayingLevel level;
    CardBehaviour& card = *level.FaceUpCards().back();
    level.ShowMarker(*level.FaceUpCards().front());
    card.ShowCoins();
    // Twelve frames put the coin between card and counter.
    level.game.Frames(12);
    testing_support::Shoot(level.game.Engine(), dir / "klondike-coin-in-flight.png");
  }
  {
    PlayingLevel level;
    level.game.Step(1.0f);
    engine::GameObject* mouth = level.game.Engine().FindWithTag("eat");
    ASSERT_NE(mouth, nullptr);
    auto cards = level.FaceUpCards();
    // Starts 1.2 below the mouth and 0.6 beside the slot, so the marker reaches the eating line
    // after a short flight and at a slant.
    engine::Vector3 at = mouth->transform.position();
    at.x = level.ui->tg1->transform.position().x + 0.6f;
    at.y -= 1.2f;
    engine::Ref<MoveTargetCard> flight(level.Marker(*cards.front(), 1, at));
    engine::GameObject& marker = flight->gameObject();
    // The marker is made by hand here, so it is given its card's picture by hand. Without an image
    // or card properties it keeps the one it has.
    if (auto* image = marker.GetComponentInChildren<engine::Image>(true); image && cards.front()->properties) {
      image->sprite = cards.front()->properties->CardSprite1;
    }
    // Stops at the first frame of the bite, after 60 frames at the latest. Without a mascot all 60
    // pass.
    for (int i = 0; i < 60 && !(UiCanvans::instance && UiCanvans::instance->animator->GetBool("eat")); ++i) {
      level.game.Frames(1);
    }
    level.game.Frames(2);
    EXPECT_TRUE(flight) << "the marker is still on its way";
    testing_support::Shoot(level.game.Engine(), dir / "klondike-target-marker.png");
  }
  // The gift panel belongs to the menu, so this part uses a bare harness and deals no level.
  GameHarness game(HarnessOptions{.dataDir = {}, .seed = 4});
  game.Frames(2);
  game.OpenScene("Menus");
  game.Frames(2);
  ASSERT_TRUE(UIMenus::instance);
  UIMenus::instance->setGif();
  game.Step(0.2f);
  testing_support::Shoot(game.Engine(), dir / "menu-gift-panel.png");
}

}  // namespace
