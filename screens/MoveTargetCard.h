// MoveTargetCard: the small picture of a collected level-target card, flying from the card to
// its target slot on the play screen (the object tagged "Target" followed by the slot number).
// It closes a fixed share of the remaining way each frame, so it slows down as it nears the
// slot; on arrival the slot shows its collected mark and the marker goes away. Leaving the
// level (the play screen's countDieDiamond) ends it without marking.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class MoveTargetCard : public engine::Component {
 public:
  // Nearer than this (world units) counts as arrived.
  static constexpr float kArrival = 0.08f;

  engine::Ref<engine::GameObject> target;
  bool startScale = false;
  int current = 0;  // the slot, 1..4, set by the card that sends it

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Arrive();
};
