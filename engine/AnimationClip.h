// AnimationClip: a named, timed sequence of property changes (a dialog's open and close, a
// star lighting up, a refused card's shake), shared as data by every object that plays it.
// Tracks animate the local position, scale or rotation, or the alpha, of the animator's own
// object or of a child reached by a path of names ("Panel/Title"). Events call a function
// with the animator's object at a time; an event at or past the duration runs at the clip's
// end. Played by Animator.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

enum class AnimatedProperty { LocalPosition, LocalScale, LocalRotation, Alpha };

struct Keyframe {
  float time = 0.0f;
  Vector3 value;             // alpha uses x
  Ease ease = Ease::Linear;  // shapes the stretch that leads to this key
};

struct AnimationTrack {
  std::string path;  // empty: the animator's own object
  AnimatedProperty property = AnimatedProperty::LocalScale;
  std::vector<Keyframe> keys;  // by time

  // Adds a key, keeping the keys in time order.
  AnimationTrack& Key(float time, Vector3 value, Ease ease = Ease::Linear);
  Vector3 Sample(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::function<void(GameObject& animated)> call;
};

struct AnimationClip {
  std::string name;
  float duration = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // Builders for scene code: clip.Add(AnimatedProperty::LocalScale).Key(0, {}).Key(0.2f, {1, 1, 1}, Ease::OutBack).
  AnimationTrack& Add(AnimatedProperty property, std::string path = {});
  // An event at the clip's end, whatever its duration turns out to be.
  AnimationClip& OnEnd(std::function<void(GameObject&)> call);
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
