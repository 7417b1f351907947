/*
 * Builds the card pool at start-up and keeps the player records in step with the chosen variant.
 * Start refuses to run without the pool and the card data, prepares the data and then fills the
 * pool through InitCards, which makes each card with InitCard. Cards reach the rest of the game
 * only by way of PoolSystem.
 */
#include "core/GameManager.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/DataSystem.h"
#include "core/PlayerData.h"
#include "core/PoolSystem.h"
#include "engine/Log.h"

namespace {

constexpr int kCopiesOfEachCard = 8;

}  // namespace

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  if (!IsAlive()) return;
  GetEngine().time.multiTouchEnabled = false;
}

void GameManager::Start() {
  if (!PoolSystem::Instance()) throw std::runtime_error("The game can not start!");
  stateGame = Enums::StateGame::Start;
  auto data = DataSystem::Instance();
  if (!data) throw std::runtime_error("The game can not start!");
  data->init();
  InitCards();
}

void GameManager::SetGameType(Enums::GameScenes type) {
  // Choosing the same variant again leaves the records in memory as they are, without a reload.
  if (type == GameType) return;
  GameType = type;
  PlayerData::Load();
}

void GameManager::InitCards() {
  auto pool = PoolSystem::Instance();
  auto data = DataSystem::Instance();
  if (!pool || !data) {
    engine::Log::Error("the deck cannot be built without the card pool and the card data");
    return;
  }
  // Emptying the pool first keeps a second call from adding another deck to the old one.
  pool->ClearCards();
  const auto cards = data->GetCardsData(0);
  int failed = 0;
  // The copies are the outer loop, so the pool receives whole sets one after another, not 8 equal
  // cards in a row. Helper::SortRandom counts on suits of 13 in sequence.
  for (int copy = 0; copy < kCopiesOfEachCard; ++copy) {
    for (const auto& entry : cards) {
      if (!entry) continue;
      if (!InitCard(data->GetCardPrefab(), entry)) ++failed;
    }
  }
  // A broken template would otherwise only show later, as a deal without enough cards.
  if (failed > 0) engine::Log::Error("the card template made " + std::to_string(failed) + " objects without a card");
}

bool GameManager::InitCard(const engine::Prefab& prefab, std::shared_ptr<CardDataProperties> data) {
  if (!prefab.build) return false;
  engine::GameObject& clone = GetEngine().Instantiate(prefab);
  CardBehaviour* card = clone.GetComponent<CardBehaviour>();
  // A clone without a card is of no use to the pool, so it is destroyed instead of staying in the
  // scene.
  if (!card) {
    GetEngine().Destroy(clone);
    return false;
  }
  card->Init(std::move(data));
  PoolSystem::Instance()->ReturnToPool(card);
  return true;
}
