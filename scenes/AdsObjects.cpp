/*
 * Creates the analytics object first and then the advert manager, filling the manager's fields
 * from the settings store. A setting that is absent takes the default given beside its key, so an
 * empty store still yields a complete manager.
 */
#include "scenes/AdsObjects.h"

#include <string>

#include "ads/AdConfig.h"
#include "ads/AdsManager.h"
#include "ads/FBLockManager.h"
#include "ads/FBRewardVideo.h"
#include "engine/Engine.h"

namespace scenes {

namespace {

std::string EndpointOf(std::string base) {
  // An empty base stays empty instead of turning into a bare path, because an empty address means
  // no request. Otherwise trailing slashes are dropped first: a base ending in two slashes loses
  // both before the path is joined on.
  if (base.empty()) return base;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(ads::kConfigPath);
}

}  // namespace

engine::GameObject& BuildAdsManagerObject(engine::Engine& engine) {
  engine::SettingsStore& store = engine.settings();
  engine::GameObject& object = engine.CreateObject("AdsManager");
  AdsManager& ads = object.AddComponent<AdsManager>();
  ads.serverUrl = EndpointOf(store.GetString(kAdsServerUrlKey, ""));
  ads.testServerUrl = store.GetString(kAdsTestServerUrlKey, "http://127.0.0.1:8765");
  // Flags are stored as integers, and any value but 0 counts as true.
  ads.isTesting = store.GetInt(kAdsIsTestingKey, 0) != 0;
  ads.isHasReward = store.GetInt(kAdsIsHasRewardKey, 1) != 0;
  ads.idPackage = store.GetString(kAdsPackageIdKey, "com.tolvane.solitaire");
  ads.os = store.GetString(kAdsOsKey, "android");

  // The primary video source lives on this object, as long as the advert manager.
  object.AddComponent<FBRewardVideo>();
  return object;
}

engine::GameObject& BuildAnalyticsObject(engine::Engine& engine) {
  engine::GameObject& object = engine.CreateObject("FBLockManager");
  object.AddComponent<FBLockManager>();
  return object;
}

void BuildAdsObjects(engine::Engine& engine) {
  BuildAnalyticsObject(engine);
  BuildAdsManagerObject(engine);
}

}  // namespace scenes
