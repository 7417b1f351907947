/*
 * Draws a card suit by replaying a stored outline at the place and size asked for. The first
 * request traces all four outlines in unit coordinates on a throwaway cairo context and keeps the
 * copies until the program ends. AppendSuit then picks one by suit number, sets up a transform and
 * adds the outline to the caller's path, leaving fill and stroke to the caller. The suit's colour
 * is a separate lookup that doesn't touch the stored paths.
 */
#include "scenes/art/SuitShape.h"

#include <array>
#include <memory>
#include <numbers>

namespace scenes::art {

namespace {

// Paths from cairo_copy_path must be freed by cairo_path_destroy, not by delete.
struct PathDeleter {
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using PathHandle = std::unique_ptr<cairo_path_t, PathDeleter>;

// Every outline lives in a unit box (-0.5 .. 0.5 both ways, y down) and runs clockwise, so the
// pieces of a club or spade add up under the non-zero fill rule instead of punching holes.
void UnitHeart(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.5);
  cairo_curve_to(cr, -0.16, 0.3, -0.5, 0.1, -0.5, -0.16);
  cairo_curve_to(cr, -0.5, -0.38, -0.36, -0.5, -0.245, -0.5);
  cairo_curve_to(cr, -0.11, -0.5, -0.03, -0.42, 0, -0.3);
  cairo_curve_to(cr, 0.03, -0.42, 0.11, -0.5, 0.245, -0.5);
  cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.38, 0.5, -0.16);
  cairo_curve_to(cr, 0.5, 0.1, 0.16, 0.3, 0, 0.5);
  cairo_close_path(cr);
}

void UnitDiamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.12, -0.3, 0.24, -0.14, 0.4, 0);
  cairo_curve_to(cr, 0.24, 0.14, 0.12, 0.3, 0, 0.5);
  cairo_curve_to(cr, -0.12, 0.3, -0.24, 0.14, -0.4, 0);
  cairo_curve_to(cr, -0.24, -0.14, -0.12, -0.3, 0, -0.5);
  cairo_close_path(cr);
}

void UnitStem(cairo_t* cr, double top) {
  // The top edge must start inside the body above it, so that the two overlap without a seam. The
  // spade's notch is at 0.24, so its stem starts at 0.15.
  cairo_move_to(cr, 0.03, top);
  cairo_curve_to(cr, 0.05, 0.3, 0.12, 0.44, 0.22, 0.5);
  cairo_line_to(cr, -0.22, 0.5);
  cairo_curve_to(cr, -0.12, 0.44, -0.05, 0.3, -0.03, top);
  cairo_close_path(cr);
}

void UnitClub(cairo_t* cr) {
  constexpr double kPi = std::numbers::pi;
  const double r = 0.235;
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.265, r, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.265, 0.1, r, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.265, 0.1, r, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The three lobes leave the centre bare: it is at least 0.265 from their centres, but their
  // radius is 0.235. This small disc plugs that hole.
  cairo_arc(cr, 0, 0.0, 0.14, 0, 2 * kPi);
  cairo_close_path(cr);
  UnitStem(cr, 0.05);
}

void UnitSpade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.1, 0.5, 0.14);
  cairo_curve_to(cr, 0.5, 0.32, 0.36, 0.4, 0.25, 0.4);
  cairo_curve_to(cr, 0.13, 0.4, 0.05, 0.34, 0.0, 0.24);
  cairo_curve_to(cr, -0.05, 0.34, -0.13, 0.4, -0.25, 0.4);
  cairo_curve_to(cr, -0.36, 0.4, -0.5, 0.32, -0.5, 0.14);
  cairo_curve_to(cr, -0.5, -0.1, -0.14, -0.3, 0, -0.5);
  cairo_close_path(cr);
  UnitStem(cr, 0.15);
}

PathHandle BuildUnitPath(void (*shape)(cairo_t*)) {
  // Cairo needs a surface to make a context, but nothing is painted, so one pixel is enough. The
  // path is copied before the context goes.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  shape(cr);
  PathHandle path(cairo_copy_path(cr));
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return path;
}

const cairo_path_t* UnitPath(int suit) {
  // Built once and replayed under a transform for each of the ~1500 pips of a deck.
  static const std::array<PathHandle, 4> paths = {BuildUnitPath(UnitClub), BuildUnitPath(UnitHeart),
                                                  BuildUnitPath(UnitDiamond), BuildUnitPath(UnitSpade)};
  if (suit < kClub || suit > kSpade) {
    return nullptr;
  }
  // Suits count from 1, so the array order must follow the constants: kHeart is 2 and finds its
  // outline at index 1. The array keeps ownership of the path.
  return paths[suit - 1].get();
}

}  // namespace

bool IsRedSuit(int suit) { return suit == kHeart || suit == kDiamond; }

Rgba SuitInk(int suit) { return IsRedSuit(suit) ? palette::kRed : palette::kBlack; }

void AppendSuit(cairo_t* cr, int suit, double cx, double cy, double height, bool upsideDown) {
  const cairo_path_t* path = UnitPath(suit);
  if (path == nullptr) {
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling after the move keeps cx and cy in the caller's units: at height 200, the heart's tip
  // at 0.5 lands 100 below cy. Height must not be zero, as cairo rejects a matrix it can't invert.
  cairo_scale(cr, height, height);
  if (upsideDown) {
    cairo_rotate(cr, std::numbers::pi);
  }
  cairo_append_path(cr, path);
  // Points already added stay where they are, and the caller's later line widths aren't scaled by
  // the height.
  cairo_restore(cr);
}

}  // namespace scenes::art
