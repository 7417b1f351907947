/*
 * Marks which tableau cards may be picked up, flies finished runs to the runs pile, and settles
 * the win. DoCompletedAListCards finds a run and starts MovingEndCards, which launches the cards
 * one by one. Each landing comes back through ArriveOnRunsPile for its points, while EndRun
 * follows the last launch and either reopens play or calls DeclareWin. The launches and the
 * landings are counted separately, in runsInFlight_ and cardsLanding_, because cards can still be
 * in the air when their run has ended.
 */
#include "rules/spider/SpiderPlayingZone.h"

#include <stdexcept>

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
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "rules/common/GamePlayFrame.h"
#include "rules/spider/SpiderLaws.h"
#include "rules/spider/SpiderTable.h"
#include "screens/DialogSystem.h"

// [SECTION] Marking and turning
// [SECTION] Completed runs
// [SECTION] The win
// [SECTION] Hint

namespace SPIDER {

namespace {

using Id = Enums::IdTransformCard;
using CardRef = engine::Ref<CardBehaviour>;

constexpr float kRunCardGap = 0.04f;
constexpr Id kRunsPile = Id::TransformCards_A;

using rules::ShowPooled;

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
  // Gives one state per card in column order, so both lists share an index. In a face-up column of
  // 9 of spades, 5 of hearts and 4 of hearts, bottom first, the spade gets Locking and both hearts
  // get None.
  const std::vector<Enums::StateCard> states = MarkColumn(ViewOf(column));
  for (size_t i = 0; i < column.size(); ++i) column[i]->UpdateReadyToUse(states[i]);
}

// [SECTION] Completed runs

bool _PlayingZone::DoCompletedAListCards(Enums::IdTransformCard id) {
  // True means that a run was found and its flight handed over, not that it has landed.
  auto tableau = PlayingZone::Instance();
  auto runsPile = ResultZone::Instance();
  if (!tableau || !runsPile || !tableau->GetTransformCards(id)) return false;
  const ZoneCardList& column = tableau->GetTheListCards(id);
  if (!EndsInCompletedRun(ViewOf(column))) return false;
  // The Ace first, the King last: the run leaves King first.
  std::vector<CardRef> run(column.rbegin(), column.rbegin() + kRunLength);
  // Worked out once, before any card leaves, so all 13 cards fly to the same spot.
  const engine::Vector3 position = Helper::GetPositionInTheResultZone(
      kRunsPile, Enums::Direction::Right, true, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
  engine::Ref<engine::GameObject> holder(runsPile->GetTransformCards(kRunsPile));
  engine::Ref<PlayingZone> zone(tableau);
  auto flight = MovingEndCards(std::move(run), position, holder, [zone]() {
    if (zone && zone->_SPlayingZone) zone->_SPlayingZone->EndRun();
  });
  rules::RunTagged(std::move(flight));
  return true;
}

// The parameters are taken by value because the routine outlives the call that starts it:
// references would dangle after the first wait. OnComplete has to lead to EndRun, which lowers
// runsInFlight_ and ends the Waiting state.
engine::Routine _PlayingZone::MovingEndCards(std::vector<engine::Ref<CardBehaviour>> paramIn, engine::Vector3 position,
                                             engine::Ref<engine::GameObject> parent, std::function<void()> OnComplete) {
  SetState(Enums::StateGame::Waiting);
  ++runsInFlight_;
  // Counts down from index 12, the King, to 0, the Ace. The test comes before the decrement, so
  // the unsigned index never wraps inside the body and an empty list skips the loop.
  for (size_t i = paramIn.size(); i-- > 0;) {
    const CardRef card = paramIn[i];
    if (!card) throw std::runtime_error(Contains::NullExceptions);
    if (auto tableau = PlayingZone::Instance()) tableau->RemoveTheCard(card);
    card->UpdateReadyToUse(Enums::StateCard::Complete);
    card->TargetPosition = position;
    // Raised before the flight starts, so the landing callback always finds its own card counted.
    ++cardsLanding_;
    engine::Ref<PlayingZone> zone = PlayingZone::Instance();
    card->Moving(
        position, parent.Get(),
        [zone, card, position]() {
          if (zone && zone->_SPlayingZone) zone->_SPlayingZone->ArriveOnRunsPile(card, position);
        },
        false);
    // The card joins the pile at take-off, so the pile's list runs ahead of what has visibly
    // landed.
    if (auto runsPile = ResultZone::Instance()) runsPile->AddTheCard(kRunsPile, card);
    // The wait also follows the last card, so a run of 13 takes about 13 * 0.04 = 0.52 seconds to
    // reach OnComplete.
    auto gap = engine::WaitSeconds(kRunCardGap);
    co_await gap;
  }
  if (OnComplete) OnComplete();
}

void _PlayingZone::ArriveOnRunsPile(engine::Ref<CardBehaviour> card, engine::Vector3 position) {
  if (cardsLanding_ > 0) --cardsLanding_;
  engine::Random& random = engine::Engine::Current().random;
  const float dx = random.Range(-1.0f, 1.0f);
  const float dy = random.Range(-1.0f, 1.0f);
  const engine::Vector3 burst = position + engine::Vector3{dx, dy, 0.0f};
  ShowPooled(Enums::PoolType::PExploise, burst);
  Helper::ShowScorePopup(burst, "", Contains::ScoreResultCards);
  Contains::Score += Contains::ScoreResultCards;
  if (auto ui = UIBehaviours::Instance()) ui->UpdateScore();
  if (card) card->transform().SetAsLastSibling();
  // Reached after this card's points are added. When the win was declared with cards still flying,
  // the last one to land offers the records.
  if (winDeclared_ && cardsLanding_ == 0) OfferRecords();
}

// Every column is marked again: the one the run left and the one the completing move came
// from, whichever that was.
void _PlayingZone::EndRun() {
  // Tops are turned before the marking, since the views given to MarkColumn carry each card's
  // face-up flag.
  UnlockLastCard();
  UpdateTheStateCardsInZone();
  // The run's flight opens no undo step here, so earlier steps would no longer match the table and
  // are dropped.
  if (auto undo = UndoSystem::Instance()) undo->Clear();
  if (runsInFlight_ > 0) --runsInFlight_;
  auto play = GamePlay::Instance();
  if (play && play->IsConditionWining()) {
    DeclareWin();
    return;
  }
  // With two runs in flight, the first to end lowers the count from 2 to 1 and the game stays
  // Waiting; the second brings it to 0 and play resumes. The state test keeps any state other than
  // Waiting from being overwritten.
  if (runsInFlight_ == 0 && IsState(Enums::StateGame::Waiting)) SetState(Enums::StateGame::Playing);
}

// [SECTION] The win

void _PlayingZone::DeclareWin() {
  if (winDeclared_) return;
  winDeclared_ = true;
  SetState(Enums::StateGame::GameOver);
  // The move that completed the last run may have spent the budget's last move: the level is
  // won, so the out-of-moves offer waiting to open must find it no longer out of moves.
  if (auto ui = UIBehaviours::Instance()) ui->gameOver = false;
  if (auto dialogs = DialogSystem::Instance()) dialogs->ShowDialogWining();
  auto pool = PoolSystem::Instance();
  auto play = GamePlay::Instance();
  if (pool && play) pool->ShowEffect(Enums::PoolType::Fireworks, play->transform());
  if (auto sounds = SoundSystems::Instance()) sounds->PlayerMusic(Enums::MusicIndex::WinMusic, false, true);
  // If every card is already down, no later landing will make this call, so it is made here.
  if (cardsLanding_ == 0) OfferRecords();
}

// Offered once the last run's points have arrived, so the best score is the final one.
void _PlayingZone::OfferRecords() {
  // Both DeclareWin and a landing can get here; the flag keeps one win from being added twice to
  // TotalWin.
  if (recordsOffered_) return;
  recordsOffered_ = true;
  PlayerData::BestScore(Contains::Score);
  PlayerData::BestMove(Contains::Moves());
  PlayerData::BestTime(Contains::Time);
  PlayerData::TotalWin(PlayerData::TotalWin() + 1);
}

// [SECTION] Hint

HintValueDisplay _PlayingZone::GetHint() {
  auto tableau = PlayingZone::Instance();
  if (!tableau) return {};
  const TableauView view = ReadTableau(*tableau);
  const Move hint = FindHint(view.columns);
  // Must come before the casts below: a -1 turned into size_t would index far outside the lists.
  if (!hint.Valid()) return {};
  const Id from = view.ids[static_cast<size_t>(hint.from)];
  const Id to = view.ids[static_cast<size_t>(hint.to)];
  const CardRef head = tableau->GetTheListCards(from)[static_cast<size_t>(hint.index)];
  return {head,
          Helper::GetPositionInThePlayingZone(to, Enums::Direction::Down, true, Contains::DistanceSortUnlockedCards,
                                              Contains::DistanceSortLockedCards)};
}

}  // namespace SPIDER
