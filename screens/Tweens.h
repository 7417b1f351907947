// Tweens: the tween components that scene data puts on objects to animate a number (shown as
// transparency), a colour, or a position, rotation or scale over time, with a delay, an easing
// curve and five play styles. They run on their own from the per-frame step; no game code starts,
// stops or reads them. They are separate from the engine's TweenManager, which the game's code
// drives.
//
// [SECTION] TweenCurve       keys with tangents, cubic Hermite between them
// [SECTION] TweenEvent       the completion event
// [SECTION] TweenBase        timing, delay and the play styles
// [SECTION] TweenValue       a float, and TweenAlpha, which shows it as transparency
// [SECTION] TweenColor       a colour on an image, a text or a sprite
// [SECTION] TweenVector      three floats, and TweenTransforms, which writes them to the transform
// [SECTION] TweenSequence    a list of tweens driven together
//
// Timing, per frame: totalTime = delay + duration; timer counts the cycle, delay included
// (game time, or real time with IgnoreTimeScale); the change plays once timer passes the delay,
// blended by myCurve. A duration of zero (or less) jumps straight to the end once the delay
// has passed. Styles at the end of a cycle: Single stops; Looping starts over; PingPong swaps
// its start and end and goes back; PingPongOnce goes there and back once and stops;
// SingleAndSwitch stops with start and end swapped, so the next Begin plays it back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

// [SECTION] TweenCurve

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

// An easing curve: keys by time, cubic Hermite between neighbours, held at the first and last
// key's value outside them. The default runs from (0, 0) to (1, 1) with flat ends: 3t² - 2t³.
class TweenCurve {
 public:
  TweenCurve();
  explicit TweenCurve(std::vector<CurveKey> curveKeys);
  // From (0, 0) to (1, 1) at a steady rate.
  static TweenCurve Linear();

  float Evaluate(float t) const;

  std::vector<CurveKey> keys;  // kept in time order by the constructor
};

// [SECTION] TweenEvent

// An event without arguments; each subscriber runs contained, so one that throws stops neither
// the others nor the tween.
class TweenEvent {
 public:
  using Listener = std::function<void()>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool HasSubscribers() const { return !listeners_.empty(); }
  void Invoke() const;

 private:
  std::vector<Listener> listeners_;
};

// [SECTION] TweenBase

class TweenBase : public engine::Component {
 public:
  enum class playStyles { Single = 0, PingPong = 1, Looping = 2, SingleAndSwitch = 3, PingPongOnce = 4 };

  std::string MyTweenName;
  playStyles myTweenType = playStyles::Single;
  TweenCurve myCurve;
  float delay = 0.0f;
  float duration = 0.4f;
  float totalTime = 0.0f;
  bool IgnoreTimeScale = false;
  float timer = 0.0f;
  bool isPlaying = false;
  bool delayOver = false;
  bool isDone = false;
  float percentComplete = 0.0f;
  bool playOnStart = false;
  bool paused = false;
  float pingPongCount = 0.0f;
  TweenEvent TweenCompleted;

  // Starts the tween; each kind of tween says how (the base does nothing).
  virtual void Begin();
  // Begin with the delay already spent.
  void BeginInstantly();
  void Reset();
  // Swaps start and end (the base has none).
  virtual void SwitchTargets();
  // The end of a cycle: counts the cycle in PingPongOnce and raises TweenCompleted.
  virtual void Completed();
  virtual void Pause();
  // Ends the tween where it is, as done, and raises the completion.
  virtual void Stop();
  virtual void Resume();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // The blend of this moment: myCurve at the played part of the change, within 0..1; 1 for a
  // change of no length.
  float BlendFraction() const;
  // The other side of the cycle for a SingleAndSwitch tween turned round while it plays: the
  // same share of the way is left to go, back towards the old start.
  void MirrorAndSwitch();
};

// [SECTION] TweenValue

class TweenValue : public TweenBase {
 public:
  float startValue = 1.0f;
  float endValue = 0.0f;
  float value = 0.0f;

  void Begin() override;
  void Begin(float start, float end);
  void SwitchTargets() override;
  void Completed() override;

 protected:
  void Update() override;
};

// Shows the value as the transparency of what its object draws: the fade group when there is
// one (then the pictures under it follow through the group), else the pictures themselves; the
// text; and, for an object that draws only a sprite, the sprite.
class TweenAlpha : public TweenValue {
 public:
  engine::Ref<engine::Image> imageAlpha;
  // A second picture to fade with the first; the engine draws every picture as an Image, so
  // scene data sets this one when it wants it.
  engine::Ref<engine::Image> rawImageAlpha;
  engine::Ref<engine::FadeGroup> canvasAlpha;
  engine::Ref<engine::Text> textAlpha;
  engine::Ref<engine::SpriteRenderer> renderAlpha;

  using TweenValue::Begin;
  void Completed() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyAlpha();
};

// [SECTION] TweenColor

class TweenColor : public TweenBase {
 public:
  // Colours are floats 0..1; opaque black by default.
  engine::Color startingColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color endColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color colorResults{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<engine::Image> imageColor;
  engine::Ref<engine::Text> textColor;
  engine::Ref<engine::SpriteRenderer> materialColor;

  void Begin() override;
  // Plays from one colour to the other, like the two-value forms of the other tweens.
  void Begin(engine::Color start, engine::Color end);
  void SwitchTargets() override;
  void Completed() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyColor();
};

// [SECTION] TweenVector

class TweenVector : public TweenBase {
 public:
  engine::Vector3 startingVector;
  engine::Vector3 endVector;
  engine::Vector3 vector3Results;

  void Begin() override;
  void Begin(engine::Vector3 pos1, engine::Vector3 pos2);
  void SwitchTargets() override;
  void Completed() override;

 protected:
  void Update() override;

 private:
  // Turns a SingleAndSwitch tween round while it plays, else restarts the cycle.
  void TurnOrRestart(bool logTurn);
};

class TweenTransforms : public TweenVector {
 public:
  enum class TransformTypes { Position = 0, Rotation = 1, Scale = 2, LocalPosition = 3, LocalRotation = 4 };
  // Aids for laying out a scene; they do nothing while the game runs.
  enum class CopyTransforms { None = 0, StartingVector = 1, EndingVector = 2, DefaultVector = 3 };
  enum class SetTransforms { None = 0, StartingVector = 1, EndingVector = 2, DefaultVector = 3 };

  bool ignoreRebalance = false;
  TransformTypes TweenTransformProperty = TransformTypes::Position;
  CopyTransforms CopyTransformTo = CopyTransforms::None;
  SetTransforms SetTransformTo = SetTransforms::None;
  bool useDefaultVector = false;
  engine::Vector3 defaultVector;
  bool defaultVectorSet = false;

  using TweenVector::Begin;
  void Begin() override;
  void Completed() override;
  // Makes each axis of a rotation take the short way round (350 to 10 turns 20 degrees through 0).
  void RebalanceRotations();
  void UpdateTransformProperty();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool IsRotation() const;
};

// [SECTION] TweenSequence

class TweenSequence : public engine::Component {
 public:
  std::string sequenceName;
  bool testSequenceOnStart = false;
  std::vector<engine::Ref<TweenBase>> tweenSequence;

  void BeginSequence();
  void StopSequence();
  void ResumeSequence();
  void ResetSequence();
  void ResetAndPlaySequence();
  // The listed tween with the longest duration when one is longer than 0.4 s, else none.
  TweenBase* GetLongestTween() const;

 protected:
  void Start() override;
};
