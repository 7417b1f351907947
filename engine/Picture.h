// Picture and Sprite: pixels the game draws with. A Picture is an RGBA image in memory
// (generated art); a Sprite names a picture (or a rectangle of one) with the size it has in
// the world. The renderer uploads pictures to textures when it first draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  // Premultiplied-alpha ARGB, one uint32 per pixel, row by row (cairo's ARGB32 layout).
  std::vector<uint32_t> pixels;
  uint64_t version = 1;  // bumped when the pixels change, so the renderer uploads again
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Picture> picture;
  // Pixels per world unit: a sprite of 155 px at 100 ppu is 1.55 units wide.
  float pixelsPerUnit = 100.0f;

  int Width() const { return picture ? picture->width : 0; }
  int Height() const { return picture ? picture->height : 0; }
  Vector2 WorldSize() const {
    return {static_cast<float>(Width()) / pixelsPerUnit, static_cast<float>(Height()) / pixelsPerUnit};
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
