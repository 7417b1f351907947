// UIBehaviours: the shuffle booster. The Klondike waste goes back onto the stock, then the
// face-down cards of six columns (never column A) change places with stock cards, so the player
// gets new hidden cards while every column keeps its number of cards and of face-down cards,
// the stock keeps its count, and no card turns. The undo history is emptied afterwards.
//
// The stock works as a queue over the whole shuffle, column after column: a face-down column
// card joins its back and the card at its front takes the column card's place.
#include <array>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "core/VariantRules.h"
#include "playscreen/UIBehaviours.h"

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

struct ShuffleColumn {
  Id id;
  void (PlayingZone::*query)(Id) const;
  std::vector<CardRef> PlayingZone::*copy;
  UIBehaviours::CardList UIBehaviours::*fresh;
  int UIBehaviours::*faceDown;
};

// In the order the shuffle treats them.
const std::array<ShuffleColumn, 6> kShuffled = {{
    {Id::TransformCards_H, &PlayingZone::AddCardListPlay1, &PlayingZone::groundH, &UIBehaviours::groundH,
     &UIBehaviours::countGroundH},
    {Id::TransformCards_G, &PlayingZone::AddCardListPlay2, &PlayingZone::groundG, &UIBehaviours::groundG,
     &UIBehaviours::countGroundG},
    {Id::TransformCards_E, &PlayingZone::AddCardListPlay3, &PlayingZone::groundE, &UIBehaviours::groundE,
     &UIBehaviours::countGroundE},
    {Id::TransformCards_D, &PlayingZone::AddCardListPlay4, &PlayingZone::groundD, &UIBehaviours::groundD,
     &UIBehaviours::countGroundD},
    {Id::TransformCards_C, &PlayingZone::AddCardListPlay5, &PlayingZone::groundC, &UIBehaviours::groundC,
     &UIBehaviours::countGroundC},
    {Id::TransformCards_B, &PlayingZone::AddCardListPlay6, &PlayingZone::groundB, &UIBehaviours::groundB,
     &UIBehaviours::countGroundB},
}};

void ResetFaceScale(CardBehaviour& card) {
  if (card.UIRenderer) card.UIRenderer->transform().localScale = {1.0f, 1.0f, 1.0f};
}

void LayStock(HintZone& stock, const std::vector<CardRef>& queue) {
  stock.RemoveCardListPlay(Id::TransformCards_A);
  engine::GameObject* holder = stock.GetTransformCards(Id::TransformCards_A);
  for (const CardRef& card : queue) {
    if (!card) continue;
    card->TargetPosition =
        Helper::GetPositionInTheHintZone(Id::TransformCards_A, Enums::Direction::None, false,
                                         Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card->Moving1(card->TargetPosition, holder, {}, false);
    stock.AddTheCard(Id::TransformCards_A, card);
    ResetFaceScale(*card);
  }
}

void LayColumn(PlayingZone& tableau, Id id, const std::vector<CardRef>& column) {
  tableau.RemoveCardListPlay(id);
  engine::GameObject* holder = tableau.GetTransformCards(id);
  for (size_t i = 0; i < column.size(); ++i) {
    if (!column[i]) continue;
    CardBehaviour& card = *column[i];
    const bool unlocked = !card.ShowsBack() && i > 0 && column[i - 1] && !column[i - 1]->ShowsBack();
    card.TargetPosition = Helper::GetPositionInThePlayingZone(
        id, Enums::Direction::Down, unlocked, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    card.Moving1(card.TargetPosition, holder, {}, false);
    tableau.AddTheCard(id, column[i]);
    ResetFaceScale(card);
  }
}

}  // namespace

void UIBehaviours::sheff() {
  SoundSystems::Play(Enums::SoundIndex::button);
  if (numberSheff <= 0) {
    OpenBuyPanel(kItemSheff);
    return;
  }
  // Only the Klondike table has a waste and hidden columns to trade with.
  if (PlayedVariant() != Enums::GameScenes::Klondike || !BoostersAllowed()) return;
  SettleTable();
  // Refused before the waste is gathered, so a refusal leaves the table and its undo alone.
  if (!ShuffleWouldExchange()) {
    ShowNotice("There are no cards to Shuffle");
    return;
  }
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  if (auto stock = HintZone::Instance()) stock->Drawn();
  GroundH();
  GroundG();
  GroundE();
  GroundD();
  GroundC();
  GroundB();
  if (auto undo = UndoSystem::Instance()) undo->Clear();
  ChangeBooster(kItemSheff, -1);
}

bool UIBehaviours::ShuffleWouldExchange() const {
  auto stock = HintZone::Instance();
  auto tableau = PlayingZone::Instance();
  if (!stock || !tableau) return false;
  if (stock->GetTotalCards(Id::TransformCards_A) + stock->GetTotalCards(Id::TransformCards_B) == 0) return false;
  for (const ShuffleColumn& column : kShuffled) {
    for (const CardRef& card : tableau->GetTheListCards(column.id)) {
      if (card && card->ShowsBack()) return true;
    }
  }
  return false;
}

void UIBehaviours::GroundH() { Ground(0); }
void UIBehaviours::GroundG() { Ground(1); }
void UIBehaviours::GroundE() { Ground(2); }
void UIBehaviours::GroundD() { Ground(3); }
void UIBehaviours::GroundC() { Ground(4); }
void UIBehaviours::GroundB() { Ground(5); }

void UIBehaviours::Ground(int column) {
  const ShuffleColumn& row = kShuffled[static_cast<size_t>(column)];
  auto stock = HintZone::Instance();
  auto tableau = PlayingZone::Instance();
  if (!stock || !tableau) return;
  CardList& fresh = this->*row.fresh;
  std::vector<CardRef>& copy = (*tableau).*row.copy;
  std::vector<CardRef>& queue = stock->listGroundA;
  int& faceDown = this->*row.faceDown;
  fresh.clear();
  copy.clear();
  queue.clear();
  ((*tableau).*row.query)(row.id);
  stock->AddCardListPlay(Id::TransformCards_A);
  if (!copy.empty() && faceDown > 0 && !queue.empty()) {
    for (const CardRef& card : copy) {
      if (!card || !card->ShowsBack()) {
        fresh.push_back(card);
        continue;
      }
      queue.push_back(card);
      fresh.push_back(queue.front());
      queue.erase(queue.begin());
    }
    LayStock(*stock, queue);
    LayColumn(*tableau, row.id, fresh);
  }
  faceDown = 0;
}
