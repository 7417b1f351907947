#include "core/CardBehaviour.h"

#include <memory>

#include "core/CardEffects.h"
#include "core/Contains.h"
#include "core/DataSystem.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintDisplay.h"
#include "core/LogGame.h"
#include "core/PlayingZone.h"
#include "core/SoundSystems.h"
#include "core/VariantRules.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeCardBehaviour.h"
#include "rules/spider/SpiderCardBehaviour.h"
#include "rules/tripeaks/TripeaksCardBehaviour.h"

// [SECTION] Helpers
// [SECTION] Lifecycle and set-up
// [SECTION] Reading the card
// [SECTION] Play state, tint and face
// [SECTION] Moves
// [SECTION] Lifting and followers
// [SECTION] Rules
// [SECTION] Pointer events

namespace {

// [SECTION] Helpers

engine::SpriteRef StyleBack() {
  // Null when there is no data system; ShowsBack treats a null back as not showing one.
  auto data = DataSystem::Instance();
  return data ? data->GetDefaultCard(Contains::GetThemeType()) : nullptr;
}

// CardType::None is neither black nor red, so it shares a colour with no card, not even another
// None.
bool IsBlack(Enums::CardType type) { return type == Enums::CardType::Club || type == Enums::CardType::Spade; }
bool IsRed(Enums::CardType type) { return type == Enums::CardType::Heart || type == Enums::CardType::Diamond; }

bool InListHint(const engine::GameObject& object) {
  auto ui = UIBehaviours::Instance();
  return ui && ui->IsInListHint(object);
}

// An arrival may start another flight; the bound keeps a faulty chain from spinning.
void CompleteFlightsOf(engine::Engine& engine) {
  // Each round searches again, because an arrival callback run by StopMoving can send further
  // cards off. The first round that finds nothing moving ends the work, and eight rounds is the
  // limit.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (CardBehaviour* card : engine.FindObjectsOfType<CardBehaviour>()) {
      if (!card->IsMoving()) continue;
      any = true;
      card->StopMoving(true);
    }
    if (!any) return;
  }
}

// Lays the carried cards on a tableau column, bottom to top, where they stand (no tween).
void LayFollowersOn(HelperZone& helper, Enums::IdTransformCard id, engine::Transform* fallbackParent) {
  auto zone = PlayingZone::Instance();
  engine::GameObject* holder = zone ? zone->GetTransformCards(id) : nullptr;
  engine::Transform* home = holder ? &holder->transform : fallbackParent;
  // The loop walks a copy of the helper's list, so arrival work that touches the list cannot upset
  // the iteration.
  for (const auto& follower : std::vector<engine::Ref<CardBehaviour>>(helper.GetListCards())) {
    if (!follower) continue;
    CardBehaviour& f = *follower;
    f.transform().SetParent(home);
    f.TargetPosition = Helper::GetPositionInThePlayingZone(
        id, Enums::Direction::Down, f.isUnlock, Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards);
    f.transform().SetAsLastSibling();
    if (zone) zone->AddTheCard(id, &f);
    // A face-up card becomes playable again, since IsReady wants state None. A face-down card is
    // parked as Locking and its tint is left alone.
    if (f.isUnlock) {
      f.stateCard = Enums::StateCard::None;
      f.ChangeColorWithInteractable(true);
    } else {
      f.stateCard = Enums::StateCard::Locking;
    }
  }
  helper.Clear();
}

// Followers whose carrier lies on no column must still end on one: the column they were
// lifted from, else the first column, so that no card drops out of every list.
Enums::IdTransformCard HomeForStrays(const HelperZone& helper) {
  auto zone = PlayingZone::Instance();
  if (!zone) return Enums::IdTransformCard::None;
  Enums::IdTransformCard id = helper.liftedFrom;
  // The first column is used only when the remembered one has no holder and the zone has columns;
  // otherwise the remembered id is returned as it is.
  if (!zone->GetTransformCards(id) && zone->GetLenghtZone() > 0) id = zone->zoneCards.front().Id;
  LogGame::DebugLogWarning("CardBehaviour: carried cards had no carrier on a column; they go back to " +
                           ZoneLinks::KeyOf(id));
  return id;
}

void SetImageSize(const engine::Ref<engine::Image>& image, engine::Vector2 size) {
  if (!image) return;
  if (auto* rect = image->gameObject().GetComponent<engine::UIRect>()) rect->size = size;
}

}  // namespace

// [SECTION] Lifecycle and set-up

namespace {

// Every card made and not yet freed, in the order made. A card is freed at the end of the frame
// of its destruction; until then it is listed but no longer alive.
std::vector<CardBehaviour*>& Registry() {
  static std::vector<CardBehaviour*> cards;
  return cards;
}

}  // namespace

CardBehaviour::CardBehaviour() { Registry().push_back(this); }
CardBehaviour::~CardBehaviour() { std::erase(Registry(), this); }

std::vector<CardBehaviour*> CardBehaviour::AllCards(const engine::Engine& engine) {
  std::vector<CardBehaviour*> cards;
  for (CardBehaviour* card : Registry()) {
    if (card->IsAlive() && &card->GetEngine() == &engine) cards.push_back(card);
  }
  return cards;
}

// The copies of type, value and picture are taken only if Init has already supplied the card data;
// disPlay later writes these copies back.
void CardBehaviour::Awake() {
  ShowBackPicture();
  if (UICardTrigger) UICardTrigger->sprite = StyleBack();
  if (!properties) return;
  _type = properties->cardType;
  _value = properties->cardValue;
  _sprite = properties->CardSprite;
}

void CardBehaviour::OnEnable() {
  stateTouched = Enums::StateTouch::None;
  stateCard = Enums::StateCard::None;
  foundationPoints = 0;
  ResizeImage();
}

void CardBehaviour::OnDisable() {
  if (UIRenderer) UIRenderer->color.a = 1.0f;
}

void CardBehaviour::Init(std::shared_ptr<CardDataProperties> data) { properties = std::move(data); }

// Makes the card fit the variant now played: its size and its rule object are both chosen again.
// isUnlock and the picture keep their values, so turning the card is left to Lock and Unlock.
void CardBehaviour::ResetCards() {
  stateTouched = Enums::StateTouch::None;
  stateCard = Enums::StateCard::None;
  ResizeImage();
  MakePlayedRules(_KCardBehaviour, _SCardBehaviour, _TCardBehaviour, *this);
  if (UIRenderer) UIRenderer->color.a = 1.0f;
}

// The picture and the touch trigger get the same size, so the area that answers a touch matches
// what is seen. Any variant not listed leaves both sizes as they were.
void CardBehaviour::ResizeImage() {
  engine::Vector2 size;
  switch (PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      size = Contains::_KCardSize;
      break;
    case Enums::GameScenes::Spider:
      size = Contains::_SCardSize;
      break;
    case Enums::GameScenes::Tripeaks:
      size = Contains::_TCardSize;
      break;
    default:
      return;
  }
  SetImageSize(UIRenderer, size);
  SetImageSize(UICardTrigger, size);
}

void CardBehaviour::EnableCards() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

// Writes the copies taken at creation back into the shared card data. A card made without
// data took no copies, and writing its defaults would spoil every copy of that face.
void CardBehaviour::disPlay() {
  if (!properties || !_sprite) return;
  properties->cardValue = _value;
  properties->cardType = _type;
  properties->CardSprite = _sprite;
}

// Brings a used card back to a neutral state without running what it still had pending: the flip
// is killed without completion, so neither its picture change nor its callback happens.
void CardBehaviour::ClearForPool() {
  StopAllRoutines();
  if (UIRenderer) {
    GetEngine().tweens.Kill(UIRenderer->transform(), false);
    // A flip killed part-way leaves the picture squeezed, for instance 0.5 wide and 1.05 high a
    // quarter of the way through, so the scale is restored by hand.
    UIRenderer->transform().localScale = {1.0f, 1.0f, 1.0f};
  }
  // isUnlock changes when a flip starts, not when the picture does. A card killed early in its
  // turn face down would therefore still show its face without this.
  if (!isUnlock) ShowBackPicture();
  HideCoinMarker();
  count = 0;
  stateTouched = Enums::StateTouch::None;
  stateCard = Enums::StateCard::None;
  SetTint(kWhite);
  // Children to remove are gathered first and destroyed afterwards, so the child list is not
  // altered while it is walked. Other cards and the branches holding the picture and the coin
  // marker stay; a coin added by ShowCoins is among those that go.
  std::vector<engine::GameObject*> extras;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.GetComponent<CardBehaviour>()) continue;
    if (UIRenderer && UIRenderer->transform().IsChildOf(*child)) continue;
    if (gifCoin && gifCoin->transform.IsChildOf(*child)) continue;
    extras.push_back(&object);
  }
  for (engine::GameObject* object : extras) GetEngine().Destroy(*object);
}

// [SECTION] Reading the card

Enums::CardType CardBehaviour::GetTypeCards() const {
  return properties ? properties->cardType : Enums::CardType::None;
}

int CardBehaviour::GetValue() const { return properties ? properties->GetCardValue() : 0; }

// A card without data reads as One here, while GetValue gives 0 and GetTypeCards gives None, so
// this getter cannot tell that data is missing.
Enums::CardVariables CardBehaviour::GetEnumsCard() const {
  return properties ? properties->cardValue : Enums::CardVariables::One;
}

// A card can be played only during a running game, face up and idle; the Moving state given to
// carried followers is enough to refuse it.
bool CardBehaviour::IsReady() const {
  auto manager = GameManager::Instance();
  return manager && manager->stateGame == Enums::StateGame::Playing && isUnlock && stateCard == Enums::StateCard::None;
}

bool CardBehaviour::IsSameColorCard(Enums::CardType anotherCard) const {
  const Enums::CardType own = GetTypeCards();
  return (IsBlack(own) && IsBlack(anotherCard)) || (IsRed(own) && IsRed(anotherCard));
}

// Reads the picture, not isUnlock: in the first half of an unlocking flip the card already counts
// as unlocked, yet this still returns true. The comparison is with the back of the current theme.
bool CardBehaviour::ShowsBack() const {
  if (!UIRenderer) return false;
  const engine::SpriteRef back = StyleBack();
  return back && UIRenderer->sprite == back;
}

// [SECTION] Play state, tint and face

void CardBehaviour::UpdateReadyToUse(Enums::StateCard stateCards) {
  // A face-down card ends up Locking whatever state was asked for, and its tint is not changed.
  if (!isUnlock) {
    stateCard = Enums::StateCard::Locking;
    return;
  }
  stateCard = stateCards;
  switch (stateCards) {
    case Enums::StateCard::None:
    case Enums::StateCard::Complete:
      SetTint(kWhite);
      break;
    case Enums::StateCard::Locking:
      SetTint(kGrey);
      break;
    case Enums::StateCard::Moving:
      break;
  }
}

void CardBehaviour::ChangeColorWithInteractable(bool Interactable) { SetTint(Interactable ? kWhite : kGrey); }

// Replaces the whole colour, alpha included, so a fade in progress on the picture is overwritten
// too.
void CardBehaviour::SetTint(engine::Color tint) {
  if (UIRenderer) UIRenderer->color = tint;
}

void CardBehaviour::ShowBackPicture() {
  if (UIRenderer) UIRenderer->sprite = StyleBack();
}

void CardBehaviour::Unlock(bool IsUsingAnimation, Callback OnCompleted) {
  UpdateState(true, IsUsingAnimation, std::move(OnCompleted));
}

void CardBehaviour::Lock(bool IsUsingAnimation, Callback OnCompleted) {
  UpdateState(false, IsUsingAnimation, std::move(OnCompleted));
}

// The flip is one tween over both halves, so that completing it early (a new flip, a
// teardown) applies the picture change and the final callback exactly once.
void CardBehaviour::UpdateState(bool IsUnlocking, bool IsUsingAnimation, Callback OnCompleted) {
  // Asking for the side the card already has runs the callback at once. That includes a second
  // request during a flip to the same side: the running flip goes on and is not waited for.
  if (isUnlock == IsUnlocking) {
    if (OnCompleted) OnCompleted();
    return;
  }
  engine::Engine& engine = GetEngine();
  // An opposite flip still running is completed first, so its picture change and callback happen
  // before isUnlock takes the new value.
  if (UIRenderer) engine.tweens.Kill(UIRenderer->transform(), true);
  // Set before the animation, so the rules see the new side at once while the picture follows
  // later.
  isUnlock = IsUnlocking;
  if (!IsUsingAnimation || !UIRenderer) {
    if (IsUnlocking) {
      if (UIRenderer) UIRenderer->sprite = properties ? properties->CardSprite : nullptr;
    } else {
      // A card turned face down at once carries no coin marker either.
      HideCoinMarker();
      ShowBackPicture();
    }
    if (OnCompleted) OnCompleted();
    return;
  }
  // The closures hold Refs and test them, because the card or its picture may be destroyed before
  // the tween ends.
  engine::Ref<CardBehaviour> self(this);
  engine::Ref<engine::Image> image = UIRenderer;
  // The setter and the completion each hold their own copy of apply. The shared flag lets both
  // know whether the picture was already changed; a plain bool would be separate in each copy.
  auto turned = std::make_shared<bool>(false);
  const auto midpoint = [self, IsUnlocking]() {
    if (!self) return;
    CardBehaviour& card = *self;
    if (IsUnlocking) {
      card.UIRenderer->sprite = card.properties ? card.properties->CardSprite : nullptr;
      auto ui = UIBehaviours::Instance();
      const bool won = ui && ui->gameWin;
      // Only a roll of 1 shows the coin marker. The roll stays in random, where IsReadyToJoinZone
      // checks it before giving the coin. Cards in the hint list and cards turned after a win do
      // not roll.
      if (card.gifCoin && !InListHint(card.gameObject()) && !won) {
        card.random = card.GetEngine().random.Range(0, 3);
        if (card.random == 1) card.gifCoin->SetActive(true);
      }
      return;
    }
    // Unlike the turn without animation, this one leaves the marker on a card that is in the hint
    // list.
    if (card.gifCoin && !InListHint(card.gameObject())) card.HideCoinMarker();
    card.ShowBackPicture();
  };
  // Maps progress 0 to 1 onto both halves. At 0.25 the scale is 0.5 by 1.05; at 0.5 the width is 0
  // and the height 1.1, and the picture is changed while the card is edge-on; at 0.75 it is 0.5 by
  // 1.05 again.
  const auto apply = [image, turned, midpoint](float t) {
    if (!image) return;
    engine::Transform& transform = image->transform();
    if (t < 0.5f) {
      const float k = t * 2.0f;
      transform.localScale = {1.0f - k, 1.0f + 0.1f * k, 1.0f};
      return;
    }
    if (!*turned) {
      *turned = true;
      midpoint();
    }
    const float k = (t - 0.5f) * 2.0f;
    transform.localScale = {k, 1.1f - 0.1f * k, 1.0f};
  };
  engine.tweens
      .To<float>(
          image->transform(), [] { return 0.0f; }, apply, 1.0f, kFlipHalf * 2.0f)
      .SetEase(engine::Ease::Linear)
      .SetKind("flip")
      .OnComplete([apply, OnCompleted]() {
        // Applying the end value covers a flip completed during its first half: the picture is
        // still changed and the scale is exactly 1 before the callback runs.
        apply(1.0f);
        if (OnCompleted) OnCompleted();
      });
}

// [SECTION] Moves

void CardBehaviour::Moving(engine::Vector3 position, Callback OnCompleted, bool IsRandomRotation) {
  (void)IsRandomRotation;
  // This form keeps the card under its present parent for the whole flight; the ones taking a
  // parent lift it to the holder layer and hand it over on landing.
  MoveTo(position, nullptr, false, std::move(OnCompleted), Contains::DurationMoving);
}

void CardBehaviour::Moving(engine::Vector3 position, engine::GameObject* parent, Callback OnCompleted,
                           bool IsRandomRotation) {
  (void)IsRandomRotation;
  MoveTo(position, parent, true, std::move(OnCompleted), Contains::DurationMoving);
}

void CardBehaviour::Moving1(engine::Vector3 position, engine::GameObject* parent, Callback OnCompleted,
                            bool IsRandomRotation) {
  (void)IsRandomRotation;
  MoveTo(position, parent, true, std::move(OnCompleted), kMoving1Duration);
}

void CardBehaviour::MoveTo(engine::Vector3 position, engine::GameObject* parent, bool reparent, Callback OnCompleted,
                           float duration) {
  engine::Engine& engine = GetEngine();
  // An earlier flight is completed, not dropped, so its landing work is done before the new flight
  // begins.
  engine.tweens.Kill(transform(), true);
  if (reparent) {
    auto helper = HelperZone::Instance();
    if (helper && helper->holderTransform) transform().SetParent(&helper->holderTransform->transform);
  }
  // The arrival belongs to the play scene the move started in: a later scene's GamePlay
  // must not receive it.
  engine::Ref<GamePlay> scene = GamePlay::Instance();
  engine::Ref<CardBehaviour> self(this);
  engine::Ref<engine::GameObject> destination(parent);
  engine.tweens.Move(transform(), position, duration)
      .SetKind("move")
      .OnComplete([scene, self, destination, reparent, OnCompleted]() {
        // If the play scene or the card is gone, the landing does nothing. Otherwise the parent is
        // set before the callback, because callbacks such as the one in FlyBack may use the parent
        // to place followers.
        if (!scene || !self) return;
        if (reparent && destination) self->transform().SetParent(&destination->transform);
        if (OnCompleted) OnCompleted();
      });
  // The straightening is a second tween on the same transform, so IsMoving counts it and
  // StopMoving ends it as well. It keeps the common duration even when Moving1 flies with its own.
  engine.tweens.Rotate(transform(), {0.0f, 0.0f, 0.0f}, Contains::DurationMoving).SetKind("move");
}

// True finishes the flight with its landing callback; false abandons it, and the landing work is
// then not done.
void CardBehaviour::StopMoving(bool IsRuningAction) { GetEngine().tweens.Kill(transform(), IsRuningAction); }

bool CardBehaviour::IsMoving() const { return GetEngine().tweens.IsTweening(transform()); }

bool CardBehaviour::IsFlipping() const { return UIRenderer && GetEngine().tweens.IsTweening(UIRenderer->transform()); }

void CardBehaviour::CompleteFlights() { CompleteFlightsOf(engine::Engine::Current()); }

// Returns the card to TargetPosition and to the parent recorded by BeginFollow. The followers fly
// along as its children and are laid on the column only after the landing, followed by the refusal
// sound.
void CardBehaviour::FlyBack() {
  engine::Ref<CardBehaviour> self(this);
  Moving(
      TargetPosition, parentTransform.Get(),
      [self]() {
        if (!self) return;
        self->DistributeTheFollowCards();
        self->AnimationFailedCollect();
      },
      false);
}

void CardBehaviour::AnimationFailedCollect() {
  if (!sourcePlay || !failedCollectCard) return;
  sourcePlay->Play(failedCollectCard->name);
}

// [SECTION] Lifting and followers

void CardBehaviour::BeginFollow() {
  // The parent must be read before the card moves to the holder layer, otherwise FlyBack would
  // bring it back to that layer and not to its pile.
  engine::Transform* parent = transform().parent();
  parentTransform = parent ? engine::Ref<engine::GameObject>(parent->gameObject()) : nullptr;
  const engine::Vector3 pointer = Helper::GetPositionFromScreenPoint({pointer_.x, pointer_.y, 0.0f});
  // Keeps the grip point under the pointer. With the card's place at (2, 3) and the pointer at
  // (1.5, 2.5) the offset is (0.5, 0.5), so Follow puts the card at (4.5, 1.5) when the pointer
  // reaches (4, 1).
  distancePointer = TargetPosition - pointer;
  auto helper = HelperZone::Instance();
  if (helper && helper->holderTransform) transform().SetParent(&helper->holderTransform->transform);
  GetTheFollowCards();
}

void CardBehaviour::GetTheFollowCards() {
  auto helper = HelperZone::Instance();
  if (!helper) return;
  if (helper->GetCountCards() > 0) {
    // Followers of an earlier lift whose flight has not ended: they belong on the column of
    // the card that carries them, as its arrival would have put them.
    for (const auto& carried : std::vector<engine::Ref<CardBehaviour>>(helper->GetListCards())) {
      if (!carried) continue;
      engine::Transform* up = carried->transform().parent();
      CardBehaviour* carrier = up ? up->gameObject().GetComponent<CardBehaviour>() : nullptr;
      if (!carrier) continue;
      // The landing callback may already lay the followers down, so the count is read again before
      // doing it here. One carrier holds the whole list, which is why the loop stops at the first
      // one found.
      carrier->StopMoving(true);
      if (helper->GetCountCards() > 0) carrier->DistributeTheFollowCards();
      break;
    }
    // Whatever is still listed has no card carrying it, so it goes to the column noted at its lift
    // or to the first one.
    if (helper->GetCountCards() > 0) LayFollowersOn(*helper, HomeForStrays(*helper), nullptr);
    helper->Clear();
  }
  auto zone = PlayingZone::Instance();
  if (!zone) return;
  const Enums::IdTransformCard id = zone->GetIdTransform(this);
  // Remembered for HomeForStrays, in case the followers later lose their carrier or it ends on no
  // column.
  helper->liftedFrom = id;
  for (const auto& follower : zone->GetTheListCardsFromIndex(id, this)) {
    if (!follower) continue;
    // From here until LayFollowersOn the follower is in the helper's list, under the lifted card,
    // and out of its column. The Moving state keeps a face-up follower from being played
    // meanwhile.
    helper->AddCardsFollow(follower.Get());
    follower->transform().SetParent(&transform());
    zone->RemoveTheCard(follower.Get());
    follower->stateCard = follower->isUnlock ? Enums::StateCard::Moving : Enums::StateCard::Locking;
  }
}

void CardBehaviour::Follow() {
  positionFollow = Helper::GetPositionFromScreenPoint({pointer_.x, pointer_.y, 0.0f}) + distancePointer;
  transform().SetPosition(positionFollow);
}

// Followers go to the column where this card is registered now, so a rule that moves the card must
// register it there before calling this. With no playing zone they go under the card's own parent.
void CardBehaviour::DistributeTheFollowCards() {
  auto helper = HelperZone::Instance();
  if (!helper || helper->GetCountCards() == 0) return;
  auto zone = PlayingZone::Instance();
  Enums::IdTransformCard id = zone ? zone->GetIdTransform(this) : Enums::IdTransformCard::None;
  if (zone && id == Enums::IdTransformCard::None) id = HomeForStrays(*helper);
  LayFollowersOn(*helper, id, transform().parent());
}

// [SECTION] Rules

bool CardBehaviour::DoCheckPlayingZone(bool IsMoving) {
  return AskPlayedRules(_KCardBehaviour, _SCardBehaviour, _TCardBehaviour, false,
                        [IsMoving](auto& rules) { return rules.DoCheckPlayingZone(IsMoving); });
}

// With IsTargetBiggerThan set, this card must be one higher than the target, such as a 5 for a 4;
// without it, one lower, such as a 5 for a 6. IsSameColor demands the same suit, not merely the
// same colour; without it the colours must differ.
bool CardBehaviour::IsReadyToJoinZone(const CardDataProperties& target, bool IsTargetBiggerThan, bool IsSameColor) {
  const int v = GetValue();
  const int tv = target.GetCardValue();
  const Enums::CardType s = GetTypeCards();
  const Enums::CardType ts = target.GetCardType();
  auto ui = UIBehaviours::Instance();
  if (IsTargetBiggerThan) {
    if (v != tv + 1) return false;
    // The alternate-colour answer in this direction is a pure test. A same-suit match goes on to
    // change the hint list, the coin marker and the game-over check, so it should not be asked for
    // without meaning the move.
    if (!IsSameColor) return !IsSameColorCard(ts);
    if (s != ts) return false;
    if (ui) ui->RemoveFromListHint(gameObject());
    // The marker is switched off before the coin appears, so one marker gives one coin even if the
    // same match is asked again.
    if (random == 1 && gifCoin && gifCoin->activeSelf()) {
      gifCoin->SetActive(false);
      ShowCoins();
    }
    if (ui) ui->setGameOver(*this);
    return true;
  }
  // A red 5 fits a black 6 here, or any 6 of its own suit when IsSameColor is set. Either match
  // takes the card off the hint list.
  const bool fits = tv == v + 1 && (IsSameColor ? s == ts : !IsSameColorCard(ts));
  if (!fits) return false;
  if (ui) ui->RemoveFromListHint(gameObject());
  return true;
}

void CardBehaviour::HideCoinMarker() {
  if (!gifCoin) return;
  if (auto* countdown = gifCoin->GetComponent<CoinMarkerCountdown>()) {
    countdown->ResetMarker();
  } else if (gifCoin->activeSelf()) {
    gifCoin->SetActive(false);
  }
}

// The coin becomes a child of the card, so it moves with it, and ClearForPool destroys it if it is
// still there.
void CardBehaviour::ShowCoins() {
  if (!coins.build) return;
  engine::GameObject& coin = GetEngine().Instantiate(coins, &transform());
  coin.transform.localScale = {1.3f, 1.3f, 1.0f};
  coin.transform.localPosition = {0.0f, 0.0f, 0.0f};
}

// [SECTION] Pointer events

bool CardBehaviour::PassesGates() {
  // Of the cards in the hint list only the last may be played, and a finished game accepts none. A
  // card with a nonzero count is refused too, but that refusal also brings up the notice, so
  // calling this can change the screen.
  auto ui = UIBehaviours::Instance();
  if (ui && ui->IsInListHint(gameObject()) && !ui->IsLastInListHint(gameObject())) return false;
  if (ui && (ui->gameWin || ui->gameOver)) return false;
  if (count != 0) {
    if (ui && ui->notifyTaget) ui->notifyTaget->gameObject().SetActive(true);
    return false;
  }
  return IsReady();
}

// TriPeaks cards have no drag rules: they ignore drags. False when the played variant has none.
template <class Fn>
bool CardBehaviour::ForDragRules(Fn&& fn) {
  // The result tells whether a rule object received the call; OnBeginDrag keeps it as the
  // acceptance of the whole drag.
  switch (PlayedVariant()) {
    case Enums::GameScenes::Klondike:
      if (!_KCardBehaviour) return false;
      fn(*_KCardBehaviour);
      return true;
    case Enums::GameScenes::Spider:
      if (!_SCardBehaviour) return false;
      fn(*_SCardBehaviour);
      return true;
    default:
      return false;
  }
}

void CardBehaviour::OnBeginDrag(engine::PointerEventData& eventData) {
  pointer_ = eventData.position;
  dragAccepted_ = false;
  CompleteFlightsOf(GetEngine());
  if (!PassesGates()) return;
  dragAccepted_ = ForDragRules([](auto& rules) { rules.OnTouchBeginDrag(); });
  // Spider spends the move when the drag starts, so its drop belongs to a move already made.
  dragPaid_ = dragAccepted_ && PlayedVariant() == Enums::GameScenes::Spider;
}

// A drag that was accepted at its start is always carried to its end, whatever the gates say
// meanwhile: dropping it half-way would leave the card on the drag layer and its followers
// out of every pile.
void CardBehaviour::OnDrag(engine::PointerEventData& eventData) {
  pointer_ = eventData.position;
  if (dragAccepted_) ForDragRules([](auto& rules) { rules.OnTouchDrag(); });
}

// A game that ended while the card was held (won, out of moves) takes no more moves: the card
// lands back where it came from, as a refused drop does, and no move is spent. A drag whose
// move was paid at its start is still judged when that move was the budget's last: being out
// of moves stops new gestures, not the end of one already paid for.
void CardBehaviour::OnEndDrag(engine::PointerEventData& eventData) {
  pointer_ = eventData.position;
  if (!dragAccepted_) return;
  dragAccepted_ = false;
  const bool paid = dragPaid_;
  dragPaid_ = false;
  auto ui = UIBehaviours::Instance();
  const bool outOfMovesOnly = ui && ui->gameOver && !ui->gameWin;
  auto manager = GameManager::Instance();
  const bool playing = manager && manager->stateGame == Enums::StateGame::Playing;
  const bool judged = paid && outOfMovesOnly && playing;
  if (ui && (ui->gameWin || ui->gameOver) && !judged) {
    stateTouched = Enums::StateTouch::None;
    FlyBack();
    return;
  }
  ForDragRules([](auto& rules) { rules.OnTouchEndDrag(); });
}

void CardBehaviour::OnPointerClick(engine::PointerEventData& eventData) {
  // The position is stored first because BeginFollow computes the grip offset from it.
  pointer_ = eventData.position;
  CompleteFlightsOf(GetEngine());
  if (!PassesGates()) return;
  OnTap();
}

void CardBehaviour::OnTap() {
  if (auto hint = HintDisplay::Instance()) hint->DisableHint();
  // A card already being touched ignores the tap, though the hint display has been dismissed by
  // then.
  if (stateTouched != Enums::StateTouch::None) return;
  SoundSystems::Play(Enums::SoundIndex::Press);
  stateTouched = Enums::StateTouch::Touch;
  // The lift comes before the rules are asked, so the followers are already attached if the card
  // is moved, and FlyBack has a parent to return to if it is not.
  BeginFollow();
  if (DoCheckPlayingZone(false)) {
    // Only a tap that the rules turned into a move is counted; a refused one flies back without
    // reaching UpdateMove.
    if (auto ui = UIBehaviours::Instance()) ui->UpdateMove(1, true);
    stateTouched = Enums::StateTouch::None;
    return;
  }
  stateTouched = Enums::StateTouch::None;
  FlyBack();
}
