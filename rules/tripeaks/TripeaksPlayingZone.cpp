#include "rules/tripeaks/TripeaksPlayingZone.h"

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "core/UndoSystem.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "rules/tripeaks/TripeaksLaws.h"
#include "rules/tripeaks/TripeaksTable.h"
#include "screens/DialogSystem.h"

// [SECTION] Marking and turning
// [SECTION] A play's flight and arrival
// [SECTION] The win
// [SECTION] Hint

namespace TRIPEAKS {

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

}  // namespace

// [SECTION] Marking and turning

void _PlayingZone::UnlockLastCard() { rules::UnlockColumnTops(); }

void _PlayingZone::UpdateTheStateCardsInZone() {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  for (int each : tableau->GetTheListIdZones()) UpdateTheStateCardsInZone(static_cast<Id>(each));
}

void _PlayingZone::UpdateTheStateCardsInZone(Enums::IdTransformCard id) {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  const ZoneCardList column = tableau->GetTheListCards(id);
  const std::vector<Enums::StateCard> states = MarkColumn(ViewOf(column));
  for (size_t i = 0; i < column.size(); ++i) column[i]->UpdateReadyToUse(states[i]);
}

// [SECTION] A play's flight and arrival

void _PlayingZone::SendToWaste(CardBehaviour& card, Enums::IdTransformCard oldColumn, uint64_t step) {
  auto tableau = PlayingZone::Instance();
  auto waste = ResultZone::Instance();
  if (!tableau || !waste) return;
  card.TargetPosition = Helper::GetPositionInTheResultZone(
      kPile, Enums::Direction::None, true, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  ++playsInFlight_;
  engine::Ref<PlayingZone> zone(tableau);
  const CardRef played(&card);
  card.Moving(
      card.TargetPosition, waste->GetTransformCards(kPile),
      [zone, played, oldColumn, step]() {
        if (zone && zone->_TPlayingZone) zone->_TPlayingZone->ArrivePlayed(played, oldColumn, step);
      },
      false);
  tableau->RemoveTheCard(&card);
  waste->AddTheCard(kPile, &card);
  if (auto play = GamePlay::Instance()) play->cardSaveCache = &card;
}

void _PlayingZone::ArrivePlayed(engine::Ref<CardBehaviour> card, Enums::IdTransformCard oldColumn, uint64_t step) {
  if (playsInFlight_ > 0) --playsInFlight_;
  auto tableau = PlayingZone::Instance();
  if (!tableau) return;
  if (tableau->IsEmptyCards(oldColumn)) {
    const engine::Vector3 holder = tableau->GetDefaultPosition(oldColumn);
    ShowPooled(Enums::PoolType::PExploise, holder);
    Helper::ShowScorePopup(holder, "", Contains::ScoreResultClear);
    Contains::Score += Contains::ScoreResultClear;
    SoundSystems::Play(Enums::SoundIndex::Completed);
  }
  SoundSystems::Play(Enums::SoundIndex::Correct);
  if (card) {
    ShowPooled(Enums::PoolType::PExploise, card->TargetPosition);
    Helper::ShowScorePopup(card->TargetPosition, "", Contains::ScoreResultCards);
  }
  {
    // A later play or draw may have opened its own step meanwhile: the card this play
    // uncovered belongs to this play's step, so that undoing it turns the card back. Only this
    // column is turned: a hidden top elsewhere is one that a play still in the air uncovered,
    // and its own arrival turns it into its own step.
    UndoSystem::StepScope own(step);
    rules::UnlockTopOf(oldColumn);
  }
  UpdateTheStateCardsInZone();
  Contains::Score += Contains::ScoreResultCards;
  if (auto ui = UIBehaviours::Instance()) ui->UpdateScore();
  auto play = GamePlay::Instance();
  if (playsInFlight_ == 0 && play && play->IsConditionWining()) DeclareWin();
}

// [SECTION] The win

void _PlayingZone::DeclareWin() {
  if (winDeclared_) return;
  winDeclared_ = true;
  SetState(Enums::StateGame::GameOver);
  // The play that emptied the table may have spent the budget's last move: the level is won,
  // so the out-of-moves offer waiting to open must find it no longer out of moves.
  if (auto ui = UIBehaviours::Instance()) ui->gameOver = false;
  if (auto dialogs = DialogSystem::Instance()) dialogs->ShowDialogWining();
  auto pool = PoolSystem::Instance();
  auto play = GamePlay::Instance();
  if (pool && play) pool->ShowEffect(Enums::PoolType::Fireworks, play->transform());
  PlayerData::BestScore(Contains::Score);
  PlayerData::BestMove(Contains::Moves());
  PlayerData::BestTime(Contains::Time);
  PlayerData::TotalWin(PlayerData::TotalWin() + 1);
  if (auto sounds = SoundSystems::Instance()) sounds->PlayerMusic(Enums::MusicIndex::WinMusic, false, true);
}

// [SECTION] Hint

HintValueDisplay _PlayingZone::GetHint() {
  auto tableau = PlayingZone::Instance();
  auto play = GamePlay::Instance();
  if (!tableau || !play || !play->cardSaveCache) return {};
  const TableauView view = ReadTableau(*tableau);
  const int column = HintColumn(view.columns, WasteView(), PlayedMode());
  if (column < 0) return {};
  return {tableau->GetTheLastCard(view.ids[static_cast<size_t>(column)]), play->cardSaveCache->TargetPosition};
}

}  // namespace TRIPEAKS
