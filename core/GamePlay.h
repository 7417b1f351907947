// GamePlay: the game-play dispatcher of a play scene. It makes the rules object of the variant
// being played, owns the play clock, starts the game when the scene starts and forwards the
// teardown, the win test and the hint query to the variant's rules.
#pragma once

#include <memory>

#include "core/Singleton.h"
#include "engine/GameObject.h"

class CardBehaviour;
class TimerBehaviours;
namespace KLONDIKE {
class _GamePlay;
}
namespace SPIDER {
class _GamePlay;
}
namespace TRIPEAKS {
class _GamePlay;
}

class GamePlay : public Singleton<GamePlay> {
 public:
  GamePlay();
  ~GamePlay() override;

  engine::Ref<engine::GameObject> TDrawCards;
  std::unique_ptr<KLONDIKE::_GamePlay> _KGamePlay;
  std::unique_ptr<SPIDER::_GamePlay> _SGamePlay;
  std::unique_ptr<TRIPEAKS::_GamePlay> _TGamePlay;
  engine::Ref<CardBehaviour> cardSaveCache;
  engine::Ref<TimerBehaviours> TimeController;

  void StopTimingHandle();
  bool IsConditionWining();
  bool IsHintAvailable(bool IsShow);

 protected:
  void Awake() override;
  void Start() override;
};
