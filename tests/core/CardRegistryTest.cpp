// The list of every card kept alive by the cards themselves: it must name exactly the cards a
// walk of the whole scene finds, through deals, scene changes and the end of a second engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/CardBehaviour.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

std::set<CardBehaviour*> Walked(engine::Engine& engine) {
  const auto cards = engine.FindObjectsOfType<CardBehaviour>(true);
  return {cards.begin(), cards.end()};
}

std::set<CardBehaviour*> Listed(engine::Engine& engine) {
  const auto cards = CardBehaviour::AllCards(engine);
  return {cards.begin(), cards.end()};
}

}  // namespace

TEST(CardRegistry, ListsExactlyTheCardsAWalkOfTheSceneFinds) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Spider);
  game.Frames(30);
  ASSERT_FALSE(Walked(game.Engine()).empty());
  EXPECT_EQ(Listed(game.Engine()), Walked(game.Engine())) << "Spider dealt";
  EXPECT_EQ(CardBehaviour::AllCards(game.Engine()).size(), Listed(game.Engine()).size()) << "no card twice";

  {
    // A second engine's cards are its own, and they leave the list with it.
    auto other = std::make_unique<GameHarness>();
    other->OpenPlayScene(Enums::GameScenes::Klondike);
    other->Frames(30);
    EXPECT_EQ(Listed(other->Engine()), Walked(other->Engine())) << "the second engine";
    EXPECT_EQ(Listed(game.Engine()), Walked(game.Engine())) << "the first engine beside the second";
  }
  EXPECT_EQ(Listed(game.Engine()), Walked(game.Engine())) << "after the second engine ended";

  game.OpenScene("Menus");
  game.Frames(3);
  EXPECT_EQ(Listed(game.Engine()), Walked(game.Engine())) << "the menu";
  game.OpenPlayScene(Enums::GameScenes::Tripeaks);
  game.Frames(30);
  EXPECT_EQ(Listed(game.Engine()), Walked(game.Engine())) << "TriPeaks after the menu";
}
