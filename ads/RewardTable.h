// RewardTable: what a watched rewarded video pays, for each of the eight places that offer one,
// and the notice each place shows when no video is ready.
//
//   code  place                                payment
//   1     menu "WatchCoins"                    UIMenus::SetGif1(): the menu's flying coin, 5 coins
//   2     menu "WatchHeart"                    UIMenus::numberHeart + 1, stored
//   3     play screen booster panel "Watch"    UIBehaviours::coins + 5, stored; buy view back
//   4     play screen heart panel "Watch"      UIBehaviours::heart + 1, stored; the level restarts
//   5     play screen "Watch1"                 UIBehaviours::coins + 5, stored; heart buy view back
//   6     out-of-moves offer                   DialogWining::watchVideoAddMove(): 10 more moves
//   7     x2 offer of a result panel           watchVideox2() of the panel that asked
//   8     menu gift video (FreeTime)           UIMenus::SetGif(): the gift video's coins
//
// One PendingReward is made for each video actually shown. It pays at most once, to the
// component that asked when it still exists; when it is gone, the payments that only change
// stored counters (1, 2, 3, 4, 5, 8) are credited to the store directly and 6 and 7 are
// dropped. Every payment then logs its analytics event. Any other code pays nothing and shows
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Engine;
}

namespace ads {

inline constexpr int kFirstRewardCode = 1;
inline constexpr int kLastRewardCode = 8;
inline constexpr int kVideoCoins = 5;
inline constexpr int kVideoHearts = 1;

bool IsRewardCode(int code);

struct PendingReward {
  uint64_t videoId = 0;  // one per video shown in this run
  int code = 0;
  engine::Ref<engine::Component> asker;
  int amount = 0;  // coins or hearts the payment gives (code 7: the coins before doubling)
  bool paid = false;
};

// The record of a video being shown now for this code and asker.
PendingReward MakePendingReward(int code, engine::Ref<engine::Component> asker);

// Pays the record once (the first call; later calls do nothing) and logs its event. False when
// nothing was paid now.
bool PayPendingReward(PendingReward& reward);

// Activates the asking place's own "no video" notice for the code; nothing for an unknown code
// or an asker that is gone.
void ShowNoVideoNotice(int code, const engine::Ref<engine::Component>& asker);

// Every payment made in this process, in order: the exerciser checks that no video id appears
// twice.
struct PaidReward {
  uint64_t videoId = 0;
  int code = 0;
  bool toAsker = false;  // false: credited to the store, or dropped
};
const std::vector<PaidReward>& PaidRewards();

}  // namespace ads
