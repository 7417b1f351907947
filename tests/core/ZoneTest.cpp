/*
 * Checks the card zones shared by the solitaire variants: holders with an id and a position, and
 * one card list per holder, kept under the holder's name. The fixture builds a zone, runs its
 * creation and start steps, and hands out cards for the tests to place. Queries either look a list
 * up by name or scan the holders, and the two differ for an id without a holder. Later tests cover
 * drop areas, undo probes, registration, the booster copies and the forwarding to each variant's
 * rules object, which depend on other services being present or absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/CardDataProperties.h"
#include "core/Contains.h"
#include "core/DataSystem.h"
#include "core/GameManager.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "core/UndoSystem.h"
#include "core/Zone.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"

namespace {

using Id = Enums::IdTransformCard;
using Suit = Enums::CardType;
constexpr Id A = Id::TransformCards_A;
constexpr Id B = Id::TransformCards_B;
constexpr Id C = Id::TransformCards_C;
constexpr Id D = Id::TransformCards_D;
constexpr Id E = Id::TransformCards_E;
constexpr Id G = Id::TransformCards_G;
constexpr Id H = Id::TransformCards_H;
constexpr Id M = Id::TransformCards_M;

struct HolderSpec {
  Id id;
  engine::Vector3 position;
};

class ZoneTest : public ::testing::Test {
 protected:
  engine::Engine eng;

  template <class Z>
  Z& MakeZone(const std::vector<HolderSpec>& holders, bool persistent = false) {
    // The creation step is held back until EndCreation, so that it sees the persistence flag and
    // the holders. FlushStarts then runs the start step, which makes the card lists; without it a
    // new zone would have none.
    eng.BeginCreation();
    Z& zone = eng.CreateObject("zone").AddComponent<Z>();
    zone.IsPersistence = persistent;
    for (const HolderSpec& spec : holders) {
      engine::GameObject& holder = eng.CreateObject(Enums::HolderName(spec.id));
      holder.transform.SetPosition(spec.position);
      zone.zoneCards.push_back({spec.id, engine::Ref<engine::GameObject>(holder)});
    }
    eng.EndCreation();
    eng.FlushStarts();
    return zone;
  }

  // Puts the component on an object of its own, so tests can add a service midway and compare
  // behaviour before and after.
  template <class S>
  S& MakeService() {
    return eng.CreateObject("service").AddComponent<S>();
  }

  // A game of that variant, with the services the game manager's start step needs (an empty deck).
  GameManager& Manager(Enums::GameScenes variant) {
    MakeService<PoolSystem>();
    MakeService<DataSystem>().cardStyle.push_back(CardStyle{0, {}, nullptr});
    GameManager& manager = MakeService<GameManager>();
    manager.GameType = variant;
    return manager;
  }

  // Only TargetPosition, the rest position, is set here and not the transform, because the zone's
  // position queries read the rest position. The card has no picture; PictureCard adds one.
  CardBehaviour& Card(Suit suit = Suit::Heart, int value = 5, engine::Vector3 target = {}, bool faceUp = true) {
    CardBehaviour& card = eng.CreateObject("card").AddComponent<CardBehaviour>();
    auto data = std::make_shared<CardDataProperties>();
    data->cardType = suit;
    data->cardValue = static_cast<Enums::CardVariables>(value);
    card.Init(data);
    card.TargetPosition = target;
    card.isUnlock = faceUp;
    return card;
  }

  std::vector<CardBehaviour*> Cards(int n) {
    std::vector<CardBehaviour*> out;
    // Ranks run from 1 to 13 and then start again, so any number of cards can be made; the
    // fourteenth is an Ace.
    for (int i = 0; i < n; ++i) out.push_back(&Card(Suit::Club, 1 + i % 13));
    return out;
  }
};

// The list as raw pointers, bottom first, for comparisons.
std::vector<CardBehaviour*> Raw(const std::vector<engine::Ref<CardBehaviour>>& list) {
  std::vector<CardBehaviour*> out;
  for (const auto& card : list) out.push_back(card.Unchecked());
  return out;
}

// [SECTION] Holders and the start step

TEST_F(ZoneTest, HolderQueriesFollowHolderOrder) {
  // C, A, H is deliberately not in id order, so a result sorted by id or by list name would fail.
  ResultZone& zone = MakeZone<ResultZone>({{C, {1, 2, 0}}, {A, {3, 4, 0}}, {H, {5, 6, 0}}});

  EXPECT_EQ(zone.GetLenghtZone(), 3);
  EXPECT_EQ(zone.GetTheListIdZones(), (std::vector<int>{ToInt(C), ToInt(A), ToInt(H)}));
  EXPECT_EQ(zone.cards.size(), 3u) << "one empty list per holder after the start step";
  EXPECT_TRUE(zone.IsEmptyAllCards());
  ASSERT_NE(zone.GetTransformCards(A), nullptr);
  EXPECT_EQ(zone.GetTransformCards(A)->name, "TransformCards_A");
  EXPECT_EQ(zone.GetTransformCards(M), nullptr);
  EXPECT_EQ(zone.GetDefaultPosition(A), engine::Vector3(3, 4, 0));
  // An unknown holder gives the zero vector here, while GetWorldPosition reports a missing top
  // card with Vector3Null. Callers have to test for the right one.
  EXPECT_EQ(zone.GetDefaultPosition(M), Contains::Vector3Zero);
  EXPECT_EQ(zone.GetWorldPosition(A), Contains::Vector3Null) << "an empty holder has no top-card position";

  // The last holder wraps round to the first, H to C, while an id the zone does not have gives
  // None instead of some holder.
  const std::pair<Id, Id> next[] = {{C, A}, {A, H}, {H, C}, {M, Id::None}, {Id::None, Id::None}};
  for (const auto& [from, to] : next) {
    EXPECT_EQ(zone.GetNextIDTransform(from), to) << ToInt(from);
  }

  ResultZone& single = MakeZone<ResultZone>({{D, {}}});
  EXPECT_EQ(single.GetNextIDTransform(D), D);
}

TEST_F(ZoneTest, ADuplicateHolderIdIsReportedAndStopsTheStartStep) {
  // The capture must exist before MakeZone, because the start step that logs the error runs inside
  // it.
  engine::LogCapture log;
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}, {A, {}}, {C, {}}});

  EXPECT_TRUE(log.ContainsError("TransformCards_A"));
  EXPECT_EQ(zone.cards.count("TransformCards_A"), 1u);
  EXPECT_EQ(zone.cards.count("TransformCards_B"), 1u);
  EXPECT_EQ(zone.cards.count("TransformCards_C"), 0u) << "holders after the duplicate get no list";
}

// [SECTION] Putting cards on and taking them off

TEST_F(ZoneTest, AddTheCardKeepsEachCardOnceAndOnTop) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  CardBehaviour& x = Card();
  CardBehaviour& y = Card();

  // A None id and a null card are both ignored, so neither call leaves an entry or a new list
  // behind.
  zone.AddTheCard(Id::None, &x);
  zone.AddTheCard(A, nullptr);
  EXPECT_TRUE(zone.IsEmptyAllCards());
  EXPECT_EQ(zone.cards.size(), 2u) << "no list under None";

  zone.AddTheCard(A, &x);
  zone.AddTheCard(A, &x);
  EXPECT_EQ(Raw(zone.GetTheListCards(A)), (std::vector<CardBehaviour*>{&x}));
  zone.AddTheCard(A, &y);
  // The card is taken out of its old place before it is appended, so [x, y] becomes [y, x] and
  // never holds x twice.
  zone.AddTheCard(A, &x);
  EXPECT_EQ(Raw(zone.GetTheListCards(A)), (std::vector<CardBehaviour*>{&y, &x})) << "re-adding moves x to the top";
  // AddTheCard leaves paramCheck pointing at the live list it changed; the test compares
  // addresses, not contents.
  EXPECT_EQ(zone.paramCheck, &zone.GetTheListCards(A));
  EXPECT_EQ(zone.GetTotalCards(A), 2);
  EXPECT_EQ(zone.GetIdTransform(&y), A);
  EXPECT_TRUE(zone.contain(A, &y));
  EXPECT_FALSE(zone.contain(B, &y));
}

TEST_F(ZoneTest, ACardOnAnIdWithoutHolderIsSeenByNameButNotByTheScans) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  CardBehaviour& x = Card(Suit::Heart, 5, {7, 8, 0});

  // Adding makes a list under M's name even though no holder has that id. Lookups by name find the
  // card, but whatever walks the holders passes over it, including the total, the id lookup and
  // the emptiness check.
  zone.AddTheCard(M, &x);

  EXPECT_EQ(zone.GetTheLastCard(M).Get(), &x);
  EXPECT_TRUE(zone.contain(M, &x));
  EXPECT_FALSE(zone.IsEmptyCards(M));
  EXPECT_EQ(zone.GetWorldPosition(M), engine::Vector3(7, 8, 0));
  EXPECT_EQ(zone.GetTotalCards(M), 0);
  EXPECT_EQ(zone.GetIdTransform(&x), Id::None);
  EXPECT_FALSE(zone.GetTheFirstCard(&x));
  EXPECT_TRUE(zone.IsEmptyAllCards());
  zone.RemoveTheCard(&x);
  EXPECT_TRUE(zone.contain(M, &x)) << "RemoveTheCard(card) scans only the holders";
  zone.RemoveTheCard(M, &x);
  EXPECT_TRUE(zone.IsEmptyCards(M));
}

TEST_F(ZoneTest, RemovingCards) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  CardBehaviour& x = Card();
  CardBehaviour& y = Card();
  CardBehaviour& z = Card();
  zone.AddTheCard(A, &x);
  zone.AddTheCard(A, &y);
  zone.AddTheCard(B, &x);  // the zone does not stop a card lying on two holders
  zone.AddTheCard(B, &z);

  zone.RemoveTheCard(B, &y);
  EXPECT_EQ(zone.GetTotalCards(B), 2) << "y is not on B: nothing happens";
  // Without an id, the card is removed from every holder it lies on: A goes from [x, y] to [y] and
  // B from [x, z] to [z].
  zone.RemoveTheCard(&x);
  EXPECT_EQ(Raw(zone.GetTheListCards(A)), (std::vector<CardBehaviour*>{&y}));
  EXPECT_EQ(Raw(zone.GetTheListCards(B)), (std::vector<CardBehaviour*>{&z}));

  zone.RemoveCardListPlay(B);
  EXPECT_TRUE(zone.IsEmptyCards(B));
  EXPECT_TRUE(z.gameObject().IsAlive()) << "emptying a list leaves the card objects alone";
  // Clearing an id that has no list must not create one, so the map stays at two entries.
  zone.RemoveCardListPlay(M);
  EXPECT_EQ(zone.cards.size(), 2u);
}

// [SECTION] Pile queries

TEST_F(ZoneTest, CardsCountedFromTheTop) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}});
  const std::vector<CardBehaviour*> pile = Cards(3);
  struct Case {
    int cards;
    CardBehaviour* last;
    CardBehaviour* last1;
    CardBehaviour* last2;
  };
  // Each row gives the pile height and the cards expected at the top, one below and two below. A
  // pile too short for the question gives an empty handle.
  const Case cases[] = {{0, nullptr, nullptr, nullptr},
                        {1, pile[0], nullptr, nullptr},
                        {2, pile[1], pile[0], nullptr},
                        {3, pile[2], pile[1], pile[0]}};
  for (const Case& c : cases) {
    // The same zone serves every row, so the pile is cleared before it is built to the next
    // height.
    zone.RemoveCardListPlay(A);
    for (int i = 0; i < c.cards; ++i) zone.AddTheCard(A, pile[static_cast<size_t>(i)]);
    EXPECT_EQ(zone.GetTheLastCard(A).Get(), c.last) << c.cards;
    EXPECT_EQ(zone.GetTheLastCard1(A).Get(), c.last1) << c.cards;
    EXPECT_EQ(zone.GetTheLastCard2(A).Get(), c.last2) << c.cards;
  }
}

TEST_F(ZoneTest, CardsAboveACardAndTheBottomCard) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  const std::vector<CardBehaviour*> five = Cards(5);
  for (CardBehaviour* card : five) zone.AddTheCard(B, card);
  CardBehaviour& stranger = Card();

  // The card asked about is not part of the result: for the second of five cards, only the three
  // above it come back.
  EXPECT_EQ(Raw(zone.GetTheListCardsFromIndex(B, five[1])), (std::vector<CardBehaviour*>{five[2], five[3], five[4]}));
  EXPECT_TRUE(zone.GetTheListCardsFromIndex(B, five[4]).empty()) << "nothing lies above the top card";
  EXPECT_TRUE(zone.GetTheListCardsFromIndex(B, &stranger).empty());
  EXPECT_TRUE(zone.GetTheListCardsFromIndex(A, five[1]).empty());
  EXPECT_TRUE(zone.GetTheListCardsFromIndex(M, five[1]).empty());

  // The bottom card is that of whichever pile holds the given card, found by scanning the holders,
  // so no id is passed.
  EXPECT_EQ(zone.GetTheFirstCard(five[3]).Get(), five[0]);
  EXPECT_FALSE(zone.GetTheFirstCard(&stranger));
  EXPECT_FALSE(zone.GetTheFirstCard(nullptr));
}

TEST_F(ZoneTest, TopCardFaceAndPosition) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}});
  CardBehaviour& down = Card(Suit::Club, 2, {1, 2, 3}, false);
  CardBehaviour& up = Card(Suit::Club, 3, {1, 1.5f, 3}, true);

  EXPECT_FALSE(zone.IsLastCardUnlocked(A));
  zone.AddTheCard(A, &down);
  EXPECT_FALSE(zone.IsLastCardUnlocked(A));
  up.transform().SetPosition({9, 9, 9});  // in flight: the rest position counts
  zone.AddTheCard(A, &up);
  EXPECT_TRUE(zone.IsLastCardUnlocked(A));
  EXPECT_EQ(zone.GetWorldPosition(A), engine::Vector3(1, 1.5f, 3));
}

TEST_F(ZoneTest, TheListOfANameWithoutListIsAThrowaway) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}});
  CardBehaviour& x = Card();

  auto& live = zone.GetTheListCards(A);
  live.push_back(&x);
  EXPECT_EQ(zone.GetTotalCards(A), 1) << "the holder's list is live";

  auto& scratch = zone.GetTheListCards(M);
  EXPECT_TRUE(scratch.empty());
  scratch.push_back(&x);
  EXPECT_TRUE(zone.IsEmptyCards(M));
  EXPECT_EQ(zone.cards.count("TransformCards_M"), 0u);
  EXPECT_TRUE(zone.GetTheListCards(G).empty()) << "each call gives a fresh empty list";
}

TEST_F(ZoneTest, DeadCardsAreHandledByIdentityAndNeverDereferenced) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}});
  CardBehaviour& x = Card(Suit::Heart, 13, {1, 1, 0});
  zone.AddTheCard(A, &x);
  // The handle is taken while the card is alive, since only a handle may be used to name it after
  // Destroy.
  const engine::Ref<CardBehaviour> handle(x);
  eng.Destroy(x.gameObject());

  // The dead card is still the top entry in A's list, so each query has to check the handle before
  // it reads the card.
  EXPECT_FALSE(zone.IsLastCardUnlocked(A));
  EXPECT_EQ(zone.GetWorldPosition(A), Contains::Vector3Null);
  EXPECT_FALSE(zone.GetTheCardLast(A));
  EXPECT_FALSE(zone.GetTheCardTarget(1, A));
  zone.AddTheCard(A, handle);
  // The one card counted is the dead entry from before; the add neither duplicates nor removes it.
  EXPECT_EQ(zone.GetTotalCards(A), 1) << "a destroyed card is not put on a holder";
  zone.RemoveTheCard(handle);
  EXPECT_TRUE(zone.IsEmptyAllCards()) << "but it can still be taken off";
}

// [SECTION] Drop test

TEST_F(ZoneTest, DropAreaAroundTheTopCard) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {20, 20, 0}}, {B, {3, 1, 0}}});
  // The card rests at the origin, far from its holder at (20, 20), which shows that the drop area
  // follows the top card when there is one.
  zone.AddTheCard(A, &Card(Suit::Club, 4, {0, 0, 4}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Id id;
    engine::Vector3 point;
    bool hit;
  };
  // A hit needs less than 1.5 units of distance in x and less than 2 in y, with z ignored, so a
  // point exactly on the edge misses. Empty B uses its holder at (3, 1): y 2.5 is 1.5 away and
  // hits, y 3.0 is 2 away and misses. M has no holder and falls back to the zero vector. NaN fails
  // every comparison and so never hits.
  const Case cases[] = {
      {A, {1.49f, 1.99f, -9}, true}, {A, {-1.49f, -1.99f, 0}, true}, {A, {1.5f, 0, 0}, false},
      {A, {-1.5f, 0, 0}, false},     {A, {0, 2.0f, 0}, false},       {A, {0, -2.0f, 0}, false},
      {A, {20, 20, 0}, false},       {A, {nan, 0, 0}, false},        {A, {0, nan, 0}, false},
      {B, {3.2f, 2.5f, 0}, true},    {B, {3.2f, 3.0f, 0}, false},    {M, {0.5f, 0.5f, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone.IsCardMovingInsideZone(c.id, c.point), c.hit)
        << Enums::HolderName(c.id) << " (" << c.point.x << ", " << c.point.y << ")";
  }
  EXPECT_FALSE(ResultZone::IsPositionInsideZone({0, 0, 0}, {nan, 0, 0}));
}

TEST_F(ZoneTest, EveryHitHolderIsReportedInHolderOrder) {
  ResultZone& zone = MakeZone<ResultZone>({{C, {0, 0, 0}}, {H, {30, 30, 0}}, {A, {1, 0, 0}}});

  // The point is half a unit from both C and A, so overlapping areas report both, in holder order;
  // choosing between them is left to the caller.
  EXPECT_EQ(zone.GetTheIdZonesMovingInside({0.5f, 0, 0}), (std::vector<int>{ToInt(C), ToInt(A)}));
  EXPECT_TRUE(zone.GetTheIdZonesMovingInside({10, 10, 0}).empty());
}

// [SECTION] Undo probes

TEST_F(ZoneTest, RemoveProbesSetTheUndoCountAndChangeNoList) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  CardBehaviour& x = Card();
  CardBehaviour& y = Card();
  zone.AddTheCard(A, &x);

  EXPECT_EQ(zone.RemoveTheCard1(A, &x), 0) << "without an undo history the probe says 0";

  UndoSystem& undo = MakeService<UndoSystem>();
  // The 7 is a marker: a probe that misses hands back the current count and leaves it alone, while
  // a hit overwrites it with 1 or 2.
  undo.count = 7;
  EXPECT_EQ(zone.RemoveTheCard1(A, &y), 7) << "y is not on A";
  EXPECT_EQ(undo.count, 7);
  EXPECT_EQ(zone.RemoveTheCard1(A, &x), 1);
  EXPECT_EQ(undo.count, 1);
  EXPECT_EQ(zone.RemoveTheCard2(A, &x), 2);
  EXPECT_TRUE(zone.contain(A, &x));

  undo.count = 0;
  // The probes without an id scan the holders. Since y lies on none of them, the count stays as it
  // was.
  zone.RemoveTheCard1(&y);
  EXPECT_EQ(undo.count, 0);
  zone.RemoveTheCard2(&x);
  EXPECT_EQ(undo.count, 2);
  zone.RemoveTheCard1(&x);
  EXPECT_EQ(undo.count, 1);
  EXPECT_EQ(zone.GetTotalCards(A), 1);
}

// [SECTION] Registration

TEST_F(ZoneTest, APersistentDuplicateDestroysItselfAndLeavesTheFirst) {
  ResultZone& first = MakeZone<ResultZone>({{A, {}}}, true);
  ResultZone& second = MakeZone<ResultZone>({{A, {}}}, true);
  const engine::Ref<ResultZone> secondRef(second);

  // Persistent zones keep the first instance, whereas for ordinary zones the newest one takes
  // over, as the next test shows.
  EXPECT_EQ(ResultZone::Instance().Get(), &first);
  EXPECT_FALSE(secondRef) << "the duplicate's object is destroyed";
  EXPECT_TRUE(first.gameObject().IsPersistent());
}

TEST_F(ZoneTest, NewestZoneWinsAndItsDestructionEmptiesInstance) {
  EXPECT_FALSE(ResultZone::Instance()) << "Instance never makes a zone";
  ResultZone& older = MakeZone<ResultZone>({{A, {}}});
  ResultZone& newer = MakeZone<ResultZone>({{A, {}}});
  EXPECT_EQ(ResultZone::Instance().Get(), &newer);
  // Destroying a zone may clear the instance only if it is the registered one; otherwise the loss
  // of the old zone would hide the new one.
  eng.Destroy(older.gameObject());
  EXPECT_EQ(ResultZone::Instance().Get(), &newer);
  eng.Destroy(newer.gameObject());
  EXPECT_FALSE(ResultZone::Instance());
}

// [SECTION] Booster queries

TEST_F(ZoneTest, AKingOnAFoundationMarksItFinished) {
  // Only holders A to D have a flag on the play screen. E gets a King as well, to show that a
  // fifth holder changes none of them.
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}, {C, {}}, {D, {}}, {E, {}}});
  CardBehaviour& king = Card(Suit::Heart, 13);
  zone.AddTheCard(B, &Card(Suit::Heart, 12));
  zone.AddTheCard(B, &king);
  zone.AddTheCard(C, &Card(Suit::Club, 12));
  zone.AddTheCard(E, &Card(Suit::Club, 13));

  // The query also has a side effect: it sets the holder's flag when the top card is a King. With
  // no play screen it skips that and still returns the card.
  EXPECT_EQ(zone.GetTheCardLast(B).Get(), &king) << "no play screen: the card, and nothing else";

  UIBehaviours& screen = MakeService<UIBehaviours>();
  EXPECT_EQ(zone.GetTheCardLast(B).Get(), &king);
  EXPECT_FALSE(zone.GetTheCardLast(A));
  zone.GetTheCardLast(C);
  zone.GetTheCardLast(E);
  EXPECT_EQ(screen.countItemA, 0);
  EXPECT_EQ(screen.countItemB, 1);
  EXPECT_EQ(screen.countItemC, 0) << "a Queen on top changes no flag";
  EXPECT_EQ(screen.countItemD, 0);

  zone.RemoveTheCard(B, &king);
  zone.GetTheCardLast(B);
  EXPECT_EQ(screen.countItemB, 1) << "a flag is never set back";
}

// Adds what the booster copies need to count face-down cards: a card style with a known back
// sprite, and cards that carry a picture.
class ZoneBoosterTest : public ZoneTest {
 protected:
  engine::SpriteRef back = std::make_shared<engine::Sprite>();
  engine::SpriteRef face = std::make_shared<engine::Sprite>();

  void SetUp() override {
    DataSystem& data = MakeService<DataSystem>();
    data.cardStyle.push_back(CardStyle{0, {}, back});
  }

  CardBehaviour& PictureCard(bool showsBack) {
    // The lock state and the sprite are set to agree, so a card counts as face down by either of
    // them.
    CardBehaviour& card = Card(Suit::Spade, 9, {}, !showsBack);
    engine::GameObject& picture = eng.CreateObject("UIRenderer", &card.transform());
    engine::Image& image = picture.AddComponent<engine::Image>();
    image.sprite = showsBack ? back : face;
    card.UIRenderer = engine::Ref<engine::Image>(image);
    return card;
  }
};

TEST_F(ZoneBoosterTest, ColumnCopiesGoToFixedListsAndCountFaceDownCards) {
  PlayingZone& tableau = MakeZone<PlayingZone>({{A, {}}, {E, {}}});
  UIBehaviours& screen = MakeService<UIBehaviours>();
  std::vector<CardBehaviour*> column;
  for (bool down : {true, true, false, false, false}) column.push_back(&PictureCard(down));
  for (CardBehaviour* card : column) tableau.AddTheCard(E, card);

  using Copy = void (Zone<PlayingZone>::*)(Id) const;
  // The copy operations belong to the base template, so their pointer type names
  // Zone<PlayingZone>. The other two members pick the target list and its counter, which lets one
  // loop check all seven.
  struct Case {
    Copy copy;
    std::vector<engine::Ref<CardBehaviour>> PlayingZone::*list;
    int UIBehaviours::*faceDown;
  };
  // The numbering runs against the letters: copy 1 fills groundH and copy 7 fills groundA, and
  // there is no groundF among them.
  const Case cases[] = {
      {&PlayingZone::AddCardListPlay1, &PlayingZone::groundH, &UIBehaviours::countGroundH},
      {&PlayingZone::AddCardListPlay2, &PlayingZone::groundG, &UIBehaviours::countGroundG},
      {&PlayingZone::AddCardListPlay3, &PlayingZone::groundE, &UIBehaviours::countGroundE},
      {&PlayingZone::AddCardListPlay4, &PlayingZone::groundD, &UIBehaviours::countGroundD},
      {&PlayingZone::AddCardListPlay5, &PlayingZone::groundC, &UIBehaviours::countGroundC},
      {&PlayingZone::AddCardListPlay6, &PlayingZone::groundB, &UIBehaviours::countGroundB},
      {&PlayingZone::AddCardListPlay7, &PlayingZone::groundA, &UIBehaviours::countGroundA},
  };
  int index = 0;
  for (const Case& c : cases) {
    ++index;
    // Starting at 1 shows that the copy adds to the counter: two calls with two face-down cards
    // each give 1 + 4 = 5. The calls for empty A and for M, which has no holder, add nothing.
    screen.*c.faceDown = 1;
    (tableau.*c.copy)(E);  // always column E: the operation, not the holder, picks the list
    (tableau.*c.copy)(E);
    (tableau.*c.copy)(A);
    (tableau.*c.copy)(M);
    EXPECT_EQ((tableau.*c.list).size(), 10u) << "AddCardListPlay" << index << ": twice 5 cards, list not reset";
    EXPECT_EQ(screen.*c.faceDown, 1 + 4) << "AddCardListPlay" << index << ": 2 face-down cards, twice";
    EXPECT_EQ((tableau.*c.list)[0].Get(), column[0]);
    EXPECT_EQ((tableau.*c.list)[4].Get(), column[4]) << "bottom to top";
  }
  EXPECT_EQ(tableau.GetTotalCards(E), 5) << "the column itself is untouched";
}

TEST_F(ZoneBoosterTest, CopiesNeedTheirTargetsAndDoNothingWithoutThem) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}});
  zone.AddTheCard(A, &PictureCard(true));
  zone.AddCardListPlay(A);
  zone.AddCardListPlay3(A);  // neither the tableau zone nor the play screen exists

  PlayingZone& tableau = MakeZone<PlayingZone>({{E, {}}});
  // The cards would go to the tableau zone's list although a foundation zone is asked, so the copy
  // needs that zone as well as the play screen, which is still absent here.
  zone.AddCardListPlay3(A);
  EXPECT_TRUE(tableau.groundE.empty()) << "without the play screen the copy and its count stay together";

  UIBehaviours& screen = MakeService<UIBehaviours>();
  zone.AddCardListPlay3(A);
  EXPECT_EQ(tableau.groundE.size(), 1u);
  EXPECT_EQ(screen.countGroundE, 1);
}

TEST_F(ZoneBoosterTest, StockCopyAppendsWithoutResetting) {
  HintZone& stock = MakeZone<HintZone>({{A, {}}, {B, {}}});
  CardBehaviour& earlier = PictureCard(false);
  // A card already in the list shows whether the copy clears it first; it has to stay in front of
  // the three that are appended.
  stock.listGroundA.push_back(&earlier);
  const std::vector<CardBehaviour*> pile = Cards(3);
  for (CardBehaviour* card : pile) stock.AddTheCard(A, card);

  stock.AddCardListPlay(A);
  stock.AddCardListPlay(B);
  stock.AddCardListPlay(M);

  EXPECT_EQ(Raw(stock.listGroundA), (std::vector<CardBehaviour*>{&earlier, pile[0], pile[1], pile[2]}));
}

TEST_F(ZoneTest, AcesAndFoundationSuccessorsCountedFromTheBottom) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}, {C, {}}});
  CardBehaviour& aceClubs = Card(Suit::Club, 1);
  CardBehaviour& aceDiamonds = Card(Suit::Diamond, 1);
  CardBehaviour& aceSpades = Card(Suit::Spade, 1);
  // The Five between the Aces has to be skipped, so that the second Ace is the third card of the
  // pile.
  for (CardBehaviour* card : {&aceClubs, &Card(Suit::Heart, 5), &aceDiamonds, &aceSpades}) zone.AddTheCard(A, card);
  CardBehaviour& lowerEight = Card(Suit::Heart, 8);
  CardBehaviour& upperEight = Card(Suit::Heart, 8);
  // The Eight of Spades has the right rank and the wrong suit, and the Two of Clubs matches in
  // neither, so only the two Eights of Hearts can follow the Seven of Hearts.
  for (CardBehaviour* card : {&Card(Suit::Spade, 8), &lowerEight, &Card(Suit::Club, 2), &upperEight}) {
    zone.AddTheCard(B, card);
  }
  CardBehaviour& sevenHearts = Card(Suit::Heart, 7);
  CardBehaviour& kingHearts = Card(Suit::Heart, 13);
  zone.AddTheCard(C, &Card(Suit::Heart, 1));

  struct AceCase {
    int count;
    Id id;
    CardBehaviour* expected;
  };
  // The count picks the nth Ace from the bottom. Asking for more than there are gives the last one
  // found, so 5 returns the third Ace, while zero and negative counts give nothing.
  const AceCase aces[] = {{1, A, &aceClubs}, {2, A, &aceDiamonds}, {3, A, &aceSpades}, {5, A, &aceSpades},
                          {0, A, nullptr},   {-1, A, nullptr},     {1, B, nullptr},    {1, M, nullptr}};
  for (const AceCase& c : aces) {
    EXPECT_EQ(zone.GetTheCardTarget(c.count, c.id).Get(), c.expected) << c.count << " on " << ToInt(c.id);
  }

  struct NextCase {
    CardBehaviour* card;
    int count;
    Id id;
    CardBehaviour* expected;
  };
  // A successor has the same suit and the next rank. Nothing follows a King, and the order does
  // not wrap: the Ace of Hearts on C is not accepted after it.
  const NextCase successors[] = {{&sevenHearts, 1, B, &lowerEight}, {&sevenHearts, 2, B, &upperEight},
                                 {&sevenHearts, 0, B, nullptr},     {&kingHearts, 1, B, nullptr},
                                 {&kingHearts, 1, C, nullptr},      {nullptr, 1, B, nullptr}};
  for (const NextCase& c : successors) {
    EXPECT_EQ(zone.GetTheCardTarget1(c.card, c.count, c.id).Get(), c.expected) << c.count << " on " << ToInt(c.id);
  }
}

TEST_F(ZoneTest, IsFullCardsComparesPileAWithTheCardsDealt) {
  ResultZone& zone = MakeZone<ResultZone>({{A, {}}, {B, {}}});
  // The dealt total is static and shared with other tests, so it is saved here and put back at the
  // end.
  const int saved = Contains::TotalCardsAreUsing;
  zone.AddTheCard(B, &Card());
  struct Case {
    int dealt;
    int onA;
    bool full;
  };
  // Pile A is full once it holds at least the dealt number: 3 cards with 2 dealt still count, and
  // 0 of 0 is full. The card on B is never counted.
  const Case cases[] = {{0, 0, true}, {3, 2, false}, {3, 3, true}, {2, 3, true}};
  for (const Case& c : cases) {
    Contains::TotalCardsAreUsing = c.dealt;
    zone.RemoveCardListPlay(A);
    for (int i = 0; i < c.onA; ++i) zone.AddTheCard(A, &Card());
    EXPECT_EQ(zone.IsFullCards(), c.full) << c.dealt << " dealt, " << c.onA << " on A";
  }
  Contains::TotalCardsAreUsing = saved;
}

// [SECTION] The variants' rules objects

struct VariantCase {
  Enums::GameScenes variant;
  bool klondike;
  bool spider;
  bool tripeaks;
};

class ZoneVariantTest : public ZoneTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(ZoneVariantTest, EachZoneMakesOnlyThePlayedVariantsRules) {
  const VariantCase& c = GetParam();
  Manager(c.variant);

  // MakeZone would run both steps in one go. Building by hand leaves a gap between creation and
  // start, where the stock already has its rules and the tableau has none.
  eng.BeginCreation();
  PlayingZone& tableau = eng.CreateObject("tableau").AddComponent<PlayingZone>();
  tableau.zoneCards.push_back({A, engine::Ref<engine::GameObject>(eng.CreateObject("A"))});
  HintZone& stock = eng.CreateObject("stock").AddComponent<HintZone>();
  eng.EndCreation();

  EXPECT_EQ(stock._KHintZone != nullptr, c.klondike) << "the stock's rules come with its creation step";
  EXPECT_EQ(stock._SHintZone != nullptr, c.spider);
  EXPECT_EQ(stock._THintZone != nullptr, c.tripeaks);
  EXPECT_FALSE(tableau._KPlayingZone || tableau._SPlayingZone || tableau._TPlayingZone);
  // Before the start step there is nothing to forward to.
  EXPECT_FALSE(tableau.DoCompletedAListCards(A));
  EXPECT_FALSE(tableau.GetHint().cardDisplay);
  tableau.UnlockLastCard();
  tableau.UpdateTheStateCardsInZone();
  tableau.UpdateTheStateCardsInZone(A);

  // This also starts the game manager, which is why Manager sets up its services first.
  eng.FlushStarts();
  EXPECT_EQ(tableau._KPlayingZone != nullptr, c.klondike);
  EXPECT_EQ(tableau._SPlayingZone != nullptr, c.spider);
  EXPECT_EQ(tableau._TPlayingZone != nullptr, c.tripeaks);
  EXPECT_EQ(tableau.cards.count("TransformCards_A"), 1u) << "then the zone's own start step";
}

INSTANTIATE_TEST_SUITE_P(Variants, ZoneVariantTest,
                         ::testing::Values(VariantCase{Enums::GameScenes::Klondike, true, false, false},
                                           VariantCase{Enums::GameScenes::Spider, false, true, false},
                                           VariantCase{Enums::GameScenes::Tripeaks, false, false, true},
                                           VariantCase{Enums::GameScenes::Menus, false, false, false}));

TEST_F(ZoneTest, ForwardsWithoutThatVariantsRulesChangeNothing) {
  GameManager& manager = Manager(Enums::GameScenes::Tripeaks);
  PlayingZone& tableau = MakeZone<PlayingZone>({{A, {}}});
  HintZone& stock = MakeZone<HintZone>({{A, {}}, {B, {}}});
  // A full suit from Ace to King lies on the column, so the false below does not come from a lack
  // of cards.
  const std::vector<CardBehaviour*> run = Cards(13);
  for (CardBehaviour* card : run) tableau.AddTheCard(A, card);
  // The same card may lie in two zones at once, because each zone keeps its own lists and does not
  // look into the other's.
  stock.AddTheCard(A, run[0]);
  stock.AddTheCard(B, run[1]);

  EXPECT_FALSE(tableau.DoCompletedAListCards(A)) << "only Spider completes runs";
  stock.Drawn();  // only Klondike gathers a waste back
  EXPECT_EQ(tableau.GetTotalCards(A), 13);
  EXPECT_EQ(Raw(stock.GetTheListCards(A)), (std::vector<CardBehaviour*>{run[0]}));
  EXPECT_EQ(Raw(stock.GetTheListCards(B)), (std::vector<CardBehaviour*>{run[1]}));

  // The variant is read at the call: a variant whose rules this scene never made gets the default.
  for (auto variant : {Enums::GameScenes::Klondike, Enums::GameScenes::Spider, Enums::GameScenes::Play}) {
    // The rules objects were made while the type was Tripeaks. Changing it now points the forwards
    // at rules that do not exist, so they have to check for null and return false or an empty
    // hint.
    manager.GameType = variant;
    EXPECT_FALSE(tableau.DoCompletedAListCards(A));
    EXPECT_FALSE(tableau.GetHint().cardDisplay);
    EXPECT_FALSE(stock.GetHint().cardDisplay);
    tableau.UnlockLastCard();
    tableau.UpdateTheStateCardsInZone();
    tableau.UpdateTheStateCardsInZone(A);
    stock.DrawCards(8);
    stock.Drawn();
  }
  EXPECT_EQ(tableau.GetTotalCards(A), 13);
  // The two stock piles are added together, so a card moved from one to the other would not show
  // here; this checks that none is lost or added.
  EXPECT_EQ(stock.GetTotalCards(A) + stock.GetTotalCards(B), 2);
}

}  // namespace
