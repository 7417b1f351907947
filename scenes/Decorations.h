// Decorations: the slow, looping touches that keep a screen alive (a button that swells to
// invite a press, a glow that breathes, a light that drifts, rays that turn), made of the tween
// components, and where each scene puts them. They only move and fade pictures; none takes
// input, none is read by the game.
//
// A decoration plays a few cycles when its screen opens, then rests where its cycle began
// and plays again after a pause (DecorRest): a screen left alone comes to rest and costs
// nothing to show. They run on real time unless asked otherwise: a paused game (time scale 0)
// still shows its panels alive.
//
// [SECTION] Pieces    one tween component each, on the object given
// [SECTION] Scenes    the decorations of the title, the menu, the result panels and the dialogs
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "screens/Tweens.h"

class UIMenus;

namespace scenes {

// [SECTION] Pieces

// Whether a decoration counts real time or game time (which stands still at time scale 0).
enum class DecorClock { Game, Real };

// Lets a looping tween play in turns: from the start of each turn (every `turn` seconds from
// its first frame) it plays `cycles` whole cycles, then holds where a cycle ends (which is
// where it began) until the next turn. The decorations of a screen share their turns, so the
// screen rests as a whole between them. Put on the tween's object by the pieces below.
class DecorRest : public engine::Component {
 public:
  engine::Ref<TweenBase> tween;
  int cycles = 1;
  float turn = 20.0f;
  int endsPerCycle = 1;  // completions the tween raises in one cycle: 2 for a ping-pong
  DecorClock clock = DecorClock::Real;

  bool Resting() const { return resting_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void CycleEnded();
  int ends_ = 0;
  float clockTime_ = 0.0f;
  float nextTurn_ = 0.0f;
  bool resting_ = false;
};

// Plays an animator's clip again once the animator has stood still for `rest` seconds of
// game time while its flag holds: an idle loop of a few cycles, then a pause.
class IdleAgain : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string clip;
  std::string flag;
  float rest = 12.0f;

 protected:
  void Update() override;

 private:
  float still_ = 0.0f;
};

// Swells the object's scale by `grow` and back, a cycle every `period` seconds, for ever.
TweenTransforms& AddPulse(engine::GameObject& object, float grow = 1.05f, float period = 1.8f,
                          DecorClock clock = DecorClock::Real);
// Breathes the transparency of what the object draws between `low` and `high`.
TweenAlpha& AddGlow(engine::GameObject& object, float low, float high, float period,
                    DecorClock clock = DecorClock::Real);
// Floats the object to `offset` (reference pixels, or world units in the world) from where it
// stands and back.
TweenTransforms& AddDrift(engine::GameObject& object, engine::Vector2 offset, float period,
                          DecorClock clock = DecorClock::Real);
// Turns the object a full circle every `period` seconds, counter-clockwise.
TweenTransforms& AddSpin(engine::GameObject& object, float period, DecorClock clock = DecorClock::Real);
// A small star of light at a place in the parent that fades in and out, resting dark for
// `rest` seconds between its flashes.
engine::GameObject& AddSparkle(engine::GameObject& parent, engine::Vector2 at, float size, float flash, float rest,
                               DecorClock clock = DecorClock::Real);

// [SECTION] Scenes

// The title: the play button swells, the light behind the card fan breathes, a few sparkles
// glint over it and the mascot bobs.
void DecorateTitle(engine::GameObject& titleRoot);
// The menu: the next level to play swells on the map and a warm light breathes on the sun.
void DecorateMenu(engine::GameObject& menuCanvas, UIMenus& menu);
// A result panel's window: the rays turn, the trophy and the ribbons bob, lit stars glint.
void DecorateResults(engine::GameObject& window);

}  // namespace scenes
