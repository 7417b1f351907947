/*
 * Carries the zones' effects over to the undo history, play screen, stock and tableau. The
 * singletons are looked up on every call and not cached, so a call made without one simply has no
 * effect. SetUndoCount writes the value that UndoCount reads back. The two Append functions only
 * add cards, so a caller wanting a fresh copy must empty the targets first.
 */
#include "core/Zone.h"

#include <array>

#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/UndoSystem.h"
#include "playscreen/UIBehaviours.h"

namespace {

// Member pointers tie each scratch list to its own counter, so one index selects both.
struct GroundColumn {
  std::vector<engine::Ref<CardBehaviour>> PlayingZone::*list;
  int UIBehaviours::*faceDown;
};

// Indexed by the number of AddCardListPlay<N> minus one.
constexpr std::array<GroundColumn, 7> kGroundColumns = {{
    {&PlayingZone::groundH, &UIBehaviours::countGroundH},
    {&PlayingZone::groundG, &UIBehaviours::countGroundG},
    {&PlayingZone::groundE, &UIBehaviours::countGroundE},
    {&PlayingZone::groundD, &UIBehaviours::countGroundD},
    {&PlayingZone::groundC, &UIBehaviours::countGroundC},
    {&PlayingZone::groundB, &UIBehaviours::countGroundB},
    {&PlayingZone::groundA, &UIBehaviours::countGroundA},
}};

}  // namespace

bool ZoneLinks::SetUndoCount(int value) {
  const engine::Ref<UndoSystem> undo = UndoSystem::Instance();
  if (!undo) return false;
  undo->count = value;
  return true;
}

// A result of 0 can mean a stored 0 or no undo history.
int ZoneLinks::UndoCount() {
  const engine::Ref<UndoSystem> undo = UndoSystem::Instance();
  return undo ? undo->count : 0;
}

// Assigns 1 instead of counting up, so repeated calls are harmless; other ids are ignored.
void ZoneLinks::MarkFoundationFinished(Enums::IdTransformCard id) {
  const engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
  if (!screen) return;
  switch (id) {
    case Enums::IdTransformCard::TransformCards_A:
      screen->countItemA = 1;
      return;
    case Enums::IdTransformCard::TransformCards_B:
      screen->countItemB = 1;
      return;
    case Enums::IdTransformCard::TransformCards_C:
      screen->countItemC = 1;
      return;
    case Enums::IdTransformCard::TransformCards_D:
      screen->countItemD = 1;
      return;
    default:
      return;
  }
}

void ZoneLinks::AppendToListGroundA(const ZoneCardList& list) {
  const engine::Ref<HintZone> stock = HintZone::Instance();
  if (!stock) return;
  for (const engine::Ref<CardBehaviour>& card : list) {
    if (card) stock->listGroundA.push_back(card);
  }
}

void ZoneLinks::AppendToGround(int column, const ZoneCardList& list) {
  // Column 1 selects groundH and 7 selects groundA; 0 and 8 stop here, before the array is
  // indexed.
  if (column < 1 || column > static_cast<int>(kGroundColumns.size())) return;
  const engine::Ref<PlayingZone> tableau = PlayingZone::Instance();
  const engine::Ref<UIBehaviours> screen = UIBehaviours::Instance();
  // The copy and its face-down count go together: without both there is nothing to fill.
  if (!tableau || !screen) return;
  const GroundColumn& ground = kGroundColumns[static_cast<size_t>(column - 1)];
  for (const engine::Ref<CardBehaviour>& card : list) {
    if (!card) continue;
    ((*tableau).*ground.list).push_back(card);
    // Adds to the earlier total: two face-down cards among five raise it by 2.
    if (card->ShowsBack()) ++((*screen).*ground.faceDown);
  }
}

const std::string& ZoneLinks::KeyOf(Enums::IdTransformCard id) {
  static const std::string kNoName;
  const auto index = static_cast<size_t>(ToInt(id));
  // A negative id wraps to a huge size_t, so this one test rejects both ends.
  if (index >= Enums::_IdTransformCard.size()) return kNoName;
  return Enums::_IdTransformCard[index];
}
