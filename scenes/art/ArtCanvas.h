// ArtCanvas: the drawing surface and shared brushes of the generated art. A canvas wraps one
// cairo ARGB32 image surface and hands its pixels over for an engine::Picture; the free helpers
// are the shapes and fills every painter (cards, chrome, icons) builds on, so all pictures share
// one palette and one way of doing shadows and gloss. Used only by the painters in scenes/art/.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Picture.h"

namespace scenes::art {

struct Rgba {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;
};

// 0xRRGGBB, as a designer writes it.
constexpr Rgba Hex(uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
Rgba Mix(Rgba from, Rgba to, double t);
Rgba Darker(Rgba colour, double amount);
Rgba Lighter(Rgba colour, double amount);
Rgba WithAlpha(Rgba colour, double alpha);

// The palette every picture draws from.
namespace palette {
inline constexpr Rgba kRed = Hex(0xC8202A);
inline constexpr Rgba kBlack = Hex(0x1B1B1F);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
inline constexpr Rgba kCardEdge = Hex(0xB4BAC4);
inline constexpr Rgba kGold = Hex(0xF6B820);
inline constexpr Rgba kGoldLight = Hex(0xFFE27A);
inline constexpr Rgba kGoldDark = Hex(0xC27C0E);
inline constexpr Rgba kFeltCentre = Hex(0x2F8A55);
inline constexpr Rgba kFeltEdge = Hex(0x0F3F26);
inline constexpr Rgba kBackBlue = Hex(0x1D4596);
inline constexpr Rgba kBackBlueDark = Hex(0x122D6A);
inline constexpr Rgba kGreen = Hex(0x47B83A);
inline constexpr Rgba kBlue = Hex(0x2F86E8);
inline constexpr Rgba kButtonRed = Hex(0xE2443C);
inline constexpr Rgba kGrey = Hex(0x9AA3AE);
inline constexpr Rgba kPurple = Hex(0x8A4FE0);
inline constexpr Rgba kCream = Hex(0xFFF8EA);
inline constexpr Rgba kCreamDark = Hex(0xF1E1C4);
}  // namespace palette

// One picture to draw: its name, pixel size, world scale and the painter that fills it.
struct ArtRecipe {
  std::string name;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100.0f;
  std::function<void(cairo_t* cr, double width, double height)> paint;
};

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);
  ~ArtCanvas();
  ArtCanvas(const ArtCanvas&) = delete;
  ArtCanvas& operator=(const ArtCanvas&) = delete;

  cairo_t* Context() const { return cr_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Hands the drawing over (premultiplied ARGB, packed rows); the canvas is spent afterwards.
  // Empty, with an error line, when the surface failed.
  std::vector<uint32_t> TakePixels();

 private:
  int width_ = 0;
  int height_ = 0;
  // cairo draws straight into these when its row stride is the packed width (it is for
  // ARGB32); otherwise it gets a surface of its own and the rows are copied at the end.
  std::vector<uint32_t> pixels_;
  bool drawsInPlace_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Draws a recipe into a new canvas, now: its pixels, or none (and an error line) on failure.
std::vector<uint32_t> PaintPixels(const ArtRecipe& recipe);
// A sprite whose picture has the recipe's size at once and is drawn from it when its pixels are
// first asked for (and again whenever they are asked for after being let go).
engine::SpriteRef RecipeSprite(ArtRecipe recipe);

// --- brushes -----------------------------------------------------------------------------
void SetColour(cairo_t* cr, Rgba colour);
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
void CirclePath(cairo_t* cr, double cx, double cy, double radius);
// An ellipse of radii rx, ry turned by `turn` radians, added to the current path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0.0);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
// Vertical two-stop gradient over [y0, y1], filling (and keeping) the current path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer);
// A soft shadow under a shape: the path builder is replayed a few times, spread and faded.
void SoftShadow(cairo_t* cr, const std::function<void(double grow)>& shape, double dx, double dy, double alpha,
                int layers = 4);
// The white sheen across the top of a glossy shape; clip to the shape first.
void Gloss(cairo_t* cr, double x, double y, double width, double height, double alpha);

// A round, glossy push button (lip, gradient, rim, sheen): the base of every round icon button.
void GlossyDisc(cairo_t* cr, double cx, double cy, double radius, Rgba base);
// A thick stroke of the current path with a darker outline under it, for icon line art.
void OutlinedStroke(cairo_t* cr, double width, Rgba fill, Rgba outline, double outlineWidth);

// --- text --------------------------------------------------------------------------------
// Makes the font every painter shares, and has cairo's and fontconfig's font caches let go at
// exit: called before anything in the game measures or draws text with cairo.
void PrepareFont();
// DejaVu Sans Bold through cairo's toy API, centred on (cx, cy): across by its ink, down by the
// font's cap height so a row of ranks shares one baseline, or by its own ink for a glyph that
// hangs below the line (the J). squeeze < 1 narrows wide strings ("10") to the others' width.
enum class TextAlign { CapHeight, Ink };
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, double squeeze = 1.0,
                 TextAlign align = TextAlign::CapHeight);

}  // namespace scenes::art
