// DisableOnEnable: switches listed behaviours off one frame after its start, once the scene
// has had its first frame with them (an intro animator that must show its first pose, a
// button that only works in the opening frame, a decoration that only sets itself up).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DisableOnEnable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> componentsDisable;

 protected:
  void Start() override;

 private:
  engine::Routine DisableNextFrame();
};
