// FallbackRewardedVideo: the local stand-in for the fallback rewarded-video SDK. The SDK keeps
// one rewarded-video object per application (here: per running engine, on a persistent object
// of its own). Load(request, adUnitId) leads to the loaded state or to OnFailedToLoad(message);
// Show() plays the loaded video: watched to the end it raises OnRewarded then OnClosed (or,
// with sdkFallbackRewardOrder "closedFirst", OnClosed then OnRewarded); closed early, OnClosed
// alone. Both name the video they belong to (ShownVideo() right after its Show()), since a late
// report may arrive after the next video has started. Events reach their handlers on the main thread at the start of a
// frame; a handler whose owner is gone is skipped. Its settings are listed in RewardedVideo.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace ads::sdk {

// A plain ad request; the game sets nothing on it.
struct AdRequest {};

// An event of the SDK: handlers are added with the component that owns them.
template <class... Args>
class SdkEvent {
 public:
  void Add(engine::Ref<engine::Component> owner, std::function<void(Args...)> handler) {
    handlers_.push_back({std::move(owner), std::move(handler)});
  }
  int HandlerCount() const { return static_cast<int>(handlers_.size()); }
  void Raise(Args... args) {
    const auto handlers = handlers_;  // a handler may add handlers
    for (const auto& [owner, handler] : handlers) {
      if (owner && handler) handler(args...);
    }
  }

 private:
  std::vector<std::pair<engine::Ref<engine::Component>, std::function<void(Args...)>>> handlers_;
};

class FallbackRewardedVideo : public engine::Component {
 public:
  static constexpr const char* kObjectName = "FallbackVideoSdk";

  // The application's one object, made on first use.
  static engine::Ref<FallbackRewardedVideo> Instance();

  SdkEvent<uint64_t> OnRewarded;  // the video's number
  SdkEvent<uint64_t> OnClosed;
  SdkEvent<const std::string&> OnFailedToLoad;

  // A load while one is under way or a video is loaded or playing is ignored.
  void Load(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  // Plays the loaded video; false when none is loaded, the stand-in is set to refuse (the
  // loaded video is then spent), or another stand-in video is playing.
  bool Show();
  // The number of the video the last successful Show() started; 0 before any.
  uint64_t ShownVideo() const { return shownVideo_; }

  // What the stand-in was asked to do (tests read them).
  int loads = 0;
  int shows = 0;
  std::string lastAdUnitId;

 protected:
  void OnDestroy() override;

 private:
  enum class Phase { Idle, Loading, Loaded, Showing };
  Phase phase_ = Phase::Idle;
  uint64_t shownVideo_ = 0;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  static inline engine::Ref<FallbackRewardedVideo> instance_;
};

}  // namespace ads::sdk
