// AdConfig: the advert configuration the game's advert-configuration server answers with, and
// the one request for it. The request runs on a worker thread; its result is handed to the main
// thread's queue (Engine::Post) and delivered there between frames.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace ads {

// The ids the game reads; a member missing from the answer (or not a valid id) stays empty.
struct AdConfig {
  std::optional<std::string> idRewardAndroid;
  std::optional<std::string> idRewardIos;
  std::optional<std::string> idRewardFbAndroid;
};

// The fixed path of the configuration endpoint on the server.
inline constexpr std::string_view kConfigPath = "/adsserver-v3/game_config";

// The largest answer body read, and the longest id accepted.
inline constexpr std::size_t kMaxConfigBodyBytes = 16 * 1024;
inline constexpr std::size_t kMaxIdLength = 128;

// Percent-encodes a query value: letters, digits and "-._~" stay, every other byte is %XX.
std::string EscapeQueryValue(std::string_view value);

// endpointUrl + "?id=" + escaped(idPackage) + "&os=" + escaped(os); endpointUrl is the full
// address of the configuration endpoint (base address and kConfigPath).
std::string BuildEndpointUrl(std::string_view endpointUrl, std::string_view idPackage, std::string_view os);

// baseUrl + kConfigPath + "?id=" + escaped(idPackage) + "&os=" + escaped(os).
std::string BuildConfigUrl(std::string_view baseUrl, std::string_view idPackage, std::string_view os);

// True for an id the SDKs may be given: 1..kMaxIdLength characters of [A-Za-z0-9_:/.-].
bool IsValidAdId(std::string_view id);

// Reads an answer body: a JSON object (extra members ignored) whose id members are short
// printable texts. Anything else (not JSON, not an object, too large) gives no configuration;
// a bad id member alone is left empty. Logs what it refused, never the whole body.
std::optional<AdConfig> ParseAdConfig(std::string_view body);

struct ConfigRequest {
  std::string url;  // the full address (BuildConfigUrl)
  long timeoutMs = 10000;
};

// An in-flight request. Dropping the handle abandons the request: its result is never delivered,
// and the worker stops touching the engine (it ends on its own soon after). Drop the handle on
// the main thread, before the engine it was started with is destroyed (a component holding it
// does so in its OnDestroy).
class ConfigFetch {
 public:
  virtual ~ConfigFetch() = default;
  // True once the result has been delivered.
  virtual bool Finished() const = 0;
};

// Starts the GET on a worker thread; `done` runs once on the engine's main thread (through
// Engine::Post) with the parsed configuration, or std::nullopt after a transport error, an HTTP
// status other than 200, the time-out or a refused answer (each with one log line). No retry.
std::unique_ptr<ConfigFetch> FetchAdConfig(engine::Engine& engine, ConfigRequest request,
                                           std::function<void(std::optional<AdConfig>)> done);

}  // namespace ads
