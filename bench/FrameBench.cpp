// FrameBench: what one drawn frame of a dealt Spider table costs the engine, beside the floor
// of the same picture drawn with SDL alone, in one run, so the ratio needs no second machine.
//
// [SECTION] Table     a Spider deal at rest, and a few of its cards to move back and forth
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
#include <vector>

#include "bench/BenchGame.h"
#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

using bench::kStep;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kMovingCards = 10;
constexpr float kNudge = 0.25f;  // world units a moving card goes aside every other frame

// [SECTION] Table

std::unique_ptr<engine::Engine> DealtSpider() {
  return bench::DealtTable(Enums::GameScenes::Spider, Enums::ModeGame::Easy, 8.0f);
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
    SDL_Texture* texture = Upload(p.pixels, p.width, p.height);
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

// A frame at rest, updated and drawn as though it had changed.
void BM_EngineSpiderAtRest(benchmark::State& state) {
  engine::sdl::SdlPlatform platform(Output());
  auto engine = DealtSpider();
  for (auto _ : state) {
    engine->Iterate(kStep);
    platform.Invalidate();
    platform.Render(*engine);
  }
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
