// SdlRenderer: executes an engine::DrawList on an SDL_Renderer (a window's accelerated one, or
// the software one that draws into a surface headless). Pictures are uploaded to textures the
// first time they are drawn and again when their version changes; texts are rendered once
// per (text, pixel size, face, alignment) in white and tinted when drawn, so fades and colour
// changes cost nothing. Entries unused for a few seconds are dropped. Used by SdlPlatform.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/DrawList.h"
#include "engine/sdl/SdlFonts.h"

namespace engine::sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Execute(const DrawList& list);

  int PictureTextureCount() const { return static_cast<int>(pictures_.size()); }
  int TextTextureCount() const { return static_cast<int>(texts_.size()); }
  bool FontsAvailable() const { return fonts_.Available(); }

 private:
  struct PictureEntry {
    std::weak_ptr<const Picture> owner;
    uint64_t version = 0;
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  struct TextEntry {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, TextAlignment>;

  SDL_Texture* PictureTexture(const std::shared_ptr<const Picture>& picture);
  const TextEntry* TextTexture(const DrawCommand& command);
  void DrawQuad(SDL_Texture* texture, const SDL_Rect& src, const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void Sweep();

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  TexturePtr white_;
  std::unordered_map<const Picture*, PictureEntry> pictures_;
  std::map<TextKey, TextEntry> texts_;
  uint64_t executions_ = 0;
  bool textWarned_ = false;
};

}  // namespace engine::sdl
