#include <gtest/gtest.h>

#include "core/UpdateSystem.h"
#include "engine/Engine.h"

namespace {

class Counter : public RegisterSystem {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lateUpdates; }
};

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
  eng.Destroy(*dispatcher);
  counter->gameObject().SetActive(false);
  counter->gameObject().SetActive(true);
  eng.Iterate(1.0f / 60);
  EXPECT_EQ(counter->updates, 0);
}

}  // namespace
