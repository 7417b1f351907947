// ArtLibrary: every generated picture of the game, drawn with cairo: the 52 card faces, the card
// back, the 52 small target-marker cards and the named pictures of the table and the screens
// (felt, pile outline, buttons, bars, panels, icons, mascot, effects). Every picture carries its
// recipe (engine/Picture.h): it has its size at once and is drawn when its pixels are first
// asked for, which is when the renderer first shows it, so start-up pays only for the pictures
// its first frame shows and a picture never shown is never drawn; the renderer lets the pixels
// go once it holds them and has them drawn again if it needs them again. The scene builders take
// sprites from it; the library is shared by pointer, and asking for a sprite is safe from any
// thread.
//
// Named pictures (ppu 100 unless noted; sizes in pixels of the 1080 x 1920 reference):
//   felt 540x960 (48 ppu: covers the 20-unit-tall view), slot 207x258 (card ppu),
//   heart, coin, star_on, star_off, infinity, gift, lock, badge, plus, close,
//   booster_magic, booster_shuffle, booster_hint, booster_undo (round buttons with their icon),
//   pause, sound_on, sound_off, music_on, music_off (round buttons),
//   button_green, button_blue, button_red, button_grey, button_pressed (green, pushed in) and
//   button_<colour>_pressed for each colour,
//   level_button (open level), level_button_current, level_button_locked, level_stars_1..3,
//   panel, ribbon, topbar, bottombar, scorebar_back, scorebar_fill, mascot (gold) and its
//   coats mascot_blue, mascot_pink, mascot_green, firework, sparkle, stock_empty (card ppu),
//   target_slot (the frame of a level-target slot), target_check (its collected mark).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Picture.h"
#include "scenes/art/ArtCanvas.h"

namespace scenes {

class ArtLibrary {
  struct Key {
    explicit Key() = default;
  };

 public:
  static constexpr int kSuits = 4;
  static constexpr int kValues = 13;

  // Every picture with its recipe; the named pictures in `drawnAtOnce` (unknown names are
  // skipped) are drawn now, on a few threads.
  static std::shared_ptr<const ArtLibrary> Generate(std::span<const std::string_view> drawnAtOnce = {});

  explicit ArtLibrary(Key) {}

  // suit: 1 club, 2 heart, 3 diamond, 4 spade; value 1 (ace) .. 13 (king). nullptr with a
  // warning when out of range.
  engine::SpriteRef Face(int suit, int value) const;
  // Only style 0 exists; any other style logs a warning and gets style 0.
  engine::SpriteRef Back(int style = 0) const;
  // The small picture of a card shown in the target slots and flying to them.
  engine::SpriteRef Marker(int suit, int value) const;
  // A named picture (see the list above); nullptr with a warning if unknown.
  engine::SpriteRef Get(std::string_view name) const;
  // The named pictures, sorted.
  std::vector<std::string> Names() const;

 private:
  static int CardIndex(int suit, int value);

  std::array<engine::SpriteRef, kSuits * kValues> faces_;
  std::array<engine::SpriteRef, kSuits * kValues> markers_;
  engine::SpriteRef back_;
  std::map<std::string, engine::SpriteRef, std::less<>> named_;
};

// One PNG with the 52 faces (a row of 13 per suit), the back and the pile outline, then the 52
// markers: a contact sheet for judging the deck by eye. False (and an error line) on failure.
bool WriteSheetPng(const ArtLibrary& art, const std::filesystem::path& file);

}  // namespace scenes
