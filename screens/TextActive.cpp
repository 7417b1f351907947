/*
 * Counts game time up to kLifetime, raising a text with count 1 on the way, then destroys or hides
 * it.
 */
#include "screens/TextActive.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void TextActive::Update() {
  const float delta = GetEngine().time.deltaTime;
  if (count == 1) {
    move = delta;
    engine::Vector3 position = transform().position();
    position.y += move;
    transform().SetPosition(position);
  }
  time += delta;
  if (time <= kLifetime) return;
  if (count != 0) {
    GetEngine().Destroy(gameObject());
    return;
  }
  gameObject().SetActive(false);
  // Cleared so that the next showing gets a full lifetime.
  time = 0.0f;
}
