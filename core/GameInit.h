// GameInit: the start-up of the game, in the first scene. Its start step starts the music, loads
// the player records, fixes the frame settings and loads the title scene.
#pragma once

#include "engine/Component.h"

class GameInit : public engine::Component {
 protected:
  void Start() override;
};
