// The menu's timed gift and gift video: ready on a fresh install, a 4-hour wait on the wall
// clock after each gift, one grant per gift, the gift video's growing payment, and the menu's
// flying coins paying what they were sent for, once, also when the menu ends first.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/HeartClock.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/AddCoin.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using testing_support::GameHarness;

// Runs the menu scene inside the game harness: the constructor seeds the settings store and opens
// the menu, then a test presses buttons or calls UIMenus directly and reads the store and the
// widgets back. Two kinds of time are at work. The gift's wait follows the wall clock, moved with
// Clock().Advance and shown by the menu after a further frame, while coins fly on stepped frames,
// so a test must step the game before it looks for their payment.
struct Menu {
  GameHarness game;

  explicit Menu(const std::vector<std::pair<std::string, int>>& stored = {},
                const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    game.Frames(2);
    // The values are stored before the menu opens, so it starts from them as it would from saved
    // progress.
    for (const auto& [key, value] : stored) Store().SetInt(key, value);
    for (const auto& [key, value] : texts) Store().SetString(key, value);
    game.OpenScene("Menus");
    game.Frames(1);
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  // Looked up afresh on each call, and meant for use while the menu is open; the test that leaves
  // for another scene reads the store instead.
  UIMenus& Ui() { return *UIMenus::instance; }
  // Four signs must agree: the free label, the pressable button, its pulse and the hidden
  // countdown. A mixture fails the test on the spot and also returns false.
  bool Ready() {
    UIMenus& ui = Ui();
    const bool pulse = ui.gifCoins->gameObject().GetComponent<engine::Animator>()->GetBool("start");
    const bool ready = ui.free->gameObject().activeSelf() && ui.gifCoins->interactable && pulse &&
                       !ui.textTimeDailyGif->gameObject().activeSelf();
    const bool waiting = !ui.free->gameObject().activeSelf() && !ui.gifCoins->interactable && !pulse &&
                         ui.textTimeDailyGif->gameObject().activeSelf();
    EXPECT_TRUE(ready || waiting) << "the gift button shows half of each look";
    return ready;
  }
  const std::string& Countdown() { return Ui().textTimeDailyGif->text; }
  // What the gifts granted so far, boosters and coins (coins once their coin has arrived).
  int Granted() {
    // Each of the four boosters defaults to 5, hence the 20 taken off, and a fresh store gives 0.
    // A coin balance adds one whatever its size, so this suits menus opened without stored coins.
    const engine::SettingsStore& s = Store();
    return s.GetInt("numberMagic", 5) + s.GetInt("numberSheff", 5) + s.GetInt("numberHint", 5) +
           s.GetInt("numberUndo", 5) - 20 + (s.GetInt("numberCoin", 0) > 0 ? 1 : 0);
  }
  bool AnyCoinFlying() { return !game.Engine().FindObjectsOfType<AddCoin>().empty(); }
};

// [SECTION] The gift clock

TEST(TimedGift, ReadyOnAFreshInstallThenFourHoursOfWallClockApart) {
  Menu menu;
  EXPECT_TRUE(menu.Ready());
  ASSERT_TRUE(menu.game.Press("gifCoins"));
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Ui().panelTimeGif->activeSelf());
  EXPECT_EQ(menu.Store().GetInt("timeGif", 0), 1);
  EXPECT_FALSE(menu.Ready());
  // The display starts one second below four hours, as the first second of the wait is already
  // running.
  EXPECT_EQ(menu.Countdown(), "03:59:59");
  // If the gift was coins, they have to land before they show in the store.
  menu.game.Step(2.0f);
  EXPECT_EQ(menu.Granted(), 1) << "the first gift grants once";

  // 03:59:59 less 02:05:07 leaves 01:54:52.
  menu.game.Clock().Advance(hours(2) + minutes(5) + seconds(7));
  menu.game.Frames(1);
  EXPECT_EQ(menu.Countdown(), "01:54:52");
  EXPECT_FALSE(menu.Ready());
  // Called directly, past the disabled button, so the method itself has to refuse.
  menu.Ui().setGif();
  EXPECT_EQ(menu.Granted(), 1) << "nothing before the wait is over";

  // Together with the first advance this makes 3:59:59, one second short of the full wait.
  menu.game.Clock().Advance(hours(1) + minutes(54) + seconds(52));
  menu.game.Frames(1);
  EXPECT_FALSE(menu.Ready()) << "one second is still to wait";
  EXPECT_EQ(menu.Countdown(), "00:00:00");
  menu.game.Clock().Advance(seconds(1));
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Ready());

  // Two presses before the clock runs again grant one gift.
  menu.Ui().setGif();
  menu.Ui().setGif();
  menu.game.Step(2.0f);
  EXPECT_EQ(menu.Granted(), 2);
  EXPECT_FALSE(menu.Ready());
  EXPECT_EQ(menu.Countdown(), "03:59:59") << "the new wait starts at the next clock run";
}

TEST(TimedGift, CountdownText) {
  // The span is the time gone since the gift, and the result is held between 03:59:59 and
  // 00:00:00: minus five minutes gives the first and five hours the second.
  const std::vector<std::pair<HeartClock::Duration, std::string>> cases = {
      {seconds(0), "03:59:59"},
      {hours(2) + minutes(5) + seconds(7), "01:54:52"},
      {hours(3) + minutes(59) + seconds(59), "00:00:00"},
      {-minutes(5), "03:59:59"},  // a clock set back never shows more than the wait
      {hours(5), "00:00:00"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(UIMenus::GiftCountdown(span), text);
}

TEST(TimedGift, AnUnreadableOrFutureStartRestartsTheWaitWithALogLine) {
  const std::vector<std::pair<std::string, std::string>> starts = {
      {"garbage", "does not read"},
      {"2099-01-01 00:00:00", "lies in the future"},
  };
  for (const auto& [start, says] : starts) {
    SCOPED_TRACE(start);
    engine::LogCapture log;
    // The log is opened before the menu is built, since the stored start may be read while the
    // scene opens.
    Menu menu({{"timeGif", 1}, {"hashResetTimeDailyGiflFree", 1}, {"numberCoin", 40}}, {{"startTimeGif", start}});
    menu.game.Frames(1);
    EXPECT_TRUE(log.Contains(says, engine::LogLevel::Warning));
    EXPECT_EQ(menu.Countdown(), "03:59:59");
    // The bad start has been replaced in the store by one that parses, so the wait can run on from
    // there.
    EXPECT_TRUE(HeartClock::ParseStart(menu.Store().GetString("startTimeGif")).has_value());
    EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 40) << "other progress is kept";
    EXPECT_FALSE(menu.Ready());
  }
}

// [SECTION] The gift video and the menu's coins

TEST(GiftVideo, TheFifthVideoPaysFiveAndRaisesTheNextToSix) {
  Menu menu({{"numberCountGif", 4}, {"numberCoin", 10}});
  // SetGif is the video's payment; setGif, with a small s, is the timed gift.
  menu.Ui().SetGif();
  menu.game.Step(2.0f);
  EXPECT_FALSE(menu.AnyCoinFlying());
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 15);
  EXPECT_EQ(menu.Store().GetInt("numberCountGif", 0), 5);
  EXPECT_EQ(menu.Store().GetInt("numberGif", 0), 6);
  // The second video pays the raised amount, 15 + 6 = 21.
  menu.Ui().SetGif();
  menu.game.Step(2.0f);
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 21);
  EXPECT_EQ(menu.Ui().numberCoin, 21);
  EXPECT_EQ(menu.Ui().txtCoin->text, "21");
}

TEST(GiftVideo, ACoinSentWithNumberGifSevenShowsPlusSevenAndPaysSeven) {
  Menu menu({{"numberGif", 7}});
  menu.Ui().SetGif();
  EXPECT_FALSE(menu.Ui().panelWatchGif->activeSelf());
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 0) << "paid on arrival";
  bool shownSeven = false;
  // Looks after each frame and stops at the first sighting, so the test need not know when the
  // coin lands.
  for (int i = 0; i < 120 && !shownSeven; ++i) {
    menu.game.Frames(1);
    for (engine::Transform* rise : menu.Ui().posTarget->transform.children()) {
      auto* text = rise->gameObject().GetComponentInChildren<engine::Text>(true);
      if (text && text->text == "+7") shownSeven = true;
    }
  }
  EXPECT_TRUE(shownSeven);
  // Read with no further frame run, so the payment is in the store by the time the text is seen.
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 7);
}

TEST(GiftVideo, CoinsInFlightPayWhatTheyWereSentFor) {
  // A gift video coin and a coin video coin in the air together: each pays its own.
  Menu menu({{"numberGif", 6}});
  menu.Ui().SetGif();
  menu.Ui().SetGif1();
  EXPECT_FALSE(menu.Ui().panelShop->activeSelf());
  menu.game.Step(2.0f);
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 6 + 5);
  // Only the gift video moves this counter; the coin video leaves it alone.
  EXPECT_EQ(menu.Store().GetInt("numberCountGif", 0), 1);
}

TEST(GiftVideo, CoinsStillFlyingWhenTheMenuEndsArePaidOnce) {
  Menu menu({{"numberCoin", 3}});
  menu.Ui().SetGif();   // 5 coins of the gift video
  menu.Ui().SetGif1();  // 5 coins of a coin video
  // Ids are kept rather than pointers, because the coins are gone once the scene has changed.
  std::vector<uint64_t> ids;
  for (AddCoin* coin : menu.game.Engine().FindObjectsOfType<AddCoin>()) ids.push_back(coin->Id());
  ASSERT_EQ(ids.size(), 2u);
  menu.game.OpenScene("Play");
  menu.game.Frames(3);
  ASSERT_EQ(menu.game.Scene(), "Play");
  // Both coins are paid although neither had time to land: 3 + 5 + 5 = 13.
  EXPECT_EQ(menu.Store().GetInt("numberCoin", 0), 3 + 5 + 5);
  EXPECT_EQ(menu.Store().GetInt("numberCountGif", 0), 1);
  // The total alone could hide one coin paid twice and the other not at all, so each is asked for
  // by its id.
  for (uint64_t id : ids) EXPECT_EQ(AddCoin::PaymentsOf(id), 1);
}

TEST(GiftVideo, TheWatchButtonAsksForAVideoAndShowsItsNotice) {
  Menu menu({{"numberGif", 9}});
  ASSERT_TRUE(menu.game.Press("PanelWatch"));
  menu.game.Frames(1);
  EXPECT_EQ(menu.Ui().txtGif->text, "Watch the video to be 9 coins");
  ASSERT_TRUE(menu.game.Press("WatchGif"));
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Ui().txtnotifyGif->gameObject().activeSelf());
  ASSERT_TRUE(menu.game.Press("CanCelWatch"));
  menu.game.Frames(1);
  EXPECT_FALSE(menu.Ui().panelWatchGif->activeSelf());
}

}  // namespace
