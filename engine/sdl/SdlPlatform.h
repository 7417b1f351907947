// SdlPlatform: the game's window, renderer and pointer on SDL2, or their headless stand-in
// (no window: SDL's software renderer draws into a surface, which still makes screenshots).
// The app drives it around Engine::Iterate:
//     SdlPlatform platform({.headless = headless});
//     while (!platform.QuitRequested()) {
//       platform.PollEvents(engine);   // window events, pointer -> engine input
//       engine.Iterate(platform.PaceFrame());
//       platform.Render(engine);       // this frame's draw list, presented
//     }
//     platform.SaveScreenshot("shot.png");
// Vsync is never asked for; PaceFrame sleeps to 60 frames a second (tests never call it).
// Mouse events are the pointer; touches arrive as SDL's mouse events, so finger events are
// ignored (a touch never counts twice).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct PlatformOptions {
  bool headless = false;
  std::string title = "Solitaire";
  int windowWidth = 540;
  int windowHeight = 960;
  int headlessWidth = 1080;  // the surface drawn into headless
  int headlessHeight = 1920;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SdlPlatform {
 public:
  explicit SdlPlatform(PlatformOptions options = {});
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when the window or renderer could not be made (logged); the game may still run.
  bool Ok() const { return renderer_ != nullptr; }
  bool Headless() const { return options_.headless; }

  void PollEvents(Engine& engine);
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // Called when the app is about to go to the background or be ended by the system.
  std::function<void()> onEnterBackground;

  // Draws the engine's draw list of this frame (built during its render step, or now when
  // there is none yet) and presents it.
  void Render(Engine& engine);
  // Writes the last rendered frame as PNG. False (logged) when it could not.
  bool SaveScreenshot(const std::filesystem::path& path);
  // The last rendered frame, as a 32-bit ARGB surface.
  SurfacePtr CaptureFrame();
  // 0xAARRGGBB of one output pixel of the last frame; 0 outside it.
  uint32_t ReadPixel(int x, int y);

  void OpenUrl(const std::string& url);
  // Sleeps until 1/60 s after the previous call; returns the real seconds between the calls.
  float PaceFrame();

  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }
  // Window coordinates to reference pixels (through the letterbox).
  Vector2 ToReference(int windowX, int windowY) const;

 private:
  bool StartWindow();
  bool StartHeadless();
  void RefreshOutputSize();

  PlatformOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SurfacePtr target_;  // headless
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  DrawList lastList_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  bool quit_ = false;
  uint64_t lastTick_ = 0;
};

}  // namespace engine::sdl
