// HintDisplay: the play scene's hint ghost. A copy of the hinted card glides from the card's
// place to where it could go, pauses hidden and glides again, until the player does anything.
// The variants' hint queries call ShowHint; every card touch, stock tap and the play screen's
// main buttons call DisableHint. The gliding runs as a routine tagged "GameHint", owned by this
// component, so it ends with the scene.
#pragma once

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Picture.h"
#include "engine/Routine.h"

class HintDisplay : public Singleton<HintDisplay> {
 public:
  static constexpr float kGlideSeconds = 1.0f;
  static constexpr float kHiddenSeconds = 0.4f;
  static constexpr float kSwellScale = 1.2f;
  static constexpr float kSettleScale = 0.9f;
  static constexpr float kEndAlpha = 0.5f;

  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::Image> Cards;
  bool IsBreak = false;
  bool IsShowing = false;

  void ShowHint(engine::Vector3 start, engine::Vector3 end, engine::SpriteRef image);
  void DisableHint();

 private:
  engine::Routine Glide(engine::Vector3 start, engine::Vector3 end);
  void StartPass(engine::Vector3 start, engine::Vector3 end);
  void KillGhostTweens(bool complete);
  void ShowHolder(bool shown);

  // Written by the glide's arrival tween, so it lives here rather than in the routine's frame.
  bool isCompletedMoving_ = true;
};
