// SdlRenderer: executes an engine::DrawList on an SDL_Renderer (a window's accelerated one, or
// the software one that draws into a surface headless). Pictures are uploaded to textures the
// first time they are drawn and again when their version changes; texts are rendered once
// per (text, pixel size, face, alignment) in white and tinted when drawn, so fades and colour
// changes cost nothing. Entries unused for a few seconds are dropped. Used by SdlPlatform.
//
// On SDL's software renderer a scaled copy is a stretch into a scratch surface and a blend
// from it, every draw: pictures shown unturned at another size are kept as textures of their
// on-screen size instead, so a card is blended (and the felt copied) 1:1. An opaque picture at full alpha is copied,
// not blended, and a first command that covers the whole view opaquely needs no fill under it.
// Solid rectangles are fills.
//
// The renderer reads a picture's pixels only to make its textures: a picture that can make them
// again (a recipe) lets them go once its first texture is made, and keeps them only while it keeps
// asking for textures (a new on-screen size, as it animates), until it has needed none for a few
// seconds. After a render reset (ResetTextures) they are made again. The pictures of a screen
// shown for the first time are made together, on a few threads.
//
// Given the list drawn last, the software renderer redraws only the rectangles where the two
// differ (engine::Damage), each clipped, with the commands that reach into it; other renderers
// draw everything (their back buffer is undefined after a present).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/sdl/SdlFonts.h"

namespace engine::sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list; returns the rectangles drawn, which the caller presents. With `drawn`, the
  // list whose picture the output still holds, only what differs is drawn (on the software
  // renderer); without it, the whole output.
  const std::vector<IRect>& Execute(const DrawList& list, const DrawList* drawn = nullptr);
  bool Software() const { return software_; }
  // Drops every texture (the device lost them); the next frames make them again.
  void ResetTextures();

  int PictureTextureCount() const { return static_cast<int>(pictures_.size()); }
  int ScaledTextureCount() const { return static_cast<int>(scaled_.size()); }
  int TextTextureCount() const { return static_cast<int>(texts_.size()); }
  bool FontsAvailable() const { return fonts_.Available(); }

 private:
  struct PictureEntry {
    std::weak_ptr<const Picture> owner;
    uint64_t version = 0;
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  struct PixelUse {
    std::weak_ptr<const Picture> owner;
    uint64_t lastRead = 0;
    int reads = 0;  // frames that made textures from the pixels
  };
  struct ScaledEntry {
    std::weak_ptr<const Picture> owner;
    uint64_t version = 0;
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  using ScaledKey = std::tuple<const Picture*, int, int>;
  struct TextEntry {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, TextAlignment>;

  PictureEntry* PictureTexture(const std::shared_ptr<const Picture>& picture);
  SDL_Texture* ScaledTexture(const DrawCommand& command, const SDL_Rect& size);
  void DrawPicture(const DrawCommand& command);
  bool CoversOpaquely(const DrawCommand& command, const SDL_Rect& area);
  void ClearOutside(const DrawList& list, const SDL_Rect& viewport);
  void DrawWhole(const DrawList& list);
  void DrawPart(const DrawList& list, const IRect& part);
  void DrawCommandOf(const DrawCommand& command);
  void FillSolid(const DrawCommand& command);
  // The output pixels a command can touch (a text by its rendered size).
  IRect Reach(const DrawCommand& command);
  SDL_FRect TextPlace(const DrawCommand& command, const TextEntry& entry) const;
  const TextEntry* TextTexture(const DrawCommand& command);
  void DrawQuad(SDL_Texture* texture, const SDL_Rect& src, const DrawCommand& command);
  void CopyPlaced(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& placed, const Color& color);
  void DrawText(const DrawCommand& command);
  void Sweep();
  void MakeWhite();
  void MakeFirstPixels(const DrawList& list);
  const std::vector<uint32_t>& ReadPixels(const std::shared_ptr<const Picture>& picture);
  void LetPixelsGo();

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  TexturePtr white_;
  std::unordered_map<const Picture*, PictureEntry> pictures_;
  std::map<ScaledKey, ScaledEntry> scaled_;
  std::unordered_map<const Picture*, PixelUse> pixelUse_;
  std::vector<const Picture*> readNow_;
  bool software_ = false;
  std::map<TextKey, TextEntry, std::less<>> texts_;
  uint64_t executions_ = 0;
  std::vector<IRect> damage_;
  bool textWarned_ = false;
};

}  // namespace engine::sdl
