// Where the scenes use the small self-running effects: the felt that covers the camera's view,
// the light that turns behind a flying coin, the coin's glint drawn at random, and the mark on
// the particle effects that end by their timer.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "screens/CameraFull.h"
#include "screens/PEDestoryTimed.h"
#include "screens/RandomOnEnable.h"
#include "screens/RotationOnEnable.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Gives null when the scene holds no card; the caller has to check.
CardBehaviour* AnyCard(engine::Engine& engine) {
  const auto cards = engine.FindObjectsOfType<CardBehaviour>(true);
  return cards.empty() ? nullptr : cards.front();
}

float WorldTurn(const engine::GameObject& object) { return object.transform.RotationZ(); }

TEST(EffectPlacements, TheFeltCoversTheCamerasView) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Frames(2);
  const auto fills = game.Engine().FindObjectsOfType<CameraFull>();
  ASSERT_EQ(fills.size(), 1u);
  const auto* felt = fills.front()->gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(felt, nullptr);
  const engine::ViewMapping view = engine::Camera::MappingOf(game.Engine());
  // The orthographic size is half the height of the view. The expected width follows from the
  // reference screen's proportions.
  const float height = 2.0f * view.orthographicSize;
  EXPECT_NEAR(felt->WorldSize().y, height, 1e-3f);
  EXPECT_NEAR(felt->WorldSize().x, height * engine::kReferenceWidth / engine::kReferenceHeight, 1e-3f);
}

TEST(EffectPlacements, AFlyingCoinTurnsItsLightAndGlintsAtOnePlace) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Frames(2);
  CardBehaviour* card = AnyCard(game.Engine());
  // Without a way to build the coin there is nothing to instantiate below.
  ASSERT_TRUE(card && card->coins.build);
  int glintPlaces[3] = {0, 0, 0};
  // If the three places are equally likely, thirty coins miss one given place with a chance of
  // (2/3)^30, about 5 in a million, so the check after the loop hardly ever fails by bad luck.
  for (int k = 0; k < 30; ++k) {
    engine::GameObject& coin = game.Engine().Instantiate(card->coins);
    const auto* glint = coin.GetComponent<RandomOnEnable>();
    ASSERT_NE(glint, nullptr);
    ASSERT_EQ(glint->transforms.size(), 3u);
    int shown = 0;
    for (size_t i = 0; i < 3; ++i) {
      if (glint->transforms[i]->activeSelf()) {
        ++shown;
        ++glintPlaces[i];
      }
    }
    // Every coin must show exactly one of its three places, whichever was drawn.
    EXPECT_EQ(shown, 1);
    game.Engine().Destroy(coin);
  }
  for (int count : glintPlaces) EXPECT_GT(count, 0) << "each place is drawn now and then";

  engine::GameObject& coin = game.Engine().Instantiate(card->coins);
  const auto* turn = coin.GetComponent<RotationOnEnable>();
  ASSERT_TRUE(turn && turn->transformRotate);
  const float before = WorldTurn(*turn->transformRotate);
  game.Frames(6);
  // The absolute difference accepts a turn in either direction.
  EXPECT_GT(std::abs(WorldTurn(*turn->transformRotate) - before), 1.0f) << "the light behind the coin turns";
}

TEST(EffectPlacements, ThePooledParticleEffectsThatEndByTheirTimerAreMarked) {
  GameHarness game;
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Frames(2);
  const auto marked = game.Engine().FindObjectsOfType<PEDestoryTimed>(true);
  // An empty list would let the loop below pass without having checked anything.
  ASSERT_FALSE(marked.empty());
  for (const PEDestoryTimed* mark : marked) {
    // The particle system may sit on a child, so the search goes below the marked object too.
    EXPECT_NE(mark->gameObject().GetComponentInChildren<engine::ParticleSystem>(true), nullptr)
        << mark->name() << " is a particle effect";
  }
}

}  // namespace
