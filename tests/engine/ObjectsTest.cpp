// Contract tests of objects and components: lifecycle steps inside AddComponent and Instantiate,
// activation, destruction and handles, containment of exceptions, and the hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/LifecycleProbe.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using testing_support::CountOf;
using testing_support::Journal;
// These tests follow every step but the late frame.
class Probe : public testing_support::LifecycleProbe {
 public:
  using LifecycleProbe::LifecycleProbe;

 protected:
  void LateUpdate() override {}
};

class EngineObjects : public ::testing::Test {
 protected:
  // The build step is optional. An empty std::function throws when called, hence the check; the
  // scene is then booted without objects.
  void Boot(const std::function<void(engine::Engine&)>& build = {}) {
    eng.BootFirstScene(
        [&](engine::Engine& e) {
          if (build) build(e);
        },
        "Test");
  }
  // Hands over the lines written since the last call and leaves the journal empty, so each
  // expectation covers just the steps in between.
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }

  // Declared before the engine: the engine's teardown still writes OnDisable/OnDestroy lines.
  Journal journal;
  engine::Engine eng;
};

TEST_F(EngineObjects, AddComponentWakesAndEnablesInsideTheCallAndStartsBeforeTheFirstUpdate) {
  Boot();
  // Outside a boot or a prefab build the component is woken and enabled before AddComponent
  // returns. Start waits for the next frame.
  eng.CreateObject("A").AddComponent<Probe>(journal, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));

  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update"}));
}

TEST_F(EngineObjects, InstantiateWakesTheWholeCopyBeforeEnablingAnyOfIt) {
  Boot();
  // The builder adds its components parent first, and that is the order of each round of steps
  // below. Inside it AddComponent does not wake anything yet: all three Awakes come once the tree
  // is complete, so an Awake may look for objects built after its own.
  const engine::Prefab card{"Card", [&](engine::GameObject& root) {
                              root.AddComponent<Probe>(journal, "root");
                              auto& face = eng.CreateObject("Face", &root.transform);
                              face.AddComponent<Probe>(journal, "face");
                              eng.CreateObject("Pip", &face.transform).AddComponent<Probe>(journal, "pip");
                            }};

  engine::GameObject& copy = eng.Instantiate(card);

  EXPECT_EQ(Take(),
            (Journal{"root.Awake", "face.Awake", "pip.Awake", "root.OnEnable", "face.OnEnable", "pip.OnEnable"}));
  ASSERT_NE(copy.transform.Find("Face"), nullptr);
  EXPECT_NE(copy.transform.Find("Face")->Find("Pip"), nullptr);
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"root.Start", "face.Start", "pip.Start", "root.Update", "face.Update", "pip.Update"}));
}

TEST_F(EngineObjects, InactiveObjectGetsNoStepsAndWakesOnFirstActivation) {
  Boot();
  auto& sleeper = eng.CreateObject("Sleeper");
  // Must come before AddComponent, which would otherwise wake the probe at once.
  sleeper.SetActive(false);
  sleeper.AddComponent<Probe>(journal, "s");
  eng.Iterate(kFrame);
  eng.Iterate(kFrame);
  EXPECT_TRUE(Take().empty());

  sleeper.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"s.Awake", "s.OnEnable"}));
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"s.Start", "s.Update"}));

  sleeper.SetActive(false);
  sleeper.SetActive(true);
  // Going off and on again repeats just the enable pair: "s.OnDisable", "s.OnEnable", and then a
  // plain Update without a second Start.
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"s.OnDisable", "s.OnEnable", "s.Update"})) << "Awake and Start run once only";
}

TEST_F(EngineObjects, SwitchedOffChildOfAPrefabSleepsUntilSwitchedOn) {
  Boot();
  engine::GameObject* badge = nullptr;
  const engine::Prefab prefab{"Button", [&](engine::GameObject& root) {
                                root.AddComponent<Probe>(journal, "button");
                                badge = &eng.CreateObject("Badge", &root.transform);
                                // Switched off while the prefab is still being built, so
                                // Instantiate wakes the button but passes the badge by.
                                badge->SetActive(false);
                                badge->AddComponent<Probe>(journal, "badge");
                              }};
  eng.Instantiate(prefab);
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"button.Awake", "button.OnEnable", "button.Start", "button.Update"}));

  badge->SetActive(true);
  eng.Iterate(kFrame);
  // The badge starts before the button updates, although the button comes first in the hierarchy:
  // pending Starts run before the Updates of the frame.
  EXPECT_EQ(Take(), (Journal{"badge.Awake", "badge.OnEnable", "badge.Start", "button.Update", "badge.Update"}));
}

TEST_F(EngineObjects, SetActiveCascadesThroughChildrenThatAreOnThemselves) {
  engine::GameObject* panel = nullptr;
  engine::GameObject* row = nullptr;
  engine::GameObject* icon = nullptr;
  Boot([&](engine::Engine& e) {
    panel = &e.CreateObject("Panel");
    row = &e.CreateObject("Row", &panel->transform);
    icon = &e.CreateObject("Icon", &row->transform);
    panel->AddComponent<Probe>(journal, "panel");
    row->AddComponent<Probe>(journal, "row");
    icon->AddComponent<Probe>(journal, "icon");
  });
  eng.Iterate(kFrame);
  Take();

  panel->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"panel.OnDisable", "row.OnDisable", "icon.OnDisable"}));
  // The row's own switch stays on; it is off in the hierarchy because of its parent. That is what
  // lets it come back with the panel.
  EXPECT_TRUE(row->activeSelf());
  EXPECT_FALSE(row->activeInHierarchy());
  eng.Iterate(kFrame);
  EXPECT_TRUE(Take().empty());

  icon->SetActive(false);  // already off through its parent: nothing to tell
  EXPECT_TRUE(Take().empty());
  // The icon was switched off by itself in the meantime, so its parent coming on does not wake it.
  panel->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"panel.OnEnable", "row.OnEnable"}));
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"panel.Update", "row.Update"}));

  // Moving an object under a switched-off parent switches it off too.
  panel->SetActive(false);
  Take();
  auto& loose = eng.CreateObject("Loose");
  loose.AddComponent<Probe>(journal, "loose");
  Take();
  // The object's own switch is not touched. The move alone takes it out of the active hierarchy,
  // and it is disabled inside the SetParent call, before it ever had a Start.
  loose.transform.SetParent(&panel->transform);
  EXPECT_EQ(Take(), (Journal{"loose.OnDisable"}));
}

// Every step, physics and late frame included, with a routine that counts frames.
class Stepper : public testing_support::LifecycleProbe {
 public:
  using LifecycleProbe::LifecycleProbe;
  int routineFrames = 0;

 protected:
  void Start() override {
    // The base call writes the "Start" line that the tests expect; the override would otherwise
    // drop it.
    LifecycleProbe::Start();
    StartRoutine(CountFrames());
  }
  // The frame steps are counted instead of written down, so the journal holds just the lifecycle
  // lines and can be compared exactly after any number of frames.
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
  void LateUpdate() override { ++late; }

 public:
  int fixed = 0, updates = 0, late = 0;

 private:
  // Endless on purpose: the count rises once when the routine first runs and once more for each
  // frame it is resumed in.
  engine::Routine CountFrames() {
    for (;;) {
      ++routineFrames;
      co_await engine::NextFrame();
    }
  }
};

TEST_F(EngineObjects, ASwitchedOffBehaviourGetsNoFrameStepAndSwitchingRunsItsEnableSteps) {
  Boot();
  Stepper& s = eng.CreateObject("S").AddComponent<Stepper>(journal, "s");
  eng.Iterate(kFrame);
  ASSERT_EQ(Take(), (Journal{"s.Awake", "s.OnEnable", "s.Start"}));
  ASSERT_EQ(s.updates, 1);
  EXPECT_TRUE(s.enabled());

  s.SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"s.OnDisable"})) << "at once";
  s.SetEnabled(false);
  EXPECT_TRUE(Take().empty()) << "switching off twice disables once";
  const int routineBefore = s.routineFrames;
  // Compared with a reading taken here and not with a fixed number, so the test does not depend on
  // how many fixed steps fell into the first frame.
  const int fixedBefore = s.fixed;
  for (int i = 0; i < 10; ++i) eng.Iterate(kFrame);
  EXPECT_EQ(s.updates, 1);
  EXPECT_EQ(s.late, 1);
  EXPECT_EQ(s.fixed, fixedBefore);
  EXPECT_FALSE(s.isActiveAndEnabled());
  EXPECT_GT(s.routineFrames, routineBefore) << "its routines go on: only its object's switch stops them";

  // Its object switched off and on again leaves a switched-off behaviour asleep.
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(Take().empty());

  s.SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"s.OnEnable"}));
  eng.Iterate(kFrame);
  EXPECT_EQ(s.updates, 2);
  EXPECT_EQ(s.late, 2);
  EXPECT_TRUE(Take().empty()) << "Start ran once";
}

TEST_F(EngineObjects, ABehaviourSwitchedOffBeforeItsStartStartsWhenSwitchedOn) {
  Boot();
  engine::GameObject& object = eng.CreateObject("S");
  object.SetActive(false);
  Stepper& s = object.AddComponent<Stepper>(journal, "s");
  // The object is asleep, so this writes no line. It just settles that the later activation must
  // not enable the behaviour.
  s.SetEnabled(false);
  object.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"s.Awake"})) << "woken with its object, not enabled";
  eng.Iterate(kFrame);
  eng.Iterate(kFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(s.updates, 0);

  // Start was not lost while the behaviour was off: it was held back over two frames and comes in
  // the first frame after the switch.
  s.SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"s.OnEnable"}));
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"s.Start"}));
  EXPECT_EQ(s.updates, 1);

  // Destroyed while switched off: no second OnDisable.
  s.SetEnabled(false);
  Take();
  // OnDestroy still comes because the component was woken once; OnDisable is left out because it
  // already ran when the switch went off.
  eng.Destroy(object);
  EXPECT_EQ(Take(), (Journal{"s.OnDestroy"}));
}

TEST_F(EngineObjects, DestroyDisablesThenDestroysAndTheObjectIsDeadAtOnce) {
  engine::GameObject* table = nullptr;
  Boot([&](engine::Engine& e) {
    table = &e.CreateObject("Table");
    table->AddComponent<Probe>(journal, "table");
    e.CreateObject("Holder", &table->transform).AddComponent<Probe>(journal, "holder");
  });
  eng.Iterate(kFrame);
  Take();
  // Handles are taken while the objects live. After the destroy they test false and equal nullptr,
  // and reading through them throws NullReference instead of touching the old memory.
  const engine::Ref<engine::GameObject> tableRef(table);
  const engine::Ref<Probe> holderProbe(eng.Find("Holder")->GetComponent<Probe>());
  const int before = eng.ObjectCount();

  eng.Destroy(*table);

  // The whole tree is disabled before any part of it is destroyed, parent before child in both
  // rounds, so no OnDestroy runs while another part is still enabled.
  EXPECT_EQ(Take(), (Journal{"table.OnDisable", "holder.OnDisable", "table.OnDestroy", "holder.OnDestroy"}));
  EXPECT_FALSE(tableRef);
  EXPECT_FALSE(holderProbe);
  EXPECT_TRUE(holderProbe == nullptr);
  EXPECT_EQ(eng.Find("Table"), nullptr);
  EXPECT_EQ(eng.Find("Holder"), nullptr);
  EXPECT_EQ(eng.FindObjectOfType<Probe>(true), nullptr);
  // Two fewer: the table and its holder.
  EXPECT_EQ(eng.ObjectCount(), before - 2);
  EXPECT_THROW((void)tableRef->name, engine::NullReference);
  EXPECT_THROW((void)*holderProbe, engine::NullReference);

  // The plain pointer may still be used here because no frame has ended since the destroy; after
  // the next Iterate it may not.
  eng.Destroy(*table);  // a second destroy of the same object is a no-op
  eng.Iterate(kFrame);
  EXPECT_TRUE(Take().empty());
}

// Owned by the test, because the component that fills it in is gone by the time the values are
// checked.
struct SelfDestroyResult {
  int updates = 0;
  std::string nameAfterDestroy;
  bool aliveAfterDestroy = true;
};

// Destroys itself (or its whole object) in its first Update, then keeps using its own memory,
// which the engine promises to keep until the frame ends. The sanitizer build proves it.
class SelfDestroyer : public engine::Component {
 public:
  SelfDestroyer(SelfDestroyResult& result, bool wholeObject) : result_(&result), wholeObject_(wholeObject) {}

 protected:
  void Update() override {
    if (wholeObject_) {
      GetEngine().Destroy(gameObject());
    } else {
      GetEngine().Destroy(*this);
    }
    // Writes to and reads from the component's own member after the destroy, then reaches its
    // object and transform, so each of these must still be in memory.
    ownUpdates_ += 1;
    result_->updates = ownUpdates_;
    result_->nameAfterDestroy = gameObject().name + "/" + transform().gameObject().name;
    result_->aliveAfterDestroy = IsAlive();
  }

 private:
  SelfDestroyResult* result_;
  bool wholeObject_;
  int ownUpdates_ = 0;
};

// Looks, in the same frame, at the object destroyed before it.
class Watcher : public engine::Component {
 public:
  Watcher(engine::Ref<engine::GameObject> watched, Journal& journal) : watched_(watched), journal_(&journal) {}

 protected:
  void Update() override {
    // A handle to a destroyed object turns false at once, even though its memory lasts until the
    // end of the frame.
    journal_->push_back(watched_ ? "watched alive" : "watched gone");
    journal_->push_back(GetEngine().Find("Doomed") ? "found" : "not found");
  }

 private:
  engine::Ref<engine::GameObject> watched_;
  Journal* journal_;
};

TEST_F(EngineObjects, ComponentDestroyingItselfInUpdateKeepsItsMemoryUntilTheFrameEnds) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "destroys its object" : "destroys itself");
    engine::Engine local;
    Journal seen;
    SelfDestroyResult result;
    local.BootFirstScene(
        [&](engine::Engine& e) {
          // Created before the watcher, so its Update and the destroy inside it come first within
          // the same frame.
          auto& doomed = e.CreateObject("Doomed");
          doomed.AddComponent<SelfDestroyer>(result, wholeObject);
          e.CreateObject("Watcher").AddComponent<Watcher>(engine::Ref<engine::GameObject>(doomed), seen);
        },
        "Test");

    local.Iterate(kFrame);
    local.Iterate(kFrame);
    local.Iterate(kFrame);

    EXPECT_EQ(result.updates, 1) << "a destroyed component gets no further step";
    EXPECT_EQ(result.nameAfterDestroy, "Doomed/Doomed");
    EXPECT_FALSE(result.aliveAfterDestroy);
    if (wholeObject) {
      // Two lines a frame over three frames. Even the first pair says "gone", since the watcher's
      // turn comes after the destroy.
      EXPECT_EQ(seen, (Journal{"watched gone", "not found", "watched gone", "not found", "watched gone", "not found"}));
    } else {
      // Destroying just the component leaves its object alive and findable.
      EXPECT_EQ(seen, (Journal{"watched alive", "found", "watched alive", "found", "watched alive", "found"}));
      EXPECT_EQ(local.Find("Doomed")->GetComponent<SelfDestroyer>(), nullptr);
    }
  }
}

// Reads a field through a handle to an object that is gone: the game's "This value was null".
class NullReader : public engine::Component {
 public:
  explicit NullReader(engine::Ref<engine::GameObject> gone) : gone_(gone) {}

 protected:
  // The read itself is the point: the handle throws on access, and the cast keeps the unused value
  // from raising a warning.
  void Update() override { (void)gone_->name; }

 private:
  engine::Ref<engine::GameObject> gone_;
};

TEST_F(EngineObjects, NullReferenceInUpdateIsLoggedAndTheOtherComponentsStillUpdate) {
  Boot([&](engine::Engine& e) {
    // One probe stands before the failing reader and one after it, to show that the walk goes on
    // past the exception.
    e.CreateObject("Before").AddComponent<Probe>(journal, "before");
    auto& gone = e.CreateObject("Gone");
    e.CreateObject("Reader").AddComponent<NullReader>(engine::Ref<engine::GameObject>(gone));
    e.CreateObject("After").AddComponent<Probe>(journal, "after");
    e.Destroy(gone);
  });
  // Drops the lines of the boot. Components built during the boot have had their Start by its end,
  // which is why the journal below holds Updates alone.
  Take();
  engine::LogCapture capture;

  eng.Iterate(kFrame);
  eng.Iterate(kFrame);

  EXPECT_EQ(Take(), (Journal{"before.Update", "after.Update", "before.Update", "after.Update"}));
  EXPECT_TRUE(capture.ContainsError("Update of 'Reader'"));
  EXPECT_TRUE(capture.ContainsError(engine::NullReference().what()));
}

// The message is taken by value so that it lives in the coroutine's own frame. A reference to the
// caller's temporary would dangle after the first suspension.
engine::Routine ThrowAfterAFrame(std::string message) {
  co_await engine::NextFrame();
  throw std::runtime_error(message);
}

// Throws from the one step it is told to, and notes every Update it gets.
class Thrower : public engine::Component {
 public:
  Thrower(std::string where, Journal& journal) : where_(std::move(where)), journal_(&journal) {}

 protected:
  void Awake() override { ThrowIf("Awake"); }
  void OnEnable() override { ThrowIf("OnEnable"); }
  void Start() override {
    // "routine" and "tween" are not step names, so ThrowIf does not match them; Start sets up the
    // work that throws later, outside any step of this component.
    if (where_ == "routine") StartRoutine(ThrowAfterAFrame("boom in routine"));
    if (where_ == "tween") {
      // The delay of 0.01 s is shorter than a frame of 1/60 s (about 0.017 s), so it is over
      // within the few frames the test runs.
      GetEngine().tweens.Delay(*this, 0.01f).OnComplete([] { throw std::runtime_error("boom in tween"); });
    }
    ThrowIf("Start");
  }
  void Update() override {
    // Noted before the throw, so an Update that fails is counted as well.
    journal_->push_back("thrower.Update");
    ThrowIf("Update");
  }
  void LateUpdate() override { ThrowIf("LateUpdate"); }
  void OnDisable() override { ThrowIf("OnDisable"); }
  void OnDestroy() override {
    journal_->push_back("thrower.OnDestroy");
    ThrowIf("OnDestroy");
  }

 private:
  void ThrowIf(const char* step) {
    if (where_ == step) throw std::runtime_error("boom in " + where_);
  }

  std::string where_;
  Journal* journal_;
};

TEST_F(EngineObjects, ExceptionFromAnyStepOrCallbackIsLoggedAndEndsOnlyThatStep) {
  for (const char* where :
       {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "routine", "tween", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(where);
    engine::LogCapture capture;
    Journal seen;
    {
      // The engine lives in an inner scope, so its teardown is over before the checks, while the
      // log capture and the journal outside it are still there to be written to.
      engine::Engine local;
      local.BootFirstScene(
          [&](engine::Engine& e) {
            e.CreateObject("Thrower").AddComponent<Thrower>(where, seen);
            e.CreateObject("Peer").AddComponent<Probe>(seen, "peer");
          },
          "Test");
      local.Iterate(kFrame);
      local.Iterate(kFrame);
      // The "OnDisable" and "OnDestroy" cases throw inside this call, and the object must be gone
      // afterwards all the same.
      local.Destroy(*local.Find("Thrower"));
      EXPECT_EQ(local.Find("Thrower"), nullptr);
      local.Iterate(kFrame);
    }
    EXPECT_TRUE(capture.ContainsError(std::string("boom in ") + where));
    // Two frames before the destroy give two Updates in every case: a throw in Awake, OnEnable or
    // Start does not switch the component off. The peer also gets the third frame.
    EXPECT_EQ(CountOf(seen, "thrower.Update"), 2);
    EXPECT_EQ(CountOf(seen, "peer.Update"), 3);
    EXPECT_EQ(CountOf(seen, "thrower.OnDestroy"), 1);
  }
}

// On its destruction, destroys another component (or itself) of the same object.
class Finisher : public engine::Component {
 public:
  Finisher(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
  // Null means that nothing is destroyed. The second and third finishers are left that way.
  engine::Component* victim = nullptr;

 protected:
  void OnDestroy() override {
    // Written before the nested destroy, so the journal shows the order in which the destructions
    // began.
    journal_->push_back(label_ + ".OnDestroy");
    if (victim) GetEngine().Destroy(*victim);
  }

 private:
  Journal* journal_;
  std::string label_;
};

TEST_F(EngineObjects, ComponentDestroyedFromInsideItsObjectsDestructionIsDestroyedOnce) {
  for (const bool itself : {false, true}) {
    SCOPED_TRACE(itself ? "destroys itself" : "destroys its sibling");
    Take();
    auto& object = eng.CreateObject("Holder");
    auto& first = object.AddComponent<Finisher>(journal, "first");
    auto& second = object.AddComponent<Finisher>(journal, "second");
    object.AddComponent<Finisher>(journal, "third");
    // Either the component whose OnDestroy is running or one whose turn is still to come. In both
    // cases the outer destruction must notice what has already been dealt with and not run its
    // OnDestroy again.
    first.victim = itself ? static_cast<engine::Component*>(&first) : &second;

    eng.Destroy(object);
    eng.Iterate(kFrame);

    EXPECT_EQ(Take(), (Journal{"first.OnDestroy", "second.OnDestroy", "third.OnDestroy"}));
  }
}

// Hands its object's children to another holder when it goes, as a table might hand its cards
// back to the pool.
class HandsChildrenOver : public engine::Component {
 public:
  explicit HandsChildrenOver(engine::Transform& to) : to_(&to) {}

 protected:
  void OnDestroy() override {
    // Walks a copy of the child list, because a SetParent that succeeds changes the list it would
    // be walking.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) child->SetParent(to_);
    // Tries the opposite direction too: a new child for an object that is already going.
    GetEngine().CreateObject("LateCard", &transform());
  }

 private:
  engine::Transform* to_;
};

TEST_F(EngineObjects, HierarchyOfAnObjectBeingDestroyedCannotChange) {
  Boot();
  auto& pool = eng.CreateObject("Pool");
  auto& table = eng.CreateObject("Table");
  const engine::Ref<engine::GameObject> card(eng.CreateObject("Card", &table.transform));
  table.AddComponent<HandsChildrenOver>(pool.transform);
  engine::LogCapture capture;

  eng.Destroy(table);

  // The card was offered to the pool from inside the destruction, but the move is refused with a
  // logged error and the card is destroyed with its parent.
  EXPECT_FALSE(card) << "it went with its table";
  EXPECT_EQ(pool.transform.childCount(), 0);
  EXPECT_TRUE(capture.ContainsError("being destroyed"));
  eng.Iterate(kFrame);
  // Sweeps the objects that are left for one whose parent is dead, wherever the late card may have
  // ended up.
  eng.ForEachObject([](engine::GameObject& o) {
    if (o.transform.parent()) {
      EXPECT_TRUE(o.transform.parent()->gameObject().IsAlive()) << o.name;
    }
  });
  for (engine::Transform* child : pool.transform.children()) {
    EXPECT_TRUE(child->gameObject().IsAlive());
  }
}

TEST(EngineCurrent, CurrentIsALiveEngineWhateverOrderEnginesEndIn) {
  auto first = std::make_unique<engine::Engine>();
  auto second = std::make_unique<engine::Engine>();
  EXPECT_EQ(&engine::Engine::Current(), second.get());

  // Ending an engine that is not the current one must leave the current one alone.
  first.reset();
  EXPECT_EQ(&engine::Engine::Current(), second.get());
  auto third = std::make_unique<engine::Engine>();
  // By now the third engine is the newest, so the end of the second must not clear or change it.
  second.reset();
  EXPECT_EQ(&engine::Engine::Current(), third.get());
  third.reset();
  // With no engine left, CurrentOrNull is the call that can be asked and answers null.
  EXPECT_EQ(engine::Engine::CurrentOrNull(), nullptr);
}

TEST_F(EngineObjects, ReparentingKeepsTheWorldPositionAndAppendsAsLastChild) {
  Boot();
  auto& holder = eng.CreateObject("Holder");
  // The holder is moved, turned and scaled, so the world position survives only if all three are
  // undone. The card's offset is (1 - 10, 2 - 5) = (-9, -3); turned back by 90 degrees it is (-3,
  // 9), and halved for the scale it is (-1.5, 4.5).
  holder.transform.localPosition = {10.0f, 5.0f, 0.0f};
  holder.transform.localEulerAngles = {0.0f, 0.0f, 90.0f};
  holder.transform.localScale = {2.0f, 2.0f, 1.0f};
  auto& first = eng.CreateObject("First", &holder.transform);
  auto& card = eng.CreateObject("Card");
  card.transform.localPosition = {1.0f, 2.0f, 0.0f};

  card.transform.SetParent(&holder.transform);

  ASSERT_EQ(card.transform.parent(), &holder.transform);
  EXPECT_EQ(holder.transform.childCount(), 2);
  EXPECT_EQ(&holder.transform.GetChild(1), &card.transform);
  EXPECT_EQ(card.transform.GetSiblingIndex(), 1);
  EXPECT_NEAR(card.transform.position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(card.transform.position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(card.transform.localPosition.x, -1.5f, 1e-4f);
  EXPECT_NEAR(card.transform.localPosition.y, 4.5f, 1e-4f);

  // A null parent makes the card a root again, at the end of the root list, once more without
  // moving it in the world.
  card.transform.SetParent(nullptr);
  EXPECT_EQ(card.transform.parent(), nullptr);
  EXPECT_EQ(eng.RootTransforms().back(), &card.transform);
  EXPECT_NEAR(card.transform.position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(card.transform.position().y, 2.0f, 1e-4f);
  EXPECT_EQ(holder.transform.childCount(), 1);
  EXPECT_EQ(&holder.transform.GetChild(0), &first.transform);
}

TEST_F(EngineObjects, ParentingAnObjectUnderItselfOrItsDescendantIsRefused) {
  Boot();
  auto& stack = eng.CreateObject("Stack");
  auto& middle = eng.CreateObject("Middle", &stack.transform);
  auto& top = eng.CreateObject("Top", &middle.transform);

  // Tries the object itself, its child and its grandchild. Any of them would close a loop and cut
  // the tree off from the roots.
  for (engine::GameObject* target : {&stack, &middle, &top}) {
    SCOPED_TRACE(target->name);
    engine::LogCapture capture;
    stack.transform.SetParent(&target->transform);
    EXPECT_TRUE(capture.ContainsError("under itself or its own child"));
    EXPECT_EQ(stack.transform.parent(), nullptr);
    EXPECT_EQ(middle.transform.parent(), &stack.transform);
    EXPECT_EQ(top.transform.parent(), &middle.transform);
    // Still one root, so the refused call neither took the stack out of the root list nor entered
    // it twice.
    EXPECT_EQ(eng.RootTransforms().size(), 1u);
  }
}

}  // namespace

// The frame keeps its list of what to step between frames: every change to the tree shows in
// the very next frame's order, as a fresh walk of the hierarchy would give it.
// Runs what it is given in its Update, and counts its Updates where the count outlives it.
class Actor : public engine::Component {
 public:
  std::function<void()> act;
  int* updates = nullptr;

 protected:
  void Update() override {
    // Counted before acting, so the Update in which the actor changes something is included.
    if (updates) ++*updates;
    if (act) act();
  }
};

// A change made by an earlier step of a walk counts for the rest of it also when a step has
// had the kept list made again (as a look at the colliders does) before the walk reaches the
// changed component: the walk still goes by its own copy of the old list.
TEST_F(EngineObjects, AChangeCountsForTheRestOfTheWalkAfterAStepHadTheKeptListMadeAgain) {
  // Each case takes the later actor out of the walk in its own way; the "off" object serves the
  // last case alone.
  struct Case {
    const char* what;
    std::function<void(engine::Engine&, Actor& later, engine::GameObject& off)> change;
  };
  const Case cases[] = {
      {"switched off", [](engine::Engine&, Actor& a, engine::GameObject&) { a.SetEnabled(false); }},
      {"its object switched off",
       [](engine::Engine&, Actor& a, engine::GameObject&) { a.gameObject().SetActive(false); }},
      {"destroyed", [](engine::Engine& e, Actor& a, engine::GameObject&) { e.Destroy(a); }},
      {"its object destroyed", [](engine::Engine& e, Actor& a, engine::GameObject&) { e.Destroy(a.gameObject()); }},
      {"moved under a switched-off object",
       [](engine::Engine&, Actor& a, engine::GameObject& off) { a.transform().SetParent(&off.transform); }},
  };
  for (const Case& c : cases) {
    const char* what = c.what;
    engine::Engine e;
    Actor* first = nullptr;
    Actor* later = nullptr;
    engine::GameObject* off = nullptr;
    int updates = 0;
    e.BootFirstScene(
        [&](engine::Engine& en) {
          // First must come before Later in the hierarchy, because its change has to happen while
          // Later's turn is still ahead.
          first = &en.CreateObject("First").AddComponent<Actor>();
          later = &en.CreateObject("Later").AddComponent<Actor>();
          later->updates = &updates;
          off = &en.CreateObject("Off");
          off->SetActive(false);
        },
        "Test");
    e.Iterate(kFrame);
    e.Iterate(kFrame);
    // Two frames, two Updates: proves that Later is stepped at all, so the unchanged count at the
    // end means something.
    ASSERT_EQ(updates, 2) << what;
    first->act = [&] {
      // The order matters: first the change, then the look at the colliders that has the list made
      // again. Done the other way round, the list would still be out of date when the walk reached
      // Later.
      c.change(e, *later, *off);
      e.CollidersInHierarchy();
      // Kept last, since clearing the function destroys the closure that is running, along with
      // its captures.
      first->act = nullptr;
    };
    e.Iterate(kFrame);
    EXPECT_EQ(updates, 2) << what;
  }
}

TEST_F(EngineObjects, TheFramesKeptOrderFollowsEveryChangeOfTheTree) {
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  Boot([&](engine::Engine& e) {
    a = &e.CreateObject("A");
    a->AddComponent<Probe>(journal, "A");
    b = &e.CreateObject("B");
    b->AddComponent<Probe>(journal, "B");
  });
  eng.Iterate(kFrame);
  // Runs one frame and returns just the names that updated, in order: "B2.Update" becomes "B2".
  // Lines left from earlier changes are dropped first, and Start or OnEnable lines are filtered
  // out.
  const auto updates = [&] {
    Take();
    eng.Iterate(kFrame);
    Journal steps;
    for (const std::string& line : Take()) {
      if (line.ends_with(".Update")) steps.push_back(line.substr(0, line.find('.')));
    }
    return steps;
  };
  EXPECT_EQ(updates(), (Journal{"A", "B"}));
  EXPECT_EQ(updates(), (Journal{"A", "B"})) << "at rest";
  b->transform.SetSiblingIndex(0);
  EXPECT_EQ(updates(), (Journal{"B", "A"})) << "sibling order";
  a->transform.SetParent(&b->transform);
  // Components of one object step in the order they were added, and its children follow after all
  // of them, hence B, B2, A.
  b->AddComponent<Probe>(journal, "B2");
  EXPECT_EQ(updates(), (Journal{"B", "B2", "A"})) << "a new component, and a child after its parent";
  a->SetActive(false);
  EXPECT_EQ(updates(), (Journal{"B", "B2"})) << "switched off";
  a->SetActive(true);
  EXPECT_EQ(updates(), (Journal{"B", "B2", "A"})) << "switched on again";
  engine::GameObject& c = eng.CreateObject("C");
  c.AddComponent<Probe>(journal, "C");
  // Moved to the front so that its place in the order differs from the end, where a new root would
  // stand anyway.
  c.transform.SetAsFirstSibling();
  EXPECT_EQ(updates(), (Journal{"C", "B", "B2", "A"})) << "a new object";
  // A hangs under B since the earlier move, so both drop out of the order together.
  eng.Destroy(*b);
  EXPECT_EQ(updates(), (Journal{"C"})) << "destroyed with its child";
}

namespace {

// Runs `act` in its Update, once.
class OnUpdate : public engine::Component {
 public:
  explicit OnUpdate(std::function<void()> act) : act_(std::move(act)) {}

 protected:
  void Update() override {
    // The function is moved out before it is called. The member is already empty during the call,
    // so later Updates do nothing.
    if (act_) std::exchange(act_, {})();
  }

 private:
  std::function<void()> act_;
};

}  // namespace

// The kept list is read without asking each object's ancestors while the tree is as listed; a
// step that changes the tree in the middle of a walk is still seen by the rest of that walk.
TEST_F(EngineObjects, AStepThatSwitchesOffOrDestroysAnotherObjectsParentStopsItsStepInTheSameWalk) {
  // Here the change is made to the parent, not to the stepped object itself: the child's own
  // switch and its component stay as they were.
  struct Case {
    const char* name;
    std::function<void(engine::Engine&, engine::GameObject&)> act;
  };
  const Case cases[] = {
      {"switched off", [](engine::Engine&, engine::GameObject& parent) { parent.SetActive(false); }},
      {"destroyed", [](engine::Engine& e, engine::GameObject& parent) { e.Destroy(parent); }},
      {"moved under a switched-off object",
       [](engine::Engine& e, engine::GameObject& parent) {
         // This case also creates an object in the middle of the walk, on top of moving the
         // parent.
         engine::GameObject& off = e.CreateObject("Off");
         off.SetActive(false);
         parent.transform.SetParent(&off.transform);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The journal outlives the engine: the probes write their last steps into it at teardown.
    Journal steps;
    engine::Engine e;
    engine::GameObject* parent = nullptr;
    e.BootFirstScene(
        [&](engine::Engine& en) {
          en.CreateObject("Actor");
          parent = &en.CreateObject("Parent");
          en.CreateObject("Child", &parent->transform).AddComponent<Probe>(steps, "Child");
        },
        "Test");
    e.Iterate(kFrame);
    e.Iterate(kFrame);
    // The two quiet frames let the list settle and prove that the child is stepped before anything
    // changes.
    ASSERT_EQ(CountOf(steps, "Child.Update"), 2);
    // The actor comes first in the hierarchy: it acts before the child's turn in the walk.
    engine::GameObject* actor = e.Find("Actor");
    ASSERT_NE(actor, nullptr);
    bool acted = false;
    // Added after those quiet frames, so the change falls into the first of the two frames below.
    actor->AddComponent<OnUpdate>([&] {
      acted = true;
      c.act(e, *parent);
    });
    // Drops the two Updates counted above, so the final count starts from zero.
    steps.clear();
    e.Iterate(kFrame);
    e.Iterate(kFrame);
    // Without this check the test would also pass if the actor had not run at all.
    ASSERT_TRUE(acted);
    // Zero over both frames: the child misses its turn in the very walk in which its parent
    // changed and does not come back in the next one.
    EXPECT_EQ(CountOf(steps, "Child.Update"), 0);
  }
}
