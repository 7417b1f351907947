// [SECTION] Frame     clear, letterbox, commands in order; or only the damaged rectangles
// [SECTION] Pictures  upload (straight alpha) and draw
// [SECTION] Texts     SDL_ttf surfaces in white, tinted when drawn
// [SECTION] Caches    dropping what has not been drawn for a while
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"

namespace engine::sdl {

namespace {

// Counted in executions, not in time: frames that the platform skips do not age the caches.
constexpr uint64_t kKeepFrames = 180;

// The same rounding as the frame-change test's.
Uint8 Channel(float v) { return ToByte(v); }

// The art is premultiplied (cairo); SDL's software renderer only blends straight alpha.
void Unpremultiply(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    // Colour under zero alpha cannot be recovered, and dividing by that alpha must be avoided.
    if (a == 0) {
      pixels[i] = 0;
      continue;
    }
    // Divides by alpha with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap
    // catches a channel larger than its alpha, which would otherwise spill into the neighbouring
    // channel.
    const auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, (c * 255u + a / 2u) / a); };
    pixels[i] = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
  }
}

SDL_Rect Rounded(const FRect& r) {
  const IRect p = PixelRect(r);
  return {p.x, p.y, p.w, p.h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  MakeWhite();
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}

void SdlRenderer::MakeWhite() {
  white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
  if (!white_) {
    Log::Error(std::string("cannot make the renderer's plain texture: ") + SDL_GetError());
    return;
  }
  const uint32_t white = 0xFFFFFFFFu;
  SDL_UpdateTexture(white_.get(), nullptr, &white, 4);
  SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
}

// [SECTION] Frame

const std::vector<IRect>& SdlRenderer::Execute(const DrawList& list, const DrawList* drawn) {
  ++executions_;
  MakeFirstPixels(list);
  const IRect whole{0, 0, list.width, list.height};
  if (software_ && drawn) {
    damage_ = Damage(*drawn, list, [this](const DrawCommand& command) { return Reach(command); });
  } else {
    damage_.assign(1, whole);
  }
  if (damage_.size() == 1 && damage_.front() == whole) {
    DrawWhole(list);
  } else {
    for (const IRect& part : damage_) DrawPart(list, part);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  LetPixelsGo();
  Sweep();
  return damage_;
}

void SdlRenderer::DrawWhole(const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect viewport = Rounded(list.viewport);
  const bool clipped = viewport.w >= 1 && viewport.h >= 1;
  if (!clipped) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  } else {
    ClearOutside(list, viewport);
    SDL_RenderSetClipRect(renderer_, &viewport);
  }
  for (const DrawCommand& command : list.commands) DrawCommandOf(command);
}

// One damaged rectangle (inside the view): its background, then every command that reaches
// into it, clipped to it.
void SdlRenderer::DrawPart(const DrawList& list, const IRect& part) {
  const SDL_Rect clip{part.x, part.y, part.w, part.h};
  if (clip.w < 1 || clip.h < 1) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  if (list.commands.empty() || !CoversOpaquely(list.commands.front(), clip)) {
    const Color& b = list.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(b.r), Channel(b.g), Channel(b.b), 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  for (const DrawCommand& command : list.commands) {
    const IRect reach = Reach(command);
    const bool meets = reach.x < part.x + part.w && part.x < reach.x + reach.w && reach.y < part.y + part.h &&
                       part.y < reach.y + reach.h;
    if (meets) DrawCommandOf(command);
  }
}

void SdlRenderer::DrawCommandOf(const DrawCommand& command) {
  switch (command.kind) {
    case DrawKind::Picture:
      DrawPicture(command);
      break;
    case DrawKind::Solid:
      FillSolid(command);
      break;
    case DrawKind::Text:
      DrawText(command);
      break;
  }
}

// A plain fill, blended only when it lets something through; a turned one is a quad.
void SdlRenderer::FillSolid(const DrawCommand& command) {
  if (command.angle != 0.0f || command.flipX || command.flipY) {
    if (white_) DrawQuad(white_.get(), {0, 0, 1, 1}, command);
    return;
  }
  const SDL_Rect rect = Rounded(command.dest);
  if (rect.w < 1 || rect.h < 1) return;
  const Color& c = command.color;
  const Uint8 alpha = Channel(c.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), alpha);
  SDL_RenderFillRect(renderer_, &rect);
}

IRect SdlRenderer::Reach(const DrawCommand& command) {
  if (command.kind != DrawKind::Text) return ReachOf(command);
  if (command.text.empty() || command.fontPixels < 1.0f) return {};
  const TextEntry* entry = TextTexture(command);
  if (!entry) return {};
  const SDL_FRect at = TextPlace(command, *entry);
  return PixelRect({at.x, at.y, at.w, at.h});
}

// The letterbox is black and the view has the camera's colour, unless the first picture
// paints all of the view anyway.
void SdlRenderer::ClearOutside(const DrawList& list, const SDL_Rect& viewport) {
  const bool whole = viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.w >= list.width &&
                     viewport.y + viewport.h >= list.height;
  const bool covered = !list.commands.empty() && CoversOpaquely(list.commands.front(), viewport);
  // Nothing of the old frame can show through, so clearing would only paint pixels twice.
  if (whole && covered) return;
  const Color& b = list.background;
  if (whole) {
    SDL_SetRenderDrawColor(renderer_, Channel(b.r), Channel(b.g), Channel(b.b), 255);
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The black clear was still needed for the bars, but the first picture will paint the view
  // itself.
  if (covered) return;
  SDL_SetRenderDrawColor(renderer_, Channel(b.r), Channel(b.g), Channel(b.b), 255);
  SDL_RenderFillRect(renderer_, &viewport);
}

bool SdlRenderer::CoversOpaquely(const DrawCommand& command, const SDL_Rect& area) {
  if (command.angle != 0.0f || Channel(command.color.a) != 255) return false;
  if (command.kind == DrawKind::Text) return false;
  if (command.kind == DrawKind::Picture) {
    if (!command.picture || !command.picture->Drawable() || !command.picture->Opaque()) return false;
  }
  const SDL_Rect d = Rounded(command.dest);
  return d.x <= area.x && d.y <= area.y && d.x + d.w >= area.x + area.w && d.y + d.h >= area.y + area.h;
}

// [SECTION] Pictures

SdlRenderer::PictureEntry* SdlRenderer::PictureTexture(const std::shared_ptr<const Picture>& picture) {
  if (!picture || !picture->Drawable()) return nullptr;
  PictureEntry& entry = pictures_[picture.get()];
  // The same address may belong to a new picture once the old one is gone.
  const bool same = entry.texture && entry.owner.lock() == picture;
  entry.lastUsed = executions_;
  if (same && entry.version == picture->version) return &entry;
  const std::vector<uint32_t>& made = ReadPixels(picture);
  if (made.empty()) {
    pictures_.erase(picture.get());
    return nullptr;
  }
  if (!same) {
    entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture->width,
                                          picture->height));
    if (!entry.texture) {
      Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
      pictures_.erase(picture.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.owner = picture;
  }
  std::vector<uint32_t> pixels = made;
  Unpremultiply(pixels.data(), pixels.size());
  SDL_UpdateTexture(entry.texture.get(), nullptr, pixels.data(), picture->width * 4);
  entry.version = picture->version;
  return &entry;
}

// Scaled in premultiplied form, so the edges of a card do not pick up the colour of the
// transparent pixels around it.
SDL_Texture* SdlRenderer::ScaledTexture(const DrawCommand& command, const SDL_Rect& size) {
  const Picture& picture = *command.picture;
  const ScaledKey key{&picture, size.w, size.h};
  ScaledEntry& entry = scaled_[key];
  entry.lastUsed = executions_;
  const bool same = entry.texture && entry.owner.lock() == command.picture;
  if (same && entry.version == picture.version) return entry.texture.get();
  const std::vector<uint32_t>& made = ReadPixels(command.picture);
  if (made.empty()) {
    scaled_.erase(key);
    return nullptr;
  }
  SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(made.data()), picture.width, picture.height,
                                                     32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) {
    scaled_.erase(key);
    return nullptr;
  }
  Unpremultiply(static_cast<uint32_t*>(to->pixels), static_cast<size_t>(to->pitch / 4) * static_cast<size_t>(size.h));
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, to.get()));
  if (!entry.texture) {
    scaled_.erase(key);
    return nullptr;
  }
  entry.owner = command.picture;
  entry.version = picture.version;
  return entry.texture.get();
}

// A picture drawn only at another size never needs a texture of its own size: on the software
// renderer that would be one more copy of it in memory.
void SdlRenderer::DrawPicture(const DrawCommand& command) {
  if (!command.picture || !command.picture->Drawable()) return;
  const Picture& picture = *command.picture;
  const bool copied = Channel(command.color.a) == 255 && picture.Opaque();
  const SDL_Rect src{command.src.x, command.src.y, command.src.w, command.src.h};
  const SDL_Rect placed = Rounded(command.dest);
  const bool whole = src.x == 0 && src.y == 0 && src.w == picture.width && src.h == picture.height;
  const bool resized = placed.w != src.w || placed.h != src.h;
  const bool flipped = command.flipX || command.flipY;
  if (software_ && whole && resized && !flipped && command.angle == 0.0f && placed.w >= 1 && placed.h >= 1) {
    if (SDL_Texture* scaled = ScaledTexture(command, placed)) {
      SDL_SetTextureBlendMode(scaled, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      CopyPlaced(scaled, {0, 0, placed.w, placed.h}, placed, command.color);
      return;
    }
  }
  PictureEntry* entry = PictureTexture(command.picture);
  if (!entry) return;
  SDL_SetTextureBlendMode(entry->texture.get(), copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  DrawQuad(entry->texture.get(), src, command);
}

// An unturned, unflipped copy onto whole pixels.
void SdlRenderer::CopyPlaced(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& placed, const Color& c) {
  if (src.w < 1 || src.h < 1 || placed.w < 1 || placed.h < 1) return;
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  SDL_RenderCopy(renderer_, texture, &src, &placed);
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const SDL_Rect& src, const DrawCommand& command) {
  if (src.w < 1 || src.h < 1 || !(command.dest.w > 0.0f) || !(command.dest.h > 0.0f)) return;
  const Color& c = command.color;
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  const int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
  if (command.angle == 0.0f && flip == 0) {
    // On whole pixels, as the frame-change test compares them.
    const SDL_Rect placed = Rounded(command.dest);
    if (placed.w >= 1 && placed.h >= 1) SDL_RenderCopy(renderer_, texture, &src, &placed);
    return;
  }
  const SDL_FRect dest{command.dest.x, command.dest.y, command.dest.w, command.dest.h};
  const SDL_FPoint centre{command.pivot.x, command.pivot.y};
  SDL_RenderCopyExF(renderer_, texture, &src, &dest, command.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// [SECTION] Texts

const SdlRenderer::TextEntry* SdlRenderer::TextTexture(const DrawCommand& command) {
  const int pixels = RoundToInt(command.fontPixels);
  // Looked up by a view of the text: a long text is not copied to be found.
  const std::tuple<std::string_view, int, bool, TextAlignment> wanted{command.text, pixels, command.bold,
                                                                      command.alignment};
  if (auto it = texts_.find(wanted); it != texts_.end()) {
    it->second.lastUsed = executions_;
    return it->second.texture ? &it->second : nullptr;
  }
  TTF_Font* font = fonts_.Get(command.bold, pixels);
  if (!font) return nullptr;
  const int align = command.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : command.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, command.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  TextEntry& entry = texts_[TextKey{command.text, pixels, command.bold, command.alignment}];
  entry.lastUsed = executions_;
  if (!surface) {
    if (!textWarned_) Log::Warning("a text could not be rendered: " + std::string(TTF_GetError()));
    textWarned_ = true;
    return nullptr;
  }
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  entry.width = surface->w;
  entry.height = surface->h;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  return &entry;
}

void SdlRenderer::DrawText(const DrawCommand& command) {
  if (command.text.empty() || command.fontPixels < 1.0f) return;
  const TextEntry* entry = TextTexture(command);
  if (!entry || entry->width < 1 || entry->height < 1) return;
  const SDL_FRect at = TextPlace(command, *entry);
  CopyPlaced(entry->texture.get(), {0, 0, entry->width, entry->height}, Rounded({at.x, at.y, at.w, at.h}),
             command.color);
}

// Aligned in the command's box, on whole pixels.
SDL_FRect SdlRenderer::TextPlace(const DrawCommand& command, const TextEntry& entry) const {
  const float w = static_cast<float>(entry.width);
  const float h = static_cast<float>(entry.height);
  float x = command.dest.x + (command.dest.w - w) * 0.5f;
  if (command.alignment == TextAlignment::Left) x = command.dest.x;
  if (command.alignment == TextAlignment::Right) x = command.dest.x + command.dest.w - w;
  const float y = command.dest.y + (command.dest.h - h) * 0.5f;
  return {std::round(x), std::round(y), w, h};
}

// [SECTION] Caches

// The pictures of a screen shown for the first time are made together, on a few threads, rather
// than one by one as they are drawn.
void SdlRenderer::MakeFirstPixels(const DrawList& list) {
  std::vector<const Picture*> fresh;
  for (const DrawCommand& command : list.commands) {
    const Picture* picture = command.picture.get();
    if (command.kind == DrawKind::Picture && picture && picture->Remade() == 0 && !picture->Resident() &&
        picture->Drawable())
      fresh.push_back(picture);
  }
  if (fresh.size() < 2) return;
  std::sort(fresh.begin(), fresh.end());
  fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
  MakePixels(fresh);
}

const std::vector<uint32_t>& SdlRenderer::ReadPixels(const std::shared_ptr<const Picture>& picture) {
  PixelUse& use = pixelUse_[picture.get()];
  if (use.owner.lock() != picture) use = PixelUse{picture, 0, 0};
  if (use.lastRead != executions_ || use.reads == 0) {
    readNow_.push_back(picture.get());
    ++use.reads;
  }
  use.lastRead = executions_;
  return picture->Pixels();
}

// A picture's pixels go at the end of the first frame that made textures from them. A picture
// that comes back for more on a later frame (a new size, a texture made again) keeps them until
// it has needed none for a while, so a picture that changes size as it animates is not drawn
// again on every frame.
void SdlRenderer::LetPixelsGo() {
  for (const Picture* read : readNow_) {
    const auto it = pixelUse_.find(read);
    if (it == pixelUse_.end() || it->second.reads > 1) continue;
    if (const std::shared_ptr<const Picture> picture = it->second.owner.lock()) picture->Release();
  }
  readNow_.clear();
}

void SdlRenderer::ResetTextures() {
  // Every picture starts afresh: made once for its new textures, then let go.
  pixelUse_.clear();
  readNow_.clear();
  pictures_.clear();
  scaled_.clear();
  texts_.clear();
  MakeWhite();
}

void SdlRenderer::Sweep() {
  if (executions_ % 60 != 0) return;
  const uint64_t oldest = executions_ > kKeepFrames ? executions_ - kKeepFrames : 0;
  std::erase_if(pixelUse_, [&](const auto& e) {
    const std::shared_ptr<const Picture> picture = e.second.owner.lock();
    if (!picture) return true;
    if (e.second.lastRead >= oldest) return false;
    picture->Release();
    return false;
  });
  std::erase_if(pictures_, [&](const auto& e) { return e.second.owner.expired() || e.second.lastUsed < oldest; });
  std::erase_if(texts_, [&](const auto& e) { return e.second.lastUsed < oldest; });
  std::erase_if(scaled_, [&](const auto& e) { return e.second.owner.expired() || e.second.lastUsed < oldest; });
}

}  // namespace engine::sdl
