/*
 * Paints the art for a full-screen countdown with Cairo, builds the panel from it and counts the
 * video down. Play stores the length, outcome and callback, takes the video time hold, builds the
 * elements and draws the first countdown. Each Update then adds real time and either redraws
 * through ShowTime or ends the video. The running clock and the close X both end in Finish, while
 * a teardown from outside lands in OnDestroy. The finished_ flag, shared by these paths, lets just
 * one of them release the hold and run the callback.
 */
#include "ads/sdk/VideoPanel.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/UIRect.h"
#include "ui/UiKit.h"

namespace ads::sdk {

namespace {

// [SECTION] Pictures (drawn once per run)

constexpr int kDots = 90;
// The circle is about 1351 units round, so 90 dots sit some 15 apart. At 30 units wide they
// overlap by about half and read as one band.
constexpr float kRingRadius = 215.0f;
constexpr float kDotSize = 30.0f;
constexpr engine::Color kLit{1.0f, 0.78f, 0.26f, 1.0f};
constexpr engine::Color kUnlit{1.0f, 1.0f, 1.0f, 0.13f};
constexpr engine::Color kPale{0.72f, 0.76f, 0.84f, 1.0f};

using Painter = void (*)(cairo_t* cr, double w, double h);

// Runs the painter on a temporary Cairo surface and copies the result into a picture that the
// sprite owns. The pixels are copied unconverted, so they keep Cairo's layout: 32-bit
// native-endian ARGB with premultiplied alpha.
engine::SpriteRef Paint(const char* name, int width, int height, Painter paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr, width, height);
  cairo_destroy(cr);
  // Cairo may still have drawing pending; the flush must come before the pixels are read directly.
  cairo_surface_flush(surface);
  auto picture = std::make_shared<engine::Picture>();
  picture->width = width;
  picture->height = height;
  picture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Copied row by row, because Cairo's stride may be longer than width * 4 bytes while the
    // picture's rows are packed tight.
    std::memcpy(&picture->pixels[static_cast<size_t>(y) * static_cast<size_t>(width)], data + y * stride,
                static_cast<size_t>(width) * 4);
  }
  cairo_surface_destroy(surface);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->picture = std::move(picture);
  return sprite;
}

// A deep night-blue screen, lighter behind the ring, darker at the edges.
void PaintBackdrop(cairo_t* cr, double w, double h) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.5, h * 0.47, 0.0, w * 0.5, h * 0.47, h * 0.62);
  cairo_pattern_add_color_stop_rgb(glow, 0.0, 0.13, 0.16, 0.25);
  cairo_pattern_add_color_stop_rgb(glow, 0.55, 0.05, 0.07, 0.12);
  cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.01, 0.015, 0.03);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

// Plain white, so that the image colour alone decides whether a dot looks lit or unlit. The radius
// stops 1 pixel short of the edge, leaving room for the smoothed rim.
void PaintDot(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.5 - 1.0, 0.0, 2.0 * std::numbers::pi);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_fill(cr);
}

// A soft disc the number sits on inside the ring.
void PaintDisc(cairo_t* cr, double w, double h) {
  cairo_pattern_t* fill = cairo_pattern_create_radial(w * 0.5, h * 0.4, 0.0, w * 0.5, h * 0.5, w * 0.5);
  cairo_pattern_add_color_stop_rgba(fill, 0.0, 1.0, 1.0, 1.0, 0.10);
  cairo_pattern_add_color_stop_rgba(fill, 1.0, 1.0, 1.0, 1.0, 0.03);
  cairo_arc(cr, w * 0.5, h * 0.5, w * 0.5 - 1.0, 0.0, 2.0 * std::numbers::pi);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

void PaintClose(cairo_t* cr, double w, double h) {
  // At 112 pixels the radius is 53. The 4-pixel outline reaches 2 further, to 55, and so stays
  // inside the 56 available.
  const double r = w * 0.5 - 3.0;
  cairo_arc(cr, w * 0.5, h * 0.5, r, 0.0, 2.0 * std::numbers::pi);
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
  // Keeps the circle's path, which the outline stroke below uses again.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4.0);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
  cairo_stroke(cr);
  const double arm = r * 0.42;
  cairo_set_line_width(cr, 9.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.5 - arm, h * 0.5 - arm);
  cairo_line_to(cr, w * 0.5 + arm, h * 0.5 + arm);
  cairo_move_to(cr, w * 0.5 + arm, h * 0.5 - arm);
  cairo_line_to(cr, w * 0.5 - arm, h * 0.5 + arm);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_stroke(cr);
}

// The small "AD" tag of an advert.
void PaintTag(cairo_t* cr, double w, double h) {
  // Four corner arcs, clockwise from the top right; Cairo joins each to the next with a straight
  // line. The inset of 2 leaves room for half of the 3-pixel stroke.
  const double r = h * 0.3;
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - r - 2, r + 2, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, w - r - 2, h - r - 2, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, r + 2, h - r - 2, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, r + 2, r + 2, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1.0, 0.78, 0.26, 0.9);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
}

struct Pictures {
  // Painted at a quarter of the 1080 by 1920 panel size each way; a smooth gradient can take the
  // stretching.
  engine::SpriteRef backdrop = Paint("video_backdrop", 270, 480, PaintBackdrop);
  engine::SpriteRef dot = Paint("video_dot", 32, 32, PaintDot);
  engine::SpriteRef disc = Paint("video_disc", 256, 256, PaintDisc);
  engine::SpriteRef close = Paint("video_close", 112, 112, PaintClose);
  engine::SpriteRef tag = Paint("video_tag", 96, 56, PaintTag);
};

const Pictures& Art() {
  static const Pictures pictures;
  return pictures;
}

// [SECTION] Building

using ui::Element;
using ui::Label;

// A picture of the panel's own art, tinted.
engine::Image& Picture(engine::GameObject& object, const engine::SpriteRef& sprite, engine::Color colour,
                       bool blocksInput = false) {
  engine::Image& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  image.raycastTarget = blocksInput;
  return image;
}

}  // namespace

// [SECTION] Showing

engine::Ref<VideoPanel> VideoPanel::Play(engine::Engine& engine, double seconds, VideoOutcome outcome,
                                         std::function<void(End)> ended) {
  engine::GameObject& root = engine.CreateObject(kObjectName);
  root.DontDestroyOnLoad();
  root.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  VideoPanel& panel = root.AddComponent<VideoPanel>();
  panel.length = seconds;
  panel.outcome = outcome;
  panel.ended_ = std::move(ended);
  engine.time.Hold(engine::TimeHold::Video);
  // The order matters: Build reads outcome to decide on the close X, and ShowTime writes to the
  // number, dots and bar that Build creates.
  panel.Build();
  panel.ShowTime();
  current_ = engine::Ref<VideoPanel>(panel);
  engine::Log::Info("ad stand-in: a video of " + std::to_string(seconds) + " s is playing");
  return current_;
}

void VideoPanel::Build() {
  engine::GameObject& root = gameObject();
  engine::Engine& engine = GetEngine();
  const Pictures& art = Art();
  // The backdrop spans the whole panel and is a raycast target, so it catches presses that miss
  // the close X. The other pictures, apart from the X, let input through.
  Picture(Element(engine, "Backdrop", root, {0.0f, 0.0f}, {1080.0f, 1920.0f}), art.backdrop, {1, 1, 1, 1}, true);

  Picture(Element(engine, "Tag", root, {-462.0f, 858.0f}, {96.0f, 56.0f}), art.tag, {1, 1, 1, 1});
  Label(Element(engine, "TagText", root, {-462.0f, 860.0f}, {96.0f, 56.0f}), "AD", 30.0f, kLit);

  Label(Element(engine, "Title", root, {0.0f, 370.0f}, {900.0f, 120.0f}), "Video", 96.0f, {1, 1, 1, 1});

  engine::GameObject& ring = Element(engine, "Ring", root, {0.0f, 0.0f}, {500.0f, 500.0f});
  Picture(Element(engine, "Disc", ring, {0.0f, 0.0f}, {360.0f, 360.0f}), art.disc, {1, 1, 1, 1});
  dots_.reserve(kDots);
  for (int i = 0; i < kDots; ++i) {
    // Clockwise from the top, as a clock hand runs.
    const double angle = std::numbers::pi / 2 - 2.0 * std::numbers::pi * i / kDots;
    // Dot 0 lands at (0, 215), the top; dot 45 at (0, -215), the bottom. ShowTime relies on this
    // order to choose which dots stay lit.
    const engine::Vector2 at{kRingRadius * static_cast<float>(std::cos(angle)),
                             kRingRadius * static_cast<float>(std::sin(angle))};
    dots_.emplace_back(Picture(Element(engine, "Dot", ring, at, {kDotSize, kDotSize}), art.dot, kLit));
  }
  number_ = Label(Element(engine, "Seconds", ring, {0.0f, 6.0f}, {360.0f, 240.0f}), "", 190.0f, {1, 1, 1, 1});

  Label(Element(engine, "Caption", root, {0.0f, -360.0f}, {960.0f, 80.0f}), "Your reward comes at the end of the video",
        44.0f, kPale, false);

  Picture(Element(engine, "BarTrack", root, {0.0f, -948.0f}, {1080.0f, 24.0f}), nullptr, {1.0f, 1.0f, 1.0f, 0.12f});
  bar_ = Picture(Element(engine, "Bar", root, {0.0f, -948.0f}, {1080.0f, 24.0f}), nullptr, kLit);

  // With the outcome Close the X is there too, so the player can still end the video before its
  // halfway point.
  if (outcome != VideoOutcome::Watch) {
    engine::GameObject& close = Element(engine, kCloseButton, root, {448.0f, 846.0f}, {112.0f, 112.0f});
    Picture(close, art.close, {1, 1, 1, 1}, true);
    // A checked reference instead of a bare this: a click that arrives after the panel has gone
    // does nothing.
    engine::Ref<VideoPanel> self(*this);
    close.AddComponent<engine::Button>().onClick.AddListener([self](engine::GameObject&) {
      if (self) self->CloseEarly();
    });
  }
}

double VideoPanel::Remaining() const { return std::max(0.0, length - elapsed); }

void VideoPanel::ShowTime() {
  const double left = Remaining();
  // Rounds up, so 4.2 s left shows 5, and 0 appears only when the time is up. The tiny subtraction
  // keeps rounding noise just above 5 from showing 6.
  const int second = static_cast<int>(std::ceil(left - 1e-9));
  if (second != shownSecond_ && number_) {
    shownSecond_ = second;
    number_->text = std::to_string(second);
  }
  // A zero length would divide by zero; it counts as no time left, with the ring dark and the bar
  // full.
  const double fraction = length > 0.0 ? left / length : 0.0;
  // With 20 of 30 s left, 60 dots are lit: 30 to 89. Dots 0 to 29 are dark, so the gap opens at
  // the top and grows clockwise. Colours are rewritten only when this count changes.
  const int lit = static_cast<int>(std::ceil(fraction * kDots - 1e-9));
  if (lit != shownDots_) {
    shownDots_ = lit;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
      // The lit arc shrinks towards the top, clockwise: the time that is left.
      if (dots_[static_cast<size_t>(i)]) dots_[static_cast<size_t>(i)]->color = i >= kDots - lit ? kLit : kUnlit;
    }
  }
  // The bar runs opposite to the ring and grows with the time played: 10 of 30 s gives a third.
  if (bar_) bar_->fillAmount = static_cast<float>(1.0 - fraction);
}

void VideoPanel::Update() {
  if (finished_) return;
  elapsed += GetEngine().time.unscaledDeltaTime;
  // Tested before the normal end, so one long frame that jumps from 14 s past the end of a 30 s
  // video still counts as closed early. A zero-length video skips this and ends as watched.
  if (outcome == VideoOutcome::Close && elapsed >= length * 0.5 && length > 0.0) {
    Finish(End::ClosedEarly);
    return;
  }
  // The tolerance saves an extra frame when the summed frame times fall a hair short of the
  // length.
  if (elapsed + 1e-9 >= length) {
    // Drops any overshoot, so elapsed never reads past the length once the video was watched.
    elapsed = length;
    ShowTime();
    Finish(End::Watched);
    return;
  }
  ShowTime();
}

void VideoPanel::CloseEarly() {
  if (finished_) return;
  Finish(End::ClosedEarly);
}

void VideoPanel::Finish(End end) {
  if (finished_) return;
  // Set before the callback and Destroy, so that a CloseEarly from inside the callback, or the
  // later OnDestroy, cannot end the video a second time.
  finished_ = true;
  engine::Engine& engine = GetEngine();
  // Timed play goes on, unless something else (the pause panel, a hidden app) holds it too.
  engine.time.Release(engine::TimeHold::Video);
  // Cleared before the callback runs, as the hold is released before it: a callback that starts
  // another video keeps that video's hold and current_. The comparison leaves a different panel's
  // entry alone.
  if (current_.Unchecked() == this) current_.Reset();
  engine::Log::Info(end == End::Watched ? "ad stand-in: the video was watched to the end"
                                        : "ad stand-in: the video was closed early");
  // Moved to a local first, so the panel no longer holds the callback while it runs.
  auto ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(end);
  engine.Destroy(gameObject());
}

// Also reached after Finish has destroyed the object; finished_ is then set and nothing is
// repeated. Otherwise it does the same release, reset and callback, but without Destroy, since the
// object is already going.
void VideoPanel::OnDestroy() {
  // Taken down from outside (the game's end): the video counts as closed early.
  if (!finished_) {
    finished_ = true;
    engine::Engine& engine = GetEngine();
    engine.time.Release(engine::TimeHold::Video);
    if (current_.Unchecked() == this) current_.Reset();
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(End::ClosedEarly);
  }
}

}  // namespace ads::sdk
