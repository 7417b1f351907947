/*
 * Checks when overlapping 2D colliders report a trigger contact, and to whom. The fixture boots a
 * scene with a trigger circle and a solid box, each with a log of the tags it met; a test moves
 * the coin, runs one frame and reads the logs. Contacts are delivered while a frame runs, so a
 * change of position needs an Iterate before its effect can be checked. The last test asks the
 * colliders directly and runs no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ContactLog : public engine::Component {
 public:
  std::vector<std::string> tags;
  bool destroyOnContact = false;

 protected:
  void OnTriggerEnter2D(engine::GameObject& other) override {
    tags.push_back(other.tag);
    // The object ends while the engine is still delivering contacts. The log belongs to it, so
    // coinLog must not be read after that frame.
    if (destroyOnContact) GetEngine().Destroy(gameObject());
  }
};

// A flying coin (a trigger circle) and the coin counter (a box tagged "Coins").
class TriggerContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          coin = &e.CreateObject("Coin");
          coin->tag = "Flying";
          auto& circle = coin->AddComponent<engine::Collider2D>();
          circle.shape = engine::ColliderShape::Circle;
          circle.radius = 0.5f;
          circle.isTrigger = true;
          coinLog = &coin->AddComponent<ContactLog>();
          counter = &e.CreateObject("Counter");
          counter->tag = "Coins";
          counter->transform.localPosition = {5, 5, 0};
          counter->AddComponent<engine::Collider2D>().size = {2, 1};
          counterLog = &counter->AddComponent<ContactLog>();
        },
        "Test");
  }

  void MoveCoin(engine::Vector3 to) {
    coin->transform.localPosition = to;
    eng.Iterate(kFrame);
  }

  engine::Engine eng;
  engine::GameObject* coin = nullptr;
  engine::GameObject* counter = nullptr;
  ContactLog* coinLog = nullptr;
  ContactLog* counterLog = nullptr;
};

TEST_F(TriggerContacts, DeliveredOnceToBothSidesWithTheOthersTag) {
  MoveCoin({0, 0, 0});
  EXPECT_TRUE(coinLog->tags.empty());
  MoveCoin({4.0f, 4.8f, 0});  // box reaches x 4..6, circle x 3.5..4.5
  MoveCoin({4.5f, 5.0f, 0});
  MoveCoin({5.0f, 5.0f, 0});
  EXPECT_EQ(coinLog->tags, (std::vector<std::string>{"Coins"}));
  EXPECT_EQ(counterLog->tags, (std::vector<std::string>{"Flying"}));
}

TEST_F(TriggerContacts, AgainOnlyAfterSeparatingOrBeingSwitchedOff) {
  MoveCoin({5, 5, 0});
  MoveCoin({0, 0, 0});
  MoveCoin({5, 5, 0});
  EXPECT_EQ(coinLog->tags.size(), 2u);
  // The coin stays where it is: a frame spent inactive ends the contact, and the next active frame
  // reports it as a new one.
  coin->SetActive(false);
  eng.Iterate(kFrame);
  coin->SetActive(true);
  eng.Iterate(kFrame);
  EXPECT_EQ(coinLog->tags.size(), 3u);
}

TEST_F(TriggerContacts, TwoSolidCollidersNeverMeet) {
  // The counter's box is solid from the start, so this leaves the pair without a trigger.
  coin->GetComponent<engine::Collider2D>()->isTrigger = false;
  MoveCoin({5, 5, 0});
  EXPECT_TRUE(coinLog->tags.empty());
  EXPECT_TRUE(counterLog->tags.empty());
}

TEST_F(TriggerContacts, AReceiverThatDestroysItselfIsSafe) {
  coinLog->destroyOnContact = true;
  MoveCoin({5, 5, 0});
  EXPECT_EQ(eng.Find("Coin"), nullptr);
  // The other side still hears of the contact only while its partner lives.
  EXPECT_TRUE(counterLog->tags.empty());
  eng.Iterate(kFrame);
}

TEST(TriggerShapes, OverlapTable) {
  engine::Engine eng;
  struct Case {
    engine::ColliderShape a, b;
    float dx;
    bool overlaps;
  };
  using S = engine::ColliderShape;
  // With default sizes each shape reaches 0.5 from its centre along x, so two of them touch at a
  // distance of 1: 0.99 overlaps and 1.01 does not.
  const Case cases[] = {{S::Box, S::Box, 0.99f, true},       {S::Box, S::Box, 1.01f, false},
                        {S::Circle, S::Circle, 0.99f, true}, {S::Circle, S::Circle, 1.01f, false},
                        {S::Box, S::Circle, 0.99f, true},    {S::Box, S::Circle, 1.01f, false}};
  for (const Case& c : cases) {
    auto& a = eng.CreateObject("A").AddComponent<engine::Collider2D>();
    auto& b = eng.CreateObject("B").AddComponent<engine::Collider2D>();
    a.shape = c.a;
    b.shape = c.b;
    b.transform().localPosition = {c.dx, 0, 0};
    // Asked from both sides, since box against circle and circle against box must agree.
    EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.dx;
    EXPECT_EQ(b.Overlaps(a), c.overlaps) << c.dx;
  }
}

}  // namespace
