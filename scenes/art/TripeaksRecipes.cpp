// TripeaksRecipes: the TriPeaks table's own pictures. The ridge is three soft mountain shapes
// in the felt behind the peak columns, so that the table reads as three peaks over a base row
// even while the columns are still being dealt or have been played away.
#include <cairo.h>

#include <vector>

#include "scenes/art/ArtCanvas.h"
#include "scenes/art/ArtRecipes.h"

namespace scenes::art {

namespace {

// Apex x of each peak and its half-width at the foot, as shares of the picture's width; the
// apexes stand over the peak columns (2 card steps either side of the centre).
constexpr double kApex[] = {0.219, 0.5, 0.781};
constexpr double kHalfFoot = 0.25;
constexpr double kApexY = 0.04;

void RidgePath(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0.0, h);
  for (double apex : kApex) {
    const double x = apex * w;
    const double foot = kHalfFoot * w;
    cairo_line_to(cr, x - foot, h);
    // A rounded summit: the flanks meet in a short curve rather than a point.
    cairo_curve_to(cr, x - foot * 0.35, h * 0.45, x - foot * 0.12, kApexY * h, x, kApexY * h);
    cairo_curve_to(cr, x + foot * 0.12, kApexY * h, x + foot * 0.35, h * 0.45, x + foot, h);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
}

void PaintRidge(cairo_t* cr, double w, double h) {
  const Rgba shade = Darker(palette::kFeltEdge, 0.15);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
  cairo_pattern_add_color_stop_rgba(fill, 0.0, shade.r, shade.g, shade.b, 0.42);
  cairo_pattern_add_color_stop_rgba(fill, 1.0, shade.r, shade.g, shade.b, 0.0);
  RidgePath(cr, w, h);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  // A faint snow-light rim along the flanks.
  const Rgba rim = Lighter(palette::kFeltCentre, 0.45);
  cairo_pattern_t* edge = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
  cairo_pattern_add_color_stop_rgba(edge, 0.0, rim.r, rim.g, rim.b, 0.35);
  cairo_pattern_add_color_stop_rgba(edge, 0.8, rim.r, rim.g, rim.b, 0.0);
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, 4.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
}

}  // namespace

std::vector<ArtRecipe> TripeaksRecipes() { return {{"tripeaks_ridge", 1080, 600, 96.0f, PaintRidge}}; }

}  // namespace scenes::art
