// Presentation: the presentation layer of one engine: pointer input, trigger contacts, the
// screen canvases' placement and the per-frame draw list. It takes part in the frame through
// the engine's hooks (input step, physics step, render step), which it installs the first time
// anyone asks for it (Of); the hooks own it, so it lives exactly as long as its engine.
// Components that need it (canvases, colliders) ask in their creation step; tests, backends
// and the replay player ask for input(). Hooks that were already set are kept and run first.
//
// Once a backend enables the draw list, every render step builds it and compares it with the
// last one: the picture's revision moves only when something on the output changed (a move, a
// fade, a sprite, a text, a fill, an object switched, the camera, a clip, a particle, a tween
// or a new scene all change a command), so the backend draws and presents only then.
#pragma once

#include <memory>
#include <optional>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/DrawList.h"
#include "engine/Input.h"

namespace engine {

class Engine;
class GameObject;
class VisualCollector;

class Presentation {
 public:
  static Presentation& Of(Engine& engine);
  explicit Presentation(Engine& engine);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  Engine& engine() const { return *engine_; }
  Input& input() { return input_; }
  TriggerContacts& contacts() { return contacts_; }

  // Puts every screen canvas on the main camera's view (done at each step of the frame).
  void FitCanvases();
  // The object whose picture, text or collider lies topmost under the point; nullptr for none.
  GameObject* HitTest(Vector2 referencePixels);
  // The box an object covers on screen, in reference pixels: its UI rectangle, else its
  // sprite, else its collider. Empty when it has none of them.
  std::optional<FRect> ScreenRectOf(const GameObject& object);

  DrawList BuildDrawList(int outputWidth, int outputHeight);
  // Fills list, reusing its storage: commands are written over the ones it holds.
  void BuildDrawList(int outputWidth, int outputHeight, DrawList& list);
  // From now on every frame's render step builds the draw list for an output of that size.
  void EnableDrawList(int outputWidth, int outputHeight);
  bool DrawListEnabled() const { return drawListEnabled_; }
  const DrawList& LastDrawList() const { return last_; }
  // This frame's list for an output of that size: the one the render step built, or one
  // built now when there is none for this frame and size.
  const DrawList& CurrentDrawList(int outputWidth, int outputHeight);
  // Counts the lists that differed from the one before; the first list is revision 1.
  uint64_t PictureRevision() const { return revision_; }

 private:
  Engine* engine_;
  Input input_;
  TriggerContacts contacts_;
  std::unique_ptr<VisualCollector> collector_;  // its storage is kept from frame to frame
  bool drawListEnabled_ = false;
  int outputWidth_ = static_cast<int>(kReferenceWidth);
  int outputHeight_ = static_cast<int>(kReferenceHeight);
  DrawList last_;
  DrawList next_;  // the list being built; swapped in when it differs
  uint64_t revision_ = 0;

  void Rebuild(int outputWidth, int outputHeight);
};

}  // namespace engine
