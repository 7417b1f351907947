// The advert and analytics objects of the first scene, both persistent: "AdsManager" (the advert
// manager, whose fields come from the settings store, and the primary video source) and
// "FBLockManager" (the analytics connection). A copy built in a later scene destroys itself.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

// Settings-store keys of the advert manager, with their defaults.
inline constexpr const char* kAdsServerUrlKey = "adsServerUrl";          // "" : no request
inline constexpr const char* kAdsTestServerUrlKey = "adsTestServerUrl";  // "http://127.0.0.1:8765"
inline constexpr const char* kAdsIsTestingKey = "adsIsTesting";          // 0
inline constexpr const char* kAdsIsHasRewardKey = "adsIsHasReward";      // 1
inline constexpr const char* kAdsPackageIdKey = "adsPackageId";          // "com.tolvane.solitaire"
inline constexpr const char* kAdsOsKey = "adsOs";                        // "android"

engine::GameObject& BuildAdsManagerObject(engine::Engine& engine);
engine::GameObject& BuildAnalyticsObject(engine::Engine& engine);
void BuildAdsObjects(engine::Engine& engine);

}  // namespace scenes
