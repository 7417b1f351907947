/*
 * Paints playing cards with cairo: faces, the back, the small markers, and the outline and restart
 * mark of empty piles. PaintFace and PaintMarker stamp a blank card cached per thread and draw
 * rank and suit over it; PaintFace then chooses the ace, the pips or a court figure by value.
 * Positions are in pixels, measured from the centre of the card body or from a corner. The helpers
 * mostly start a new path, fill or stroke it and leave it empty, but colours and line settings
 * stay on the context, so each step sets the ones it depends on.
 */
#include "scenes/art/CardPainter.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "scenes/art/ArtCanvas.h"
#include "scenes/art/SuitShape.h"

namespace scenes::art {

namespace {

constexpr double kPi = std::numbers::pi;

// The card body sits inside the bitmap with room for its shadow below.
constexpr double kBodyX = 3;
// With a body 7 shorter than the bitmap, 2 pixels stay free above and 5 below, where the shadow
// falls.
constexpr double kBodyY = 2;
constexpr double kBodyW = kCardWidth - 6;
constexpr double kBodyH = kCardHeight - 7;
constexpr double kBodyRadius = 15;
// The centre of the body, not of the bitmap: vertically it lies 1.5 pixels above the bitmap's
// middle because the margins differ.
constexpr double kCentreX = kBodyX + kBodyW / 2;
constexpr double kCentreY = kBodyY + kBodyH / 2;

// Corner index: sized so rank and suit both show on the top quarter of a fanned card.
constexpr double kIndexX = 27;
// A centre height, not a baseline, as CentredText centres on the point it is given.
constexpr double kRankY = 24;
constexpr double kRankSize = 41;
constexpr double kIndexSuitY = 53;
constexpr double kIndexSuitSize = 24;

// Only the ace and the court cards have letters; every other value is written as its number, with
// no range check.
std::string RankText(int value) {
  switch (value) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(value);
  }
}

// The J is narrow and its hook drops below the baseline: it is drawn a little smaller and wider,
// its top level with the other ranks' tops (well clear of the card's edge, where a phone's
// scaling would merge it with the border), and its pip sits a few pixels lower.
constexpr double kJackRankSize = 36;
// kRankSize * 0.365 is about half a capital's height, so the other ranks' tops lie near 24 - 15 =
// 9. Adding half of the J's 34 pixels puts its centre at about 26 and its top at the same 9.
constexpr double kJackInkCentreY = kRankY - kRankSize * 0.365 + 17;  // the ink is 34 px tall
constexpr double kJackSuitDrop = 2;

// Horizontal scale only: the two digits of 10 are narrowed to 0.8 and the J is widened to 1.25.
double RankSqueeze(int value) {
  if (value == 10) return 0.8;
  return value == 11 ? 1.25 : 1.0;
}

// The J is centred by its own ink because its hook hangs below the baseline; cap-height centring
// would leave it sitting low.
TextAlign RankAlign(int value) { return value == 11 ? TextAlign::Ink : TextAlign::CapHeight; }

// The shadow grows sideways and down but not up: at grow 2 it is 1 pixel wider on each side and 1
// taller at the bottom, and the whole is moved down by 1.5. FillVertical keeps the path, so the
// edge stroke follows the same outline.
void CardBody(cairo_t* cr, double x, double y, double w, double h, double radius) {
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, x - grow * 0.5, y, w + grow, h + grow * 0.5, radius + grow); }, 0, 1.5,
      0.28, 3);
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, radius);
  FillVertical(cr, y, y + h, palette::kWhite, Hex(0xF6F6F3));
  SetColour(cr, palette::kCardEdge);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Destroying the context releases only its own reference; the surface lives on in the returned
// handle.
SurfaceHandle PaintBlank(int width, int height, double x, double y, double w, double h, double radius) {
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(surface.get());
  CardBody(cr, x, y, w, h, radius);
  cairo_destroy(cr);
  return surface;
}

// Every face starts from the same blank card, so its shadow and gradient are drawn once per
// painting thread (a shared source surface would be touched by several threads at once).
void StampCardBlank(cairo_t* cr) {
  thread_local const SurfaceHandle blank =
      PaintBlank(kCardWidth, kCardHeight, kBodyX, kBodyY, kBodyW, kBodyH, kBodyRadius);
  // The blank has the size of the face bitmap and its margins are already in it, so it is placed
  // at the origin.
  cairo_set_source_surface(cr, blank.get(), 0, 0);
  cairo_paint(cr);
}

// Markers keep a blank of their own, with a smaller radius and margins of 2 at the sides, 1 above
// and 4 below.
void StampMarkerBlank(cairo_t* cr) {
  thread_local const SurfaceHandle blank =
      PaintBlank(kMarkerWidth, kMarkerHeight, 2, 1, kMarkerWidth - 4, kMarkerHeight - 5, 10);
  cairo_set_source_surface(cr, blank.get(), 0, 0);
  cairo_paint(cr);
}

// Starts from an empty path, since AppendSuit adds to what is there and older outlines would be
// filled too.
void FillSuit(cairo_t* cr, int suit, double cx, double cy, double size, bool upsideDown) {
  cairo_new_path(cr);
  AppendSuit(cr, suit, cx, cy, size, upsideDown);
  SetColour(cr, SuitInk(suit));
  cairo_fill(cr);
}

void Index(cairo_t* cr, int suit, int value) {
  // CentredText draws with the current source, so the ink is set first; FillSuit sets its own.
  SetColour(cr, SuitInk(suit));
  const bool jack = value == 11;
  CentredText(cr, RankText(value), kIndexX, jack ? kJackInkCentreY : kRankY, jack ? kJackRankSize : kRankSize,
              RankSqueeze(value), RankAlign(value));
  FillSuit(cr, suit, kIndexX, kIndexSuitY + (jack ? kJackSuitDrop : 0.0), kIndexSuitSize, false);
}

void BothIndices(cairo_t* cr, int suit, int value) {
  Index(cr, suit, value);
  cairo_save(cr);
  // Moving by twice the centre and then turning by half a circle sends (x, y) to (2 * kCentreX -
  // x, 2 * kCentreY - y), so the same Index call draws the opposite corner upside down.
  cairo_translate(cr, 2 * kCentreX, 2 * kCentreY);
  cairo_rotate(cr, kPi);
  Index(cr, suit, value);
  cairo_restore(cr);
}

struct Pip {
  double column;  // -1 left, 0 centre, 1 right
  double row;     // 0 top .. 1 bottom
};

// The classic arrangements; pips below the middle are turned upside down.
const std::vector<Pip>& PipLayout(int value) {
  // Indexed directly by value, so only 0 to 10 may be passed; entry 0 is empty to keep index and
  // value equal. The table is built once and then only read, so painting threads can share it.
  static const std::array<std::vector<Pip>, 11> layouts = {{
      {},
      {{0, 0.5}},
      {{0, 0}, {0, 1}},
      {{0, 0}, {0, 0.5}, {0, 1}},
      {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
      {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}},
      {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
      {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
      {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}},
      {{-1, 0}, {1, 0}, {-1, 1.0 / 3}, {1, 1.0 / 3}, {0, 0.5}, {-1, 2.0 / 3}, {1, 2.0 / 3}, {-1, 1}, {1, 1}},
      {{-1, 0},
       {1, 0},
       {0, 1.0 / 6},
       {-1, 1.0 / 3},
       {1, 1.0 / 3},
       {-1, 2.0 / 3},
       {1, 2.0 / 3},
       {0, 5.0 / 6},
       {-1, 1},
       {1, 1}},
  }};
  return layouts[value];
}

// Rows map onto 82 pixels either side of the centre: row 0 is at kCentreY - 82, 0.25 at kCentreY -
// 41 and 0.5 on the centre. Nines and tens use smaller pips because their columns hold four.
void Pips(cairo_t* cr, int suit, int value) {
  const double size = value >= 9 ? 32 : 36;
  const double columnStep = 33;
  const double top = kCentreY - 82;
  const double span = 164;
  cairo_new_path(cr);
  for (const Pip& pip : PipLayout(value)) {
    const double y = top + pip.row * span;
    // The comparison is strict, so a pip exactly in the middle row stays upright. All pips gather
    // in one path and are filled together after the loop.
    AppendSuit(cr, suit, kCentreX + pip.column * columnStep, y, size, pip.row > 0.5);
  }
  SetColour(cr, SuitInk(suit));
  cairo_fill(cr);
}

void AcePip(cairo_t* cr, int suit) {
  const Rgba ink = SuitInk(suit);
  cairo_new_path(cr);
  CirclePath(cr, kCentreX, kCentreY, 62);
  SetColour(cr, WithAlpha(ink, 0.07));
  cairo_fill_preserve(cr);
  SetColour(cr, WithAlpha(palette::kGoldDark, 0.55));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  FillSuit(cr, suit, kCentreX, kCentreY + 2, 92, false);
  // A soft sheen keeps the big pip from looking like a flat stamp.
  cairo_save(cr);
  cairo_new_path(cr);
  AppendSuit(cr, suit, kCentreX, kCentreY + 2, 92, false);
  // cairo_clip uses up the path, which leaves it empty for the rectangle Gloss adds. The sheen
  // runs from 48 to 2 above the centre, so it fades out before the lower half.
  cairo_clip(cr);
  Gloss(cr, kCentreX - 50, kCentreY - 48, 100, 46, 0.22);
  cairo_restore(cr);
}

// --- court figures ---------------------------------------------------------------------------

void OutlinedFill(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1, Rgba line, double width) {
  // Relies on FillVertical keeping the path, so that the outline strokes the shape just filled;
  // that stroke then clears it.
  FillVertical(cr, y0, y1, top, bottom);
  SetColour(cr, line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Jewel(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, r);
  SetColour(cr, colour);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The highlight is offset up and to the left by 0.3 r. For r = 4.2 that is 1.26 pixels with a
  // radius of about 1.5, well inside the stone.
  CirclePath(cr, cx - r * 0.3, cy - r * 0.3, r * 0.35);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
}

// The crown fills a box of 66 x 44 centred on (cx, cy). Its outer tips lean 2 pixels out of the
// box and sit 8 below the middle one; the notches lie at 27 and 73 percent of the width, at half
// height.
void KingCrown(cairo_t* cr, double cx, double cy, Rgba ink) {
  const double w = 66;
  const double h = 44;
  const double x0 = cx - w / 2;
  const double y0 = cy - h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0 + h);
  cairo_line_to(cr, x0 - 2, y0 + 8);
  cairo_line_to(cr, x0 + w * 0.27, y0 + h * 0.5);
  cairo_line_to(cr, cx, y0);
  cairo_line_to(cr, x0 + w * 0.73, y0 + h * 0.5);
  cairo_line_to(cr, x0 + w + 2, y0 + 8);
  cairo_line_to(cr, x0 + w, y0 + h);
  cairo_close_path(cr);
  OutlinedFill(cr, palette::kGoldLight, palette::kGold, y0, y0 + h, ink, 2.2);
  cairo_new_path(cr);
  RoundedRect(cr, x0 - 1, y0 + h - 10, w + 2, 11, 3);
  OutlinedFill(cr, palette::kGold, palette::kGoldDark, y0 + h - 10, y0 + h, ink, 2.0);
  // x is a copy of cx for the middle tip, so the exact comparison holds. The middle jewel sits at
  // y0 - 2 and the outer ones at y0 + 6, each just above its tip.
  for (double x : {x0 - 2, cx, x0 + w + 2}) {
    Jewel(cr, x, (x == cx ? y0 : y0 + 8) - 2, 4.2, ink);
  }
  Jewel(cr, cx, y0 + h - 4.5, 3.4, ink);
  Jewel(cr, cx - 20, y0 + h - 4.5, 2.6, ink);
  Jewel(cr, cx + 20, y0 + h - 4.5, 2.6, ink);
}

void QueenTiara(cairo_t* cr, int suit, double cx, double cy, Rgba ink) {
  const double w = 62;
  const double h = 40;
  const double x0 = cx - w / 2;
  const double base = cy + h / 2;
  // Five tips on soft scallops: lower and rounder than the king's crown.
  const std::array<std::pair<double, double>, 5> tips = {
      {{x0, base - 22}, {x0 + w * 0.25, base - 28}, {cx, base - 36}, {x0 + w * 0.75, base - 28}, {x0 + w, base - 22}}};
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + 2, base);
  cairo_line_to(cr, tips[0].first, tips[0].second);
  for (size_t i = 1; i < tips.size(); ++i) {
    const double midX = (tips[i - 1].first + tips[i].first) / 2;
    // Both control points lie near the foot of the tiara, which pulls the line down between two
    // tips into a rounded scallop.
    cairo_curve_to(cr, midX - 4, base - 10, midX + 4, base - 10, tips[i].first, tips[i].second);
  }
  cairo_line_to(cr, x0 + w - 2, base);
  cairo_close_path(cr);
  OutlinedFill(cr, palette::kGoldLight, palette::kGold, base - h, base, ink, 2.2);
  cairo_new_path(cr);
  RoundedRect(cr, x0 - 1, base - 9, w + 2, 9, 3);
  OutlinedFill(cr, palette::kGold, palette::kGoldDark, base - 9, base, ink, 2.0);
  for (size_t i = 0; i < tips.size(); ++i) {
    // The middle tip gets no jewel, because the suit sign drawn below takes its place.
    if (i == 2) {
      continue;
    }
    Jewel(cr, tips[i].first, tips[i].second - 1, 3.6, palette::kWhite);
    // Jewel leaves no path behind, so the circle is built again for the ink ring that sets the
    // white stone off from the pale gold.
    cairo_new_path(cr);
    CirclePath(cr, tips[i].first, tips[i].second - 1, 3.6);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  AppendSuit(cr, suit, cx, base - 40, 15, false);
  SetColour(cr, ink);
  cairo_fill(cr);
  for (double x : {cx - 16, cx, cx + 16}) {
    Jewel(cr, x, base - 4.5, 2.6, ink);
  }
}

void JackShield(cairo_t* cr, int suit, double cx, double cy, Rgba ink) {
  const double w = 50;
  const double h = 52;
  const double x0 = cx - w / 2;
  const double y0 = cy - h / 2;
  // Builds the outline drawn in by inset pixels. It is used twice: at 0 for the gold shield and at
  // 6 for the ink-coloured field, which leaves a gold border around it.
  auto shield = [&](double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + inset, y0 + inset);
    cairo_line_to(cr, x0 + w - inset, y0 + inset);
    cairo_curve_to(cr, x0 + w - inset, y0 + h * 0.55, cx + w * 0.2, y0 + h * 0.85, cx, y0 + h - inset);
    cairo_curve_to(cr, cx - w * 0.2, y0 + h * 0.85, x0 + inset, y0 + h * 0.55, x0 + inset, y0 + inset);
    cairo_close_path(cr);
  };
  shield(0);
  OutlinedFill(cr, palette::kGoldLight, palette::kGold, y0, y0 + h, ink, 2.2);
  shield(6);
  OutlinedFill(cr, Lighter(ink, 0.15), ink, y0, y0 + h, Darker(palette::kGoldDark, 0.1), 1.2);
  cairo_new_path(cr);
  AppendSuit(cr, suit, cx, y0 + h * 0.42, 20, false);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

void CourtFigure(cairo_t* cr, int suit, int value) {
  const Rgba ink = SuitInk(suit);
  // The frame is 106 x 184 and these offsets are half of each, so it is centred on the card body.
  const double fx = kCentreX - 53;
  const double fy = kCentreY - 92;
  const double fw = 106;
  const double fh = 184;
  const Rgba tint = IsRedSuit(suit) ? Hex(0xFCEDE6) : Hex(0xE9EEF6);
  cairo_new_path(cr);
  RoundedRect(cr, fx, fy, fw, fh, 9);
  FillVertical(cr, fy, fy + fh, Lighter(tint, 0.5), tint);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, fx + 5, fy + 5, fw - 10, fh - 10, 6);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);

  // Pale gold canopy behind the motif.
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, fx + 5, fy + 5, fw - 10, fh - 10, 6);
  // The inner frame becomes the clip, so the canopy's plain rectangle gets rounded top corners and
  // stays inside the gold line. The restore lifts the clip before the motif, which may reach
  // outside.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, fx, fy, fw, 68);
  FillVertical(cr, fy, fy + 68, WithAlpha(palette::kGoldLight, 0.45), WithAlpha(palette::kGoldLight, 0.15));
  cairo_restore(cr);

  const double motifY = fy + 38;
  // Anything other than 13 or 12 is drawn as a jack; PaintFace calls this for 11 to 13 only.
  if (value == 13) {
    KingCrown(cr, kCentreX, motifY, ink);
  } else if (value == 12) {
    QueenTiara(cr, suit, kCentreX, motifY, ink);
  } else {
    JackShield(cr, suit, kCentreX, motifY, ink);
  }

  // Gold rule between the motif and the letter.
  cairo_new_path(cr);
  cairo_move_to(cr, fx + 5, fy + 68);
  cairo_line_to(cr, fx + fw - 5, fy + 68);
  SetColour(cr, WithAlpha(palette::kGoldDark, 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  const double letterY = fy + 107;
  // The letter is drawn twice: first in gold, 2 pixels right and down, then in ink on top, which
  // gives it a raised edge.
  SetColour(cr, WithAlpha(palette::kGold, 0.85));
  CentredText(cr, RankText(value), kCentreX + 2, letterY + 2, 62, 1.0, RankAlign(value));
  SetColour(cr, ink);
  CentredText(cr, RankText(value), kCentreX, letterY, 62, 1.0, RankAlign(value));
  FillSuit(cr, suit, kCentreX, fy + fh - 29, 30, false);
}

// --- back --------------------------------------------------------------------------------------

void Lattice(cairo_t* cr, double x, double y, double w, double h) {
  const double step = 17;
  cairo_new_path(cr);
  // The lines run at 45 degrees and move h sideways on their way down, so starting at -h is what
  // covers the lower left corner. They overshoot the box on both sides; the caller must have
  // clipped to it.
  for (double d = -h; d < w + h; d += step) {
    cairo_move_to(cr, x + d, y);
    cairo_line_to(cr, x + d + h, y + h);
    cairo_move_to(cr, x + d + h, y);
    cairo_line_to(cr, x + d, y + h);
  }
  SetColour(cr, WithAlpha(Hex(0x5B86E0), 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Small studs where the lines cross give the lattice its woven look.
  cairo_new_path(cr);
  const double half = step / 2;
  for (double cy = y; cy <= y + h + step; cy += half) {
    // Every second row is shifted by half a step. Adding 0.5 before the cast rounds to the nearest
    // row number: 17 pixels down is 17 / 8.5 = 2, an even row without a shift.
    const bool odd = static_cast<int>((cy - y) / half + 0.5) % 2 == 1;
    for (double cx = x + (odd ? half : 0); cx <= x + w + step; cx += step) {
      CirclePath(cr, cx, cy, 1.8);
    }
  }
  SetColour(cr, WithAlpha(Hex(0xBFD2FF), 0.55));
  cairo_fill(cr);
}

}  // namespace

void PaintFace(cairo_t* cr, int suit, int value) {
  // The blank comes first, so a value out of range still yields an empty card. The suit is not
  // checked here.
  StampCardBlank(cr);
  if (value < 1 || value > 13) {
    return;
  }
  BothIndices(cr, suit, value);
  if (value == 1) {
    AcePip(cr, suit);
  } else if (value <= 10) {
    Pips(cr, suit, value);
  } else {
    CourtFigure(cr, suit, value);
  }
}

void PaintBack(cairo_t* cr) {
  CardBody(cr, kBodyX, kBodyY, kBodyW, kBodyH, kBodyRadius);
  const double inset = 9;
  const double x = kBodyX + inset;
  const double y = kBodyY + inset;
  const double w = kBodyW - 2 * inset;
  const double h = kBodyH - 2 * inset;
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, kBodyRadius - 6);
  FillVertical(cr, y, y + h, palette::kBackBlue, palette::kBackBlueDark);
  cairo_save(cr);
  // FillVertical kept the rounded rectangle as the path, and it now serves as the clip for the
  // lattice and the shading.
  cairo_clip(cr);
  Lattice(cr, x, y, w, h);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Clear in the middle and darker outwards, which dims the lattice towards the edges and draws
  // the eye to the medallion.
  FillRadial(cr, kCentreX, kCentreY, h * 0.7, WithAlpha(palette::kBackBlueDark, 0), WithAlpha(Hex(0x0A1A40), 0.55));
  cairo_restore(cr);
  cairo_new_path(cr);
  RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, kBodyRadius - 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Medallion: a gold star in a white ring.
  cairo_new_path(cr);
  CirclePath(cr, kCentreX, kCentreY, 36);
  FillVertical(cr, kCentreY - 36, kCentreY + 36, Hex(0x2A5BC0), palette::kBackBlueDark);
  // The disc's path is still current, so the 4 pixel stroke lies on its edge and covers radii 34
  // to 38.
  SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  CirclePath(cr, kCentreX, kCentreY, 29);
  SetColour(cr, WithAlpha(palette::kGoldLight, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  StarPath(cr, kCentreX, kCentreY + 1, 22, 9.5, 5, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The star reaches from 21 above the centre to about 19 below it, so this range spans it with
  // almost the full gradient.
  FillVertical(cr, kCentreY - 22, kCentreY + 20, palette::kGoldLight, palette::kGold);
  SetColour(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A marker has a single rank above a single suit sign, both centred. The J keeps the common size
// and height here and differs only in its squeeze and alignment.
void PaintMarker(cairo_t* cr, int suit, int value) {
  StampMarkerBlank(cr);
  const double cx = kMarkerWidth / 2.0;
  SetColour(cr, SuitInk(suit));
  CentredText(cr, RankText(value), cx, 36, 44, RankSqueeze(value), RankAlign(value));
  FillSuit(cr, suit, cx, 83, 40, false);
}

// Only translucent black and white are used, so whatever lies behind the slot shows through. The
// second outline is 9 pixels further in, and its radius shrinks from 15 to 8 so the corners look
// parallel.
void PaintSlot(cairo_t* cr, double width, double height) {
  const double inset = 5;
  cairo_new_path(cr);
  RoundedRect(cr, inset, inset, width - 2 * inset, height - 2 * inset, kBodyRadius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.42);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, inset + 9, inset + 9, width - 2 * inset - 18, height - 2 * inset - 18, kBodyRadius - 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The ring runs clockwise from -63 to 243 degrees, as y points down, which leaves a gap of 54
// degrees centred on the top. The arrow head sits at the start of the arc and uses the same
// translucent white as the ring.
void PaintStockEmpty(cairo_t* cr, double width, double height) {
  // The stock's holder draws the pile outline under it. The turn-over mark: an open ring with an arrow head, the
  // stock's "start again".
  const double cx = width / 2;
  const double cy = height / 2;
  const double r = width * 0.24;
  const double start = -kPi * 0.35;
  const double end = kPi * 1.35;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, start, end);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.62);
  cairo_stroke(cr);
  // The head sits at the ring's open end and points along it.
  const double hx = cx + r * std::cos(start);
  const double hy = cy + r * std::sin(start);
  const double along = start - kPi / 2;  // the ring runs clockwise from its start, so back the other way
  const double size = 26;
  cairo_new_path(cr);
  // The tip lies 26 pixels ahead of the ring's end and the two back corners 23.4 away, each turned
  // about 112 degrees from the direction of travel.
  cairo_move_to(cr, hx + size * std::cos(along), hy + size * std::sin(along));
  cairo_line_to(cr, hx + size * 0.9 * std::cos(along + kPi * 0.62), hy + size * 0.9 * std::sin(along + kPi * 0.62));
  cairo_line_to(cr, hx + size * 0.9 * std::cos(along - kPi * 0.62), hy + size * 0.9 * std::sin(along - kPi * 0.62));
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is kept so that the 4 pixel stroke with round joins can soften the triangle's
  // corners.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace scenes::art
