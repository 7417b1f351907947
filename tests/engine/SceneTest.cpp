// Contract tests of scenes: the creation and start steps of a built scene, the end-of-frame load,
// what survives a single-mode load, refused loads, load listeners, and start steps of components
// created in the middle of a frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/LifecycleProbe.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using testing_support::Journal;
using Probe = testing_support::LifecycleProbe;

// The start order is set after the component has been added, which is early enough because its
// Start is still pending. It does not affect waking: GamePlay has order 2 and still wakes first,
// being created first.
Probe& AddProbe(engine::Engine& e, Journal& journal, const std::string& name, int startOrder = 0) {
  Probe& probe = e.CreateObject(name).AddComponent<Probe>(journal, name);
  probe.startOrder = startOrder;
  return probe;
}

// Built in the order a careless scene author might: the start order must still come out
// zones first, then the play screen, then the game play.
void BuildPlayScene(engine::Engine& e, Journal& journal) {
  // ZoneA and ZoneB share order 0, so these lines also check that equal orders start in the order
  // of creation.
  AddProbe(e, journal, "GamePlay", 2);
  AddProbe(e, journal, "PlayScreen", 1);
  AddProbe(e, journal, "ZoneA", 0);
  AddProbe(e, journal, "ZoneB", 0);
}

class SceneLoading : public ::testing::Test {
 protected:
  // Hands over the entries so far and leaves the journal empty, so the next check sees only what
  // happened since.
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }

  Journal journal;  // outlives the engine, whose teardown still writes to it
  engine::Engine eng;
};

TEST_F(SceneLoading, WholeSceneWakesBeforeAnyStartAndStartsInTheSceneOrder) {
  // Three passes over the scene: all Awake, then all OnEnable, both in creation order, and then
  // all Start, sorted by start order (0, 0, 1, 2).
  const Journal expected{"GamePlay.Awake",    "PlayScreen.Awake",    "ZoneA.Awake",      "ZoneB.Awake",
                         "GamePlay.OnEnable", "PlayScreen.OnEnable", "ZoneA.OnEnable",   "ZoneB.OnEnable",
                         "ZoneA.Start",       "ZoneB.Start",         "PlayScreen.Start", "GamePlay.Start"};
  for (const bool firstScene : {true, false}) {
    SCOPED_TRACE(firstScene ? "first scene" : "loaded scene");
    // Declared before the engine so that it is destroyed after it: the probes still write to it
    // during the engine's teardown.
    Journal seen;
    engine::Engine local;
    local.RegisterScene("Play", [&](engine::Engine& e) { BuildPlayScene(e, seen); });
    if (firstScene) {
      local.BootFirstScene([&](engine::Engine& e) { BuildPlayScene(e, seen); }, "Play");
    } else {
      local.BootFirstScene([](engine::Engine&) {}, "Title");
      ASSERT_TRUE(local.LoadScene("Play"));
      // LoadScene only files the request; the load happens at the end of this frame. The start
      // steps belong to that load too, so the journal matches a first scene without a further
      // frame.
      local.Iterate(kFrame);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(local.ActiveSceneName(), "Play");
  }
}

// Asks for a load from its Update, once.
class Loader : public engine::Component {
 public:
  Loader(Journal& journal, std::string scene) : journal_(&journal), scene_(std::move(scene)) {}

 protected:
  void Update() override {
    // Limits the component to a single request, so that "asked for" can appear just once in the
    // journal.
    if (asked_) return;
    asked_ = true;
    journal_->push_back("asked for " + scene_);
    // The old scene stays alive after this call, and the rest of the frame still runs for it:
    // old.Update and old.LateUpdate come after the request.
    GetEngine().LoadScene(scene_);
  }

 private:
  Journal* journal_;
  std::string scene_;
  bool asked_ = false;
};

TEST_F(SceneLoading, LoadAskedDuringAFrameHappensAtTheEndOfThatFrame) {
  eng.RegisterScene("Play", [&](engine::Engine& e) { AddProbe(e, journal, "new"); });
  // Turns empty when the probe is destroyed, so it can be tested after the load, when a raw
  // pointer would dangle.
  engine::Ref<Probe> old;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        e.CreateObject("Loader").AddComponent<Loader>(journal, "Play");
        old = AddProbe(e, journal, "old");
      },
      "Title");
  // Throws away the entries of the boot, leaving only those of the frame under test.
  Take();

  eng.Iterate(kFrame);

  // The order to keep: the old scene finishes its frame and is torn down completely before the new
  // one wakes. The new probe starts in this frame but gets its first Update in the next.
  EXPECT_EQ(Take(), (Journal{"asked for Play", "old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                             "new.Awake", "new.OnEnable", "new.Start"}));
  EXPECT_FALSE(old);
  EXPECT_EQ(eng.ActiveSceneName(), "Play");
  EXPECT_FALSE(eng.IsSceneLoadPending());
  eng.Iterate(kFrame);
  EXPECT_EQ(Take(), (Journal{"new.Update", "new.LateUpdate"}));
}

TEST_F(SceneLoading, SingleLoadKeepsWhatHangsUnderAPersistentRootAndNothingElse) {
  eng.RegisterScene("Play", [](engine::Engine& e) { e.CreateObject("PlayRoot"); });
  engine::Ref<engine::GameObject> pool, pooled, cardMovedToPool, table, flaggedCardOnTable, plain;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        auto& p = e.CreateObject("Pool");
        // Only the root is flagged. Pooled, created below it without a flag, has to survive
        // through its root.
        p.DontDestroyOnLoad();
        p.AddComponent<Probe>(journal, "pool");
        pool = p;
        pooled = e.CreateObject("Pooled", &p.transform);
        auto& t = e.CreateObject("Table");
        table = t;
        auto& card = e.CreateObject("CardMovedToPool", &t.transform);
        // Moves a card from the unflagged table to the flagged pool; the flagged card below goes
        // the opposite way. What counts is where each one hangs when the load happens.
        card.transform.SetParent(&p.transform);
        cardMovedToPool = card;
        auto& flagged = e.CreateObject("FlaggedCard");
        flagged.DontDestroyOnLoad();
        flagged.transform.SetParent(&t.transform);
        flaggedCardOnTable = flagged;
        plain = e.CreateObject("Plain");
      },
      "Title");
  // Lets the pool's probe wake, start and run a frame first, and drops those entries. An Awake or
  // Start seen later would then be a repeated one.
  eng.Iterate(kFrame);
  Take();

  ASSERT_TRUE(eng.LoadScene("Play"));
  eng.Iterate(kFrame);

  EXPECT_TRUE(pool);
  EXPECT_TRUE(pooled);
  EXPECT_TRUE(cardMovedToPool);
  EXPECT_FALSE(table);
  EXPECT_FALSE(flaggedCardOnTable) << "survival follows the root ancestor, not the object's own flag";
  EXPECT_FALSE(plain);
  EXPECT_NE(eng.Find("PlayRoot"), nullptr);
  EXPECT_EQ(eng.Find("Pool"), pool.Get());
  eng.Iterate(kFrame);
  // One Update and LateUpdate from the frame that ended in the load, and one from the frame after
  // it. The pool was not disabled in between either, or OnDisable would be listed.
  EXPECT_EQ(Take(), (Journal{"pool.Update", "pool.LateUpdate", "pool.Update", "pool.LateUpdate"}))
      << "a survivor is neither woken nor started again";
}

TEST_F(SceneLoading, UnknownSceneIsRefusedWithAnErrorAndChangesNothing) {
  eng.RegisterScene("Play", [&](engine::Engine& e) { AddProbe(e, journal, "play"); });
  engine::Ref<engine::GameObject> titleObject;
  eng.BootFirstScene([&](engine::Engine& e) { titleObject = e.CreateObject("TitleObject"); }, "Title");
  int loads = 0;
  // Registered after the boot, so it counts only the loads that follow.
  eng.OnSceneLoaded([&](const std::string&) { ++loads; });
  engine::LogCapture capture;

  EXPECT_FALSE(eng.LoadScene("Nowhere"));
  // The refused name has to be in the message, so that a misspelt scene can be found from the log.
  EXPECT_TRUE(capture.ContainsError("Nowhere"));
  EXPECT_FALSE(eng.IsSceneLoadPending());
  eng.Iterate(kFrame);
  EXPECT_EQ(eng.ActiveSceneName(), "Title");
  EXPECT_TRUE(titleObject);
  EXPECT_EQ(loads, 0);

  // A refused name does not cancel a load already asked for.
  ASSERT_TRUE(eng.LoadScene("Play"));
  // "Play" is still pending at this point, and the refusal must leave that request as it is.
  EXPECT_FALSE(eng.LoadScene("Nowhere"));
  eng.Iterate(kFrame);
  EXPECT_EQ(eng.ActiveSceneName(), "Play");
  EXPECT_EQ(loads, 1);
}

TEST_F(SceneLoading, LoadListenersHearEveryLoadByNameAndAThrowingOneIsContained) {
  eng.RegisterScene("Play", [](engine::Engine& e) { e.CreateObject("PlayRoot"); });
  eng.RegisterScene("Title", [](engine::Engine&) {});
  eng.BootFirstScene([](engine::Engine&) {}, "Title");
  Journal heard;
  eng.OnSceneLoaded([&](const std::string& name) { heard.push_back("first " + name); });
  // Placed between two others, so the third listener hears of a load only if the exception does
  // not end the round.
  eng.OnSceneLoaded([](const std::string& name) { throw std::runtime_error("listener failed on " + name); });
  eng.OnSceneLoaded([&](const std::string& name) {
    // Finding PlayRoot shows that listeners are called after the new scene has been built. For
    // "Title" the suffix is absent, as PlayRoot went with its scene.
    heard.push_back("third " + name + (eng.Find("PlayRoot") ? " with its objects" : ""));
  });
  engine::LogCapture capture;

  eng.LoadScene("Play");
  eng.Iterate(kFrame);
  eng.LoadScene("Title");
  eng.Iterate(kFrame);

  EXPECT_EQ(heard, (Journal{"first Play", "third Play with its objects", "first Title", "third Title"}));
  EXPECT_TRUE(capture.ContainsError("listener failed on Play"));
}

// Creates one object with a Probe in the middle of frame 1, from the place it is told.
class Spawner : public engine::Component {
 public:
  Spawner(std::string when, Journal& journal) : when_(std::move(when)), journal_(&journal) {}
  void Spawn() {
    // Update and LateUpdate call this in each frame, and without the flag the second frame would
    // add another probe to the journal.
    if (spawned_) return;
    spawned_ = true;
    GetEngine().CreateObject("Spawned").AddComponent<Probe>(*journal_, "spawned");
  }

 protected:
  // Only declared here: the body needs SpawnNextFrame, which in turn needs the complete class to
  // call Spawn.
  void Start() override;
  void Update() override {
    if (when_ == "Update") Spawn();
  }
  void LateUpdate() override {
    if (when_ == "LateUpdate") Spawn();
  }

 private:
  std::string when_;
  Journal* journal_;
  bool spawned_ = false;
};

engine::Routine SpawnNextFrame(Spawner* spawner) {
  // Start runs during the boot and a routine's first step runs inside its start call, so without
  // this wait the object would be created at boot and not in frame 1.
  co_await engine::NextFrame();
  spawner->Spawn();
}

void Spawner::Start() {
  if (when_ == "routine") StartRoutine(SpawnNextFrame(this));
  // A delay of zero does not complete inside this call but when the tweens are next updated, which
  // is in frame 1.
  if (when_ == "tween") GetEngine().tweens.Delay(*this, 0.0f).OnComplete([this] { Spawn(); });
}

TEST(SceneStarts, ComponentCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
  for (const char* when : {"Update", "LateUpdate", "routine", "tween"}) {
    SCOPED_TRACE(when);
    Journal seen;
    engine::Engine eng;
    eng.BootFirstScene([&](engine::Engine& e) { e.CreateObject("Spawner").AddComponent<Spawner>(when, seen); }, "Test");

    eng.Iterate(kFrame);
    // Wherever in frame 1 the object is made, it wakes at once but gets neither Start nor Update
    // in that frame, even if other components still have their LateUpdate to come.
    EXPECT_EQ(seen, (Journal{"spawned.Awake", "spawned.OnEnable"}));
    seen.clear();
    eng.Iterate(kFrame);
    EXPECT_EQ(seen, (Journal{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
  }
}

// A panel that hides itself as soon as it wakes: its Start stays pending until it is shown.
class SelfHiding : public engine::Component {
 protected:
  // Switching off inside Awake leaves the component with a Start that has not run, the state the
  // next test needs.
  void Awake() override { gameObject().SetActive(false); }
};

// The sanitizer build checks that a pending start of a freed component is never read.
TEST(SceneStarts, StartsThatNeverRanAreForgottenWhenTheirComponentGoes) {
  Journal seen;
  engine::Engine eng;
  eng.RegisterScene("Play", [&](engine::Engine& e) { BuildPlayScene(e, seen); });
  eng.BootFirstScene([](engine::Engine& e) { e.CreateObject("HiddenPanel").AddComponent<SelfHiding>(); }, "Title");

  // Tears down the Title scene while HiddenPanel's start is still pending. That entry has to be
  // dropped before the starts of the new scene run.
  eng.LoadScene("Play");
  eng.Iterate(kFrame);
  // The last four entries of the load are its starts in order; a leftover start would disturb them
  // or touch freed memory.
  EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()),
            (Journal{"ZoneA.Start", "ZoneB.Start", "PlayScreen.Start", "GamePlay.Start"}));

  // Hidden before its start, then destroyed in the middle of a frame: freed at that frame's end.
  auto& hidden = eng.CreateObject("HiddenToo");
  hidden.AddComponent<SelfHiding>();
  const engine::Ref<engine::GameObject> hiddenRef(hidden);
  eng.Iterate(kFrame);
  // The zero delay puts the destruction inside the coming frame, where freeing waits for the
  // frame's end. Called from the test directly, Destroy would run between frames.
  eng.tweens.Delay(hidden, 0.0f).OnComplete([&] { eng.Destroy(hidden); });
  eng.Iterate(kFrame);
  EXPECT_FALSE(hiddenRef);
  AddProbe(eng, seen, "kept");
  seen.clear();
  eng.Iterate(kFrame);
  // The pending start of "kept" runs first. The updates then follow creation order and not start
  // order, so GamePlay leads although it started last.
  EXPECT_EQ(seen, (Journal{"kept.Start", "GamePlay.Update", "PlayScreen.Update", "ZoneA.Update", "ZoneB.Update",
                           "kept.Update", "GamePlay.LateUpdate", "PlayScreen.LateUpdate", "ZoneA.LateUpdate",
                           "ZoneB.LateUpdate", "kept.LateUpdate"}));
}

// Leaves something behind from one of its teardown steps, as a farewell effect would.
class Farewell : public engine::Component {
 public:
  Farewell(std::string when, Journal& journal) : when_(std::move(when)), journal_(&journal) {}

 protected:
  void OnDisable() override {
    if (when_ == "OnDisable") Leave();
  }
  void OnDestroy() override {
    if (when_ == "OnDestroy") Leave();
  }

 private:
  // Hangs a new object with its own child under the one being torn down, so a teardown that works
  // from a list made beforehand would miss both.
  void Leave() {
    auto& left = GetEngine().CreateObject("LeftBehind", &transform());
    left.AddComponent<Probe>(*journal_, "left");
    GetEngine().CreateObject("LeftBehindChild", &left.transform);
  }

  std::string when_;
  Journal* journal_;
};

TEST(SceneTeardown, ObjectsMadeWhileTheOldSceneIsTornDownGoWithIt) {
  for (const char* when : {"OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(when);
    Journal seen;
    engine::Engine eng;
    eng.RegisterScene("Play", [](engine::Engine& e) { e.CreateObject("PlayRoot"); });
    eng.BootFirstScene([&](engine::Engine& e) { e.CreateObject("Panel").AddComponent<Farewell>(when, seen); }, "Title");

    ASSERT_TRUE(eng.LoadScene("Play"));
    eng.Iterate(kFrame);

    EXPECT_EQ(eng.Find("LeftBehind"), nullptr);
    EXPECT_EQ(eng.Find("LeftBehindChild"), nullptr);
    // The object left behind must get its own OnDestroy, and once only; vanishing without it would
    // skip its cleanup.
    EXPECT_EQ(testing_support::CountOf(seen, "left.OnDestroy"), 1);
    EXPECT_EQ(eng.ObjectCount(), 1) << "only the new scene's root is left";
  }
}

// Makes a replacement of itself every time it is destroyed.
class Immortal : public engine::Component {
 protected:
  // Each destruction adds another object, so a teardown that repeats until nothing is left would
  // never finish.
  void OnDestroy() override { GetEngine().CreateObject("Immortal").AddComponent<Immortal>(); }
};

TEST(SceneTeardown, AnObjectThatKeepsComingBackCannotHangTheLoad) {
  engine::LogCapture log;
  engine::Engine eng;
  eng.RegisterScene("Play", [](engine::Engine& e) { e.CreateObject("PlayRoot"); });
  eng.BootFirstScene([](engine::Engine& e) { e.CreateObject("Immortal").AddComponent<Immortal>(); }, "Title");

  ASSERT_TRUE(eng.LoadScene("Play"));
  // Returning from this call is the main check. The engine has to give up on the old scene at some
  // point, report it as an error and still build the new one.
  eng.Iterate(kFrame);

  EXPECT_EQ(eng.ActiveSceneName(), "Play");
  EXPECT_NE(eng.Find("PlayRoot"), nullptr);
  EXPECT_TRUE(log.ContainsError("torn down"));
}

}  // namespace
