// ConfigServer: an HTTP server on 127.0.0.1 for tests of the advert configuration. It listens on
// a free port from construction to destruction; every GET of any path is answered with the reply
// the test set (status and body, after an optional delay, or never: the request is held open
// until the server stops). It counts requests and keeps the last one's path and decoded query.
//
//   ConfigServer server;
//   server.Reply(200, R"({"idRewardFbAndroid":"abc"})");
//   store.SetString("adsServerUrl", server.BaseUrl());   // "http://127.0.0.1:<port>"
//   ... step frames ...
//   EXPECT_EQ(server.Requests(), 1);
//   EXPECT_EQ(server.LastQuery("id"), "com.example");
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace testing_support {

class ConfigServer {
 public:
  ConfigServer();   // starts listening; throws std::runtime_error when no port can be bound
  ~ConfigServer();  // releases held requests and stops
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  int Port() const;
  std::string BaseUrl() const;

  // The answer to every following request (default: 200 with "{}").
  void Reply(int status, std::string body, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Every following request is held open without an answer until the server stops.
  void NeverAnswer();

  int Requests() const;
  std::string LastPath() const;
  // A query value of the last request, decoded; empty when it had none of that name.
  std::string LastQuery(const std::string& key) const;

  // A loopback port with nothing listening on it (connections to it are refused).
  static int UnusedPort();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testing_support
