// CameraFull: stretches its object's sprite once, at start, so that it covers the main
// camera's whole view (the table felt and the menu backgrounds). Nothing per frame.
#pragma once

#include "engine/Component.h"

class CameraFull : public engine::Component {
 protected:
  void Start() override;
};
