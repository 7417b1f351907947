// CardTemplate: the card object every card of the deck is made from, and the card data of
// style 0 (52 faces with their target-marker pictures and the back).
#pragma once

#include "engine/Engine.h"

class DataSystem;

namespace scenes {

inline constexpr float kCardPixelsPerUnit = 133.5f;

engine::Prefab CardPrefab();
// Fills the style-0 card data, the three per-card lists and the card template.
void FillCardData(DataSystem& data);

}  // namespace scenes
