/*
 * Checks the pool that holds cards and effects between uses. Cards wait in one ordered list and
 * leave it by suit, thirteen at a time. Effects wait in a list per pool type and are copied from a
 * template when none is idle. The ReturnToPools component on an effect hands it back when its time
 * is up, when it is switched off or on a direct call, and one use must lead to one return
 * whichever comes first. Frames are run by hand, so each test decides how much time has passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/CardDataProperties.h"
#include "core/Contains.h"
#include "core/PoolSystem.h"
#include "core/ReturnToPools.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using Cards = std::vector<engine::Ref<CardBehaviour>>;
using Face = std::shared_ptr<CardDataProperties>;

constexpr float kFrame = 1.0f / 60.0f;
// The order matters: PoolFullDeck pools the suits in this sequence, and the index sums in the
// tests rely on clubs coming before hearts.
constexpr Enums::CardType kSuits[] = {Enums::CardType::Club, Enums::CardType::Heart, Enums::CardType::Diamond,
                                      Enums::CardType::Spade};
// Eight copies make 104 cards per suit and 416 in the full pool.
constexpr int kCopies = 8;

Face MakeFace(Enums::CardType suit, int value) {
  auto face = std::make_shared<CardDataProperties>();
  face->cardType = suit;
  // The number is cast without a check, so callers keep to 1 for the Ace up to 13 for the King.
  face->cardValue = static_cast<Enums::CardVariables>(value);
  return face;
}

// By default a copy has neither way of returning by itself; a test switches on the ones it is
// about.
struct EffectSettings {
  Enums::PoolType poolId = Enums::PoolType::Fireworks;
  bool onDisable = false;
  bool onTime = false;
  float duration = 1.0f;
  bool active = true;
};

engine::Prefab EffectTemplate(std::string name, EffectSettings settings) {
  // The settings are captured by value because the function runs whenever a copy is made, long
  // after EffectTemplate has returned.
  return {std::move(name), [settings](engine::GameObject& object) {
            auto& returner = object.AddComponent<ReturnToPools>();
            returner.poolId = settings.poolId;
            returner.IsOnDisable = settings.onDisable;
            returner.IsOnTime = settings.onTime;
            returner.duration = settings.duration;
            if (!settings.active) object.SetActive(false);
          }};
}

class PoolSystemTest : public ::testing::Test {
 protected:
  // As a scene makes it: the fields are set before its creation step runs.
  PoolSystem& MakePool(std::vector<PoolItem> items = {}, int quantity = 0) {
    engine.BeginCreation();
    auto& made = engine.CreateObject("PoolSystem").AddComponent<PoolSystem>();
    // The scene-load test needs a pool that outlives the scene it was made in.
    made.IsPersistence = true;
    made.poolItems = std::move(items);
    made.Quantity = quantity;
    engine.EndCreation();
    return made;
  }

  CardBehaviour& MakeCard(Face face) {
    auto& card = engine.CreateObject("Card").AddComponent<CardBehaviour>();
    card.Init(std::move(face));
    return card;
  }

  // 52 faces, suit by suit, Ace to King; each face `kCopies` times in a row, all pooled.
  Cards PoolFullDeck(PoolSystem& pool) {
    // The returned list has the same order as the pool, so a card's index can be worked out: 104
    // per suit before it, 8 per lower value, then the copy. Heart 3, copy 2 (counted from 0) is at
    // 104 + 16 + 2 = 122.
    Cards deck;
    for (Enums::CardType suit : kSuits) {
      for (int value = 1; value <= 13; ++value) {
        const Face face = MakeFace(suit, value);
        for (int copy = 0; copy < kCopies; ++copy) {
          CardBehaviour& card = MakeCard(face);
          pool.ReturnToPool(&card);
          deck.emplace_back(card);
        }
      }
    }
    return deck;
  }

  void Advance(float seconds) {
    // Rounds up to whole frames, so 0.71 s runs 43 of them, and at least about the asked time
    // passes.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.Iterate(kFrame);
  }

  // Gives the pool's own list, not a copy: it changes with each later take or return.
  std::vector<engine::Ref<engine::GameObject>>& Idle(PoolSystem& pool, Enums::PoolType type) {
    return pool.poolArray[ToInt(type)];
  }

  // The member has the same name as the namespace. Names such as engine::Ref still work in the
  // tests, because a name before :: is not looked up among variables.
  engine::Engine engine;
};

// [SECTION] Cards

TEST_F(PoolSystemTest, ReturningACardTwiceListsItOnceAtTheEndUnderThePool) {
  PoolSystem& pool = MakePool();
  CardBehaviour& a = MakeCard(MakeFace(Enums::CardType::Heart, 1));
  CardBehaviour& b = MakeCard(MakeFace(Enums::CardType::Heart, 2));
  CardBehaviour& gone = MakeCard(MakeFace(Enums::CardType::Heart, 3));
  // Any place but the origin will do; it shows that the pool resets the local position.
  a.transform().localPosition = {1.0f, 2.0f, 3.0f};

  pool.ReturnToPool(&a);
  pool.ReturnToPool(&b);
  // The second return moves the card to the end instead of listing it again, so the order changes
  // from a, b to b, a. The null and the destroyed card that follow leave no entry.
  pool.ReturnToPool(&a);
  pool.ReturnToPool(nullptr);
  engine.Destroy(gone.gameObject());
  pool.ReturnToPool(&gone);

  EXPECT_EQ(pool.ItemProperties, (Cards{engine::Ref<CardBehaviour>(b), engine::Ref<CardBehaviour>(a)}));
  EXPECT_EQ(a.transform().parent(), &pool.transform());
  EXPECT_EQ(a.transform().localPosition, Contains::Vector3Null);
}

TEST_F(PoolSystemTest, SuitRequestsTakeTheFirstThirteenOfTheSuitInPoolOrderUntilItRunsOut) {
  PoolSystem& pool = MakePool();
  const Cards deck = PoolFullDeck(pool);
  const std::size_t heartsStart = 13 * kCopies;  // clubs come first

  // Eight calls use up the eight copies of each heart. Call 2 (counted from 0) finds the Heart 3
  // at index 122, since calls 0 and 1 took the two copies before it.
  for (int call = 0; call < kCopies; ++call) {
    SCOPED_TRACE(call);
    const Cards hearts = pool.GetCardsColor(Enums::CardType::Heart);
    ASSERT_EQ(hearts.size(), 13u);
    for (int value = 1; value <= 13; ++value) {
      // The earlier calls took the earlier copies of each value.
      EXPECT_EQ(hearts[value - 1], deck[heartsStart + (value - 1) * kCopies + call]);
    }
    EXPECT_EQ(pool.ItemProperties.size(), deck.size() - 13u * (call + 1));
  }
  for (const auto& card : pool.ItemProperties) {
    EXPECT_NE(card->GetTypeCards(), Enums::CardType::Heart);
  }

  // A request that cannot be met returns nothing and leaves the pool exactly as it was.
  const Cards before = pool.ItemProperties;
  EXPECT_TRUE(pool.GetCardsColor(Enums::CardType::Heart).empty());
  EXPECT_EQ(pool.ItemProperties, before);
}

TEST_F(PoolSystemTest, SuitRequestNeverGivesAPartialSuitAndSkipsCardsThatAreGone) {
  PoolSystem& pool = MakePool();
  CardBehaviour& deadKing = MakeCard(MakeFace(Enums::CardType::Spade, 13));
  pool.ReturnToPool(&deadKing);
  for (int value = 1; value <= 12; ++value) pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Spade, value)));
  pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Spade, 1)));
  pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Club, 13)));
  // The king is destroyed while it is pooled, so its dead entry stays at the head of the list. The
  // live spades are then thirteen cards but twelve values, and the King of Clubs has the right
  // value in the wrong suit.
  engine.Destroy(deadKing.gameObject());

  const Cards before = pool.ItemProperties;
  EXPECT_TRUE(pool.GetCardsColor(Enums::CardType::Spade).empty()) << "twelve values, one of them twice";
  EXPECT_EQ(pool.ItemProperties, before);

  CardBehaviour& king = MakeCard(MakeFace(Enums::CardType::Spade, 13));
  pool.ReturnToPool(&king);
  // Now one card of each value is there. The result follows pool order, so the king returned last
  // comes last, and the second Ace stays behind.
  const Cards spades = pool.GetCardsColor(Enums::CardType::Spade);
  ASSERT_EQ(spades.size(), 13u);
  EXPECT_EQ(spades.back(), engine::Ref<CardBehaviour>(king));
  std::set<int> values;
  for (const auto& card : spades) values.insert(card->GetValue());
  EXPECT_EQ(values.size(), 13u);
}

TEST_F(PoolSystemTest, NoneRequestTakesEveryCardButOnlyFromThirteenOn) {
  PoolSystem& pool = MakePool();
  for (int value = 1; value <= 12; ++value) pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Club, value)));
  CardBehaviour& gone = MakeCard(MakeFace(Enums::CardType::Club, 13));
  pool.ReturnToPool(&gone);
  // Leaves thirteen entries but twelve live cards, one short of what a request needs.
  engine.Destroy(gone.gameObject());
  const Cards twelveAndGone = pool.ItemProperties;

  EXPECT_TRUE(pool.GetCardsColor(Enums::CardType::None).empty()) << "a card that is gone does not count";
  EXPECT_EQ(pool.ItemProperties, twelveAndGone);

  pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Heart, 1)));
  Cards live = pool.ItemProperties;
  // Builds the expected result: the twelve clubs and the Ace of Hearts in pool order, without the
  // dead entry. The request also clears that entry, which is why the pool ends up empty.
  std::erase_if(live, [](const engine::Ref<CardBehaviour>& card) { return !card; });
  EXPECT_EQ(pool.GetCardsColor(Enums::CardType::None), live);
  EXPECT_TRUE(pool.ItemProperties.empty());
}

TEST_F(PoolSystemTest, ClearCardsDestroysEveryPooledCardAndEmptiesThePool) {
  PoolSystem& pool = MakePool();
  for (int value = 1; value <= 3; ++value) pool.ReturnToPool(&MakeCard(MakeFace(Enums::CardType::Club, value)));
  const Cards pooled = pool.ItemProperties;
  // One entry is already dead when ClearCards runs; it must be passed over without an error in the
  // log.
  engine.Destroy(pooled[1]->gameObject());
  engine::LogCapture log;

  pool.ClearCards();

  EXPECT_TRUE(pool.ItemProperties.empty());
  for (const auto& card : pooled) {
    EXPECT_FALSE(card);
  }
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

TEST_F(PoolSystemTest, PooledCardsSurviveASceneLoad) {
  engine::Ref<CardBehaviour> pooled;
  engine::Ref<CardBehaviour> loose;
  engine.BootFirstScene(
      [&](engine::Engine&) {
        PoolSystem& pool = MakePool();
        pooled = MakeCard(MakeFace(Enums::CardType::Diamond, 5));
        loose = MakeCard(MakeFace(Enums::CardType::Diamond, 6));
        // Of two cards made in the same scene, this one becomes a child of the pool, and that is
        // what carries it through the load.
        pool.ReturnToPool(pooled);
      },
      "Boot");
  engine.RegisterScene("Next", [](engine::Engine&) {});

  ASSERT_TRUE(engine.LoadScene("Next"));
  // The check follows a frame, by which the old scene's objects must be gone.
  engine.Iterate(kFrame);

  EXPECT_FALSE(loose);
  ASSERT_TRUE(pooled);
  ASSERT_TRUE(PoolSystem::Instance());
  EXPECT_EQ(PoolSystem::Instance()->ItemProperties, Cards{pooled});
}

// [SECTION] Effects

TEST_F(PoolSystemTest, CreationStepListsEachCopyOnceSwitchedOffUnderThePool) {
  const EffectSettings burst{Enums::PoolType::PExploise, true, false, 1.0f, false};
  // An active template whose copies would hand themselves back from their own switch-off.
  const EffectSettings text{Enums::PoolType::TColorText, true, true, 0.5f, true};
  // Two templates share the type PExploise, so three copies of each make 6 idle bursts, plus 3
  // texts: 9 objects in all. The copies are listed template by template, which puts Burst at 0 to
  // 2 and Burst2 at 3 to 5.
  PoolSystem& pool = MakePool({{Enums::PoolType::PExploise, EffectTemplate("Burst", burst)},
                               {Enums::PoolType::TColorText, EffectTemplate("ScoreText", text)},
                               {Enums::PoolType::PExploise, EffectTemplate("Burst2", burst)}},
                              3);

  const auto check = [&] {
    const auto& bursts = Idle(pool, Enums::PoolType::PExploise);
    const auto& texts = Idle(pool, Enums::PoolType::TColorText);
    ASSERT_EQ(bursts.size(), 6u);
    ASSERT_EQ(texts.size(), 3u);
    std::set<engine::GameObject*> distinct;
    for (const auto* list : {&bursts, &texts}) {
      for (const auto& copy : *list) {
        ASSERT_TRUE(copy);
        distinct.insert(copy.Get());
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform.parent(), &pool.transform());
      }
    }
    EXPECT_EQ(distinct.size(), 9u);
    EXPECT_EQ(bursts[0]->name, "Burst");
    EXPECT_EQ(bursts[3]->name, "Burst2");
    EXPECT_EQ(texts[0]->name, "ScoreText");
  };
  check();
  Advance(1.0f);  // past the life time the active copies started with
  // A timer left over from creation would fire within this second, as the text's duration is 0.5,
  // and could list a copy a second time.
  check();
}

TEST_F(PoolSystemTest, GetFromPoolMakesACopyWhenNoneIsIdleAndHandsItOutAgainOnceReturned) {
  // A quantity of 0 prepares nothing, so the first request has to make its copy from the template.
  PoolSystem& pool = MakePool({{Enums::PoolType::Fireworks, EffectTemplate("Fireworks", {})}}, 0);

  engine::GameObject* made = pool.GetFromPool(Enums::PoolType::Fireworks);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Fireworks");
  EXPECT_EQ(made->transform.parent(), nullptr);
  EXPECT_TRUE(made->activeSelf());

  pool.ReturnToPool(Enums::PoolType::Fireworks, *made);
  pool.ReturnToPool(Enums::PoolType::Fireworks, *made);
  EXPECT_FALSE(made->activeSelf());
  EXPECT_EQ(made->transform.parent(), &pool.transform());
  EXPECT_EQ(Idle(pool, Enums::PoolType::Fireworks).size(), 1u) << "returned twice, listed once";

  // The same object comes back, so the idle copy was used and no second one was made.
  EXPECT_EQ(pool.GetFromPool(Enums::PoolType::Fireworks), made);
  EXPECT_TRUE(Idle(pool, Enums::PoolType::Fireworks).empty());
  EXPECT_EQ(pool.GetFromPool(Enums::PoolType::TColorText), nullptr) << "no template, nothing idle";
}

TEST_F(PoolSystemTest, GetFromPoolPassesOverIdleEffectsThatAreGone) {
  PoolSystem& pool = MakePool({{Enums::PoolType::PExploise, EffectTemplate("Burst", {})}}, 2);
  // A copy of the list, because GetFromPool changes the live one.
  const auto idle = Idle(pool, Enums::PoolType::PExploise);
  engine.Destroy(*idle[0]);
  // Counted after the destruction, so an equal count later means that no object was created.
  const int objects = engine.ObjectCount();

  EXPECT_EQ(pool.GetFromPool(Enums::PoolType::PExploise), idle[1].Get());
  EXPECT_EQ(engine.ObjectCount(), objects) << "no new copy while a live one is idle";
}

// [SECTION] ReturnToPools

TEST_F(PoolSystemTest, TimedReturnComesAfterItsDurationAndOutlivesTheGameRoutines) {
  EffectSettings timed;
  timed.onTime = true;
  PoolSystem& pool = MakePool({{Enums::PoolType::Fireworks, EffectTemplate("Fireworks", timed)}}, 1);
  engine::GameObject* effect = pool.GetFromPool(Enums::PoolType::Fireworks);
  ASSERT_NE(effect, nullptr);
  effect->SetActive(true);
  // Stops the routines that carry the game's tag; the return timer must not be among them, or the
  // effect would never come back.
  engine.scheduler.StopTag("GamePlaying");

  // The duration is 1 s: still on after 0.9 s, returned after 1.1 s.
  Advance(0.9f);
  EXPECT_TRUE(effect->activeSelf());
  Advance(0.2f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(effect->GetComponent<ReturnToPools>()->IsReturned);
  EXPECT_EQ(Idle(pool, Enums::PoolType::Fireworks).size(), 1u);
}

enum class Early { SwitchOff, DoReturn };
struct EarlyCase {
  Early early;
  bool reuse;
};

class EarlyReturn : public PoolSystemTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyReturn, IsTheOnlyReturnOfThatUseEvenWhenTheEffectIsReusedBeforeItsOldTime) {
  // With both ways switched on, an early return leaves a timer that could return the effect a
  // second time.
  EffectSettings both;
  both.onDisable = true;
  both.onTime = true;
  PoolSystem& pool = MakePool({{Enums::PoolType::Fireworks, EffectTemplate("Fireworks", both)}}, 1);
  engine::GameObject* effect = pool.GetFromPool(Enums::PoolType::Fireworks);
  ASSERT_NE(effect, nullptr);
  auto& returner = *effect->GetComponent<ReturnToPools>();
  effect->SetActive(true);
  // Half of the duration, so the timer is still running when the early return comes.
  Advance(0.5f);

  if (GetParam().early == Early::SwitchOff) {
    effect->SetActive(false);
  } else {
    returner.DoReturnToPools();
  }
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(returner.IsReturned);
  EXPECT_EQ(Idle(pool, Enums::PoolType::Fireworks).size(), 1u);
  EXPECT_EQ(engine.scheduler.Count(), 0) << "the return ended the timer of that use";

  if (!GetParam().reuse) {
    // Goes past the time of the first use, 1.5 s against 1.0 s, where a timer still alive would
    // add a second entry.
    Advance(1.0f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(Idle(pool, Enums::PoolType::Fireworks).size(), 1u);
    return;
  }
  // The pool holds a single copy, so the next use gets the same object that the first timer
  // belonged to.
  ASSERT_EQ(pool.GetFromPool(Enums::PoolType::Fireworks), effect);
  effect->SetActive(true);
  // The first use would have ended at 0.5 + 0.7 = 1.2 s, past its 1 s, while the second is 0.7 s
  // old. The next 0.4 s bring the second to 1.1 s and its own return.
  Advance(0.7f);  // past the first use's time, short of the second's
  EXPECT_TRUE(effect->activeSelf()) << "an old timer pulled the effect out of its new use";
  EXPECT_TRUE(Idle(pool, Enums::PoolType::Fireworks).empty());
  Advance(0.4f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(Idle(pool, Enums::PoolType::Fireworks).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PoolSystemTest, EarlyReturn,
                         ::testing::Values(EarlyCase{Early::SwitchOff, false}, EarlyCase{Early::SwitchOff, true},
                                           EarlyCase{Early::DoReturn, false}, EarlyCase{Early::DoReturn, true}),
                         [](const ::testing::TestParamInfo<EarlyCase>& info) {
                           // Test names must be unique and made of plain letters and digits, so
                           // each name joins the way of return with what follows it.
                           return std::string(info.param.early == Early::SwitchOff ? "SwitchOff" : "DoReturn") +
                                  (info.param.reuse ? "ThenReused" : "ThenIdle");
                         });

TEST_F(PoolSystemTest, AnEffectDestroyedInUseIsNotHandedBack) {
  EffectSettings both;
  both.onDisable = true;
  both.onTime = true;
  PoolSystem& pool = MakePool({{Enums::PoolType::Fireworks, EffectTemplate("Fireworks", both)}}, 1);
  engine::GameObject& scene = engine.CreateObject("GamePlay");
  engine::GameObject* effect = pool.GetFromPool(Enums::PoolType::Fireworks);
  ASSERT_NE(effect, nullptr);
  const engine::Ref<engine::GameObject> used(effect);
  // As a child of the scene object, the effect is destroyed with it, while it is on and its timer
  // is running.
  effect->transform.SetParent(&scene.transform);
  effect->SetActive(true);
  engine::LogCapture log;

  engine.Destroy(scene);
  // Runs past the 1 s duration, so a timer that survived the effect would show as an idle entry or
  // an error line.
  Advance(1.5f);

  EXPECT_FALSE(used);
  EXPECT_TRUE(Idle(pool, Enums::PoolType::Fireworks).empty());
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
  // Nothing is idle now, so the pool has to make a new copy from the template.
  engine::GameObject* next = pool.GetFromPool(Enums::PoolType::Fireworks);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsAlive());
}

}  // namespace
