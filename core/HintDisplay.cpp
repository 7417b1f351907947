/*
 * Runs the ghost as a looping routine that polls isCompletedMoving_ once a frame; the move tween
 * of each pass sets that flag on arrival, which lets the loop hide the holder, wait and start
 * again. Showing a hint first stops the previous routine by its tag, so two glides do not drive
 * the same ghost.
 */
#include "core/HintDisplay.h"

#include "core/Enums.h"
#include "engine/Engine.h"
#include "engine/Fades.h"
#include "engine/Tween.h"

namespace {

std::string_view HintTag() { return Enums::TagName(Enums::Tags::GameHint); }

}  // namespace

void HintDisplay::ShowHint(engine::Vector3 start, engine::Vector3 end, engine::SpriteRef image) {
  IsBreak = true;
  GetEngine().scheduler.StopTag(HintTag());
  // The old ghost's glide must not finish on top of the new one.
  KillGhostTweens(false);
  if (Cards) Cards->sprite = image;
  GetEngine().scheduler.Start(Glide(start, end), HintTag(), this);
}

void HintDisplay::DisableHint() {
  if (IsBreak) return;
  IsBreak = true;
  GetEngine().scheduler.StopTag(HintTag());
  ShowHolder(false);
  IsShowing = false;
}

engine::Routine HintDisplay::Glide(engine::Vector3 start, engine::Vector3 end) {
  ShowHolder(true);
  // A glide stopped in mid-pass leaves this false; without the reset the new loop would wait for
  // an arrival before its first pass.
  isCompletedMoving_ = true;
  IsBreak = false;
  IsShowing = true;
  bool passStarted = false;
  while (!IsBreak) {
    if (!isCompletedMoving_) {
      auto frame = engine::NextFrame();
      co_await frame;
      continue;
    }
    // Skipped on the first turn, so a hint appears at once. With no ghost, this wait is what keeps
    // the loop from spinning.
    if (passStarted) {
      ShowHolder(false);
      auto hidden = engine::WaitSeconds(kHiddenSeconds);
      co_await hidden;
      ShowHolder(true);
    }
    StartPass(start, end);
    passStarted = true;
  }
  auto last = engine::NextFrame();
  co_await last;
}

void HintDisplay::StartPass(engine::Vector3 start, engine::Vector3 end) {
  if (!Cards) {
    // Without a ghost there is nothing to glide; the pass "arrives" at once and waits hidden.
    isCompletedMoving_ = true;
    return;
  }
  engine::TweenManager& tweens = GetEngine().tweens;
  engine::Image& ghost = *Cards;
  // Must come before the resets below, or a leftover fade could overwrite the full opacity.
  tweens.Kill(ghost, true);
  isCompletedMoving_ = false;
  engine::Transform& place = ghost.transform();
  place.SetPosition(start);
  ghost.color = {1.0f, 1.0f, 1.0f, 1.0f};
  place.localScale = {1.0f, 1.0f, 1.0f};
  engine::Ref<HintDisplay> self(this);
  tweens.Move(place, end, kGlideSeconds).SetEase(engine::Ease::OutSine).OnComplete([self]() {
    if (self) self->isCompletedMoving_ = true;
  });
  engine::Ref<engine::Image> shrink = Cards;
  // The swell takes 1/3 s and the settling 2/3 s, so together they last as long as the 1 s move
  // and fade.
  tweens.Scale(place, {kSwellScale, kSwellScale, kSwellScale}, kGlideSeconds / 3.0f).OnComplete([shrink]() {
    if (!shrink) return;
    const engine::Vector3 settle{kSettleScale, kSettleScale, kSettleScale};
    shrink->GetEngine().tweens.Scale(shrink->transform(), settle, kGlideSeconds * 2.0f / 3.0f);
  });
  engine::Fade(ghost, kEndAlpha, kGlideSeconds);
}

void HintDisplay::KillGhostTweens(bool complete) {
  if (!Cards) return;
  engine::TweenManager& tweens = GetEngine().tweens;
  tweens.Kill(Cards->transform(), complete);
  tweens.Kill(*Cards, complete);
}

void HintDisplay::ShowHolder(bool shown) {
  if (holder) holder->SetActive(shown);
}
