// HeartClock: the two wall-clock timers behind the hearts, shared by every screen that runs
// them (the menu and the play screen) so that all of them read and write the same stored keys
// the same way. The refill clock pays one heart for each 15 minutes of a running period while
// fewer than 5 are held; the unlimited clock ends a bought period of unlimited hearts after 24
// hours. Start times are stored as local date texts "yyyy-MM-dd HH:mm:ss", whatever the
// device's language; a text that does not read back, or a start later than now (the device
// clock was set back), restarts that clock at now with a log line.
//
// Each clock keeps the last start text it parsed, so a frame step of a running clock neither
// allocates nor parses. One HeartClock object serves one clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

class HeartClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  static constexpr int kMaxHeart = 5;
  static constexpr int kMinutesPerHeart = 15;
  static constexpr std::chrono::hours kUnlimitedPeriod{24};

  static inline const std::string kHeartKey = "numberHeart";
  static inline const std::string kStartLifeKey = "startLife";
  static inline const std::string kRefillRunningKey = "hashResetTimeDailyGifl";
  static inline const std::string kRefillStartKey = "timeStart";
  static inline const std::string kFullKey = "numberFull";
  static inline const std::string kFullRunningKey = "hashResetTimeDailyFull";
  static inline const std::string kFullStartKey = "timeStartFull";

  // What a clock saw at its last step: the owner's own fields, filled in place.
  struct Reading {
    TimePoint& time;
    Duration& timeSpan;
    std::string& startTime;
  };

  // The stored heart values as every screen reads them: hearts 0..5, the minutes already paid
  // of the running refill period 0..60, the unlimited flag 0 or 1. A value out of its range is
  // held at the nearest end, with a log line, so that no screen shows or counts from it.
  struct Stored {
    int heart = kMaxHeart;
    int startLife = 0;
    int numberFull = 0;
  };
  static Stored ReadStored(const engine::SettingsStore& store);

  static std::string FormatStart(TimePoint moment);
  // The moment a start text names; none when it does not read as a date; TooFar() when it
  // names a date the clock cannot hold.
  static std::optional<TimePoint> ParseStart(std::string_view text);
  static constexpr TimePoint TooFar() { return TimePoint::max(); }
  // A start the clock cannot count from: beyond its dates, or too long before now to measure.
  static bool IsTooFar(TimePoint start, TimePoint now);
  // "+1 Life in MM:SS", counting down to the end of the running quarter hour of the period.
  // Writes the text only when it differs; true when it did.
  static bool WriteCountdown(Duration span, std::string& text);

  // At 5 hearts or more: 5 hearts, nothing paid of a period, the refill clock off.
  static void KeepFull(engine::SettingsStore& store, int& heart, int& startLife);

  // One step of the refill clock (fewer than 5 hearts). countdown may be null.
  void GetTimeHeart(engine::SettingsStore& store, TimePoint now, int& heart, int& startLife, Reading reading,
                    std::string* countdown);
  // One step of a wait on the wall clock, kept in the store as its start text (startKey) and a
  // running flag (runningKey): started when the flag is off, started again (logged) when its
  // text is missing, unreadable or in the future. Fills the reading: now, the time since the
  // start, the start text.
  void StepWait(engine::SettingsStore& store, TimePoint now, const std::string& startKey, const std::string& runningKey,
                Reading reading);
  // One step of the unlimited clock (while numberFull is not 0).
  void GetTimeHeartFull(engine::SettingsStore& store, TimePoint now, int& numberFull, Reading reading);

 private:
  // The start of the running period; starts the clock when its flag is off, restarts it when
  // its text is unreadable or lies in the future. True when it had to restart.
  bool RunningStart(engine::SettingsStore& store, TimePoint now, const std::string& startKey,
                    const std::string& runningKey, Reading reading);
  void Restart(engine::SettingsStore& store, TimePoint now, const std::string& startKey, const std::string& runningKey,
               Reading reading);

  std::string parsedText_;
  std::optional<TimePoint> parsed_;
};
