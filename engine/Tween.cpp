/*
 * Runs tweens from creation to removal. The start calls wrap a target, a capture function and a
 * duration in Add, and the returned builder sets options on the same shared Tween. Tick advances
 * each tween past its delay, lets StartTween read the start value, then applies eased values until
 * CompleteTween writes the end value and calls back. Killing only marks a tween finished; Tick
 * removes marked tweens at its end. BeginFrame must come before a frame's game code and Tick after
 * it, because frameOpen_ decides whether a new tween skips the coming tick.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

TweenTarget::TweenTarget(const Object& object) : key(&object), life(object.GetLife()) {}
// The key is the transform's address but the life token is its GameObject's, so the target dies
// with that object.
TweenTarget::TweenTarget(const Transform& transform) : key(&transform), life(transform.gameObject().GetLife()) {}

bool TweenTarget::Alive() const {
  auto l = life.lock();
  // An expired token and a token marked not alive both count as dead.
  return l && l->alive;
}

// The weak token keeps its control block while any tween holds it, so a later object can
// never be given the same token: equal tokens mean the same object even after it died.
bool TweenTarget::SameAs(const TweenTarget& other) const {
  return key == other.key && !life.owner_before(other.life) && !other.life.owner_before(life);
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  // A negative delay would add to the run time worked out in Tick, so it is raised to 0.
  tween_->delay = std::max(0.0f, seconds);
  return *this;
}
TweenBuilder& TweenBuilder::SetEase(Ease ease) {
  tween_->ease = ease;
  return *this;
}
TweenBuilder& TweenBuilder::SetUpdate(bool realTime) {
  tween_->realTime = realTime;
  return *this;
}
TweenBuilder& TweenBuilder::OnStart(std::function<void()> fn) {
  tween_->onStart = std::move(fn);
  return *this;
}
TweenBuilder& TweenBuilder::OnComplete(std::function<void()> fn) {
  tween_->onComplete = std::move(fn);
  return *this;
}
TweenBuilder& TweenBuilder::SetKind(std::string kind) {
  tween_->kind = std::move(kind);
  return *this;
}

TweenBuilder TweenManager::Add(TweenTarget target, std::function<std::function<void(float)>()> capture, float duration,
                               std::string kind) {
  auto tween = std::make_shared<Tween>();
  tween->target_ = std::move(target);
  tween->capture_ = std::move(capture);
  tween->duration = std::max(0.0f, duration);
  tween->kind = std::move(kind);
  tween->id_ = nextId_++;
  // Set between BeginFrame and Tick, so that tick passes the tween over. A tween started by a
  // callback during Tick is not flagged: it is missing from that tick's snapshot and gets its
  // first time in the next one.
  tween->bornThisFrame_ = frameOpen_;
  tweens_.push_back(tween);
  return TweenBuilder(tween);
}

TweenBuilder TweenManager::Move(Transform& transform, Vector3 worldEnd, float duration) {
  Transform* t = &transform;
  // The start is read when the delay has run out, not here, so a delayed or chained tween sets off
  // from where the object is by then. The raw pointer is used only after Alive has been checked.
  auto capture = [t, worldEnd]() -> std::function<void(float)> {
    const Vector3 start = t->position();
    // Writes through SetPosition, so the path stays straight in world space even if the parent
    // moves meanwhile.
    return [t, start, worldEnd](float k) { t->SetPosition(Lerp(start, worldEnd, k)); };
  };
  return Add(TweenTarget(transform), std::move(capture), duration, "move");
}

TweenBuilder TweenManager::MoveLocal(Transform& transform, Vector3 localEnd, float duration) {
  Transform* t = &transform;
  auto capture = [t, localEnd]() -> std::function<void(float)> {
    const Vector3 start = t->localPosition;
    return [t, start, localEnd](float k) { t->localPosition = Lerp(start, localEnd, k); };
  };
  return Add(TweenTarget(transform), std::move(capture), duration, "move");
}

TweenBuilder TweenManager::Rotate(Transform& transform, Vector3 localEulerEnd, float duration) {
  Transform* t = &transform;
  auto capture = [t, localEulerEnd]() -> std::function<void(float)> {
    const Vector3 start = t->localEulerAngles;
    // Angles are interpolated as plain numbers, not along the shortest turn: 350 to 10 goes back
    // through 180.
    return [t, start, localEulerEnd](float k) { t->localEulerAngles = Lerp(start, localEulerEnd, k); };
  };
  return Add(TweenTarget(transform), std::move(capture), duration, "rotate");
}

TweenBuilder TweenManager::Scale(Transform& transform, Vector3 localScaleEnd, float duration) {
  Transform* t = &transform;
  auto capture = [t, localScaleEnd]() -> std::function<void(float)> {
    const Vector3 start = t->localScale;
    return [t, start, localScaleEnd](float k) { t->localScale = Lerp(start, localScaleEnd, k); };
  };
  return Add(TweenTarget(transform), std::move(capture), duration, "scale");
}

TweenBuilder TweenManager::Delay(TweenTarget target, float duration) {
  auto capture = []() -> std::function<void(float)> { return [](float) {}; };
  return Add(std::move(target), std::move(capture), duration, "delay");
}

void TweenManager::StartTween(Tween& tween) {
  if (tween.started_) return;
  // Set before the callbacks, so a Kill with completion from inside onStart does not start the
  // tween again.
  tween.started_ = true;
  Contain("tween start", [&] { tween.apply_ = tween.capture_(); });
  if (tween.onStart) Contain("tween start callback", tween.onStart);
}

void TweenManager::CompleteTween(Tween& tween) {
  if (tween.finished_) return;
  // A tween completed before its delay ended still captures its start and runs onStart first.
  StartTween(tween);
  if (tween.finished_) return;  // the start callback may have killed it
  // Marked before the callback, so a Kill from inside onComplete skips this tween and it cannot
  // complete twice.
  tween.finished_ = true;
  // The end is written with 1 directly, not through the ease, and before onComplete, which
  // therefore sees the final value.
  if (tween.apply_) Contain("tween", [&] { tween.apply_(1.0f); });
  if (tween.onComplete) Contain("tween completion callback", tween.onComplete);
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
  int killed = 0;
  // A copy of the list, because completion callbacks may add tweens and would invalidate the
  // iteration. The shared pointers also keep each tween alive meanwhile.
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    if (tween->finished_ || !tween->target_.SameAs(target)) continue;
    ++killed;
    if (complete && tween->target_.Alive()) {
      CompleteTween(*tween);
    } else {
      tween->finished_ = true;
    }
  }
  return killed;
}

int TweenManager::KillKind(const TweenTarget& target, const std::string& kind, bool complete) {
  int killed = 0;
  const auto snapshot = tweens_;
  for (const auto& tween : snapshot) {
    if (tween->finished_ || !tween->target_.SameAs(target) || tween->kind != kind) continue;
    ++killed;
    if (complete && tween->target_.Alive()) {
      CompleteTween(*tween);
    } else {
      tween->finished_ = true;
    }
  }
  return killed;
}

void TweenManager::KillAll() {
  // A running Tick or Kill may still hold these tweens in its snapshot; the mark makes it skip
  // them after the list is cleared.
  for (auto& tween : tweens_) tween->finished_ = true;
  tweens_.clear();
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->finished_ && t->target_.SameAs(target) && t->target_.Alive(); });
}

int TweenManager::Count() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished_; }));
}

void TweenManager::Tick(float gameDelta, float realDelta) {
  frameOpen_ = false;
  const auto snapshot = tweens_;
  for (const auto& ptr : snapshot) {
    Tween& tween = *ptr;
    if (tween.finished_) continue;
    if (!tween.target_.Alive()) {
      tween.finished_ = true;
      continue;
    }
    if (tween.bornThisFrame_) {
      tween.bornThisFrame_ = false;
      continue;
    }
    // The scheduler's tolerance for WaitSeconds: a tween of d seconds ends in the frame a
    // WaitSeconds(d) started with it resumes, not one frame later.
    constexpr double kTolerance = 1e-6;
    tween.elapsed_ += tween.realTime ? realDelta : gameDelta;
    if (tween.elapsed_ + kTolerance < tween.delay) continue;
    StartTween(tween);
    // The start callback may have killed the tween or destroyed its target.
    if (tween.finished_ || !tween.target_.Alive()) continue;
    // Time past the delay counts towards the run: with delay 0.5, duration 1 and elapsed 0.75, run
    // is 0.25 and the ease gets 0.25.
    const double run = tween.elapsed_ - tween.delay;
    // A zero duration completes here, before the division below.
    if (tween.duration <= 0.0f || run + kTolerance >= tween.duration) {
      CompleteTween(tween);
      continue;
    }
    const float k = Evaluate(tween.ease, static_cast<float>(run / tween.duration));
    if (tween.apply_) Contain("tween", [&] { tween.apply_(k); });
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished_; });
}

}  // namespace engine
