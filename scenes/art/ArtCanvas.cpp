/*
 * Turns recipes into pixels through cairo and supplies the shapes, fills and text that painters
 * call. RecipeSprite keeps a recipe behind a picture's remake callback; when that runs,
 * PaintPixels opens a canvas, runs the painter and takes the buffer out. The path builders only
 * add to the current path and leave painting to the caller; FillVertical and FillRadial keep that
 * path so it can be stroked next. The bold font face is shared by all canvases, made on first use
 * and released at exit.
 */
#include "scenes/art/ArtCanvas.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace scenes::art {

namespace {

// Returns the pointer by reference so that CreateBoldFace can store the face and the exit handler,
// which takes no arguments, can find and clear it.
cairo_font_face_t*& SharedFace() {
  static cairo_font_face_t* face = nullptr;
  return face;
}

// cairo keeps the resolved font, and fontconfig its parsed configuration, for the life of the
// process unless told to let go; letting go at exit keeps the leak checker of the sanitizer
// build quiet. Nothing draws text once exit has begun. FcFini is looked up at run time because
// fontconfig is cairo's dependency, not ours, and may be missing on other platforms.
void ReleaseFontCaches() {
  // The order runs from user to provider: our reference to the face, then cairo's own caches, then
  // the fontconfig data those caches were built on.
  cairo_font_face_destroy(SharedFace());
  SharedFace() = nullptr;
  cairo_debug_reset_static_data();
  if (auto* fcFini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) {
    fcFini();
  }
}

cairo_font_face_t* CreateBoldFace() {
  cairo_font_face_t* face = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  SharedFace() = face;
  std::atexit(ReleaseFontCaches);
  return face;
}

cairo_font_face_t* BoldFace() {
  // Looked up once: fontconfig resolves "DejaVu Sans" on the first call only.
  static cairo_font_face_t* const face = CreateBoldFace();
  return face;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void AddStop(cairo_pattern_t* pattern, double offset, Rgba c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

}  // namespace

// Linear in each channel, alpha included. t is not clamped, so values outside 0 to 1 run past the
// two colours.
Rgba Mix(Rgba from, Rgba to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba Darker(Rgba colour, double amount) {
  return {Clamp01(colour.r * (1 - amount)), Clamp01(colour.g * (1 - amount)), Clamp01(colour.b * (1 - amount)),
          colour.a};
}

// The white end carries the colour's own alpha, so opacity stays put: a channel of 0.2 lightened
// by 0.3 becomes 0.2 + 0.8 * 0.3 = 0.44.
Rgba Lighter(Rgba colour, double amount) { return Mix(colour, Rgba{1, 1, 1, colour.a}, amount); }

Rgba WithAlpha(Rgba colour, double alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// Sizes below 1 are raised to 1. The buffer is sized from the clamped members, which are declared
// before it, and starts zeroed, which is fully transparent.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_) {
  const int packedStride = width_ * static_cast<int>(sizeof(uint32_t));
  drawsInPlace_ = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_) == packedStride;
  if (drawsInPlace_) {
    // cairo keeps this raw pointer, so pixels_ must not be resized while the surface lives.
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                   CAIRO_FORMAT_ARGB32, width_, height_, packedStride);
  } else {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  }
  cr_ = cairo_create(surface_);
  cairo_set_font_face(cr_, BoldFace());
}

ArtCanvas::~ArtCanvas() {
  // The body runs before the members are destroyed, so the surface is gone before a buffer still
  // held in pixels_ is freed.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<uint32_t> ArtCanvas::TakePixels() {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    engine::Log::Error(std::string("art: drawing surface failed: ") +
                       cairo_status_to_string(cairo_surface_status(surface_)));
    return {};
  }
  // Drawing may still be pending inside cairo; the flush makes the memory current before it is
  // read.
  cairo_surface_flush(surface_);
  if (!drawsInPlace_) {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(uint32_t);
    for (int y = 0; y < height_; ++y) {
      // Source rows are stride bytes apart, target rows exactly width_ pixels, so each row is
      // copied alone and the padding is dropped.
      std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_, data + static_cast<size_t>(y) * stride, rowBytes);
    }
  }
  // A member is not moved implicitly on return; without the move the whole buffer would be copied.
  return std::move(pixels_);
}

std::vector<uint32_t> PaintPixels(const ArtRecipe& recipe) {
  if (!recipe.paint) {
    engine::Log::Error("art: '" + recipe.name + "' has no painter");
    return {};
  }
  ArtCanvas canvas(recipe.width, recipe.height);
  cairo_t* cr = canvas.Context();
  cairo_save(cr);
  recipe.paint(cr, canvas.Width(), canvas.Height());
  cairo_restore(cr);
  // A context error is only logged here; whether pixels come back is decided by the surface's
  // status in TakePixels.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    engine::Log::Error("art: painting '" + recipe.name + "' failed: " + cairo_status_to_string(cairo_status(cr)));
  }
  return canvas.TakePixels();
}

engine::SpriteRef RecipeSprite(ArtRecipe recipe) {
  auto picture = std::make_shared<engine::Picture>();
  picture->width = recipe.width;
  picture->height = recipe.height;
  // The callback and its copies share this one immutable recipe, so it can be painted again at any
  // time without copying the painter or the name.
  auto kept = std::make_shared<const ArtRecipe>(std::move(recipe));
  picture->remake = [kept] { return PaintPixels(*kept); };
  return std::make_shared<const engine::Sprite>(engine::Sprite{kept->name, std::move(picture), kept->pixelsPerUnit});
}

void PrepareFont() { BoldFace(); }

void SetColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is capped at half the shorter side: 100 x 40 with radius 30 uses 20 and gets round
// ends. The arcs run clockwise from the top right, and cairo joins each to the next with a
// straight line, which gives the four edges.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
  const double r = std::min({radius, width / 2, height / 2});
  constexpr double kPi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + width - r, y + height - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + height - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double radius) {
  // Without a new sub-path cairo_arc would draw a line from the current point to the circle's
  // start.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turn) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (turn != 0.0) cairo_rotate(cr, turn);
  cairo_scale(cr, rx, ry);
  CirclePath(cr, 0, 0, 1);
  // The path survives the restore but the scaling does not, so a later stroke has an even width.
  // Neither radius may be zero, as cairo rejects a matrix that cannot be inverted.
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between outer and inner, 2 * points in all. Five points give ten vertices
    // 36 degrees apart, and with turn 0 the first points straight up.
    const double angle = turn - std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(pattern, 0, top);
  AddStop(pattern, 1, bottom);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  // Drops only our reference; the context still holds the gradient as its source until another is
  // set.
  cairo_pattern_destroy(pattern);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgba inner, Rgba outer) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  AddStop(pattern, 0, inner);
  AddStop(pattern, 1, outer);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void SoftShadow(cairo_t* cr, const std::function<void(double grow)>& shape, double dx, double dy, double alpha,
                int layers) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  // Each layer gets an equal share of alpha and they overlap in the middle. With 4 layers, grow
  // runs 3, 2, 1, 0, so the rim fades out while the centre comes close to the full alpha.
  cairo_set_source_rgba(cr, 0, 0, 0, alpha / layers);
  for (int i = layers; i >= 1; --i) {
    cairo_new_path(cr);
    shape(i - 1.0);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Gloss(cairo_t* cr, double x, double y, double width, double height, double alpha) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + height);
  cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 1, 1, 0);
  cairo_set_source(cr, pattern);
  // The rectangle joins whatever path is current, so arrive with an empty one, as cairo_clip
  // leaves it.
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// Painted back to front. For radius 100 the dark lip shows 8 below the face, the rim stroke covers
// radii 92 to 99, and the sheen ellipse spans 82 to 2 above the centre, the same range as its
// gradient.
void GlossyDisc(cairo_t* cr, double cx, double cy, double radius, Rgba base) {
  const double lip = radius * 0.08;
  SoftShadow(
      cr, [&](double grow) { CirclePath(cr, cx, cy + lip, radius + grow); }, 0, radius * 0.05, 0.35, 4);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy + lip, radius);
  SetColour(cr, Darker(base, 0.42));
  cairo_fill(cr);
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, radius);
  FillVertical(cr, cy - radius, cy + radius, Lighter(base, 0.3), Darker(base, 0.08));
  cairo_new_path(cr);
  CirclePath(cr, cx, cy, radius - radius * 0.045);
  SetColour(cr, WithAlpha(Lighter(base, 0.7), 0.9));
  cairo_set_line_width(cr, radius * 0.07);
  cairo_stroke(cr);
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy - radius * 0.42, radius * 0.72, radius * 0.4);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, cy - radius * 0.82, 0, cy - radius * 0.02);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
}

void OutlinedStroke(cairo_t* cr, double width, Rgba fill, Rgba outline, double outlineWidth) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, outline);
  // The outline lies under the fill and shows on both sides: width 10 with outlineWidth 2 strokes
  // 14, then 10 on top, leaving 2 each side.
  cairo_set_line_width(cr, width + 2 * outlineWidth);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, double squeeze,
                 TextAlign align) {
  // A string_view need not end in a null byte, which cairo's text calls rely on.
  const std::string owned(text);
  cairo_save(cr);
  cairo_set_font_face(cr, BoldFace());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, owned.c_str(), &ink);
  cairo_text_extents_t cap = ink;
  if (align == TextAlign::CapHeight) {
    cairo_text_extents(cr, "H", &cap);
  }
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squeeze, 1.0);
  // Places the baseline origin so that the measured centre falls on (0, 0). With x_bearing 2 and
  // width 20 the text starts at -12 and its ink spans -10 to 10; the squeeze then acts about that
  // centre.
  cairo_move_to(cr, -(ink.x_bearing + ink.width / 2), -(cap.y_bearing + cap.height / 2));
  cairo_show_text(cr, owned.c_str());
  cairo_restore(cr);
}

}  // namespace scenes::art
