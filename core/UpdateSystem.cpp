#include "core/UpdateSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace {

// Counts follow the lists: registering twice or removing what is not listed changes nothing.
void AddOnce(std::vector<engine::Ref<RegisterSystem>>& list, int& count, RegisterSystem& system) {
  const engine::Ref<RegisterSystem> ref(system);
  if (std::find(list.begin(), list.end(), ref) != list.end()) return;
  list.push_back(ref);
  count = static_cast<int>(list.size());
}

void RemoveIfListed(std::vector<engine::Ref<RegisterSystem>>& list, int& count, RegisterSystem& system) {
  const engine::Ref<RegisterSystem> ref(system);
  std::erase(list, ref);
  count = static_cast<int>(list.size());
}

// A call may register or remove systems: walk a copy. Each system is contained on its own, as
// the engine contains each component's step, so one that throws cannot starve the rest.
template <class Fn>
void CallEach(const std::vector<engine::Ref<RegisterSystem>>& list, const char* what, Fn fn) {
  const auto snapshot = list;
  for (const auto& ref : snapshot) {
    if (!ref) continue;
    RegisterSystem& system = *ref;
    try {
      fn(system);
    } catch (...) {
      engine::LogContainedException(std::string(what) + " of '" + system.name() + "'", std::current_exception());
    }
  }
}

}  // namespace

void UpdateSystem::RegisterUpdate(RegisterSystem& system) { AddOnce(OnUpdates, UpdateCount, system); }
void UpdateSystem::RegisterFixedUpdate(RegisterSystem& system) { AddOnce(OnFixedUpdates, FixedCount, system); }
void UpdateSystem::RegisterLatedUpdate(RegisterSystem& system) { AddOnce(OnLatedUpdates, LatedCount, system); }
void UpdateSystem::RemoveUpdate(RegisterSystem& system) { RemoveIfListed(OnUpdates, UpdateCount, system); }
void UpdateSystem::RemoveFixedUpdate(RegisterSystem& system) { RemoveIfListed(OnFixedUpdates, FixedCount, system); }
void UpdateSystem::RemoveLatedUpdate(RegisterSystem& system) { RemoveIfListed(OnLatedUpdates, LatedCount, system); }

void UpdateSystem::Update() {
  CallEach(OnUpdates, "OnUpdate", [](RegisterSystem& s) { s.OnUpdate(); });
}

void UpdateSystem::FixedUpdate() {
  CallEach(OnFixedUpdates, "OnFixedUpdate", [](RegisterSystem& s) { s.OnFixedUpdate(); });
}

void UpdateSystem::LateUpdate() {
  CallEach(OnLatedUpdates, "OnLateUpdate", [](RegisterSystem& s) { s.OnLateUpdate(); });
}
