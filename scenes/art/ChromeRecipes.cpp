// [SECTION] table: felt, pile outline
// [SECTION] bars: top bar, bottom bar, score bar
// [SECTION] buttons and panels: pill buttons, panel, ribbon, level buttons
#include <cmath>
#include <numbers>

#include "scenes/art/ArtRecipes.h"
#include "scenes/art/CardPainter.h"

namespace scenes::art {

namespace {

constexpr double kPi = std::numbers::pi;

// [SECTION] table -------------------------------------------------------------------------------

// A faint cross weave, so the cloth does not read as flat paint: one small tile repeated.
void Weave(cairo_t* cr, double w, double h) {
  // The two diagonals of an even-sized tile never share a pixel: in row 1 the light dot sits at x
  // = 1 and the dark one at x = 2. An odd size would make them meet in the middle.
  constexpr int kTile = 4;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
  cairo_t* tc = cairo_create(tile);
  for (int i = 0; i < kTile; ++i) {
    cairo_rectangle(tc, i, i, 1, 1);
  }
  cairo_set_source_rgba(tc, 1, 1, 1, 0.05);
  cairo_fill(tc);
  for (int i = 0; i < kTile; ++i) {
    cairo_rectangle(tc, kTile - 1 - i, i, 1, 1);
  }
  cairo_set_source_rgba(tc, 0, 0, 0, 0.06);
  cairo_fill(tc);
  cairo_destroy(tc);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // The pattern holds its own reference to the tile, so both can be released here in either order.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

// The felt's light falls off smoothly, so its gradients are drawn at a quarter of the size and
// scaled up: pixman evaluates gradients per pixel, and the felt is the largest picture.
void FeltShading(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillRadial(cr, w * 0.5, h * 0.42, h * 0.75, palette::kFeltCentre, Darker(palette::kFeltCentre, 0.3));
  // Clear out to h * 0.25, then darkening to 0.6 alpha at h * 0.72. All radii scale with h, so the
  // look is the same at any shrink factor. On a 135 x 240 canvas the ramp runs from 60 to 172.8,
  // and the bottom corners, about 148 from the centre, stop short of full strength.
  cairo_pattern_t* vignette = cairo_pattern_create_radial(w * 0.5, h * 0.45, h * 0.25, w * 0.5, h * 0.45, h * 0.72);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, palette::kFeltEdge.r * 0.3, palette::kFeltEdge.g * 0.3,
                                    palette::kFeltEdge.b * 0.3, 0.6);
  cairo_set_source(cr, vignette);
  cairo_paint(cr);
  cairo_pattern_destroy(vignette);
}

// Paints the shading small, scales it up over the canvas, then lays the weave on top at full size.
// The weave has to come after the restore, or its one-pixel dots would be enlarged four times as
// well.
void PaintFelt(cairo_t* cr, double w, double h) {
  constexpr double kShrink = 4;
  // The cast drops any fraction: 540 x 960 gives exactly 135 x 240, while a size not divisible by
  // 4 leaves a thin strip that the PAD extend below fills from the edge pixels.
  cairo_surface_t* small =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w / kShrink), static_cast<int>(h / kShrink));
  cairo_t* sc = cairo_create(small);
  FeltShading(sc, w / kShrink, h / kShrink);
  cairo_destroy(sc);
  cairo_save(cr);
  cairo_scale(cr, kShrink, kShrink);
  cairo_set_source_surface(cr, small, 0, 0);
  // Filter and extend belong to the source pattern, so they must be set after the source. Without
  // PAD, bilinear sampling would blend the outermost pixels with transparency and fade the felt's
  // border.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(small);
  Weave(cr, w, h);
}

// [SECTION] bars ------------------------------------------------------------------------------------

const Rgba kBarInk = Hex(0x08201A);

// Only builds the path; the caller clears the old one and paints. Two corners are rounded and the
// other two stay square against the screen edge. Cairo angles run clockwise on screen because y
// points down, so 0 to pi/2 is the bottom right corner, and each arc is joined to the previous
// point by a straight line.
void BarShape(cairo_t* cr, double y, double w, double h, double radius, bool roundBottom) {
  cairo_new_sub_path(cr);
  if (roundBottom) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    cairo_arc(cr, w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, radius, y + h - radius, radius, kPi / 2, kPi);
  } else {
    cairo_move_to(cr, 0, y + h);
    cairo_arc(cr, radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_arc(cr, w - radius, y + radius, radius, 3 * kPi / 2, 2 * kPi);
    cairo_line_to(cr, w, y + h);
  }
  cairo_close_path(cr);
}

void PaintTopBar(cairo_t* cr, double w, double h) {
  // The bar stops 12 px short of the canvas so its shadow has room below; the shadow shape grows
  // downwards only, since the other sides touch the canvas edges.
  const double barH = h - 12;
  SoftShadow(
      cr, [&](double grow) { BarShape(cr, 0, w, barH + grow, 40, true); }, 0, 2, 0.3, 5);
  cairo_new_path(cr);
  BarShape(cr, 0, w, barH, 40, true);
  FillVertical(cr, 0, barH, WithAlpha(kBarInk, 0.82), WithAlpha(kBarInk, 0.62));
  cairo_new_path(cr);
  // A faint light rim: ending 3 px higher keeps the 2 px stroke wholly inside the bar's lower
  // edge.
  BarShape(cr, 0, w, barH - 3, 38, true);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The top bar mirrored: the 12 px of shadow room lie above, and the gradient is densest at the
// bottom.
void PaintBottomBar(cairo_t* cr, double w, double h) {
  const double top = 12;
  // Moving the top up by grow and adding the same to the height keeps the lower edge at h: with h
  // = 240 and grow = 5, y is 7 and the height 233.
  SoftShadow(
      cr, [&](double grow) { BarShape(cr, top - grow, w, h - top + grow, 40, false); }, 0, -2, 0.3, 5);
  cairo_new_path(cr);
  BarShape(cr, top, w, h - top, 40, false);
  FillVertical(cr, top, h, WithAlpha(kBarInk, 0.62), WithAlpha(kBarInk, 0.85));
  cairo_new_path(cr);
  BarShape(cr, top + 3, w, h - top - 3, 38, false);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintScoreBack(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // The 1 px inset keeps the 2 px outline, which is centred on the path, inside the canvas. A
  // radius of half the height makes the ends full semicircles.
  RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  FillVertical(cr, 0, h, Hex(0x000000, 0.6), Hex(0x000000, 0.35));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintScoreFill(cairo_t* cr, double w, double h) {
  // Its recipe has the same canvas size as the back's, so this inset leaves a rim of the back
  // showing when the two are laid over each other.
  const double inset = 5;
  const double bh = h - 2 * inset;
  cairo_new_path(cr);
  RoundedRect(cr, inset, inset, w - 2 * inset, bh, bh / 2);
  FillVertical(cr, inset, inset + bh, Hex(0xFFD54A), Hex(0xF08A12));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Gloss(cr, 0, inset, w, bh * 0.5, 0.55);
  cairo_restore(cr);
  SetColour(cr, Hex(0xB35E07, 0.9));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// [SECTION] buttons and panels -----------------------------------------------------------------

void PaintPillButton(cairo_t* cr, double w, double h, Rgba base, bool pressed) {
  // Pressing moves the face down by sink and shortens the lip by the same amount, so top + lip is
  // 16 in both states and the base and shadow stay put. At h = 140 the body is 118 high; the face
  // starts at 6, or at 13 when pressed, and the base always ends at 134.
  const double margin = 6;
  const double lipFull = 10;
  const double bodyH = h - 2 * margin - lipFull;
  const double sink = pressed ? 7 : 0;
  const double lip = lipFull - sink;
  const double top = margin + sink;
  const double bw = w - 2 * margin;
  const double r = bodyH / 2;
  SoftShadow(
      cr,
      [&](double grow) {
        RoundedRect(cr, margin - grow, top + lip - grow * 0.2, bw + 2 * grow, bodyH + grow, r + grow);
      },
      0, 2, 0.32, 4);
  cairo_new_path(cr);
  RoundedRect(cr, margin, top + lip, bw, bodyH, r);
  SetColour(cr, Darker(base, 0.4));
  cairo_fill(cr);
  // Only the face darkens when pressed; lip and outline keep using base, so they match in both
  // pictures.
  const Rgba face = pressed ? Darker(base, 0.16) : base;
  cairo_new_path(cr);
  RoundedRect(cr, margin, top, bw, bodyH, r);
  FillVertical(cr, top, top + bodyH, Lighter(face, 0.28), Darker(face, 0.04));
  SetColour(cr, Darker(base, 0.38));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The sheen: an inset capsule over the top half.
  const double gx = margin + r * 0.45;
  const double gy = top + 6;
  const double gh = bodyH * 0.42;
  cairo_new_path(cr);
  RoundedRect(cr, gx, gy, bw - 2 * (gx - margin), gh, gh / 2);
  FillVertical(cr, gy, gy + gh, WithAlpha(palette::kWhite, pressed ? 0.22 : 0.42), WithAlpha(palette::kWhite, 0.04));
}

// The face sits 6 px above the shadow's starting rectangle, which leaves 26 px under it for the
// shadow to show.
void PaintPanel(cairo_t* cr, double w, double h) {
  const double m = 20;
  const double r = 58;
  SoftShadow(
      cr,
      [&](double grow) { RoundedRect(cr, m - grow, m - grow * 0.5, w - 2 * m + 2 * grow, h - 2 * m + grow, r + grow); },
      0, 8, 0.4, 3);
  cairo_new_path(cr);
  RoundedRect(cr, m, m - 6, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, h - m, palette::kCream, palette::kCreamDark);
  SetColour(cr, Hex(0xD9A95A));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // Each inner line reduces the radius by its own inset (14, then 17), so its corners stay
  // concentric with the gold frame. Change inset, size and radius together.
  RoundedRect(cr, m + 14, m + 8, w - 2 * m - 28, h - 2 * m - 28, r - 14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m + 17, m + 11, w - 2 * m - 34, h - 2 * m - 34, r - 17);
  SetColour(cr, Hex(0xE6CFA3, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// x0 is the outer end and x1 the end hidden under the band. The sign of notch must point from x0
// towards x1: the left tail passes 30 and the right one -30, so both swallowtails cut inwards.
void RibbonTail(cairo_t* cr, double x0, double x1, double top, double bottom, double notch, Rgba colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, top);
  cairo_line_to(cr, x1, top);
  cairo_line_to(cr, x1, bottom);
  cairo_line_to(cr, x0, bottom);
  cairo_line_to(cr, x0 + notch, (top + bottom) / 2);
  cairo_close_path(cr);
  FillVertical(cr, top, bottom, colour, Darker(colour, 0.2));
  SetColour(cr, Darker(colour, 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Painted back to front: tails, folds, band shadow, band, gloss, stitching. The tails reach 40 px
// under the band, so it has to be drawn after them to cover their inner ends.
void PaintRibbon(cairo_t* cr, double w, double h) {
  const Rgba red = Hex(0xD9363E);
  const Rgba tail = Darker(red, 0.22);
  const double bandX = 70;
  const double bandTop = 10;
  const double bandH = h - 44;
  const double tailTop = bandTop + 30;
  const double tailBottom = h - 8;
  RibbonTail(cr, 8, bandX + 40, tailTop, tailBottom, 30, tail);
  RibbonTail(cr, w - 8, w - bandX - 40, tailTop, tailBottom, -30, tail);
  // The folds where the band turns under into its tails.
  for (const bool left : {true, false}) {
    const double edge = left ? bandX : w - bandX;
    const double inner = left ? bandX + 40 : w - bandX - 40;
    // A triangle hanging from the band's lower edge. At 700 x 140 the left one has corners (70,
    // 106), (110, 106) and (110, 122).
    cairo_new_path(cr);
    cairo_move_to(cr, edge, bandTop + bandH);
    cairo_line_to(cr, inner, bandTop + bandH);
    cairo_line_to(cr, inner, tailBottom - 10);
    cairo_close_path(cr);
    SetColour(cr, Darker(red, 0.55));
    cairo_fill(cr);
  }
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, bandX - grow, bandTop, w - 2 * bandX + 2 * grow, bandH + grow, 14); }, 0,
      3, 0.3, 3);
  cairo_new_path(cr);
  RoundedRect(cr, bandX, bandTop, w - 2 * bandX, bandH, 14);
  FillVertical(cr, bandTop, bandTop + bandH, Lighter(red, 0.2), Darker(red, 0.1));
  SetColour(cr, Darker(red, 0.35));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The clip holds the gloss inside the band's rounded corners. A clip can only shrink, so the
  // save and restore pair is what removes it again.
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, bandX, bandTop, w - 2 * bandX, bandH, 14);
  cairo_clip(cr);
  Gloss(cr, bandX, bandTop, w - 2 * bandX, bandH * 0.45, 0.3);
  cairo_restore(cr);
  // Stitching along the band.
  cairo_new_path(cr);
  RoundedRect(cr, bandX + 9, bandTop + 9, w - 2 * bandX - 18, bandH - 18, 8);
  const double dash[] = {10, 7};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The dash is part of the context's state and no restore follows, so it is switched off here to
  // keep later strokes solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The disc's radius is 0.4 of the width while the glow reaches 0.5, so at 160 px a ring about 16
// px wide is left around the disc. The glow is drawn first and ends at zero alpha, so it has no
// hard rim.
void PaintLevelButton(cairo_t* cr, double w, double h, Rgba base, bool glow) {
  const double r = w * 0.4;
  if (glow) {
    cairo_new_path(cr);
    CirclePath(cr, w / 2, h / 2, w / 2);
    FillRadial(cr, w / 2, h / 2, w / 2, Hex(0xFFF3A0, 0.9), Hex(0xFFD34A, 0.0));
  }
  GlossyDisc(cr, w / 2, h / 2 - r * 0.05, r, base);
}

}  // namespace

// Builds the list only; nothing is painted here. Each entry gives a name, a pixel size, the pixels
// per world unit and the painter to run on a canvas of that size.
std::vector<ArtRecipe> ChromeRecipes() {
  std::vector<ArtRecipe> recipes = {
      // 540 x 960 at 48 ppu is 11.25 x 20 units: the whole portrait view, stretched as needed.
      {"felt", 540, 960, 48.0f, PaintFelt},
      {"slot", kCardWidth, kCardHeight, kCardPixelsPerUnit, PaintSlot},
      {"stock_empty", kCardWidth, kCardHeight, kCardPixelsPerUnit, PaintStockEmpty},
      {"topbar", 1080, 200, 100.0f, PaintTopBar},
      {"bottombar", 1080, 240, 100.0f, PaintBottomBar},
      {"scorebar_back", 600, 48, 100.0f, PaintScoreBack},
      {"scorebar_fill", 600, 48, 100.0f, PaintScoreFill},
      {"panel", 900, 1100, 100.0f, PaintPanel},
      {"ribbon", 700, 140, 100.0f, PaintRibbon},
      {"level_button", 160, 160, 100.0f,
       [](cairo_t* cr, double w, double h) { PaintLevelButton(cr, w, h, palette::kBlue, false); }},
      {"level_button_current", 160, 160, 100.0f,
       [](cairo_t* cr, double w, double h) { PaintLevelButton(cr, w, h, Hex(0xFF9A1F), true); }},
      {"level_button_locked", 160, 160, 100.0f,
       [](cairo_t* cr, double w, double h) { PaintLevelButton(cr, w, h, Hex(0x8C96A3), false); }},
  };
  const struct {
    const char* name;
    Rgba colour;
  } buttons[] = {
      {"green", palette::kGreen}, {"blue", palette::kBlue}, {"red", palette::kButtonRed}, {"grey", palette::kGrey}};
  for (const auto& button : buttons) {
    // Copied so that the lambdas can capture it by value: they leave with the returned list, while
    // the buttons table ends with this function.
    const Rgba colour = button.colour;
    recipes.push_back({std::string("button_") + button.name, 400, 140, 100.0f,
                       [colour](cairo_t* cr, double w, double h) { PaintPillButton(cr, w, h, colour, false); }});
    recipes.push_back({std::string("button_") + button.name + "_pressed", 400, 140, 100.0f,
                       [colour](cairo_t* cr, double w, double h) { PaintPillButton(cr, w, h, colour, true); }});
  }
  // The same picture as button_green_pressed, under a name without a colour.
  recipes.push_back({"button_pressed", 400, 140, 100.0f,
                     [](cairo_t* cr, double w, double h) { PaintPillButton(cr, w, h, palette::kGreen, true); }});
  return recipes;
}

}  // namespace scenes::art
