// UndoSystem: the play scene's history of card moves, and the undo booster's way back. Every
// variant's move code records what it is about to change; Undo replays the newest step
// backwards, flies its lead card home, puts its companions back, restores face states and
// score, and for Klondike stock draws chains further undos 0.05 s apart.
//
// A step is the records of one player action: the lead record (the card that flies), the cards
// carried with it, the companions of a waste turnover and the face-state records of the cards
// turned over after the move. Steps that belong to one action (the cards of one stock draw)
// share an action number, and a chained undo never goes past it.
//
// A move's arrival may come after a newer step was opened (a stock tap during a flight): its
// face-state records still belong to its own step, so the move opens a StepScope around them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class UndoSystem : public Singleton<UndoSystem> {
 public:
  struct RecordDatas {
    Enums::IdTransformCard idParents = Enums::IdTransformCard::None;
    Enums::Zone zone = Enums::Zone::None;
    bool IsUnlock = false;
    engine::Ref<CardBehaviour> cards;
    engine::Ref<CardBehaviour> cardSave;
    int score = 0;
    bool IsFollowCard = false;
    // The score bar when recorded, so that undo gives back exactly what the move changed.
    float scoreBar = 0.0f;
    // The card's foundation points when recorded, given back with the score bar.
    int foundationPoints = 0;
    uint64_t step = 0;    // serial of the step the record belongs to
    uint64_t action = 0;  // serial of the player action that opened the step
  };

  // While one lives, appended records join the given step (or are dropped once that step is
  // gone) instead of the newest one.
  class StepScope {
   public:
    StepScope(uint64_t step);
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    engine::Ref<UndoSystem> undo_;
    uint64_t previous_ = 0;
  };

  bool IsUndoReady = true;
  int count = 0;
  std::map<int, std::vector<RecordDatas>> recordsData;

  // IsSameAction: a new step that belongs to the action of the newest step (the second and
  // third card of one stock draw).
  void Record(Enums::Zone zone, Enums::IdTransformCard id, CardBehaviour* card, bool IsUnlock,
              bool IsRecordInTheLastData, bool IsFollowCard, bool IsSameAction = false);
  void Clear();
  // True when a step was taken back: nothing to undo, or a game that ended when the flights
  // under way landed, takes nothing.
  bool Undo();
  engine::Routine UnDo(float time);

  // The serial of the newest step, 0 when there is none.
  uint64_t LastStep() const;

 private:
  bool UndoStep(bool chained);
  static bool GameEnded();
  void PutBack(const RecordDatas& record, CardBehaviour& lead, bool first);
  void SendLeadHome(const RecordDatas& record, CardBehaviour& card);
  void TakeBackScore(const RecordDatas& record, CardBehaviour& card);
  void ArrivePlay(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id);
  void ArriveHint(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id);
  void ArriveResult(engine::Ref<CardBehaviour> card, Enums::IdTransformCard id);
  std::vector<RecordDatas>* FindStep(uint64_t step);

  uint64_t nextStep_ = 1;
  uint64_t nextAction_ = 1;
  uint64_t appendTarget_ = 0;  // 0: append to the newest step
  uint64_t chainAction_ = 0;   // the action a chained undo may still take back
};
