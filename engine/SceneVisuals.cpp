// [SECTION] Walk      the tree in hierarchy order, with fade groups and canvases in effect
// [SECTION] Emit      one component's visuals
// [SECTION] Hits      the topmost touchable visual under a point
// [SECTION] Commands  visuals to output-pixel draw commands
#include "engine/SceneVisuals.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/UIRect.h"

namespace engine {

namespace {

using Layer = VisualCollector::Layer;

// Layer indices start at 0, so -1 can't be mistaken for one.
constexpr int kNoCanvas = -1;

// What an object hands down to its subtree. The walk passes it by value, so a change made for one
// object reaches its own components and descendants and leaves its siblings alone.
struct Context {
  int canvas = kNoCanvas;  // the layer of the canvas the walk is in
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Looks at IsAlive() but not enabled(), so a collider keeps the sortingOrder of its object's
// sprite even while that sprite is switched off.
const SpriteRenderer* FirstSprite(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->IsAlive() && c->kind() == ComponentKind::Sprite) return static_cast<const SpriteRenderer*>(c.get());
  }
  return nullptr;
}

// [SECTION] Walk

class Walker {
 public:
  Walker(const GameObject* heldButton, std::vector<Visual>& walked, std::vector<Layer>& layers,
         std::vector<std::pair<const Image*, Color>>& tints)
      : heldButton_(heldButton), walked_(walked), layers_(layers), tints_(tints) {}

  void Walk(const Transform& t, Context ctx) {
    const GameObject& o = t.gameObject();
    // Returning here skips the children too, so an inactive object takes its whole subtree out of
    // both drawing and hits.
    if (!o.IsAlive() || !o.activeSelf()) return;
    // Enter has to run before the first Emit: it changes ctx and records button tints, and both
    // are read while the visuals are made.
    const UIRect* rect = Enter(o, ctx);
    for (const auto& c : o.components()) {
      if (c->IsAlive() && c->enabled()) Emit(*c, rect, ctx);
    }
    // Children come after their parent's own visuals, so within one canvas they are drawn over it
    // and are hit before it.
    for (const Transform* child : t.children()) Walk(*child, ctx);
  }

 private:
  // Canvases, fade groups and buttons act on what follows them, so they are read first; one
  // pass over the components, the first of each kind counting. Returns the object's UIRect.
  const UIRect* Enter(const GameObject& o, Context& ctx) {
    const UIRect* rect = nullptr;
    const Canvas* canvas = nullptr;
    const FadeGroup* group = nullptr;
    const Button* button = nullptr;
    for (const auto& c : o.components()) {
      if (!c->IsAlive()) continue;
      if (c->kind() == ComponentKind::Canvas && !canvas) canvas = static_cast<const Canvas*>(c.get());
      if (c->kind() == ComponentKind::FadeGroup && !group) group = static_cast<const FadeGroup*>(c.get());
      if (c->kind() == ComponentKind::Button && !button) button = static_cast<const Button*>(c.get());
      if (c->kind() == ComponentKind::UIRect && !rect) rect = static_cast<const UIRect*>(c.get());
    }
    // Everything under a canvas is listed in its layer, so a canvas's visuals follow one
    // another in the walk and no other layer begins among them.
    if (canvas && ctx.canvas == kNoCanvas) {
      // Only the outermost canvas opens a layer. A nested one keeps the layer it is in, and its
      // own renderMode and sortingOrder have no effect.
      ctx.canvas = NewLayer(canvas->renderMode == CanvasMode::ScreenSpace, canvas->sortingOrder);
    }
    if (group) {
      // Nested groups combine: alpha 0.5 inside alpha 0.5 gives 0.25, and once an outer group has
      // turned blocks or interactable off, an inner group can't turn it on again.
      ctx.alpha *= group->alpha;
      ctx.blocks = ctx.blocks && group->blocksRaycasts;
      ctx.interactable = ctx.interactable && group->interactable;
    }
    if (button) EnterButton(*button, o, ctx);
    return rect;
  }

  // Records a tint for the target image instead of changing the image, which the walk only reads.
  // Disabled wins over held, and a button that is neither still records white, which leaves the
  // image's color as it is.
  void EnterButton(const Button& button, const GameObject& o, const Context& ctx) {
    const Image* target = button.TargetGraphic();
    if (!target) return;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    if (!ctx.interactable || !button.interactable) {
      tint = button.disabledTint;
    } else if (heldButton_ == &o) {
      tint = button.pressedTint;
    }
    tints_.push_back({target, tint});
  }

  // A layer stores only where its visuals start, so it must be opened before its first visual is
  // pushed. A canvas that lists nothing shares its begin with the next layer and comes out as an
  // empty run.
  int NewLayer(bool screen, int sortingOrder) {
    layers_.push_back({screen, sortingOrder, static_cast<uint32_t>(walked_.size())});
    return static_cast<int>(layers_.size()) - 1;
  }

  // Outside a canvas, each drawable is a layer of its own; its visuals are the ones listed next.
  std::vector<Visual>& Target(const Context& ctx, int sortingOrder) {
    // Each call outside a canvas opens a layer, so call this once per drawable and only when a
    // visual is sure to follow. Inside a canvas the sortingOrder passed in is ignored.
    if (ctx.canvas == kNoCanvas) NewLayer(false, sortingOrder);
    return walked_;
  }

  // The first entry for an image wins, so if two buttons share a target, the one walked first sets
  // the tint. An image no button has named so far gets white.
  Color TintOf(const Image& image) const {
    for (const auto& [target, tint] : tints_) {
      if (target == &image) return tint;
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
  }

  // [SECTION] Emit

  void Emit(const Component& c, const UIRect* rect, const Context& ctx) {
    switch (c.kind()) {
      case ComponentKind::Sprite:
        return EmitSprite(static_cast<const SpriteRenderer&>(c), ctx);
      case ComponentKind::Image:
        return EmitImage(static_cast<const Image&>(c), rect, ctx);
      case ComponentKind::Text:
        return EmitText(static_cast<const Text&>(c), ctx);
      case ComponentKind::TextMesh:
        return EmitTextMesh(static_cast<const TextMesh&>(c), ctx);
      case ComponentKind::Particles:
        return EmitParticles(static_cast<const ParticleSystem&>(c), ctx);
      case ComponentKind::Collider:
        return EmitCollider(static_cast<const Collider2D&>(c), ctx);
      // Canvas, FadeGroup, Button and UIRect list nothing themselves; Enter has already taken what
      // they contribute.
      default:
        return;
    }
  }

  void EmitSprite(const SpriteRenderer& sprite, const Context& ctx) {
    if (!sprite.sprite || !sprite.sprite->picture) return;
    Visual v;
    v.kind = Visual::Kind::Picture;
    v.object = &sprite.gameObject();
    v.quad = QuadOf(sprite.transform(), sprite.sprite->WorldSize(), {0.5f, 0.5f});
    // The inequality acts as an exclusive or: a flip already in the quad and the sprite's own flip
    // cancel out, while either one alone mirrors the picture.
    v.quad.flipX = v.quad.flipX != sprite.flipX;
    v.quad.flipY = v.quad.flipY != sprite.flipY;
    v.picture = &sprite.sprite->picture;
    v.color = WithAlpha(sprite.color, ctx.alpha);
    v.hittable = sprite.raycastTarget && ctx.blocks;
    Target(ctx, sprite.sortingOrder).push_back(std::move(v));
  }

  void EmitImage(const Image& image, const UIRect* rect, const Context& ctx) {
    const GameObject& o = image.gameObject();
    Visual v;
    v.object = &image.gameObject();
    v.quad = QuadOf(o.transform, image.LocalSize(rect), rect ? rect->pivot : Vector2{0.5f, 0.5f});
    // Without a usable picture the kind stays at its default, Solid, so the image is listed as a
    // plain box in its color.
    if (image.sprite && image.sprite->picture && image.sprite->Width() > 0) {
      v.kind = Visual::Kind::Picture;
      v.picture = &image.sprite->picture;
    }
    // The three factors multiply: image alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    v.color = WithAlpha(Multiply(image.color, TintOf(image)), ctx.alpha);
    v.fill = image.fillAmount;
    v.hittable = image.raycastTarget && ctx.blocks;
    Target(ctx, 0).push_back(std::move(v));
  }

  void EmitText(const Text& text, const Context& ctx) {
    const GameObject& o = text.gameObject();
    Visual v;
    v.kind = Visual::Kind::Text;
    v.object = &text.gameObject();
    v.quad = QuadOf(o.transform, text.LocalSize(), UIRect::PivotOf(o));
    v.text = &text.text;
    // A mirrored object has a negative y scale; without fabs the font size would turn negative and
    // WriteText would drop the text.
    v.fontWorld = text.fontSize * std::fabs(o.transform.lossyScale().y);
    v.bold = text.bold;
    v.alignment = text.alignment;
    v.color = WithAlpha(text.color, ctx.alpha);
    v.hittable = text.raycastTarget && ctx.blocks;
    Target(ctx, 0).push_back(std::move(v));
  }

  void EmitTextMesh(const TextMesh& mesh, const Context& ctx) {
    Visual v;
    v.kind = Visual::Kind::Text;
    v.object = &mesh.gameObject();
    // No size is given, so the text is placed by its origin alone. hittable also keeps its default
    // of false, so a TextMesh never catches the pointer.
    v.quad = QuadOf(mesh.transform(), {}, {0.5f, 0.5f});
    v.text = &mesh.text;
    v.fontWorld = mesh.characterSize * std::fabs(mesh.transform().lossyScale().y);
    v.bold = mesh.bold;
    v.alignment = mesh.alignment;
    v.color = WithAlpha(mesh.color, ctx.alpha);
    Target(ctx, mesh.sortingOrder).push_back(std::move(v));
  }

  void EmitParticles(const ParticleSystem& system, const Context& ctx) {
    if (system.particleCount() == 0) return;
    const bool pictured = system.sprite && system.sprite->picture && system.sprite->Width() > 0;
    // Fetched once ahead of the loop so that all particles of a system share one layer. Calling
    // Target for each particle would open a layer for each when outside a canvas.
    std::vector<Visual>& target = Target(ctx, system.sortingOrder);
    for (const Particle& p : system.particles()) {
      Visual v;
      v.kind = pictured ? Visual::Kind::Picture : Visual::Kind::Solid;
      v.object = &system.gameObject();
      const float size = system.SizeOf(p);
      v.quad.origin = p.position;
      v.quad.size = {size, size};
      if (pictured) v.picture = &system.sprite->picture;
      v.color = WithAlpha(system.ColorOf(p), ctx.alpha);
      target.push_back(std::move(v));
    }
  }

  void EmitCollider(const Collider2D& collider, const Context& ctx) {
    const SpriteRenderer* sprite = FirstSprite(collider.gameObject());
    Visual v;
    v.kind = Visual::Kind::HitOnly;
    v.object = &collider.gameObject();
    v.collider = &collider;
    v.hittable = ctx.blocks;
    // Taking the sprite's sortingOrder puts the touch shape at the same depth as the picture it
    // belongs to, so a sprite drawn in front also has its collider tried first. Without a sprite
    // the order is 0.
    Target(ctx, sprite ? sprite->sortingOrder : 0).push_back(std::move(v));
  }

  const GameObject* heldButton_;
  std::vector<Visual>& walked_;
  std::vector<Layer>& layers_;
  std::vector<std::pair<const Image*, Color>>& tints_;
};

// [SECTION] Commands

struct Mapping {
  const ViewMapping& view;
  FRect viewport;
  float pixelsPerReference;
  float pixelsPerUnit;

  // Reference pixels are scaled first and the viewport's corner added after, since that corner is
  // already in output pixels.
  Vector2 ToOutput(Vector3 world) const {
    const Vector2 r = view.WorldToReference(world);
    return {viewport.x + r.x * pixelsPerReference, viewport.y + r.y * pixelsPerReference};
  }
};

// What would be drawn at an 8-bit alpha of 0 shows nothing: it is not listed.
bool Visible(const Color& c) { return ToByte(c.a) > 0; }

// The box a quad can reach once turned about its pivot: the pivot's distance to the farthest
// corner, all round.
bool Reaches(const FRect& dest, Vector2 pivot, float angle, const FRect& viewport) {
  float x0 = dest.x;
  float y0 = dest.y;
  float x1 = dest.x + dest.w;
  float y1 = dest.y + dest.h;
  if (angle != 0.0f) {
    // The pivot is relative to dest's corner. For a 100 by 40 box turned about (50, 20), r is
    // about 53.9, and the box tested is that far from the pivot on all sides. The test may keep a
    // quad that just misses the viewport, but the turn can't make it drop one that shows.
    const float dx = std::max(pivot.x, dest.w - pivot.x);
    const float dy = std::max(pivot.y, dest.h - pivot.y);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float cx = dest.x + pivot.x;
    const float cy = dest.y + pivot.y;
    x0 = cx - r;
    y0 = cy - r;
    x1 = cx + r;
    y1 = cy + r;
  }
  return x1 > viewport.x && y1 > viewport.y && x0 < viewport.x + viewport.w && y0 < viewport.y + viewport.h;
}

// Writes commands over a list's old ones and drops what is left over at the end. Every field
// of a written command is set, so it equals one made afresh.
class CommandWriter {
 public:
  explicit CommandWriter(std::vector<DrawCommand>& out) : out_(out) {}
  // The trimming happens when the writer goes out of scope, so the list is complete only then.
  // With no command written, the list ends up empty.
  ~CommandWriter() { out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(used_), out_.end()); }
  CommandWriter(const CommandWriter&) = delete;
  CommandWriter& operator=(const CommandWriter&) = delete;

  // The reference holds only until the next call, which may grow the vector and move its commands.
  // A reused slot still contains its old command, so the caller must set every field.
  DrawCommand& Next() {
    if (used_ == out_.size()) out_.emplace_back();
    return out_[used_++];
  }

 private:
  std::vector<DrawCommand>& out_;
  size_t used_ = 0;
};

void WriteQuad(const Visual& v, const Mapping& m, CommandWriter& out) {
  // Written as a negated comparison so that a NaN fill is rejected as well; the size test below
  // works the same way.
  if (!Visible(v.color) || !(v.fill > 0.0f)) return;
  const float w = v.quad.size.x * m.pixelsPerUnit;
  const float h = v.quad.size.y * m.pixelsPerUnit;
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  const Vector2 at = m.ToOutput(v.quad.origin);
  // The quad's pivot.y counts from the bottom and output y from the top: with h 40 and pivot.y
  // 0.25 the pivot lies 30 pixels below the top edge. It is measured on the full width, before
  // fill, so a partly filled image keeps its left edge and its turning point. With w 100, pivot.x
  // 0.5 and fill 0.25, dest starts 50 pixels left of the origin and is 25 wide.
  const Vector2 pivot{v.quad.pivot.x * w, (1.0f - v.quad.pivot.y) * h};
  const FRect dest{at.x - pivot.x, at.y - pivot.y, w * v.fill, h};
  // The sign turns over because output y runs downwards.
  const float angle = -v.quad.rotation;
  if (!Reaches(dest, pivot, angle, m.viewport)) return;
  const bool pictured = v.kind == Visual::Kind::Picture;
  IRect src;
  if (pictured) {
    const Picture& picture = **v.picture;
    const int pw = picture.width;
    const int ph = picture.height;
    if (!picture.Drawable()) return;
    // Cuts the source to the same share as dest, so the picture is cropped and not squeezed: 64
    // pixels at fill 0.3 show 19 columns. The lower bound of 1 keeps a very small fill from asking
    // for an empty source.
    const int shown = std::clamp(static_cast<int>(std::lround(static_cast<float>(pw) * v.fill)), 1, pw);
    src = {0, 0, shown, ph};
  }
  // All rejections come before this line. Next() claims a slot, and returning after it would leave
  // the slot's old command in the list.
  DrawCommand& cmd = out.Next();
  cmd.kind = pictured ? DrawKind::Picture : DrawKind::Solid;
  cmd.dest = dest;
  cmd.pivot = pivot;
  cmd.angle = angle;
  cmd.flipX = v.quad.flipX;
  cmd.flipY = v.quad.flipY;
  cmd.color = v.color;
  if (pictured) {
    cmd.picture = *v.picture;
    cmd.pictureVersion = (*v.picture)->version;
  } else {
    cmd.picture.reset();
    cmd.pictureVersion = 0;
  }
  cmd.src = src;
  cmd.text.clear();
  cmd.fontPixels = 0.0f;
  cmd.bold = false;
  cmd.alignment = TextAlignment::Center;
}

void WriteText(const Visual& v, const Mapping& m, CommandWriter& out) {
  if (!v.text || v.text->empty() || !Visible(v.color)) return;
  const float font = v.fontWorld * m.pixelsPerUnit;
  // Text under one output pixel high is not listed: fontWorld 0.005 at 100 pixels per unit gives
  // 0.5 and is dropped. A NaN size fails the test too.
  if (!(font >= 1.0f)) return;
  const float w = v.quad.size.x * m.pixelsPerUnit;
  const float h = v.quad.size.y * m.pixelsPerUnit;
  const Vector2 at = m.ToOutput(v.quad.origin);
  DrawCommand& cmd = out.Next();
  cmd.kind = DrawKind::Text;
  cmd.dest = {at.x - v.quad.pivot.x * w, at.y - (1.0f - v.quad.pivot.y) * h, w, h};
  cmd.pivot = {};
  cmd.angle = 0.0f;
  cmd.flipX = false;
  cmd.flipY = false;
  cmd.color = v.color;
  cmd.picture.reset();
  cmd.pictureVersion = 0;
  cmd.src = {};
  cmd.text = *v.text;
  cmd.fontPixels = font;
  cmd.bold = v.bold;
  cmd.alignment = v.alignment;
}

}  // namespace

const std::vector<Visual>& VisualCollector::Collect(const Engine& engine, const GameObject* heldButton) {
  // Emptied together, since layers index into walked_ and tints hold image pointers that are good
  // for one walk only. clear() keeps the storage for the next walk.
  walked_.clear();
  layers_.clear();
  tints_.clear();
  Walker walker(heldButton, walked_, layers_, tints_);
  for (const Transform* root : engine.RootTransforms()) walker.Walk(*root, {});
  // World layers, then screen ones; each by sortingOrder, then in the order of the walk (the
  // order layers are made in). Each layer's place is one number, so the sort is of numbers
  // and needs no stable sort's buffer; and while the layers stay as they were, last walk's
  // order still holds.
  keys_.resize(layers_.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& layer = layers_[i];
    // Flipping the top bit makes signed order sort as unsigned: -1 becomes 0x7FFFFFFF, 0 becomes
    // 0x80000000 and 1 becomes 0x80000001. The screen flag sits above these 32 bits, so a screen
    // layer sorts after every world layer whatever its order.
    keys_[i] = (static_cast<uint64_t>(layer.screen) << 32) |
               (static_cast<uint32_t>(layer.sortingOrder) ^ 0x80000000u);  // signed order, as unsigned
  }
  if (keys_ != sortedKeys_) {
    constexpr uint64_t kIndexBits = 31;
    places_.resize(keys_.size());
    // The key takes 33 bits and the index the 31 below it, which fills the 64 exactly, so there
    // must be fewer than 2^31 layers. Equal keys fall back to the index: world orders 5, 0, 5 sort
    // to layers 1, 0, 2.
    for (size_t i = 0; i < keys_.size(); ++i) places_[i] = (keys_[i] << kIndexBits) | i;
    std::sort(places_.begin(), places_.end());
    sorted_.resize(places_.size());
    for (size_t i = 0; i < places_.size(); ++i) {
      sorted_[i] = static_cast<uint32_t>(places_[i] & ((uint64_t{1} << kIndexBits) - 1));
    }
    // sortedKeys_ must change together with sorted_, or a later walk would take a stale order for
    // a current one. The old keys left in keys_ are overwritten next time.
    sortedKeys_.swap(keys_);
  }
  visuals_.clear();
  for (const uint32_t i : sorted_) {
    // Begins are read from this walk's layers even when the order is reused, so the number of
    // visuals in a layer may change without a new sort. The last layer runs to the end of walked_.
    const uint32_t end = i + 1 < layers_.size() ? layers_[i + 1].begin : static_cast<uint32_t>(walked_.size());
    visuals_.insert(visuals_.end(), walked_.begin() + layers_[i].begin, walked_.begin() + end);
  }
  return visuals_;
}

// Returns a copy of the list, so it outlives the local collector; the visuals still point into the
// scene's objects.
std::vector<Visual> CollectVisuals(const Engine& engine, const GameObject* heldButton) {
  VisualCollector collector;
  return collector.Collect(engine, heldButton);
}

// [SECTION] Hits

GameObject* TopmostHit(const std::vector<Visual>& visuals, Vector2 worldPoint) {
  // Goes from last drawn to first and stops at the first hit. Visuals that are not hittable let
  // the point through. Color and fill play no part, so a hittable image at zero alpha still
  // catches it, over its whole quad. Null means nothing was hit.
  for (auto it = visuals.rbegin(); it != visuals.rend(); ++it) {
    const Visual& v = *it;
    if (!v.hittable) continue;
    const bool hit = v.collider ? v.collider->OverlapPoint(worldPoint) : v.quad.Contains(worldPoint);
    if (hit) return v.object;
  }
  return nullptr;
}

void WriteDrawCommands(const std::vector<Visual>& visuals, const ViewMapping& view, FRect viewport,
                       std::vector<DrawCommand>& out) {
  // The scale comes from the viewport's width alone. With a viewport twice the reference width and
  // 0.01 units per reference pixel, perReference is 2 and a world unit covers 200 output pixels.
  const float perReference = viewport.w / kReferenceWidth;
  const Mapping m{view, viewport, perReference, perReference / view.UnitsPerReferencePixel()};
  CommandWriter writer(out);
  for (const Visual& v : visuals) {
    switch (v.kind) {
      case Visual::Kind::Picture:
      case Visual::Kind::Solid:
        WriteQuad(v, m, writer);
        break;
      case Visual::Kind::Text:
        WriteText(v, m, writer);
        break;
      case Visual::Kind::HitOnly:
        break;
    }
  }
}

}  // namespace engine
