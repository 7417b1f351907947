// TableauTops and the table's shared state: what the three variants' rules objects ask of the
// table in play alike: turning a column's top card face up (its face recorded for undo first,
// into the last step, so that undoing the move that uncovered it turns it down again), and the
// game state, the difficulty, the moves count and the sounds.
#pragma once

#include "core/Enums.h"
#include "engine/Math.h"

namespace rules {

// The column's top card: its face recorded, then turned face up with its flip.
void UnlockTopOf(Enums::IdTransformCard id);
// The same for every column of the tableau, in holder order.
void UnlockColumnTops();

// A stock tap's start: only while Playing; the moves still in flight land first (so the draw
// starts from settled piles and no drawn card comes between a card and those it carries), and
// when their arrival ended the game nothing is drawn. Otherwise the state becomes Drawing.
bool BeginDraw();

bool IsState(Enums::StateGame state);
void SetState(Enums::StateGame state);
Enums::ModeGame PlayedMode();
// A move the budget spends also counts into the game's moves, which the records read.
void CountMove();
// A pooled effect switched on at a world point; skipped when the pool has none.
void ShowPooled(Enums::PoolType type, engine::Vector3 position);

}  // namespace rules
