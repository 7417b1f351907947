// The heart clocks on their own: payments by bracket, the countdown text, the unlimited
// period, and the recovery from start texts that cannot be trusted.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "core/HeartClock.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Steps the refill clock, the unlimited period and a wait under caller-chosen keys with made-up
// times, and checks what they pay, store and log. ClockFixture plays the caller: it owns an
// in-memory store and the values a clock changes, and Step hands both over. The start text and the
// running flag live in the store, so a test can plant a state there before it steps. The base time
// kTen has no fraction of a second and lies 36000 seconds, ten hours, past a UTC midnight, so it
// survives being written as text to the second.
const HeartClock::TimePoint kTen = std::chrono::system_clock::time_point{} + seconds(1772359200);

struct ClockFixture : ::testing::Test {
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  HeartClock clock;
  HeartClock::TimePoint time;
  HeartClock::Duration span{};
  std::string start;
  std::string countdown;
  int heart = 2;
  int startLife = 0;

  // Plants a period already under way: start and flag go into the store, hearts and paid minutes
  // into the variables passed to the clock. The paid count must match the hearts given, or the
  // next Step pays quarters twice or skips them.
  void Running(HeartClock::TimePoint since, int hearts, int paid) {
    store->SetString(HeartClock::kRefillStartKey, HeartClock::FormatStart(since));
    store->SetInt(HeartClock::kRefillRunningKey, 1);
    heart = hearts;
    startLife = paid;
  }
  // The clock changes heart, startLife and countdown in place, so consecutive steps in one test
  // build on each other.
  void Step(HeartClock::TimePoint now) {
    clock.GetTimeHeart(*store, now, heart, startLife, {time, span, start}, &countdown);
  }
};

TEST(HeartClockText, StartTextsReadBackAndRejectWhatWasNeverWritten) {
  const auto written = HeartClock::FormatStart(kTen + seconds(37));
  // Four digits for the year, two for each of the other five fields and five separators make 19
  // characters.
  ASSERT_EQ(written.size(), 19u);
  EXPECT_EQ(HeartClock::ParseStart(written), kTen + seconds(37));
  // The reader has to be strict about shape as well as range: an impossible day, month 13, hour
  // 24, a T as separator, one trailing blank and a letter among the digits each give no value
  // instead of a nearby date.
  for (const char* bad :
       {"", "garbage", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-03-01 24:00:00", "2026-03-01T10:00:00",
        "2026-03-01 10:00:00 ", "3/1/2026 10:00:00 AM", "2026-03-01 10:0a:00"}) {
    EXPECT_FALSE(HeartClock::ParseStart(bad).has_value()) << bad;
  }
}

TEST(HeartClockText, CountdownEndsWithEachQuarterHour) {
  struct Case {
    HeartClock::Duration span;
    const char* text;
  };
  // The text shows 14:59 less the time into the current quarter hour. For 20:30 that is 5:30 into
  // the second quarter, so 09:29; for 53:05 it is 8:05 into the fourth, so 06:54. It therefore
  // never shows 15:00, and 00:00 stands for the last second before a payment. A negative span
  // counts as zero.
  for (const Case c :
       {Case{seconds(0), "+1 Life in 14:59"}, Case{minutes(14) + seconds(59), "+1 Life in 00:00"},
        Case{minutes(20) + seconds(30), "+1 Life in 09:29"}, Case{minutes(53) + seconds(5), "+1 Life in 06:54"},
        Case{hours(1) + minutes(2), "+1 Life in 12:59"}, Case{seconds(-30), "+1 Life in 14:59"}}) {
    std::string text;
    // The result tells whether the text changed, so the second call with the same span must return
    // false.
    EXPECT_TRUE(HeartClock::WriteCountdown(c.span, text));
    EXPECT_EQ(text, c.text);
    EXPECT_FALSE(HeartClock::WriteCountdown(c.span, text)) << "an unchanged countdown is not written again";
  }
}

TEST_F(ClockFixture, FirstStepStartsThePeriodAndPaysAtTheQuarterHour) {
  // No running flag is stored yet, so this step starts the period at its own time and pays
  // nothing.
  Step(kTen);
  EXPECT_EQ(store->GetInt(HeartClock::kRefillRunningKey), 1);
  EXPECT_EQ(store->GetString(HeartClock::kRefillStartKey), HeartClock::FormatStart(kTen));
  EXPECT_EQ(countdown, "+1 Life in 14:59");
  Step(kTen + minutes(14) + seconds(59));
  EXPECT_EQ(heart, 2);
  EXPECT_EQ(countdown, "+1 Life in 00:00");
  // The boundary itself pays. startLife becomes 15, the minutes of this period already turned into
  // hearts, and both values are stored at once.
  Step(kTen + minutes(15));
  EXPECT_EQ(heart, 3);
  EXPECT_EQ(startLife, 15);
  EXPECT_EQ(store->GetInt(HeartClock::kHeartKey), 3);
  EXPECT_EQ(store->GetInt(HeartClock::kStartLifeKey), 15);
  // Five and a half minutes past the payment, only those minutes are unpaid; without the 15 in
  // startLife the first quarter would be paid again.
  Step(kTen + minutes(20) + seconds(30));
  EXPECT_EQ(heart, 3);
  EXPECT_EQ(countdown, "+1 Life in 09:29");
}

TEST_F(ClockFixture, PaysByTheBracketOfUnpaidTime) {
  struct Case {
    int hearts, paid;
    HeartClock::Duration elapsed;
    int heartsAfter, paidAfter, running;
  };
  // Each full quarter hour beyond the paid minutes gives one heart. In the first row 50 minutes
  // less 15 paid leave 35, two full quarters, so 3 hearts become 5 and 15 paid becomes 45. Paying
  // does not cap at five, as the row that reaches 6 shows. At 75 minutes the period is over: paid
  // minutes return to 0 and the running flag is cleared. In the last row 53:05 less 45 leaves
  // 8:05, which pays nothing.
  for (const Case c :
       {Case{3, 15, minutes(50), 5, 45, 1}, Case{4, 0, minutes(35), 6, 30, 1}, Case{1, 0, minutes(30), 3, 30, 1},
        Case{1, 0, minutes(45), 4, 45, 1}, Case{0, 0, minutes(60), 4, 60, 1}, Case{0, 0, minutes(75), 5, 0, 0},
        Case{2, 45, minutes(53) + seconds(5), 2, 45, 1}}) {
    // All rows share one fixture, so each must plant its full state again.
    Running(kTen, c.hearts, c.paid);
    Step(kTen + c.elapsed);
    EXPECT_EQ(heart, c.heartsAfter) << c.hearts << " hearts, " << c.paid;
    EXPECT_EQ(startLife, c.paidAfter);
    EXPECT_EQ(store->GetInt(HeartClock::kRefillRunningKey), c.running);
  }
}

TEST_F(ClockFixture, UnreadableOrFutureStartRestartsThePeriodWithALogLine) {
  struct Case {
    const char* why;
    std::string text;
  };
  for (const Case& c :
       {Case{"not a date", "01/03/2026 10:00"}, Case{"future", HeartClock::FormatStart(kTen + hours(3))}}) {
    // A new capture for each row keeps a warning from the row before from satisfying this one.
    engine::LogCapture log;
    store->SetString(HeartClock::kRefillStartKey, c.text);
    store->SetInt(HeartClock::kRefillRunningKey, 1);
    heart = 2;
    // Thirty paid minutes belong to the lost period. Were they kept, the new period's first
    // quarter hour would look paid already and the step at 15 minutes would give no heart.
    startLife = 30;
    Step(kTen);
    EXPECT_TRUE(log.Contains("starts again now", engine::LogLevel::Warning)) << c.why;
    EXPECT_EQ(store->GetString(HeartClock::kRefillStartKey), HeartClock::FormatStart(kTen)) << c.why;
    EXPECT_EQ(heart, 2) << c.why;
    EXPECT_EQ(startLife, 0) << c.why;
    Step(kTen + minutes(15));
    EXPECT_EQ(heart, 3) << c.why << ": the new period pays after its own quarter hour";
  }
}

// Dates the clock cannot hold (it counts nanoseconds in 64 bits: about 1678 to 2261), or a
// start so far back that the time since it does not fit, are treated like a start in the future:
// every clock starts again now and pays nothing, ends nothing, makes nothing ready.
TEST_F(ClockFixture, StartBeyondTheClocksDatesRestartsEveryClockWithALogLine) {
  const std::string wait = "waitStart";
  const std::string waitRunning = "waitRunning";
  // The years 2300 and 9999 lie past the range and 0001 before it, while 2262-06 and 1677-01 miss
  // its ends by months. The year 1700 fits as a date, but the roughly 326 years from it to kTen
  // exceed the 292 or so that a signed 64-bit count of nanoseconds can span.
  for (const char* text : {"9999-01-01 00:00:00", "9999-12-31 23:59:59", "2300-01-01 00:00:00", "2262-06-01 00:00:00",
                           "1677-01-01 00:00:00", "1700-01-01 00:00:00", "0001-01-01 00:00:00"}) {
    SCOPED_TRACE(text);
    Running(kTen, 2, 30);
    // Overwrites the good start that Running has just written, keeping its flag and its 30 paid
    // minutes.
    store->SetString(HeartClock::kRefillStartKey, text);
    store->SetString(HeartClock::kFullStartKey, text);
    store->SetInt(HeartClock::kFullRunningKey, 1);
    store->SetString(wait, text);
    store->SetInt(waitRunning, 1);
    engine::LogCapture log;
    Step(kTen);
    EXPECT_EQ(heart, 2) << "no heart paid";
    EXPECT_EQ(startLife, 0);
    EXPECT_EQ(store->GetString(HeartClock::kRefillStartKey), HeartClock::FormatStart(kTen));
    int full = 1;
    HeartClock unlimited;
    // All three clocks write to the same time, span and start variables, so span has to be checked
    // before the next clock is stepped.
    unlimited.GetTimeHeartFull(*store, kTen, full, {time, span, start});
    EXPECT_EQ(full, 1) << "the unlimited period goes on";
    EXPECT_EQ(span, HeartClock::Duration::zero());
    HeartClock gift;
    gift.StepWait(*store, kTen, wait, waitRunning, {time, span, start});
    EXPECT_EQ(span, HeartClock::Duration::zero()) << "the wait starts again";
    EXPECT_EQ(store->GetString(wait), HeartClock::FormatStart(kTen));
    EXPECT_TRUE(log.Contains("outside the dates the clock can hold", engine::LogLevel::Warning));
    Step(kTen + minutes(15));
    EXPECT_EQ(heart, 3) << "the new period pays after its own quarter hour";
  }
}

TEST(HeartClockStored, EveryScreenReadsTheHeartValuesWithinTheirRanges) {
  struct Case {
    int heart, startLife, numberFull;
    HeartClock::Stored read;
    bool logged;
  };
  const int most = std::numeric_limits<int>::max();
  const int least = std::numeric_limits<int>::min();
  // Hearts are held to 0 to 5, paid minutes to 0 to 60 and the unlimited flag to 0 or 1. Each
  // value is brought to its nearest limit on its own, so a heart count of -3 reads as 0 while its
  // neighbours stay as stored. A warning is due only when something was out of range; the limits
  // themselves, such as 60 paid minutes, pass silently.
  for (const Case& c :
       {Case{3, 15, 0, {3, 15, 0}, false}, Case{0, 60, 1, {0, 60, 1}, false}, Case{-3, 0, 0, {0, 0, 0}, true},
        Case{most, 0, 0, {5, 0, 0}, true}, Case{2, most, 0, {2, 60, 0}, true}, Case{2, -15, 0, {2, 0, 0}, true},
        Case{2, 0, least, {2, 0, 0}, true}, Case{2, 0, 7, {2, 0, 1}, true}}) {
    SCOPED_TRACE(testing::Message() << c.heart << " " << c.startLife << " " << c.numberFull);
    auto store = engine::SettingsStore::InMemory();
    store->SetInt(HeartClock::kHeartKey, c.heart);
    store->SetInt(HeartClock::kStartLifeKey, c.startLife);
    store->SetInt(HeartClock::kFullKey, c.numberFull);
    engine::LogCapture log;
    const HeartClock::Stored read = HeartClock::ReadStored(*store);
    EXPECT_EQ(read.heart, c.read.heart);
    EXPECT_EQ(read.startLife, c.read.startLife);
    EXPECT_EQ(read.numberFull, c.read.numberFull);
    EXPECT_EQ(log.Contains("outside", engine::LogLevel::Warning), c.logged);
  }
  // A store without any of the keys reads as a new player with five hearts.
  const HeartClock::Stored fresh = HeartClock::ReadStored(*engine::SettingsStore::InMemory());
  EXPECT_EQ(fresh.heart, 5);
  EXPECT_EQ(fresh.startLife, 0);
  EXPECT_EQ(fresh.numberFull, 0);
}

TEST_F(ClockFixture, StartTextThatIsAnIntegerRestartsToo) {
  // The key exists but holds a number, which is reported differently from a text that cannot be
  // read; the recovery is the same.
  store->SetInt(HeartClock::kRefillStartKey, 12);
  store->SetInt(HeartClock::kRefillRunningKey, 1);
  engine::LogCapture log;
  Step(kTen);
  EXPECT_TRUE(log.Contains("without a start text", engine::LogLevel::Warning));
  EXPECT_EQ(store->GetString(HeartClock::kRefillStartKey), HeartClock::FormatStart(kTen));
}

TEST_F(ClockFixture, UnlimitedPeriodEndsAfterTwentyFourHours) {
  int full = 1;
  // With full set and no period running, the first call only starts the period. It ends at exactly
  // 24 hours, not a moment after.
  clock.GetTimeHeartFull(*store, kTen, full, {time, span, start});
  EXPECT_EQ(store->GetInt(HeartClock::kFullRunningKey), 1);
  EXPECT_EQ(store->GetString(HeartClock::kFullStartKey), HeartClock::FormatStart(kTen));
  clock.GetTimeHeartFull(*store, kTen + hours(23) + minutes(59), full, {time, span, start});
  EXPECT_EQ(full, 1);
  clock.GetTimeHeartFull(*store, kTen + hours(24), full, {time, span, start});
  EXPECT_EQ(full, 0);
  // The default of 1 makes a missing key fail the check, so the 0 must really have been written.
  EXPECT_EQ(store->GetInt(HeartClock::kFullKey, 1), 0);
}

TEST(HeartClockFull, KeepFullCapsAndStopsTheRefillClock) {
  auto store = engine::SettingsStore::InMemory();
  store->SetInt(HeartClock::kRefillRunningKey, 1);
  int heart = 7;
  int startLife = 30;
  // Seven hearts come down to five, and the paid minutes go to 0 together with the running flag,
  // so the next refill period starts with nothing counted as paid.
  HeartClock::KeepFull(*store, heart, startLife);
  EXPECT_EQ(heart, 5);
  EXPECT_EQ(startLife, 0);
  EXPECT_EQ(store->GetInt(HeartClock::kHeartKey), 5);
  EXPECT_EQ(store->GetInt(HeartClock::kRefillRunningKey, 1), 0);
}

}  // namespace
