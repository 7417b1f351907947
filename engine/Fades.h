// Fades: colour and alpha tweens of the drawn components (image, text, fade group, sprite,
// text mesh). Each tween's target is the component itself, not its transform, so killing the
// component's tweens (with or without completing them) leaves its moves and scales alone.
// Kinds: "fade" for alpha, "color" for colour. Also SetAlpha/GetAlpha on an object, as the
// animation clips and the tween components reach it: the fade group first, else the image,
// text, sprite or text mesh.
#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class FadeGroup;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class TextMesh;

TweenBuilder Fade(Image& image, float endAlpha, float duration);
TweenBuilder Fade(Text& text, float endAlpha, float duration);
TweenBuilder Fade(FadeGroup& group, float endAlpha, float duration);
TweenBuilder Fade(SpriteRenderer& sprite, float endAlpha, float duration);
TweenBuilder Fade(TextMesh& text, float endAlpha, float duration);

TweenBuilder ColorTo(Image& image, Color end, float duration);
TweenBuilder ColorTo(Text& text, Color end, float duration);
TweenBuilder ColorTo(SpriteRenderer& sprite, Color end, float duration);
TweenBuilder ColorTo(TextMesh& text, Color end, float duration);

// Returns false when the object has nothing with an alpha.
bool SetAlpha(GameObject& object, float alpha);
float GetAlpha(const GameObject& object);

}  // namespace engine
