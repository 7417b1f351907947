// [SECTION] Walk      the tree in hierarchy order, with fade groups and canvases in effect
// [SECTION] Emit      one component's visuals
// [SECTION] Hits      the topmost touchable visual under a point
// [SECTION] Commands  visuals to output-pixel draw commands
#include "engine/SceneVisuals.h"

#include <algorithm>
#include <cmath>
#include <deque>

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

// A run of visuals drawn together at one place in the order: a world drawable, or a whole canvas.
struct Layer {
  bool screen = false;
  int sortingOrder = 0;
  int order = 0;
  std::vector<Visual> visuals;
};

struct Context {
  Layer* canvas = nullptr;
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

const SpriteRenderer* FirstSprite(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->IsAlive() && c->kind() == ComponentKind::Sprite) return static_cast<const SpriteRenderer*>(c.get());
  }
  return nullptr;
}

// [SECTION] Walk

class Walker {
 public:
  explicit Walker(const GameObject* heldButton) : heldButton_(heldButton) {}

  void Walk(const Transform& t, Context ctx) {
    const GameObject& o = t.gameObject();
    if (!o.IsAlive() || !o.activeSelf()) return;
    const int order = order_++;
    Enter(o, order, ctx);
    for (const auto& c : o.components()) {
      if (c->IsAlive() && c->enabled()) Emit(*c, order, ctx);
    }
    for (const Transform* child : t.children()) Walk(*child, ctx);
  }

  std::vector<Visual> Finish() {
    std::vector<Layer*> world;
    std::vector<Layer*> screen;
    for (Layer& layer : layers_) (layer.screen ? screen : world).push_back(&layer);
    const auto byOrder = [](const Layer* a, const Layer* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return a->order < b->order;
    };
    std::stable_sort(world.begin(), world.end(), byOrder);
    std::stable_sort(screen.begin(), screen.end(), byOrder);
    std::vector<Visual> out;
    for (const auto* list : {&world, &screen}) {
      for (Layer* layer : *list) {
        for (Visual& v : layer->visuals) out.push_back(std::move(v));
      }
    }
    return out;
  }

 private:
  // Canvases, fade groups and buttons act on what follows them, so they are read first; one
  // pass over the components, the first of each kind counting.
  void Enter(const GameObject& o, int order, Context& ctx) {
    const Canvas* canvas = nullptr;
    const FadeGroup* group = nullptr;
    const Button* button = nullptr;
    for (const auto& c : o.components()) {
      if (!c->IsAlive()) continue;
      if (c->kind() == ComponentKind::Canvas && !canvas) canvas = static_cast<const Canvas*>(c.get());
      if (c->kind() == ComponentKind::FadeGroup && !group) group = static_cast<const FadeGroup*>(c.get());
      if (c->kind() == ComponentKind::Button && !button) button = static_cast<const Button*>(c.get());
    }
    if (canvas && !ctx.canvas) {
      ctx.canvas = &NewLayer(canvas->renderMode == CanvasMode::ScreenSpace, canvas->sortingOrder, order);
    }
    if (group) {
      ctx.alpha *= group->alpha;
      ctx.blocks = ctx.blocks && group->blocksRaycasts;
      ctx.interactable = ctx.interactable && group->interactable;
    }
    if (button) EnterButton(*button, o, ctx);
  }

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

  Layer& NewLayer(bool screen, int sortingOrder, int order) {
    layers_.push_back({screen, sortingOrder, order, {}});
    return layers_.back();
  }

  // Outside a canvas, each drawable is a layer of its own.
  std::vector<Visual>& Target(const Context& ctx, int sortingOrder, int order) {
    return ctx.canvas ? ctx.canvas->visuals : NewLayer(false, sortingOrder, order).visuals;
  }

  Color TintOf(const Image& image) const {
    for (const auto& [target, tint] : tints_) {
      if (target == &image) return tint;
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
  }

  // [SECTION] Emit

  void Emit(const Component& c, int order, const Context& ctx) {
    switch (c.kind()) {
      case ComponentKind::Sprite:
        return EmitSprite(static_cast<const SpriteRenderer&>(c), order, ctx);
      case ComponentKind::Image:
        return EmitImage(static_cast<const Image&>(c), order, ctx);
      case ComponentKind::Text:
        return EmitText(static_cast<const Text&>(c), order, ctx);
      case ComponentKind::TextMesh:
        return EmitTextMesh(static_cast<const TextMesh&>(c), order, ctx);
      case ComponentKind::Particles:
        return EmitParticles(static_cast<const ParticleSystem&>(c), order, ctx);
      case ComponentKind::Collider:
        return EmitCollider(static_cast<const Collider2D&>(c), order, ctx);
      default:
        return;
    }
  }

  void EmitSprite(const SpriteRenderer& sprite, int order, const Context& ctx) {
    if (!sprite.sprite || !sprite.sprite->picture) return;
    Visual v;
    v.kind = Visual::Kind::Picture;
    v.object = &sprite.gameObject();
    v.quad = QuadOf(sprite.transform(), sprite.sprite->WorldSize(), {0.5f, 0.5f});
    v.quad.flipX = v.quad.flipX != sprite.flipX;
    v.quad.flipY = v.quad.flipY != sprite.flipY;
    v.picture = sprite.sprite->picture;
    v.color = WithAlpha(sprite.color, ctx.alpha);
    v.hittable = sprite.raycastTarget && ctx.blocks;
    Target(ctx, sprite.sortingOrder, order).push_back(std::move(v));
  }

  void EmitImage(const Image& image, int order, const Context& ctx) {
    const GameObject& o = image.gameObject();
    Visual v;
    v.object = &image.gameObject();
    v.quad = QuadOf(o.transform, image.LocalSize(), UIRect::PivotOf(o));
    if (image.sprite && image.sprite->picture && image.sprite->Width() > 0) {
      v.kind = Visual::Kind::Picture;
      v.picture = image.sprite->picture;
    }
    v.color = WithAlpha(Multiply(image.color, TintOf(image)), ctx.alpha);
    v.fill = image.fillAmount;
    v.hittable = image.raycastTarget && ctx.blocks;
    Target(ctx, 0, order).push_back(std::move(v));
  }

  void EmitText(const Text& text, int order, const Context& ctx) {
    const GameObject& o = text.gameObject();
    Visual v;
    v.kind = Visual::Kind::Text;
    v.object = &text.gameObject();
    v.quad = QuadOf(o.transform, text.LocalSize(), UIRect::PivotOf(o));
    v.text = &text.text;
    v.fontWorld = text.fontSize * std::fabs(o.transform.lossyScale().y);
    v.bold = text.bold;
    v.alignment = text.alignment;
    v.color = WithAlpha(text.color, ctx.alpha);
    v.hittable = text.raycastTarget && ctx.blocks;
    Target(ctx, 0, order).push_back(std::move(v));
  }

  void EmitTextMesh(const TextMesh& mesh, int order, const Context& ctx) {
    Visual v;
    v.kind = Visual::Kind::Text;
    v.object = &mesh.gameObject();
    v.quad = QuadOf(mesh.transform(), {}, {0.5f, 0.5f});
    v.text = &mesh.text;
    v.fontWorld = mesh.characterSize * std::fabs(mesh.transform().lossyScale().y);
    v.bold = mesh.bold;
    v.alignment = mesh.alignment;
    v.color = WithAlpha(mesh.color, ctx.alpha);
    Target(ctx, mesh.sortingOrder, order).push_back(std::move(v));
  }

  void EmitParticles(const ParticleSystem& system, int order, const Context& ctx) {
    if (system.particleCount() == 0) return;
    const bool pictured = system.sprite && system.sprite->picture && system.sprite->Width() > 0;
    std::vector<Visual>& target = Target(ctx, system.sortingOrder, order);
    for (const Particle& p : system.particles()) {
      Visual v;
      v.kind = pictured ? Visual::Kind::Picture : Visual::Kind::Solid;
      v.object = &system.gameObject();
      const float size = system.SizeOf(p);
      v.quad.origin = p.position;
      v.quad.size = {size, size};
      if (pictured) v.picture = system.sprite->picture;
      v.color = WithAlpha(system.ColorOf(p), ctx.alpha);
      target.push_back(std::move(v));
    }
  }

  void EmitCollider(const Collider2D& collider, int order, const Context& ctx) {
    const SpriteRenderer* sprite = FirstSprite(collider.gameObject());
    Visual v;
    v.kind = Visual::Kind::HitOnly;
    v.object = &collider.gameObject();
    v.collider = &collider;
    v.hittable = ctx.blocks;
    Target(ctx, sprite ? sprite->sortingOrder : 0, order).push_back(std::move(v));
  }

  const GameObject* heldButton_;
  std::deque<Layer> layers_;
  std::vector<std::pair<const Image*, Color>> tints_;
  int order_ = 0;
};

// [SECTION] Commands

struct Mapping {
  const ViewMapping& view;
  FRect viewport;
  float pixelsPerReference;
  float pixelsPerUnit;

  Vector2 ToOutput(Vector3 world) const {
    const Vector2 r = view.WorldToReference(world);
    return {viewport.x + r.x * pixelsPerReference, viewport.y + r.y * pixelsPerReference};
  }
};

// What would be drawn at an 8-bit alpha of 0 shows nothing: it is not listed.
bool Visible(const Color& c) { return ToByte(c.a) > 0; }

// The box a quad can reach once turned about its pivot: the pivot's distance to the farthest
// corner, all round.
bool Reaches(const DrawCommand& cmd, const FRect& viewport) {
  float x0 = cmd.dest.x;
  float y0 = cmd.dest.y;
  float x1 = cmd.dest.x + cmd.dest.w;
  float y1 = cmd.dest.y + cmd.dest.h;
  if (cmd.angle != 0.0f) {
    const float dx = std::max(cmd.pivot.x, cmd.dest.w - cmd.pivot.x);
    const float dy = std::max(cmd.pivot.y, cmd.dest.h - cmd.pivot.y);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float cx = cmd.dest.x + cmd.pivot.x;
    const float cy = cmd.dest.y + cmd.pivot.y;
    x0 = cx - r;
    y0 = cy - r;
    x1 = cx + r;
    y1 = cy + r;
  }
  return x1 > viewport.x && y1 > viewport.y && x0 < viewport.x + viewport.w && y0 < viewport.y + viewport.h;
}

void AppendQuad(const Visual& v, const Mapping& m, std::vector<DrawCommand>& out) {
  if (!Visible(v.color) || !(v.fill > 0.0f)) return;
  const float w = v.quad.size.x * m.pixelsPerUnit;
  const float h = v.quad.size.y * m.pixelsPerUnit;
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  const Vector2 at = m.ToOutput(v.quad.origin);
  DrawCommand cmd;
  cmd.kind = v.kind == Visual::Kind::Picture ? DrawKind::Picture : DrawKind::Solid;
  cmd.pivot = {v.quad.pivot.x * w, (1.0f - v.quad.pivot.y) * h};
  cmd.dest = {at.x - cmd.pivot.x, at.y - cmd.pivot.y, w * v.fill, h};
  cmd.angle = -v.quad.rotation;
  cmd.flipX = v.quad.flipX;
  cmd.flipY = v.quad.flipY;
  cmd.color = v.color;
  if (!Reaches(cmd, m.viewport)) return;
  if (cmd.kind == DrawKind::Picture) {
    const int pw = v.picture->width;
    const int ph = v.picture->height;
    if (!v.picture->Drawable()) return;
    const int shown = std::clamp(static_cast<int>(std::lround(static_cast<float>(pw) * v.fill)), 1, pw);
    cmd.picture = v.picture;
    cmd.pictureVersion = v.picture->version;
    cmd.src = {0, 0, shown, ph};
  }
  out.push_back(std::move(cmd));
}

void AppendText(const Visual& v, const Mapping& m, std::vector<DrawCommand>& out) {
  if (!v.text || v.text->empty() || !Visible(v.color)) return;
  const float font = v.fontWorld * m.pixelsPerUnit;
  if (!(font >= 1.0f)) return;
  const float w = v.quad.size.x * m.pixelsPerUnit;
  const float h = v.quad.size.y * m.pixelsPerUnit;
  const Vector2 at = m.ToOutput(v.quad.origin);
  DrawCommand cmd;
  cmd.kind = DrawKind::Text;
  cmd.dest = {at.x - v.quad.pivot.x * w, at.y - (1.0f - v.quad.pivot.y) * h, w, h};
  cmd.color = v.color;
  cmd.text = *v.text;
  cmd.fontPixels = font;
  cmd.bold = v.bold;
  cmd.alignment = v.alignment;
  out.push_back(std::move(cmd));
}

}  // namespace

std::vector<Visual> CollectVisuals(const Engine& engine, const GameObject* heldButton) {
  Walker walker(heldButton);
  for (const Transform* root : engine.RootTransforms()) walker.Walk(*root, {});
  return walker.Finish();
}

// [SECTION] Hits

GameObject* TopmostHit(const std::vector<Visual>& visuals, Vector2 worldPoint) {
  for (auto it = visuals.rbegin(); it != visuals.rend(); ++it) {
    const Visual& v = *it;
    if (!v.hittable) continue;
    const bool hit = v.collider ? v.collider->OverlapPoint(worldPoint) : v.quad.Contains(worldPoint);
    if (hit) return v.object;
  }
  return nullptr;
}

void AppendDrawCommands(const std::vector<Visual>& visuals, const ViewMapping& view, FRect viewport,
                        std::vector<DrawCommand>& out) {
  const float perReference = viewport.w / kReferenceWidth;
  const Mapping m{view, viewport, perReference, perReference / view.UnitsPerReferencePixel()};
  for (const Visual& v : visuals) {
    switch (v.kind) {
      case Visual::Kind::Picture:
      case Visual::Kind::Solid:
        AppendQuad(v, m, out);
        break;
      case Visual::Kind::Text:
        AppendText(v, m, out);
        break;
      case Visual::Kind::HitOnly:
        break;
    }
  }
}

}  // namespace engine
