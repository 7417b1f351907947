// CardBehaviour: level-target collection and the Klondike win sequence.
//
// The win sequence runs on the card that completed the targets: 2 s after the win the
// automatic finish (one foundation step every flMove seconds) and the count of the remaining
// moves (10 points each, one every 0.03 s) run side by side; when the count ends, fireworks,
// and 2 s later the level-win panel with the win music. The card is pooled and outlives the
// scene, so each routine is also handed to the play screen, which ends it with the scene.
#include <array>
#include <cmath>

#include "core/CardBehaviour.h"
#include "core/CardEffects.h"
#include "core/Contains.h"
#include "core/GamePlay.h"
#include "core/LogGame.h"
#include "core/PlayerData.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "core/SoundSystems.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"

namespace {

using Id = Enums::IdTransformCard;

constexpr engine::Color kCollectedTint{0.65f, 0.65f, 0.65f, 1.0f};
constexpr float kSequenceDelay = 2.0f;
constexpr float kCountStep = 0.03f;
constexpr int kPointsPerMove = 10;

void RunForWin(CardBehaviour& card, engine::Routine routine) {
  const engine::RoutineHandle handle = card.StartRoutine(std::move(routine));
  if (auto ui = UIBehaviours::Instance()) ui->EndWithScene(handle);
}

int FoundationCards() {
  auto result = ResultZone::Instance();
  if (!result) return 0;
  int total = 0;
  for (Id id : {Id::TransformCards_A, Id::TransformCards_B, Id::TransformCards_C, Id::TransformCards_D}) {
    total += result->GetTotalCards(id);
  }
  return total;
}

int DoneCount(const UIBehaviours& ui) {
  return (ui.countItemA == 1) + (ui.countItemB == 1) + (ui.countItemC == 1) + (ui.countItemD == 1);
}

bool AllFoundationsDone(const UIBehaviours& ui) { return DoneCount(ui) == 4; }

// A won level counts in the record of the difficulty it was played at, with its final score
// (the moves left already counted in), the moves it took and its time.
void OfferRecords(const UIBehaviours& ui) {
  PlayerData::BestScore(static_cast<int>(std::lround(ui.score)));
  PlayerData::BestMove(Contains::Moves());
  PlayerData::BestTime(Contains::Time);
  PlayerData::TotalWin(PlayerData::TotalWin() + 1);
  PlayerData::Save();
}

}  // namespace

void CardBehaviour::GameOver(int current, int number1, int number2, int number3, int number4) {
  auto ui = UIBehaviours::Instance();
  if (!ui) return;
  // The win is final: a target that reaches a foundation afterwards (the automatic finish or a
  // late drop) neither marks nor starts the sequence again.
  if (ui->gameWin) return;
  const std::array<int, 4> numbers = {number1, number2, number3, number4};
  const std::array<bool*, 4> collected = {&ui->boolTarget1, &ui->boolTarget2, &ui->boolTarget3, &ui->boolTarget4};
  const std::array<int*, 4> shares = {&ui->_target1, &ui->_target2, &ui->_target3, &ui->_target4};
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (numbers[k] <= 0 || *collected[k]) continue;
    *shares[k] = numbers[k];
    if (targetCard.build) {
      engine::GameObject& marker = GetEngine().Instantiate(targetCard);
      if (auto* flight = marker.GetComponent<TargetMarkerFlight>()) flight->FlyToSlot(current);
      if (auto* image = marker.GetComponentInChildren<engine::Image>(true); image && properties) {
        image->sprite = properties->CardSprite1;
      }
      marker.transform.SetParent(&transform(), true);
      marker.transform.localScale = {0.8f, 0.8f, 0.8f};
      marker.transform.localPosition = {0.0f, 0.0f, 0.0f};
    } else {
      engine::Log::Warning("CardBehaviour: no target marker template; slot " + std::to_string(current) +
                           " is counted without one");
    }
    *collected[k] = true;
    count = 1;
    SetTint(kCollectedTint);
  }
  ui->target = ui->_target1 + ui->_target2 + ui->_target3 + ui->_target4;
  if (ui->target != UIBehaviours::ListTarget(UIBehaviours::Level())) return;
  ui->gameWin = true;
  if (auto result = ResultZone::Instance()) {
    ui->totalA = 13 - result->GetTotalCards(Id::TransformCards_A);
    ui->totalB = 13 - result->GetTotalCards(Id::TransformCards_B);
    ui->totalC = 13 - result->GetTotalCards(Id::TransformCards_C);
    ui->totalD = 13 - result->GetTotalCards(Id::TransformCards_D);
  }
  const int missing = ui->totalA + ui->totalB + ui->totalC + ui->totalD + 10;
  flMove = missing > 0 ? static_cast<float>(ui->move) * 0.03f / static_cast<float>(missing) : 0.0f;
  RunForWin(*this, showAddScore());
}

engine::Routine CardBehaviour::showAddScore() {
  auto wait = engine::WaitSeconds(kSequenceDelay);
  co_await wait;
  RunForWin(*this, moveCard());
  RunForWin(*this, addScore());
}

engine::Routine CardBehaviour::moveCard() {
  auto ui = UIBehaviours::Instance();
  if (!ui) co_return;
  if (AllFoundationsDone(*ui)) {
    LogGame::DebugLog("over");
    co_return;
  }
  const int cardsBefore = FoundationCards();
  const int doneBefore = DoneCount(*ui);
  const std::array<int*, 4> done = {&ui->countItemA, &ui->countItemB, &ui->countItemC, &ui->countItemD};
  const std::array<void (UIBehaviours::*)(), 4> steps = {&UIBehaviours::magicItemWinA, &UIBehaviours::magicItemWinB,
                                                         &UIBehaviours::magicItemWinC, &UIBehaviours::magicItemWinD};
  for (size_t k = 0; k < steps.size(); ++k) {
    if (*done[k] == 1) continue;
    auto wait = engine::WaitSeconds(flMove);
    co_await wait;
    if (!ui) co_return;
    ((*ui).*steps[k])();
  }
  // A round that moved no card and finished no foundation would repeat for ever: the cards it
  // wants are not on the table.
  if (FoundationCards() == cardsBefore && DoneCount(*ui) == doneBefore) {
    engine::Log::Warning("CardBehaviour: the automatic finish found no card to move; it stops");
    co_return;
  }
  RunForWin(*this, moveCard());
}

engine::Routine CardBehaviour::addScore() {
  auto ui = UIBehaviours::Instance();
  if (!ui) co_return;
  if (ui->move > 0) {
    auto wait = engine::WaitSeconds(kCountStep);
    co_await wait;
    if (!ui) co_return;
    ui->UpdateMove(1, false);
    ui->score += static_cast<float>(kPointsPerMove);
    ui->UpdateScore();
    RunForWin(*this, addScore());
    co_return;
  }
  OfferRecords(*ui);
  auto pool = PoolSystem::Instance();
  auto play = GamePlay::Instance();
  if (pool && play) pool->ShowEffect(Enums::PoolType::Fireworks, play->transform());
  RunForWin(*this, ShowPanelWin());
}

engine::Routine CardBehaviour::ShowPanelWin() {
  auto wait = engine::WaitSeconds(kSequenceDelay);
  co_await wait;
  auto ui = UIBehaviours::Instance();
  if (!ui) co_return;
  if (ui->panelWin) ui->panelWin->SetActive(true);
  if (auto sounds = SoundSystems::Instance()) sounds->PlayerMusic(Enums::MusicIndex::WinMusic, false, true);
}
