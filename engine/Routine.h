// Routines: timed routines written as C++20 coroutines, and the scheduler that runs them.
//
// A routine is a function returning engine::Routine that awaits WaitSeconds(s) (game time),
// NextFrame() or WaitFor(handle). It is started with Scheduler::Start (optionally with a text
// tag and an owner whose destruction ends it) or with Component::StartRoutine (it then also ends
// when the component's object is switched off). Its first step runs at once, inside the start
// call. Each frame the scheduler resumes, from its own top-level loop, every routine whose wait
// is over, in start order. Stop by tag or by handle takes effect at once: a stopped routine never
// resumes and its frame is destroyed (after it suspends, when it stops itself).
//
// At time scale 0 only the timed waits stand still: WaitSeconds counts game time, which then
// does not pass, while NextFrame still resumes in every frame and WaitFor as soon as the
// awaited routine ends, so a pause panel's routines keep running.
//
// Write routines as member or free functions taking parameters by value, never as capturing
// lambdas, and bind anything awaited to a named local first:
//     auto deal = scheduler.Start(DrawingGameHandle(), "GamePlaying");
//     co_await engine::WaitFor(deal);
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Scheduler;

enum class WaitKind { None, Seconds, Frame, Routine };

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0.0;    // game time at which a Seconds wait ends
    uint64_t waitFrame = 0;    // frame in which the routine suspended
    uint64_t waitRoutine = 0;  // routine awaited by a Routine wait
    Scheduler* scheduler = nullptr;
    bool failed = false;  // an exception ended the body

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// Awaitables.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFor {
  RoutineHandle routine;
  explicit WaitFor(RoutineHandle r) : routine(r) {}
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine's first step now. An owner, when given, ends the routine when it dies.
  RoutineHandle Start(Routine routine, std::string_view tag = {}, const Object* owner = nullptr);
  // A component's own routine: ends with the component, or when its object is switched off.
  RoutineHandle StartOwned(Routine routine, const Object& owner);

  void Stop(RoutineHandle handle);
  void StopTag(std::string_view tag);  // an empty tag stops nothing
  // Ends the owner's routines; componentRoutinesOnly keeps scheduler routines it merely owns.
  void StopOwnedBy(const Object* owner, bool componentRoutinesOnly = false);
  void StopAll();

  bool IsRunning(RoutineHandle handle) const;
  // True once the routine has ended because an exception left its body (ids are never reused).
  bool EndedByError(RoutineHandle handle) const { return failed_.contains(handle.id); }
  int CountTag(std::string_view tag) const;
  int Count() const;

  // Called at the start of every frame, before any game code of that frame runs.
  void BeginFrame(double gameTime, uint64_t frame) {
    gameTime_ = gameTime;
    frame_ = frame;
  }
  // Resumes scheduler routines, then per-component routines, whose waits are over.
  void Tick();

  double GameTime() const { return gameTime_; }
  uint64_t Frame() const { return frame_; }

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    std::string tag;
    const Object* owner = nullptr;
    std::weak_ptr<LifeState> ownerLife;
    bool owned = false;  // per-component routine
    bool running = false;
    bool stopped = false;
    bool done = false;
  };

  Entry* FindEntry(uint64_t id) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  bool Ready(const Entry& entry) const;
  void RunPass(bool owned);
  void Sweep();
  RoutineHandle Launch(Routine routine, std::string_view tag, const Object* owner, bool owned);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_set<uint64_t> failed_;
  uint64_t nextId_ = 1;
  double gameTime_ = 0.0;
  uint64_t frame_ = 0;
  int ticking_ = 0;
};

}  // namespace engine
