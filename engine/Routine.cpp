/*
 * Runs coroutines from a list of heap-held entries, each owning one suspended frame. An awaitable
 * writes its wait condition into the promise and suspends; Tick then asks Ready about that
 * condition and resumes the entry when it holds. Stopping or finishing destroys the frame at once
 * unless it is executing, but the entry stays in the list until Sweep, so loops over the list are
 * not disturbed.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The flag lives in the coroutine frame, so Finish copies it to failed_ before destroying that
  // frame.
  failed = true;
  LogContainedException("routine", std::current_exception());
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far would leak if it were merely overwritten.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.waitKind = WaitKind::Seconds;
  p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
  // The recorded frame matters too: a wait of 0 seconds still resumes no earlier than the next
  // frame.
  p.waitUntil = (p.scheduler ? p.scheduler->GameTime() : 0.0) + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.waitKind = WaitKind::Frame;
  p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
}

bool WaitFor::await_ready() const noexcept {
  // Checked again in await_suspend with the scheduler at hand; a zero handle never ran.
  return routine.id == 0;
}

void WaitFor::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.waitKind = WaitKind::Routine;
  p.waitRoutine = routine.id;
  // Waiting for a routine that has already ended still costs one frame, because Ready asks for a
  // later frame first.
  p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(Routine routine, std::string_view tag, const Object* owner) {
  return Launch(std::move(routine), tag, owner, false);
}

RoutineHandle Scheduler::StartOwned(Routine routine, const Object& owner) {
  return Launch(std::move(routine), {}, &owner, true);
}

RoutineHandle Scheduler::Launch(Routine routine, std::string_view tag, const Object* owner, bool owned) {
  Routine::Handle h = routine.Release();
  // An empty Routine gets the zero handle and uses up no id.
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = h;
  entry->tag = std::string(tag);
  entry->owner = owner;
  // The weak life state lets RunPass notice a dead owner without touching the owner pointer.
  if (owner) entry->ownerLife = owner->GetLife();
  entry->owned = owned;
  h.promise().scheduler = this;
  Entry& ref = *entry;
  const RoutineHandle result{ref.id};
  entries_.push_back(std::move(entry));
  // The entry is listed before its first step, so that step can find and stop itself, and routines
  // it starts get higher ids further back. The reference survives such growth because the entry is
  // on the heap.
  Resume(ref);
  return result;
}

Scheduler::Entry* Scheduler::FindEntry(uint64_t id) const {
  // Entries are kept in id order.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
  if (it == entries_.end() || (*it)->id != id) return nullptr;
  return it->get();
}

void Scheduler::Resume(Entry& entry) {
  if (entry.done || entry.stopped) return;
  entry.running = true;
  // Cleared before resuming, so an old wait cannot outlive the step; the next awaitable sets a new
  // one.
  entry.handle.promise().waitKind = WaitKind::None;
  entry.handle.resume();
  entry.running = false;
  // A routine that stopped itself during the step is destroyed here, now that it is suspended.
  if (entry.handle.done() || entry.stopped) Finish(entry);
}

void Scheduler::Finish(Entry& entry) {
  if (entry.done) return;
  // Set before the frame is destroyed, so a Stop called from a destructor of the routine's locals
  // finds it finished and returns.
  entry.done = true;
  if (entry.handle && entry.handle.done() && entry.handle.promise().failed) failed_.insert(entry.id);
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = nullptr;
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  Entry* entry = FindEntry(handle.id);
  if (!entry || entry->done) return;
  entry->stopped = true;
  // Destroying a coroutine while it executes is undefined, so a running one is only marked and
  // Resume finishes it.
  if (!entry->running) Finish(*entry);
}

void Scheduler::StopTag(std::string_view tag) {
  // Untagged routines are reached only through their handles.
  if (tag.empty()) return;
  for (auto& entry : entries_) {
    if (!entry->done && entry->tag == tag) Stop({entry->id});
  }
}

void Scheduler::StopOwnedBy(const Object* owner, bool componentRoutinesOnly) {
  if (!owner) return;
  for (auto& entry : entries_) {
    if (componentRoutinesOnly && !entry->owned) continue;
    if (!entry->done && entry->owner == owner) Stop({entry->id});
  }
}

void Scheduler::StopAll() {
  for (auto& entry : entries_) {
    if (!entry->done) Stop({entry->id});
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const Entry* entry = FindEntry(handle.id);
  // An id no longer in the list counts as not running, which is how WaitFor sees a swept routine
  // as ended.
  return entry && !entry->done && !entry->stopped;
}

int Scheduler::CountTag(std::string_view tag) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const auto& e) { return !e->done && !e->stopped && e->tag == tag; }));
}

int Scheduler::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done && !e->stopped; }));
}

bool Scheduler::Ready(const Entry& entry) const {
  const auto& p = entry.handle.promise();
  switch (p.waitKind) {
    case WaitKind::None:
      return true;
    case WaitKind::Frame:
      return frame_ > p.waitFrame;
    case WaitKind::Seconds:
      // A tiny tolerance keeps summed frame steps (30 × 1/60) from missing a 0.5 s wait by a frame.
      return frame_ > p.waitFrame && gameTime_ + 1e-6 >= p.waitUntil;
    case WaitKind::Routine:
      return frame_ > p.waitFrame && !IsRunning({p.waitRoutine});
  }
  return true;
}

void Scheduler::RunPass(bool owned) {
  // Routines started during this pass already ran their first step; leave them for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up by index on each turn, since a resumed routine may start others and make the
    // vector reallocate.
    Entry& entry = *entries_[i];
    if (entry.done || entry.owned != owned) continue;
    if (entry.owner) {
      auto life = entry.ownerLife.lock();
      if (!life || !life->alive) {
        // A dead owner ends the routine before its wait is considered, so no further step runs.
        Finish(entry);
        continue;
      }
    }
    if (!Ready(entry)) continue;
    Resume(entry);
  }
}

void Scheduler::Sweep() {
  // Removal keeps the remaining entries in id order, which FindEntry's binary search relies on.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done && !e->running; });
}

void Scheduler::Tick() {
  ++ticking_;
  RunPass(false);
  RunPass(true);
  --ticking_;
  // Only the outermost Tick sweeps; removing entries earlier would shift them under RunPass's
  // index.
  if (ticking_ == 0) Sweep();
}

}  // namespace engine
