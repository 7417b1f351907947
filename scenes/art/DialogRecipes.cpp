// The dialogs' own pictures: the record row of the settings card, the tag that names the
// difficulty, and the wide difficulty buttons of the new-game card (one colour per level; the
// button itself darkens while held).
#include <string>

#include "scenes/art/ArtRecipes.h"

namespace scenes::art {

namespace {

// A soft inset strip on the cream panel, so five records read as a table.
void PaintRecordRow(cairo_t* cr, double w, double h) {
  const double r = h * 0.32;
  cairo_new_path(cr);
  RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  FillVertical(cr, 3, h - 3, Hex(0xEAD3A8), Hex(0xF5E6C8));
  SetColour(cr, Hex(0xCFAE74));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 6, h * 0.52, w - 12, h * 0.42, r * 0.8);
  SetColour(cr, WithAlpha(palette::kWhite, 0.25));
  cairo_fill(cr);
}

void PaintModeTag(cairo_t* cr, double w, double h) {
  const double r = h / 2 - 4;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, 4 - grow, 6 - grow * 0.3, w - 8 + 2 * grow, h - 12 + grow, r + grow); }, 0,
      2, 0.25, 3);
  cairo_new_path(cr);
  RoundedRect(cr, 4, 4, w - 8, h - 12, r);
  FillVertical(cr, 4, h - 8, palette::kGoldLight, palette::kGold);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 4, 4, w - 8, h - 12, r);
  cairo_clip(cr);
  Gloss(cr, 4, 4, w - 8, (h - 12) * 0.45, 0.45);
  cairo_restore(cr);
}

// A wide capsule standing on a darker lip, with a sheen over its top half.
void PaintWideButton(cairo_t* cr, double w, double h, Rgba base) {
  const double margin = 8;
  const double lipFull = 12;
  const double bodyH = h - 2 * margin - lipFull;
  const double top = margin;
  const double lip = lipFull;
  const double r = bodyH / 2;
  SoftShadow(
      cr,
      [&](double grow) {
        RoundedRect(cr, margin - grow, top + lip - grow * 0.2, w - 2 * margin + 2 * grow, bodyH + grow, r + grow);
      },
      0, 3, 0.3, 4);
  cairo_new_path(cr);
  RoundedRect(cr, margin, top + lip, w - 2 * margin, bodyH, r);
  SetColour(cr, Darker(base, 0.42));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, margin, top, w - 2 * margin, bodyH, r);
  FillVertical(cr, top, top + bodyH, Lighter(base, 0.3), Darker(base, 0.05));
  SetColour(cr, Darker(base, 0.4));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  const double inset = r * 0.5;
  const double gh = bodyH * 0.4;
  cairo_new_path(cr);
  RoundedRect(cr, margin + inset, top + 7, w - 2 * (margin + inset), gh, gh / 2);
  FillVertical(cr, top + 7, top + 7 + gh, WithAlpha(palette::kWhite, 0.4), WithAlpha(palette::kWhite, 0.04));
}

}  // namespace

std::vector<ArtRecipe> DialogRecipes() {
  std::vector<ArtRecipe> recipes = {
      {"dialog_row", 780, 96, 100.0f, PaintRecordRow},
      {"dialog_mode_tag", 420, 96, 100.0f, PaintModeTag},
  };
  const struct {
    const char* name;
    Rgba colour;
  } modes[] = {
      {"easy", palette::kGreen}, {"medium", palette::kBlue}, {"hard", palette::kButtonRed}, {"quick", Hex(0xF39A1E)}};
  for (const auto& mode : modes) {
    const Rgba colour = mode.colour;
    const std::string name = std::string("mode_") + mode.name;
    recipes.push_back(
        {name, 600, 150, 100.0f, [colour](cairo_t* cr, double w, double h) { PaintWideButton(cr, w, h, colour); }});
  }
  return recipes;
}

}  // namespace scenes::art
