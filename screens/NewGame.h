// NewGame: the title scene's component. Its one button leads to the menu scene through the
// loading screen.
#pragma once

#include "engine/Component.h"

class NewGame : public engine::Component {
 public:
  void StartGame();
};
