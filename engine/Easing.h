// Easing: the standard easing curves used by tweens, as a table indexed by Ease.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

// t in [0, 1] (clamped); every curve gives 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
