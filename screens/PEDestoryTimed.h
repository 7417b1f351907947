// PEDestoryTimed: a marker on particle effects; it does nothing itself.
#pragma once

#include "engine/Component.h"

class PEDestoryTimed : public engine::Component {
 protected:
  void Start() override {}
  void Update() override {}
};
