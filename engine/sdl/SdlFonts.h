// SdlFonts: the game's one typeface, DejaVu Sans and Sans Bold, opened with SDL_ttf at each
// pixel size the draw list asks for. The folder comes from SOLITAIRE_FONT_DIR, else the
// Debian fonts-dejavu-core folder. A missing font file is logged once and its texts are
// skipped (a missing bold face falls back to the regular one); nothing crashes. Used by
// SdlRenderer.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

namespace engine::sdl {

class SdlFonts {
 public:
  SdlFonts();
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // nullptr when no usable font file was found.
  TTF_Font* Get(bool bold, int pixels);
  bool Available() const { return !regular_.empty(); }

  static std::filesystem::path Directory();

 private:
  std::filesystem::path Find(const char* file) const;

  bool ttfReady_ = false;
  bool warned_ = false;
  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<bool, int>, TTF_Font*> open_;
};

}  // namespace engine::sdl
