// Animator: plays named AnimationClips on its object, holds animator flags (bools and
// integers) and calls the clips' events. Clips advance in game time (a paused game freezes
// them) unless unscaledTime is set; a clip that is not looping stops on its last pose after
// its end events ran, once. PlayWhen ties a flag's value to a clip ("On" true: light the
// star), which is all the state machine the screens need. Switched off (SetEnabled) the animator
// holds its pose and the game may move the object freely. Used by dialogs, stars, the gift button
// and the cards' refusal shake.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  bool unscaledTime = false;
  float speed = 1.0f;
  std::string defaultClip;  // played each time the object is switched on, when set

  void AddClip(AnimationClipRef clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning and shows its first pose at once. An unknown name is
  // logged and changes nothing.
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ && current_->name == name; }
  const std::string& CurrentClip() const;
  float ClipTime() const { return time_; }

  void SetBool(std::string_view flag, bool value);
  bool GetBool(std::string_view flag) const;
  void SetInteger(std::string_view flag, int value);
  int GetInteger(std::string_view flag) const;
  // When the flag is set to value (a change, or on switch-on while it holds), the clip plays.
  void PlayWhen(std::string flag, bool value, std::string clip);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Transition {
    std::string flag;
    bool value = true;
    std::string clip;
  };

  const AnimationClip* FindClip(std::string_view name) const;
  void Apply(const AnimationClip& clip, float time);
  // Runs the events in (from, to]; false when an event replaced the clip or killed the object.
  bool Fire(const AnimationClip& clip, float from, float to, uint64_t play);
  void Advance(float delta);

  std::vector<AnimationClipRef> clips_;
  AnimationClipRef current_;
  float time_ = 0.0f;
  float fired_ = -1.0f;  // events up to this time have run
  bool playing_ = false;
  uint64_t play_ = 0;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> integers_;
  std::vector<Transition> transitions_;
};

}  // namespace engine
