/*
 * Checks the dispatcher that calls registered systems once per frame in the update, fixed update
 * and late update steps. Systems join its lists when they are enabled and leave when they are
 * disabled, so the tests switch objects off and on and compare list counts with calls received.
 * Boot creates the dispatcher first, and systems set their step flags inside the boot callback,
 * before they are listed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/UpdateSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

class Counter : public RegisterSystem {
 public:
  int updates = 0;
  int fixedUpdates = 0;
  int lateUpdates = 0;
  void OnUpdate() override { ++updates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnLateUpdate() override { ++lateUpdates; }
};

class Thrower : public RegisterSystem {
 public:
  void OnUpdate() override { throw std::runtime_error("This value was null"); }
  void OnFixedUpdate() override { throw std::runtime_error("This value was null"); }
  void OnLateUpdate() override { throw std::runtime_error("This value was null"); }
};

// Only the plain update needs no flag. These two have to be set before the system is listed, which
// is why the callers do it inside the boot callback.
void ListForEveryStep(RegisterSystem& system) {
  system.IsRegisterFixedUpdateSystem = true;
  system.IsReigisterLateUpdateSystem = true;
}

TEST(UpdateSystem, ASystemEnabledTwiceIsListedOnceAndCalledOncePerFrame) {
  engine::Engine eng;
  Counter* counter = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        e.CreateObject("dispatcher").AddComponent<UpdateSystem>();
        engine::GameObject& o = e.CreateObject("counter");
        counter = &o.AddComponent<Counter>();
        counter->IsReigisterLateUpdateSystem = true;
      },
      "Boot");
  auto dispatcher = UpdateSystem::Instance();
  ASSERT_TRUE(dispatcher);
  counter->gameObject().SetActive(false);
  counter->gameObject().SetActive(true);
  // This registers directly a system that enabling has already listed, so a second entry would
  // show as a count of 2.
  dispatcher->RegisterUpdate(*counter);

  EXPECT_EQ(dispatcher->UpdateCount, 1);
  EXPECT_EQ(dispatcher->OnUpdates.size(), 1u);
  EXPECT_EQ(dispatcher->LatedCount, 1);
  eng.Iterate(1.0f / 60);
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(counter->lateUpdates, 1);

  counter->gameObject().SetActive(false);
  EXPECT_EQ(dispatcher->UpdateCount, 0);
  dispatcher->RemoveUpdate(*counter);
  EXPECT_EQ(dispatcher->UpdateCount, 0) << "removing what is not listed changes no count";
  eng.Iterate(1.0f / 60);
  EXPECT_EQ(counter->updates, 1);
}

TEST(UpdateSystem, DisablingAfterTheDispatcherIsGoneDoesNothing) {
  engine::Engine eng;
  engine::GameObject* dispatcher = nullptr;
  Counter* counter = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        dispatcher = &e.CreateObject("dispatcher");
        dispatcher->AddComponent<UpdateSystem>();
        counter = &e.CreateObject("counter").AddComponent<Counter>();
      },
      "Boot");
  // With the dispatcher destroyed, both disabling and enabling have to cope with there being no
  // instance to call.
  eng.Destroy(*dispatcher);
  counter->gameObject().SetActive(false);
  counter->gameObject().SetActive(true);
  eng.Iterate(1.0f / 60);
  EXPECT_EQ(counter->updates, 0);
}

TEST(UpdateSystem, ASystemThatThrowsEndsOnlyItsOwnCall) {
  engine::LogCapture log;
  engine::Engine eng;
  Counter* before = nullptr;
  Counter* after = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        e.CreateObject("dispatcher").AddComponent<UpdateSystem>();
        before = &e.CreateObject("before").AddComponent<Counter>();
        ListForEveryStep(*before);
        // The thrower is created between the two counters, so "after" gets its calls only if
        // dispatch goes on past the exception.
        ListForEveryStep(e.CreateObject("thrower").AddComponent<Thrower>());
        after = &e.CreateObject("after").AddComponent<Counter>();
        ListForEveryStep(*after);
      },
      "Boot");

  // A frame exactly one fixed step long runs each of the three steps once.
  eng.Iterate(eng.time.fixedDeltaTime);

  for (const Counter* counter : {before, after}) {
    EXPECT_EQ(counter->updates, 1) << counter->name();
    EXPECT_EQ(counter->fixedUpdates, 1) << counter->name();
    EXPECT_EQ(counter->lateUpdates, 1) << counter->name();
  }
  EXPECT_TRUE(log.ContainsError("This value was null"));
  EXPECT_TRUE(log.ContainsError("thrower"));
}

}  // namespace
