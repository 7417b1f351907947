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
// Vsync is never asked for; PaceFrame sleeps to the engine's Time::targetFrameRate (tests never
// call it). Render draws and presents only when the frame's draw list differs from the one
// last drawn, or when the window was exposed, resized or reset: a table at rest costs no
// drawing at all.
// On the software renderer only the rectangles that changed are drawn and handed to the window
// (SDL_UpdateWindowSurfaceRects): a pulsing button costs its own box, not the screen.
//
// The window's renderer: SDL's software one where OpenGL would be a software rasteriser
// (Mesa's llvmpipe, softpipe, swrast; or no GPU device at all), which draws the same frames
// for a fraction of the time, threads and memory; the accelerated one on a real GPU. The
// environment variable SOLITAIRE_RENDERER=software or =gpu forces either.
// Mouse events are the pointer; touches arrive as SDL's mouse events, so finger events are
// ignored (a touch never counts twice).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

enum class RendererPick { Software, Accelerated };

// What the window's renderer is chosen from. `forced`: SOLITAIRE_RENDERER ("software", or
// "gpu" / "accelerated"; anything else is ignored); `gpuDevice`: whether the system shows a
// GPU device at all; `glRenderer`: the accelerated renderer's OpenGL renderer string, empty
// while it is not known.
struct RendererFacts {
  std::string_view forced = {};
  bool gpuDevice = true;
  std::string_view glRenderer = {};
};
// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);
RendererPick PickRenderer(const RendererFacts& facts);

struct PlatformOptions {
  bool headless = false;
  std::string title = "Solitaire";
  int windowWidth = 540;
  int windowHeight = 960;
  int headlessWidth = 1080;  // the surface drawn into headless
  int headlessHeight = 1920;
};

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
  // there is none yet) and presents it, unless it shows what is already on the output.
  void Render(Engine& engine);
  // The next Render draws even if nothing changed (the window's contents were lost).
  void Invalidate() { needsRedraw_ = true; }
  uint64_t FramesDrawn() const { return framesDrawn_; }
  uint64_t FramesSkipped() const { return framesSkipped_; }
  // The output rectangles the last drawn frame drew and presented.
  const std::vector<IRect>& LastDrawnRects() const { return lastRects_; }
  // Whether the window draws with SDL's software renderer.
  bool SoftwareRenderer() const { return drawer_ && drawer_->Software(); }
  // Writes the last rendered frame as PNG. False (logged) when it could not.
  bool SaveScreenshot(const std::filesystem::path& path);
  // The last rendered frame, as a 32-bit ARGB surface.
  SurfacePtr CaptureFrame();
  // 0xAARRGGBB of one output pixel of the last frame; 0 outside it.
  uint32_t ReadPixel(int x, int y);

  void OpenUrl(const std::string& url);
  // Sleeps until one frame of the target rate after the previous call; returns the real
  // seconds between the calls. Without an argument the rate is the targetFrameRate of the
  // engine last given to PollEvents (60 before that); a rate of 0 or less means 60.
  float PaceFrame();
  float PaceFrame(int targetFrameRate);

  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }
  // Window coordinates to reference pixels (through the letterbox).
  Vector2 ToReference(int windowX, int windowY) const;

 private:
  bool StartWindow();
  bool MakeWindowRenderer();
  bool StartHeadless();
  void RefreshOutputSize();
  void OnWindowEvent(const SDL_WindowEvent& event);

  PlatformOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SurfacePtr target_;  // headless
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  DrawList lastList_;
  std::vector<IRect> lastRects_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  bool quit_ = false;
  bool needsRedraw_ = true;
  uint64_t framesDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
  int targetFrameRate_ = 60;
  uint64_t lastTick_ = 0;
};

// SDL's folder for the user's data of this organisation and application, made when missing;
// empty when there is none (no HOME, or a data-home variable naming a file), with SDL's reason
// in *why.
std::filesystem::path UserDataFolder(const char* organisation, const char* application, std::string* why);

}  // namespace engine::sdl
