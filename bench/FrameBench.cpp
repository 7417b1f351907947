// FrameBench: what one drawn frame of a dealt Spider table costs the engine, beside the floor
// of the same picture drawn with SDL alone, in one run, so the ratio needs no second machine.
// The fair floor (BM_FairFloorSpiderAtRest) knows the picture in advance: every picture made
// once at the size it is shown, every text rendered once, the same fast paths as the engine's
// software drawing (opaque pictures copied, solids filled, no clear under a picture that covers
// the view); BM_EngineSpiderAtRest over it is the engine's whole cost of a full redraw (its
// frame, the draw list, the drawing). The ratio by instructions comes from callgrind: the
// inclusive cost per call of EngineFullRedraw against FairFloor::Draw (bench/frame-ratio).
//
// [SECTION] Table     a Spider deal at rest (no dialog over it), and cards to move back and forth
// [SECTION] Floor     the table's own draw commands replayed with plain SDL calls
// [SECTION] Benches   engine and floor, at rest and with cards moving, 540 x 960 software
//
// Every engine frame here is drawn (the window is told its contents were lost), as a frame
// that changed would be; a frame at rest is skipped by the game itself, which is measured by
// BM_EngineSpiderAtRestSkipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BenchGame.h"
#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

using bench::kStep;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kMovingCards = 10;
constexpr float kNudge = 0.25f;  // world units a moving card goes aside every other frame

// [SECTION] Table

// Dealt as the program's --scene deals it: no new-game dialog over the table.
std::unique_ptr<engine::Engine> DealtSpider() {
  auto engine = bench::BootedGame();
  scenes::OpenByName(*engine, Enums::SceneName(Enums::GameScenes::Spider));
  for (int i = 0; i < 8 * 60; ++i) engine->Iterate(kStep);
  return engine;
}

// The last cards of the deal, the face-up ends of the columns among them.
std::vector<engine::Transform*> MovingCards(engine::Engine& engine) {
  std::vector<engine::Transform*> cards;
  for (CardBehaviour* card : engine.FindObjectsOfType<CardBehaviour>()) cards.push_back(&card->transform());
  if (cards.size() > static_cast<size_t>(kMovingCards)) cards.erase(cards.begin(), cards.end() - kMovingCards);
  return cards;
}

void Nudge(const std::vector<engine::Transform*>& cards, float dx) {
  for (engine::Transform* card : cards) card->localPosition.x += dx;
}

engine::sdl::PlatformOptions Output() {
  engine::sdl::PlatformOptions options;
  options.headless = true;
  options.headlessWidth = kWidth;
  options.headlessHeight = kHeight;
  return options;
}

// [SECTION] Floor

// A small SDL-only program: one texture per picture, uploaded once with straight alpha, one
// copy per card, texts as plain boxes of the same size. What the engine adds on top of this
// is its own cost.
class RawFloor {
 public:
  RawFloor() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    white_ = Upload(std::vector<uint32_t>{0xFFFFFFFFu}, 1, 1);
  }
  ~RawFloor() {
    for (auto& [picture, texture] : textures_) SDL_DestroyTexture(texture);
    if (white_) SDL_DestroyTexture(white_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  RawFloor(const RawFloor&) = delete;
  RawFloor& operator=(const RawFloor&) = delete;

  void Draw(const engine::DrawList& list) {
    const SDL_Rect view = Pixels(list.viewport);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &view);
    for (const engine::DrawCommand& command : list.commands) Copy(command);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
  }

 private:
  static SDL_Rect Pixels(const engine::FRect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
            static_cast<int>(std::lround(r.h))};
  }

  static Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

  SDL_Texture* Upload(std::vector<uint32_t> pixels, int w, int h) {
    for (uint32_t& p : pixels) {
      const uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      const auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, c * 255u / a); };
      p = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
  }

  SDL_Texture* TextureOf(const engine::DrawCommand& command) {
    if (command.kind != engine::DrawKind::Picture || !command.picture) return white_;
    auto found = textures_.find(command.picture.get());
    if (found != textures_.end()) return found->second;
    const engine::Picture& p = *command.picture;
    SDL_Texture* texture = Upload(p.Pixels(), p.width, p.height);
    textures_[command.picture.get()] = texture;
    return texture;
  }

  void Copy(const engine::DrawCommand& command) {
    SDL_Texture* texture = TextureOf(command);
    const engine::Color& c = command.color;
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    const SDL_FRect dest{command.dest.x, command.dest.y, command.dest.w, command.dest.h};
    const bool picture = command.kind == engine::DrawKind::Picture;
    const SDL_Rect src =
        picture ? SDL_Rect{command.src.x, command.src.y, command.src.w, command.src.h} : SDL_Rect{0, 0, 1, 1};
    if (command.angle == 0.0f) {
      SDL_RenderCopyF(renderer_, texture, &src, &dest);
      return;
    }
    const SDL_FPoint centre{command.pivot.x, command.pivot.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &dest, command.angle, &centre, SDL_FLIP_NONE);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* white_ = nullptr;
  std::map<const engine::Picture*, SDL_Texture*> textures_;
};

// The floor a program that knows the picture in advance reaches with SDL alone: everything made
// before the first frame, each frame only copies and fills.
class FairFloor {
 public:
  explicit FairFloor(const engine::DrawList& list) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    view_ = Pixels(list.viewport);
    background_ = {Channel(list.background.r), Channel(list.background.g), Channel(list.background.b), 255};
    for (const engine::DrawCommand& command : list.commands) Prepare(command);
    covered_ = !list.commands.empty() && Covers(list.commands.front());
  }
  ~FairFloor() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  FairFloor(const FairFloor&) = delete;
  FairFloor& operator=(const FairFloor&) = delete;

  [[gnu::noinline]] void Draw() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!covered_) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, &view_);
    for (const Step& step : steps_) Run(step);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
  }

 private:
  struct Step {
    SDL_Texture* texture = nullptr;  // none: a fill
    SDL_Rect src{};
    SDL_Rect dest{};
    SDL_FRect turnedDest{};
    SDL_FPoint centre{};
    double angle = 0.0;
    SDL_Color color{};
    bool blend = true;
  };

  static SDL_Rect Pixels(const engine::FRect& r) {
    const engine::IRect p = engine::PixelRect(r);
    return {p.x, p.y, p.w, p.h};
  }
  static Uint8 Channel(float v) { return engine::ToByte(v); }
  static bool Opaque(const engine::Picture& p) {
    return std::all_of(p.Pixels().begin(), p.Pixels().end(), [](uint32_t c) { return (c >> 24) == 255u; });
  }
  static void Unpremultiply(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const uint32_t p = pixels[i];
      const uint32_t a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        pixels[i] = 0;
        continue;
      }
      const auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, (c * 255u + a / 2u) / a); };
      pixels[i] = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
    }
  }

  bool Covers(const engine::DrawCommand& c) const {
    if (c.kind != engine::DrawKind::Picture || c.angle != 0.0f || Channel(c.color.a) != 255 || !Opaque(*c.picture)) {
      return false;
    }
    const SDL_Rect d = Pixels(c.dest);
    return d.x <= 0 && d.y <= 0 && d.x + d.w >= kWidth && d.y + d.h >= kHeight;
  }

  SDL_Texture* Keep(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    textures_.push_back(texture);
    return texture;
  }

  // A picture at the size it is shown (or, turned or cut, as it is), in straight alpha.
  SDL_Texture* PictureAt(const engine::Picture& p, int w, int h) {
    const auto key = std::make_tuple(&p, w, h);
    if (auto found = made_.find(key); found != made_.end()) return found->second;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.Pixels().data()), p.width, p.height,
                                                           32, p.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (w == p.width && h == p.height) {
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(from, nullptr, to, nullptr);
    } else {
      SDL_SoftStretchLinear(from, nullptr, to, nullptr);
    }
    SDL_FreeSurface(from);
    Unpremultiply(static_cast<uint32_t*>(to->pixels), static_cast<size_t>(to->pitch / 4) * static_cast<size_t>(h));
    SDL_Texture* texture = Keep(to);
    made_[key] = texture;
    return texture;
  }

  void Prepare(const engine::DrawCommand& c) {
    Step step;
    step.color = {Channel(c.color.r), Channel(c.color.g), Channel(c.color.b), Channel(c.color.a)};
    step.dest = Pixels(c.dest);
    step.turnedDest = {c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    step.centre = {c.pivot.x, c.pivot.y};
    step.angle = c.angle;
    switch (c.kind) {
      case engine::DrawKind::Solid:
        step.blend = step.color.a != 255;
        break;
      case engine::DrawKind::Picture: {
        const engine::Picture& p = *c.picture;
        const bool whole = c.src.x == 0 && c.src.y == 0 && c.src.w == p.width && c.src.h == p.height;
        const bool scaled = whole && c.angle == 0.0f && !c.flipX && !c.flipY;
        step.texture = scaled ? PictureAt(p, step.dest.w, step.dest.h) : PictureAt(p, p.width, p.height);
        step.src = scaled ? SDL_Rect{0, 0, step.dest.w, step.dest.h} : SDL_Rect{c.src.x, c.src.y, c.src.w, c.src.h};
        step.blend = !(Opaque(p) && step.color.a == 255);
        break;
      }
      case engine::DrawKind::Text: {
        TTF_Font* font = fonts_.Get(c.bold, static_cast<int>(std::lround(c.fontPixels)));
        if (!font) return;
        const int align = c.alignment == engine::TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : c.alignment == engine::TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!text) return;
        const int w = text->w;
        const int h = text->h;
        step.texture = Keep(text);
        step.src = {0, 0, w, h};
        float x = c.dest.x + (c.dest.w - static_cast<float>(w)) * 0.5f;
        if (c.alignment == engine::TextAlignment::Left) x = c.dest.x;
        if (c.alignment == engine::TextAlignment::Right) x = c.dest.x + c.dest.w - static_cast<float>(w);
        const float y = c.dest.y + (c.dest.h - static_cast<float>(h)) * 0.5f;
        step.dest = {static_cast<int>(std::round(x)), static_cast<int>(std::round(y)), w, h};
        step.angle = 0.0;
        break;
      }
    }
    if (step.texture) {
      SDL_SetTextureBlendMode(step.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(step.texture, SDL_ScaleModeLinear);
    }
    steps_.push_back(step);
  }

  void Run(const Step& step) {
    if (!step.texture) {
      SDL_SetRenderDrawBlendMode(renderer_, step.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, step.color.a);
      SDL_RenderFillRect(renderer_, &step.dest);
      return;
    }
    SDL_SetTextureBlendMode(step.texture, step.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(step.texture, step.color.r, step.color.g, step.color.b);
    SDL_SetTextureAlphaMod(step.texture, step.color.a);
    if (step.angle == 0.0) {
      SDL_RenderCopy(renderer_, step.texture, &step.src, &step.dest);
      return;
    }
    SDL_RenderCopyExF(renderer_, step.texture, &step.src, &step.turnedDest, step.angle, &step.centre, SDL_FLIP_NONE);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::sdl::SdlFonts fonts_;
  SDL_Rect view_{};
  SDL_Color background_{};
  bool covered_ = false;
  std::vector<Step> steps_;
  std::vector<SDL_Texture*> textures_;
  std::map<std::tuple<const engine::Picture*, int, int>, SDL_Texture*> made_;
};

// The table's two pictures: at rest, and with the moving cards aside.
struct TablePictures {
  engine::DrawList rest;
  engine::DrawList aside;
};

TablePictures PicturesOf(engine::Engine& engine, const std::vector<engine::Transform*>& moving) {
  engine::Presentation& presentation = engine::Presentation::Of(engine);
  TablePictures pictures;
  pictures.rest = presentation.BuildDrawList(kWidth, kHeight);
  Nudge(moving, kNudge);
  pictures.aside = presentation.BuildDrawList(kWidth, kHeight);
  Nudge(moving, -kNudge);
  return pictures;
}

void Describe(benchmark::State& state, const engine::DrawList& list) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.commands.size()));
  state.SetLabel(std::to_string(list.commands.size()) + " quads, " + std::to_string(Contains::TotalCardsAreUsing) +
                 " cards dealt");
}

// [SECTION] Benches

// One frame of the engine, drawn whole; and one frame of the fair floor. Kept out of line, so
// that callgrind can count the instructions of each call (bench/frame-ratio).
[[gnu::noinline]] void EngineFullRedraw(engine::Engine& engine, engine::sdl::SdlPlatform& platform) {
  engine.Iterate(kStep);
  platform.Invalidate();
  platform.Render(engine);
}

// A frame at rest, updated and drawn as though it had changed.
void BM_EngineSpiderAtRest(benchmark::State& state) {
  engine::sdl::SdlPlatform platform(Output());
  auto engine = DealtSpider();
  // The pictures' first upload is not a frame's cost: the floor makes them before it starts too.
  platform.Render(*engine);
  for (auto _ : state) EngineFullRedraw(*engine, platform);
  Describe(state, engine::Presentation::Of(*engine).LastDrawList());
}
BENCHMARK(BM_EngineSpiderAtRest)->Unit(benchmark::kMicrosecond);

// The same picture drawn by SDL alone.
void BM_RawSdlSpiderAtRest(benchmark::State& state) {
  auto engine = DealtSpider();
  const TablePictures pictures = PicturesOf(*engine, MovingCards(*engine));
  RawFloor floor;
  for (auto _ : state) floor.Draw(pictures.rest);
  Describe(state, pictures.rest);
}
BENCHMARK(BM_RawSdlSpiderAtRest)->Unit(benchmark::kMicrosecond);

// The same picture at the fair floor: the engine's full redraw over this is what it adds.
void BM_FairFloorSpiderAtRest(benchmark::State& state) {
  auto engine = DealtSpider();
  const engine::DrawList list = engine::Presentation::Of(*engine).BuildDrawList(kWidth, kHeight);
  FairFloor floor(list);
  for (auto _ : state) floor.Draw();
  Describe(state, list);
}
BENCHMARK(BM_FairFloorSpiderAtRest)->Unit(benchmark::kMicrosecond);

// Ten cards go aside and back every other frame: each frame changes, so each is drawn.
void BM_EngineSpiderMoving(benchmark::State& state) {
  engine::sdl::SdlPlatform platform(Output());
  auto engine = DealtSpider();
  const std::vector<engine::Transform*> moving = MovingCards(*engine);
  float side = kNudge;
  for (auto _ : state) {
    Nudge(moving, side);
    side = -side;
    engine->Iterate(kStep);
    platform.Render(*engine);
  }
  Describe(state, engine::Presentation::Of(*engine).LastDrawList());
  if (platform.FramesSkipped() > 0) state.SkipWithError("a frame with moving cards was not drawn");
}
BENCHMARK(BM_EngineSpiderMoving)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSpiderMoving(benchmark::State& state) {
  auto engine = DealtSpider();
  const TablePictures pictures = PicturesOf(*engine, MovingCards(*engine));
  RawFloor floor;
  bool aside = false;
  for (auto _ : state) {
    aside = !aside;
    floor.Draw(aside ? pictures.aside : pictures.rest);
  }
  Describe(state, pictures.aside);
}
BENCHMARK(BM_RawSdlSpiderMoving)->Unit(benchmark::kMicrosecond);

// What the game does with a table at rest: the frame is updated, found unchanged, not drawn.
void BM_EngineSpiderAtRestSkipped(benchmark::State& state) {
  engine::sdl::SdlPlatform platform(Output());
  auto engine = DealtSpider();
  platform.Render(*engine);
  for (auto _ : state) {
    engine->Iterate(kStep);
    platform.Render(*engine);
  }
  Describe(state, engine::Presentation::Of(*engine).LastDrawList());
}
BENCHMARK(BM_EngineSpiderAtRestSkipped)->Unit(benchmark::kMicrosecond);

}  // namespace
