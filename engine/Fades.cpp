/*
 * Builds tweens that read and write a component's colour or alpha through a pair of lambdas, and
 * offers direct alpha access for a whole object. Two templates serve the four drawn types that
 * share a color field, while FadeGroup gets its own version because its alpha is a plain float.
 */
#include "engine/Fades.h"

#include "engine/Engine.h"
#include "engine/FadeGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"

namespace engine {

namespace {

// Anything with a public Color colour.
template <class T>
TweenBuilder FadeColour(T& target, float endAlpha, float duration) {
  // The lambdas outlive this call and keep a bare pointer with no liveness check, so the
  // component's memory must last as long as the tween can step.
  T* t = &target;
  return target.GetEngine()
      .tweens
      .template To<float>(
          TweenTarget(target), [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, endAlpha, duration)
      .SetKind("fade");
}

// The setter replaces the whole colour, alpha included. Run alongside a fade on the same
// component, both write color.a and the later write in a frame wins.
template <class T>
TweenBuilder TintColour(T& target, Color end, float duration) {
  T* t = &target;
  return target.GetEngine()
      .tweens
      .template To<Color>(
          TweenTarget(target), [t] { return t->color; }, [t](Color c) { t->color = c; }, end, duration)
      .SetKind("color");
}

}  // namespace

TweenBuilder Fade(Image& image, float endAlpha, float duration) { return FadeColour(image, endAlpha, duration); }
TweenBuilder Fade(Text& text, float endAlpha, float duration) { return FadeColour(text, endAlpha, duration); }
TweenBuilder Fade(SpriteRenderer& sprite, float endAlpha, float duration) {
  return FadeColour(sprite, endAlpha, duration);
}
TweenBuilder Fade(TextMesh& text, float endAlpha, float duration) { return FadeColour(text, endAlpha, duration); }

// Only alpha moves: a group faded to 0 keeps its interactable and blocksRaycasts values.
TweenBuilder Fade(FadeGroup& group, float endAlpha, float duration) {
  FadeGroup* g = &group;
  return group.GetEngine()
      .tweens
      .To<float>(
          TweenTarget(group), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration)
      .SetKind("fade");
}

TweenBuilder ColorTo(Image& image, Color end, float duration) { return TintColour(image, end, duration); }
TweenBuilder ColorTo(Text& text, Color end, float duration) { return TintColour(text, end, duration); }
TweenBuilder ColorTo(SpriteRenderer& sprite, Color end, float duration) { return TintColour(sprite, end, duration); }
TweenBuilder ColorTo(TextMesh& text, Color end, float duration) { return TintColour(text, end, duration); }

// The first match takes the value and the rest are left alone, so an object with both an Image and
// a Text changes only the Image. The alpha is stored unclamped.
bool SetAlpha(GameObject& object, float alpha) {
  if (auto* group = object.GetComponent<FadeGroup>()) {
    group->alpha = alpha;
    return true;
  }
  if (auto* image = object.GetComponent<Image>()) {
    image->color.a = alpha;
    return true;
  }
  if (auto* text = object.GetComponent<Text>()) {
    text->color.a = alpha;
    return true;
  }
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    sprite->color.a = alpha;
    return true;
  }
  if (auto* mesh = object.GetComponent<TextMesh>()) {
    mesh->color.a = alpha;
    return true;
  }
  return false;
}

// The order of checks must match SetAlpha, or a read could come from another component than the
// write. With nothing to read, the result is 1.
float GetAlpha(const GameObject& object) {
  if (auto* group = object.GetComponent<FadeGroup>()) return group->alpha;
  if (auto* image = object.GetComponent<Image>()) return image->color.a;
  if (auto* text = object.GetComponent<Text>()) return text->color.a;
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite->color.a;
  if (auto* mesh = object.GetComponent<TextMesh>()) return mesh->color.a;
  return 1.0f;
}

}  // namespace engine
