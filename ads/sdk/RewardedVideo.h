// RewardedVideo: the local stand-in for the primary rewarded-video SDK, and what both video
// stand-ins share (their developer settings and the way they deliver callbacks).
//
// One RewardedVideo object serves one load: Load() leads to onLoaded or onFailed(error), Show()
// plays the loaded video once. A watched video gives onImpression, then onCompleted, then
// onClosed; a video closed early gives onImpression and onClosed only. Every callback reaches
// the game on the main thread, at the start of a frame (through Engine::Post), never inside the
// call that caused it. Callbacks of a released object, or of an object whose registered owner
// is gone, never fire.
//
// On this machine a "video" is the full-screen VideoPanel. What the stand-ins do is set in the
// settings store (a developer sets them with --setting KEY=VALUE; tests write them directly),
// read when a load starts or a video is shown:
//   sdkPrimaryLoad          "ok" (default) or "fail": how a primary load ends
//   sdkPrimaryLoadSeconds   seconds a primary load takes (default 1)
//   sdkPrimaryShow          "ok" (default) or "fail": a loaded primary video refuses to show
//                           (an expired video)
//   sdkFallbackLoad, sdkFallbackLoadSeconds, sdkFallbackShow: the same for the fallback source
//   sdkFallbackRewardOrder  "rewardedFirst" (default) or "closedFirst": the order of the
//                           fallback's rewarded and closed events after a watched video
//   sdkVideoSeconds         length of a stand-in video (default 5)
//   sdkVideoOutcome         "player" (default): plays to the end unless the player closes it;
//                           "watch": plays to the end, no close button; "close": closes by itself
//                           halfway
//   sdkServeWithoutConfig   1: the sources serve with test ids when no configuration has named
//                           any (default 0; a developer setting, never set by the game)
// A text setting also takes its value as an integer setting where that makes sense (seconds);
// an unreadable value is logged once per read and the default used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace ads::sdk {

// [SECTION] Developer settings of the stand-ins

namespace keys {
inline constexpr std::string_view kPrimaryLoad = "sdkPrimaryLoad";
inline constexpr std::string_view kPrimaryLoadSeconds = "sdkPrimaryLoadSeconds";
inline constexpr std::string_view kPrimaryShow = "sdkPrimaryShow";
inline constexpr std::string_view kFallbackLoad = "sdkFallbackLoad";
inline constexpr std::string_view kFallbackLoadSeconds = "sdkFallbackLoadSeconds";
inline constexpr std::string_view kFallbackShow = "sdkFallbackShow";
inline constexpr std::string_view kFallbackRewardOrder = "sdkFallbackRewardOrder";
inline constexpr std::string_view kVideoSeconds = "sdkVideoSeconds";
inline constexpr std::string_view kVideoOutcome = "sdkVideoOutcome";
inline constexpr std::string_view kServeWithoutConfig = "sdkServeWithoutConfig";
}  // namespace keys

// The ids the stand-ins serve under when sdkServeWithoutConfig is set and no configuration
// named any.
inline constexpr std::string_view kTestPlacementId = "test-primary-placement";
inline constexpr std::string_view kTestAdUnitId = "test-fallback-unit";

// A setting that is one of two words: true for `yes`, false for `no`; anything else is logged
// and gives the default.
bool ReadChoice(const engine::SettingsStore& store, std::string_view key, std::string_view yes, std::string_view no,
                bool defaultValue);
// Seconds, from an integer or a decimal text; negative, non-finite or unreadable values are
// logged and give the default. At most an hour.
double ReadSeconds(const engine::SettingsStore& store, std::string_view key, double defaultValue);
bool ServesWithoutConfig(const engine::SettingsStore& store);

enum class VideoOutcome { Player, Watch, Close };
VideoOutcome ReadOutcome(const engine::SettingsStore& store);

// [SECTION] Delivery

// Runs fn on the engine's main thread at the start of the first frame at least `seconds` of
// real time from now (never inside this call). Nothing runs once `alive` has expired.
void DeliverLater(engine::Engine& engine, double seconds, std::weak_ptr<void> alive, std::function<void()> fn);

// [SECTION] The primary source's video object

class RewardedVideo {
 public:
  explicit RewardedVideo(std::string placementId);
  ~RewardedVideo();  // releases it
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // Callbacks are delivered only while this object lives.
  void RegisterOwner(engine::GameObject& owner);

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onCompleted;
  std::function<void()> onClosed;

  void Load();
  // Plays the loaded video; false (and nothing happens) when none is loaded, it was already
  // shown, it is released, the stand-in is set to refuse, or another stand-in video is playing.
  bool Show();
  // No callback of this object fires after this.
  void Release();

  bool IsValid() const;  // loaded and not yet shown or released
  bool IsLoading() const;
  const std::string& PlacementId() const { return placementId_; }
  // Tells the objects of one run apart (logs, tests).
  uint64_t Serial() const { return serial_; }

  // What the stand-in was asked to do in this process (tests read them).
  struct Counters {
    int created = 0;
    int loads = 0;
    int shows = 0;
    int releases = 0;
  };
  static Counters& Calls();

 private:
  struct State;
  void Deliver(double seconds, std::function<void(State&)> fn);

  std::string placementId_;
  uint64_t serial_ = 0;
  std::shared_ptr<State> state_;
};

}  // namespace ads::sdk
