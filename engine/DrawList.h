// DrawList: one frame's picture as plain commands (textured quads, solid rectangles, texts) in
// output pixels, built by the engine side each frame and executed by a renderer backend
// (engine/sdl/SdlRenderer). Commands come in draw order: later ones cover earlier ones. Nothing
// here refers to a live object, so a list stays valid after the objects it shows are freed.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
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

// One channel as the backend draws it: 0..255.
inline uint8_t ToByte(float v) {
  const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

// The nearest whole number, halves away from zero, as std::lround gives it, without its library
// call: every edge of every command is rounded a few times a frame. The fraction left by
// truncation is exact in float, so the result is lround's for every value; values too large
// for an int (and NaN) go to lround itself.
inline int RoundToInt(float v) {
  if (!(v > -2147483520.0f && v < 2147483520.0f)) return static_cast<int>(std::lround(v));
  const int whole = static_cast<int>(v);
  const float fraction = v - static_cast<float>(whole);
  return whole + (fraction >= 0.5f ? 1 : 0) - (fraction <= -0.5f ? 1 : 0);
}

// The whole pixels a box covers: its edges rounded to the nearest pixel boundary, as the
// backend places an unturned quad.
inline IRect PixelRect(const FRect& r) {
  const int x0 = RoundToInt(r.x);
  const int y0 = RoundToInt(r.y);
  return {x0, y0, RoundToInt(r.x + r.w) - x0, RoundToInt(r.y + r.h) - y0};
}

// Whether two commands put the same pixels on the output: the same whole-pixel box (and
// pivot, when turned), 8-bit colours, picture and version, text, and a turn that moves no
// corner by half a pixel. A countdown bar that shrinks by a twentieth of a pixel draws nothing.
bool SameOnScreen(const DrawCommand& a, const DrawCommand& b);

// Whether two lists put the same picture on the output: the frame number aside, everything
// the backend would show counts, so a list equal to the one drawn last need not be drawn again.
bool SamePicture(const DrawList& a, const DrawList& b);

// The output pixels a command can touch, for commands whose box the list knows (pictures and
// solids; a turned quad reaches anywhere its farthest corner can go). Texts are measured by
// the backend, which knows the size of the rendered text.
IRect ReachOf(const DrawCommand& command);

// The rectangles of the output that differ between a drawn list and the next one: the old and
// the new box of every command that changed, appeared or went away, merged where they
// overlap, clipped to the view. One rectangle of the whole output when the size, the view or
// the background changed, or when the damage covers most of the output anyway. Empty when
// nothing changed. `reach` gives a command's pixels (ReachOf, or the backend's own measure).
std::vector<IRect> Damage(const DrawList& drawn, const DrawList& next,
                          const std::function<IRect(const DrawCommand&)>& reach);

// Merges overlapping or touching rectangles; many small pieces or a union that covers
// `wholeShare` of the output become the whole output.
std::vector<IRect> MergeDamage(std::vector<IRect> rects, int width, int height, float wholeShare = 0.6f);

}  // namespace engine
