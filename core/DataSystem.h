// DataSystem: the persistent service that holds the card styles (the card data of each style
// and its face-down picture) and the card template every card is made from.
#pragma once

#include <memory>
#include <vector>

#include "core/CardDataProperties.h"
#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Picture.h"

struct CardStyle {
  int Id = 0;
  std::vector<std::shared_ptr<CardDataProperties>> cardsData;
  engine::SpriteRef DefaultCards;
};

class DataSystem : public Singleton<DataSystem> {
 public:
  std::vector<CardStyle> cardStyle;
  engine::Prefab cardPrefabs;  // builds one card object carrying a CardBehaviour
  std::vector<Enums::CardType> _type;
  std::vector<Enums::CardVariables> _value;
  std::vector<engine::SpriteRef> sprites;

  // Gives the first style's card data its suits, values and faces from the three lists.
  void init();
  // The card data of the first style with that id; empty when none has it.
  std::vector<std::shared_ptr<CardDataProperties>> GetCardsData(int id) const;
  // The face-down picture of the first style with that id; empty when none has it.
  engine::SpriteRef GetDefaultCard(int id) const;
  const engine::Prefab& GetCardPrefab() const { return cardPrefabs; }
};
