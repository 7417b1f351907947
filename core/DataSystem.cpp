#include "core/DataSystem.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

void DataSystem::init() {
  if (cardStyle.empty()) {
    engine::Log::Error("DataSystem: there is no card style to fill");
    return;
  }
  auto& cards = cardStyle.front().cardsData;
  const std::size_t filled = std::min({cards.size(), _type.size(), _value.size(), sprites.size()});
  if (filled < cards.size()) {
    // A short list would leave some faces without a suit, a value or a picture: only the
    // faces every list covers are filled, the others keep what their asset holds.
    engine::Log::Error("DataSystem: " + std::to_string(cards.size()) + " card faces but " +
                       std::to_string(_type.size()) + " suits, " + std::to_string(_value.size()) + " values and " +
                       std::to_string(sprites.size()) + " pictures; only the first " + std::to_string(filled) +
                       " faces are filled");
  }
  for (std::size_t i = 0; i < filled; ++i) {
    if (!cards[i]) {
      engine::Log::Error("DataSystem: card face " + std::to_string(i) + " has no data");
      continue;
    }
    cards[i]->CardSprite = sprites[i];
    cards[i]->cardType = _type[i];
    cards[i]->cardValue = _value[i];
  }
}

std::vector<std::shared_ptr<CardDataProperties>> DataSystem::GetCardsData(int id) const {
  for (const CardStyle& style : cardStyle) {
    if (style.Id == id) return style.cardsData;
  }
  return {};
}

engine::SpriteRef DataSystem::GetDefaultCard(int id) const {
  for (const CardStyle& style : cardStyle) {
    if (style.Id == id) return style.DefaultCards;
  }
  return nullptr;
}
