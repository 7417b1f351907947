// CardBehaviour: one playing card. It holds the card's data and table state (rest position,
// face, touch and play state, tint), passes its pointer events through the gates and hands
// them to the rules of the variant being played, lifts the card with the cards lying on it
// (its followers), moves it with short tweens, flips it in two steps and shows its coin marker.
//
// Object layout (made by the card template in scenes/): the card object carries this
// component; a child "Visual" scales the images' pixels to world units; under it the images
// UICardTrigger (the touch area) and UIRenderer (the picture, whose transform the flip scales),
// and the inactive coin marker gifCoin.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/CardDataProperties.h"
#include "core/Enums.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Routine.h"

namespace KLONDIKE {
class _CardBehaviour;
}
namespace SPIDER {
class _CardBehaviour;
}
namespace TRIPEAKS {
class _CardBehaviour;
}

class CardBehaviour : public engine::Component, public engine::IPointerHandler {
 public:
  using Callback = std::function<void()>;

  static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kGrey{0.8f, 0.8f, 0.8f, 1.0f};
  static constexpr float kFlipHalf = 0.2f;
  static constexpr float kMoving1Duration = 0.5f;

  CardBehaviour();
  ~CardBehaviour() override;

  engine::Prefab targetCard;
  engine::Ref<engine::GameObject> gifCoin;
  engine::Prefab coins;
  int random = 0;
  int count = 0;
  Enums::CardType _type = Enums::CardType::None;
  Enums::CardVariables _value = Enums::CardVariables::One;
  engine::SpriteRef _sprite;
  engine::Ref<engine::GameObject> pos;
  Enums::IdTransformCard TransformCards = Enums::IdTransformCard::None;
  std::shared_ptr<CardDataProperties> properties;
  engine::Vector3 TargetPosition;
  bool isUnlock = false;
  Enums::StateTouch stateTouched = Enums::StateTouch::None;
  Enums::StateCard stateCard = Enums::StateCard::None;
  engine::Ref<CardBehaviour> TargetBehaviour;
  engine::Ref<engine::Animator> sourcePlay;
  engine::AnimationClipRef failedCollectCard;
  engine::Ref<engine::Image> UIRenderer;
  engine::Ref<engine::Image> UICardTrigger;
  engine::Vector3 distancePointer;
  engine::Vector3 positionFollow;
  // What the card added to the Klondike score bar when it reached its foundation: its rank's
  // points when played there, nothing when the wand or the automatic finish put it there. A
  // move back to a column takes away exactly that, so the bar never loses points it never got.
  int foundationPoints = 0;
  engine::Ref<engine::GameObject> parentTransform;
  std::unique_ptr<TRIPEAKS::_CardBehaviour> _TCardBehaviour;
  std::unique_ptr<SPIDER::_CardBehaviour> _SCardBehaviour;
  std::unique_ptr<KLONDIKE::_CardBehaviour> _KCardBehaviour;
  float flMove = 0.0f;

  // [SECTION] Set-up
  void Init(std::shared_ptr<CardDataProperties> data);
  void ResetCards();
  void ResizeImage();
  void EnableCards();
  void disPlay();
  // Ends what a game left running on the card (its routines, a flip under way) and takes off
  // what it put on it (markers, coins, the coin marker, a tint), for the card's return to the pool.
  void ClearForPool();

  // [SECTION] Reading the card
  std::shared_ptr<CardDataProperties> GetProperties() const { return properties; }
  Enums::CardType GetTypeCards() const;
  Enums::CardType GetCardType() const { return GetTypeCards(); }
  int GetValue() const;
  Enums::CardVariables GetEnumsCard() const;
  bool IsUnlocked() const { return isUnlock; }
  Enums::StateCard GetStateCard() const { return stateCard; }
  bool IsReady() const;
  bool IsSameColorCard(Enums::CardType anotherCard) const;

  // [SECTION] Play state and tint
  void UpdateReadyToUse(Enums::StateCard stateCards);
  void ChangeColorWithInteractable(bool Interactable);

  // [SECTION] Face
  void Unlock(bool IsUsingAnimation, Callback OnCompleted = {});
  void Lock(bool IsUsingAnimation, Callback OnCompleted = {});
  void UpdateState(bool IsUnlocking, bool IsUsingAnimation, Callback OnCompleted);

  // [SECTION] Moves
  void Moving(engine::Vector3 position, Callback OnCompleted, bool IsRandomRotation);
  void Moving(engine::Vector3 position, engine::GameObject* parent, Callback OnCompleted, bool IsRandomRotation);
  void Moving1(engine::Vector3 position, engine::GameObject* parent, Callback OnCompleted, bool IsRandomRotation);
  void StopMoving(bool IsRuningAction);
  void AnimationFailedCollect();
  // A refused move: the card flies back to its rest position under its old parent, its
  // followers settle back on its column and the refusal shake plays.
  void FlyBack();
  // Lands every card still in flight (its arrival runs), so that what comes next starts from
  // settled piles.
  static void CompleteFlights();
  // Every card of `engine` still alive, inactive ones too, in the order they were made: the
  // cards engine.FindObjectsOfType<CardBehaviour>(true) finds, without walking the whole scene
  // (the exerciser reads the table's cards after every event).
  static std::vector<CardBehaviour*> AllCards(const engine::Engine& engine);
  bool IsMoving() const;
  bool IsFlipping() const;

  // [SECTION] Lifting and followers
  void BeginFollow();
  void GetTheFollowCards();
  void Follow();
  void DistributeTheFollowCards();

  // [SECTION] Rules
  bool DoCheckPlayingZone(bool IsMoving);
  bool IsReadyToJoinZone(const CardDataProperties& target, bool IsTargetBiggerThan, bool IsSameColor);
  void ShowCoins();
  // Hides the coin marker with its countdown full again, ready for its next showing.
  void HideCoinMarker();

  // The pointer's screen position (reference pixels) that lifting and following read.
  void SetPointerPosition(engine::Vector2 referencePixels) { pointer_ = referencePixels; }

  // The card's picture is the back of the current style.
  bool ShowsBack() const;

  // [SECTION] Level targets and the win sequence (CardBehaviourWin.cpp)
  // Marks this card as the target of slot `current` (1..4) and, when the level's count of
  // slots is reached, declares the win and starts the win sequence on this card.
  void GameOver(int current, int number1, int number2, int number3, int number4);
  engine::Routine showAddScore();
  engine::Routine moveCard();
  engine::Routine addScore();
  engine::Routine ShowPanelWin();

  // [SECTION] Pointer events
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PassesGates();
  template <class Fn>
  bool ForDragRules(Fn&& fn);
  void OnTap();
  void MoveTo(engine::Vector3 position, engine::GameObject* parent, bool reparent, Callback OnCompleted,
              float duration);
  void SetTint(engine::Color tint);
  void ShowBackPicture();

  engine::Vector2 pointer_;
  bool dragAccepted_ = false;
  bool dragPaid_ = false;  // the drag's move was spent when it began
};
