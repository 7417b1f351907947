/*
 * Flies a marker to its slot and marks the slot on contact. Start finds the slot by tag and moves
 * the marker to the flying layer; LateUpdate then moves it closer each frame until
 * OnTriggerEnter2D meets the slot's tag. The flags stopped_ and arrived_ end the flight for good,
 * and once either is set neither movement nor contact has an effect.
 */
#include "screens/MoveTargetCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "screens/UiCanvans.h"

namespace {

float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

engine::Vector3 MoveTargetCard::Slerp(engine::Vector3 a, engine::Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = Length(a);
  const float lb = Length(b);
  // A position at the origin has no direction, and dividing by its length would fail.
  if (la < 1e-5f || lb < 1e-5f) return engine::Lerp(a, b, t);
  const engine::Vector3 da = a * (1.0f / la);
  const engine::Vector3 db = b * (1.0f / lb);
  const float cosine = std::clamp(Dot(da, db), -1.0f, 1.0f);
  // The part of db at right angles to da; da and this side span the plane of the turn.
  const engine::Vector3 side = db - da * cosine;
  const float sideLength = Length(side);
  if (sideLength < 1e-5f) return engine::Lerp(a, b, t);
  const float angle = std::acos(cosine) * t;
  // Example: a = (2,0,0), b = (0,4,0) and t = 0.5 give an angle of 45 degrees, a direction of
  // about (0.71, 0.71, 0) and a length of 3, so the result is about (2.12, 2.12, 0).
  const engine::Vector3 direction = da * std::cos(angle) + side * (std::sin(angle) / sideLength);
  return direction * engine::Lerp(la, lb, t);
}

void MoveTargetCard::Start() {
  if (current < 1 || current > 4) {
    Stop("has no slot number in 1..4");
    return;
  }
  engine::GameObject* slot = GetEngine().FindWithTag("Target" + std::to_string(current));
  if (!slot) {
    Stop("finds no object tagged Target" + std::to_string(current));
    return;
  }
  target = engine::Ref<engine::GameObject>(*slot);
  if (auto ui = UIBehaviours::Instance()) ui->CarryFlying(transform());
}

void MoveTargetCard::Stop(const std::string& why) {
  engine::Log::Warning("MoveTargetCard: the marker of slot " + std::to_string(current) + " " + why +
                       "; it neither flies nor marks");
  // Set along with Destroy so that the other steps return at once, even if they still run before
  // the object is gone.
  stopped_ = true;
  GetEngine().Destroy(gameObject());
}

void MoveTargetCard::Update() {
  auto ui = UIBehaviours::Instance();
  if (ui && ui->countDieDiamond == 1) {
    stopped_ = true;  // leaving the level: nothing is marked any more
    GetEngine().Destroy(gameObject());
  }
}

void MoveTargetCard::LateUpdate() {
  if (stopped_ || arrived_ || !gameObject().IsAlive()) return;
  if (!target) {
    Stop("lost its slot");
    return;
  }
  // With a fixed step of 0.02 s the share is 0.07, so each frame covers 7% of what remains of the
  // turn and of the length difference.
  const float share = kShareOfFixedStep * GetEngine().time.fixedDeltaTime;
  transform().SetPosition(Slerp(transform().position(), target->transform.position(), share));
}

void MoveTargetCard::OnTriggerEnter2D(engine::GameObject& other) {
  if (stopped_ || arrived_) return;
  if (other.tag == "eat") {
    if (auto mascot = UiCanvans::instance) {
      mascot->eatItem();
    } else {
      engine::Log::Warning("MoveTargetCard: no mascot to eat the marker; it flies on");
    }
    return;
  }
  // The range is checked again because a contact does not depend on Start having accepted the
  // number.
  if (current < 1 || current > 4 || other.tag != "Target" + std::to_string(current)) return;
  // Set before the slot is marked, so a second contact cannot mark it again.
  arrived_ = true;
  GetEngine().Destroy(gameObject());
  auto ui = UIBehaviours::Instance();
  if (!ui || ui->countDieDiamond == 1) return;
  const std::array<engine::Ref<engine::GameObject>, 4> slots = {ui->tg1, ui->tg2, ui->tg3, ui->tg4};
  // Slots count from 1 and the array from 0, so slot 1 is tg1 at index 0.
  const engine::Ref<engine::GameObject>& slot = slots[static_cast<size_t>(current - 1)];
  if (slot && slot->transform.childCount() > 0) slot->transform.GetChild(0).gameObject().SetActive(true);
}
