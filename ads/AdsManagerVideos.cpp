// AdsManager: the fallback rewarded-video source: its set-up after the configuration, its
// requests, showing its video when the primary source has none, and its three callbacks.
#include <string>

#include "ads/AdsManager.h"
#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "ads/sdk/FallbackRewardedVideo.h"
#include "ads/sdk/RewardedVideo.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

bool ServesWithoutConfig(const AdsManager& ads) { return ads::sdk::ServesWithoutConfig(ads.GetEngine().settings()); }

// The ad unit id for this platform; none when the configuration names none (or a test id with
// the developer setting sdkServeWithoutConfig).
std::optional<std::string> FallbackAdUnitId(const AdsManager& ads) {
  if (ads.config) {
    const std::optional<std::string>& id = ads.os == "android" ? ads.config->idRewardAndroid : ads.config->idRewardIos;
    if (id && !id->empty()) return id;
  }
  if (ServesWithoutConfig(ads)) return std::string(ads::sdk::kTestAdUnitId);
  return std::nullopt;
}

}  // namespace

void AdsManager::SetUpFallbackSource() {
  // Once per run: the SDK's object keeps its handlers.
  if (rewardBasedVideo) return;
  rewardBasedVideo = ads::sdk::FallbackRewardedVideo::Instance();
  if (!rewardBasedVideo) return;
  engine::Ref<AdsManager> self(*this);
  rewardBasedVideo->OnRewarded.Add(self, [self](uint64_t video) { self->RewardBasedVideo_OnAdRewarded(video); });
  rewardBasedVideo->OnClosed.Add(self, [self](uint64_t video) { self->HandleRewardBasedVideoClosed(video); });
  rewardBasedVideo->OnFailedToLoad.Add(
      self, [self](const std::string& message) { self->HandleRewardBasedVideoFailedToLoad(message); });
  requestRewardBasedVideo();
}

void AdsManager::ServeWithoutConfig() {
  if (!ServesWithoutConfig(*this) || !isHasReward) return;
  SetUpFallbackSource();
}

void AdsManager::showRewardAdsVideo() {
  engine::Ref<FBRewardVideo> video = FBRewardVideo::instance;
  const int code = video ? video->numberReward : 0;
  const engine::Ref<engine::Component> asker = video ? video->rewardAsker : engine::Ref<engine::Component>();
  if (!ads::IsRewardCode(code)) return;
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    if (rewardBasedVideo->Show()) {
      KeepFallbackReward(rewardBasedVideo->ShownVideo(), ads::MakePendingReward(code, asker));
      return;
    }
    engine::Log::Info("ads: the loaded fallback video did not show");
  }
  // Set up (a configuration, or test ids): ask again, so that a later try may succeed.
  if (rewardBasedVideo && (config || ServesWithoutConfig(*this))) requestRewardBasedVideo();
  ads::ShowNoVideoNotice(code, asker);
}

void AdsManager::requestRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  const std::optional<std::string> adUnitId = FallbackAdUnitId(*this);
  if (!adUnitId) {
    engine::Log::Info("ads: the configuration names no fallback ad unit for \"" + os + "\"; nothing is requested");
    return;
  }
  rewardBasedVideo->Load(ads::sdk::AdRequest{}, *adUnitId);
}

bool AdsManager::isHaveReward() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdsManager::KeepFallbackReward(uint64_t video, ads::PendingReward reward) {
  // A video closed early never reports a reward, so its record would wait for ever: only the
  // newest few are kept, far more than can be waiting for a late report.
  while (fallbackReward.size() >= kKeptFallbackRewards) fallbackReward.erase(fallbackReward.begin());
  fallbackReward.insert_or_assign(video, std::move(reward));
}

void AdsManager::RewardBasedVideo_OnAdRewarded(uint64_t video) {
  const auto found = fallbackReward.find(video);
  if (found == fallbackReward.end()) {
    engine::Log::Warning("ads: a fallback reward arrived for video " + std::to_string(video) +
                         ", which has no unpaid reward; nothing is paid");
    return;
  }
  ads::PendingReward reward = std::move(found->second);
  fallbackReward.erase(found);
  ads::PayPendingReward(reward);
}

void AdsManager::HandleRewardBasedVideoClosed(uint64_t video) {
  (void)video;  // the record stays: with some networks the reward comes after the close
  requestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine::Log::Info("ads: the fallback video failed to load: " + message);
}
