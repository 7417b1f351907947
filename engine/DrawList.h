// DrawList: one frame's picture as plain commands (textured quads, solid rectangles, texts) in
// output pixels, built by the engine side each frame and executed by a renderer backend
// (engine/sdl/SdlRenderer). Commands come in draw order: later ones cover earlier ones. Nothing
// here refers to a live object, so a list stays valid after the objects it shows are freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct IRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const IRect&) const = default;
};

enum class DrawKind { Picture, Solid, Text };

struct DrawCommand {
  DrawKind kind = DrawKind::Solid;
  FRect dest;          // output pixels, before rotation; the box a text is aligned in
  Vector2 pivot;       // centre of rotation, from dest's top-left corner
  float angle = 0.0f;  // degrees, clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color color;                                      // multiplies the picture; alpha included
  std::shared_ptr<const Picture> picture;           // Picture
  uint64_t pictureVersion = 0;                      // Picture: its pixels as they were when listed
  IRect src;                                        // Picture: the part of the picture shown, never empty
  std::string text;                                 // Text
  float fontPixels = 0.0f;                          // Text: font size in output pixels
  bool bold = false;                                // Text
  TextAlignment alignment = TextAlignment::Center;  // Text

  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  int width = 0;  // output pixels
  int height = 0;
  FRect viewport;  // where the reference sits in the output; outside it is letterbox
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  uint64_t frame = 0;
  std::vector<DrawCommand> commands;
};

// Whether two lists put the same picture on the output: the frame number aside, everything
// counts, so a list equal to the one drawn last need not be drawn again.
inline bool SamePicture(const DrawList& a, const DrawList& b) {
  return a.width == b.width && a.height == b.height && a.viewport == b.viewport && a.background == b.background &&
         a.commands == b.commands;
}

}  // namespace engine
