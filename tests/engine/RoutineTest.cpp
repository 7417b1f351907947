// Contract tests of the routine scheduler: the first step inside the start call, the three
// waits, stopping by tag and by handle (frames destroyed), and the routines that end with
// their component or owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// Waits are checked in frames of this length: 0.5 s is due 30 frames after its start, 0.25 s after
// 15.
constexpr float kFrame = 1.0f / 60.0f;

// Lives outside the coroutine frames that write to it, so a test can still read it after those
// frames are gone. It must outlive them, because each routine and its guard keep a plain pointer
// to it.
struct Trace {
  std::vector<std::string> lines;
  // Goes up by one for each frame destroyed, whether its routine ran out or was stopped. Parent
  // and its child share one trace, so together they give 2.
  int framesDestroyed = 0;
  engine::RoutineHandle child;
  // Set by the test once Start has returned, so a routine can read it only after its first wait.
  engine::RoutineHandle self;
};

// A local of every routine below: its destructor runs when the routine's frame is destroyed.
struct FrameGuard {
  Trace* trace;
  ~FrameGuard() { ++trace->framesDestroyed; }
};

// Labels a line with the frame it was written in, such as "begin@0", so that one string comparison
// checks both the order of the steps and their timing.
std::string At(const char* what, const engine::Engine* eng) {
  return std::string(what) + "@" + std::to_string(eng->time.frameCount);
}

// Writes one line on each side of a timed wait. A routine stopped while waiting leaves just the
// "begin" line, which is how the tests tell a stop from a normal end.
engine::Routine Sleeper(engine::Engine* eng, Trace* trace, float seconds) {
  FrameGuard guard{trace};
  trace->lines.push_back(At("begin", eng));
  co_await engine::WaitSeconds(seconds);
  trace->lines.push_back(At("end", eng));
}

// Never returns, so its frame goes away only when something else ends it: a stop, the end of its
// owner or the engine's teardown.
engine::Routine Ticker(engine::Engine* eng, Trace* trace) {
  FrameGuard guard{trace};
  for (;;) {
    trace->lines.push_back(At("tick", eng));
    co_await engine::NextFrame();
  }
}

engine::Routine Parent(engine::Engine* eng, Trace* trace, std::string tag) {
  FrameGuard guard{trace};
  // The child's first step runs inside this nested call, so its "begin" line is written before the
  // parent reaches its own wait. The handle goes into the trace to let a test stop the child from
  // outside.
  auto child = eng->scheduler.Start(Sleeper(eng, trace, 0.5f), tag);
  trace->child = child;
  co_await engine::WaitFor(child);
  trace->lines.push_back(At("parent resumed", eng));
}

void Advance(engine::Engine& eng, int frames) {
  for (int i = 0; i < frames; ++i) eng.Iterate(kFrame);
}

class RoutineScheduling : public ::testing::Test {
 protected:
  // An empty scene is enough to get a running engine, and the frame count is still 0 afterwards,
  // hence the "@0" in the expected lines.
  RoutineScheduling() {
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
  }

  // Declared before the engine, whose teardown destroys the frames still running.
  Trace trace;
  // For a second routine whose lines and destroyed frames have to be told apart from those of the
  // first.
  Trace other;
  engine::Engine eng;
};

// No frame is run here, so the "begin" line can come only from the start call itself.
TEST_F(RoutineScheduling, FirstStepRunsInsideTheStartCall) {
  const auto handle = eng.scheduler.Start(Sleeper(&eng, &trace, 1.0f), "deal");

  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
  EXPECT_TRUE(eng.scheduler.IsRunning(handle));
  EXPECT_EQ(eng.scheduler.CountTag("deal"), 1);
}

// The end frame is the start frame plus the seconds times 60, but at least one frame after the
// start.
struct SecondsCase {
  int startFrame;
  float seconds;
  int endFrame;
};

TEST(RoutineWaits, WaitSecondsCountsGameTimeInWholeFrames) {
  // From frame 10, 0.5 s gives 10 + 30 = 40. The zero wait from frame 7 ends in frame 8: even a
  // wait of no length gives up the rest of the current frame.
  const SecondsCase cases[] = {{0, 0.5f, 30}, {10, 0.5f, 40}, {0, 1.0f, 60}, {0, 0.25f, 15}, {7, 0.0f, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s from frame " + std::to_string(c.startFrame));
    Trace trace;
    engine::Engine eng;
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
    Advance(eng, c.startFrame);
    eng.scheduler.Start(Sleeper(&eng, &trace, c.seconds));
    // Five frames more than needed, so that a routine resumed a second time or too late would show
    // in the lines.
    Advance(eng, c.endFrame - c.startFrame + 5);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"begin@" + std::to_string(c.startFrame), "end@" + std::to_string(c.endFrame)}));
    EXPECT_EQ(trace.framesDestroyed, 1);
  }
}

TEST_F(RoutineScheduling, NextFrameResumesOnceInEveryFrame) {
  eng.scheduler.Start(Ticker(&eng, &trace));
  // Three frames give four ticks, since the first one is written in the start call at frame 0.
  Advance(eng, 3);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"tick@0", "tick@1", "tick@2", "tick@3"}));
}

TEST(RoutineWaits, WaitForResumesTheParentWhenTheChildEndsOrIsStopped) {
  for (const bool stopChild : {false, true}) {
    SCOPED_TRACE(stopChild ? "child stopped" : "child runs out");
    Trace trace;
    engine::Engine eng;
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
    const auto parent = eng.scheduler.Start(Parent(&eng, &trace, ""));
    // Frame 10 is well before the child's end at frame 30, so neither routine may have moved on
    // yet.
    Advance(eng, 10);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
    if (stopChild) eng.scheduler.Stop(trace.child);
    // Runs on to frame 40, past the child's natural end. A stopped child that still woke at 30
    // would add an "end" line and break the count of two.
    Advance(eng, 30);

    // The parent may wake in the frame its child ends or in the next one, never later.
    const int endFrame = stopChild ? 10 : 30;
    // For a child stopped after frame 10 the parent may resume at 10 or 11, and for one that ran
    // out at 30 or 31.
    const std::string late = "parent resumed@" + std::to_string(endFrame + 1);
    const std::string prompt = "parent resumed@" + std::to_string(endFrame);
    ASSERT_EQ(trace.lines.size(), stopChild ? 2u : 3u);
    if (!stopChild) {
      EXPECT_EQ(trace.lines[1], "end@30");
    }
    EXPECT_TRUE(trace.lines.back() == late || trace.lines.back() == prompt) << trace.lines.back();
    EXPECT_FALSE(eng.scheduler.IsRunning(parent));
    // One guard in the parent's frame and one in the child's, both gone whichever way the child
    // ended.
    EXPECT_EQ(trace.framesDestroyed, 2);
  }
}

// The pause panel's routines wait for frames and for each other, never for game time.
TEST_F(RoutineScheduling, AtTimeScaleZeroOnlyTimedWaitsStandStill) {
  // Game time stands still while the frame count goes on, so the two kinds of wait can be told
  // apart.
  eng.time.timeScale = 0.0f;
  eng.scheduler.Start(Ticker(&eng, &trace));
  const auto parent = eng.scheduler.Start(Parent(&eng, &other, ""));
  Advance(eng, 3);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"tick@0", "tick@1", "tick@2", "tick@3"}));
  EXPECT_EQ(other.lines, (std::vector<std::string>{"begin@0"})) << "the child's half second never passes";

  // The stop comes between frames 3 and 4, and the parent's wait on its child needs no game time,
  // so it resumes in frame 4.
  eng.scheduler.Stop(other.child);
  Advance(eng, 1);
  EXPECT_EQ(other.lines.back(), "parent resumed@4");
  EXPECT_FALSE(eng.scheduler.IsRunning(parent));
  // 4 + 56 makes frame 60: ticks 0 to 60 are 61 lines.
  Advance(eng, 56);
  EXPECT_EQ(trace.lines.size(), 61u);
}

TEST_F(RoutineScheduling, StopTagLeavesNoRoutineOfThatTagToResumeAndDestroysTheirFrames) {
  // Parent passes the tag on to its child, so the stop finds two routines, one waiting for the
  // other.
  eng.scheduler.Start(Parent(&eng, &trace, "deal"), "deal");
  eng.scheduler.Start(Ticker(&eng, &other), "clock");
  Advance(eng, 5);

  // The end of a child normally wakes its parent. Here both go in one call, and the parent must
  // not slip through and write "parent resumed".
  eng.scheduler.StopTag("deal");

  EXPECT_EQ(eng.scheduler.CountTag("deal"), 0);
  EXPECT_EQ(trace.framesDestroyed, 2) << "parent waiting on its child and the child itself";
  Advance(eng, 60);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
  // 5 + 60 frames plus the tick of the start call make 66.
  EXPECT_EQ(other.lines.size(), 66u) << "another tag keeps running";
}

engine::Routine StopsItself(engine::Engine* eng, Trace* trace, bool byTag) {
  FrameGuard guard{trace};
  // Needed before the stop by handle: the first step runs inside Start, when the test has not yet
  // stored the returned handle in self.
  co_await engine::NextFrame();
  if (byTag) {
    eng->scheduler.StopTag("loop");
  } else {
    eng->scheduler.Stop(trace->self);
  }
  // A stop does not cut off the step that is running: the code goes on to its next wait, and only
  // the line after that wait must never appear.
  trace->lines.push_back("rest of the step");
  co_await engine::NextFrame();
  trace->lines.push_back("resumed after its stop");
}

TEST(RoutineStopping, RoutineStoppingItselfFromInsideNeverResumes) {
  for (const bool byTag : {true, false}) {
    SCOPED_TRACE(byTag ? "by its tag" : "by its handle");
    Trace trace;
    Trace sibling;
    engine::Engine eng;
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
    trace.self = eng.scheduler.Start(StopsItself(&eng, &trace, byTag), "loop");
    // Shares the tag but not the handle, so it ends in the first pass (by tag) and survives the
    // second (by handle).
    eng.scheduler.Start(Ticker(&eng, &sibling), "loop");

    Advance(eng, 1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"rest of the step"}));
    // A coroutine cannot be destroyed while its own code is running, so the frame has to wait
    // until the step suspends. By the end of the same engine frame it must be gone.
    EXPECT_EQ(trace.framesDestroyed, 1);
    EXPECT_FALSE(eng.scheduler.IsRunning(trace.self));
    Advance(eng, 5);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"rest of the step"}));
    EXPECT_EQ(eng.scheduler.CountTag("loop"), byTag ? 0 : 1) << "the sibling shares the tag";
    EXPECT_EQ(sibling.framesDestroyed, byTag ? 1 : 0);
  }
}

TEST_F(RoutineScheduling, StopByHandleEndsOnlyThatRoutineAtOnce) {
  const auto first = eng.scheduler.Start(Sleeper(&eng, &trace, 0.5f), "deal");
  const auto second = eng.scheduler.Start(Sleeper(&eng, &other, 0.5f), "deal");
  Advance(eng, 3);

  eng.scheduler.Stop(first);
  EXPECT_FALSE(eng.scheduler.IsRunning(first));
  // Checked before another frame runs: the stop destroys the waiting frame within the call.
  EXPECT_EQ(trace.framesDestroyed, 1);
  eng.scheduler.Stop(first);  // twice, and a handle that never ran, are harmless
  eng.scheduler.Stop(engine::RoutineHandle{});
  // Frame 43 is past the 30 at which both would have ended, so the first one's missing "end" line
  // proves the stop.
  Advance(eng, 40);

  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
  EXPECT_EQ(other.lines, (std::vector<std::string>{"begin@0", "end@30"}));
  EXPECT_FALSE(eng.scheduler.IsRunning(second));
  EXPECT_EQ(trace.framesDestroyed, 1);
}

// Ties a Ticker to a component through StartRoutine, without handing the scheduler an owner
// explicitly. The trace is held by pointer and must outlive the component.
class Runner : public engine::Component {
 public:
  explicit Runner(Trace& trace) : trace_(&trace) {}

 protected:
  void Start() override { StartRoutine(Ticker(&GetEngine(), trace_)); }

 private:
  Trace* trace_;
};

struct EndingCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture; they get everything they
  // act on as arguments.
  void (*end)(engine::Engine&, engine::GameObject& parent, engine::GameObject& object);
};

TEST(RoutineOwners, ComponentRoutineEndsWithItsComponentOrWhenItsObjectIsSwitchedOff) {
  const EndingCase cases[] = {
      {"component destroyed",
       [](engine::Engine& e, engine::GameObject&, engine::GameObject& o) { e.Destroy(*o.GetComponent<Runner>()); }},
      {"object destroyed", [](engine::Engine& e, engine::GameObject&, engine::GameObject& o) { e.Destroy(o); }},
      {"object switched off", [](engine::Engine&, engine::GameObject&, engine::GameObject& o) { o.SetActive(false); }},
      {"parent switched off", [](engine::Engine&, engine::GameObject& p, engine::GameObject&) { p.SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Trace trace;
    engine::Engine eng;
    engine::GameObject* parent = nullptr;
    engine::GameObject* object = nullptr;
    eng.BootFirstScene(
        [&](engine::Engine& e) {
          parent = &e.CreateObject("Parent");
          object = &e.CreateObject("Runner", &parent->transform);
          object->AddComponent<Runner>(trace);
        },
        "Test");
    Advance(eng, 2);
    // Ticks at 0, 1 and 2: the component's Start already ran during the boot.
    ASSERT_EQ(trace.lines.size(), 3u);
    // Destroying the object leaves the raw pointer dangling, while this reference turns empty.
    // After the ending step the object is therefore reached only through it.
    const engine::Ref<engine::GameObject> objectRef(object);

    c.end(eng, *parent, *object);

    // No frame has run since the ending step, so the routine must have gone within that very call.
    EXPECT_EQ(trace.framesDestroyed, 1);
    Advance(eng, 3);
    // Switching everything back on must not revive the routine. The object itself may be gone by
    // now, hence the test on its reference.
    parent->SetActive(true);
    if (objectRef) objectRef->SetActive(true);
    Advance(eng, 3);
    EXPECT_EQ(trace.lines.size(), 3u) << "a routine that ended never comes back";
    EXPECT_EQ(eng.scheduler.Count(), 0);
  }
}

// Starts its routine as soon as it wakes, before its object has enabled it.
class EarlyRunner : public engine::Component {
 public:
  explicit EarlyRunner(Trace& trace) : trace_(&trace) {}

 protected:
  // The first step ticks here, during the boot, so the lines start with "tick@0" just as they do
  // for a routine begun in Start.
  void Awake() override { StartRoutine(Ticker(&GetEngine(), trace_)); }

 private:
  Trace* trace_;
};

TEST(RoutineOwners, ComponentMayStartItsRoutineInAwakeAndItStillEndsWhenSwitchedOff) {
  Trace trace;
  engine::Engine eng;
  engine::GameObject* object = nullptr;
  eng.BootFirstScene(
      [&](engine::Engine& e) {
        object = &e.CreateObject("Early");
        object->AddComponent<EarlyRunner>(trace);
      },
      "Test");
  Advance(eng, 2);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));

  object->SetActive(false);
  Advance(eng, 2);
  EXPECT_EQ(trace.lines.size(), 3u);
  EXPECT_EQ(trace.framesDestroyed, 1);
}

// An owner given to the scheduler directly binds the routine to its lifetime alone. StartRoutine
// goes further and also ends the routine on a switch-off.
TEST(RoutineOwners, SchedulerRoutineEndsWhenItsOwnerDiesButNotWhenItIsSwitchedOff) {
  for (const bool ownerIsComponent : {false, true}) {
    SCOPED_TRACE(ownerIsComponent ? "owned by a component" : "owned by an object");
    Trace trace;
    Trace owned;
    engine::Engine eng;
    eng.BootFirstScene([](engine::Engine&) {}, "Test");
    auto& holder = eng.CreateObject("Holder");
    auto& runner = holder.AddComponent<Runner>(trace);  // its own routine is not the one under test
    // The cast gives both branches of the conditional a common pointer type.
    const engine::Object* owner = ownerIsComponent ? static_cast<const engine::Object*>(&runner) : &holder;
    const auto handle = eng.scheduler.Start(Ticker(&eng, &owned), "owned", owner);
    Advance(eng, 2);

    holder.SetActive(false);
    Advance(eng, 2);
    EXPECT_TRUE(eng.scheduler.IsRunning(handle));
    // Four frames plus the tick of the start call: the routine kept running through the two frames
    // in which its owner was off.
    EXPECT_EQ(owned.lines.size(), 5u);

    if (ownerIsComponent) {
      eng.Destroy(runner);
    } else {
      eng.Destroy(holder);
    }
    // The owner is destroyed while switched off, and the routine still ends at once, before the
    // next frame.
    EXPECT_FALSE(eng.scheduler.IsRunning(handle));
    EXPECT_EQ(owned.framesDestroyed, 1);
    Advance(eng, 3);
    EXPECT_EQ(owned.lines.size(), 5u);
  }
}

}  // namespace
