// [SECTION] Start     window and accelerated renderer, or a surface and the software renderer
// [SECTION] Events    window, app life cycle, mouse as the pointer
// [SECTION] Frames    render, screenshots, pacing
#include "engine/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"

namespace engine::sdl {

namespace {

// A null hint counts as no. The comparison ignores case, so "Software" is accepted too.
bool SoftwareAskedFor() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strcasecmp(driver, "software") == 0;
}

// Folds just A to Z, so the locale plays no part. An empty word is found in a non-empty text but
// not in an empty one, because std::search then returns a begin that equals end.
bool Contains(std::string_view text, std::string_view word) {
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// With equal lengths the match can only start at the first character, so containing becomes
// equality: "GPU" equals "gpu", while "gpu2" fails on size.
bool Equals(std::string_view a, std::string_view b) { return a.size() == b.size() && Contains(a, b); }

// On a Linux desktop OpenGL can only reach a GPU through a device node; without one it is a
// software rasteriser, and loading it just to ask would cost more than the first frame.
bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Taking an error_code keeps a missing /dev/dri from throwing: the iterator starts at its end,
  // the loop body never runs and the answer is false.
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    // "card0" counts as a GPU, "renderD128" does not.
    if (entry.path().filename().string().starts_with("card")) return true;
  }
  return false;
#else
  return true;
#endif
}

// The OpenGL renderer string of an OpenGL renderer just made (its context is current).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // SDL's OpenGL and OpenGL ES renderers all have names starting with these six letters. Others,
  // such as Direct3D or Metal, give an empty string, which PickRenderer does not take for a
  // software rasteriser.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  // The text belongs to the OpenGL context, and MakeWindowRenderer may destroy that context while
  // it still needs the name, so it is copied out here.
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

// Looks for each word anywhere in the string, since drivers add details around the name: "llvmpipe
// (256 bits)" matches. An empty string matches nothing, so an unknown renderer is not counted as
// software.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
  for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
    if (Contains(glRenderer, word)) return true;
  }
  return false;
}

// MakeWindowRenderer asks twice: first with glRenderer empty, to decide whether trying OpenGL is
// worthwhile, then with the real name. Without a forced value, a present GPU device gives
// Accelerated at first and "llvmpipe" turns that into Software. A forced value is tested first and
// wins both times, so "gpu" keeps even an llvmpipe renderer.
RendererPick PickRenderer(const RendererFacts& facts) {
  if (Equals(facts.forced, "software")) return RendererPick::Software;
  if (Equals(facts.forced, "gpu") || Equals(facts.forced, "accelerated")) return RendererPick::Accelerated;
  if (!facts.gpuDevice || IsSoftwareRasteriser(facts.glRenderer)) return RendererPick::Software;
  return RendererPick::Accelerated;
}

// [SECTION] Start

SdlPlatform::SdlPlatform(PlatformOptions options) : options_(std::move(options)) {
  // SDL reads this hint when a renderer is created, so it has to be set before either start path
  // runs.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // IMG_Init returns the set of formats that are ready, so the PNG bit is tested rather than the
  // whole value. A failure is logged and start-up goes on.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(std::string("SDL_image PNG support: ") + IMG_GetError());
  const bool started = options_.headless ? StartHeadless() : StartWindow();
  // After a failed start drawer_ stays null, which makes Render return at once and leaves the
  // output size to the fallback in RefreshOutputSize.
  if (started) drawer_ = std::make_unique<SdlRenderer>(renderer_);
  RefreshOutputSize();
  // Gives the first PaceFrame a starting point; from zero it would report the counter's whole
  // value as one frame.
  lastTick_ = SDL_GetPerformanceCounter();
}

// Tears down in reverse order of dependence: the drawer works on the renderer, the renderer draws
// into the window or the headless surface, and the window needs the video subsystem. Each step
// copes with a start that stopped halfway.
SdlPlatform::~SdlPlatform() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  target_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::StartWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("SDL video did not start: ") + SDL_GetError());
    return false;
  }
  // Set before the window is attempted, so the destructor also shuts the subsystem down when the
  // window or renderer fails.
  videoStarted_ = true;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options_.windowWidth), std::max(1, options_.windowHeight),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("the window could not be made: ") + SDL_GetError());
    return false;
  }
  return MakeWindowRenderer();
}

bool SdlPlatform::MakeWindowRenderer() {
  const char* forcedText = SDL_getenv("SOLITAIRE_RENDERER");
  RendererFacts facts{.forced = forcedText ? forcedText : "", .gpuDevice = true, .glRenderer = {}};
  // SDL's own render-driver hint names a renderer outright.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // A non-empty hint overrides SOLITAIRE_RENDERER. A value other than "software", such as
  // "opengl", counts as "gpu", so neither the device check nor the OpenGL name can overrule it.
  if (driver && *driver) facts.forced = SoftwareAskedFor() ? "software" : "gpu";
  facts.gpuDevice = GpuDevicePresent();
  if (PickRenderer(facts) == RendererPick::Accelerated) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    // facts.glRenderer is a view, so the string needs a named owner that lives through the second
    // PickRenderer call; a temporary would leave the view dangling.
    const std::string gl = renderer_ ? GlRendererName(renderer_) : std::string();
    facts.glRenderer = gl;
    if (renderer_ && PickRenderer(facts) == RendererPick::Software) {
      Log::Info("OpenGL is a software rasteriser (" + gl + "): drawing with SDL's software renderer");
      // A window can have one SDL renderer at a time, so this one goes first. The null pointer
      // then leads into the software branch below.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  // Reached when software was picked outright, when the accelerated renderer could not be made, or
  // when it was just dropped.
  if (!renderer_) {
    // The window's own pixels, handed to the window as they are: a framebuffer made through
    // OpenGL would cost more than the drawing and double the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
  return renderer_ != nullptr;
}

// Leaves the video subsystem unstarted, so no display is needed and PollEvents returns before
// touching the event queue. The surface's ARGB8888 format is also what ReadPixel relies on when it
// reads whole 32-bit values.
bool SdlPlatform::StartHeadless() {
  const int w = std::max(1, options_.headlessWidth);
  const int h = std::max(1, options_.headlessHeight);
  target_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target_) {
    Log::Error(std::string("the headless frame surface could not be made: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(target_.get());
  if (!renderer_) Log::Error(std::string("no software renderer: ") + SDL_GetError());
  return renderer_ != nullptr;
}

void SdlPlatform::RefreshOutputSize() {
  if (target_) {
    outputWidth_ = target_->w;
    outputHeight_ = target_->h;
    return;
  }
  // The renderer's size is in real pixels and can exceed the window's on a high-DPI screen: a 540
  // by 960 window at scale 2 gives 1080 by 1920. The requested window size stands in when there is
  // no renderer or the query fails.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
    outputWidth_ = options_.windowWidth;
    outputHeight_ = options_.windowHeight;
  }
}

// [SECTION] Events

Vector2 SdlPlatform::ToReference(int windowX, int windowY) const {
  float x = static_cast<float>(windowX);
  float y = static_cast<float>(windowY);
  if (window_) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Mouse positions are in window units, the view in output pixels. With a window 540 wide and
    // an output of 1080, x = 270 becomes 540. A zero size skips the scaling instead of dividing by
    // it.
    if (w > 0 && h > 0) {
      x *= static_cast<float>(outputWidth_) / static_cast<float>(w);
      y *= static_cast<float>(outputHeight_) / static_cast<float>(h);
    }
  }
  const FRect view = FitReference(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
  // Nothing is clamped: with view.x = 100 and view.w = 800, x = 500 lands at half the reference
  // width, and x = 60 in the left bar comes out negative.
  return {(x - view.x) / view.w * kReferenceWidth, (y - view.y) / view.h * kReferenceHeight};
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // Refreshed at once, so pointer events later in the same queue are already mapped with the
      // new size.
      RefreshOutputSize();
      needsRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      needsRedraw_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::PollEvents(Engine& engine) {
  // Copied before the early return, so PaceFrame() follows the engine's rate in headless runs too.
  targetFrameRate_ = engine.time.targetFrameRate;
  RefreshOutputSize();
  if (!videoStarted_) return;
  Input& input = Presentation::Of(engine).input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
      case SDL_RENDER_DEVICE_RESET:
        // A device reset loses the textures themselves, so the drawer has to drop them before the
        // next draw. The targets reset below loses contents only, and a redraw is enough.
        if (drawer_) drawer_->ResetTextures();
        needsRedraw_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        needsRedraw_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // Runs for both events, so the callback must bear being called more than once; only
        // termination also asks to quit.
        if (onEnterBackground) Contain("going to the background", onEnterBackground);
        if (e.type == SDL_APP_TERMINATING) quit_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.Press(ToReference(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.Move(ToReference(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.Release(ToReference(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        // Undoes the system's reversed scrolling: a flipped preciseY of 0.5 is passed on as -0.5.
        // The precise values keep the fractions that touchpads send.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Scroll(ToReference(e.wheel.mouseX, e.wheel.mouseY), {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
      }
      default:
        break;
    }
  }
}

// [SECTION] Frames

void SdlPlatform::Render(Engine& engine) {
  if (!drawer_) return;
  RefreshOutputSize();
  Presentation& presentation = Presentation::Of(engine);
  presentation.EnableDrawList(outputWidth_, outputHeight_);
  const DrawList& list = presentation.CurrentDrawList(outputWidth_, outputHeight_);
  // A fresh frame skips the comparison and gives Execute no previous list, because the output can
  // no longer be assumed to show lastList_.
  const bool fresh = needsRedraw_ || framesDrawn_ == 0;
  if (!fresh && SamePicture(list, lastList_)) {
    ++framesSkipped_;
    return;
  }
  needsRedraw_ = false;
  lastRects_ = drawer_->Execute(list, fresh ? nullptr : &lastList_);
  // Replaced only after Execute, which was given a pointer to the old list. A skipped frame leaves
  // both this list and lastRects_ as the last drawn frame set them.
  lastList_ = list;
  ++framesDrawn_;
  if (!window_) return;
  const bool whole = lastRects_.size() == 1 && lastRects_.front() == IRect{0, 0, outputWidth_, outputHeight_};
  // The software renderer draws straight into the window's surface, which keeps its pixels
  // between frames: only the changed rectangles need to reach the screen.
  if (drawer_->Software() && !whole && !lastRects_.empty()) {
    std::vector<SDL_Rect> rects;
    rects.reserve(lastRects_.size());
    for (const IRect& r : lastRects_) rects.push_back({r.x, r.y, r.w, r.h});
    // If the partial update fails, control falls through to the full present.
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) return;
  }
  SDL_RenderPresent(renderer_);
}

SurfacePtr SdlPlatform::CaptureFrame() {
  if (!renderer_) return nullptr;
  if (target_) {
    // The caller gets its own copy, which later frames drawn into the surface do not alter.
    return SurfacePtr(SDL_ConvertSurfaceFormat(target_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  // A presented back buffer is undefined, so the last frame is drawn again, not presented.
  if (drawer_) drawer_->Execute(lastList_);
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!frame) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    return nullptr;
  }
  return frame;
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& path) {
  SurfacePtr frame = CaptureFrame();
  if (!frame) {
    Log::Error("no frame to save as '" + path.string() + "'");
    return false;
  }
  // The image is encoded in memory first: IMG_SavePNG does not report a write that fails when its
  // file closes (a full disk), and a half-written file must not take the screenshot's name. The
  // margin covers what filter bytes, chunk headers and stored deflate blocks add to raw pixels.
  const size_t raw = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
  // For a 1080 by 1920 frame with a pitch of 4320 bytes, raw is 8,294,400; adding 129,600, 1,920
  // and 65,536 gives 8,491,456.
  const size_t capacity = raw + raw / 64 + static_cast<size_t>(frame->h) + (size_t{1} << 16);
  std::string png(capacity, '\0');
  SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(capacity));
  // The 0 keeps the stream open after encoding, because its position, read next, is the PNG's
  // length. The string must not be resized until the stream is closed, as the stream writes
  // straight into its buffer.
  const int encoded = memory ? IMG_SavePNG_RW(frame.get(), memory, 0) : -1;
  const Sint64 size = memory ? SDL_RWtell(memory) : -1;
  if (memory) SDL_RWclose(memory);
  // A size equal to the capacity is refused as well, since a completely full buffer cannot be told
  // from a cut-off image.
  if (encoded != 0 || size <= 0 || static_cast<size_t>(size) >= capacity) {
    Log::Error("cannot encode the screenshot '" + path.string() + "': " + IMG_GetError());
    return false;
  }
  png.resize(static_cast<size_t>(size));
  return WriteOutputFile(path, png, "screenshot");
}

uint32_t SdlPlatform::ReadPixel(int x, int y) {
  SDL_Surface* surface = target_.get();
  SurfacePtr captured;
  // Headless reads the surface in place; with a window each call captures a whole frame, which is
  // slow for many pixels. `captured` owns that frame until the return.
  if (!surface) {
    captured = CaptureFrame();
    surface = captured.get();
  }
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  // The pitch is in bytes and may include padding, so the row is found with byte steps before the
  // cast to 32-bit pixels.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

void SdlPlatform::OpenUrl(const std::string& url) {
  if (options_.headless) {
    Log::Info("open url (headless, not opened): " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open '" + url + "': " + SDL_GetError());
}

float SdlPlatform::PaceFrame() { return PaceFrame(targetFrameRate_); }

float SdlPlatform::PaceFrame(int targetFrameRate) {
  constexpr int kDefaultRate = 60;
  constexpr int kFastestRate = 1000;
  // A rate of 5000 is cut to 1000, and 0 or -1 becomes 60, so the division below never sees zero
  // or a negative number.
  const int rate = targetFrameRate > 0 ? std::min(targetFrameRate, kFastestRate) : kDefaultRate;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t due = lastTick_ + frequency / static_cast<uint64_t>(rate);
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    // Rounds down to whole milliseconds: at a frequency of 1,000,000 and 60 frames a second,
    // 16,666 ticks left become a 16 ms sleep. The test above keeps the unsigned subtraction from
    // wrapping, and the counter is read again because a sleep can overrun.
    SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    now = SDL_GetPerformanceCounter();
  }
  const float seconds = static_cast<float>(static_cast<double>(now - lastTick_) / static_cast<double>(frequency));
  // Takes the actual time, not `due`, so a late frame is not made up for by shorter ones after it.
  lastTick_ = now;
  return seconds;
}

std::filesystem::path UserDataFolder(const char* organisation, const char* application, std::string* why) {
  char* path = SDL_GetPrefPath(organisation, application);
  if (!path) {
    if (why) *why = SDL_GetError();
    return {};
  }
  std::filesystem::path dir(path);
  // SDL allocated the string, so it is released with SDL_free once `dir` holds its own copy.
  SDL_free(path);
  return dir;
}

}  // namespace engine::sdl
