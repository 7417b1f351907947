// DisableOnEnable: switches listed behaviours off one frame after its start, once the scene
// has had its first frame with them (an intro animator that must show its first pose, a
// button that only works in the opening frame). Our components have no general on/off switch;
// the ones that have one are switched: an animator stops animating, a button stops answering,
// a particle system stops emitting. Anything else is reported in the log and left running.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DisableOnEnable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> componentsDisable;

  // Switches one behaviour off; false when it has no switch.
  static bool Disable(engine::Component& component);

 protected:
  void Start() override;

 private:
  engine::Routine DisableNextFrame();
};
