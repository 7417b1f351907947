/*
 * Locates the two font faces once, then opens them at each pixel size on demand. The constructor
 * starts SDL_ttf and settles both paths, letting either face stand in for a missing one. Get opens
 * a font the first time a face and size are asked for and returns the cached pointer afterwards.
 * The cache owns the fonts, so callers must not close them or keep them beyond this object's life.
 */
#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine::sdl {

namespace {
constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr int kLargestPixels = 512;
}  // namespace

std::filesystem::path SdlFonts::Directory() {
  const char* overridden = std::getenv("SOLITAIRE_FONT_DIR");
  if (overridden && *overridden) return overridden;
  return kDefaultDirectory;
}

SdlFonts::SdlFonts() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf did not start; texts will not be drawn: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  regular_ = Find("DejaVuSans.ttf");
  bold_ = Find("DejaVuSans-Bold.ttf");
  if (regular_.empty() && !bold_.empty()) regular_ = bold_;
  if (bold_.empty()) bold_ = regular_;
  if (regular_.empty()) {
    Log::Error("no DejaVu Sans font in '" + Directory().string() +
               "' (set SOLITAIRE_FONT_DIR); texts will not be drawn");
  }
}

SdlFonts::~SdlFonts() {
  // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last. Null entries
  // are remembered failures.
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfReady_) TTF_Quit();
}

std::filesystem::path SdlFonts::Find(const char* file) const {
  const std::filesystem::path path = Directory() / file;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path{};
}

TTF_Font* SdlFonts::Get(bool bold, int pixels) {
  if (!ttfReady_ || regular_.empty() || pixels < 1) return nullptr;
  // Clamped before the key is built, so requests for 600 and 900 pixels share one 512-pixel font.
  pixels = std::min(pixels, kLargestPixels);
  const auto key = std::make_pair(bold, pixels);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const std::filesystem::path& path = bold ? bold_ : regular_;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (!font) {
    if (!warned_) Log::Error("cannot open the font '" + path.string() + "': " + TTF_GetError());
    warned_ = true;
  }
  open_[key] = font;  // a failure is remembered too, so it is not retried every frame
  return font;
}

}  // namespace engine::sdl
