#include "scenes/Decorations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "engine/UIRect.h"
#include "screens/UIMenus.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

constexpr engine::Color kSunLight{1.0f, 0.94f, 0.72f, 1.0f};

// A decoration plays about this long at the start of every turn, in whole cycles (one at
// least), and the screen rests for the rest of the turn.
constexpr float kPlaySeconds = 6.0f;
constexpr float kTurnSeconds = 20.0f;

template <class Tween>
Tween& Looped(engine::GameObject& object, TweenBase::playStyles style, float cycle, DecorClock clock,
              float delay = 0.0f) {
  Tween& tween = object.AddComponent<Tween>();
  tween.myTweenType = style;
  tween.duration = cycle;
  tween.delay = delay;
  tween.IgnoreTimeScale = clock == DecorClock::Real;
  tween.playOnStart = true;
  DecorRest& resting = object.AddComponent<DecorRest>();
  resting.tween = engine::Ref<TweenBase>(tween);
  resting.endsPerCycle = style == TweenBase::playStyles::PingPong ? 2 : 1;
  const float whole = static_cast<float>(resting.endsPerCycle) * (cycle + delay);
  resting.cycles = whole > 0.0f ? std::max(1, static_cast<int>(kPlaySeconds / whole)) : 1;
  resting.turn = kTurnSeconds;
  resting.clock = clock;
  return tween;
}

// The first descendant of that name, depth first.
engine::GameObject* Descendant(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* child : root.transform.children()) {
    if (child->gameObject().name == name) return &child->gameObject();
    if (engine::GameObject* found = Descendant(child->gameObject(), name)) return found;
  }
  return nullptr;
}

template <class Fn>
void ForEachDescendant(engine::GameObject& root, const Fn& fn) {
  for (engine::Transform* child : root.transform.children()) {
    fn(child->gameObject());
    ForEachDescendant(child->gameObject(), fn);
  }
}

// Puts a new child just above one of its siblings in the draw order.
void DrawJustAbove(engine::GameObject& object, const engine::GameObject* below) {
  if (below) object.transform.SetSiblingIndex(below->transform.GetSiblingIndex() + 1);
}

// The sparkles over the title's card fan: place, size, seconds of flash and of rest.
struct SparklePlace {
  engine::Vector2 at;
  float size;
  float flash;
  float rest;
};
constexpr SparklePlace kTitleSparkles[] = {
    {{-330.0f, 640.0f}, 70.0f, 1.4f, 2.3f},
    {{345.0f, 590.0f}, 90.0f, 1.6f, 3.1f},
    {{-395.0f, 250.0f}, 56.0f, 1.2f, 2.7f},
    {{300.0f, 185.0f}, 64.0f, 1.5f, 1.9f},
};

}  // namespace

// [SECTION] Pieces

void DecorRest::Start() {
  if (!tween) return;
  engine::Ref<DecorRest> self(*this);
  tween->TweenCompleted.AddListener([self] {
    if (self) self->CycleEnded();
  });
}

void DecorRest::CycleEnded() {
  if (!tween || cycles <= 0 || ++ends_ < cycles * endsPerCycle) return;
  ends_ = 0;
  resting_ = true;
  // A cycle longer than a turn takes the next turn that has not begun.
  nextTurn_ = turn > 0.0f ? (std::floor(clockTime_ / turn) + 1.0f) * turn : clockTime_;
  tween->Pause();
}

void DecorRest::Update() {
  const engine::Time& time = GetEngine().time;
  clockTime_ += clock == DecorClock::Real ? time.unscaledDeltaTime : time.deltaTime;
  if (!resting_ || clockTime_ < nextTurn_) return;
  resting_ = false;
  if (tween) tween->Resume();
}

void IdleAgain::Update() {
  if (!animator || animator->IsPlaying() || !animator->GetBool(flag)) {
    still_ = 0.0f;
    return;
  }
  still_ += GetEngine().time.deltaTime;
  if (still_ < rest) return;
  still_ = 0.0f;
  animator->Play(clip);
}

TweenTransforms& AddPulse(engine::GameObject& object, float grow, float period, DecorClock clock) {
  auto& pulse = Looped<TweenTransforms>(object, TweenBase::playStyles::PingPong, period * 0.5f, clock);
  pulse.MyTweenName = "pulse";
  pulse.TweenTransformProperty = TweenTransforms::TransformTypes::Scale;
  const engine::Vector3 rest = object.transform.localScale;
  pulse.startingVector = rest;
  pulse.endVector = {rest.x * grow, rest.y * grow, rest.z};
  return pulse;
}

TweenAlpha& AddGlow(engine::GameObject& object, float low, float high, float period, DecorClock clock) {
  auto& glow = Looped<TweenAlpha>(object, TweenBase::playStyles::PingPong, period * 0.5f, clock);
  glow.MyTweenName = "glow";
  glow.startValue = low;
  glow.endValue = high;
  // Shown at its first level from the first frame, before the tween has taken over.
  if (auto* group = object.GetComponent<engine::FadeGroup>()) {
    group->alpha = low;
  } else if (auto* image = object.GetComponent<engine::Image>()) {
    image->color.a = low;
  }
  return glow;
}

TweenTransforms& AddDrift(engine::GameObject& object, engine::Vector2 offset, float period, DecorClock clock) {
  auto& drift = Looped<TweenTransforms>(object, TweenBase::playStyles::PingPong, period * 0.5f, clock);
  drift.MyTweenName = "drift";
  drift.TweenTransformProperty = TweenTransforms::TransformTypes::LocalPosition;
  const engine::Vector3 home = object.transform.localPosition;
  drift.startingVector = home;
  drift.endVector = home + engine::Vector3{offset.x, offset.y, 0.0f};
  return drift;
}

TweenTransforms& AddSpin(engine::GameObject& object, float period, DecorClock clock) {
  auto& spin = Looped<TweenTransforms>(object, TweenBase::playStyles::Looping, period, clock);
  spin.MyTweenName = "spin";
  spin.TweenTransformProperty = TweenTransforms::TransformTypes::LocalRotation;
  // A whole turn: the short way round would be no turn at all.
  spin.ignoreRebalance = true;
  spin.myCurve = TweenCurve::Linear();
  const engine::Vector3 from = object.transform.localEulerAngles;
  spin.startingVector = from;
  spin.endVector = from + engine::Vector3{0.0f, 0.0f, 360.0f};
  return spin;
}

engine::GameObject& AddSparkle(engine::GameObject& parent, engine::Vector2 at, float size, float flash, float rest,
                               DecorClock clock) {
  engine::GameObject& sparkle = ui::Element(parent.GetEngine(), "Sparkle", parent, at, {size, size});
  ui::Picture(sparkle, "sparkle").color.a = 0.0f;
  // Dark at both ends of a cycle and bright in its middle, so it rests dark through the delay.
  auto& flashTween = Looped<TweenAlpha>(sparkle, TweenBase::playStyles::Looping, flash, clock, rest);
  flashTween.MyTweenName = "sparkle";
  flashTween.startValue = 1.0f;
  flashTween.endValue = 0.0f;
  flashTween.myCurve = TweenCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  AddSpin(sparkle, flash * 4.0f, clock);
  return sparkle;
}

// [SECTION] Scenes

void DecorateTitle(engine::GameObject& titleRoot) {
  if (engine::GameObject* play = Descendant(titleRoot, "StartGame")) AddPulse(*play, 1.05f, 1.8f);
  engine::GameObject* glow = Descendant(titleRoot, "Glow");
  if (glow) AddGlow(*glow, 0.7f, 1.0f, 5.0f);
  if (engine::GameObject* mascot = Descendant(titleRoot, "Mascot")) AddDrift(*mascot, {0.0f, 16.0f}, 3.2f);
  const engine::GameObject* fan = Descendant(titleRoot, "CardFan");
  for (const SparklePlace& place : kTitleSparkles) {
    engine::GameObject& sparkle = AddSparkle(titleRoot, place.at, place.size, place.flash, place.rest);
    // Over the fan, under the game's name.
    DrawJustAbove(sparkle, fan);
  }
}

void DecorateMenu(engine::GameObject& menuCanvas, UIMenus& menu) {
  engine::GameObject* backdrop = Descendant(menuCanvas, "Backdrop");
  if (backdrop) {
    engine::GameObject& sun =
        ui::Element(menuCanvas.GetEngine(), "SunLight", menuCanvas, {258.0f, 272.0f}, {520.0f, 520.0f});
    ui::Picture(sun, "title_glow").color = kSunLight;
    AddGlow(sun, 0.25f, 0.7f, 6.0f);
    DrawJustAbove(sun, backdrop);
  }
  // The next level to play invites the press; once every level is won there is none.
  const int level = menuCanvas.GetEngine().settings().GetInt("Level", 1);
  if (level >= 1 && level <= static_cast<int>(menu.listLevel.size())) {
    if (const auto& button = menu.listLevel[static_cast<size_t>(level - 1)]) AddPulse(*button, 1.08f, 1.6f);
  }
}

void DecorateResults(engine::GameObject& window) {
  ForEachDescendant(window, [](engine::GameObject& object) {
    const std::string& name = object.name;
    if (name == "Rays") {
      AddSpin(object, 40.0f);
    } else if (name == "Trophy" || name == "MoreMoves") {
      AddDrift(object, {0.0f, 12.0f}, 3.0f);
    } else if (name == "Ribbon") {
      AddDrift(object, {0.0f, 6.0f}, 3.6f);
    } else if (name.starts_with("listStar")) {
      // A child of the star: it shows only with a lit star, at the star's scale.
      // Rests of different lengths, so the three stars never glint together for long.
      const float size = engine::UIRect::SizeOf(object).x;
      const float rest = 1.7f + 0.55f * static_cast<float>(name.back() - '0');
      AddSparkle(object, {size * 0.3f, size * 0.28f}, size * 0.4f, 1.3f, rest);
    }
  });
}

}  // namespace scenes
