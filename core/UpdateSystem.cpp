#include "core/UpdateSystem.h"

#include <algorithm>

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

// A call may register or remove systems: walk a copy.
template <class Fn>
void CallEach(const std::vector<engine::Ref<RegisterSystem>>& list, Fn fn) {
  const auto snapshot = list;
  for (const auto& ref : snapshot) {
    if (ref) fn(*ref);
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
  CallEach(OnUpdates, [](RegisterSystem& s) { s.OnUpdate(); });
}

void UpdateSystem::FixedUpdate() {
  CallEach(OnFixedUpdates, [](RegisterSystem& s) { s.OnFixedUpdate(); });
}

void UpdateSystem::LateUpdate() {
  CallEach(OnLatedUpdates, [](RegisterSystem& s) { s.OnLateUpdate(); });
}
