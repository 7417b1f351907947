/*
 * Builds a clip's tracks and events and works out a track's value at a given time. Key keeps the
 * keys in time order, and Sample depends on that order to find the pair around the time.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <limits>

namespace engine {

Vector3 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& to = keys[i];
    if (time > to.time) continue;
    const Keyframe& from = keys[i - 1];
    const float span = to.time - from.time;
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    return Lerp(from.value, to.value, Evaluate(to.ease, t));
  }
  return keys.back().value;
}

AnimationTrack& AnimationClip::Add(AnimatedProperty property, std::string path) {
  // The returned reference lasts only until the next Add, which may move the tracks.
  tracks.push_back({std::move(path), property, {}});
  return tracks.back();
}

AnimationClip& AnimationClip::OnEnd(std::function<void(GameObject&)> call) {
  events.push_back({std::numeric_limits<float>::infinity(), std::move(call)});
  return *this;
}

AnimationTrack& AnimationTrack::Key(float time, Vector3 value, Ease ease) {
  // A key goes after others of equal time, so two keys at 0.5 make a jump: 0.5 itself still gives
  // the first value, later times start from the second.
  const auto at =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, {time, value, ease});
  return *this;
}

}  // namespace engine
