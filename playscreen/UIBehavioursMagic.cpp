// UIBehaviours: the magic wand and the automatic finish of a won Klondike level. Both carry the
// next card of one foundation to it, wherever that card lies: the stock, the waste or any depth
// of a column (the column then closes the gap). The wand is the paid form: the player picks the
// foundation on its panel, the move may collect a level target, and the undo history is emptied.
// The finish steps give no score, collect no target and leave the undo history alone; the step
// that finds the foundation's King on top marks the foundation done and moves nothing.
#include <array>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "core/VariantRules.h"
#include "playscreen/UIBehaviours.h"

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

constexpr std::array<Id, 4> kFoundations = {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C,
                                            Id::TransformCards_D};

// Each column with the copy query that re-reads it and the tableau scratch list it fills.
struct ColumnCopy {
  Id id;
  void (PlayingZone::*query)(Id) const;
  std::vector<CardRef> PlayingZone::*list;
};

constexpr std::array<ColumnCopy, 7> kColumns = {{
    {Id::TransformCards_A, &PlayingZone::AddCardListPlay7, &PlayingZone::groundA},
    {Id::TransformCards_B, &PlayingZone::AddCardListPlay6, &PlayingZone::groundB},
    {Id::TransformCards_C, &PlayingZone::AddCardListPlay5, &PlayingZone::groundC},
    {Id::TransformCards_D, &PlayingZone::AddCardListPlay4, &PlayingZone::groundD},
    {Id::TransformCards_E, &PlayingZone::AddCardListPlay3, &PlayingZone::groundE},
    {Id::TransformCards_G, &PlayingZone::AddCardListPlay2, &PlayingZone::groundG},
    {Id::TransformCards_H, &PlayingZone::AddCardListPlay1, &PlayingZone::groundH},
}};

// The card foundation F wants next from one place: the follower of F's top card, or an Ace.
template <class Z>
CardRef WantedIn(const Z& zone, const CardRef& top, Id place) {
  return top ? zone.GetTheCardTarget1(top, 1, place) : zone.GetTheCardTarget(1, place);
}

// The wand and the finish give no score, so the card carries no points onto the foundation.
void FlyToFoundation(CardBehaviour& card, Id foundation, ResultZone& result) {
  card.foundationPoints = 0;
  const engine::Vector3 p =
      Helper::GetPositionInTheResultZone(foundation, Enums::Direction::None, card.IsUnlocked(),
                                         Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  card.TargetPosition = p;
  card.Moving1(p, result.GetTransformCards(foundation), {}, false);
  card.Unlock(false);
}

// The cards that lay above the one taken close the gap.
void RelayColumn(PlayingZone& tableau, const ColumnCopy& column) {
  (tableau.*column.query)(column.id);
  const std::vector<CardRef> rest = tableau.*column.list;
  tableau.RemoveCardListPlay(column.id);
  engine::GameObject* holder = tableau.GetTransformCards(column.id);
  for (size_t i = 0; i < rest.size(); ++i) {
    if (!rest[i]) continue;
    CardBehaviour& card = *rest[i];
    const bool unlocked = !card.ShowsBack() && i > 0 && rest[i - 1] && !rest[i - 1]->ShowsBack();
    card.TargetPosition =
        Helper::GetPositionInThePlayingZone(column.id, Enums::Direction::Down, unlocked,
                                            Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card.Moving(card.TargetPosition, holder, {}, false);
    tableau.AddTheCard(column.id, rest[i]);
    if (card.UIRenderer) card.UIRenderer->transform().localScale = {1.0f, 1.0f, 1.0f};
  }
}

}  // namespace

// [SECTION] The wand's panel

void UIBehaviours::magicItem() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (numberMagic <= 0) {
    OpenBuyPanel(kItemMagic);
    return;
  }
  // The wand needs the Klondike foundations, stock and waste.
  if (PlayedVariant() != Enums::GameScenes::Klondike || !BoostersAllowed()) return;
  auto result = ResultZone::Instance();
  for (size_t k = 0; k < item.size(); ++k) {
    if (!item[k]) continue;
    // Only a look: the automatic finish alone decides when a foundation is done.
    const CardRef top = result ? result->GetTheLastCard(kFoundations[k]) : CardRef{};
    if (top && top->UIRenderer) item[k]->sprite = top->UIRenderer->sprite;
    item[k]->gameObject().SetActive(static_cast<bool>(top));
  }
  if (panelMagic) panelMagic->SetActive(true);
}

void UIBehaviours::canCel() {
  if (panelMagic) panelMagic->SetActive(false);
}

void UIBehaviours::magicItemA() { MagicItemPaid(0); }
void UIBehaviours::magicItemB() { MagicItemPaid(1); }
void UIBehaviours::magicItemC() { MagicItemPaid(2); }
void UIBehaviours::magicItemD() { MagicItemPaid(3); }

void UIBehaviours::MagicItemPaid(int foundation) {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (numberMagic < 1) return;
  if (PlayedVariant() != Enums::GameScenes::Klondike || !BoostersAllowed()) {
    canCel();
    return;
  }
  SettleTable();
  bool heldCards = false;
  const CardRef moved = MoveToFoundation(foundation, &heldCards, false);
  countGroundA = countGroundB = countGroundC = countGroundD = countGroundE = countGroundG = countGroundH = 0;
  if (!moved) {
    ShowNotice("No card for this pile");
    return;
  }
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  if (auto undo = UndoSystem::Instance()) undo->Clear();
  ChangeBooster(kItemMagic, -1);
  // Last: collecting the level's last target starts the win.
  if (heldCards) {
    setGameOver(*moved);
  } else {
    setGameOver1(*moved);
  }
}

// [SECTION] The automatic finish

void UIBehaviours::magicItemWinA() { MagicItemWin(0); }
void UIBehaviours::magicItemWinB() { MagicItemWin(1); }
void UIBehaviours::magicItemWinC() { MagicItemWin(2); }
void UIBehaviours::magicItemWinD() { MagicItemWin(3); }

void UIBehaviours::MagicItemWin(int foundation) {
  bool heldCards = false;
  MoveToFoundation(foundation, &heldCards, true);
  countGroundA = countGroundB = countGroundC = countGroundD = countGroundE = countGroundG = countGroundH = 0;
}

// [SECTION] The move

// Only the automatic finish marks a foundation done when it finds its King on top: a King the
// player's wand finds there may still leave, and a flag set for it would make the finish skip a
// foundation that is no longer finished.
CardRef UIBehaviours::MoveToFoundation(int foundation, bool* foundationHeldCards, bool marksDone) {
  const Id f = kFoundations[static_cast<size_t>(foundation)];
  auto result = ResultZone::Instance();
  auto stock = HintZone::Instance();
  auto tableau = PlayingZone::Instance();
  for (CardList* list : {&groundA, &groundB, &groundC, &groundD, &groundE, &groundG, &groundH}) list->clear();
  if (tableau) {
    for (const ColumnCopy& column : kColumns) ((*tableau).*column.list).clear();
  }
  if (panelMagic) panelMagic->SetActive(false);
  if (!result) return {};
  const bool needsTop = result->GetTotalCards(f) > 0;
  *foundationHeldCards = needsTop;
  const CardRef top = !needsTop ? CardRef{} : marksDone ? result->GetTheCardLast(f) : result->GetTheLastCard(f);
  if (needsTop && !top) return {};
  if (stock) {
    for (Id place : {Id::TransformCards_A, Id::TransformCards_B}) {
      const CardRef wanted = WantedIn(*stock, top, place);
      if (!wanted) continue;
      FlyToFoundation(*wanted, f, *result);
      RemoveFromListHint(wanted->gameObject());
      result->AddTheCard(f, wanted);
      stock->RemoveTheCard(wanted);
      return wanted;
    }
  }
  if (!tableau) return {};
  for (const ColumnCopy& column : kColumns) {
    const CardRef wanted = WantedIn(*tableau, top, column.id);
    if (!wanted) continue;
    FlyToFoundation(*wanted, f, *result);
    result->AddTheCard(f, wanted);
    tableau->RemoveTheCard(column.id, wanted);
    RelayColumn(*tableau, column);
    tableau->UnlockLastCard();
    tableau->UpdateTheStateCardsInZone(column.id);
    return wanted;
  }
  return {};
}
