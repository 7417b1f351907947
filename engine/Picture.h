// Picture and Sprite: pixels the game draws with. A Picture is an RGBA image (generated art); a
// Sprite names a picture (or a rectangle of one) with the size it has in the world. The renderer
// uploads pictures to textures when it first draws them.
//
// A picture may carry a recipe (`remake`) instead of its pixels: it then knows its size at once,
// its pixels are made the first time someone asks for them (Pixels()), and they may be let go
// again (Release()) once the renderer holds what it needs; asked for later (a render reset, a new
// on-screen size) they are made again, the same pixels. A picture without a recipe keeps the
// pixels it was given. Pixels() and Release() belong to the thread that draws; different
// pictures may be made on different threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Picture {
  using Remake = std::function<std::vector<uint32_t>()>;

  int width = 0;
  int height = 0;
  // Premultiplied-alpha ARGB, one uint32 per pixel, row by row (cairo's ARGB32 layout). Empty
  // while a picture with a recipe has not made them, or has let them go: read them through
  // Pixels().
  mutable std::vector<uint32_t> pixels;
  uint64_t version = 1;  // bumped when the pixels change, so the renderer uploads again
  // Draws width x height pixels; the same ones on every call.
  Remake remake;

  // The pixels, made now from the recipe when they are not in memory. Empty, with one error
  // line, when the recipe fails or makes the wrong number of pixels; it is not tried again.
  const std::vector<uint32_t>& Pixels() const;
  // Whether the pixels are in memory.
  bool Resident() const { return HasPixels(); }
  // Whether Pixels() gives a whole picture (or may: a recipe not yet tried).
  bool Drawable() const { return HasPixels() || (width > 0 && height > 0 && remake && !failed_); }
  // Lets the pixels go when the recipe can make them again; a picture without one keeps them.
  void Release() const;
  // Every pixel at full alpha. Known from the moment the pixels were made and kept after they
  // were let go.
  bool Opaque() const;
  // How many times the recipe has run.
  int Remade() const { return remade_; }

 private:
  bool HasPixels() const {
    return width > 0 && height > 0 && pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height);
  }
  void NoteOpaque() const;

  mutable uint64_t opaqueOf_ = 0;  // the version `opaque_` was found for; 0: not known
  mutable bool opaque_ = false;
  mutable bool failed_ = false;
  mutable int remade_ = 0;
};

// Makes the pixels of every picture given that is not resident, on a few threads.
void MakePixels(const std::vector<const Picture*>& pictures);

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
