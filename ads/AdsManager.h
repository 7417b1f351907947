// AdsManager: the advert manager. One lives for the whole run (a later one destroys its own
// object); at the start of its scene it asks the advert-configuration server once for the video
// ids and sets up the two rewarded-video sources with them: the primary source through
// FBRewardVideo, the fallback source (when isHasReward) here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdConfig.h"
#include "ads/RewardTable.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ads::sdk {
class FallbackRewardedVideo;
}

class AdsManager : public engine::Component {
 public:
  // The one live advert manager; empty before the first one woke.
  static engine::Ref<AdsManager> Instance() { return _instance; }

  std::string idPackage;
  std::string os = "android";
  bool isTesting = false;  // true: the request goes to the local test endpoint
  bool isHasReward = false;
  std::string serverUrl;          // base address + ads::kConfigPath; filled from the settings store
  std::string testServerUrl;      // base address of the local test endpoint (isTesting)
  long requestTimeoutMs = 10000;  // of the configuration request
  engine::Ref<ads::sdk::FallbackRewardedVideo> rewardBasedVideo;  // the fallback SDK's one object
  std::optional<ads::AdConfig> config;

  // Configuration (AdsManager.cpp).
  void getConfigFromServer();

  // The fallback source (AdsManagerVideos.cpp).
  void showRewardAdsVideo();
  void requestRewardBasedVideo();
  bool isHaveReward() const;
  void RewardBasedVideo_OnAdRewarded(uint64_t video);
  void HandleRewardBasedVideoClosed(uint64_t video);
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  // With the developer setting sdkServeWithoutConfig: the fallback source set up with a test id.
  void ServeWithoutConfig();
  // The reward of each fallback video shown and not yet paid, by the SDK's number of the video:
  // paid once, on that video's own report, whatever was shown in between.
  std::map<uint64_t, ads::PendingReward> fallbackReward;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Sets up the fallback source once a configuration has arrived (AdsManagerVideos.cpp).
  void SetUpFallbackSource();
  void KeepFallbackReward(uint64_t video, ads::PendingReward reward);
  static constexpr size_t kKeptFallbackRewards = 16;
  void OnConfig(std::optional<ads::AdConfig> answer);

  static inline engine::Ref<AdsManager> _instance;
  std::unique_ptr<ads::ConfigFetch> fetch_;
};
