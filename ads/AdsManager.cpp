// The advert manager's configuration half: keeping one instance, and the one configuration
// request of the run with what its answer sets up.
#include "ads/AdsManager.h"

#include <fmt/format.h>

#include "ads/FBRewardVideo.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void AdsManager::Awake() { RegisterInstance(_instance, *this, true); }

void AdsManager::OnDestroy() {
  // An answer still on its way is abandoned: it is never delivered to this component.
  fetch_.reset();
  if (_instance.Unchecked() == this) _instance.Reset();
}

void AdsManager::Start() { getConfigFromServer(); }

void AdsManager::getConfigFromServer() {
  if (fetch_) return;  // one request per run
  std::string url;
  if (isTesting) {
    if (testServerUrl.empty()) {
      engine::Log::Info("ads: testing, but no local test endpoint is set (adsTestServerUrl); no configuration");
      return;
    }
    url = ads::BuildConfigUrl(testServerUrl, idPackage, os);
    engine::Log::Info("ads: asking the local test endpoint for the configuration: " + url);
  } else {
    if (serverUrl.empty()) {
      engine::Log::Info("ads: no advert-configuration server is set (adsServerUrl); no configuration this run");
      return;
    }
    url = ads::BuildEndpointUrl(serverUrl, idPackage, os);
    engine::Log::Info("ads: asking the advert-configuration server for the configuration: " + url);
  }
  engine::Ref<AdsManager> self(*this);
  fetch_ = ads::FetchAdConfig(GetEngine(), ads::ConfigRequest{.url = url, .timeoutMs = requestTimeoutMs},
                              [self](std::optional<ads::AdConfig> answer) {
                                if (self) self->OnConfig(std::move(answer));
                              });
}

void AdsManager::OnConfig(std::optional<ads::AdConfig> answer) {
  if (!answer) {
    // The reason is logged with the request; the game plays on without videos.
    engine::Log::Info("ads: no advert configuration; no rewarded-video source is set up");
    return;
  }
  config = std::move(answer);
  if (isHasReward) SetUpFallbackSource();
  engine::Ref<FBRewardVideo> video = FBRewardVideo::instance;
  if (!video) {
    engine::Log::Warning("ads: no FBRewardVideo takes the primary placement id");
    return;
  }
  video->idFBReward = config->idRewardFbAndroid;
  if (video->idFBReward) video->LoadRewardedVideo();
}
