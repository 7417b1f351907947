// Canvas: the root of a UI tree. A screen canvas shows the 1080 × 1920 reference over the
// world: the engine keeps its transform on the main camera's view, scaled so that one local
// unit is one reference pixel, with (0, 0) at the centre of the screen, y up. UI positions are
// therefore world positions too, and a coin can fly from a card to a counter with one move
// tween. A world canvas stays where its transform puts it and sorts among the world's sprites.
//
// Draw order: world sprites and world canvases by sortingOrder, then hierarchy; screen
// canvases after the whole world, by sortingOrder, then hierarchy. Inside a canvas, later
// siblings draw on top. A canvas nested in another is part of the outer one.
#pragma once

#include "engine/Component.h"

namespace engine {

struct ViewMapping;

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
 public:
  Canvas() : Component(ComponentKind::Canvas) {}
  CanvasMode renderMode = CanvasMode::ScreenSpace;
  int sortingOrder = 0;

  // Places a screen canvas on the current view; the engine does it at every step of the frame.
  void FitToView();
  void FitToView(const ViewMapping& view);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace engine
