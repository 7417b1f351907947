/*
 * Makes deal orders for the solver in two ways: through a booted engine that uses the game's own
 * suits, card pool and deal order, or by a plain seeded shuffle that needs no engine.
 */
#include "tools/solver/GameDealer.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/PoolSystem.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "rules/common/GamePlayFrame.h"
#include "scenes/Scenes.h"

namespace solver {

namespace {

constexpr int kLastMediumLevel = 57;

}  // namespace

GameDealer::GameDealer() {
  engine::EngineConfig config;
  engine_ = std::make_unique<engine::Engine>(config);
  scenes::BootGame(*engine_);
  engine_->Iterate(1.0f / 60.0f);
}

GameDealer::~GameDealer() = default;

Enums::ModeGame ModeOfLevel(int level) {
  return level > kLastMediumLevel ? Enums::ModeGame::Hard : Enums::ModeGame::Medium;
}

// The level is stored and the random source reseeded before any card is taken.
std::vector<Card> GameDealer::DealOfLevel(int level, uint64_t seed) {
  engine_->settings().SetInt("LevelTarget", level);
  engine_->random.Seed(seed);
  rules::CardList taken;
  rules::TakeSuits(taken, rules::KlondikeSuits(ModeOfLevel(level)));
  rules::CardList dealt = taken;
  rules::OrderForDeal(dealt);
  std::vector<Card> order;
  order.reserve(dealt.size());
  // Suit and value are packed into a byte, so the result stays valid once the pool has its cards
  // back.
  for (const auto& card : dealt) order.push_back(MakeCard(card->GetTypeCards(), card->GetValue()));
  auto pool = PoolSystem::Instance();
  // Walks `taken`, because `dealt` is the copy that was reordered.
  for (const auto& card : taken) pool->ReturnToPool(card);
  return order;
}

std::vector<Card> StandardDeal(uint64_t seed) {
  std::vector<Card> deck;
  deck.reserve(52);
  for (int s = 1; s <= 4; ++s) {
    for (int v = 1; v <= 13; ++v) deck.push_back(MakeCard(static_cast<Enums::CardType>(s), v));
  }
  engine::Random random(seed);
  for (int i = 51; i > 0; --i) std::swap(deck[i], deck[random.Range(0, i + 1)]);
  return deck;
}

}  // namespace solver
