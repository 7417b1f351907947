#include "ads/FBRewardVideo.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/sdk/RewardedVideo.h"
#include "engine/Engine.h"
#include "engine/Log.h"

FBRewardVideo::FBRewardVideo() = default;
FBRewardVideo::~FBRewardVideo() = default;

void FBRewardVideo::Awake() {
  // The first one serves the game; a later one stays inert.
  if (!instance) instance = engine::Ref<FBRewardVideo>(*this);
}

void FBRewardVideo::Start() {
  if (instance.Unchecked() == this) StartTestSources();
}

void FBRewardVideo::OnDestroy() {
  if (instance.Unchecked() == this) instance.Reset();
  rewardedVideoAd.reset();
  shownVideo_.reset();
}

// [SECTION] Asking for a video

void FBRewardVideo::RequestRewardedVideo(int code, engine::Component& asker) {
  numberReward = code;
  rewardAsker = engine::Ref<engine::Component>(asker);
  ShowRewardedVideo();
}

void FBRewardVideo::ShowRewardedVideo() {
  if (!ads::IsRewardCode(numberReward)) {
    engine::Log::Warning("FBRewardVideo: reward code " + std::to_string(numberReward) +
                         " is not one of the table; no video is shown");
    return;
  }
  if (isLoaded && rewardedVideoAd) {
    isLoaded = false;
    if (rewardedVideoAd->Show()) {
      shownVideo_ = std::move(rewardedVideoAd);
      shownReward_ = ads::MakePendingReward(numberReward, rewardAsker);
      reloadedAfterShow_ = false;
      return;
    }
    // An expired video: spent, so the next request starts from a fresh load.
    engine::Log::Info("FBRewardVideo: the loaded video did not show; trying the fallback source");
    rewardedVideoAd.reset();
  }
  LoadRewardedVideo();
  engine::Ref<AdsManager> ads = AdsManager::Instance();
  if (!ads) {
    // Without an advert manager there is no fallback source.
    ads::ShowNoVideoNotice(numberReward, rewardAsker);
    return;
  }
  ads->showRewardAdsVideo();
}

// [SECTION] Loading and the video object's callbacks

void FBRewardVideo::LoadRewardedVideo() {
  std::optional<std::string> placement = idFBReward;
  if (!placement && ads::sdk::ServesWithoutConfig(GetEngine().settings())) {
    placement = std::string(ads::sdk::kTestPlacementId);
  }
  if (!placement || placement->empty()) return;
  // A load under way, or a video ready, is kept: replacing it would only start over.
  if (rewardedVideoAd && (rewardedVideoAd->IsLoading() || rewardedVideoAd->IsValid())) return;

  auto video = std::make_unique<ads::sdk::RewardedVideo>(*placement);
  video->RegisterOwner(gameObject());
  const uint64_t serial = video->Serial();
  engine::Ref<FBRewardVideo> self(*this);
  video->onLoaded = [self, serial] {
    if (!self || !self->IsCurrent(serial)) return;
    engine::Log::Info("RewardedVideo ad loaded.");
    self->isLoaded = true;
  };
  video->onFailed = [self, serial](const std::string& error) {
    engine::Log::Info("RewardedVideo ad failed to load with error: " + error);
    if (self && self->IsCurrent(serial)) self->isLoaded = false;
  };
  video->onImpression = [] { engine::Log::Info("RewardedVideo ad logged impression."); };
  video->onClicked = [] { engine::Log::Info("RewardedVideo ad clicked."); };
  video->onCompleted = [self, serial] {
    if (self) self->OnCompleted(serial);
  };
  video->onClosed = [self, serial] {
    if (self) self->OnClosed(serial);
  };
  // The replaced object is released with its unique owner; none of its callbacks fire after.
  rewardedVideoAd = std::move(video);
  isLoaded = false;
  rewardedVideoAd->Load();
}

bool FBRewardVideo::IsCurrent(uint64_t serial) const { return rewardedVideoAd && rewardedVideoAd->Serial() == serial; }

bool FBRewardVideo::IsShown(uint64_t serial) const { return shownVideo_ && shownVideo_->Serial() == serial; }

void FBRewardVideo::OnCompleted(uint64_t serial) {
  engine::Log::Info("RewardedVideo ad complete.");
  if (!IsShown(serial)) return;
  if (shownReward_) ads::PayPendingReward(*shownReward_);
  if (!reloadedAfterShow_) {
    reloadedAfterShow_ = true;
    LoadRewardedVideo();
  }
}

void FBRewardVideo::OnClosed(uint64_t serial) {
  engine::Log::Info("Rewarded video ad did close.");
  if (!IsShown(serial)) return;
  // The video that closed goes, not the one that may be loading for the next request.
  shownVideo_.reset();
  shownReward_.reset();
  if (!reloadedAfterShow_) {
    reloadedAfterShow_ = true;
    LoadRewardedVideo();
  }
}

// [SECTION] Serving without a configuration (developer setting)

void FBRewardVideo::StartTestSources() {
  if (!ads::sdk::ServesWithoutConfig(GetEngine().settings())) return;
  engine::Log::Info("FBRewardVideo: sdkServeWithoutConfig is set; the video stand-ins serve with test ids");
  if (!rewardedVideoAd) LoadRewardedVideo();
  if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ServeWithoutConfig();
}
