/*
 * Runs a loopback HTTP server on its own thread and lets the test thread script its answers. Both
 * sides meet in State: the test writes the reply settings and reads the request records, while the
 * handler does the reverse, each under the mutex. The condition variable ends waits early at
 * shutdown, which the destructor relies on before it joins the thread.
 */
#include "support/ConfigServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

struct ConfigServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards the fields below it. The port needs no lock: it is written once, before the server
  // thread starts.
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  int status = 200;
  std::string body = "{}";
  std::chrono::milliseconds delay{0};
  bool never = false;
  int requests = 0;
  std::string lastPath;
  std::multimap<std::string, std::string> lastParams;
};

ConfigServer::ConfigServer() : state_(std::make_unique<State>()) {
  // The handler and thread capture this reference; State lives on the heap and is freed only after
  // the destructor has joined the thread.
  State& s = *state_;
  // One request per connection: stopping never waits on a client's idle keep-alive.
  s.server.set_keep_alive_max_count(1);
  s.server.Get(".*", [&s](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(s.mutex);
    ++s.requests;
    s.lastPath = request.path;
    s.lastParams = request.params;
    if (s.never) {
      // Waiting releases the mutex, so other requests and the accessors still get through. Only
      // stopping ends the wait; a later Reply does not free a request already held.
      s.wake.wait(lock, [&s] { return s.stopping; });
      response.status = 503;
      return;
    }
    // Ends early when the server stops. Status and body are read after the wait, so a Reply made
    // during the delay changes this answer too.
    if (s.delay.count() > 0) s.wake.wait_for(lock, s.delay, [&s] { return s.stopping; });
    response.status = s.status;
    response.set_content(s.body, "application/json");
  });
  s.port = s.server.bind_to_any_port("127.0.0.1");
  // Thrown before the thread starts, so there is nothing to join.
  if (s.port <= 0) throw std::runtime_error("ConfigServer: no loopback port could be bound");
  // The socket listens from the bind on: a client may connect before the accept loop runs.
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
}

ConfigServer::~ConfigServer() {
  {
    // Set under the mutex so that a handler between its check and its wait can't miss the wake-up.
    // Held handlers must be woken before the join below, or it would wait on them forever.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  state_->server.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

int ConfigServer::Port() const { return state_->port; }

std::string ConfigServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

void ConfigServer::Reply(int status, std::string body, std::chrono::milliseconds delay) {
  std::lock_guard lock(state_->mutex);
  state_->status = status;
  state_->body = std::move(body);
  state_->delay = delay;
  state_->never = false;
}

void ConfigServer::NeverAnswer() {
  std::lock_guard lock(state_->mutex);
  state_->never = true;
}

int ConfigServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

std::string ConfigServer::LastPath() const {
  std::lock_guard lock(state_->mutex);
  return state_->lastPath;
}

std::string ConfigServer::LastQuery(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->lastParams.find(key);
  return it == state_->lastParams.end() ? std::string() : it->second;
}

int ConfigServer::UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 1 is the fallback result when no socket can be made, bound or queried.
  if (fd < 0) return 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Zero asks the system to choose a free port; getsockname then reads back which one, in network
  // byte order.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);  // bound but never listening: nothing answers on it now
  return port;
}

}  // namespace testing_support
