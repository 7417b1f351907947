// Tweens: timed changes of a value (positions, rotations, scales, colours, volumes, any float),
// with delay, easing, start and completion callbacks, in game time or real time.
//
// Each tween belongs to a target (a transform, a component). Kill(target, complete):
// with complete, each tween jumps to its end value and its completion callback runs at once,
// inside the Kill call; without, it stops where it is and no callback runs. Tweens that end in
// the same frame call back in start order. Callbacks may start or kill tweens (the manager works
// on a snapshot). A tween whose target has been destroyed is dropped without callbacks.
// A tween started inside a frame counts its time from the next frame on, like a routine's
// WaitSeconds: a tween and a wait of the same length started together end in the same frame.
// A target is an object's identity (its address and its life token), so a kill aimed at a
// destroyed object never reaches a later object that took the same address.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Transform;

struct TweenTarget {
  const void* key = nullptr;
  std::weak_ptr<LifeState> life;

  TweenTarget() = default;
  TweenTarget(const Object& object);        // NOLINT: a component or object is a target
  TweenTarget(const Transform& transform);  // NOLINT: lives as long as its GameObject
  bool Alive() const;
  bool SameAs(const TweenTarget& other) const;
};

class Tween {
 public:
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  std::string kind;  // what the tween animates ("move", "scale", "pitch" ...), for KillKind
  std::function<void()> onStart;
  std::function<void()> onComplete;

  bool IsActive() const { return !finished_; }
  bool IsStarted() const { return started_; }
  float Elapsed() const { return static_cast<float>(elapsed_); }

 private:
  friend class TweenManager;
  friend class TweenBuilder;
  TweenTarget target_;
  // Reads the start value and returns the function that writes the value at an eased time.
  std::function<std::function<void(float)>()> capture_;
  std::function<void(float)> apply_;
  double elapsed_ = 0.0;  // summed in double: float sums of 1/60 fall short of whole seconds
  bool started_ = false;
  bool finished_ = false;
  bool bornThisFrame_ = false;  // started before this frame's tick: that tick gives it no time
  uint64_t id_ = 0;
};

// Returned by the start calls to set a tween's options, chained.
class TweenBuilder {
 public:
  explicit TweenBuilder(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
  TweenBuilder& SetDelay(float seconds);
  TweenBuilder& SetEase(Ease ease);
  TweenBuilder& SetUpdate(bool realTime);  // true: runs on real time, unaffected by the time scale
  TweenBuilder& OnStart(std::function<void()> fn);
  TweenBuilder& OnComplete(std::function<void()> fn);
  TweenBuilder& SetKind(std::string kind);
  const std::shared_ptr<Tween>& Get() const { return tween_; }

 private:
  std::shared_ptr<Tween> tween_;
};

class TweenManager {
 public:
  template <class V>
  using Getter = std::function<V()>;
  template <class V>
  using Setter = std::function<void(V)>;

  // The general form: from the getter's value when the tween starts to end.
  template <class V>
  TweenBuilder To(TweenTarget target, Getter<V> get, Setter<V> set, V end, float duration) {
    auto capture = [get = std::move(get), set = std::move(set), end]() -> std::function<void(float)> {
      const V start = get();
      return [set, start, end](float t) { set(Lerp(start, end, t)); };
    };
    return Add(std::move(target), std::move(capture), duration, "value");
  }

  TweenBuilder Move(Transform& transform, Vector3 worldEnd, float duration);
  TweenBuilder MoveLocal(Transform& transform, Vector3 localEnd, float duration);
  TweenBuilder Rotate(Transform& transform, Vector3 localEulerEnd, float duration);
  TweenBuilder Scale(Transform& transform, Vector3 localScaleEnd, float duration);
  // A tween that only waits and calls back (a delayed call).
  TweenBuilder Delay(TweenTarget target, float duration);

  // Returns the number of tweens killed.
  int Kill(const TweenTarget& target, bool complete = false);
  int KillKind(const TweenTarget& target, const std::string& kind, bool complete = false);
  void KillAll();
  bool IsTweening(const TweenTarget& target) const;
  int Count() const;

  // The engine calls this at the start of every frame, before any game code of that frame.
  void BeginFrame() { frameOpen_ = true; }
  void Tick(float gameDelta, float realDelta);

 private:
  TweenBuilder Add(TweenTarget target, std::function<std::function<void(float)>()> capture, float duration,
                   std::string kind);
  void StartTween(Tween& tween);
  void CompleteTween(Tween& tween);

  std::vector<std::shared_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
  bool frameOpen_ = false;
};

}  // namespace engine
