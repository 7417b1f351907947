// UIBehaviours: the Klondike level targets. A card that has just been accepted on a foundation
// is offered to the level's row of the target table; each slot it fills is handed to the
// card's GameOver, which marks and counts it.
#include <array>

#include "core/CardBehaviour.h"
#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"

namespace {

// GameOver's four slot numbers: 1 for the slot filled, 0 for the others.
void OfferSlot(CardBehaviour& card, int slot) {
  card.GameOver(slot, slot == 1 ? 1 : 0, slot == 2 ? 1 : 0, slot == 3 ? 1 : 0, slot == 4 ? 1 : 0);
}

}  // namespace

void UIBehaviours::setGameOver(CardBehaviour& card) {
  const LevelTargetRow* row = LevelTargets::RowOf(Level());
  if (!row) return;
  const Enums::CardType suit = card.GetCardType();
  const int value = card.GetValue();
  const std::array<bool*, 4> once = {&onlyTarget1, &onlyTarget2, &onlyTarget3, &onlyTarget4};
  for (size_t k = 0; k < row->entries.size() && k < once.size(); ++k) {
    const LevelTargetEntry& entry = row->entries[k];
    if (entry.value == 1 || entry.suit != suit || entry.value != value) continue;
    const int slot = static_cast<int>(k) + 1;
    if (!row->once) {
      OfferSlot(card, slot);
      continue;
    }
    if (*once[k]) continue;
    OfferSlot(card, slot);
    *once[k] = true;
    return;
  }
}

void UIBehaviours::setGameOver1(CardBehaviour& card) {
  const LevelTargetRow* row = LevelTargets::RowOf(Level());
  if (!row) return;
  const Enums::CardType suit = card.GetCardType();
  for (size_t k = 0; k < row->entries.size() && k < 4; ++k) {
    const LevelTargetEntry& entry = row->entries[k];
    if (entry.value == 1 && entry.suit == suit) OfferSlot(card, static_cast<int>(k) + 1);
  }
}

void UIBehaviours::taget() {
  const int level = Level();
  const std::array<engine::Ref<engine::GameObject>, 4> slots = {tg1, tg2, tg3, tg4};
  for (int k = 1; k <= 4; ++k) {
    const engine::Ref<engine::GameObject>& slot = slots[static_cast<size_t>(k - 1)];
    if (!slot) continue;
    if (k > ListTarget(level)) slot->SetActive(false);
    if (auto* image = slot->GetComponent<engine::Image>()) image->sprite = TagetPicture(k, level);
  }
}
