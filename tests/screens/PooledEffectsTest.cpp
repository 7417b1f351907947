// The pooled effect templates of the first scene as the card rules use them: taken from the
// pool, placed, shown, switched on; they animate and go back by themselves, fully reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PoolSystem.h"
#include "engine/AudioBackend.h"
#include "engine/Fades.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TextMesh.h"
#include "screens/TScoreDisplay.h"
#include "support/GameHarness.h"

namespace {

using Pool = Enums::PoolType;

// Fixture over a running game with its real pool. A test takes an effect, places it and switches
// it on, then mostly just lets time pass: the way back to the pool is the effect's own work. Each
// test gets a new fixture and so a new harness, which keeps one test's takes out of another's
// counts.
class PooledEffectsTest : public ::testing::Test {
 protected:
  // Two frames go by so that the first scene, and with it the pool, is up before a test asks for
  // PoolSystem::Instance().
  void SetUp() override { game.Frames(2); }

  // Places the effect but leaves it as the pool gave it; the caller sets what it shows and then
  // switches it on.
  engine::GameObject& Take(Pool kind, engine::Vector3 at) {
    engine::GameObject* effect = PoolSystem::Instance()->GetFromPool(kind);
    EXPECT_NE(effect, nullptr);
    effect->transform.SetPosition(at);
    return *effect;
  }
  // Both halves matter: an effect that is merely hidden but still hangs elsewhere in the scene has
  // not gone back to the pool.
  static bool IsIdle(const engine::GameObject& effect) {
    return !effect.activeSelf() && effect.transform.parent() == &PoolSystem::Instance()->transform();
  }
  // Counts the entries of the kind's list that still refer to an object; empty entries are passed
  // over.
  static int IdleCount(Pool kind) {
    int idle = 0;
    for (const auto& entry : PoolSystem::Instance()->poolArray[ToInt(kind)]) idle += entry ? 1 : 0;
    return idle;
  }

  testing_support::GameHarness game;
};

TEST_F(PooledEffectsTest, ScorePopupRisesFadesAndComesBackReset) {
  const int idleBefore = IdleCount(Pool::TColorText);
  engine::GameObject& popup = Take(Pool::TColorText, {1.0f, 2.0f, 0.0f});
  auto* display = popup.GetComponent<TScoreDisplay>();
  ASSERT_NE(display, nullptr);
  ASSERT_FALSE(display->meshDisplay.empty());
  display->Show("+5");
  popup.SetActive(true);
  engine::TextMesh& face = *display->meshDisplay.front();
  EXPECT_EQ(face.text, "+5");
  EXPECT_TRUE(face.bold);
  EXPECT_GE(face.characterSize, 0.5f) << "readable over a card";
  EXPECT_GT(face.sortingOrder, 0) << "drawn above the cards";
  // The height is read from the text's face, not from the pop-up's root: the face rises inside the
  // pop-up while the root keeps the place the caller gave it.
  const float startY = face.transform().position().y;
  EXPECT_NEAR(engine::GetAlpha(face.gameObject()), 1.0f, 1e-3f);

  game.Step(0.7f);
  EXPECT_GT(face.transform().position().y, startY + 0.5f) << "it rises";
  EXPECT_LT(engine::GetAlpha(face.gameObject()), 0.9f) << "and fades";
  EXPECT_FLOAT_EQ(popup.transform.position().x, 1.0f) << "the caller's placement stays";

  // 0.7 s and 0.5 s make 1.2 s since the switch-on, past the life of about a second.
  game.Step(0.5f);
  EXPECT_TRUE(IsIdle(popup)) << "back in the pool after about a second";
  EXPECT_EQ(IdleCount(Pool::TColorText), idleBefore);

  // The next use starts from the first pose: low, opaque, with the new text.
  engine::GameObject& again = Take(Pool::TColorText, {-1.0f, 0.0f, 0.0f});
  again.GetComponent<TScoreDisplay>()->Show("-13");
  again.SetActive(true);
  engine::TextMesh& face2 = *again.GetComponent<TScoreDisplay>()->meshDisplay.front();
  EXPECT_EQ(face2.text, "-13");
  EXPECT_NEAR(engine::GetAlpha(face2.gameObject()), 1.0f, 1e-3f);
  // The pop-up was placed at y = 0, so a face still raised from an earlier use would stand more
  // than 0.5 too high here.
  EXPECT_NEAR(face2.transform().position().y, 0.0f, 0.05f);
}

TEST_F(PooledEffectsTest, SparkleBurstsAtItsPlaceAndReturnsEmpty) {
  engine::GameObject& sparkle = Take(Pool::PExploise, {2.0f, -1.0f, 0.0f});
  sparkle.SetActive(true);
  game.Frames(2);
  auto* particles = sparkle.GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_GT(particles->particleCount(), 10);
  game.Step(1.0f);
  EXPECT_TRUE(IsIdle(sparkle));
  EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(PooledEffectsTest, FireworksBurstSeveralTimesWithTheirBangsThenReturn) {
  // The recorder goes in before the effect is switched on, so that the first bang is caught as
  // well.
  auto recorder = std::make_shared<engine::RecordingAudioBackend>();
  engine::AudioBackend::Install(recorder);
  engine::GameObject& fireworks = Take(Pool::Fireworks, {0.0f, 0.0f, 0.0f});
  fireworks.SetActive(true);
  int mostLive = 0;
  int burstsSeen = 0;
  // Looks at each of 180 frames, because bursts come and go and one look could fall between them.
  // The two maxima are kept apart and may come from different frames.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    game.Frames(1);
    std::vector<engine::ParticleSystem*> shells;
    fireworks.GetComponentsInChildren(shells);
    int live = 0;
    int bursting = 0;
    for (auto* shell : shells) {
      live += shell->particleCount();
      bursting += shell->particleCount() > 0 ? 1 : 0;
    }
    mostLive = std::max(mostLive, live);
    burstsSeen = std::max(burstsSeen, bursting);
  }
  EXPECT_GT(mostLive, 40);
  EXPECT_GE(burstsSeen, 2) << "bursts overlap over the table";
  EXPECT_GE(recorder->RequestsOf(engine::AudioRequestKind::OneShot).size(), 5u) << "every burst bangs";
  game.Step(1.0f);
  EXPECT_TRUE(IsIdle(fireworks));
  // The backend is installed for the whole process, not for this game, so the recorder is taken
  // out before the next test.
  engine::AudioBackend::Install(nullptr);
}

TEST_F(PooledEffectsTest, AnEffectSwitchedOffEarlyIsListedOnceAndItsOldTimerIsVoid) {
  const int idle = IdleCount(Pool::TColorText);
  engine::GameObject& popup = Take(Pool::TColorText, {});
  popup.SetActive(true);
  game.Step(0.5f);
  popup.SetActive(false);  // handed back early
  EXPECT_EQ(IdleCount(Pool::TColorText), idle);
  // The pool hands out its oldest idle pop-up first; the others wait their turn again.
  std::vector<engine::GameObject*> others;
  engine::GameObject* taken = nullptr;
  // With three idle pop-ups the early one sits last: two takes give the others and the third gives
  // it. The bound of idle takes is therefore just enough.
  for (int i = 0; i < idle && taken != &popup; ++i) {
    taken = &Take(Pool::TColorText, {});
    if (taken != &popup) others.push_back(taken);
  }
  ASSERT_EQ(taken, &popup) << "the pop-up handed back early is idle again";
  // The others were never switched on here, so no timer of theirs would bring them back.
  for (engine::GameObject* other : others) PoolSystem::Instance()->ReturnToPool(Pool::TColorText, *other);
  engine::GameObject& reused = *taken;
  reused.SetActive(true);
  // The first use had run 0.5 s, so its timer would now stand at 1.2 s, while the new use has run
  // only 0.7 s.
  game.Step(0.7f);  // the first use's timer would have fired here
  EXPECT_TRUE(reused.activeSelf()) << "only the new use's timer counts";
  game.Step(0.5f);
  EXPECT_TRUE(IsIdle(reused));
  // A pop-up listed twice would make this count one too high.
  EXPECT_EQ(IdleCount(Pool::TColorText), idle);
}

}  // namespace
