// [SECTION] Sameness  what the backend would show, in whole pixels and 8-bit colours
// [SECTION] Damage    the rectangles that differ between two lists
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// A turned quad is filtered: its edge pixels reach a little past the exact outline.
constexpr int kTurnedMargin = 2;
// Past this many separate pieces, drawing their bounding box is cheaper than clipping to each.
constexpr size_t kMostPieces = 12;

int Round(float v) { return RoundToInt(v); }

bool SameColour(const Color& a, const Color& b) {
  return ToByte(a.r) == ToByte(b.r) && ToByte(a.g) == ToByte(b.g) && ToByte(a.b) == ToByte(b.b) &&
         ToByte(a.a) == ToByte(b.a);
}

// How far the pivot is from the quad's farthest corner.
float Radius(const DrawCommand& c) {
  const float dx = std::max(std::abs(c.pivot.x), std::abs(c.dest.w - c.pivot.x));
  const float dy = std::max(std::abs(c.pivot.y), std::abs(c.dest.h - c.pivot.y));
  return std::sqrt(dx * dx + dy * dy);
}

bool SameTurn(const DrawCommand& a, const DrawCommand& b) {
  if (a.angle == b.angle) return true;
  if (a.angle == 0.0f || b.angle == 0.0f) return false;  // the backend draws unturned quads another way
  if (Round(a.pivot.x) != Round(b.pivot.x) || Round(a.pivot.y) != Round(b.pivot.y)) return false;
  return std::abs(a.angle - b.angle) * kDegrees * Radius(a) < 0.5f;
}

IRect Intersect(const IRect& a, const IRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

IRect Union(const IRect& a, const IRect& b) {
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w);
  const int y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const IRect& r) { return r.w <= 0 || r.h <= 0; }

// Overlapping or sharing an edge.
bool Touch(const IRect& a, const IRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

// [SECTION] Sameness

bool SameOnScreen(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || a.flipX != b.flipX || a.flipY != b.flipY) return false;
  // At rest nearly every command is exactly the one before; rounding is for those that moved.
  const bool exact = a.dest == b.dest && a.color == b.color && a.angle == b.angle && a.pivot == b.pivot;
  if (!exact && (!(PixelRect(a.dest) == PixelRect(b.dest)) || !SameColour(a.color, b.color) || !SameTurn(a, b))) {
    return false;
  }
  switch (a.kind) {
    case DrawKind::Solid:
      return true;
    case DrawKind::Picture:
      return a.picture == b.picture && a.pictureVersion == b.pictureVersion && a.src == b.src;
    case DrawKind::Text:
      return a.text == b.text && Round(a.fontPixels) == Round(b.fontPixels) && a.bold == b.bold &&
             a.alignment == b.alignment;
  }
  return false;
}

bool SamePicture(const DrawList& a, const DrawList& b) {
  if (a.width != b.width || a.height != b.height || !(PixelRect(a.viewport) == PixelRect(b.viewport))) return false;
  if (ToByte(a.background.r) != ToByte(b.background.r) || ToByte(a.background.g) != ToByte(b.background.g) ||
      ToByte(a.background.b) != ToByte(b.background.b)) {
    return false;
  }
  if (a.commands.size() != b.commands.size()) return false;
  for (size_t i = 0; i < a.commands.size(); ++i) {
    if (!SameOnScreen(a.commands[i], b.commands[i])) return false;
  }
  return true;
}

// [SECTION] Damage

IRect ReachOf(const DrawCommand& c) {
  if (c.angle == 0.0f) return PixelRect(c.dest);
  const float r = Radius(c);
  const float cx = c.dest.x + c.pivot.x;
  const float cy = c.dest.y + c.pivot.y;
  const int x0 = static_cast<int>(std::floor(cx - r)) - kTurnedMargin;
  const int y0 = static_cast<int>(std::floor(cy - r)) - kTurnedMargin;
  const int x1 = static_cast<int>(std::ceil(cx + r)) + kTurnedMargin;
  const int y1 = static_cast<int>(std::ceil(cy + r)) + kTurnedMargin;
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<IRect> MergeDamage(std::vector<IRect> rects, int width, int height, float wholeShare) {
  const IRect whole{0, 0, width, height};
  std::vector<IRect> merged;
  for (const IRect& r : rects) {
    IRect piece = Intersect(r, whole);
    if (Empty(piece)) continue;
    // Folding a piece in may make it touch others already kept: repeat until it touches none.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < merged.size(); ++i) {
        if (!Touch(merged[i], piece)) continue;
        piece = Union(merged[i], piece);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        break;
      }
    }
    merged.push_back(piece);
  }
  if (merged.empty()) return merged;
  IRect box = merged.front();
  int64_t area = 0;
  for (const IRect& r : merged) {
    box = Union(box, r);
    area += static_cast<int64_t>(r.w) * r.h;
  }
  const int64_t all = static_cast<int64_t>(width) * height;
  if (static_cast<float>(area) >= wholeShare * static_cast<float>(all)) return {whole};
  if (merged.size() > kMostPieces) return {box};
  return merged;
}

std::vector<IRect> Damage(const DrawList& drawn, const DrawList& next,
                          const std::function<IRect(const DrawCommand&)>& reach) {
  const IRect whole{0, 0, next.width, next.height};
  if (drawn.width != next.width || drawn.height != next.height ||
      !(PixelRect(drawn.viewport) == PixelRect(next.viewport)) ||
      ToByte(drawn.background.r) != ToByte(next.background.r) ||
      ToByte(drawn.background.g) != ToByte(next.background.g) ||
      ToByte(drawn.background.b) != ToByte(next.background.b)) {
    return {whole};
  }
  const auto& a = drawn.commands;
  const auto& b = next.commands;
  // What stays the same at both ends of the lists is skipped, so a command that appears or
  // goes away in the middle damages only its own box and not everything drawn after it.
  size_t head = 0;
  while (head < a.size() && head < b.size() && SameOnScreen(a[head], b[head])) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         SameOnScreen(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
    ++tail;
  }
  std::vector<IRect> rects;
  const size_t oldEnd = a.size() - tail;
  const size_t newEnd = b.size() - tail;
  if (oldEnd - head == newEnd - head) {
    // Changed in place: only the pairs that differ count.
    for (size_t i = head; i < oldEnd; ++i) {
      if (SameOnScreen(a[i], b[i])) continue;
      rects.push_back(reach(a[i]));
      rects.push_back(reach(b[i]));
    }
  } else {
    for (size_t i = head; i < oldEnd; ++i) rects.push_back(reach(a[i]));
    for (size_t i = head; i < newEnd; ++i) rects.push_back(reach(b[i]));
  }
  const IRect view = Intersect(PixelRect(next.viewport), whole);
  for (IRect& r : rects) r = Intersect(r, Empty(view) ? whole : view);
  return MergeDamage(std::move(rects), next.width, next.height);
}

}  // namespace engine
