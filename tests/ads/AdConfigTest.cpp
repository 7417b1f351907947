// The advert configuration: the request's address, reading the answer, the request itself
// against a loopback server, and the advert manager that makes it once at start.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdsManager.h"
#include "ads/FBRewardVideo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/AdsObjects.h"
#include "support/ConfigServer.h"
#include "support/GameHarness.h"

namespace {

using std::chrono::milliseconds;
using testing_support::ConfigServer;
using testing_support::GameHarness;

// It carries the three ids plus a `delay` member the tests expect to be ignored, so the same text
// also checks tolerance for extra members. The ids use slash, dot, colon, hyphen and underscore
// between them, characters a valid id must be able to contain.
constexpr const char* kGoodAnswer =
    R"({"idRewardAndroid":"ca-app-pub-1/2","idRewardIos":"ios:unit.3","idRewardFbAndroid":"111_222","delay":5})";

// Steps frames (the game goes on) while a loopback request is under way, until `done` or a few
// seconds of real time. Returns the frames stepped.
int FramesUntil(GameHarness& game, const std::function<bool()>& done, milliseconds limit = milliseconds(5000)) {
  // The limit is real time on the steady clock, because the request runs against a real socket
  // while the game's own clock moves by steps. When it runs out the function just returns, so
  // callers assert the awaited state themselves afterwards. A condition that stays false turns
  // this into a plain wait of `limit`.
  const auto until = std::chrono::steady_clock::now() + limit;
  int frames = 0;
  while (!done() && std::chrono::steady_clock::now() < until) {
    game.Frames(1);
    ++frames;
    // The short sleep gives the request and the loopback server time to run; without it the loop
    // would spin through frames at full speed.
    std::this_thread::sleep_for(milliseconds(2));
  }
  return frames;
}

bool LogHas(const engine::LogCapture& log, std::string_view fragment) {
  // The three levels are asked one after another, so a wait built on this ends whichever of them
  // the line was logged at. Tests that care about the level ask the log directly.
  return log.Contains(fragment, engine::LogLevel::Warning) || log.Contains(fragment, engine::LogLevel::Info) ||
         log.ContainsError(fragment);
}

// The game booted, then its advert manager made again over the given settings (the first scene's
// one started before a test could set anything). Start runs in the next frame.
struct AdsGame {
  GameHarness game;

  // The order matters. The old manager goes first, since a second one built beside a living one
  // destroys itself; the settings are written before the new object is built, because some are
  // read during the build. The time-out can still be set afterwards, as the request starts only in
  // the next frame. The returned reference is good until that manager is destroyed.
  AdsManager& Rebuild(const std::function<void(engine::SettingsStore&)>& settings, long timeoutMs = 10000) {
    if (auto old = AdsManager::Instance()) game.Engine().Destroy(old->gameObject());
    settings(game.Engine().settings());
    scenes::BuildAdsManagerObject(game.Engine());
    AdsManager& ads = *AdsManager::Instance();
    ads.requestTimeoutMs = timeoutMs;
    return ads;
  }
  AdsManager& AgainstServer(const std::string& base, long timeoutMs = 10000) {
    // Capturing `base` by reference is fine here because `Rebuild` calls the function before it
    // returns and does not keep it.
    return Rebuild([&](engine::SettingsStore& store) { store.SetString(scenes::kAdsServerUrlKey, base); }, timeoutMs);
  }
  // The game plays on: frames go on, nothing threw, and another scene can be opened.
  void ExpectPlaysOn(int containedBefore) {
    // `containedBefore` must be read by the caller before the part that might throw; the
    // comparison at the end then shows whether an exception was contained in between. The scene
    // change comes first, so the three frames run in the new scene.
    const auto frame = game.Engine().time.frameCount;
    game.OpenScene("Menus");
    game.Frames(3);
    EXPECT_GT(game.Engine().time.frameCount, frame);
    EXPECT_EQ(game.Scene(), "Menus");
    EXPECT_EQ(engine::Log::ContainedCount(), containedBefore);
    EXPECT_TRUE(AdsManager::Instance()) << "the advert manager outlives the scene change";
  }
};

TEST(AdConfigUrl, IsTheEndpointWithEscapedQueryValues) {
  struct Case {
    const char* base;
    const char* idPackage;
    const char* os;
    const char* url;
  };
  // The second row shows that a slash at the end of the base is not doubled. The third holds `&`,
  // `=`, `?` and `#`, which would otherwise split the query or cut the address short. The fourth
  // shows escaping byte by byte, so the two UTF-8 bytes C3 A9 become `%C3%A9`, and an empty value
  // still leaves `os=` in place.
  const Case cases[] = {
      {"http://h", "a.b", "android", "http://h/adsserver-v3/game_config?id=a.b&os=android"},
      {"https://h:8443/", "a.b", "ios", "https://h:8443/adsserver-v3/game_config?id=a.b&os=ios"},
      {"http://h", "my app&os=x", "a/b?c#d", "http://h/adsserver-v3/game_config?id=my%20app%26os%3Dx&os=a%2Fb%3Fc%23d"},
      {"http://h", "\xC3\xA9\n+%", "", "http://h/adsserver-v3/game_config?id=%C3%A9%0A%2B%25&os="},
  };
  for (const Case& c : cases) EXPECT_EQ(ads::BuildConfigUrl(c.base, c.idPackage, c.os), c.url) << c.idPackage;
}

TEST(AdConfigParse, ReadsTheIdsAndIgnoresOtherMembers) {
  const auto config = ads::ParseAdConfig(kGoodAnswer);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->idRewardAndroid, "ca-app-pub-1/2");
  EXPECT_EQ(config->idRewardIos, "ios:unit.3");
  EXPECT_EQ(config->idRewardFbAndroid, "111_222");

  // A member that is null counts the same as one that is absent: both leave their id empty without
  // failing the whole answer.
  const auto partial = ads::ParseAdConfig(R"({"idRewardAndroid":"a","idRewardIos":null})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->idRewardAndroid, "a");
  EXPECT_FALSE(partial->idRewardIos);
  EXPECT_FALSE(partial->idRewardFbAndroid);
}

TEST(AdConfigParse, AnswerThatIsNoConfigurationGivesNone) {
  // Forty arrays inside one another, 80 characters of well-formed JSON, so the rejection cannot
  // come from a syntax error.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // The padding alone is as long as the limit and the JSON around it adds 32 bytes, so the body is
  // well formed yet just too large.
  const std::string huge = R"({"idRewardAndroid":"a","pad":")" + std::string(ads::kMaxConfigBodyBytes, 'x') + "\"}";
  // The rows cover empty, broken and cut-off text, valid JSON whose top level is not an object,
  // the deep and the oversized body, and an object whose string is not valid UTF-8.
  const std::string cases[] = {"",   "not json", "{\"idRewardAndroid\":", "[1,2]", "null", "\"text\"", "42",
                               deep, huge,       "{\"a\":\"\xff\xfe\"}"};
  for (const std::string& body : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(ads::ParseAdConfig(body)) << body.substr(0, 40);
    EXPECT_TRUE(log.Contains("ads:", engine::LogLevel::Warning)) << body.substr(0, 40);
  }
}

TEST(AdConfigParse, BadIdLeavesOnlyThatIdEmptyWithALogLine) {
  const std::string cases[] = {
      R"({"idRewardFbAndroid":")" + std::string(10000, 'a') + R"(","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":")" + std::string(ads::kMaxIdLength + 1, 'a') + R"(","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":"a\u0007b\nc","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":"has space","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":"a;rm -rf","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":"","idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":12,"idRewardAndroid":"ok"})",
      R"({"idRewardFbAndroid":{"x":"y"},"idRewardAndroid":"ok"})",
  };
  for (const std::string& body : cases) {
    engine::LogCapture log;
    const auto config = ads::ParseAdConfig(body);
    ASSERT_TRUE(config) << body.substr(0, 60);
    EXPECT_FALSE(config->idRewardFbAndroid) << body.substr(0, 60);
    EXPECT_EQ(config->idRewardAndroid, "ok");
    EXPECT_TRUE(log.Contains("idRewardFbAndroid", engine::LogLevel::Warning)) << body.substr(0, 60);
  }
  // The other side of the length limit: exactly `kMaxIdLength` characters are accepted, while the
  // second body above, one character longer, is refused.
  EXPECT_EQ(ads::ParseAdConfig(R"({"idRewardFbAndroid":")" + std::string(ads::kMaxIdLength, 'a') + "\"}")
                ->idRewardFbAndroid->size(),
            ads::kMaxIdLength);
}

TEST(AdConfigParse, NeverLogsTheAnswerWhole) {
  // The marker sits at the very end, so it shows up in a log line only if the text was logged to
  // its end. The first body is 320 characters and the second 535, so logging either whole would
  // also break the limit of 300 below.
  const std::string cases[] = {"garbage " + std::string(300, 'g') + " SECRET-TAIL",
                               R"({"idRewardFbAndroid":")" + std::string(500, 'b') + "SECRET-TAIL\"}"};
  for (const std::string& body : cases) {
    engine::LogCapture log;
    ads::ParseAdConfig(body);
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find("SECRET-TAIL"), std::string::npos) << line.text;
      EXPECT_LT(line.text.size(), 300u);
    }
  }
}

// The request on its own, in an engine without a game.
struct FetchRun {
  // Members are destroyed in reverse order, so with `engine` declared first and `fetch` last, the
  // request handle goes before the engine it was started on. Keep that order when adding members.
  engine::Engine engine;
  // There are three states: outer empty means nothing has been delivered yet, outer set with inner
  // empty means the request ended without a configuration, and both set means a configuration
  // arrived. Tests therefore check `run.result` before they look at `*run.result`.
  std::optional<std::optional<ads::AdConfig>> result;  // outer: delivered at all
  int deliveries = 0;
  std::thread::id deliveredOn;
  std::unique_ptr<ads::ConfigFetch> fetch;

  void Start(const std::string& url, long timeoutMs = 2000) {
    fetch = ads::FetchAdConfig(engine, ads::ConfigRequest{.url = url, .timeoutMs = timeoutMs},
                               [this](std::optional<ads::AdConfig> config) {
                                 // An empty `config` still sets the outer optional, so a failed
                                 // request ends `StepUntilDelivered` just as a good one does.
                                 result = std::move(config);
                                 ++deliveries;
                                 deliveredOn = std::this_thread::get_id();
                               });
  }
  // The wait is measured in real time, while the engine is told that a sixtieth of a second passed
  // per step whatever the clock says. Stepping is needed and not just sleeping: a callback that
  // must run on this thread can run only while this thread is inside the engine.
  void StepFor(milliseconds wall) {
    const auto until = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < until) {
      engine.Iterate(1.0f / 60.0f);
      std::this_thread::sleep_for(milliseconds(2));
    }
  }
  void StepUntilDelivered() {
    // Five seconds is longer than the default request time-out of two, so a request that times out
    // is still delivered within the wait.
    const auto until = std::chrono::steady_clock::now() + milliseconds(5000);
    while (!result && std::chrono::steady_clock::now() < until) StepFor(milliseconds(5));
  }
};

TEST(ConfigFetch, GoodAnswerIsDeliveredOnceOnTheMainThread) {
  ConfigServer server;
  server.Reply(200, kGoodAnswer);
  FetchRun run;
  run.Start(ads::BuildConfigUrl(server.BaseUrl(), "a.b", "android"));
  run.StepUntilDelivered();
  ASSERT_TRUE(run.result && *run.result);
  EXPECT_EQ((*run.result)->idRewardFbAndroid, "111_222");
  EXPECT_TRUE(run.fetch->Finished());
  EXPECT_EQ(run.deliveredOn, std::this_thread::get_id());
  // Stepping goes on for a while after the delivery, so that a second one would have had time to
  // show up in the count.
  run.StepFor(milliseconds(50));
  EXPECT_EQ(run.deliveries, 1);
  EXPECT_EQ(server.LastPath(), "/adsserver-v3/game_config");
  EXPECT_EQ(server.LastQuery("id"), "a.b");
  EXPECT_EQ(server.LastQuery("os"), "android");
}

TEST(ConfigFetch, FailedRequestDeliversNoConfigurationWithOneLogLine) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* logged;
  };
  // The 404 row sends a perfectly good configuration, so the status alone must be what rejects it.
  // The oversized row is valid JSON with status 200, ten padding bytes over the limit before its
  // wrapping is counted.
  const Case cases[] = {
      {"not found", 404, kGoodAnswer, "HTTP 404"},
      {"server error", 500, "{}", "HTTP 500"},
      {"redirect", 302, "{}", "HTTP 302"},
      {"too large", 200, "{\"pad\":\"" + std::string(ads::kMaxConfigBodyBytes + 10, 'x') + "\"}", "larger than"},
      {"not an object", 200, "[\"idRewardFbAndroid\"]", "not an object"},
  };
  // Server, log and engine are made afresh for each row, so the request count of 1 and the logged
  // text belong to that row alone.
  for (const Case& c : cases) {
    ConfigServer server;
    server.Reply(c.status, c.body);
    engine::LogCapture log;
    FetchRun run;
    run.Start(ads::BuildConfigUrl(server.BaseUrl(), "a", "b"));
    run.StepUntilDelivered();
    ASSERT_TRUE(run.result) << c.name;
    EXPECT_FALSE(*run.result) << c.name;
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning)) << c.name;
    EXPECT_EQ(server.Requests(), 1) << c.name << ": no retry";
  }
}

TEST(ConfigFetch, OnlyHttpAndHttpsAreAsked) {
  // An empty result alone would prove little, since none of these addresses would yield a
  // configuration anyway. The log line is what shows that the scheme itself was refused.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    engine::LogCapture log;
    FetchRun run;
    run.Start(url);
    run.StepUntilDelivered();
    ASSERT_TRUE(run.result) << url;
    EXPECT_FALSE(*run.result) << url;
    EXPECT_TRUE(log.Contains("only http and https", engine::LogLevel::Warning)) << url;
  }
}

// A loopback listener that answers each connection with the next of its raw byte texts, whatever
// was asked: answers no HTTP library would send.
class RawServer {
 public:
  // The address is zeroed, so the port is 0 and the system picks a free one; `getsockname` then
  // reads back which, and `port_` holds it in host byte order. The worker starts last, once the
  // listener is ready, so it needs no lock to read `listener_`.
  explicit RawServer(std::vector<std::string> answers) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("the raw test server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    worker_ = std::thread([this, answers = std::move(answers)] {
      // Connections are served one at a time, one per answer, and the thread ends after the last.
      // With a single answer, a second connection would get no reply.
      for (const std::string& answer : answers) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        // The request is read and thrown away before answering, because closing a socket with
        // unread input can reset the connection and lose the answer on its way. `MSG_NOSIGNAL`
        // turns a client that has already gone into a plain send error instead of a SIGPIPE that
        // would end the test process.
        std::array<char, 4096> request{};
        (void)!recv(connection, request.data(), request.size(), 0);
        (void)!send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        // Closing is also what marks the end of an answer that carries no length, such as the bare
        // HTTP/0.9 one.
        close(connection);
      }
    });
  }
  ~RawServer() {
    // On Linux the shutdown wakes a worker still blocked in `accept`, which then gets a negative
    // result and returns; without it the join could wait forever. The descriptor is closed only
    // after the join, so the worker cannot touch a number that has been reused.
    shutdown(listener_, SHUT_RDWR);
    worker_.join();
    close(listener_);
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread worker_;
};

// libcurl names one code for a refused scheme and for answers it cannot read as HTTP; the log
// gives the reason that really applies.
TEST(ConfigFetch, AnAnswerThatIsNotHttpIsLoggedWithTheClientsOwnReason) {
  struct Case {
    const char* name;
    std::string answer;
    const char* logged;
  };
  // The first answer has no status line at all, only a body that would be a usable configuration.
  // The other two are framed correctly, with a length of 2 and the body `{}`, and are wrong only
  // in the status line.
  const Case cases[] = {
      {"HTTP/0.9", "{\"idRewardAndroid\":\"a\"}\n", "HTTP/0.9"},
      {"status of four digits", "HTTP/1.1 1000 Odd\r\nContent-Length: 2\r\n\r\n{}", "Unsupported response code"},
      {"unknown version", "HTTP/3.5 200 OK\r\nContent-Length: 2\r\n\r\n{}", "Unsupported HTTP version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server({c.answer});
    engine::LogCapture log;
    FetchRun run;
    run.Start(server.BaseUrl() + "/adsserver-v3/game_config");
    run.StepUntilDelivered();
    ASSERT_TRUE(run.result);
    EXPECT_FALSE(*run.result);
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains("only http and https", engine::LogLevel::Warning));
  }
}

TEST(ConfigFetch, DroppedHandleIsNeverDelivered) {
  ConfigServer server;
  // The answer is held back for 100 ms to leave a window in which the handle can be dropped.
  server.Reply(200, kGoodAnswer, milliseconds(100));
  FetchRun run;
  run.Start(ads::BuildConfigUrl(server.BaseUrl(), "a", "b"));
  // Dropped while the server holds the request, before its answer is on its way.
  const auto until = std::chrono::steady_clock::now() + milliseconds(5000);
  while (server.Requests() == 0 && std::chrono::steady_clock::now() < until) run.StepFor(milliseconds(2));
  // Without this check a request that never reached the server would make the test pass for the
  // wrong reason.
  ASSERT_EQ(server.Requests(), 1);
  run.fetch.reset();
  // Four times the server's delay, so the answer would have arrived and been delivered if the
  // handle had still counted.
  run.StepFor(milliseconds(400));
  EXPECT_EQ(run.deliveries, 0);
}

TEST(ConfigFetch, EngineDestroyedWhileTheRequestWaitsIsSafe) {
  ConfigServer server;
  server.NeverAnswer();
  {
    // The run lives on the heap so that the test decides the moment the engine is destroyed.
    // `server` is declared outside the block and so outlives it, which keeps the request
    // unanswered at that moment. There is no expectation to check: the test passes by getting
    // through without a crash or a hang.
    auto run = std::make_unique<FetchRun>();
    // The time-out of five seconds is far beyond the 30 ms stepped next, so the request cannot
    // have ended by itself before the teardown.
    run->Start(ads::BuildConfigUrl(server.BaseUrl(), "a", "b"), 5000);
    run->StepFor(milliseconds(30));
    // The owner drops the handle, then the engine goes, while the request still waits.
    run->fetch.reset();
    run.reset();
  }
  // The server answers only now (it stops): the worker finds nobody to post to.
}

TEST(AdsManagerConfig, GoodAnswerSetsTheIdsAndThePrimaryPlacement) {
  ConfigServer server;
  server.Reply(200, kGoodAnswer);
  AdsGame ads;
  AdsManager& manager = ads.AgainstServer(server.BaseUrl());
  FramesUntil(ads.game, [&] { return manager.config.has_value(); });
  ASSERT_TRUE(manager.config);
  EXPECT_EQ(manager.config->idRewardAndroid, "ca-app-pub-1/2");
  EXPECT_EQ(manager.config->idRewardIos, "ios:unit.3");
  EXPECT_EQ(manager.config->idRewardFbAndroid, "111_222");
  ASSERT_TRUE(FBRewardVideo::instance);
  // The manager hands the Facebook id of the answer on to the primary source, so the placement is
  // checked at its destination as well as in `config`.
  EXPECT_EQ(FBRewardVideo::instance->idFBReward, "111_222");
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(server.LastPath(), "/adsserver-v3/game_config");
  // No package id or system was set here, so these are the values the manager sends when the
  // settings leave them alone.
  EXPECT_EQ(server.LastQuery("id"), "com.tolvane.solitaire");
  EXPECT_EQ(server.LastQuery("os"), "android");
}

TEST(AdsManagerConfig, AnswerWithoutThePrimaryIdLeavesItsPlacementEmpty) {
  ConfigServer server;
  server.Reply(200, R"({"idRewardAndroid":"ca-app-pub-1/2","idRewardIos":"x"})");
  AdsGame ads;
  AdsManager& manager = ads.AgainstServer(server.BaseUrl());
  ASSERT_TRUE(FBRewardVideo::instance);
  // A value is planted first, so that finding the placement empty afterwards proves the answer
  // cleared it and not that it had been empty all along.
  FBRewardVideo::instance->idFBReward = "from-the-scene";
  FramesUntil(ads.game, [&] { return manager.config.has_value(); });
  ASSERT_TRUE(manager.config);
  EXPECT_FALSE(manager.config->idRewardFbAndroid);
  EXPECT_EQ(manager.config->idRewardAndroid, "ca-app-pub-1/2");
  ASSERT_TRUE(FBRewardVideo::instance);
  EXPECT_FALSE(FBRewardVideo::instance->idFBReward);
}

TEST(AdsManagerConfig, UnusableAnswerLeavesNoConfigurationAndTheGamePlaysOn) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* logged;
  };
  const Case cases[] = {
      {"not an object", 200, "[1,2,3]", "not an object"},
      {"not JSON", 200, "<html>oops</html>", "not JSON"},
      {"HTTP 404", 404, kGoodAnswer, "HTTP 404"},
  };
  for (const Case& c : cases) {
    ConfigServer server;
    server.Reply(c.status, c.body);
    AdsGame ads;
    // Taken after the game has booted, so the count compared at the end covers only what happens
    // from here on.
    const int contained = engine::Log::ContainedCount();
    engine::LogCapture log;
    AdsManager& manager = ads.AgainstServer(server.BaseUrl());
    // `config` stays empty in these cases and so gives nothing to wait for; the manager's closing
    // log line is the sign that the request is over.
    FramesUntil(ads.game, [&] { return LogHas(log, "no advert configuration"); });
    EXPECT_FALSE(manager.config) << c.name;
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning)) << c.name;
    EXPECT_EQ(server.Requests(), 1) << c.name;
    ads.ExpectPlaysOn(contained);
  }
}

TEST(AdsManagerConfig, BadIdsStayEmptyAndNothingIsLoadedWithThem) {
  // Both bodies pair a good id with a bad one, one far too long and one with a NUL and an escape
  // character written as JSON escapes. The NUL matters because code that treated the id as a C
  // string would see just `a` and take it for valid.
  const std::string cases[] = {
      R"({"idRewardAndroid":"ok","idRewardFbAndroid":")" + std::string(10000, 'z') + "\"}",
      R"({"idRewardAndroid":"ok","idRewardFbAndroid":"a\u0000b\u001bc"})",
  };
  for (const std::string& body : cases) {
    ConfigServer server;
    server.Reply(200, body);
    AdsGame ads;
    engine::LogCapture log;
    AdsManager& manager = ads.AgainstServer(server.BaseUrl());
    // A rejected id does not reject the answer, so `config` is still filled and can be waited for.
    FramesUntil(ads.game, [&] { return manager.config.has_value(); });
    ASSERT_TRUE(manager.config);
    EXPECT_EQ(manager.config->idRewardAndroid, "ok");
    EXPECT_FALSE(manager.config->idRewardFbAndroid);
    EXPECT_TRUE(log.Contains("not a valid id", engine::LogLevel::Warning));
    ASSERT_TRUE(FBRewardVideo::instance);
    EXPECT_FALSE(FBRewardVideo::instance->idFBReward);
  }
}

// Frames go on while the request waits: once the server holds the request, a run of frames
// passes without an answer and without a stall; the time-out then ends the request. The frames
// are counted inside the time-out, never against the machine's speed.
TEST(AdsManagerConfig, ServerThatNeverAnswersTimesOutWhileFramesGoOn) {
  constexpr long kTimeoutMs = 1500;
  constexpr int kFramesWhileHeld = 10;
  ConfigServer server;
  server.NeverAnswer();
  AdsGame ads;
  const int contained = engine::Log::ContainedCount();
  engine::LogCapture log;
  AdsManager& manager = ads.AgainstServer(server.BaseUrl(), kTimeoutMs);
  // The measured stretch begins only once the server has the request; frames run before that would
  // show nothing about waiting.
  FramesUntil(ads.game, [&] { return server.Requests() == 1; });
  ASSERT_EQ(server.Requests(), 1);
  const auto held = std::chrono::steady_clock::now();
  const auto startFrame = ads.game.Engine().time.frameCount;
  ads.game.Frames(kFramesWhileHeld);
  const bool withinTimeout = std::chrono::steady_clock::now() - held < milliseconds(kTimeoutMs);
  EXPECT_EQ(ads.game.Engine().time.frameCount, startFrame + kFramesWhileHeld);
  // On a machine so slow that ten frames take 1.5 seconds, the time-out may rightly have struck
  // already, so the check is skipped rather than failed.
  if (withinTimeout) {
    EXPECT_FALSE(LogHas(log, "no advert configuration")) << "the frames ran while the request waited";
  }
  FramesUntil(
      ads.game, [&] { return LogHas(log, "no advert configuration"); }, milliseconds(kTimeoutMs + 5000));
  EXPECT_TRUE(log.Contains("timed out", engine::LogLevel::Warning));
  EXPECT_FALSE(manager.config);
  // The condition is never true, so this simply plays on for 100 ms to give a repeated request the
  // chance to be counted.
  FramesUntil(
      ads.game, [] { return false; }, milliseconds(100));
  EXPECT_EQ(server.Requests(), 1) << "no retry";
  ads.ExpectPlaysOn(contained);
}

TEST(AdsManagerConfig, RefusedConnectionLeavesNoConfiguration) {
  AdsGame ads;
  const int contained = engine::Log::ContainedCount();
  engine::LogCapture log;
  // Nobody listens on that port, so the connection is refused by the loopback interface at once
  // and the two-second time-out is not what ends the request.
  AdsManager& manager =
      ads.AgainstServer("http://127.0.0.1:" + std::to_string(ConfigServer::UnusedPort()), /*timeoutMs=*/2000);
  FramesUntil(ads.game, [&] { return LogHas(log, "no advert configuration"); });
  EXPECT_FALSE(manager.config);
  EXPECT_TRUE(log.Contains("configuration request failed", engine::LogLevel::Warning));
  ads.ExpectPlaysOn(contained);
}

TEST(AdsManagerConfig, EmptyServerAddressMakesNoRequest) {
  ConfigServer server;
  AdsGame ads;
  engine::LogCapture log;
  AdsManager& manager =
      ads.Rebuild([](engine::SettingsStore& store) { store.SetString(scenes::kAdsServerUrlKey, ""); });
  // The manager starts in the first of these frames; the others leave room for a late request.
  ads.game.Frames(5);
  EXPECT_TRUE(log.Contains("no advert-configuration server is set"));
  EXPECT_FALSE(manager.config);
  EXPECT_EQ(server.Requests(), 0);
}

TEST(AdsManagerConfig, TestingAsksTheLocalTestEndpointAndSaysSo) {
  ConfigServer server;
  server.Reply(200, kGoodAnswer);
  AdsGame ads;
  engine::LogCapture log;
  // The ordinary address points to a port where nobody listens, so a configuration can arrive only
  // if the test address is the one asked.
  AdsManager& manager = ads.Rebuild([&](engine::SettingsStore& store) {
    store.SetString(scenes::kAdsServerUrlKey, "http://127.0.0.1:" + std::to_string(ConfigServer::UnusedPort()));
    store.SetString(scenes::kAdsTestServerUrlKey, server.BaseUrl());
    store.SetInt(scenes::kAdsIsTestingKey, 1);
  });
  // No frame has run since the rebuild, so the flag is read while the object is built, before the
  // request is made.
  EXPECT_TRUE(manager.isTesting);
  FramesUntil(ads.game, [&] { return manager.config.has_value(); });
  EXPECT_TRUE(manager.config);
  EXPECT_TRUE(log.Contains("local test endpoint"));
  EXPECT_EQ(server.Requests(), 1);
}

TEST(AdsManagerConfig, QueryValuesArriveAsTheSameText) {
  ConfigServer server;
  AdsGame ads;
  // Sent unescaped, the package id would end at the `&` and leave a second parameter named ` co`
  // with the value 1, and the `#` would cut off the end of the address. The last expectation looks
  // for exactly that stray parameter.
  AdsManager& manager = ads.Rebuild([&](engine::SettingsStore& store) {
    store.SetString(scenes::kAdsServerUrlKey, server.BaseUrl());
    store.SetString(scenes::kAdsPackageIdKey, "my game & co=1");
    store.SetString(scenes::kAdsOsKey, "os 2?#");
  });
  FramesUntil(ads.game, [&] { return manager.config.has_value(); });
  EXPECT_EQ(server.LastQuery("id"), "my game & co=1");
  EXPECT_EQ(server.LastQuery("os"), "os 2?#");
  EXPECT_EQ(server.LastQuery(" co"), "");
}

TEST(AdsManagerConfig, SecondAdvertManagerDestroysItself) {
  GameHarness game;
  game.Frames(2);
  const engine::Ref<AdsManager> first = AdsManager::Instance();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->gameObject().IsPersistent());
  engine::GameObject& second = scenes::BuildAdsManagerObject(game.Engine());
  // Checked with no frame in between: the second object is already dead when the build returns, so
  // it never gets a start of its own and makes no request.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_TRUE(AdsManager::Instance() == first);
  game.OpenScene("Menus");
  game.Frames(2);
  EXPECT_TRUE(AdsManager::Instance() == first) << "kept across scene loads";
}

TEST(AdsManagerConfig, AdvertManagerDestroyedWhileTheRequestWaitsGetsNothing) {
  ConfigServer server;
  server.Reply(200, kGoodAnswer, milliseconds(150));
  AdsGame ads;
  ads.AgainstServer(server.BaseUrl());
  // Two frames let the manager start and send its request; the answer is held back 150 ms so that
  // the manager can be destroyed first.
  ads.game.Frames(2);
  ads.game.Engine().Destroy(AdsManager::Instance()->gameObject());
  const int contained = engine::Log::ContainedCount();
  // Well past the server's delay, so the answer arrives with no manager left to take it. An
  // exception thrown by a late callback would raise the contained count.
  FramesUntil(
      ads.game, [] { return false; }, milliseconds(400));
  EXPECT_EQ(engine::Log::ContainedCount(), contained);
  EXPECT_FALSE(AdsManager::Instance());
}

}  // namespace
