/*
 * Drains the marker's ring each frame and resets it once it is empty, die is set or the level is
 * won.
 */
#include "screens/TimeGif.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "playscreen/UIBehaviours.h"

void TimeGif::ResetMarker() {
  die = false;
  fill_ = 1.0f;
  if (img) img->fillAmount = fill_;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TimeGif::Update() {
  fill_ -= kDrain * GetEngine().time.deltaTime;
  if (img) img->fillAmount = fill_;
  if (fill_ <= 0.0f) die = true;
  auto ui = UIBehaviours::Instance();
  if (ui && ui->gameWin) die = true;
  if (die) ResetMarker();
}
