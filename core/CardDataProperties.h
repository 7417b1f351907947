// CardDataProperties: the data of one card face (suit, value, face picture, the small picture
// of a level-target marker). One asset per face is shared by every copy of that card in the
// pool, so the card data of the deck is changed in one place (DataSystem::init).
#pragma once

#include "core/Enums.h"
#include "engine/Picture.h"

class CardDataProperties {
 public:
  Enums::CardType cardType = Enums::CardType::None;
  Enums::CardVariables cardValue = Enums::CardVariables::One;
  engine::SpriteRef CardSprite;
  engine::SpriteRef CardSprite1;

  Enums::CardType GetCardType() const { return cardType; }
  int GetCardValue() const { return ToInt(cardValue); }
  Enums::CardVariables GetEnumCardValue() const { return cardValue; }
  engine::SpriteRef GetCardSprite() const { return CardSprite; }
  engine::SpriteRef GetCardSprite1() const { return CardSprite1; }
};
