/*
 * Places cards on the table, decides the deal order and shows score pop-ups. The zone-specific
 * position calls all go through one template, which asks the zone singleton for the holder's top
 * card and offsets from it; the pile layout uses the same direction step. The deal order depends
 * on the stored level and draws from the engine's random source. Pop-up objects are borrowed from
 * the pool, and their text is built in one shared builder.
 */
#include "core/Helper.h"

#include <algorithm>
#include <cstddef>

#include "core/CardEffects.h"
#include "core/Contains.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using CardList = std::vector<engine::Ref<CardBehaviour>>;

// Any direction not listed gives a zero step, so the cards then land on one point.
engine::Vector3 Step(Enums::Direction direction, float distance) {
  switch (direction) {
    case Enums::Direction::Up:
      return {0.0f, distance, 0.0f};
    case Enums::Direction::Right:
      return {distance, 0.0f, 0.0f};
    case Enums::Direction::Left:
      return {-distance, 0.0f, 0.0f};
    case Enums::Direction::Down:
      return {0.0f, -distance, 0.0f};
    default:
      return {};
  }
}

// upScale stretches the distance for Up only: an unlocked distance of 0.5 with upScale 2 puts the
// next card 1.0 above the top one, but for Down it stays 0.5 below.
template <class Z>
engine::Vector3 NextPosition(Enums::IdTransformCard id, Enums::Direction direction, float upScale, bool IsUnlocked,
                             float distanceUnlocked, float distanceLocked) {
  const engine::Ref<Z> zone = Z::Instance();
  if (!zone) return Contains::Vector3Zero;
  // A holder without a top card is recognised by the x of Vector3Null alone.
  const engine::Vector3 top = zone->GetWorldPosition(id);
  // The first card of a holder sits on the holder itself.
  if (top.x == Contains::Vector3Null.x) return zone->GetDefaultPosition(id);
  float distance = IsUnlocked ? distanceUnlocked : distanceLocked;
  if (direction == Enums::Direction::Up) distance *= upScale;
  return top + Step(direction, distance);
}

// The deal's front positions for a level: the last cards of each of the first four suits a
// fresh pool hands out, so the early levels start with the high cards in reach.
bool IsFrontPosition(size_t index, int level) {
  // Relies on the cards coming in runs of 13 per suit. Index 21 gives 21 % 13 = 8, so it is in
  // front up to level 15 but not from level 16, where the front shrinks from 20 cards to 12.
  if (level > 30 || index >= 52) return false;
  const size_t inSuit = index % 13;
  return level <= 15 ? inSuit >= 8 : inSuit >= 10;
}

// Empties the source list and appends to the target. The pick serves directly as an index, so
// Range has to exclude its upper bound.
void DrawAllAtRandom(CardList& from, CardList& to, engine::Random& random) {
  while (!from.empty()) {
    const int pick = random.Range(0, static_cast<int>(from.size()));
    const auto it = from.begin() + pick;
    to.push_back(*it);
    from.erase(it);
  }
}

}  // namespace

StringFast& Helper::StringBulding() {
  static StringFast builder(32);
  return builder;
}

engine::Vector3 Helper::GetPositionInThePlayingZone(Enums::IdTransformCard id, Enums::Direction direction,
                                                    bool IsUnlocked, float distanceUnlocked, float distanceLocked) {
  return NextPosition<PlayingZone>(id, direction, 1.0f, IsUnlocked, distanceUnlocked, distanceLocked);
}

engine::Vector3 Helper::GetPositionInTheHintZone(Enums::IdTransformCard id, Enums::Direction direction, bool IsUnlocked,
                                                 float distanceUnlocked, float distanceLocked) {
  return NextPosition<HintZone>(id, direction, 1.0f, IsUnlocked, distanceUnlocked, distanceLocked);
}

engine::Vector3 Helper::GetPositionInTheResultZone(Enums::IdTransformCard id, Enums::Direction direction,
                                                   bool IsUnlocked, float distanceUnlocked, float distanceLocked) {
  return NextPosition<ResultZone>(id, direction, 1.0f, IsUnlocked, distanceUnlocked, distanceLocked);
}

engine::Vector3 Helper::GetPositionInThePlayingZone1(Enums::IdTransformCard id, Enums::Direction direction, float a,
                                                     bool IsUnlocked, float distanceUnlocked, float distanceLocked) {
  return NextPosition<PlayingZone>(id, direction, a, IsUnlocked, distanceUnlocked, distanceLocked);
}

engine::Vector3 Helper::GetPositionFromScreenPoint(engine::Vector3 point) {
  if (!mainCamera) mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
  if (mainCamera) return mainCamera->ScreenToWorld(point.XY());
  // No camera in the scene: the default view still gives a usable point.
  return engine::ViewMapping{}.ReferenceToWorld(point.XY());
}

void Helper::SortCards(const CardList& cards, Enums::Direction direction, engine::Vector3 position, int limitCards,
                       float distance) {
  const int count = static_cast<int>(cards.size());
  const engine::Vector3 step = Step(direction, distance);
  // With 5 cards and a limit of 3, first is 2: cards 0 and 1 lie on position, card 2 starts the
  // fan there too, and cards 3 and 4 follow one and two steps on. An empty reference still uses up
  // its place.
  const int first = std::max(count - limitCards, 0);
  for (int i = 0; i < count; ++i) {
    const engine::Ref<CardBehaviour>& card = cards[static_cast<size_t>(i)];
    if (!card) continue;
    const engine::Vector3 target = i < first ? position : position + step * static_cast<float>(i - first);
    card->TargetPosition = target;
    card->Moving(target, {}, false);
  }
}

void Helper::ShowScorePopup(engine::Vector3 position, std::string_view sign, int number) {
  const engine::Ref<PoolSystem> pool = PoolSystem::Instance();
  if (!pool) return;
  engine::GameObject* popup = pool->GetFromPool(Enums::PoolType::TColorText);
  if (!popup) return;
  auto* display = popup->GetComponent<ScorePopupText>();
  if (!display) {
    // The object has already left the idle list, so without this the pool would lose it.
    pool->ReturnToPool(Enums::PoolType::TColorText, *popup);
    return;
  }
  popup->transform.SetPosition(position);
  StringFast& text = StringBulding();
  text.Clear().Append(sign).Append(number);
  display->Show(text.ToString());
  // Switched on last, so a pop-up that was idle already has its place and text.
  popup->SetActive(true);
}

int Helper::PlayedLevel() {
  const int stored = engine::Engine::Current().settings().GetInt("LevelTarget", 1);
  // Accepts 1 and 114, while 0 or 115 falls through to level 1. The stored value is not corrected,
  // so the warning comes again at each call.
  if (stored >= 1 && stored <= kLastLevel) return stored;
  engine::Log::Warning("stored level " + std::to_string(stored) + " is outside 1.." + std::to_string(kLastLevel) +
                       "; playing level 1");
  return 1;
}

CardList Helper::SortRandom(const CardList& paramIn) {
  engine::Engine& engine = engine::Engine::Current();
  const int level = PlayedLevel();
  CardList front;
  CardList rest;
  for (size_t i = 0; i < paramIn.size(); ++i) {
    (IsFrontPosition(i, level) ? front : rest).push_back(paramIn[i]);
  }
  CardList result;
  result.reserve(paramIn.size());
  // The front group must be drawn first to lead the result. Above level 30 it is empty, and the
  // whole deal is one shuffle.
  DrawAllAtRandom(front, result, engine.random);
  DrawAllAtRandom(rest, result, engine.random);
  return result;
}
