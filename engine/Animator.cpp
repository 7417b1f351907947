/*
 * Drives an object and its children through timed clips. Play selects a clip, resets its clock and
 * shows the first pose; Update then feeds scaled frame time to Advance, which sets the pose and
 * afterwards runs the events that have come due. Flags start clips through the transitions list,
 * on a change and when the object is switched on. An event may start another clip or destroy the
 * object, so a counter raised by Play tells Advance whether its own state still holds.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Walks down one name at a time: "Panel/Title" looks up "Panel", then "Title" below it. An empty
// path gives the root, and a name that is not found ends the walk with null.
GameObject* Resolve(GameObject& root, const std::string& path) {
  Transform* t = &root.transform;
  size_t start = 0;
  while (t && start < path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    t = t->Find(std::string_view(path).substr(start, end - start));
    start = end + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

const std::string kNoClip;

}  // namespace

void Animator::AddClip(AnimationClipRef clip) {
  if (!clip) return;
  // A clip of the same name is replaced. If the old one is playing it carries on, because current_
  // shares ownership of it.
  std::erase_if(clips_, [&](const AnimationClipRef& c) { return c->name == clip->name; });
  clips_.push_back(std::move(clip));
}

bool Animator::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->name == name) return clip.get();
  }
  return nullptr;
}

bool Animator::Play(std::string_view name) {
  AnimationClipRef found;
  for (const auto& clip : clips_) {
    if (clip->name == name) found = clip;
  }
  if (!found) {
    Log::Warning("animator of '" + this->name() + "' has no clip '" + std::string(name) + "'");
    return false;
  }
  current_ = found;
  time_ = 0.0f;
  // Below zero, so that an event at time 0 counts as not yet run and fires on the next Advance.
  fired_ = -1.0f;
  playing_ = true;
  ++play_;
  Apply(*current_, 0.0f);
  return true;
}

void Animator::Stop() { playing_ = false; }

const std::string& Animator::CurrentClip() const { return current_ ? current_->name : kNoClip; }

void Animator::SetBool(std::string_view flag, bool value) {
  auto it = bools_.find(flag);
  // The first setting of a flag counts as a change, even to false, although GetBool already
  // answered false before it.
  const bool changed = it == bools_.end() || it->second != value;
  if (it == bools_.end()) {
    bools_.emplace(std::string(flag), value);
  } else {
    it->second = value;
  }
  if (!changed) return;
  for (const Transition& transition : transitions_) {
    if (transition.flag == flag && transition.value == value) {
      Play(transition.clip);
      return;
    }
  }
}

bool Animator::GetBool(std::string_view flag) const {
  auto it = bools_.find(flag);
  return it != bools_.end() && it->second;
}

void Animator::SetInteger(std::string_view flag, int value) {
  auto it = integers_.find(flag);
  if (it == integers_.end()) {
    integers_.emplace(std::string(flag), value);
  } else {
    it->second = value;
  }
}

int Animator::GetInteger(std::string_view flag) const {
  auto it = integers_.find(flag);
  return it == integers_.end() ? 0 : it->second;
}

void Animator::PlayWhen(std::string flag, bool value, std::string clip) {
  transitions_.push_back({std::move(flag), value, std::move(clip)});
}

void Animator::OnEnable() {
  for (const Transition& transition : transitions_) {
    auto it = bools_.find(transition.flag);
    if (it != bools_.end() && it->second == transition.value) {
      Play(transition.clip);
      return;
    }
  }
  if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
  if (!playing_) return;
  const Time& t = GetEngine().time;
  Advance((unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed);
}

void Animator::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    GameObject* target = Resolve(gameObject(), track.path);
    if (!target || track.keys.empty()) continue;
    const Vector3 v = track.Sample(time);
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        target->transform.localPosition = v;
        break;
      case AnimatedProperty::LocalScale:
        target->transform.localScale = v;
        break;
      case AnimatedProperty::LocalRotation:
        target->transform.localEulerAngles = v;
        break;
      case AnimatedProperty::Alpha:
        SetAlpha(*target, v.x);
        break;
    }
  }
}

bool Animator::Fire(const AnimationClip& clip, float from, float to, uint64_t play) {
  const bool atEnd = to >= clip.duration;
  for (const AnimationEvent& event : clip.events) {
    // An event past the end is pulled back to it: time 5 in a clip of 2 seconds runs at 2.
    const float at = std::min(event.time, clip.duration);
    const bool due = at > from && (at <= to || (atEnd && event.time >= clip.duration));
    if (!due || !event.call) continue;
    Contain("animation event of '" + name() + "' in '" + clip.name + "'", [&] { event.call(gameObject()); });
    if (!IsAlive() || play != play_) return false;
  }
  return true;
}

void Animator::Advance(float delta) {
  // Written as a negation so that a NaN delta is turned away along with a negative one.
  if (!current_ || !(delta >= 0.0f)) return;
  const AnimationClipRef clip = current_;  // an event may play another clip
  const uint64_t play = play_;
  const float duration = std::max(0.0f, clip->duration);
  time_ += delta;
  if (time_ < duration) {
    Apply(*clip, time_);
    // When Fire returns false, fired_ is left alone, since a new Play has already reset it for its
    // own clip.
    if (Fire(*clip, fired_, time_, play)) fired_ = time_;
    return;
  }
  Apply(*clip, duration);
  if (!clip->loop || duration <= 0.0f) {
    // Cleared before the end events run, so that an event calling Play leaves the new clip
    // playing.
    playing_ = false;
    Fire(*clip, fired_, duration, play);
    return;
  }
  if (!Fire(*clip, fired_, duration, play)) return;
  // The overshoot carries into the next pass. With a duration of 1, a step from 0.9 to 1.2 runs
  // the events up to 1, then goes on at 0.2 with those from 0 to 0.2.
  time_ = std::fmod(time_, duration);
  fired_ = -1.0f;
  Apply(*clip, time_);
  if (Fire(*clip, fired_, time_, play)) fired_ = time_;
}

}  // namespace engine
