/*
 * Checks the placing and shuffling of cards: where the next card of a zone goes, how a screen
 * point maps to the world, how SortCards lays out a row and how SortRandom orders a deck. The
 * position tests run once per zone class: NextIn picks the Helper function for the class and
 * MakeTable builds the same two holders for each. Helper is called through static functions that
 * take no engine or zone, so a test must set up its zone, camera or level setting before the call.
 * Expected places come from a card's TargetPosition, which is set at once, while the card itself
 * arrives over the following frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/ResultZone.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace {

using Id = Enums::IdTransformCard;
using Dir = Enums::Direction;
constexpr Id A = Id::TransformCards_A;
constexpr Id B = Id::TransformCards_B;
// MakeTable builds no holder for this one, so it stands for a lookup that finds nothing.
constexpr Id M = Id::TransformCards_M;
using CardList = std::vector<engine::Ref<CardBehaviour>>;

// Compares with a tolerance because the expected values come from float sums such as 4 - 0.2,
// which need not match to the last bit.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Does not derive from ::testing::Test itself. The typed suite and the plain one each add that
// base, so both can share these helpers.
class HelperFixture {
 protected:
  engine::Engine eng;

  // Holder A empty at (3, 1, 0); holder B at (9, 9, 9) with a face-down top card resting at (2, 4, 1.5).
  template <class Z>
  Z& MakeTable() {
    // The creation step is held back until zoneCards is filled, so the zone does not go through it
    // with an empty list of holders.
    eng.BeginCreation();
    Z& zone = eng.CreateObject("zone").AddComponent<Z>();
    for (auto [id, position] : {std::pair{A, engine::Vector3(3, 1, 0)}, std::pair{B, engine::Vector3(9, 9, 9)}}) {
      engine::GameObject& holder = eng.CreateObject(Enums::HolderName(id));
      holder.transform.SetPosition(position);
      zone.zoneCards.push_back({id, engine::Ref<engine::GameObject>(holder)});
    }
    eng.EndCreation();
    eng.FlushStarts();
    CardBehaviour& top = Card();
    // The card's resting place differs from its holder's (9, 9, 9) on all three axes, so a result
    // measured from the holder instead of the card shows at once.
    top.TargetPosition = {2, 4, 1.5f};
    zone.AddTheCard(B, &top);
    return zone;
  }

  CardBehaviour& Card(engine::Transform* parent = nullptr) {
    return eng.CreateObject("card", parent).AddComponent<CardBehaviour>();
  }

  CardList Cards(int n, engine::Transform* parent = nullptr) {
    CardList out;
    for (int i = 0; i < n; ++i) out.emplace_back(Card(parent));
    return out;
  }

  void Step(float seconds) {
    // Runs whole frames of 1/60 s until at least the asked time has passed; 0.2 s takes about 12.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60) eng.Iterate(1.0f / 60);
  }
};

// [SECTION] Next position in a zone

template <class Z>
struct NextIn;
// The three Helper functions take the same arguments but differ in name, so each zone class gets
// its own specialisation. The general template has no body, which makes a zone without one fail to
// compile. Get is static, so its address can also be listed as a plain function pointer.
template <>
struct NextIn<PlayingZone> {
  static engine::Vector3 Get(Id id, Dir d, bool up) {
    return Helper::GetPositionInThePlayingZone(id, d, up, Contains::DistanceSortUnlockedCards,
                                               Contains::DistanceSortLockedCards);
  }
};
template <>
struct NextIn<HintZone> {
  static engine::Vector3 Get(Id id, Dir d, bool up) {
    return Helper::GetPositionInTheHintZone(id, d, up, Contains::DistanceSortUnlockedCards,
                                            Contains::DistanceSortLockedCards);
  }
};
template <>
struct NextIn<ResultZone> {
  static engine::Vector3 Get(Id id, Dir d, bool up) {
    return Helper::GetPositionInTheResultZone(id, d, up, Contains::DistanceSortUnlockedCards,
                                              Contains::DistanceSortLockedCards);
  }
};

template <class Z>
class HelperPositionTest : public HelperFixture, public ::testing::Test {};
using Zones = ::testing::Types<PlayingZone, HintZone, ResultZone>;
TYPED_TEST_SUITE(HelperPositionTest, Zones);

TYPED_TEST(HelperPositionTest, NextCardGoesOnTheEmptyHolderOrNextToTheTopCard) {
  // The fixture is a base that depends on TypeParam, so the call needs both this-> and the word
  // template to compile.
  this->template MakeTable<TypeParam>();
  // Direction and face must make no difference here: an empty holder gives its own position
  // without a step, and an id without a holder gives the zero vector.
  for (Dir d : {Dir::Up, Dir::Right, Dir::Left, Dir::Down, Dir::None}) {
    for (bool up : {false, true}) {
      ExpectNear(NextIn<TypeParam>::Get(A, d, up), {3, 1, 0}, "empty holder");
      ExpectNear(NextIn<TypeParam>::Get(M, d, up), Contains::Vector3Zero, "no such holder");
    }
  }
  struct Case {
    Dir direction;
    bool unlocked;
    engine::Vector3 expected;
  };
  // The step is 0.2 for a locked card and 0.5 for an unlocked one, so Down from y = 4 gives 3.8 or
  // 3.5. The flag passed in chooses the distance, not the top card, which is the same in all six
  // cases. Dir::None adds no step, and z stays at 1.5.
  const Case cases[] = {{Dir::Down, false, {2, 3.8f, 1.5f}}, {Dir::Down, true, {2, 3.5f, 1.5f}},
                        {Dir::Up, true, {2, 4.5f, 1.5f}},    {Dir::Right, false, {2.2f, 4, 1.5f}},
                        {Dir::Left, true, {1.5f, 4, 1.5f}},  {Dir::None, true, {2, 4, 1.5f}}};
  for (const Case& c : cases) {
    ExpectNear(NextIn<TypeParam>::Get(B, c.direction, c.unlocked), c.expected,
               "direction " + std::to_string(ToInt(c.direction)) + (c.unlocked ? " face up" : " face down"));
  }
}

// Also catches a zone of an earlier test's engine that can still be found. No arithmetic takes
// place, so the comparison can be exact.
TEST(HelperPosition, AMissingZoneGivesTheOrigin) {
  engine::Engine eng;
  for (auto next : {NextIn<PlayingZone>::Get, NextIn<HintZone>::Get, NextIn<ResultZone>::Get}) {
    EXPECT_EQ(next(A, Dir::Down, true), Contains::Vector3Zero);
  }
}

class HelperTest : public HelperFixture, public ::testing::Test {};

TEST_F(HelperTest, TheScaledVariantScalesOnlyUpwards) {
  MakeTable<PlayingZone>();
  // The 3.0 is the scale. Up multiplies the unlocked distance, 4 + 3 * 0.5 = 5.5, while Down keeps
  // it plain, 4 - 0.5 = 3.5.
  const auto next1 = [](Id id, Dir d) { return Helper::GetPositionInThePlayingZone1(id, d, 3.0f, true, 0.5f, 0.2f); };
  ExpectNear(next1(B, Dir::Up), {2, 5.5f, 1.5f}, "up");
  ExpectNear(next1(B, Dir::Down), {2, 3.5f, 1.5f}, "down");
  ExpectNear(next1(A, Dir::Up), {3, 1, 0}, "empty holder");
}

// [SECTION] Screen to world

TEST_F(HelperTest, ScreenPointsUseTheLiveMainCamera) {
  // The cached camera is static and outlives a test, so it is cleared to start from the case
  // without a camera.
  Helper::mainCamera.Reset();
  const engine::Vector3 centre{540, 960, 5};
  ExpectNear(Helper::GetPositionFromScreenPoint(centre), {0, 0, 0}, "no camera: the default view");
  // Screen y runs downwards, so (0, 0) is the top-left corner. With the centre at (540, 960) and a
  // half height of 10 units, the half width is 10 * 540 / 960 = 5.625. The z of the screen point,
  // 5 or 0, does not reach the result.
  ExpectNear(Helper::GetPositionFromScreenPoint({0, 0, 0}), {-5.625f, 10, 0}, "no camera: top-left");

  engine::GameObject& first = eng.CreateObject("camera");
  first.AddComponent<engine::Camera>();
  first.transform.SetPosition({1, 2, -10});
  ExpectNear(Helper::GetPositionFromScreenPoint(centre), {1, 2, 0}, "first camera");
  // The call itself filled the cache; nothing in the test assigned it.
  EXPECT_TRUE(Helper::mainCamera);

  // The scene that owned the cached camera is gone: the next use finds the new one.
  eng.Destroy(first);
  engine::GameObject& second = eng.CreateObject("camera");
  second.AddComponent<engine::Camera>();
  second.transform.SetPosition({-4, 3, -10});
  // Destroying the first camera empties the cached reference, and creating a second one does not
  // fill it. The next conversion does, and a leftover from the first camera would give (1, 2, 0).
  EXPECT_FALSE(Helper::mainCamera);
  ExpectNear(Helper::GetPositionFromScreenPoint(centre), {-4, 3, 0}, "second camera");
}

// [SECTION] SortCards

TEST_F(HelperTest, SortCardsPilesAllButTheLastAndFansThoseOut) {
  engine::GameObject& pile = eng.CreateObject("pile");
  const engine::Vector3 p{1, 2, 0};
  const CardList five = Cards(5, &pile.transform);

  Helper::SortCards(five, Dir::Right, p, 2, 0.5f);
  // With five cards and a limit of 2, the fan starts at index 3. Indices 0 to 2 lie on the pile at
  // p, index 3 is the fan's first card and so also at p, and index 4 is one step of 0.5 further.
  const engine::Vector3 expected[] = {p, p, p, p, p + engine::Vector3(0.5f, 0, 0)};
  for (size_t i = 0; i < five.size(); ++i)
    ExpectNear(five[i]->TargetPosition, expected[i], "target " + std::to_string(i));

  // The targets are set as soon as SortCards returns; the transforms need these frames to get
  // there.
  Step(0.2f);
  for (size_t i = 0; i < five.size(); ++i) {
    ExpectNear(five[i]->transform().position(), expected[i], "arrived " + std::to_string(i));
    EXPECT_EQ(five[i]->transform().parent(), &pile.transform) << "a plain move keeps the parent";
  }
}

TEST_F(HelperTest, SortCardsSteps) {
  const engine::Vector3 p{-1, 0.5f, 2};
  struct Case {
    Dir direction;
    int cards;
    int limit;
    std::vector<engine::Vector3> expected;
  };
  // The limit counts fanned cards from the end. A limit above the number of cards fans them all
  // from the first one, a limit of 0 leaves the whole row at p, and Dir::None gives a step of zero
  // whatever the limit.
  const Case cases[] = {
      {Dir::Up, 3, 3, {p, p + engine::Vector3(0, 0.5f, 0), p + engine::Vector3(0, 1, 0)}},
      {Dir::Left, 3, 2, {p, p, p + engine::Vector3(-0.5f, 0, 0)}},
      {Dir::Down, 2, 5, {p, p + engine::Vector3(0, -0.5f, 0)}},
      {Dir::None, 3, 3, {p, p, p}},
      {Dir::Right, 1, 2, {p}},
      {Dir::Right, 3, 0, {p, p, p}},
  };
  for (const Case& c : cases) {
    const CardList cards = Cards(c.cards);
    Helper::SortCards(cards, c.direction, p, c.limit, 0.5f);
    for (size_t i = 0; i < cards.size(); ++i) {
      ExpectNear(cards[i]->TargetPosition, c.expected[i],
                 "direction " + std::to_string(ToInt(c.direction)) + " card " + std::to_string(i));
    }
  }
}

TEST_F(HelperTest, SortCardsSkipsDestroyedCards) {
  CardList cards = Cards(3);
  eng.Destroy(cards[1]->gameObject());
  // The list now holds a destroyed card at index 1 and a null at index 3. Both still count towards
  // the four places, so the card at index 2 lands at 2 * 1.0 and does not move up.
  cards.emplace_back(nullptr);
  Helper::SortCards(cards, Dir::Right, {0, 0, 0}, 4, 1.0f);
  ExpectNear(cards[2]->TargetPosition, {2, 0, 0}, "a gap keeps the others' places");
}

// [SECTION] SortRandom

std::set<int> FrontPositions(int lastPerSuit, int inputSize) {
  std::set<int> front;
  for (int suit = 0; suit < 4; ++suit) {
    // Takes the last positions of each block of 13 within the first 52 cards. For 5 per suit these
    // are 8 to 12, 21 to 25, 34 to 38 and 47 to 51. An input of 30 keeps the first two groups, and
    // one of 104 gets nothing from its second half.
    for (int i = 13 - lastPerSuit; i < 13; ++i) {
      if (suit * 13 + i < inputSize) front.insert(suit * 13 + i);
    }
  }
  return front;
}

TEST_F(HelperTest, SortRandomPutsTheLevelsFrontGroupFirst) {
  struct Case {
    std::optional<int> level;
    int cards;
    std::set<int> front;
  };
  // Levels up to 15 bring five cards per suit to the front, 16 to 30 bring three, and from 31
  // there is no front group; no stored level counts as a low one. That case has to stay first,
  // because each pass ends by storing a level and the key is not removed again.
  const Case cases[] = {
      {std::nullopt, 52, FrontPositions(5, 52)},
      {15, 52, FrontPositions(5, 52)},
      {16, 52, FrontPositions(3, 52)},
      {30, 52, FrontPositions(3, 52)},
      {31, 52, {}},
      {10, 104, FrontPositions(5, 104)},
      {1, 30, FrontPositions(5, 30)},
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    const std::string what =
        "level " + (c.level ? std::to_string(*c.level) : "none") + ", " + std::to_string(c.cards) + " cards";
    if (c.level) eng.settings().SetInt("LevelTarget", *c.level);
    const CardList input = Cards(c.cards);
    // Maps each card to its place in the input, so the shuffled result can be checked as plain
    // numbers.
    std::map<const CardBehaviour*, int> position;
    for (size_t i = 0; i < input.size(); ++i) position[input[i].Get()] = static_cast<int>(i);
    const CardList before = input;

    const CardList result = Helper::SortRandom(input);

    EXPECT_EQ(input, before) << what << ": the input is not changed";
    ASSERT_EQ(result.size(), input.size()) << what;
    std::vector<int> order;
    for (const auto& card : result) order.push_back(position.at(card.Get()));
    // Sorted, the numbers must be 0, 1, 2 and so on, which shows that no card was lost or handed
    // out twice.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) {
      ASSERT_EQ(sorted[i], static_cast<int>(i)) << what << ": a permutation";
    }
    // The front group is compared as a set, since its members are fixed but their order is not.
    // With an empty group the split is at the start and all cards belong to the rest.
    const auto split = order.begin() + static_cast<std::ptrdiff_t>(c.front.size());
    EXPECT_EQ(std::set<int>(order.begin(), split), c.front) << what;
    // Both groups are shuffled, not kept in deal order (the seed is fixed, so this is no gamble).
    if (c.front.size() > 1) {
      EXPECT_FALSE(std::is_sorted(order.begin(), split)) << what << ": front shuffled";
    }
    if (order.end() - split > 1) {
      EXPECT_FALSE(std::is_sorted(split, order.end())) << what << ": rest shuffled";
    }
    eng.settings().SetInt("LevelTarget", 1);
  }
}

}  // namespace
