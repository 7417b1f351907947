// BoosterRecipes: the pictures of the booster buy panel and of the wand's chooser: the glow
// behind the offered booster, the booster's name plate and the frame of a foundation choice.
#include <cmath>
#include <numbers>

#include "scenes/art/ArtRecipes.h"

namespace scenes::art {

namespace {

// Soft golden rays around a bright centre.
void PaintHalo(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) / 2;
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kRays;
    const double spread = std::numbers::pi / kRays * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a - spread), cy + r * std::sin(a - spread));
    cairo_line_to(cr, cx + r * std::cos(a + spread), cy + r * std::sin(a + spread));
    cairo_close_path(cr);
    FillRadial(cr, cx, cy, r, WithAlpha(palette::kGoldLight, 0.55), WithAlpha(palette::kGold, 0.0));
    cairo_new_path(cr);
  }
  CirclePath(cr, cx, cy, r * 0.62);
  FillRadial(cr, cx, cy, r * 0.62, WithAlpha(palette::kWhite, 0.75), WithAlpha(palette::kGoldLight, 0.0));
  cairo_new_path(cr);
}

// A rounded purple plate with a gold rim, for the booster's name.
void PaintPlate(cairo_t* cr, double w, double h) {
  const double inset = 6;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, inset - grow, inset, w - 2 * inset + 2 * grow, h - 2 * inset, h * 0.4); },
      0, 3, 0.3, 3);
  cairo_new_path(cr);
  RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 3, h * 0.4);
  FillVertical(cr, inset, h - inset, Lighter(palette::kPurple, 0.2), Darker(palette::kPurple, 0.2));
  SetColour(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A cream card-shaped frame with a gold rim: a foundation the wand can serve.
void PaintWandSlot(cairo_t* cr, double w, double h) {
  const double inset = 8;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, inset - grow, inset, w - 2 * inset + 2 * grow, h - 2 * inset, 18); }, 0, 4,
      0.3, 3);
  cairo_new_path(cr);
  RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 4, 18);
  FillVertical(cr, inset, h - inset, palette::kCream, palette::kCreamDark);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A faint star in the middle, seen while the foundation is still empty.
  StarPath(cr, w / 2, h / 2, w * 0.22, w * 0.09, 5, 0.0);
  SetColour(cr, WithAlpha(palette::kGold, 0.45));
  cairo_fill(cr);
}

}  // namespace

std::vector<ArtRecipe> BoosterRecipes() {
  return {
      {"booster_halo", 320, 320, 100.0f, PaintHalo},
      {"booster_plate", 420, 96, 100.0f, PaintPlate},
      {"wand_slot", 180, 224, 100.0f, PaintWandSlot},
  };
}

}  // namespace scenes::art
