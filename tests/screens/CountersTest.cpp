// The player's counters at the largest int: every payment into them (the menu's coin and gift
// credits, the rewarded videos' payments to the store and to the play screen, a bought booster)
// leaves them at the maximum instead of wrapping into a negative figure.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ads/RewardTable.h"
#include "core/Counters.h"
#include "playscreen/PlayScreenKit.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"

namespace {

constexpr int kMost = std::numeric_limits<int>::max();

TEST(Counters, AddingHoldsWithinTheRangeOfInt) {
  EXPECT_EQ(AddToCounter(2, 3), 5);
  EXPECT_EQ(AddToCounter(kMost, 1), kMost);
  EXPECT_EQ(AddToCounter(kMost - 2, 7), kMost);
  EXPECT_EQ(AddToCounter(kMost, kMost), kMost);
  EXPECT_EQ(AddToCounter(5, -1), 4);
  EXPECT_EQ(AddToCounter(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

TEST(Counters, MenuCreditsAndStoredVideoPaymentsStayAtTheMaximum) {
  testing_support::GameHarness game;
  game.Frames(2);
  engine::SettingsStore& store = game.Engine().settings();
  for (const char* key : {"numberCoin", "numberCountGif", "numberGif", "numberHeart"}) store.SetInt(key, kMost);

  UIMenus::CreditCoins(store, 10, nullptr);
  EXPECT_EQ(store.GetInt("numberCoin"), kMost) << "the gift's coins";
  UIMenus::CreditGiftVideo(store, 7, nullptr);
  EXPECT_EQ(store.GetInt("numberCoin"), kMost) << "the gift video's coins";
  EXPECT_EQ(store.GetInt("numberCountGif"), kMost);
  // The videos' payments when the place that asked is gone go straight to the store.
  for (const int code : {1, 2, 8}) {
    SCOPED_TRACE(code);
    ads::PendingReward reward = ads::MakePendingReward(code, {});
    EXPECT_TRUE(ads::PayPendingReward(reward));
    EXPECT_EQ(store.GetInt("numberCoin"), kMost);
    EXPECT_EQ(store.GetInt("numberHeart"), kMost);
    EXPECT_EQ(store.GetInt("numberCountGif"), kMost);
  }
}

TEST(Counters, PlayScreenCoinsAndBoostersStayAtTheMaximum) {
  testing_support::KlondikeLevel play(3);
  play.game.Step(1.0f);
  UIBehaviours& ui = *play.ui;
  engine::SettingsStore& store = play.game.Engine().settings();

  ui.coins = kMost;
  ads::PendingReward video = ads::MakePendingReward(3, engine::Ref<engine::Component>(ui));
  EXPECT_TRUE(ads::PayPendingReward(video));
  EXPECT_EQ(ui.coins, kMost);
  EXPECT_EQ(store.GetInt("numberCoin"), kMost);

  ui.numberMagic = kMost;
  engine::GameObject& opener = play.game.Engine().CreateObject("Add1");
  engine::GameObject& buy = play.game.Engine().CreateObject("Buy");
  ui.addItem(opener);
  ui.addItem(buy);
  EXPECT_LT(ui.coins, kMost) << "the booster was paid for";
  EXPECT_EQ(ui.numberMagic, kMost);
  EXPECT_EQ(store.GetInt("numberMagic"), kMost);
}

}  // namespace
