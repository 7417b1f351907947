// ads_config_server: answers GET /adsserver-v3/game_config on 127.0.0.1 with the content of a
// JSON file, the way the advert-configuration server does, and prints each request's query.
// For development: start it, then run the game with --setting adsIsTesting=1 (the local test
// endpoint, http://127.0.0.1:8765) or --setting adsServerUrl=http://127.0.0.1:PORT.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char* kPath = "/adsserver-v3/game_config";
// A GET has no body; a request body larger than this is refused.
constexpr size_t kMaxBody = 4096;
// A client that stops half-way through its request is dropped after this long, and the pool has
// room for many of them besides the requests that do arrive whole.
constexpr time_t kIdleSeconds = 1;
constexpr size_t kThreads = 64;

httplib::Server* gServer = nullptr;

void OnStop(int) {
  if (gServer) gServer->stop();
}

// Query text from a client, made safe to print: printable ASCII, at most 200 characters.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Local advert-configuration server: GET /adsserver-v3/game_config on 127.0.0.1"};
  int port = 8765;
  std::string configFile = "tools/ads_config_server/sample-config.json";
  cli.add_option("--port", port, "port on 127.0.0.1 (default 8765)")->check(CLI::Range(1, 65535));
  cli.add_option("--config", configFile, "JSON file served as the answer")->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);

  std::ifstream file(configFile, std::ios::binary);
  const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    std::fprintf(stderr, "ads_config_server: cannot read %s\n", configFile.c_str());
    return 1;
  }
  if (!nlohmann::json::accept(body)) {
    // Served anyway: a broken answer is something a developer may want to try on the game.
    std::fprintf(stderr, "ads_config_server: warning: %s is not valid JSON\n", configFile.c_str());
  }

  httplib::Server server;
  server.set_payload_max_length(kMaxBody);
  server.set_read_timeout(kIdleSeconds, 0);
  server.set_write_timeout(kIdleSeconds, 0);
  server.set_keep_alive_timeout(kIdleSeconds);
  // One request per connection: the bytes of a body sent with a GET are never read as the line
  // of a next request, which the library would buffer without a limit.
  server.set_keep_alive_max_count(1);
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  server.Get(kPath, [&body](const httplib::Request& request, httplib::Response& response) {
    std::string query;
    for (const auto& [key, value] : request.params) {
      query += (query.empty() ? "" : "&") + key + "=" + value;
    }
    std::printf("GET %s ?%s\n", kPath, Printable(query).c_str());
    std::fflush(stdout);
    response.set_content(body, "application/json");
  });
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    if (request.path != kPath) {
      std::printf("%s %s -> %d\n", Printable(request.method).c_str(), Printable(request.path).c_str(), response.status);
      std::fflush(stdout);
    }
  });

  gServer = &server;
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  std::printf("ads_config_server: serving %s on http://127.0.0.1:%d%s\n", configFile.c_str(), port, kPath);
  std::fflush(stdout);
  if (!server.listen("127.0.0.1", port)) {
    std::fprintf(stderr, "ads_config_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  return 0;
}
