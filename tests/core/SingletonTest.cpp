/*
 * Checks what Instance() yields while objects are created, scenes reloaded and engines torn down.
 * Service is used as a persistent singleton that keeps its first holder, and Screen as a
 * non-persistent one that follows the newest. Instance() is reached through the class and not
 * through an engine, so the tests also check that it is empty before a component wakes and after
 * the engine has gone.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/Engine.h"

namespace {

class Service : public Singleton<Service> {};
class Screen : public Singleton<Screen> {};

// A scene with a persistent Service and a plain object, loaded as "Level" again and again.
void BuildLevel(engine::Engine& e) {
  e.CreateObject("service").AddComponent<Service>().IsPersistence = true;
  e.CreateObject("plain");
}

TEST(Singleton, PersistentInstanceSurvivesReloadAndItsDuplicateIsDestroyed) {
  engine::Engine eng;
  eng.RegisterScene("Level", BuildLevel);
  eng.BootFirstScene(BuildLevel, "Boot");
  const engine::Ref<Service> first = Service::Instance();
  ASSERT_TRUE(first);

  // The second load checks that the survivor still holds after it has already outlived one
  // duplicate.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(eng.LoadScene("Level"));
    eng.Iterate(1.0f / 60);
    EXPECT_EQ(Service::Instance(), first);
    int services = 0;
    eng.ForEachObject([&](engine::GameObject& o) { services += o.name == "service" ? 1 : 0; });
    EXPECT_EQ(services, 1) << "the duplicate's whole object is gone";
  }
}

TEST(Singleton, NewestNonPersistentInstanceWins) {
  engine::Engine eng;
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        a = &e.CreateObject("a");
        a->AddComponent<Screen>();
      },
      "Boot");
  b = &eng.CreateObject("b");
  Screen& newest = b->AddComponent<Screen>();
  EXPECT_EQ(Screen::Instance().Get(), &newest);

  eng.Destroy(*a);
  EXPECT_EQ(Screen::Instance().Get(), &newest) << "destroying an older instance leaves Instance";
  eng.Destroy(*b);
  EXPECT_FALSE(Screen::Instance()) << "destroying the held instance empties it";
}

TEST(Singleton, InstanceIsEmptyBeforeAnyInstanceWakes) {
  engine::Engine eng;
  EXPECT_FALSE(Screen::Instance());
  // Using -> on an empty Ref throws NullReference, so the call to name() is not reached.
  EXPECT_THROW(Screen::Instance()->name(), engine::NullReference);
}

TEST(Singleton, PersistentInstanceEndsWithTheEngine) {
  {
    // The inner scope ends the engine before the last check.
    engine::Engine eng;
    eng.BootFirstScene(BuildLevel, "Boot");
    EXPECT_TRUE(Service::Instance());
  }
  EXPECT_FALSE(Service::Instance());
}

}  // namespace
