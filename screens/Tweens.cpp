/*
 * Blends numbers, alpha, colours, vectors and transforms over time along a curve, and drives
 * groups of such tweens. TweenBase::Update advances the timer and, at the end of a cycle, applies
 * the play style through Completed and SwitchTargets. The Update of each derived tween calls its
 * base first and then blends with BlendFraction while isPlaying and delayOver hold. A tween that
 * has just stopped skips that blend, so the Completed overrides set the end value. The timer
 * includes the delay: a cycle lasts delay plus duration.
 */
#include "screens/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace {

// A rotation whose start lands on a full turn is nudged just short of it, so the turn starts
// from the object's own angle rather than jumping a whole circle.
constexpr float kFullTurn = 360.0f;
constexpr float kJustShortOfAFullTurn = 359.99f;
constexpr float kLongestDefault = 0.4f;

}  // namespace

// [SECTION] TweenCurve

TweenCurve::TweenCurve() : keys{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}} {}

TweenCurve::TweenCurve(std::vector<CurveKey> curveKeys) : keys(std::move(curveKeys)) {
  // Evaluate needs the keys in time order. The stable sort keeps keys of equal time as given, so a
  // step keeps its before and after values.
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

// Tangents of 1 match the slope between the two keys, which gives a straight line; the default
// curve's zero tangents ease in and out.
TweenCurve TweenCurve::Linear() { return TweenCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

float TweenCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  // NaN fails every comparison, so without its own test it would pass both end checks and make the
  // search below return the end of the list.
  if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // t now lies strictly between the first and last times, so the key found has a neighbour before
  // it and is not the end.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const CurveKey& key) { return time < key.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite weights. Tangents are slopes per unit of time, hence the factor span in the
  // result. The default curve gives 0.15625 at t 0.25.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// [SECTION] TweenEvent

void TweenEvent::Invoke() const {
  // A subscriber may subscribe others: it runs on a copy of the list.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) {
    if (listener) engine::Contain("tween completed", listener);
  }
}

// [SECTION] TweenBase

void TweenBase::Awake() { isPlaying = false; }

void TweenBase::Start() {
  if (playOnStart) Begin();
}

void TweenBase::Begin() {}

void TweenBase::BeginInstantly() {
  if (delay > 0.0f) timer = delay;
  Begin();
}

// Rewinds without touching isPlaying: a running tween starts its cycle again, a stopped one stays
// stopped.
void TweenBase::Reset() {
  percentComplete = 0.0f;
  isDone = false;
  timer = 0.0f;
}

void TweenBase::SwitchTargets() {}

void TweenBase::Completed() {
  // Each leg of a PingPongOnce adds one; Update ends the tween at two.
  if (myTweenType == playStyles::PingPongOnce) pingPongCount += 1.0f;
  if (TweenCompleted.HasSubscribers()) TweenCompleted.Invoke();
}

void TweenBase::Pause() { paused = true; }

void TweenBase::Resume() { paused = false; }

void TweenBase::Stop() {
  timer = 0.0f;
  isPlaying = false;
  percentComplete = 1.0f;
  isDone = true;
  // Stopping counts as completing: subscribers are called and the derived tweens jump to their end
  // value.
  Completed();
  // The completion counts a PingPongOnce cycle; a stopped tween starts its next Begin afresh,
  // or a count left at two would keep it playing for ever.
  pingPongCount = 0.0f;
}

float TweenBase::BlendFraction() const {
  // A zero duration counts as finished instead of dividing by zero, and the negated test catches
  // NaN as well.
  if (!(duration > 0.0f)) return 1.0f;
  // The delay comes off first: with delay 1, duration 2 and timer 2, the curve is read at 0.5. A
  // curve that overshoots is cut to the range 0 to 1.
  return engine::Clamp01(myCurve.Evaluate((timer - delay) / duration));
}

// Turns a running tween back from where it is. At 30% with a totalTime of 2, it becomes 70% of the
// swapped path and the timer goes to 1.4. Without a delay and with a symmetric curve, the blended
// value does not jump.
void TweenBase::MirrorAndSwitch() {
  percentComplete = std::abs(percentComplete - 1.0f);
  timer = percentComplete * totalTime;
  SwitchTargets();
}

void TweenBase::Update() {
  // Refreshed even while paused or stopped, because MirrorAndSwitch reads it between updates.
  totalTime = duration + delay;
  if (paused || !isPlaying) return;

  const engine::Time& time = GetEngine().time;
  timer += IgnoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  percentComplete = totalTime > 0.0f ? timer / totalTime : 1.0f;
  if (timer > delay) delayOver = true;
  if (timer < totalTime) return;

  switch (myTweenType) {
    case playStyles::Single:
      percentComplete = 1.0f;
      // Cleared before Completed runs, so a Begin made by a subscriber is not cancelled by this
      // case.
      isPlaying = false;
      delayOver = false;
      timer = 0.0f;
      isDone = true;
      Completed();
      break;
    case playStyles::Looping:
      // Time past the end of the cycle is dropped rather than carried over. Completed runs once
      // per cycle, and a delay is waited out again each time.
      timer = 0.0f;
      Completed();
      if (delay > 0.0f) delayOver = false;
      break;
    case playStyles::SingleAndSwitch:
      percentComplete = 1.0f;
      isPlaying = false;
      delayOver = false;
      timer = 0.0f;
      isDone = true;
      // Completed must come before the swap, because its overrides read the end value; after a
      // swap they would put the target back at its start.
      Completed();
      SwitchTargets();
      percentComplete = 0.0f;
      isDone = false;
      timer = 0.0f;
      break;
    case playStyles::PingPong:
      timer = 0.0f;
      Completed();
      SwitchTargets();
      if (delay > 0.0f) delayOver = false;
      break;
    case playStyles::PingPongOnce:
      if (pingPongCount >= 2.0f) break;
      timer = 0.0f;
      Completed();
      SwitchTargets();
      if (delay > 0.0f) delayOver = false;
      // The first leg brings the count to 1 and the tween runs back; the second brings it to 2 and
      // ends it, with the targets swapped twice and so in their first order.
      if (pingPongCount >= 2.0f) {
        pingPongCount = 0.0f;
        isPlaying = false;
        delayOver = false;
        isDone = true;
        percentComplete = 1.0f;
        timer = 0.0f;
      }
      break;
  }
}

// [SECTION] TweenValue

void TweenValue::Begin() {
  if (isPlaying) {
    timer = 0.0f;
    value = endValue;
    // MirrorAndSwitch works from percentComplete and replaces the timer cleared above.
    if (myTweenType == playStyles::SingleAndSwitch) MirrorAndSwitch();
  }
  isPlaying = true;
}

// The timer is left alone, so a call on a running tween goes on from the current fraction between
// the new ends.
void TweenValue::Begin(float start, float end) {
  startValue = start;
  endValue = end;
  isPlaying = true;
}

void TweenValue::SwitchTargets() { std::swap(startValue, endValue); }

void TweenValue::Completed() {
  TweenBase::Completed();
  value = endValue;
}

void TweenValue::Update() {
  TweenBase::Update();
  if (isPlaying && delayOver) value = engine::Lerp(startValue, endValue, BlendFraction());
}

void TweenAlpha::Awake() {
  TweenValue::Awake();
  engine::GameObject& object = gameObject();
  if (!imageAlpha) imageAlpha = object.GetComponent<engine::Image>();
  if (!canvasAlpha) canvasAlpha = object.GetComponent<engine::FadeGroup>();
  if (!textAlpha) textAlpha = object.GetComponent<engine::Text>();
  // The sprite renderer is looked up only when no other target of this test is set. rawImageAlpha
  // is neither looked up nor counted here.
  if (!renderAlpha && !imageAlpha && !canvasAlpha && !textAlpha) {
    renderAlpha = object.GetComponent<engine::SpriteRenderer>();
  }
}

void TweenAlpha::ApplyAlpha() {
  if (canvasAlpha) {
    canvasAlpha->alpha = value;
  } else {
    if (imageAlpha) imageAlpha->color.a = value;
    if (rawImageAlpha) rawImageAlpha->color.a = value;
  }
  if (textAlpha) textAlpha->color.a = value;
  if (renderAlpha) renderAlpha->color.a = value;
}

void TweenAlpha::Update() {
  TweenValue::Update();
  if (isPlaying && delayOver) ApplyAlpha();
}

void TweenAlpha::Completed() {
  TweenValue::Completed();
  // Update skips this once the tween has stopped, so the final alpha has to be written here.
  ApplyAlpha();
}

// [SECTION] TweenColor

void TweenColor::Awake() {
  TweenBase::Awake();
  engine::GameObject& object = gameObject();
  if (!imageColor) imageColor = object.GetComponent<engine::Image>();
  if (!textColor) textColor = object.GetComponent<engine::Text>();
  if (!materialColor) materialColor = object.GetComponent<engine::SpriteRenderer>();
}

void TweenColor::Begin() {
  if (isPlaying && myTweenType == playStyles::SingleAndSwitch) MirrorAndSwitch();
  isPlaying = true;
}

void TweenColor::Begin(engine::Color start, engine::Color end) {
  startingColor = start;
  endColor = end;
  isPlaying = true;
}

void TweenColor::SwitchTargets() { std::swap(startingColor, endColor); }

void TweenColor::Completed() {
  TweenBase::Completed();
  colorResults = endColor;
  // The last cycle's frame stopped short of the end colour; the targets show it now.
  ApplyColor();
}

void TweenColor::ApplyColor() {
  if (imageColor) imageColor->color = colorResults;
  if (materialColor) materialColor->color = colorResults;
  if (textColor) textColor->color = colorResults;
}

void TweenColor::Update() {
  TweenBase::Update();
  if (isPlaying && delayOver) colorResults = engine::Lerp(startingColor, endColor, BlendFraction());
  // With no delay, the current colorResults is shown even before any time has passed.
  if (isPlaying && (delayOver || delay == 0.0f)) ApplyColor();
}

// [SECTION] TweenVector

void TweenVector::TurnOrRestart(bool logTurn) {
  if (isPlaying && myTweenType == playStyles::SingleAndSwitch) {
    if (logTurn) {
      engine::Log::Info(fmt::format("I was {}% complete. After switching I will be {} % complete", percentComplete,
                                    std::abs(percentComplete - 1.0f)));
    }
    MirrorAndSwitch();
    return;
  }
  percentComplete = 0.0f;
  isDone = false;
  timer = 0.0f;
}

void TweenVector::Begin() {
  TurnOrRestart(true);
  isPlaying = true;
}

void TweenVector::Begin(engine::Vector3 pos1, engine::Vector3 pos2) {
  // On a turn, the swapped ends are replaced by the new ones just below, so only the mirrored
  // progress remains.
  TurnOrRestart(false);
  startingVector = pos1;
  endVector = pos2;
  isPlaying = true;
}

void TweenVector::SwitchTargets() { std::swap(startingVector, endVector); }

void TweenVector::Completed() {
  TweenBase::Completed();
  vector3Results = endVector;
}

void TweenVector::Update() {
  TweenBase::Update();
  if (isPlaying && delayOver) vector3Results = engine::Lerp(startingVector, endVector, BlendFraction());
}

bool TweenTransforms::IsRotation() const {
  return TweenTransformProperty == TransformTypes::Rotation || TweenTransformProperty == TransformTypes::LocalRotation;
}

void TweenTransforms::Awake() {
  if (IsRotation()) RebalanceRotations();
  TweenVector::Awake();
}

void TweenTransforms::RebalanceRotations() {
  if (ignoreRebalance) return;
  float* const starts[] = {&startingVector.x, &startingVector.y, &startingVector.z};
  const float ends[] = {endVector.x, endVector.y, endVector.z};
  float* const angles[] = {&transform().localEulerAngles.x, &transform().localEulerAngles.y,
                           &transform().localEulerAngles.z};
  for (int axis = 0; axis < 3; ++axis) {
    float& start = *starts[axis];
    const float turn = start - ends[axis];
    // Shifts the start by a full turn so the blend takes the short way. From 350 to 10 the
    // difference is 340, so the start becomes -10 and the object turns 20 degrees.
    if (turn > 180.0f) {
      start -= kFullTurn;
    } else if (turn < -180.0f) {
      start += kFullTurn;
    }
    // For example, a start of 0 with an end of 270 has become 360 here.
    if (start == kFullTurn) *angles[axis] = kJustShortOfAFullTurn;
  }
}

void TweenTransforms::Begin() {
  if (IsRotation()) RebalanceRotations();
  // defaultVector replaces the start either here or in Completed; defaultVectorSet then keeps it
  // from happening again.
  if (isPlaying && useDefaultVector && !defaultVectorSet) {
    startingVector = defaultVector;
    defaultVectorSet = true;
  }
  TweenVector::Begin();
}

void TweenTransforms::Update() {
  TweenVector::Update();
  if (isPlaying && delayOver) UpdateTransformProperty();
}

void TweenTransforms::UpdateTransformProperty() {
  engine::Transform& target = transform();
  switch (TweenTransformProperty) {
    case TransformTypes::Position:
      target.SetPosition(vector3Results);
      break;
    case TransformTypes::Rotation: {
      // The engine turns objects about z only; x and y are kept as they are given.
      const float parentZ = target.parent() ? target.parent()->RotationZ() : 0.0f;
      // The result is a world angle, so the parent's turn comes off: 90 under a parent at 30 is
      // written as 60.
      target.localEulerAngles = {vector3Results.x, vector3Results.y, vector3Results.z - parentZ};
      break;
    }
    case TransformTypes::Scale:
      target.localScale = vector3Results;
      break;
    case TransformTypes::LocalPosition:
      target.localPosition = vector3Results;
      break;
    case TransformTypes::LocalRotation:
      target.localEulerAngles = vector3Results;
      break;
  }
}

void TweenTransforms::Completed() {
  TweenVector::Completed();
  UpdateTransformProperty();
  if (useDefaultVector && !(startingVector == defaultVector) && !defaultVectorSet) {
    startingVector = defaultVector;
    defaultVectorSet = true;
  }
}

// [SECTION] TweenSequence

void TweenSequence::Start() {
  if (testSequenceOnStart) BeginSequence();
}

// Starts the tweens together, not one after another; staggering has to come from their own delays.
void TweenSequence::BeginSequence() {
  for (const auto& tween : tweenSequence) {
    if (tween) tween->Begin();
  }
}

void TweenSequence::StopSequence() {
  for (const auto& tween : tweenSequence) {
    if (tween) tween->Stop();
  }
}

void TweenSequence::ResumeSequence() {
  for (const auto& tween : tweenSequence) {
    if (tween) tween->Resume();
  }
}

void TweenSequence::ResetSequence() {
  for (const auto& tween : tweenSequence) {
    if (tween) tween->Reset();
  }
}

void TweenSequence::ResetAndPlaySequence() {
  ResetSequence();
  ResumeSequence();
}

TweenBase* TweenSequence::GetLongestTween() const {
  TweenBase* longest = nullptr;
  for (const auto& tween : tweenSequence) {
    // Compares duration without the delay; among equals the first one wins.
    if (tween && (!longest || tween->duration > longest->duration)) longest = tween.Get();
  }
  // Null also when the longest lasts 0.4 or less, so callers must check the result.
  return longest && longest->duration > kLongestDefault ? longest : nullptr;
}
