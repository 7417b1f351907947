/*
 * Measures how long ago a stored start moment was and turns that into hearts, an unlimited period
 * that ends, and a countdown text. GetTimeHeart and StepWait both go through RunningStart, which
 * leaves a usable start in parsed_, beginning the clock again through Restart where the stored one
 * cannot serve; only then do they subtract it from now. The refill clock and the full-hearts clock
 * share one cache, parsedText_ with parsed_, so a start is parsed again only when the text differs
 * from the last one used. Flags, start texts and counters live in the settings store, and the
 * caller's variables are updated alongside them.
 */
#include "core/HeartClock.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <ctime>
#include <variant>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// Gives ParseStart the required length and the log its wording; the fields themselves are read at
// fixed offsets.
constexpr std::string_view kStartPattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kLastPaidBracket = 4;

// The whole field must be digits up to its end: "1a" stops from_chars early, so end differs from
// last and the field is refused. The caller checks the text's length first, as nothing here guards
// the offsets.
bool ReadField(std::string_view text, size_t at, size_t length, int& out) {
  const char* first = text.data() + at;
  const char* last = first + length;
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

// Reads up to index 16, so the length has to be checked before the call.
bool HasSeparators(std::string_view text) {
  return text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':';
}

// The stored text of a key, without copying it; null when the key holds no text.
const std::string* StoredText(const engine::SettingsStore& store, const std::string& key) {
  // The pointer returned leads into the store's own entry, which is why RunningStart logs the text
  // before Restart overwrites it.
  const auto& values = store.All();
  const auto found = values.find(key);
  if (found == values.end()) return nullptr;
  return std::get_if<std::string>(&found->second);
}

// The clock counts nanoseconds in 64 bits, some three centuries either side of 1970: a date
// beyond that does not fit it.
bool Holds(std::time_t seconds) {
  using Seconds = std::chrono::seconds;
  const auto latest = std::chrono::duration_cast<Seconds>(HeartClock::TimePoint::max().time_since_epoch()).count();
  const auto earliest = std::chrono::duration_cast<Seconds>(HeartClock::TimePoint::min().time_since_epoch()).count();
  // One second of margin each way for the rounding of the cast.
  return seconds > earliest && seconds < latest;
}

// The stored value of key, held within [lowest, highest].
int ReadWithin(const engine::SettingsStore& store, const std::string& key, int defaultValue, int lowest, int highest) {
  // An out-of-range value is replaced only in what is returned; the store keeps it. With 15
  // minutes per heart, a stored startLife of 70 is used as 60.
  const int stored = store.GetInt(key, defaultValue);
  if (stored >= lowest && stored <= highest) return stored;
  const int held = stored < lowest ? lowest : highest;
  engine::Log::Warning(
      fmt::format("clock: the stored '{}' of {} is outside {}..{}; {} is used", key, stored, lowest, highest, held));
  return held;
}

}  // namespace

HeartClock::Stored HeartClock::ReadStored(const engine::SettingsStore& store) {
  // Four quarter hours are the most a running period pays before the hearts are full again.
  constexpr int kMostPaidMinutes = kLastPaidBracket * kMinutesPerHeart;
  Stored stored;
  stored.heart = ReadWithin(store, kHeartKey, kMaxHeart, 0, kMaxHeart);
  stored.startLife = ReadWithin(store, kStartLifeKey, 0, 0, kMostPaidMinutes);
  stored.numberFull = ReadWithin(store, kFullKey, 0, 0, 1);
  return stored;
}

std::string HeartClock::FormatStart(TimePoint moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  // The text is in local time, matching mktime in ParseStart. A failed conversion gives an empty
  // text, for which Restart falls back on now.
  if (!localtime_r(&seconds, &local)) return {};
  std::array<char, 32> buffer{};
  const size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buffer.data(), length);
}

std::optional<HeartClock::TimePoint> HeartClock::ParseStart(std::string_view text) {
  // The size test comes first because HasSeparators and ReadField index the text without checks.
  if (text.size() != kStartPattern.size() || !HasSeparators(text)) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool digits = ReadField(text, 0, 4, year) && ReadField(text, 5, 2, month) && ReadField(text, 8, 2, day) &&
                      ReadField(text, 11, 2, hour) && ReadField(text, 14, 2, minute) && ReadField(text, 17, 2, second);
  if (!digits) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 lets mktime work out whether summer time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  // mktime reports failure as -1, so the one real moment with that value, a second before 1970
  // began in UTC, is refused too.
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime rolls a 30 February over into March; such a day was never written by us.
  if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
  // from_time_t would overflow on such a date. The TooFar marker, unlike nullopt, lets
  // RunningStart report a readable date that is out of range.
  if (!Holds(seconds)) return TooFar();
  return std::chrono::system_clock::from_time_t(seconds);
}

bool HeartClock::IsTooFar(TimePoint start, TimePoint now) {
  if (start == TooFar()) return true;
  // The time since the start must fit the clock's duration too: a start some three centuries
  // back would wrap it round.
  Duration::rep since = 0;
  return __builtin_sub_overflow(now.time_since_epoch().count(), start.time_since_epoch().count(), &since);
}

bool HeartClock::WriteCountdown(Duration span, std::string& text) {
  long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  if (total < 0) total = 0;
  const int minute = static_cast<int>((total / 60) % 60);
  const int second = static_cast<int>(total % 60);
  // The last minute of the current quarter hour: 17 min 20 s into the period gives 17 / 15 * 15 +
  // 14 = 29, shown as 12:39. The display therefore starts at 14:59 and ends at 00:00.
  const int quarterEnd = minute / kMinutesPerHeart * kMinutesPerHeart + kMinutesPerHeart - 1;
  std::array<char, 32> buffer{};
  const auto written =
      fmt::format_to_n(buffer.data(), buffer.size(), "+1 Life in {:02}:{:02}", quarterEnd - minute, 59 - second);
  // written.size is the untruncated length, so the buffer must stay larger than the text, which is
  // 16 characters here.
  const std::string_view shown(buffer.data(), written.size);
  if (text == shown) return false;
  text.assign(shown);
  return true;
}

void HeartClock::KeepFull(engine::SettingsStore& store, int& heart, int& startLife) {
  heart = kMaxHeart;
  store.SetInt(kHeartKey, heart);
  startLife = 0;
  store.SetInt(kStartLifeKey, startLife);
  // The old start text may stay: RunningStart looks at this flag first and writes a new start when
  // it is 0.
  store.SetInt(kRefillRunningKey, 0);
}

void HeartClock::GetTimeHeart(engine::SettingsStore& store, TimePoint now, int& heart, int& startLife, Reading reading,
                              std::string* countdown) {
  reading.time = now;
  // True means a broken start was replaced in mid-period. Were startLife left at 45, unpaid would
  // begin at -45 and the next heart would take an hour.
  if (RunningStart(store, now, kRefillStartKey, kRefillRunningKey, reading)) {
    // A new period has paid nothing yet.
    startLife = 0;
    store.SetInt(kStartLifeKey, startLife);
  }
  reading.timeSpan = now - *parsed_;
  // startLife holds the minutes already paid since the start, which itself never moves on payment.
  // After 50 minutes with 15 paid, unpaid is 35: two hearts are added, startLife becomes 45 and
  // the remaining 5 minutes count towards the next heart.
  const double unpaid = std::chrono::duration<double, std::ratio<60>>(reading.timeSpan).count() - startLife;
  if (unpaid < kMinutesPerHeart) {
    if (countdown) WriteCountdown(reading.timeSpan, *countdown);
    return;
  }
  const int bracket = static_cast<int>(unpaid / kMinutesPerHeart);
  // From five unpaid quarter hours on, the hearts are simply set to full and the period ends. The
  // countdown text is left as it was on any paying call.
  if (bracket > kLastPaidBracket) {
    heart = kMaxHeart;
    store.SetInt(kHeartKey, heart);
    startLife = 0;
    store.SetInt(kStartLifeKey, startLife);
    store.SetInt(kRefillRunningKey, 0);
    return;
  }
  heart += bracket;
  store.SetInt(kHeartKey, heart);
  startLife += bracket * kMinutesPerHeart;
  store.SetInt(kStartLifeKey, startLife);
}

void HeartClock::StepWait(engine::SettingsStore& store, TimePoint now, const std::string& startKey,
                          const std::string& runningKey, Reading reading) {
  reading.time = now;
  RunningStart(store, now, startKey, runningKey, reading);
  reading.timeSpan = now - *parsed_;
}

void HeartClock::GetTimeHeartFull(engine::SettingsStore& store, TimePoint now, int& numberFull, Reading reading) {
  StepWait(store, now, kFullStartKey, kFullRunningKey, reading);
  // Relies on the span StepWait has just written being visible through this reading.
  if (reading.timeSpan < kUnlimitedPeriod) return;
  numberFull = 0;
  store.SetInt(kFullKey, numberFull);
}

bool HeartClock::RunningStart(engine::SettingsStore& store, TimePoint now, const std::string& startKey,
                              const std::string& runningKey, Reading reading) {
  if (store.GetInt(runningKey, 0) == 0) {
    Restart(store, now, startKey, runningKey, reading);
    // A first start returns false, not true: the places that clear the refill flag here have
    // already set startLife to 0.
    return false;
  }
  const std::string* text = StoredText(store, startKey);
  if (!text) {
    engine::Log::Warning(fmt::format("clock: '{}' runs without a start text; it starts again now", startKey));
    Restart(store, now, startKey, runningKey, reading);
    return true;
  }
  // Comparing the text, not the key, keeps the shared cache right when the two clocks take turns.
  if (*text != parsedText_ || !parsed_) {
    parsedText_ = *text;
    parsed_ = ParseStart(*text);
    reading.startTime = *text;
  }
  if (!parsed_) {
    engine::Log::Warning(
        fmt::format("clock: the start '{}' of '{}' does not read as a date ({}); the clock starts again now", *text,
                    startKey, kStartPattern));
    Restart(store, now, startKey, runningKey, reading);
    return true;
  }
  // Has to pass before the callers compute now - *parsed_, which could otherwise overflow.
  if (IsTooFar(*parsed_, now)) {
    engine::Log::Warning(
        fmt::format("clock: the start '{}' of '{}' lies outside the dates the clock can hold; the clock starts "
                    "again now",
                    *text, startKey));
    Restart(store, now, startKey, runningKey, reading);
    return true;
  }
  if (*parsed_ > now) {
    engine::Log::Warning(
        fmt::format("clock: the start '{}' of '{}' lies in the future (the clock was set back); the "
                    "clock starts again now",
                    *text, startKey));
    Restart(store, now, startKey, runningKey, reading);
    return true;
  }
  return false;
}

// Sets the cached text and moment together, so parsed_ holds a value on return and the next call
// with the same text need not parse it.
void HeartClock::Restart(engine::SettingsStore& store, TimePoint now, const std::string& startKey,
                         const std::string& runningKey, Reading reading) {
  // The text goes first, so that a running flag always has its start.
  parsedText_ = FormatStart(now);
  store.SetString(startKey, parsedText_);
  store.SetInt(runningKey, 1);
  reading.startTime = parsedText_;
  // Seconds are cut off in the text; an hour that exists twice when the clocks go back may read
  // as the later one, which must not count as a start in the future.
  const std::optional<TimePoint> stored = ParseStart(parsedText_);
  parsed_ = stored && *stored <= now ? *stored : now;
}
