// MoveTargetCard: the small picture of a collected level-target card, flying from the card to
// its target slot on the play screen (the object tagged "Target" followed by the slot number).
// Each frame, after the other steps, it turns toward the slot by a fixed share of the
// remaining way (3.5 times the physics step's length), so it slows down as it nears the slot.
// Its trigger meeting the slot's marks the slot (the slot's child 0) and ends the marker; on
// the way, meeting the object tagged "eat" makes the mascot eat, and the marker flies on.
// Leaving the level (the play screen's countDieDiamond) ends it without marking. Like a coin,
// it flies on the play screen's layer, not on the card that sent it.
#pragma once

#include <string>

#include "core/CardEffects.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class MoveTargetCard : public TargetMarkerFlight {
 public:
  static constexpr float kShareOfFixedStep = 3.5f;

  engine::Ref<engine::GameObject> target;
  bool startScale = false;
  int current = 0;  // the slot, 1..4, set by the card that sends it

  void FlyToSlot(int slot) override { current = slot; }

  // The turn toward b by t of the angle between the two positions seen from the origin, with
  // the length blended; a straight blend where the directions are undefined or opposite.
  static engine::Vector3 Slerp(engine::Vector3 a, engine::Vector3 b, float t);
  bool Arrived() const { return arrived_; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::GameObject& other) override;

 private:
  void Stop(const std::string& why);

  bool arrived_ = false;
  bool stopped_ = false;
};
