// FBRewardVideo: the primary rewarded-video source, and the way every place of the game asks
// for a video. It keeps its first instance; it lives on the advert manager's persistent object.
//
// A place asks with RequestRewardedVideo(code, asker): the primary video is shown when one is
// loaded; else a new primary load starts and the advert manager's fallback source is tried;
// when neither can show, the asker's "no video" notice for the code appears. A video that is
// shown carries its own pending reward (ads::PendingReward), paid at most once when it is
// watched to the end. Each video object's callbacks are bound to that object: a callback of an
// object that was replaced is ignored, and a close releases the video that closed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/RewardTable.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ads::sdk {
class RewardedVideo;
}

class FBRewardVideo : public engine::Component {
 public:
  static inline engine::Ref<FBRewardVideo> instance;

  std::optional<std::string> idFBReward;  // placement id of the primary source
  // The current video object: loading or loaded; replaced at every load.
  std::unique_ptr<ads::sdk::RewardedVideo> rewardedVideoAd;
  bool isLoaded = false;
  int numberReward = 0;  // the pending reward code, 1..8
  // The component of the place that asked last (its notice; the payment goes to it).
  engine::Ref<engine::Component> rewardAsker;

  FBRewardVideo();
  ~FBRewardVideo() override;

  // What every place calls: sets the pending code and who asked, then ShowRewardedVideo().
  void RequestRewardedVideo(int code, engine::Component& asker);
  // Plays a video for the pending code and asker. A code outside 1..8 shows and pays nothing.
  void ShowRewardedVideo();
  // A new primary video object for idFBReward, loading. Nothing without an id. An object that
  // is still loading is kept rather than replaced.
  void LoadRewardedVideo();
  // With the developer setting sdkServeWithoutConfig, starts both sources with test ids where
  // no configuration named any.
  void StartTestSources();

  // The primary video on screen and its reward, if any.
  const ads::sdk::RewardedVideo* ShownVideo() const { return shownVideo_.get(); }
  const std::optional<ads::PendingReward>& ShownReward() const { return shownReward_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCompleted(uint64_t serial);
  void OnClosed(uint64_t serial);
  bool IsCurrent(uint64_t serial) const;
  bool IsShown(uint64_t serial) const;

  std::unique_ptr<ads::sdk::RewardedVideo> shownVideo_;
  std::optional<ads::PendingReward> shownReward_;
  bool reloadedAfterShow_ = false;
};
