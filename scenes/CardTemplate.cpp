/*
 * Builds the card object and the coin that flies from it, and fills the deck's data lists.
 * CardPrefab() pairs a name with BuildCard, which makes a tree of images under a scaled "Visual"
 * child and hands the behaviour references to the parts it drives. The flying coin is passed on as
 * a prefab of its own, with its builder. Pictures come from the shared art, so the first build or
 * fill may have to wait for it.
 */
#include "scenes/CardTemplate.h"

#include <memory>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/DataSystem.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/UIRect.h"
#include "scenes/Assets.h"
#include "scenes/PlayScreen.h"
#include "screens/AddCoin.h"
#include "screens/RandomOnEnable.h"
#include "screens/RotationOnEnable.h"
#include "screens/TimeGif.h"

namespace scenes {

namespace {

constexpr float kCoinMarkerSize = 72.0f;
// The light behind a flying coin: its size, and its turn in degrees per physics step.
constexpr float kCoinRaysSize = 150.0f;
constexpr float kCoinRaysTurn = 4.0f;

// Six keys 0.05 s apart: the last, i = 5, falls at 0.25 s, the clip's length. The first and last
// swings are 0, so the card ends where it stood. The track moves the "Visual" child, whose
// position is in card units and not in pixels: 0.12 is about 16 picture pixels.
engine::AnimationClipRef ShakeClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "failedCollectCard";
  clip->duration = 0.25f;
  engine::AnimationTrack& track = clip->Add(engine::AnimatedProperty::LocalPosition, "Visual");
  const float swing[] = {0.0f, -0.12f, 0.12f, -0.08f, 0.08f, 0.0f};
  for (int i = 0; i < 6; ++i) track.Key(0.05f * static_cast<float>(i), {swing[i], 0.0f, 0.0f});
  return clip;
}

engine::Image& AddCardImage(engine::GameObject& object, engine::Vector2 size) {
  object.AddComponent<engine::UIRect>().size = size;
  return object.AddComponent<engine::Image>();
}

// The coin a card sends to the play screen's coin counter; it pays one coin there. A faint ray
// turns behind it as it flies, and it glints at one of three places drawn at random, so that
// the coins of a quick run do not look alike. Both end with the coin when it arrives.
void BuildFlyingCoin(engine::GameObject& coin) {
  engine::Engine& engine = coin.GetEngine();
  coin.AddComponent<AddCoin>().count = 0;
  engine::Collider2D& body = coin.AddComponent<engine::Collider2D>();
  body.shape = engine::ColliderShape::Circle;
  // In world units, since the body is on the coin and not under the scaled child. The 72 pixel
  // picture is 72 / 133.5, about 0.54 units wide, so a circle 0.5 across nearly fills it.
  body.radius = 0.25f;
  body.isTrigger = true;
  engine::GameObject& visual = engine.CreateObject("Visual", &coin.transform);
  const float scale = 1.0f / kCardPixelsPerUnit;
  visual.transform.localScale = {scale, scale, 1.0f};
  // Made before the picture so that it lies behind it; the glints are made last and lie on top.
  engine::GameObject& rays = engine.CreateObject("Rays", &visual.transform);
  engine::Image& light = AddCardImage(rays, {kCoinRaysSize, kCoinRaysSize});
  light.sprite = Assets::Art().Get("result_rays");
  light.color = {1.0f, 0.9f, 0.5f, 0.55f};
  light.raycastTarget = false;
  RotationOnEnable& turn = coin.AddComponent<RotationOnEnable>();
  turn.transformRotate = rays;
  turn.rotateOffset = kCoinRaysTurn;
  engine::GameObject& picture = engine.CreateObject("Picture", &visual.transform);
  engine::Image& image = AddCardImage(picture, {kCoinMarkerSize, kCoinMarkerSize});
  image.sprite = Assets::Art().Get("coin");
  image.raycastTarget = false;
  RandomOnEnable& glint = coin.AddComponent<RandomOnEnable>();
  const engine::Vector2 places[] = {{-20.0f, 20.0f}, {18.0f, 14.0f}, {-6.0f, -22.0f}};
  for (const engine::Vector2 place : places) {
    engine::GameObject& spark = engine.CreateObject("Glint", &visual.transform);
    spark.transform.localPosition = {place.x, place.y, 0.0f};
    engine::Image& shine = AddCardImage(spark, {30.0f, 30.0f});
    shine.sprite = Assets::Art().Get("sparkle");
    shine.raycastTarget = false;
    glint.transforms.emplace_back(spark);
  }
}

void BuildCard(engine::GameObject& card) {
  engine::Engine& engine = card.GetEngine();
  CardBehaviour& behaviour = card.AddComponent<CardBehaviour>();
  engine::GameObject& visual = engine.CreateObject("Visual", &card.transform);
  const float scale = 1.0f / kCardPixelsPerUnit;
  visual.transform.localScale = {scale, scale, 1.0f};

  engine::GameObject& trigger = engine.CreateObject("UICardTrigger", &visual.transform);
  // The one image of the card that does not turn its raycastTarget off. The pictures laid over it
  // do, so a press on the face or the coin still lands here.
  engine::Image& triggerImage = AddCardImage(trigger, Contains::_KCardSize);
  triggerImage.color = {1.0f, 1.0f, 1.0f, 0.0f};  // the touch area; the picture is UIRenderer's
  behaviour.UICardTrigger = triggerImage;

  engine::GameObject& face = engine.CreateObject("UIRenderer", &visual.transform);
  engine::Image& faceImage = AddCardImage(face, Contains::_KCardSize);
  faceImage.raycastTarget = false;
  behaviour.UIRenderer = faceImage;

  engine::GameObject& coin = engine.CreateObject("gifCoin", &visual.transform);
  coin.transform.localPosition = {70.0f, 95.0f, 0.0f};
  engine::Image& coinImage = AddCardImage(coin, {kCoinMarkerSize, kCoinMarkerSize});
  coinImage.sprite = Assets::Art().Get("coin");
  coinImage.raycastTarget = false;
  // The countdown under the coin: a dark groove and the gold time left in it.
  engine::GameObject& groove = engine.CreateObject("Groove", &coin.transform);
  // Works out at 44 below the coin's centre. The groove is 16 high, so its top edge is at 36, just
  // where the 72 high coin ends.
  groove.transform.localPosition = {0.0f, -kCoinMarkerSize * 0.5f - 8.0f, 0.0f};
  engine::Image& grooveImage = AddCardImage(groove, {kCoinMarkerSize + 8.0f, 16.0f});
  grooveImage.color = {0.12f, 0.08f, 0.03f, 0.75f};
  grooveImage.raycastTarget = false;
  engine::GameObject& ring = engine.CreateObject("Ring", &groove.transform);
  // 74 by 10 inside a groove of 80 by 16 leaves a dark rim of 3 on every side.
  engine::Image& ringImage = AddCardImage(ring, {kCoinMarkerSize + 2.0f, 10.0f});
  ringImage.color = {1.0f, 0.8f, 0.2f, 1.0f};
  ringImage.raycastTarget = false;
  coin.AddComponent<TimeGif>().img = ringImage;
  // The groove and its bar are children of the coin, so they are hidden and shown with it.
  coin.SetActive(false);
  behaviour.gifCoin = coin;
  behaviour.coins = {"coins", BuildFlyingCoin};

  engine::Animator& animator = card.AddComponent<engine::Animator>();
  // The behaviour and the animator share this one clip object, so the behaviour can ask for the
  // very clip the animator knows.
  behaviour.failedCollectCard = ShakeClip();
  animator.AddClip(behaviour.failedCollectCard);
  behaviour.sourcePlay = animator;
  behaviour.targetCard = TargetMarkerPrefab();
}

}  // namespace

engine::Prefab CardPrefab() { return {"Card", BuildCard}; }

void FillCardData(DataSystem& data) {
  const ArtLibrary& art = Assets::Art();
  CardStyle style;
  style.Id = 0;
  style.DefaultCards = art.Back(0);
  // The four lists grow in step, so one index finds a card in all of them: (suit - 1) * kValues +
  // (value - 1). Suit 1, value 3 is entry 2, and suit 2, value 1 is entry kValues. This holds for
  // lists that start empty, as nothing is cleared here.
  for (int suit = 1; suit <= ArtLibrary::kSuits; ++suit) {
    for (int value = 1; value <= ArtLibrary::kValues; ++value) {
      auto card = std::make_shared<CardDataProperties>();
      card->CardSprite1 = art.Marker(suit, value);
      style.cardsData.push_back(card);
      // The casts need the enums to number suits and values from 1, as the loops do.
      data._type.push_back(static_cast<Enums::CardType>(suit));
      data._value.push_back(static_cast<Enums::CardVariables>(value));
      data.sprites.push_back(art.Face(suit, value));
    }
  }
  // Moved in only after the loops, once its cardsData is complete.
  data.cardStyle.push_back(std::move(style));
  data.cardPrefabs = CardPrefab();
}

}  // namespace scenes
