// GameManager: the persistent service that holds the chosen variant, the difficulty and the
// game state, and that builds the deck of cards into the card pool at start-up.
#pragma once

#include <memory>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Engine.h"

class CardDataProperties;

class GameManager : public Singleton<GameManager> {
 public:
  Enums::StateGame stateGame = Enums::StateGame::None;
  Enums::ModeGame ModeGame = Enums::ModeGame::None;
  // Read freely; written only through SetGameType, so that the player records in memory are
  // always those of the variant being played.
  Enums::GameScenes GameType = Enums::GameScenes::Tripeaks;

  // Picks the variant; when it changes, that variant's player records are loaded before
  // anything can be counted in them.
  void SetGameType(Enums::GameScenes type);

  void UpdateState(Enums::StateGame state) { stateGame = state; }
  Enums::StateGame GetStateGame() const { return stateGame; }
  Enums::ModeGame GetModeGame() const { return ModeGame; }
  void UpdateModeGame(Enums::ModeGame mode) { ModeGame = mode; }
  bool IsGameReady() const { return stateGame == Enums::StateGame::Playing; }
  bool IsGameEnd() const { return stateGame == Enums::StateGame::GameOver; }
  void InitStart() { stateGame = Enums::StateGame::Start; }
  // Rebuilds the deck: every pooled card is destroyed, then 8 copies of each card of style 0
  // are made into the pool.
  void InitCards();
  bool InitCard(const engine::Prefab& prefab, std::shared_ptr<CardDataProperties> data);

 protected:
  void Awake() override;
  void Start() override;
};
