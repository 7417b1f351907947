// The hint booster on the Spider and TriPeaks tables: the ghost glides from the hinted card to
// its target, glides again after each pass, stops at the player's next tap, and a hint asked
// for while one glides replaces it without leaving its tweens behind.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/EventSystem.h"
#include "core/GamePlay.h"
#include "core/HintDisplay.h"
#include "engine/Engine.h"
#include "engine/UIRect.h"
#include "rules/tripeaks/TripeaksTableFixture.h"

namespace {

using Id = Enums::IdTransformCard;
using testing_support::GameHarness;

struct Variant {
  Enums::GameScenes scene;
  const char* name;
};

void PrintTo(const Variant& variant, std::ostream* os) { *os << variant.name; }

std::string VariantName(const ::testing::TestParamInfo<Variant>& info) { return info.param.name; }

class HintGhostOnVariant : public ::testing::TestWithParam<Variant> {
 protected:
  void SetUp() override {
    // Dealt by the game itself, as the new-game dialog starts it.
    game.OpenPlayScene(GetParam().scene);
    game.Step(1.6f);
    // Spider asks for its difficulty; TriPeaks starts on the one it is given.
    if (!game.Press("MediumMode")) {
      GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Medium);
      testing_support::SetState(Enums::StateGame::Start);
    }
    for (int frame = 0; frame < 1200 && State() != Enums::StateGame::Playing; ++frame) game.Frames(1);
    game.Step(1.0f);
    ASSERT_EQ(State(), Enums::StateGame::Playing);
    // A hint to draw from the stock keeps the ghost on the stock; draw until a card of the
    // table can go somewhere, so the ghost has a way to glide.
    for (int draw = 0; draw < 20 && !PlayingZone::Instance()->GetHint().cardDisplay; ++draw) {
      if (auto events = EventSystem::Instance()) events->DrawHintCards();
      game.Step(1.0f);
    }
    ASSERT_TRUE(PlayingZone::Instance()->GetHint().cardDisplay) << "the table has a card to hint";
  }

  Enums::StateGame State() const { return GameManager::Instance()->stateGame; }
  HintDisplay& Hint() { return *HintDisplay::Instance(); }
  engine::Vector3 GhostAt() { return Hint().Cards->transform().position(); }
  bool HolderOn() { return Hint().holder->activeSelf(); }
  int HintRoutines() { return game.Engine().scheduler.CountTag(Enums::TagName(Enums::Tags::GameHint)); }
  UIBehaviours& Ui() { return *UIBehaviours::Instance(); }

  // Presses the hint booster and checks it started a glide away from where the ghost begins.
  void PressHint() {
    const int before = Ui().numberHint;
    Ui().DoHint();
    ASSERT_TRUE(Hint().IsShowing);
    ASSERT_EQ(Ui().numberHint, before - 1) << "the booster paid for its hint";
    start = GhostAt();
  }

  // Steps through the first pass and finds where it lands.
  void FirstPass() {
    game.Step(HintDisplay::kGlideSeconds + 0.05f);
    end = GhostAt();
    ASSERT_GT(std::abs(end.x - start.x) + std::abs(end.y - start.y), 0.1f) << "the ghost moved";
  }

  CardBehaviour* TopFaceUpCard() {
    auto zone = PlayingZone::Instance();
    for (int id : zone->GetTheListIdZones()) {
      CardBehaviour* top = zone->GetTheLastCard(static_cast<Id>(id)).Get();
      if (top && top->IsUnlocked()) return top;
    }
    return nullptr;
  }

  GameHarness game;
  engine::Vector3 start{};
  engine::Vector3 end{};
};

TEST_P(HintGhostOnVariant, TheBoosterGlidesTheGhostAndGlidesItAgainAfterEachPass) {
  PressHint();
  EXPECT_TRUE(HolderOn());
  game.Step(0.3f);
  const engine::Vector3 early = GhostAt();
  EXPECT_GT(std::abs(early.x - start.x) + std::abs(early.y - start.y), 0.01f) << "it is gliding";
  game.Step(HintDisplay::kGlideSeconds - 0.25f);
  end = GhostAt();
  EXPECT_NEAR(Hint().Cards->color.a, HintDisplay::kEndAlpha, 0.02f);
  game.Step(0.2f);
  EXPECT_FALSE(HolderOn()) << "hidden between passes";
  EXPECT_TRUE(Hint().IsShowing);

  game.Step(0.25f);
  ASSERT_TRUE(HolderOn()) << "the second pass shows it again";
  const engine::Vector3 again = GhostAt();
  EXPECT_LT(std::abs(again.x - start.x) + std::abs(again.y - start.y),
            (std::abs(end.x - start.x) + std::abs(end.y - start.y)) * 0.5f)
      << "the second pass starts back at the card";
  game.Step(0.4f);
  const engine::Vector3 later = GhostAt();
  EXPECT_LT(std::abs(later.x - end.x) + std::abs(later.y - end.y),
            std::abs(again.x - end.x) + std::abs(again.y - end.y))
      << "and glides towards the target again";

  game.Step(4.0f);
  EXPECT_TRUE(Hint().IsShowing) << "passes go on while nobody acts";
  EXPECT_EQ(HintRoutines(), 1);
}

// The ghost is a copy of a card of this table: as large as the cards lying on it.
TEST_P(HintGhostOnVariant, TheGhostIsAsLargeAsTheTablesCards) {
  PressHint();
  CardBehaviour* card = TopFaceUpCard();
  ASSERT_TRUE(card && card->UIRenderer);
  auto worldSize = [](const engine::GameObject& object, const engine::Transform& scaled) {
    const engine::Vector2 size = engine::UIRect::SizeOf(object);
    const engine::Vector3 scale = scaled.lossyScale();
    return engine::Vector2{size.x * scale.x, size.y * scale.y};
  };
  const engine::Vector2 cardSize = worldSize(card->UIRenderer->gameObject(), card->UIRenderer->transform());
  // The holder's scale, not the ghost's own, which swells and settles as it glides.
  const engine::Vector2 ghostSize = worldSize(Hint().Cards->gameObject(), Hint().holder->transform);
  EXPECT_NEAR(ghostSize.x, cardSize.x, 0.01f);
  EXPECT_NEAR(ghostSize.y, cardSize.y, 0.01f);
}

TEST_P(HintGhostOnVariant, ATapOnTheStockStopsTheGhost) {
  PressHint();
  ASSERT_NO_FATAL_FAILURE(FirstPass());
  ASSERT_TRUE(game.Press("StockButton"));
  game.Frames(1);
  EXPECT_FALSE(Hint().IsShowing);
  EXPECT_FALSE(HolderOn());
  EXPECT_EQ(HintRoutines(), 0);
  game.Step(2.0f);
  EXPECT_FALSE(HolderOn()) << "no later pass shows it again";
}

TEST_P(HintGhostOnVariant, ATapOnACardStopsTheGhost) {
  PressHint();
  game.Step(0.5f);
  CardBehaviour* card = TopFaceUpCard();
  ASSERT_NE(card, nullptr);
  game.TapAt(testing_support::VisibleStripOf(*card));
  game.Frames(2);
  EXPECT_FALSE(Hint().IsShowing);
  EXPECT_FALSE(HolderOn());
  EXPECT_EQ(HintRoutines(), 0);
  game.Step(2.0f);
  EXPECT_FALSE(HolderOn());
}

TEST_P(HintGhostOnVariant, ASecondHintStopsTheFirstOnesTweensBeforeItGlides) {
  const int idle = game.Engine().tweens.Count();
  PressHint();
  const int oneGhost = game.Engine().tweens.Count();
  ASSERT_GT(oneGhost, idle) << "the glide runs on tweens";
  ASSERT_NO_FATAL_FAILURE(FirstPass());
  const engine::Vector3 firstStart = start;
  game.Step(HintDisplay::kHiddenSeconds + 0.5f);  // half-way through the second pass
  ASSERT_TRUE(GamePlay::Instance()->IsHintAvailable(true));
  start = firstStart;
  EXPECT_EQ(game.Engine().tweens.Count(), oneGhost) << "only the new pass's tweens run";
  EXPECT_EQ(HintRoutines(), 1);
  EXPECT_NEAR(GhostAt().x, start.x, 0.05f) << "the new pass starts at its card";
  EXPECT_NEAR(GhostAt().y, start.y, 0.05f);
  EXPECT_NEAR(Hint().Cards->color.a, 1.0f, 0.02f);
  game.Step(HintDisplay::kGlideSeconds + 0.05f);
  EXPECT_NEAR(GhostAt().x, end.x, 0.05f) << "and lands where the first one would have";
  EXPECT_NEAR(GhostAt().y, end.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Variants, HintGhostOnVariant,
                         ::testing::Values(Variant{Enums::GameScenes::Spider, "Spider"},
                                           Variant{Enums::GameScenes::Tripeaks, "TriPeaks"}),
                         VariantName);

}  // namespace
