// The advert-configuration request: one libcurl GET on a worker thread, its outcome handed to the
// main thread through the engine's queue. The worker owns nothing the game uses: it shares only a
// small state block with the handle, and once the handle is gone it neither posts nor waits.
#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "ads/AdConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace ads {

namespace {

// What the worker found out; read on the main thread.
struct Outcome {
  std::string body;
  std::string error;  // empty: a 200 answer within the limits
};

// Shared by the handle, the worker and the queued delivery.
struct Shared {
  std::mutex mutex;
  engine::Engine* engine = nullptr;  // under the mutex; null once the request is abandoned
  std::atomic<bool> abandoned{false};
  std::atomic<bool> finished{false};
  // Touched on the main thread only (the handle and the queued delivery run there).
  std::function<void(std::optional<AdConfig>)> done;
};

class CurlConfigFetch final : public ConfigFetch {
 public:
  explicit CurlConfigFetch(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  ~CurlConfigFetch() override {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->engine = nullptr;
      shared_->abandoned = true;
    }
    shared_->done = nullptr;
  }
  bool Finished() const override { return shared_->finished; }

 private:
  std::shared_ptr<Shared> shared_;
};

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* abandoned = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > kMaxConfigBodyBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A nonzero answer aborts the transfer: an abandoned request stops soon after its handle went.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.abandoned->load() ? 1 : 0;
}

// The scheme as libcurl reads the address; anything else is refused by the protocol list.
bool IsHttpAddress(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  char* scheme = nullptr;
  bool http = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
    const std::string_view name(scheme);
    http = name == "http" || name == "https";
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return http;
}

Outcome Perform(const ConfigRequest& request, const std::atomic<bool>& abandoned) {
  Outcome outcome;
  CURL* curl = curl_easy_init();
  if (!curl) {
    outcome.error = "the HTTP client could not be set up";
    return outcome;
  }
  Transfer transfer;
  transfer.abandoned = &abandoned;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxConfigBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "solitaire");

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    outcome.error = fmt::format("the answer is larger than {} bytes", kMaxConfigBodyBytes);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    outcome.error = fmt::format("no answer within {} ms (timed out)", request.timeoutMs);
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && !IsHttpAddress(request.url)) {
    outcome.error = "only http and https addresses are used";
  } else if (code != CURLE_OK) {
    // libcurl's own words: the same code also stands for an HTTP/0.9 answer or a status line it
    // cannot read.
    outcome.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
  } else if (status != 200) {
    outcome.error = fmt::format("the server answered HTTP {}", status);
  } else {
    outcome.body = std::move(transfer.body);
  }
  return outcome;
}

void Deliver(const std::shared_ptr<Shared>& shared, Outcome outcome) {
  if (shared->abandoned || !shared->done) return;
  std::optional<AdConfig> config;
  if (outcome.error.empty()) {
    config = ParseAdConfig(outcome.body);
  } else {
    engine::Log::Warning("ads: the configuration request failed: " + outcome.error + "; no configuration this run");
  }
  shared->finished = true;
  auto done = std::move(shared->done);
  shared->done = nullptr;
  done(std::move(config));
}

void Work(std::shared_ptr<Shared> shared, ConfigRequest request) {
  Outcome outcome = Perform(request, shared->abandoned);
  std::lock_guard lock(shared->mutex);
  if (!shared->engine) return;
  shared->engine->Post([shared, outcome = std::move(outcome)]() mutable { Deliver(shared, std::move(outcome)); });
}

}  // namespace

std::unique_ptr<ConfigFetch> FetchAdConfig(engine::Engine& engine, ConfigRequest request,
                                           std::function<void(std::optional<AdConfig>)> done) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  auto shared = std::make_shared<Shared>();
  shared->engine = &engine;
  shared->done = std::move(done);
  auto handle = std::make_unique<CurlConfigFetch>(shared);
  try {
    // Detached: the handle never waits for the network. The worker keeps its share of the state
    // alive by itself and stops at the time-out, or sooner once the handle is dropped.
    std::thread(Work, shared, std::move(request)).detach();
  } catch (const std::system_error& e) {
    engine.Post([shared, reason = std::string(e.what())] {
      Deliver(shared, Outcome{.body = {}, .error = "the request could not be started (" + reason + ")"});
    });
  }
  return handle;
}

}  // namespace ads
