/*
 * Adds up frame times and destroys its object past kLifetime.
 */
#include "screens/EffectWin.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void EffectWin::Update() {
  time += GetEngine().time.deltaTime;
  if (time > kLifetime) GetEngine().Destroy(gameObject());
}
