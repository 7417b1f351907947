// Small builders shared by the presentation tests: a scene with a camera and a screen canvas,
// UI elements placed in reference pixels, plain pictures, and a component that records the
// pointer events it hears.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/PointerEvents.h"
#include "engine/UIRect.h"

namespace presentation_test {

inline std::shared_ptr<engine::Picture> SolidPicture(int w, int h, uint32_t argb) {
  auto picture = std::make_shared<engine::Picture>();
  picture->width = w;
  picture->height = h;
  picture->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
  return picture;
}

inline engine::SpriteRef SolidSprite(int w, int h, uint32_t argb, float ppu = 100.0f) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "solid";
  sprite->picture = SolidPicture(w, h, argb);
  sprite->pixelsPerUnit = ppu;
  return sprite;
}

inline engine::GameObject& MakeCamera(engine::Engine& e, engine::Vector3 at = {0.0f, 0.0f, -10.0f}) {
  engine::GameObject& o = e.CreateObject("Main Camera");
  o.tag = "MainCamera";
  o.transform.localPosition = at;
  o.AddComponent<engine::Camera>();
  return o;
}

inline engine::GameObject& MakeCanvas(engine::Engine& e, std::string name = "Canvas", int sortingOrder = 0) {
  engine::GameObject& o = e.CreateObject(std::move(name));
  o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return o;
}

// Reference pixels (top-left origin, y down) to a screen canvas child's local position.
inline engine::Vector3 CanvasPoint(float x, float y) {
  return {x - engine::kReferenceWidth * 0.5f, engine::kReferenceHeight * 0.5f - y, 0.0f};
}

// An image whose rectangle covers [x, x + w] × [y, y + h] of the reference.
inline engine::GameObject& MakeImage(engine::Engine& e, engine::GameObject& parent, std::string name, float x, float y,
                                     float w, float h) {
  engine::GameObject& o = e.CreateObject(std::move(name), &parent.transform);
  auto& rect = o.AddComponent<engine::UIRect>();
  rect.size = {w, h};
  rect.pivot = {0.0f, 1.0f};
  o.transform.localPosition = CanvasPoint(x, y);
  o.AddComponent<engine::Image>();
  return o;
}

class PointerRecorder : public engine::Component, public engine::IPointerHandler {
 public:
  std::vector<std::string> events;
  std::vector<engine::PointerEventData> data;
  std::vector<std::string>* outliving = nullptr;  // a copy that survives the recorder

  void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
  void OnBeginDrag(engine::PointerEventData& d) override { Note("begin", d); }
  void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(engine::PointerEventData& d) override { Note("end", d); }

 private:
  void Note(const char* what, const engine::PointerEventData& d) {
    events.emplace_back(what);
    data.push_back(d);
    if (outliving) outliving->emplace_back(what);
  }
};

}  // namespace presentation_test
