// UpdateSystem: the dispatcher that calls every registered RegisterSystem once per frame,
// physics step and late frame, in registration order. A component is listed at most once.
// A system that throws ends only its own call: the others still run in that frame.
#pragma once

#include <vector>

#include "core/RegisterSystem.h"
#include "core/Singleton.h"

class UpdateSystem : public Singleton<UpdateSystem> {
 public:
  std::vector<engine::Ref<RegisterSystem>> OnUpdates;
  std::vector<engine::Ref<RegisterSystem>> OnFixedUpdates;
  std::vector<engine::Ref<RegisterSystem>> OnLatedUpdates;
  int UpdateCount = 0;
  int FixedCount = 0;
  int LatedCount = 0;

  void RegisterUpdate(RegisterSystem& system);
  void RegisterFixedUpdate(RegisterSystem& system);
  void RegisterLatedUpdate(RegisterSystem& system);
  void RemoveUpdate(RegisterSystem& system);
  void RemoveFixedUpdate(RegisterSystem& system);
  void RemoveLatedUpdate(RegisterSystem& system);

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
};
