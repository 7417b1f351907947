#include "screens/MoveTargetCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"

namespace {

float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Turns the direction and blends the length, as positions seen from the origin; falls back to
// a straight blend where the directions are undefined or opposite.
engine::Vector3 Slerp(engine::Vector3 a, engine::Vector3 b, float t) {
  const float la = Length(a);
  const float lb = Length(b);
  if (la < 1e-5f || lb < 1e-5f) return engine::Lerp(a, b, t);
  const engine::Vector3 da = a * (1.0f / la);
  const engine::Vector3 db = b * (1.0f / lb);
  const float cosine = std::clamp(Dot(da, db), -1.0f, 1.0f);
  const engine::Vector3 side = db - da * cosine;
  const float sideLength = Length(side);
  if (sideLength < 1e-5f) return engine::Lerp(a, b, t);
  const float angle = std::acos(cosine) * t;
  const engine::Vector3 direction = da * std::cos(angle) + side * (std::sin(angle) / sideLength);
  return direction * engine::Lerp(la, lb, t);
}

}  // namespace

void MoveTargetCard::Start() {
  engine::GameObject* slot = GetEngine().FindWithTag("Target" + std::to_string(current));
  if (!slot) {
    engine::Log::Warning("MoveTargetCard: no slot tagged Target" + std::to_string(current) + "; the marker stays");
    return;
  }
  target = engine::Ref<engine::GameObject>(*slot);
}

void MoveTargetCard::Update() {
  auto ui = UIBehaviours::Instance();
  if (ui && ui->countDieDiamond == 1) GetEngine().Destroy(gameObject());
}

void MoveTargetCard::LateUpdate() {
  if (!target || !gameObject().IsAlive()) return;
  const float share = 3.5f * GetEngine().time.fixedDeltaTime;
  const engine::Vector3 goal = target->transform.position();
  transform().SetPosition(Slerp(transform().position(), goal, share));
  if (engine::Distance(transform().position(), goal) < kArrival) Arrive();
}

void MoveTargetCard::Arrive() {
  auto ui = UIBehaviours::Instance();
  GetEngine().Destroy(gameObject());
  if (!ui) return;
  const std::array<engine::Ref<engine::GameObject>, 4> slots = {ui->tg1, ui->tg2, ui->tg3, ui->tg4};
  if (current < 1 || current > 4) return;
  const engine::Ref<engine::GameObject>& slot = slots[static_cast<size_t>(current - 1)];
  if (slot && slot->transform.childCount() > 0) slot->transform.GetChild(0).gameObject().SetActive(true);
}
