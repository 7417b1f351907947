// The pictures of the title and the menu: the scenic backdrop, the card fan of the title, the
// big play button, the variant buttons, the home button, the empty stars of a level and the
// chapter banner of the level map.
#include <cmath>
#include <string>
#include <vector>

#include "scenes/art/ArtCanvas.h"
#include "scenes/art/ArtRecipes.h"
#include "scenes/art/SuitShape.h"

namespace scenes::art {

namespace {

// Draws scenery, cards, buttons, stars and bars as cairo vector art and hands them out through
// MenuRecipes, which pairs a name and a size with a painter. A painter receives the context plus
// width and height, and lays shapes from back to front, so later calls cover earlier ones. The
// small helpers draw one element at a given place, and the picture painters compose them. The
// shared state is the context's current path, source colour and line settings, so a fresh path is
// begun before unrelated shapes.
constexpr double kPi = 3.14159265358979323846;

// [SECTION] backdrop ---------------------------------------------------------------------------

void Hill(cairo_t* cr, double w, double h, double baseY, double amplitude, double phase, Rgba top, Rgba bottom) {
  // Traces a ridge from 49 points, then closes it down to the picture's bottom edge. Two sines of
  // 1.2 and 2.65 waves across the width are summed so the ridge doesn't look regular; phase makes
  // each hill differ.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  for (int i = 0; i <= 48; ++i) {
    const double x = w * i / 48.0;
    const double y = baseY - amplitude * std::sin(x / w * 2.4 * kPi + phase) -
                     amplitude * 0.35 * std::sin(x / w * 5.3 * kPi + phase * 1.7);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  // The ridge can rise at most 1.35 amplitudes above baseY, so a gradient starting at 1.4 begins
  // just above any crest.
  FillVertical(cr, baseY - amplitude * 1.4, h, top, bottom);
  cairo_new_path(cr);
}

void Cloud(cairo_t* cr, double cx, double cy, double size, double alpha) {
  // All three circles go into one path and are filled once. Separate fills would blend the
  // translucent white twice where the puffs overlap and show darker seams of opacity.
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, size);
  CirclePath(cr, cx - size * 0.9, cy + size * 0.3, size * 0.7);
  CirclePath(cr, cx + size * 0.95, cy + size * 0.25, size * 0.75);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// groundY is the foot of the trunk, and the tree rises 1.45 sizes above it.
void Tree(cairo_t* cr, double x, double groundY, double size) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - size * 0.08, groundY - size * 0.5, size * 0.16, size * 0.5);
  SetColour(cr, Hex(0x6B4423));
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    // Tiers run from the top down, each 0.3 sizes lower and wider than the last. Being 0.55 tall,
    // each covers the bottom 0.25 of the one above. The lowest ends 0.3 sizes above the ground and
    // so hides the top of the 0.5 trunk.
    const double top = groundY - size * (1.45 - k * 0.3);
    const double half = size * (0.32 + k * 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, top + size * 0.55);
    cairo_line_to(cr, x - half, top + size * 0.55);
    cairo_close_path(cr);
    FillVertical(cr, top, top + size * 0.55, Hex(0x3FA34D), Hex(0x1F6B33));
  }
}

void PaintMenuBackdrop(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h * 0.55, Hex(0x3E9BE0), Hex(0xBFE6FF));
  cairo_new_path(cr);
  // A low sun behind the hills.
  cairo_new_path(cr);
  CirclePath(cr, w * 0.74, h * 0.36, w * 0.3);
  // Both stops share one colour and differ only in alpha, so the halo fades into the sky without a
  // tinted rim.
  FillRadial(cr, w * 0.74, h * 0.36, w * 0.3, Hex(0xFFF6C8, 0.9), Hex(0xFFF6C8, 0.0));
  cairo_new_path(cr);
  CirclePath(cr, w * 0.74, h * 0.36, w * 0.07);
  SetColour(cr, Hex(0xFFF3B0));
  cairo_fill(cr);
  Cloud(cr, w * 0.2, h * 0.12, w * 0.06, 0.85);
  Cloud(cr, w * 0.7, h * 0.2, w * 0.05, 0.7);
  Cloud(cr, w * 0.45, h * 0.3, w * 0.04, 0.6);
  Hill(cr, w, h, h * 0.44, h * 0.03, 0.6, Hex(0x8FD18A), Hex(0x5BAF5E));
  Hill(cr, w, h, h * 0.55, h * 0.035, 2.1, Hex(0x6CC46A), Hex(0x3E9A4A));
  // The feet must lie below the second hill's ridge or the trees float. The tightest spot is x =
  // 0.3, where the ridge dips to about 0.574h, just above the feet at 0.58h; recheck this when
  // changing that hill's phase or amplitude.
  for (const double x : {0.12, 0.3, 0.82, 0.93}) Tree(cr, w * x, h * 0.58 + (x > 0.5 ? 8 : 0), w * 0.09);
  Hill(cr, w, h, h * 0.7, h * 0.03, 4.0, Hex(0x53B158), Hex(0x2F8A45));
  Hill(cr, w, h, h * 0.86, h * 0.025, 5.3, Hex(0x3F9E4C), Hex(0x22703A));
  // The front hill's ridge never sinks below 0.86h + 1.35 * 0.025h, about 0.894h, so feet at 0.9h
  // are on the grass at any x.
  for (const double x : {0.06, 0.9}) Tree(cr, w * x, h * 0.9, w * 0.13);
}

// [SECTION] title --------------------------------------------------------------------------------

void PaintFanCard(cairo_t* cr, double cw, double ch, int suit, const char* rank) {
  // The origin is the middle of the card's bottom edge: the card spans -cw/2 to cw/2 and -ch to 0.
  // The caller places and tilts it through the context's transform.
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, -cw / 2 - grow, -ch - grow, cw + 2 * grow, ch + 2 * grow, 18); }, 4, 6,
      0.35, 4);
  cairo_new_path(cr);
  RoundedRect(cr, -cw / 2, -ch, cw, ch, 18);
  FillVertical(cr, -ch, 0, palette::kWhite, Hex(0xF1F3F6));
  // The edge is stroked on the path that was just filled, so no new path may be started in
  // between.
  SetColour(cr, palette::kCardEdge);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  SetColour(cr, SuitInk(suit));
  CentredText(cr, rank, -cw / 2 + 30, -ch + 40, 40);
  cairo_new_path(cr);
  AppendSuit(cr, suit, -cw / 2 + 30, -ch + 82, 30);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The corner marks use fixed offsets and sizes, while this large suit scales with the card's
  // height.
  AppendSuit(cr, suit, 0, -ch * 0.45, ch * 0.38);
  cairo_fill(cr);
}

void PaintTitleFan(cairo_t* cr, double w, double h) {
  struct Card {
    int suit;
    const char* rank;
  };
  const Card cards[] = {{kClub, "J"}, {kDiamond, "Q"}, {kSpade, "A"}, {kHeart, "K"}, {kClub, "10"}};
  const double cw = w * 0.3;
  const double ch = cw * 1.4;
  const int count = static_cast<int>(std::size(cards));
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.97);
    // Angles are centred on zero: five cards give -0.52, -0.26, 0, 0.26 and 0.52 radians. Dividing
    // by 2.0 keeps the half step, so an even number of cards would be centred too.
    cairo_rotate(cr, (i - (count - 1) / 2.0) * 0.26);
    // Coming after the rotation, this shift runs along the card's own axis and pushes it outward
    // from the shared pivot, which spreads the fan. Save and restore keep one card's transform
    // from adding to the next.
    cairo_translate(cr, 0, -h * 0.12);
    PaintFanCard(cr, cw, ch, cards[i].suit, cards[i].rank);
    cairo_restore(cr);
  }
}

void PaintTitleGlow(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
  FillRadial(cr, w / 2, h / 2, w / 2, Hex(0xFFF1A8, 0.55), Hex(0xFFF1A8, 0.0));
}

void PaintPlayButton(cairo_t* cr, double w, double h) {
  const double m = 10;
  const double lip = 14;
  const double bodyH = h - 2 * m - lip;
  // Half the body height as corner radius makes the ends full semicircles. At h = 200 the body is
  // 166 high and the radius 83.
  const double r = bodyH / 2;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, m - grow, m + lip - grow, w - 2 * m + 2 * grow, bodyH + grow, r); }, 0, 4,
      0.35, 4);
  cairo_new_path(cr);
  // A dark copy of the body, moved down by lip. The body painted next covers all but its lower
  // rim, which makes the button look raised; the rim ends at h - m.
  RoundedRect(cr, m, m + lip, w - 2 * m, bodyH, r);
  SetColour(cr, Darker(palette::kGreen, 0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m, m, w - 2 * m, bodyH, r);
  FillVertical(cr, m, m + bodyH, Lighter(palette::kGreen, 0.35), Darker(palette::kGreen, 0.05));
  SetColour(cr, Hex(0xFFFFFF, 0.85));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The shine is inset by half a radius at both ends, so it stays clear of the rounded caps.
  RoundedRect(cr, m + r * 0.5, m + 8, w - 2 * m - r, bodyH * 0.4, bodyH * 0.2);
  FillVertical(cr, m + 8, m + 8 + bodyH * 0.4, Hex(0xFFFFFF, 0.45), Hex(0xFFFFFF, 0.05));
}

// [SECTION] menu buttons -------------------------------------------------------------------------

void PaintVariantTile(cairo_t* cr, double w, double h, Rgba base) {
  const double m = 8;
  const double lip = 10;
  const double bodyH = h - 2 * m - lip;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, m - grow, m + lip - grow, w - 2 * m + 2 * grow, bodyH + grow, 34); }, 0, 3,
      0.3, 4);
  cairo_new_path(cr);
  RoundedRect(cr, m, m + lip, w - 2 * m, bodyH, 34);
  SetColour(cr, Darker(base, 0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m, m, w - 2 * m, bodyH, 34);
  FillVertical(cr, m, m + bodyH, Lighter(base, 0.3), Darker(base, 0.08));
  SetColour(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m, m, w - 2 * m, bodyH, 34);
  // A clip can only be narrowed, so save and restore must enclose it. Otherwise the socket and the
  // icon drawn later would be cut to the tile as well.
  cairo_clip(cr);
  Gloss(cr, m, m, w - 2 * m, bodyH * 0.45, 0.35);
  cairo_restore(cr);
  // The icon's round socket on the left.
  cairo_new_path(cr);
  // The icon painters are given this same centre by their callers, which repeat the arithmetic.
  CirclePath(cr, m + bodyH / 2 + 6, m + bodyH / 2, bodyH * 0.38);
  SetColour(cr, Hex(0xFFFFFF, 0.92));
  cairo_fill(cr);
}

void PaintSpiderIcon(cairo_t* cr, double cx, double cy, double s) {
  // Round caps and joins soften feet and knees. They remain set on the context after the call.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0x2B1B40));
  cairo_set_line_width(cr, s * 0.07);
  for (int side : {-1, 1}) {
    for (int k = 0; k < 4; ++k) {
      // The four angles are -0.9, -0.35, 0.2 and 0.75 radians, from the highest knee to the
      // lowest. Each leg runs from the centre to its knee, then down and outward to the foot; side
      // mirrors it.
      const double a = (-0.9 + k * 0.55);
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy);
      const double kx = cx + side * s * 0.42 * std::cos(a);
      const double ky = cy + s * 0.3 * std::sin(a) - s * 0.12;
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, kx + side * s * 0.14, ky + s * 0.32);
      cairo_stroke(cr);
    }
  }
  // Body and head come after the legs to hide the point where they all meet.
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy + s * 0.06, s * 0.2, s * 0.24);
  SetColour(cr, Hex(0x2B1B40));
  cairo_fill(cr);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy - s * 0.2, s * 0.13);
  cairo_fill(cr);
  SetColour(cr, palette::kRed);
  cairo_new_path(cr);
  AppendSuit(cr, kSpade, cx, cy + s * 0.08, s * 0.18);
  cairo_fill(cr);
}

void PaintPeaksIcon(cairo_t* cr, double cx, double cy, double s) {
  const double cw = s * 0.22;
  const double ch = s * 0.3;
  // Offsets of the card centres as fractions of s. The order matters: the two lower cards come
  // last and overlap the outer ones.
  const struct { double x, y; } cards[] = {{-0.3, 0.05}, {0.0, -0.2}, {0.3, 0.05}, {-0.15, 0.22}, {0.15, 0.22}};
  for (const auto& c : cards) {
    const double x = cx + c.x * s - cw / 2;
    const double y = cy + c.y * s - ch / 2;
    cairo_new_path(cr);
    RoundedRect(cr, x, y, cw, ch, 5);
    SetColour(cr, palette::kBackBlue);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void PaintSpiderButton(cairo_t* cr, double w, double h) {
  PaintVariantTile(cr, w, h, palette::kPurple);
  // The 8 is the tile's margin and 26 is both margins plus the lip, so these must follow m and lip
  // in PaintVariantTile. At h = 170 the body is 144 high and the icon's centre is (86, 80), the
  // middle of the socket.
  PaintSpiderIcon(cr, 8 + (h - 26) / 2 + 6, 8 + (h - 26) / 2, (h - 26) * 0.7);
}

void PaintTripeaksButton(cairo_t* cr, double w, double h) {
  PaintVariantTile(cr, w, h, Hex(0x17A2A8));
  PaintPeaksIcon(cr, 8 + (h - 26) / 2 + 6, 8 + (h - 26) / 2, (h - 26) * 0.75);
}

void PaintHome(cairo_t* cr, double w, double h) {
  GlossyDisc(cr, w / 2, h / 2, w * 0.44, Hex(0xFF9A1F));
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.5, h * 0.27);
  cairo_line_to(cr, w * 0.76, h * 0.5);
  cairo_line_to(cr, w * 0.68, h * 0.5);
  cairo_line_to(cr, w * 0.68, h * 0.72);
  // From here the outline steps up and around the doorway, leaving a notch through which the disc
  // shows.
  cairo_line_to(cr, w * 0.56, h * 0.72);
  cairo_line_to(cr, w * 0.56, h * 0.58);
  cairo_line_to(cr, w * 0.44, h * 0.58);
  cairo_line_to(cr, w * 0.44, h * 0.72);
  cairo_line_to(cr, w * 0.32, h * 0.72);
  cairo_line_to(cr, w * 0.32, h * 0.5);
  cairo_line_to(cr, w * 0.24, h * 0.5);
  cairo_close_path(cr);
  SetColour(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xA55A08));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void PaintEmptyStar(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // The start angle of -kPi / 2 points straight up, as y grows downward.
  StarPath(cr, cx, cy, r, r * 0.48, 5, -kPi / 2);
  SetColour(cr, Hex(0x1B2A3A, 0.55));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void PaintNoStars(cairo_t* cr, double w, double h) {
  // The middle star is larger and higher than its neighbours. At 160 by 64 its radius is about 23
  // and theirs about 19.6, which leaves gaps between them.
  const double r = h * 0.36;
  PaintEmptyStar(cr, w * 0.2, h * 0.6, r * 0.85);
  PaintEmptyStar(cr, w * 0.8, h * 0.6, r * 0.85);
  PaintEmptyStar(cr, w * 0.5, h * 0.45, r);
}

void PaintChapterBanner(cairo_t* cr, double w, double h) {
  const double m = 10;
  SoftShadow(
      cr, [&](double grow) { RoundedRect(cr, m - grow, m - grow, w - 2 * m + 2 * grow, h - 2 * m + 2 * grow, 26); }, 0,
      4, 0.3, 4);
  cairo_new_path(cr);
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 26);
  FillVertical(cr, m, h - m, Hex(0xB9783F), Hex(0x7A4A22));
  SetColour(cr, Hex(0x4E2D12));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Two faint grooves divide the board into three planks, stopping 20 units short of the sides.
  for (const double y : {0.38, 0.62}) {
    cairo_new_path(cr);
    cairo_move_to(cr, m + 20, h * y);
    cairo_line_to(cr, w - m - 20, h * y);
    cairo_set_source_rgba(cr, 0.3, 0.17, 0.06, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The menu's bars are opaque, so the scrolled map slides out of sight under them; a gold trim
// and a short shadow mark the edge that faces the map.
void PaintMenuBar(cairo_t* cr, double w, double h, bool top) {
  // The height includes the shadow strip, which lies beyond the opaque body on the map's side. At
  // h = 214 a top bar's body covers 0 to 200 and its shadow 200 to 214; a bottom bar has the
  // shadow first, from 0 to 14.
  const double shadow = 14;
  const double body = h - shadow;
  const double bodyTop = top ? 0 : shadow;
  cairo_rectangle(cr, 0, bodyTop, w, body);
  FillVertical(cr, bodyTop, bodyTop + body, Hex(top ? 0x1F5A66 : 0x15404A), Hex(top ? 0x143E48 : 0x1F5A66));
  cairo_new_path(cr);
  // Centre of the 6 unit trim, placed so that its outer edge is flush with the body: 194 to 200
  // for that top bar, 14 to 20 for a bottom bar.
  const double trim = top ? body - 3 : shadow + 3;
  cairo_rectangle(cr, 0, trim - 3, w, 6);
  FillVertical(cr, trim - 3, trim + 3, palette::kGoldLight, palette::kGoldDark);
  cairo_new_path(cr);
  const double s0 = top ? body : 0;
  cairo_rectangle(cr, 0, s0, w, shadow);
  // The shadow is darkest against the body and fades towards the map, so the gradient is reversed
  // between the two bars.
  if (top) {
    FillVertical(cr, s0, s0 + shadow, Hex(0x000000, 0.35), Hex(0x000000, 0.0));
  } else {
    FillVertical(cr, s0, s0 + shadow, Hex(0x000000, 0.0), Hex(0x000000, 0.35));
  }
  cairo_new_path(cr);
}

}  // namespace

// Margins, corner radii and line widths in the painters are mostly fixed units, so changing a size
// here alters a picture's proportions as well as its scale. The two bar entries wrap PaintMenuBar
// in lambdas to supply its extra flag.
std::vector<ArtRecipe> MenuRecipes() {
  return {
      {"menu_backdrop", 540, 960, 48.0f, PaintMenuBackdrop},
      {"title_fan", 720, 520, 100.0f, PaintTitleFan},
      {"title_glow", 800, 600, 100.0f, PaintTitleGlow},
      {"button_play", 600, 200, 100.0f, PaintPlayButton},
      {"variant_spider", 480, 170, 100.0f, PaintSpiderButton},
      {"variant_tripeaks", 480, 170, 100.0f, PaintTripeaksButton},
      {"home", 110, 110, 100.0f, PaintHome},
      {"level_stars_0", 160, 64, 100.0f, PaintNoStars},
      {"chapter_banner", 640, 130, 100.0f, PaintChapterBanner},
      {"menu_topbar", 1080, 214, 100.0f, [](cairo_t* cr, double w, double h) { PaintMenuBar(cr, w, h, true); }},
      {"menu_bottombar", 1080, 274, 100.0f, [](cairo_t* cr, double w, double h) { PaintMenuBar(cr, w, h, false); }},
  };
}

}  // namespace scenes::art
