// [SECTION] stars: the big lit star, its empty slot, the rays behind them
// [SECTION] symbols: trophy, broken heart, video, more moves
// [SECTION] furniture: the coin pill
#include <cmath>
#include <numbers>

#include "scenes/art/ArtRecipes.h"
#include "scenes/art/SuitShape.h"

namespace scenes::art {

namespace {

constexpr double kPi = std::numbers::pi;

// The star's second radius is half its first. All star outlines on the result panel's big star and
// slot come through here, so changing that ratio changes both together.
void ResultStarShape(cairo_t* cr, double cx, double cy, double r) { StarPath(cr, cx, cy, r, r * 0.5, 5, 0); }

// [SECTION] stars -------------------------------------------------------------------------------

void PaintResultStar(cairo_t* cr, double w, double h) {
  // At 256 by 256, r is about 118 px and the centre sits about 5 px below the middle.
  // PaintStarSlot repeats these three values, and they must stay equal for a lit star to cover its
  // slot.
  const double r = std::min(w, h) * 0.46;
  const double cx = w / 2;
  const double cy = h / 2 + r * 0.04;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The callback adds the offset it is given to the radius, so the shadow's outline can differ in
  // size from the star's.
  SoftShadow(
      cr, [&](double grow) { ResultStarShape(cr, cx, cy + r * 0.05, r + grow); }, 0, r * 0.04, 0.35, 4);
  cairo_new_path(cr);
  ResultStarShape(cr, cx, cy, r * 0.9);
  SetColour(cr, Hex(0xB8650A));
  cairo_set_line_width(cr, r * 0.16);
  // The stroke straddles the outline and goes down before the fill, which then hides its inner
  // half. What stays visible is a rim of 0.08 r, about 9 px at 256, reaching out to 0.98 r.
  cairo_stroke_preserve(cr);
  FillVertical(cr, cy - r, cy + r * 0.8, Hex(0xFFEC80), Hex(0xF59E0B));
  // The clip takes the star path that FillVertical leaves in place, and keeps the gloss inside the
  // star. A cairo clip can only shrink, so the save and restore pair is what lifts it again for
  // the bevel line.
  cairo_save(cr);
  cairo_clip(cr);
  Gloss(cr, cx - r, cy - r, 2 * r, r * 0.9, 0.55);
  cairo_restore(cr);
  // An inner bevel line reads as a gold rim at phone size.
  cairo_new_path(cr);
  ResultStarShape(cr, cx, cy, r * 0.72);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, r * 0.035);
  cairo_stroke(cr);
}

// Same geometry as PaintResultStar, but in translucent browns, so whatever lies behind shows
// through. The inner half of the rim also shows through the fill, which makes the edge darker than
// the middle.
void PaintStarSlot(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.46;
  const double cx = w / 2;
  const double cy = h / 2 + r * 0.04;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  ResultStarShape(cr, cx, cy, r * 0.9);
  SetColour(cr, Hex(0x8A6A45, 0.55));
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke_preserve(cr);
  FillVertical(cr, cy - r, cy + r, Hex(0x6B4E30, 0.55), Hex(0x9C7B52, 0.45));
  cairo_new_path(cr);
  // A smaller outline shifted down by 0.05 r gives a faint inner line, so the slot looks pressed
  // in rather than raised.
  ResultStarShape(cr, cx, cy + r * 0.05, r * 0.78);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
}

void PaintRays(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double reach = std::min(w, h) * 0.5;
  constexpr int kRays = 18;
  // The wedges and the glow are collected in a group so that one mask can fade them together as a
  // single picture.
  cairo_push_group(cr);
  for (int i = 0; i < kRays; ++i) {
    // Rays are 20 degrees apart and each spans 0.22 of a step to either side: 8.8 degrees of
    // light, then 11.2 degrees of gap. Ray 0 is centred on angle 0, pointing right.
    const double a0 = (static_cast<double>(i) - 0.22) * 2 * kPi / kRays;
    const double a1 = (static_cast<double>(i) + 0.22) * 2 * kPi / kRays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
    cairo_line_to(cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
    cairo_close_path(cr);
  }
  SetColour(cr, Hex(0xFFF1B0));
  cairo_fill(cr);
  CirclePath(cr, cx, cy, reach * 0.55);
  FillRadial(cr, cx, cy, reach * 0.55, Hex(0xFFFBE0, 0.9), Hex(0xFFE48A, 0.0));
  cairo_pop_group_to_source(cr);
  // The mask's alpha is 0.85 out to a tenth of the reach, then falls evenly to 0 at the full
  // reach. At 0.55 of the reach, where the glow ends, it is about 0.43. Nothing is left at the
  // picture's edge, so no ray ends in a hard line.
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, reach * 0.1, cx, cy, reach);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// [SECTION] symbols -----------------------------------------------------------------------------

void TrophyPath(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double top = h * 0.12;
  const double bowlW = w * 0.56;
  const double bowlH = h * 0.42;
  cairo_move_to(cr, cx - bowlW / 2, top);
  cairo_line_to(cr, cx + bowlW / 2, top);
  cairo_curve_to(cr, cx + bowlW / 2, top + bowlH * 0.9, cx + bowlW * 0.2, top + bowlH, cx + w * 0.06,
                 top + bowlH * 1.08);
  cairo_line_to(cr, cx + w * 0.06, h * 0.7);
  cairo_line_to(cr, cx + w * 0.16, h * 0.76);
  cairo_line_to(cr, cx - w * 0.16, h * 0.76);
  cairo_line_to(cr, cx - w * 0.06, h * 0.7);
  cairo_line_to(cr, cx - w * 0.06, top + bowlH * 1.08);
  cairo_curve_to(cr, cx - bowlW * 0.2, top + bowlH, cx - bowlW / 2, top + bowlH * 0.9, cx - bowlW / 2, top);
  cairo_close_path(cr);
}

void PaintTrophy(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Handles first, so the cup covers their inner ends.
  for (const double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // Each ring's inner edge lies 0.19 w from the centre line, while the cup's rim reaches 0.28 w,
    // so the rings run well under the cup.
    cairo_arc(cr, cx + side * w * 0.3, h * 0.26, w * 0.11, 0, 2 * kPi);
    OutlinedStroke(cr, w * 0.045, palette::kGold, palette::kGoldDark, w * 0.02);
  }
  // TrophyPath has no size to grow, so the callback ignores its argument and traces the same
  // outline on each call.
  SoftShadow(
      cr, [&](double) { TrophyPath(cr, w, h); }, 0, h * 0.02, 0.3, 3);
  cairo_new_path(cr);
  TrophyPath(cr, w, h);
  // FillVertical keeps the path, and the stroke below relies on that to outline the same cup.
  FillVertical(cr, h * 0.1, h * 0.76, Hex(0xFFE680), Hex(0xE08A0B));
  SetColour(cr, Hex(0xA85C06));
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, cx - w * 0.26, h * 0.76, w * 0.52, h * 0.14, h * 0.03);
  FillVertical(cr, h * 0.76, h * 0.9, Hex(0x8A4B1F), Hex(0x5E3012));
  cairo_new_path(cr);
  RoundedRect(cr, cx - w * 0.14, h * 0.8, w * 0.28, h * 0.05, h * 0.015);
  SetColour(cr, palette::kGoldLight);
  cairo_fill(cr);
  cairo_new_path(cr);
  StarPath(cr, cx, h * 0.3, w * 0.13, w * 0.06, 5, 0);
  SetColour(cr, Hex(0xFFFFFF, 0.9));
  cairo_fill(cr);
  cairo_new_path(cr);
  EllipsePath(cr, cx - w * 0.16, h * 0.24, w * 0.04, h * 0.1, 0.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// The two halves of a heart pulled apart along a zigzag crack.
void PaintBrokenHeart(cairo_t* cr, double w, double h) {
  const double size = std::min(w, h) * 0.78;
  const double cx = w / 2;
  const double cy = h / 2 + h * 0.03;
  // Crack points in shares of the heart's size, from top to bottom. They run past the heart's
  // lower tip at 0.5, so the cut goes right through. Both halves use the same points, so their
  // edges match.
  const double crack[][2] = {{0.0, -0.5}, {-0.07, -0.2}, {0.08, 0.0}, {-0.05, 0.22}, {0.02, 0.6}};
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // Each half moves out by 0.05 of the size and turns about 5 degrees around the heart's centre.
    // At 256 px the gap is about 38 px at the top but only about 2 px at the lower tip, so the
    // heart seems to split from above.
    cairo_translate(cr, cx + side * size * 0.05, cy);
    cairo_rotate(cr, side * 0.09);
    cairo_new_path(cr);
    // The clip region runs from a far corner on this side, down the crack, to the other far
    // corner. It is larger than the heart, so the crack is the only edge that cuts it.
    cairo_move_to(cr, side * size, -size);
    for (const auto& p : crack) cairo_line_to(cr, p[0] * size, p[1] * size);
    cairo_line_to(cr, side * size, size);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    AppendSuit(cr, kHeart, 0, 0, size);
    FillVertical(cr, -size / 2, size / 2, Hex(0xE07A84), Hex(0x9C2434));
    SetColour(cr, Hex(0x5E1020));
    cairo_set_line_width(cr, size * 0.04);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The crack is a clip edge and not part of the path, so the dark outline follows the heart's
    // own border and leaves the broken edge bare.
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  EllipsePath(cr, cx - size * 0.3, cy - size * 0.22, size * 0.1, size * 0.06, -0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
}

void PaintVideo(cairo_t* cr, double w, double h) {
  const double m = w * 0.08;
  cairo_new_path(cr);
  RoundedRect(cr, m, h * 0.18, w - 2 * m, h * 0.64, h * 0.14);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The triangle's centre of mass lies 0.2 s left of cx, about 3.3 px at 96. The shift of 0.03 w,
  // about 2.9 px, brings it back close to the middle.
  const double cx = w / 2 + w * 0.03;
  const double cy = h / 2;
  const double s = h * 0.17;
  cairo_move_to(cr, cx - s * 0.8, cy - s);
  cairo_line_to(cr, cx + s, cy);
  cairo_line_to(cr, cx - s * 0.8, cy + s);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xE2443C));
  cairo_fill(cr);
}

void PaintMoreMoves(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.44;
  GlossyDisc(cr, w / 2, h / 2, r, palette::kBlue);
  // A clockwise arrow round the count: the game goes on.
  cairo_new_path(cr);
  // Cairo's angles grow clockwise on screen, so this sweeps 306 degrees and leaves a 54-degree gap
  // centred at the top.
  cairo_arc(cr, w / 2, h / 2, r * 0.74, -kPi * 0.35, kPi * 1.35);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, r * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Repeats the arc's start angle, and the next lines its radius of 0.74 r, so that the head sits
  // on the end of the line. Change them together. The head is filled with the translucent white
  // still set from the arc.
  const double tipA = -kPi * 0.35;
  const double tx = w / 2 + r * 0.74 * std::cos(tipA);
  const double ty = h / 2 + r * 0.74 * std::sin(tipA);
  cairo_new_path(cr);
  cairo_move_to(cr, tx + r * 0.2, ty - r * 0.02);
  cairo_line_to(cr, tx - r * 0.06, ty + r * 0.2);
  cairo_line_to(cr, tx - r * 0.1, ty - r * 0.16);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColour(cr, Hex(0x0B3A78, 0.55));
  // A dark copy 2 px right and 3 px down acts as the text's shadow, so it must be drawn before the
  // white one.
  CentredText(cr, "+10", w / 2 + 2, h / 2 + 3, r * 0.78, 0.92);
  SetColour(cr, palette::kWhite);
  CentredText(cr, "+10", w / 2, h / 2, r * 0.78, 0.92);
}

// [SECTION] furniture ---------------------------------------------------------------------------

void PaintCoinPill(cairo_t* cr, double w, double h) {
  // The radius is half the height of the inset box, which makes the ends full half circles: at 120
  // px high, the box is 112 and the radius 56. The 4 px inset leaves room for the outer 2 px of
  // the border. These insets are fixed pixels and don't scale with the picture.
  const double r = h / 2 - 4;
  cairo_new_path(cr);
  RoundedRect(cr, 4, 4, w - 8, h - 8, r);
  FillVertical(cr, 4, h - 4, Hex(0x5A3A1C, 0.85), Hex(0x7A5430, 0.85));
  SetColour(cr, Hex(0xD9A95A));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 10, 8, w - 20, h * 0.32, r * 0.6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_fill(cr);
}

}  // namespace

// Ties each picture's name and size to its painter. The star and its slot need the same size,
// since both derive their geometry from it.
std::vector<ArtRecipe> ResultRecipes() {
  return {
      {"result_star", 256, 256, 100.0f, PaintResultStar},
      {"result_star_slot", 256, 256, 100.0f, PaintStarSlot},
      {"result_rays", 512, 512, 100.0f, PaintRays},
      {"result_trophy", 256, 256, 100.0f, PaintTrophy},
      {"result_broken_heart", 256, 256, 100.0f, PaintBrokenHeart},
      {"result_video", 96, 96, 100.0f, PaintVideo},
      {"result_more_moves", 256, 256, 100.0f, PaintMoreMoves},
      {"result_coin_pill", 440, 120, 100.0f, PaintCoinPill},
  };
}

}  // namespace scenes::art
