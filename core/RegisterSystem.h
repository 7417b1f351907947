// RegisterSystem: a component that receives its per-frame, per-physics-step and late-frame calls
// from the UpdateSystem dispatcher instead of from the engine, for each flag that is set.
#pragma once

#include "engine/Component.h"

class RegisterSystem : public engine::Component {
 public:
  bool IsRegisterUpdateSystem = true;
  bool IsRegisterFixedUpdateSystem = false;
  bool IsReigisterLateUpdateSystem = false;

  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
