// [SECTION] counters: heart, coin, stars, infinity, badge
// [SECTION] small buttons: plus, close, pause, sound, music
// [SECTION] boosters: magic wand, shuffle, hint, undo
// [SECTION] menu: gift, lock, level stars
// [SECTION] mascot and effects
#include <cmath>
#include <numbers>

#include "scenes/art/ArtRecipes.h"
#include "scenes/art/SuitShape.h"

namespace scenes::art {

namespace {

// Draws the table's icons, buttons, mascot and effects as cairo vector pictures and lists them as
// named recipes. The list at the end is the way in: an entry points at a painter directly, or
// through a lambda that fixes an extra choice such as lit or unlit. Painters take their
// proportions from the width and height they are given and work from back to front, so the order
// of calls is the layering. The cairo context is their only shared state: path, colour, line
// width, caps and joins carry over between steps, so a new shape normally starts by clearing the
// path.
constexpr double kPi = std::numbers::pi;

// Used by the pause button and by the sound and music buttons while they are on; the muted grey
// below replaces it when they are off.
const Rgba kButtonBlue = palette::kBlue;
const Rgba kMutedGrey = Hex(0x8C96A3);
// Black at partial opacity, so the edge of a white symbol darkens whatever disc colour lies
// beneath it and one constant serves the green, red, blue and grey buttons.
const Rgba kIconOutline = Hex(0x000000, 0.28);

// Discards the current path before adding its ellipse, so a caller must finish filling and
// stroking its own shape first.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double turn, double alpha) {
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, rx, ry, turn);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// [SECTION] counters ---------------------------------------------------------------------------

void PaintHeart(cairo_t* cr, double w, double h) {
  // The heart takes 86% of the shorter side, which leaves room for the outline and shadow. At 128
  // by 128 it is about 110 tall and centred at y 66, so it runs from roughly 11 to 121.
  const double size = std::min(w, h) * 0.86;
  const double cx = w / 2;
  const double cy = h / 2 + 2;
  SoftShadow(
      cr, [&](double grow) { AppendSuit(cr, kHeart, cx, cy + 2, size + grow * 1.5); }, 0, 2, 0.3, 3);
  cairo_new_path(cr);
  AppendSuit(cr, kHeart, cx, cy, size);
  // The gradient ends match the top and bottom of the suit path, which is centred on cy and size
  // tall. The fill has to leave the path in place, because the stroke below outlines the same
  // heart.
  FillVertical(cr, cy - size / 2, cy + size / 2, Hex(0xFF6F7B), Hex(0xD01A33));
  SetColour(cr, Hex(0x8E0E20));
  cairo_set_line_width(cr, size * 0.035);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Highlight(cr, cx - size * 0.22, cy - size * 0.22, size * 0.12, size * 0.07, -0.6, 0.7);
}

// Builds the coin from two discs of the same radius. The darker one sits 0.08 r lower and shows as
// a crescent under the face, which reads as thickness. At 128 by 128, r is about 56 and the
// crescent about 4.5 pixels deep.
void PaintCoin(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.44;
  const double cx = w / 2;
  const double cy = h / 2 - r * 0.04;
  SoftShadow(
      cr, [&](double grow) { CirclePath(cr, cx, cy + r * 0.08, r + grow); }, 0, 2, 0.3, 3);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy + r * 0.08, r);
  SetColour(cr, palette::kGoldDark);
  cairo_fill(cr);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, r);
  // The inner circle is moved up and left so the light seems to come from there. The outer one is
  // slightly larger than the face (1.05 r), so the gradient still has colour to give at the rim.
  cairo_pattern_t* shine = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgb(shine, 0, 1.0, 0.95, 0.62);
  cairo_pattern_add_color_stop_rgb(shine, 0.5, palette::kGold.r, palette::kGold.g, palette::kGold.b);
  cairo_pattern_add_color_stop_rgb(shine, 1, palette::kGoldDark.r, palette::kGoldDark.g, palette::kGoldDark.b);
  cairo_set_source(cr, shine);
  // Keeps the circle for the dark outline stroked a few lines below; a plain fill would clear it
  // and the stroke would draw nothing.
  cairo_fill_preserve(cr);
  // Drops only this function's reference. The context holds its own for as long as the pattern is
  // its source.
  cairo_pattern_destroy(shine);
  SetColour(cr, Darker(palette::kGoldDark, 0.2));
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  // Engraved inner ring and star.
  cairo_new_path(cr);
  // The pale ring goes down first, one pixel low, and the dark ring then covers all but its lower
  // edge. That thin light line makes the ring look cut into the metal. The star below uses the
  // same trick with a 1.5 pixel offset, so the pale copy must stay first in both pairs.
  CirclePath(cr, cx, cy + 1, r * 0.74);
  SetColour(cr, WithAlpha(palette::kGoldLight, 0.9));
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, r * 0.74);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  cairo_new_path(cr);
  StarPath(cr, cx, cy + r * 0.05 + 1.5, r * 0.46, r * 0.2, 5, 0);
  SetColour(cr, WithAlpha(palette::kGoldLight, 0.9));
  cairo_fill(cr);
  cairo_new_path(cr);
  StarPath(cr, cx, cy + r * 0.05, r * 0.46, r * 0.2, 5, 0);
  SetColour(cr, Darker(palette::kGold, 0.12));
  cairo_fill(cr);
  Highlight(cr, cx - r * 0.42, cy - r * 0.45, r * 0.2, r * 0.1, -0.7, 0.55);
}

// Fixes the star's proportions in one place, so the shadow and the body in PaintStar differ only
// in radius and position.
void StarShape(cairo_t* cr, double cx, double cy, double r) { StarPath(cr, cx, cy, r, r * 0.48, 5, 0); }

// Takes a centre and radius rather than a picture size, so the single star icons and the rows of
// three share it. The lit flag changes only colours and gloss strength; the outline geometry is
// identical, so the two states can be swapped without a visible jump.
void PaintStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
  const Rgba outline = lit ? Hex(0xB8650A) : Hex(0x3E4650);
  const Rgba top = lit ? Hex(0xFFE46B) : Hex(0xA3ACB8);
  const Rgba bottom = lit ? Hex(0xF7A91B) : Hex(0x6E7784);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SoftShadow(
      cr, [&](double grow) { StarShape(cr, cx, cy + r * 0.05, r + grow); }, 0, r * 0.04, 0.3, 3);
  cairo_new_path(cr);
  StarShape(cr, cx, cy, r * 0.92);
  SetColour(cr, outline);
  // The stroke is centred on the path, so half of it, 0.1 r, falls inside the star and is covered
  // by the fill that follows. Stroking after the fill would thin the coloured area instead.
  cairo_set_line_width(cr, r * 0.2);
  cairo_stroke_preserve(cr);
  // The lower tips of an upright five-pointed star lie about 0.81 r below its centre, so the
  // gradient ends at 0.8 r rather than at r.
  FillVertical(cr, cy - r, cy + r * 0.8, top, bottom);
  cairo_save(cr);
  // Turns the star path, still current after the stroke and fill, into a clip so the gloss cannot
  // spill past the points. The surrounding save and restore keep that clip from limiting later
  // drawing, such as the next star in a row.
  cairo_clip(cr);
  Gloss(cr, cx - r, cy - r, 2 * r, r * 0.95, lit ? 0.5 : 0.25);
  cairo_restore(cr);
}

// Traces the curve around the centre and strokes it as one closed line. It passes through the
// centre where the cosine is zero, at steps 24 and 72, which gives the crossing of the two loops.
void PaintInfinity(cairo_t* cr, double w, double h) {
  const double a = w * 0.36;
  const double cx = w / 2;
  const double cy = h / 2;
  cairo_new_path(cr);
  // Lemniscate of Bernoulli, sampled finely enough to look smooth at any on-screen size.
  for (int i = 0; i <= 96; ++i) {
    const double t = 2 * kPi * i / 96;
    // Stays between 1 and 2, so the divisions below are well defined at every step.
    const double d = 1 + std::sin(t) * std::sin(t);
    // The first call has no current point, and cairo then treats it as a move. The factor 1.25
    // stretches the curve vertically: with a width of 128, a is about 46 and the loops reach about
    // 20 above and below the centre instead of 16.
    cairo_line_to(cr, cx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d * 1.25);
  }
  // The last sample repeats the first, and closing turns that spot into a join instead of two
  // loose line ends.
  cairo_close_path(cr);
  OutlinedStroke(cr, h * 0.16, palette::kWhite, Hex(0xB3122A), h * 0.05);
}

void PaintBadge(cairo_t* cr, double w, double h) {
  // The 3 pixel margin holds the outer half of the white rim. At 56 by 56, r is 25 and the rim is
  // 4 wide, so it reaches 27 of the 28 available.
  const double r = std::min(w, h) / 2 - 3;
  SoftShadow(
      cr, [&](double grow) { CirclePath(cr, w / 2, h / 2 + 1, r + grow); }, 0, 1, 0.3, 2);
  cairo_new_path(cr);
  CirclePath(cr, w / 2, h / 2, r);
  FillVertical(cr, h / 2 - r, h / 2 + r, Hex(0xFF5A55), Hex(0xD11F2C));
  SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
}

// [SECTION] small buttons ------------------------------------------------------------------------

double DiscRadius(double w, double h) { return std::min(w, h) * 0.44; }

void PaintPlus(cairo_t* cr, double w, double h) {
  const double r = DiscRadius(w, h);
  const double cx = w / 2;
  // The disc sits 2 pixels above the middle, leaving slightly more room beneath it. The other
  // small buttons use the same shift, so they line up when placed side by side.
  const double cy = h / 2 - 2;
  GlossyDisc(cr, cx, cy, r, palette::kGreen);
  cairo_new_path(cr);
  // Both bars go into one path and are stroked together, so the plus gets a single outline with no
  // seam where they cross.
  cairo_move_to(cr, cx - r * 0.48, cy);
  cairo_line_to(cr, cx + r * 0.48, cy);
  cairo_move_to(cr, cx, cy - r * 0.48);
  cairo_line_to(cr, cx, cy + r * 0.48);
  OutlinedStroke(cr, r * 0.3, palette::kWhite, kIconOutline, r * 0.05);
}

void PaintClose(cairo_t* cr, double w, double h) {
  const double r = DiscRadius(w, h);
  const double cx = w / 2;
  const double cy = h / 2 - 2;
  GlossyDisc(cr, cx, cy, r, palette::kButtonRed);
  // Offset along each axis, so an arm is k times the square root of 2 long from the centre, about
  // 0.51 r. That is close to the 0.48 r arms of the plus and keeps the two symbols similar in
  // weight.
  const double k = r * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  OutlinedStroke(cr, r * 0.26, palette::kWhite, kIconOutline, r * 0.05);
}

void PaintPause(cairo_t* cr, double w, double h) {
  const double r = DiscRadius(w, h);
  const double cx = w / 2;
  const double cy = h / 2 - 2;
  GlossyDisc(cr, cx, cy, r, kButtonBlue);
  cairo_new_path(cr);
  // The bars mirror each other about cx, spanning 0.12 r to 0.38 r on either side with a gap of
  // 0.24 r. Both must be in the path before the stroke and fill, which treat them as one symbol.
  RoundedRect(cr, cx - r * 0.38, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.08);
  RoundedRect(cr, cx + r * 0.12, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.08);
  SetColour(cr, kIconOutline);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke_preserve(cr);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

void Speaker(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.2);
  cairo_line_to(cr, cx - r * 0.3, cy - r * 0.2);
  cairo_line_to(cr, cx + r * 0.02, cy - r * 0.46);
  cairo_line_to(cr, cx + r * 0.02, cy + r * 0.46);
  cairo_line_to(cr, cx - r * 0.3, cy + r * 0.2);
  cairo_line_to(cr, cx - r * 0.55, cy + r * 0.2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kIconOutline);
  cairo_set_line_width(cr, r * 0.12);
  cairo_stroke_preserve(cr);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

// The same crossing strokes as the close button, but red with a white edge, which keeps it
// readable on the grey disc. The edge scales with the stroke width, not with k.
void MuteCross(cairo_t* cr, double cx, double cy, double k, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  OutlinedStroke(cr, width, Hex(0xFF4D4D), palette::kWhite, width * 0.35);
}

void PaintSound(cairo_t* cr, double w, double h, bool on) {
  const double r = DiscRadius(w, h);
  // Moves the symbol slightly left so speaker and waves together look centred. The disc itself is
  // still drawn at w / 2, so use cx only for the parts of the symbol.
  const double cx = w / 2 - r * 0.06;
  const double cy = h / 2 - 2;
  GlossyDisc(cr, w / 2, cy, r, on ? kButtonBlue : kMutedGrey);
  Speaker(cr, cx - r * 0.08, cy, r);
  // The cross takes the place of the waves, hence the early return: drawing both would put them on
  // top of each other to the right of the speaker.
  if (!on) {
    MuteCross(cr, cx + r * 0.42, cy, r * 0.17, r * 0.12);
    return;
  }
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down, so a range from minus to plus 45
  // degrees opens to the right.
  cairo_arc(cr, cx, cy, r * 0.3, -kPi / 4, kPi / 4);
  // Without a new sub path, cairo would join the end of the first arc to the start of the second
  // with a straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.55, -kPi / 3.6, kPi / 3.6);
  OutlinedStroke(cr, r * 0.11, palette::kWhite, kIconOutline, r * 0.04);
}

// Assembles two tilted heads, two stems and a slanted beam as overlapping pieces of one path. The
// outline is stroked before the fill, so the white then hides the edges that run through the
// overlaps and the note reads as one shape.
void Note(cairo_t* cr, double cx, double cy, double r) {
  const double head = r * 0.17;
  const double left = cx - r * 0.3;
  const double right = cx + r * 0.3;
  const double base = cy + r * 0.3;
  const double top = cy - r * 0.42;
  cairo_new_path(cr);
  for (const double x : {left, right}) {
    EllipsePath(cr, x - head * 0.75, base, head * 1.25, head * 0.92, -0.45);
  }
  const double stem = r * 0.1;
  // The stem is pushed right by 0.35 of a head, while the head's centre lies left of x, so the
  // stem rises from the head's right side. The beam corners below repeat this offset and must
  // change along with it.
  cairo_rectangle(cr, left - stem / 2 + head * 0.35, top, stem, base - top);
  cairo_rectangle(cr, right - stem / 2 + head * 0.35, top, stem, base - top);
  cairo_move_to(cr, left - stem / 2 + head * 0.35, top);
  cairo_line_to(cr, right + stem / 2 + head * 0.35, top - r * 0.04);
  cairo_line_to(cr, right + stem / 2 + head * 0.35, top + r * 0.16);
  cairo_line_to(cr, left - stem / 2 + head * 0.35, top + r * 0.2);
  cairo_close_path(cr);
  SetColour(cr, kIconOutline);
  cairo_set_line_width(cr, r * 0.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

void PaintMusic(cairo_t* cr, double w, double h, bool on) {
  const double r = DiscRadius(w, h);
  const double cy = h / 2 - 2;
  GlossyDisc(cr, w / 2, cy, r, on ? kButtonBlue : kMutedGrey);
  Note(cr, w / 2, cy, r);
  // Unlike the sound button, nothing is left out when off: the whole note stays and a diagonal
  // slash goes over it, so this has to follow the call to Note.
  if (!on) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - r * 0.55, cy - r * 0.55);
    cairo_line_to(cr, w / 2 + r * 0.55, cy + r * 0.55);
    OutlinedStroke(cr, r * 0.12, Hex(0xFF4D4D), palette::kWhite, r * 0.045);
  }
}

// [SECTION] boosters -------------------------------------------------------------------------------

struct BoosterDisc {
  double cx;
  double cy;
  double r;
};

// Paints the background disc and returns where it landed, so the booster symbols are placed
// relative to the disc and not to the picture. For 180 by 180 that is a centre of (90, 87) and a
// radius of about 77. It has to run before the symbol, which it would otherwise cover.
BoosterDisc BoosterBase(cairo_t* cr, double w, double h, Rgba colour) {
  const BoosterDisc disc{w / 2, h / 2 - 3, std::min(w, h) * 0.43};
  GlossyDisc(cr, disc.cx, disc.cy, disc.r, colour);
  return disc;
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points sit at the same spot near the centre, which pulls the side inwards. Its
  // middle passes 0.215 r from each axis, where a straight side would pass at 0.5 r, and so the
  // tips become long and thin. The other three sides mirror it.
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void PaintMagic(cairo_t* cr, double w, double h) {
  const BoosterDisc d = BoosterBase(cr, w, h, palette::kPurple);
  // The wand lies on a 45 degree diagonal through the disc's centre, since the x and y offsets are
  // equal at both ends. The tip and the large sparkle use equal offsets too, which keeps them on
  // that line.
  const double x0 = d.cx - d.r * 0.48;
  const double y0 = d.cy + d.r * 0.48;
  const double x1 = d.cx + d.r * 0.22;
  const double y1 = d.cy - d.r * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  OutlinedStroke(cr, d.r * 0.17, Hex(0x2A1F3D), palette::kWhite, d.r * 0.035);
  // White tip of the wand.
  cairo_new_path(cr);
  cairo_move_to(cr, x1 - d.r * 0.13, y1 + d.r * 0.13);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, palette::kWhite);
  // Matches the width of the wand's inner stroke, so the white tip covers the dark shaft exactly
  // and leaves its outline showing.
  cairo_set_line_width(cr, d.r * 0.17);
  cairo_stroke(cr);
  Sparkle(cr, x1 + d.r * 0.16, y1 - d.r * 0.16, d.r * 0.34, palette::kGoldLight);
  Sparkle(cr, d.cx - d.r * 0.38, d.cy - d.r * 0.3, d.r * 0.16, palette::kWhite);
  Sparkle(cr, d.cx + d.r * 0.45, d.cy + d.r * 0.22, d.r * 0.14, palette::kGoldLight);
}

// Appends a head to the current path and leaves clearing, stroking and filling to the caller, so
// several heads can share one path. It is built with the tip at the origin and the body towards
// negative x: angle 0 points right and kPi points left.
void ArrowHead(cairo_t* cr, double tipX, double tipY, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, -size, -size * 0.72);
  cairo_line_to(cr, -size * 0.78, 0);
  cairo_line_to(cr, -size, size * 0.72);
  cairo_close_path(cr);
  // Restoring undoes the translation and rotation but not the path. Cairo converts points as they
  // are added and does not save the path with the state, so the head stays where it was placed.
  cairo_restore(cr);
}

void PaintShuffle(cairo_t* cr, double w, double h) {
  const BoosterDisc d = BoosterBase(cr, w, h, Hex(0xF08A24));
  const double left = d.cx - d.r * 0.55;
  const double right = d.cx + d.r * 0.35;
  const double top = d.cy - d.r * 0.3;
  const double bottom = d.cy + d.r * 0.3;
  const double line = d.r * 0.13;
  const Rgba outline = Hex(0x8A3F00, 0.55);
  auto crossing = [&](double fromY, double toY) {
    cairo_move_to(cr, left, fromY);
    // Both control points share one x and take the height of their own end, so the line leaves and
    // arrives horizontally. The two curves meet at the disc's middle height, about 0.06 r left of
    // its centre.
    cairo_curve_to(cr, d.cx - d.r * 0.05, fromY, d.cx - d.r * 0.05, toY, right, toY);
  };
  auto heads = [&]() {
    // The tip lies at 0.57 r and the notch 0.78 of the head size behind it, at about 0.336 r. The
    // line ends at 0.35 r, just inside the notch, so head and shaft join without a gap.
    ArrowHead(cr, right + d.r * 0.22, top, 0, d.r * 0.3);
    ArrowHead(cr, right + d.r * 0.22, bottom, 0, d.r * 0.3);
  };
  // Outline pass for both arrows, then the white pass, so the crossing stays clean.
  cairo_new_path(cr);
  crossing(bottom, top);
  crossing(top, bottom);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, outline);
  cairo_set_line_width(cr, line + d.r * 0.08);
  cairo_stroke(cr);
  cairo_new_path(cr);
  heads();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, d.r * 0.08);
  // Still uses the outline colour set for the curves above; only the width has changed.
  cairo_stroke(cr);
  cairo_new_path(cr);
  crossing(bottom, top);
  SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_new_path(cr);
  crossing(top, bottom);
  // Repeats the outline of the second curve over the white of the first, so at the crossing it
  // appears to pass on top. Preserving the path lets the white stroke follow the same line.
  SetColour(cr, outline);
  cairo_set_line_width(cr, line + d.r * 0.08);
  cairo_stroke_preserve(cr);
  SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_new_path(cr);
  heads();
  // Filled with the white left from the last stroke. Heads come last so they cover the ends of
  // both lines.
  cairo_fill(cr);
}

void PaintHint(cairo_t* cr, double w, double h) {
  const BoosterDisc d = BoosterBase(cr, w, h, Hex(0x2FA84F));
  const double cx = d.cx;
  const double bulbY = d.cy - d.r * 0.16;
  const double br = d.r * 0.36;
  // Glow rays.
  cairo_new_path(cr);
  for (int i = 0; i < 7; ++i) {
    // Seven rays at 30 degree steps from -180 to 0 degrees. Negative angles point up on screen, so
    // they fan over the top half of the bulb and leave the socket clear.
    const double a = -kPi + i * kPi / 6;
    cairo_move_to(cr, cx + std::cos(a) * br * 1.35, bulbY + std::sin(a) * br * 1.35);
    cairo_line_to(cr, cx + std::cos(a) * br * 1.7, bulbY + std::sin(a) * br * 1.7);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Hex(0xFFF3A6));
  cairo_set_line_width(cr, d.r * 0.07);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // Runs clockwise over the top from about 140 to 400 degrees, leaving the bottom open. The curves
  // that follow narrow that opening to a neck 0.9 br wide, ending at 1.35 br, exactly where the
  // screw base begins.
  cairo_arc(cr, cx, bulbY, br, kPi * 0.78, kPi * 2.22);
  cairo_curve_to(cr, cx + br * 0.6, bulbY + br * 0.95, cx + br * 0.45, bulbY + br * 1.1, cx + br * 0.45,
                 bulbY + br * 1.35);
  cairo_line_to(cr, cx - br * 0.45, bulbY + br * 1.35);
  cairo_curve_to(cr, cx - br * 0.45, bulbY + br * 1.1, cx - br * 0.6, bulbY + br * 0.95, cx - br * 0.62,
                 bulbY + br * 0.62);
  cairo_close_path(cr);
  FillRadial(cr, cx - br * 0.25, bulbY - br * 0.3, br * 1.6, Hex(0xFFFBD8), Hex(0xFFC72C));
  SetColour(cr, Hex(0xB07800));
  cairo_set_line_width(cr, d.r * 0.045);
  cairo_stroke(cr);
  Highlight(cr, cx - br * 0.38, bulbY - br * 0.35, br * 0.2, br * 0.12, -0.8, 0.9);
  // Screw base.
  cairo_new_path(cr);
  RoundedRect(cr, cx - br * 0.5, bulbY + br * 1.35, br, br * 0.5, br * 0.12);
  FillVertical(cr, bulbY + br * 1.35, bulbY + br * 1.85, Hex(0xE4E8EE), Hex(0x8D96A3));
  SetColour(cr, Hex(0x4B5563));
  cairo_set_line_width(cr, d.r * 0.035);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The groove lies halfway down the base, which spans 1.35 to 1.85 br. Its stroke reuses the
  // colour and width of the base's outline.
  cairo_move_to(cr, cx - br * 0.45, bulbY + br * 1.6);
  cairo_line_to(cr, cx + br * 0.45, bulbY + br * 1.6);
  cairo_stroke(cr);
}

void PaintUndo(cairo_t* cr, double w, double h) {
  const BoosterDisc d = BoosterBase(cr, w, h, Hex(0x2F86E8));
  const double r = d.r * 0.3;
  // The symbol's centre is right of the disc's to make up for the arrow head on the left: the tip
  // ends 0.52 disc radii left of the middle and the bend, with half its line, 0.48 right of it.
  const double cx = d.cx + d.r * 0.1;
  const double cy = d.cy + d.r * 0.05;
  const double line = d.r * 0.16;
  auto arrow = [&]() {
    cairo_move_to(cr, cx - d.r * 0.3, cy - r);
    cairo_line_to(cr, cx, cy - r);
    // Goes clockwise from the top to the bottom of the circle, so the bend bulges to the right and
    // links the upper arm to the lower one.
    cairo_arc(cr, cx, cy, r, -kPi / 2, kPi / 2);
    cairo_line_to(cr, cx - d.r * 0.35, cy + r);
  };
  cairo_new_path(cr);
  arrow();
  OutlinedStroke(cr, line, palette::kWhite, Hex(0x0B3D7A, 0.55), d.r * 0.04);
  cairo_new_path(cr);
  // Points left from the upper arm. It is drawn after the line so that the head covers the arm's
  // end.
  ArrowHead(cr, cx - d.r * 0.62, cy - r, kPi, d.r * 0.36);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0x0B3D7A, 0.55));
  cairo_set_line_width(cr, d.r * 0.08);
  cairo_stroke_preserve(cr);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

// [SECTION] menu ---------------------------------------------------------------------------------------

void PaintGift(cairo_t* cr, double w, double h) {
  const Rgba red = Hex(0xE5393F);
  // The side margins and width add up to w (0.16 + 0.68 + 0.16), which centres the box. The lid
  // ends at 0.49 h while the box starts at 0.46 h, and this overlap hides the box's top edge.
  // Corner radii and line widths here are fixed pixels, so they do not scale with the picture.
  const double bx = w * 0.16;
  const double bw = w * 0.68;
  const double by = h * 0.46;
  const double bh = h * 0.44;
  const double lidY = h * 0.34;
  const double lidH = h * 0.15;
  const double ribbon = w * 0.13;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, bx - grow, by, bw + 2 * grow, bh + grow, 8); }, 0, 3, 0.3, 3);
  cairo_new_path(cr);
  RoundedRect(cr, bx, by, bw, bh, 8);
  FillVertical(cr, by, by + bh, red, Darker(red, 0.25));
  SetColour(cr, Darker(red, 0.45));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The bow: two loops swept up and out from the knot, each with a shaded eye.
  const double knotY = lidY - h * 0.01;
  for (const double side : {-1.0, 1.0}) {
    // Adds one loop that starts and ends at the knot. The side flips it left or right, and k
    // scales its reach: 1.0 gives the ribbon, 0.55 the smaller dark eye inside it.
    auto loop = [&](double k) {
      const double cx = w / 2;
      cairo_new_path(cr);
      cairo_move_to(cr, cx, knotY);
      cairo_curve_to(cr, cx + side * w * 0.02 * k, knotY - h * 0.24 * k, cx + side * w * 0.34 * k, knotY - h * 0.26 * k,
                     cx + side * w * 0.31 * k, knotY - h * 0.07 * k);
      cairo_curve_to(cr, cx + side * w * 0.29 * k, knotY + h * 0.01, cx + side * w * 0.12 * k, knotY + h * 0.01, cx,
                     knotY);
      cairo_close_path(cr);
    };
    loop(1.0);
    FillVertical(cr, lidY - h * 0.26, lidY, palette::kGoldLight, palette::kGold);
    SetColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    loop(0.55);
    SetColour(cr, WithAlpha(palette::kGoldDark, 0.55));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  RoundedRect(cr, bx - w * 0.04, lidY, bw + w * 0.08, lidH, 7);
  FillVertical(cr, lidY, lidY + lidH, Lighter(red, 0.25), red);
  SetColour(cr, Darker(red, 0.45));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // One strip from the top of the lid to the bottom of the box, painted after both so it crosses
  // them without a break at the seam.
  cairo_rectangle(cr, w / 2 - ribbon / 2, lidY, ribbon, by + bh - lidY);
  FillVertical(cr, lidY, by + bh, palette::kGoldLight, palette::kGold);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The knot comes after the bow and ribbon to hide where they meet. Its outline keeps the 2 pixel
  // width set for the ribbon.
  CirclePath(cr, w / 2, lidY - h * 0.02, w * 0.065);
  FillVertical(cr, lidY - h * 0.09, lidY + h * 0.05, palette::kGoldLight, palette::kGold);
  SetColour(cr, palette::kGoldDark);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  // Repeats the lid's rectangle as the clip, so the gloss follows its rounded corners. Any change
  // to the lid's shape has to be made here as well.
  RoundedRect(cr, bx - w * 0.04, lidY, bw + w * 0.08, lidH, 7);
  cairo_clip(cr);
  Gloss(cr, 0, lidY, w, lidH * 0.5, 0.35);
  cairo_restore(cr);
}

void PaintLock(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double bodyY = h * 0.44;
  const double bodyH = h * 0.48;
  const double bodyW = w * 0.74;
  const double shackleR = w * 0.25;
  cairo_new_path(cr);
  // The legs reach 4 pixels below the top of the body, which is painted later and hides their
  // ends. With the body first, the shackle would appear to lie in front of it.
  cairo_move_to(cr, cx - shackleR, bodyY + 4);
  cairo_line_to(cr, cx - shackleR, bodyY - h * 0.1);
  // From kPi to twice that is the upper half of the circle, travelled left to right, so it
  // continues the left leg and leads into the right one.
  cairo_arc(cr, cx, bodyY - h * 0.1, shackleR, kPi, 2 * kPi);
  cairo_line_to(cr, cx + shackleR, bodyY + 4);
  OutlinedStroke(cr, w * 0.11, Hex(0xCDD3DB), Hex(0x4B5563), w * 0.03);
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, cx - bodyW / 2 - grow, bodyY, bodyW + 2 * grow, bodyH + grow, 12); }, 0, 2,
      0.3, 3);
  cairo_new_path(cr);
  RoundedRect(cr, cx - bodyW / 2, bodyY, bodyW, bodyH, 12);
  FillVertical(cr, bodyY, bodyY + bodyH, palette::kGoldLight, palette::kGoldDark);
  SetColour(cr, Darker(palette::kGoldDark, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  CirclePath(cr, cx, bodyY + bodyH * 0.4, w * 0.085);
  // The slot starts inside the circle and widens downwards. At 96 by 120 the circle reaches y 84
  // and the slot starts near 79, so the two fill as one keyhole.
  cairo_move_to(cr, cx - w * 0.04, bodyY + bodyH * 0.45);
  cairo_line_to(cr, cx + w * 0.04, bodyY + bodyH * 0.45);
  cairo_line_to(cr, cx + w * 0.06, bodyY + bodyH * 0.78);
  cairo_line_to(cr, cx - w * 0.06, bodyY + bodyH * 0.78);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x5A3A08));
  cairo_fill(cr);
}

// Lights stars from left to right: 1 gives the left, 2 adds the raised middle one, 3 adds the
// right. The calls are not in that order, so the thresholds must stay with their positions. Zero
// or less leaves all three grey, and values above 3 look like 3.
void PaintLevelStars(cairo_t* cr, double w, double h, int lit) {
  const double r = h * 0.36;
  PaintStar(cr, w * 0.2, h * 0.6, r * 0.85, lit >= 1);
  PaintStar(cr, w * 0.8, h * 0.6, r * 0.85, lit >= 3);
  PaintStar(cr, w * 0.5, h * 0.45, r, lit >= 2);
}

// [SECTION] mascot and effects -----------------------------------------------------------------------

// The mascot in one of its coats: the body colour, with the feet a deeper shade of it.
void PaintMascot(cairo_t* cr, double w, double h, Rgba body) {
  const double s = std::min(w, h) / 300.0;
  // Everything below uses a 300 by 300 design grid, line widths included. The scale is not undone
  // here, so later drawing on the same context would be in grid units too. In a picture that is
  // not square, the figure keeps its shape and sits towards the top left.
  cairo_scale(cr, s, s);
  const Rgba ink = Hex(0x5A3310);
  // Ground shadow.
  cairo_new_path(cr);
  EllipsePath(cr, 150, 282, 88, 12);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  // Feet and arms sit behind the body.
  for (const double x : {112.0, 188.0}) {
    cairo_new_path(cr);
    EllipsePath(cr, x, 266, 30, 15);
    SetColour(cr, Darker(body, 0.18));
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (const double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // Multiplying both the offset and the tilt by side makes the arms mirror images about x 150.
    EllipsePath(cr, 150 + side * 112, 186, 17, 30, side * -0.5);
    SetColour(cr, Darker(body, 0.06));
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  CirclePath(cr, 150, 165, 108);
  // The outer circle has a radius of 118 against the body's 108, so the edge stops short of the
  // deepest shade. The small inner circle up and to the left places the light.
  cairo_pattern_t* shade = cairo_pattern_create_radial(118, 120, 20, 150, 165, 118);
  // Both shades are derived from the coat, so a new colour needs only a new recipe entry.
  const Rgba light = Mix(body, palette::kWhite, 0.5);
  const Rgba deep = Darker(body, 0.16);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.6, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A little crown: the mascot is the table's king.
  cairo_new_path(cr);
  cairo_move_to(cr, 118, 72);
  cairo_line_to(cr, 112, 36);
  cairo_line_to(cr, 134, 54);
  cairo_line_to(cr, 150, 28);
  cairo_line_to(cr, 166, 54);
  cairo_line_to(cr, 188, 36);
  cairo_line_to(cr, 182, 72);
  // Bends the base upwards to about y 67.5 in the middle. The body's top is at y 57, so the crown
  // overlaps the head and must be painted after it.
  cairo_curve_to(cr, 162, 66, 138, 66, 118, 72);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillVertical(cr, 28, 72, palette::kGoldLight, palette::kGold);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  AppendSuit(cr, kHeart, 150, 57, 14);
  SetColour(cr, palette::kRed);
  cairo_fill(cr);
  // Eyes.
  for (const double x : {114.0, 186.0}) {
    cairo_new_path(cr);
    EllipsePath(cr, x, 148, 25, 30);
    SetColour(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The pupils and their glints are shifted by the same amount in both eyes and not mirrored, so
    // the mascot looks to one side instead of going cross-eyed.
    CirclePath(cr, x + 5, 152, 14);
    SetColour(cr, Hex(0x2B1A0C));
    cairo_fill(cr);
    cairo_new_path(cr);
    CirclePath(cr, x + 10, 145, 5.5);
    CirclePath(cr, x, 158, 2.5);
    SetColour(cr, palette::kWhite);
    cairo_fill(cr);
  }
  for (const double x : {88.0, 212.0}) {
    cairo_new_path(cr);
    EllipsePath(cr, x, 192, 20, 12);
    // Partly transparent, so the shading of the coat shows through and the blush suits all the
    // body colours.
    SetColour(cr, Hex(0xFF6F7B, 0.45));
    cairo_fill(cr);
  }
  // Smile with a hint of tongue.
  cairo_new_path(cr);
  cairo_move_to(cr, 124, 194);
  // The lower lip dips to y 218 in the middle and the upper one to 198.5. The tongue spans 206 to
  // 218, so it rests on the bottom of the mouth; moving either curve means moving the tongue.
  cairo_curve_to(cr, 134, 226, 166, 226, 176, 194);
  cairo_curve_to(cr, 160, 200, 140, 200, 124, 194);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x7A2E16));
  cairo_fill_preserve(cr);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  EllipsePath(cr, 150, 212, 13, 6);
  SetColour(cr, Hex(0xFF7A8A));
  cairo_fill(cr);
}

void PaintFirework(cairo_t* cr, double w, double h) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.18, 1, 0.97, 0.75, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.82, 0.35, 0.45);
  // Fades to nothing at the edge of the largest circle that fits. Gradients extend their last
  // colour by default, so the corners stay transparent even though the paint call covers the whole
  // surface.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.2, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

void PaintSparkle(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r * 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.8);
  // Same colour as the centre with zero opacity, so the halo fades without changing hue.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // The points reach 0.95 r, well past the halo's 0.6 r, and the star is painted last to stay
  // sharp over the glow.
  Sparkle(cr, w / 2, h / 2, r * 0.95, palette::kWhite);
}

// [SECTION] target slots --------------------------------------------------------------------------

// The frame a level's target card sits in on the top bar: a dark inset well with a gold rim.
void PaintTargetSlot(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.16;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, 4 - grow, 6 - grow, w - 8 + 2 * grow, h - 10 + 2 * grow, r + grow); }, 0,
      2, 0.35, 3);
  cairo_new_path(cr);
  // Leaves 4 pixels at the top and sides but 6 below, giving the lowered shadow more room. At 120
  // by 150 the well runs from y 4 to 144, the same span as the gradient. The 4 pixel rim extends 2
  // pixels outwards.
  RoundedRect(cr, 4, 4, w - 8, h - 10, r);
  FillVertical(cr, 4, h - 6, Hex(0x0B2E1C), Hex(0x14472C));
  SetColour(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The collected mark over a slot: a green disc with a white tick.
void PaintTargetCheck(cairo_t* cr, double w, double h) {
  // The margin has to hold half the white rim: at 72 by 72, r is 32 and the rim about 4.5 wide, so
  // it ends near 34 of 36.
  const double r = std::min(w, h) / 2 - 4;
  SoftShadow(
      cr, [&](double grow) { CirclePath(cr, w / 2, h / 2 + 2, r + grow); }, 0, 2, 0.35, 3);
  cairo_new_path(cr);
  CirclePath(cr, w / 2, h / 2, r);
  FillVertical(cr, h / 2 - r, h / 2 + r, Hex(0x7EE06A), Hex(0x2E9A2A));
  SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, r * 0.14);
  cairo_stroke(cr);
  // The stroke above has already cleared the path, so the tick starts empty without a further
  // call. Its corners are shares of the picture, not of r, so they assume a roughly square size.
  cairo_move_to(cr, w * 0.30, h * 0.52);
  cairo_line_to(cr, w * 0.45, h * 0.67);
  cairo_line_to(cr, w * 0.72, h * 0.36);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  OutlinedStroke(cr, r * 0.24, palette::kWhite, Hex(0x1E6B1C), r * 0.08);
}

}  // namespace

// Builds a new list on each call. Painters that need only the context and size are named directly,
// while those with an extra argument are wrapped in a lambda that fixes it. This is how one
// painter yields several pictures, such as the four mascot coats.
std::vector<ArtRecipe> IconRecipes() {
  return {
      {"heart", 128, 128, 100.0f, PaintHeart},
      {"coin", 128, 128, 100.0f, PaintCoin},
      {"star_on", 128, 128, 100.0f,
       [](cairo_t* cr, double w, double h) { PaintStar(cr, w / 2, h / 2 + 2, w * 0.45, true); }},
      {"star_off", 128, 128, 100.0f,
       [](cairo_t* cr, double w, double h) { PaintStar(cr, w / 2, h / 2 + 2, w * 0.45, false); }},
      {"infinity", 128, 80, 100.0f, PaintInfinity},
      {"badge", 56, 56, 100.0f, PaintBadge},
      {"plus", 72, 72, 100.0f, PaintPlus},
      {"close", 96, 96, 100.0f, PaintClose},
      {"pause", 110, 110, 100.0f, PaintPause},
      {"sound_on", 110, 110, 100.0f, [](cairo_t* cr, double w, double h) { PaintSound(cr, w, h, true); }},
      {"sound_off", 110, 110, 100.0f, [](cairo_t* cr, double w, double h) { PaintSound(cr, w, h, false); }},
      {"music_on", 110, 110, 100.0f, [](cairo_t* cr, double w, double h) { PaintMusic(cr, w, h, true); }},
      {"music_off", 110, 110, 100.0f, [](cairo_t* cr, double w, double h) { PaintMusic(cr, w, h, false); }},
      {"booster_magic", 180, 180, 100.0f, PaintMagic},
      {"booster_shuffle", 180, 180, 100.0f, PaintShuffle},
      {"booster_hint", 180, 180, 100.0f, PaintHint},
      {"booster_undo", 180, 180, 100.0f, PaintUndo},
      {"gift", 160, 160, 100.0f, PaintGift},
      {"lock", 96, 120, 100.0f, PaintLock},
      {"level_stars_1", 160, 64, 100.0f, [](cairo_t* cr, double w, double h) { PaintLevelStars(cr, w, h, 1); }},
      {"level_stars_2", 160, 64, 100.0f, [](cairo_t* cr, double w, double h) { PaintLevelStars(cr, w, h, 2); }},
      {"level_stars_3", 160, 64, 100.0f, [](cairo_t* cr, double w, double h) { PaintLevelStars(cr, w, h, 3); }},
      {"mascot", 300, 300, 100.0f, [](cairo_t* cr, double w, double h) { PaintMascot(cr, w, h, Hex(0xFFC23D)); }},
      {"mascot_blue", 300, 300, 100.0f, [](cairo_t* cr, double w, double h) { PaintMascot(cr, w, h, Hex(0x5CC4F5)); }},
      {"mascot_pink", 300, 300, 100.0f, [](cairo_t* cr, double w, double h) { PaintMascot(cr, w, h, Hex(0xFF8DB6)); }},
      {"mascot_green", 300, 300, 100.0f, [](cairo_t* cr, double w, double h) { PaintMascot(cr, w, h, Hex(0x72DA7E)); }},
      {"firework", 128, 128, 100.0f, PaintFirework},
      {"sparkle", 64, 64, 100.0f, PaintSparkle},
      {"target_slot", 120, 150, 100.0f, PaintTargetSlot},
      {"target_check", 72, 72, 100.0f, PaintTargetCheck},
  };
}

}  // namespace scenes::art
