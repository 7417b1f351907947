/*
 * Checks the list of following cards: adding ignores null and cards already listed, removing a
 * card twice has no further effect, and the list handed out is the live one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CardBehaviour.h"
#include "core/HelperZone.h"
#include "engine/Engine.h"

namespace {

class HelperZoneTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  // Built from eng, so it has to be declared after it.
  HelperZone& helper = eng.CreateObject("HelperZone").AddComponent<HelperZone>();

  CardBehaviour& Card() { return eng.CreateObject("card").AddComponent<CardBehaviour>(); }
};

TEST_F(HelperZoneTest, FollowersAreListedOnceInOrder) {
  CardBehaviour& x = Card();
  CardBehaviour& y = Card();

  helper.AddCardsFollow(&x);
  helper.AddCardsFollow(&y);
  helper.AddCardsFollow(&x);
  helper.AddCardsFollow(nullptr);

  ASSERT_EQ(helper.GetCountCards(), 2);
  EXPECT_EQ(helper.GetListCards()[0].Get(), &x);
  EXPECT_EQ(helper.GetListCards()[1].Get(), &y);

  helper.RemoveCardFollow(&x);
  helper.RemoveCardFollow(&x);
  ASSERT_EQ(helper.GetCountCards(), 1);
  EXPECT_EQ(helper.GetListCards()[0].Get(), &y);
}

TEST_F(HelperZoneTest, TheListIsLiveAndClearEmptiesIt) {
  CardBehaviour& x = Card();
  helper.GetListCards().push_back(&x);
  EXPECT_EQ(helper.GetCountCards(), 1);
  // The card pushed straight into the list counts as listed, so this adds nothing.
  helper.AddCardsFollow(&x);
  EXPECT_EQ(helper.GetCountCards(), 1);

  helper.Clear();
  EXPECT_EQ(helper.GetCountCards(), 0);
  // Clear drops the references and leaves the cards alive.
  EXPECT_TRUE(x.gameObject().IsAlive());
}

}  // namespace
