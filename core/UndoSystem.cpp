/*
 * Keeps each move as snapshots of its cards and replays the newest step in reverse to undo it.
 * Record opens or extends a step in recordsData; Undo and the delayed UnDo both go through
 * UndoStep, which lands running flights, detaches the step and hands its records to PutBack from
 * last to first. The lead card therefore comes last: SendLeadHome starts its flight, and the
 * Arrive method for its zone settles it and sets IsUndoReady again. The first record of a step is
 * always treated as the lead, so it must be recorded before its companions.
 */
#include "core/UndoSystem.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintZone.h"
#include "core/LogGame.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "core/VariantRules.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeTable.h"

// [SECTION] Recording
// [SECTION] Taking a step back
// [SECTION] Arrivals

namespace {

constexpr float kChainDelay = 0.05f;

float ScoreBar() {
  auto ui = UIBehaviours::Instance();
  return ui ? ui->score : 0.0f;
}

// A card must leave its old pile before it is listed in the restored one, whichever zone the
// undone move took it to.
void TakeOutOfEveryPile(CardBehaviour& card) {
  if (auto zone = PlayingZone::Instance()) zone->RemoveTheCard(&card);
  if (auto zone = ResultZone::Instance()) zone->RemoveTheCard(&card);
  if (auto zone = HintZone::Instance()) zone->RemoveTheCard(&card);
}

// Null when the zone has no live instance or is not one of these three; both users of the result
// check for that.
engine::GameObject* HolderOf(Enums::Zone zone, Enums::IdTransformCard id) {
  switch (zone) {
    case Enums::Zone::Play:
      if (auto z = PlayingZone::Instance()) return z->GetTransformCards(id);
      return nullptr;
    case Enums::Zone::Hint:
      if (auto z = HintZone::Instance()) return z->GetTransformCards(id);
      return nullptr;
    case Enums::Zone::Result:
      if (auto z = ResultZone::Instance()) return z->GetTransformCards(id);
      return nullptr;
    default:
      return nullptr;
  }
}

void AddToPile(Enums::Zone zone, Enums::IdTransformCard id, CardBehaviour& card) {
  switch (zone) {
    case Enums::Zone::Play:
      if (auto z = PlayingZone::Instance()) z->AddTheCard(id, &card);
      return;
    case Enums::Zone::Hint:
      if (auto z = HintZone::Instance()) z->AddTheCard(id, &card);
      return;
    case Enums::Zone::Result:
      if (auto z = ResultZone::Instance()) z->AddTheCard(id, &card);
      return;
    default:
      return;
  }
}

void SettleOnHolder(CardBehaviour& card, engine::GameObject* holder) {
  if (!holder) return;
  card.transform().SetParent(&holder->transform);
  card.transform().SetAsLastSibling();
}

void SetFace(CardBehaviour& card, bool faceUp) {
  if (faceUp) {
    card.Unlock(false);
  } else {
    card.Lock(false);
  }
}

}  // namespace

// [SECTION] Recording

UndoSystem::StepScope::StepScope(uint64_t step) : undo_(UndoSystem::Instance()) {
  if (!undo_) return;
  // Keeping the outer target lets scopes nest: the destructor puts it back instead of falling back
  // to the newest step.
  previous_ = undo_->appendTarget_;
  undo_->appendTarget_ = step;
}

UndoSystem::StepScope::~StepScope() {
  if (undo_) undo_->appendTarget_ = previous_;
}

// Call this before the move changes anything: score, score bar, foundation points and
// cardSaveCache are read here as they stand now, and undo writes these values back.
void UndoSystem::Record(Enums::Zone zone, Enums::IdTransformCard id, CardBehaviour* card, bool IsUnlock,
                        bool IsRecordInTheLastData, bool IsFollowCard, bool IsSameAction) {
  if (!card) {
    LogGame::DebugLogWarning("UndoSystem: a record without a card was dropped");
    return;
  }
  auto play = GamePlay::Instance();
  RecordDatas record;
  record.idParents = id;
  record.zone = zone;
  record.IsUnlock = IsUnlock;
  record.cards = card;
  record.cardSave = play ? play->cardSaveCache : engine::Ref<CardBehaviour>{};
  record.score = Contains::Score;
  record.IsFollowCard = IsFollowCard;
  record.scoreBar = ScoreBar();
  record.foundationPoints = card->foundationPoints;
  if (IsRecordInTheLastData) {
    // An open StepScope names the step; without one the newest step is used. A step that was
    // already undone is not found, and its late record is dropped rather than mixed into another
    // step.
    std::vector<RecordDatas>* step = appendTarget_ != 0    ? FindStep(appendTarget_)
                                     : recordsData.empty() ? nullptr
                                                           : &std::prev(recordsData.end())->second;
    if (!step || step->empty()) return;
    record.step = step->front().step;
    record.action = step->front().action;
    step->push_back(record);
    return;
  }
  // The cards of one draw get their own steps but one action: steps 7, 8 and 9 may all carry
  // action 4. With an empty history there is nothing to join, so a new action is opened.
  const bool joins = IsSameAction && !recordsData.empty() && !std::prev(recordsData.end())->second.empty();
  record.step = nextStep_++;
  record.action = joins ? std::prev(recordsData.end())->second.front().action : nextAction_++;
  // Keys run 0, 1, 2 and so on without gaps, because UndoStep erases only the highest one. The
  // size is thus a free key, and the last entry is the newest step.
  recordsData[static_cast<int>(recordsData.size())] = {record};
}

void UndoSystem::Clear() {
  recordsData.clear();
  // Action numbers start at 1, so 0 matches no step and a chained undo still waiting takes
  // nothing. The serials are not restarted, so a StepScope left from before the clear cannot hit a
  // new step.
  chainAction_ = 0;
}

uint64_t UndoSystem::LastStep() const {
  if (recordsData.empty() || std::prev(recordsData.end())->second.empty()) return 0;
  return std::prev(recordsData.end())->second.front().step;
}

// Searches from the newest step, where late arrivals usually belong. The pointer holds until that
// step is erased.
std::vector<UndoSystem::RecordDatas>* UndoSystem::FindStep(uint64_t step) {
  for (auto it = recordsData.rbegin(); it != recordsData.rend(); ++it) {
    if (!it->second.empty() && it->second.front().step == step) return &it->second;
  }
  return nullptr;
}

// [SECTION] Taking a step back

bool UndoSystem::Undo() {
  chainAction_ = 0;
  return UndoStep(false);
}

engine::Routine UndoSystem::UnDo(float time) {
  auto wait = engine::WaitSeconds(time);
  co_await wait;
  static_cast<void>(UndoStep(true));
}

bool UndoSystem::GameEnded() {
  auto manager = GameManager::Instance();
  if (!manager) return false;
  return manager->stateGame == Enums::StateGame::GameOver || manager->stateGame == Enums::StateGame::Wining;
}

// The step is taken off the history before it is replayed: flights that complete during the
// replay may still append to their own steps, never to the one being taken back.
bool UndoSystem::UndoStep(bool chained) {
  auto ui = UIBehaviours::Instance();
  if (recordsData.empty()) {
    // Dropping the remaining count ends the chain; otherwise a later undo to the hint zone would
    // carry it on.
    if (chained && ui) ui->count = 0;
    return false;
  }
  // A move still in flight lands first, so that its arrival acts on the table it was made for.
  CardBehaviour::CompleteFlights();
  // Landing it may have ended the game (the last card of a TriPeaks column): a finished game is
  // not taken back.
  if (GameEnded()) {
    if (ui) ui->count = 0;
    return false;
  }
  // Looked up only now, since the landings above may have changed the history.
  auto last = recordsData.empty() ? recordsData.end() : std::prev(recordsData.end());
  const bool sameAction =
      last != recordsData.end() && !last->second.empty() && last->second.front().action == chainAction_;
  // A chain begun on action 4 stops at the first step of action 3, even if the count asks for
  // more.
  if (chained && !sameAction) {
    if (ui) ui->count = 0;
    return false;
  }
  if (last == recordsData.end()) return false;
  // Stays false during the flight home; the arrival sets it again, as does each path below that
  // starts no flight.
  IsUndoReady = false;
  const std::vector<RecordDatas> step = std::move(last->second);
  recordsData.erase(last);
  if (step.empty() || !step.front().cards) {
    IsUndoReady = true;
    return false;
  }
  // Must be set before the replay, because SendLeadHome may start the chained undo that is
  // compared with it.
  chainAction_ = step.front().action;
  if (auto helper = HelperZone::Instance()) {
    helper->Clear();
    if (step.front().zone == Enums::Zone::Play) helper->liftedFrom = step.front().idParents;
  }
  CardBehaviour& lead = *step.front().cards;
  // Face changes made after the move are reverted first and the lead goes last, so the carried
  // cards already hang on it when it takes off. Contains::Score also ends at the lead's value.
  for (size_t i = step.size(); i-- > 0;) PutBack(step[i], lead, i == 0);
  if (ui) ui->UpdateScore();
  return true;
}

void UndoSystem::PutBack(const RecordDatas& record, CardBehaviour& lead, bool first) {
  if (!record.cards) return;
  CardBehaviour& card = *record.cards;
  // A record without a pile, other than the lead, only restores a face; it touches neither score
  // nor piles.
  if (record.idParents == Enums::IdTransformCard::None && !first) {
    if (record.IsUnlock) {
      card.Unlock(true);
    } else {
      card.Lock(true);
    }
    return;
  }
  Contains::Score = record.score;
  auto tableau = PlayingZone::Instance();
  if (tableau) {
    tableau->RemoveTheCard2(&card);
    tableau->RemoveTheCard(&card);
  }
  if (first) {
    if (auto result = ResultZone::Instance()) result->RemoveTheCard1(&card);
    // Order matters: the popup uses TargetPosition before SendLeadHome overwrites it, and the card
    // must be out of the piles before its new place is worked out.
    TakeBackScore(record, card);
    TakeOutOfEveryPile(card);
    SendLeadHome(record, card);
    SetFace(card, record.IsUnlock);
    card.foundationPoints = record.foundationPoints;
    if (auto play = GamePlay::Instance()) play->cardSaveCache = record.cardSave;
    return;
  }
  // A carried card is not put in a pile here: it travels as the lead's child and is dealt out on
  // arrival. Other companions go straight to their recorded pile without a flight.
  if (record.IsFollowCard) {
    if (auto helper = HelperZone::Instance()) helper->AddCardsFollow(&card);
    card.transform().SetParent(&lead.transform());
  } else {
    TakeOutOfEveryPile(card);
    AddToPile(record.zone, record.idParents, card);
    if (engine::GameObject* holder = HolderOf(record.zone, record.idParents)) {
      card.transform().SetParent(&holder->transform);
    }
  }
  SetFace(card, record.IsUnlock);
}

// Klondike gives back exactly what the move changed on the score bar (a foundation card that
// went back to a column took +5 and -N); Spider and TriPeaks never raise the bar, so their
// undo leaves it alone.
void UndoSystem::TakeBackScore(const RecordDatas& record, CardBehaviour& card) {
  // Zero means there is no score to take back. Any other value is used up by this one step.
  const int probe = count;
  if (probe == 0) return;
  count = 0;
  auto ui = UIBehaviours::Instance();
  if (!ui) return;
  // Also ends a chain, since SendLeadHome runs afterwards and finds no count left.
  ui->count = 0;
  const bool klondike = PlayedVariant() == Enums::GameScenes::Klondike;
  if (klondike) {
    // With 40 recorded and 45 on the bar, delta is -5: the bar returns to 40 and the popup shows
    // "-" and 5. With 30 on the bar it shows "+" and 10.
    const float delta = record.scoreBar - ui->score;
    ui->score = record.scoreBar;
    const int shown = static_cast<int>(std::lround(std::fabs(delta)));
    Helper::ShowScorePopup(card.TargetPosition, delta > 0.0f ? "+" : "-", shown);
    return;
  }
  const int points = probe == 1 ? KLONDIKE::RankPoints(card.GetValue()) : Contains::ScoreMoveCards;
  Helper::ShowScorePopup(card.TargetPosition, "-", points);
}

void UndoSystem::SendLeadHome(const RecordDatas& record, CardBehaviour& card) {
  const Enums::IdTransformCard p = record.idParents;
  engine::Vector3 target;
  switch (record.zone) {
    case Enums::Zone::Result:
      target = Helper::GetPositionInTheResultZone(p, Enums::Direction::None, false, Contains::DistanceSortUnlockedCards,
                                                  Contains::DistanceSortLockedCards);
      break;
    case Enums::Zone::Hint:
      target = Helper::GetPositionInTheHintZone(p, Enums::Direction::None, false, Contains::DistanceSortUnlockedCards,
                                                Contains::DistanceSortLockedCards);
      break;
    case Enums::Zone::Play: {
      auto tableau = PlayingZone::Instance();
      // Read while the card is still out of the column, so it describes the card it will land on.
      const bool topUp = tableau && tableau->IsLastCardUnlocked(p);
      target = Helper::GetPositionInThePlayingZone(
          p, Enums::Direction::Down, topUp, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
      break;
    }
    default:
      // Nowhere to go, so no arrival will say the undo is over.
      LogGame::DebugLogWarning("UndoSystem: a step whose card came from no zone was taken back in place");
      IsUndoReady = true;
      return;
  }
  if (auto helper = HelperZone::Instance(); helper && helper->holderTransform) {
    card.transform().SetParent(&helper->holderTransform->transform);
  }
  card.TargetPosition = target;
  engine::Ref<UndoSystem> self(this);
  engine::Ref<CardBehaviour> moved(&card);
  const Enums::Zone zone = record.zone;
  card.Moving(
      target,
      [self, moved, zone, p]() {
        // The flight may outlast this component, so the callback holds checked references instead
        // of a bare this.
        if (!self) return;
        if (zone == Enums::Zone::Play) self->ArrivePlay(moved, p);
        if (zone == Enums::Zone::Hint) self->ArriveHint(moved, p);
        if (zone == Enums::Zone::Result) self->ArriveResult(moved, p);
      },
      false);
  // Listed at take-off, not on arrival, so the pile is already complete for whatever reads it
  // during the flight.
  AddToPile(zone, p, card);
  if (zone != Enums::Zone::Hint) return;
  auto ui = UIBehaviours::Instance();
  if (!ui || ui->count <= 0) return;
  // Counts the further undos still owed: a draw of three with a count of 2 goes 2, 1, 0, which
  // takes back three cards in all.
  ui->count -= 1;
  StartRoutine(UnDo(kChainDelay));
}

// [SECTION] Arrivals

void UndoSystem::ArrivePlay(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id) {
  // Set before the card is checked, so a card destroyed in flight cannot leave undo blocked.
  IsUndoReady = true;
  if (!card) return;
  SettleOnHolder(*card, HolderOf(Enums::Zone::Play, id));
  card->DistributeTheFollowCards();
  if (auto tableau = PlayingZone::Instance()) tableau->UpdateTheStateCardsInZone();
  card->count = 0;
  card->ChangeColorWithInteractable(true);
}

void UndoSystem::ArriveHint(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id) {
  IsUndoReady = true;
  if (!card) return;
  if (auto ui = UIBehaviours::Instance()) {
    // Membership is toggled: a listed card is taken out, an unlisted one is added at the end.
    if (ui->IsInListHint(card->gameObject())) {
      ui->RemoveFromListHint(card->gameObject());
    } else {
      ui->listHint.push_back(card->gameObject());
    }
  }
  card->count = 0;
  card->ChangeColorWithInteractable(true);
  SettleOnHolder(*card, HolderOf(Enums::Zone::Hint, id));
  card->DistributeTheFollowCards();
  // Runs last, once the card and its followers are back on their holder.
  if (PlayedVariant() == Enums::GameScenes::Klondike) KLONDIKE::RelayWaste();
}

void UndoSystem::ArriveResult(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id) {
  IsUndoReady = true;
  if (!card) return;
  SettleOnHolder(*card, HolderOf(Enums::Zone::Result, id));
  card->DistributeTheFollowCards();
}
