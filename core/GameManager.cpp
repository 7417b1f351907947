#include "core/GameManager.h"

#include <stdexcept>


// The card pool is built from the first scene's data; until a scene provides one, start-up
// reports that the game cannot start.
class PoolSystem;

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  if (!IsAlive()) return;
  GetEngine().time.multiTouchEnabled = false;
}

void GameManager::Start() {
  if (!Singleton<PoolSystem>::Instance()) throw std::runtime_error("The game can not start!");
  stateGame = Enums::StateGame::Start;
}
