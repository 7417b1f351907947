// The self-running effects: lifetimes on game time, the particle sound, the random pick, the
// two rotations, the camera-filling background and the delayed switch-off.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundSystems.h"
#include "engine/Animator.h"
#include "engine/AudioBackend.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Picture.h"
#include "engine/SpriteRenderer.h"
#include "screens/BackgroundBehaviours.h"
#include "screens/CameraFull.h"
#include "screens/DisableOnEnable.h"
#include "screens/EffectWin.h"
#include "screens/ParticlesSoundsPlay.h"
#include "screens/RandomOnEnable.h"
#include "screens/RotationOnEnable.h"
#include "screens/TextActive.h"
#include "support/TestClips.h"

namespace {

// Each test builds a small scene on a bare engine, steps it in sixtieths of a second and reads the
// components' public fields back. EffectsTest holds the engine and the stepping; one derived
// fixture adds a recording audio backend and a particle system moved by hand, another makes
// sprites of a chosen pixel size. Results depend on the number of frames run, not on the speed of
// the machine. Where a component acts on being enabled, the test switches its object off first,
// fills in the fields and then switches it on.
constexpr float kFrame = 1.0f / 60.0f;

class EffectsTest : public ::testing::Test {
 protected:
  // Hands the engine the same step each time. A pause is made through eng.time.timeScale instead,
  // so frames go on running while game time stands still.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) eng.Iterate(kFrame);
  }
  // Rounds to the nearest frame, as the division can land just under a whole number and a plain
  // cast would lose a frame: 0.9 s is 54 frames, 0.2 s is 12.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Built anew for each test along with the fixture, so objects and changed settings such as
  // timeScale do not carry over.
  engine::Engine eng;
};

// [SECTION] Lifetimes

TEST_F(EffectsTest, HidingTextRunsAFreshSecondEachTimeItIsShown) {
  engine::GameObject& notice = eng.CreateObject("Notice");
  TextActive& text = notice.AddComponent<TextActive>();
  notice.transform.localPosition = {1.0f, 2.0f, 0.0f};
  // The checks fall at 0.9 s and 1.1 s, a tenth of a second either side of the limit, so they do
  // not hang on the exact frame on which the notice ends.
  Seconds(0.9f);
  EXPECT_TRUE(notice.activeSelf());
  Seconds(0.2f);
  ASSERT_FALSE(notice.activeSelf()) << "past its second the notice hides itself";
  // The timer is already back at zero while the object is hidden, which is what gives the next
  // showing a full second.
  EXPECT_EQ(text.time, 0.0f);
  EXPECT_FLOAT_EQ(notice.transform.localPosition.y, 2.0f) << "a notice does not rise";

  Seconds(3.0f);  // hidden time does not count
  notice.SetActive(true);
  Seconds(0.9f);
  EXPECT_TRUE(notice.activeSelf()) << "shown again, it gets a whole new second";
  Seconds(0.2f);
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(EffectsTest, RisingTextClimbsAUnitAndIsDestroyed) {
  engine::GameObject& parent = eng.CreateObject("Parent");
  // Were the rise added to the local position, the doubled parent would turn half a unit into a
  // whole one and the check at half a second would read 1.0.
  parent.transform.localScale = {2.0f, 2.0f, 1.0f};  // the rise is in world units
  engine::GameObject& object = eng.CreateObject("Rising", &parent.transform);
  // This field separates the two behaviours: left at its default the notice above stays put and
  // hides, at 1 the text climbs and is destroyed.
  object.AddComponent<TextActive>().count = 1;
  // Tests false once the object is destroyed. The plain reference must not be used after that
  // point.
  const engine::Ref<engine::GameObject> rising(object);
  Seconds(0.5f);
  ASSERT_TRUE(rising);
  // The tolerance is a little more than one frame of climb, 1/60 or about 0.017.
  EXPECT_NEAR(rising->transform.position().y, 0.5f, 0.02f);
  Seconds(0.55f);
  EXPECT_FALSE(rising) << "a rising text is destroyed at the end of its second";
}

TEST_F(EffectsTest, LifetimesStandStillWhileTheGameIsPaused) {
  engine::GameObject& notice = eng.CreateObject("Notice");
  notice.AddComponent<TextActive>();
  // Held through a Ref because the star will be destroyed; the notice is merely hidden, so a plain
  // reference to it stays valid.
  const engine::Ref<engine::GameObject> star(eng.CreateObject("Star"));
  star->AddComponent<EffectWin>();
  // Two seconds are run at time scale 0, twice either lifetime. That both objects last a further
  // 0.9 s afterwards shows that none of the paused time was counted.
  eng.time.timeScale = 0.0f;
  Seconds(2.0f);
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_TRUE(star);
  eng.time.timeScale = 1.0f;
  Seconds(0.9f);
  EXPECT_TRUE(star);
  Seconds(0.2f);
  EXPECT_FALSE(star) << "a win effect is destroyed after one second of game time";
  EXPECT_FALSE(notice.activeSelf());
}

// [SECTION] Particle sounds

class ParticlesSoundsPlayTest : public EffectsTest {
 protected:
  void SetUp() override {
    engine::AudioBackend::Install(recorder);
    eng.BeginCreation();
    SoundSystems& sound = eng.CreateObject("SoundSystems").AddComponent<SoundSystems>();
    for (Enums::SoundIndex index : kBangs) {
      sound.soundItems.push_back({index, testing_support::SineClip(std::to_string(ToInt(index)), 0.1)});
    }
    eng.EndCreation();
    NewEffect();
  }
  void TearDown() override { engine::AudioBackend::Install(nullptr); }

  // A fresh effect, before its first frame.
  void NewEffect() {
    if (particles) eng.Destroy(particles->gameObject());
    engine::GameObject& object = eng.CreateObject("Fireworks");
    object.SetActive(false);  // set up before it wakes, so it does not play on its own
    particles = &object.AddComponent<engine::ParticleSystem>();
    particles->playOnEnable = false;
    particles->lifetimeMin = particles->lifetimeMax = 100.0f;  // only the test changes the count
    particles->maxParticles = 1000;
    player = &object.AddComponent<ParticlesSoundsPlay>();
    player->particle = *particles;
    player->soundIndex = {kBangs.begin(), kBangs.end()};
    object.SetActive(true);
  }

  // Each frame the live count becomes the next value.
  void RunCounts(const std::vector<int>& counts) {
    for (int count : counts) {
      // The count is lowered by clearing and emitting afresh. Going from 60 to 30 is Clear, then
      // Emit(30), both before the frame runs, so the player sees 60 and then 30 but not the 0
      // between them.
      if (count < particles->particleCount()) particles->Clear();
      particles->Emit(count - particles->particleCount());
      Frames(1);
    }
  }
  // Counts the one-shot requests since the last ClearRequests.
  int Bangs() const { return static_cast<int>(recorder->RequestsOf(engine::AudioRequestKind::OneShot).size()); }

  // SetUp uses this list twice, to register a clip for each index and to fill the player's
  // choices, so whichever index is picked has a clip.
  static constexpr std::array<Enums::SoundIndex, 3> kBangs = {Enums::SoundIndex::FireworksExploseI,
                                                              Enums::SoundIndex::FireowrksExploseII,
                                                              Enums::SoundIndex::FireowrksExploseIII};
  std::shared_ptr<engine::RecordingAudioBackend> recorder = std::make_shared<engine::RecordingAudioBackend>();
  engine::ParticleSystem* particles = nullptr;
  ParticlesSoundsPlay* player = nullptr;
};

TEST_F(ParticlesSoundsPlayTest, EachFrameOfGrowthPlaysOneSound) {
  struct Case {
    std::vector<int> counts;
    int sounds;
    const char* why;
  };
  const Case cases[] = {
      {{20, 40, 60}, 3, "a burst growing over three frames plays three sounds"},
      {{8, 20, 40, 60}, 3, "8 does not pass the starting 10"},
      {{10}, 0, "equal to the starting count is no growth"},
      {{60, 30, 30}, 1, "a fall or a standstill plays nothing"},
      {{60, 30, 31}, 2, "growth after a fall counts from the fallen count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NewEffect();
    recorder->ClearRequests();
    RunCounts(c.counts);
    EXPECT_EQ(Bangs(), c.sounds);
  }
}

TEST_F(ParticlesSoundsPlayTest, OnlyTheFirstFrameComparesWithTenNotTheNextUseOfAPooledEffect) {
  RunCounts({20, 0});
  ASSERT_EQ(Bangs(), 1);
  particles->gameObject().SetActive(false);  // back to the pool
  particles->gameObject().SetActive(true);   // and out again
  recorder->ClearRequests();
  RunCounts({5});
  EXPECT_EQ(Bangs(), 1) << "5 live particles grow on the 0 kept from the last frame";
}

TEST_F(ParticlesSoundsPlayTest, WithoutSoundsOrParticlesNothingPlays) {
  // Both halves keep the count growing, 20, 40 and then 60, 80, so the silence can come only from
  // the empty list or the dropped reference.
  player->soundIndex.clear();
  RunCounts({20, 40});
  EXPECT_EQ(Bangs(), 0);
  player->soundIndex = {Enums::SoundIndex::FireworksExploseI};
  // Drops the player's reference alone; the system lives on and RunCounts still emits into it.
  player->particle.Reset();
  RunCounts({60, 80});
  EXPECT_EQ(Bangs(), 0);
}

// [SECTION] Random decoration

TEST_F(EffectsTest, RandomOnEnableShowsExactlyOneOfItsList) {
  engine::GameObject& holder = eng.CreateObject("Decorations");
  // Switched off before the component is added, so the first pick waits until the list is filled.
  holder.SetActive(false);
  RandomOnEnable& random = holder.AddComponent<RandomOnEnable>();
  std::vector<engine::GameObject*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(&eng.CreateObject("Item" + std::to_string(i)));
    random.transforms.emplace_back(*items.back());
  }
  std::vector<int> shown(items.size(), 0);
  // If the three are equally likely, one given item is missed in all 40 rounds with a chance of
  // (2/3)^40, about one in ten million, so the check below does not fail by bad luck in practice.
  for (int round = 0; round < 40; ++round) {
    holder.SetActive(true);
    int active = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      active += items[i]->activeSelf() ? 1 : 0;
      shown[i] += items[i]->activeSelf() ? 1 : 0;
    }
    // A count of exactly one also means that the choice of the round before was hidden again.
    ASSERT_EQ(active, 1) << "round " << round;
    holder.SetActive(false);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_GT(shown[i], 0) << "item " << i << " was never chosen";
  }
}

TEST_F(EffectsTest, RandomOnEnableWithAnEmptyOrDeadListDoesNothing) {
  engine::GameObject& empty = eng.CreateObject("Empty");
  empty.SetActive(false);
  empty.AddComponent<RandomOnEnable>();
  empty.SetActive(true);

  engine::GameObject& holder = eng.CreateObject("Holder");
  holder.SetActive(false);
  engine::GameObject& gone = eng.CreateObject("Gone");
  holder.AddComponent<RandomOnEnable>().transforms.emplace_back(gone);
  // The list still has one entry, but its object is destroyed before the holder is enabled, so the
  // pick can only land on a dead reference.
  eng.Destroy(gone);
  holder.SetActive(true);
  Frames(1);
  EXPECT_TRUE(empty.activeSelf());
  EXPECT_TRUE(holder.activeSelf());
}

// [SECTION] Rotations

TEST_F(EffectsTest, RotationsTurnByTheirOffsetEveryPhysicsStep) {
  // With one physics step a frame, ten frames turn the disc by 10 × 0.5 = 5 degrees.
  eng.time.fixedDeltaTime = kFrame;  // one physics step a frame
  engine::GameObject& parent = eng.CreateObject("Turned");
  parent.transform.localEulerAngles = {0.0f, 0.0f, 30.0f};
  engine::GameObject& disc = eng.CreateObject("Disc", &parent.transform);
  disc.transform.localEulerAngles = {15.0f, 25.0f, 0.0f};
  RotationOnEnable& rotation = eng.CreateObject("Rotation").AddComponent<RotationOnEnable>();
  rotation.transformRotate = disc;
  rotation.rotateOffset = 0.5f;

  engine::GameObject& planet = eng.CreateObject("Planet", &parent.transform);
  planet.transform.localEulerAngles = {10.0f, 20.0f, 5.0f};
  BackgroundBehaviours& background = eng.CreateObject("Background").AddComponent<BackgroundBehaviours>();
  background.planet = planet;
  EXPECT_FLOAT_EQ(background.rotateOffset, 0.01f);

  Frames(10);
  EXPECT_NEAR(rotation.rotate.z, 5.0f, 1e-4f);
  // Under a parent turned by 30 degrees, a world angle of 5 needs a local one of -25, so writing
  // rotate.z to the local angle would fail here.
  EXPECT_NEAR(disc.transform.RotationZ(), 5.0f, 1e-4f) << "the world angle is rotate.z, whatever the parent";
  EXPECT_EQ(disc.transform.localEulerAngles.x, 0.0f) << "x and y come from rotate";
  EXPECT_EQ(disc.transform.localEulerAngles.y, 0.0f);
  // The planet adds to the angle it had: 30 from the parent, 5 of its own and 10 × 0.01 from the
  // steps.
  EXPECT_NEAR(planet.transform.RotationZ(), 35.0f + 0.1f, 1e-4f);
  EXPECT_EQ(planet.transform.localEulerAngles.x, 10.0f) << "the planet keeps its x and y";

  eng.time.timeScale = 0.0f;
  Frames(10);
  EXPECT_NEAR(rotation.rotate.z, 5.0f, 1e-4f) << "no physics steps while paused";
}

// [SECTION] Camera-filling background

class CameraFullTest : public EffectsTest {
 protected:
  // A picture of width × height pixels at 100 pixels a unit.
  static engine::SpriteRef SpriteOf(int width, int height) {
    auto picture = std::make_shared<engine::Picture>();
    picture->width = width;
    picture->height = height;
    // A size of 0 × 0 leaves the pixel list empty, which the unsized case below relies on.
    picture->pixels.assign(static_cast<size_t>(width * height), 0xffffffffu);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->picture = picture;
    return sprite;
  }
};

TEST_F(CameraFullTest, ScalesTheSpriteToCoverTheView) {
  struct Case {
    float orthographicSize;
    int width, height;
    engine::Vector3 startScale;
    engine::Vector3 scale;
  };
  // The view is twice orthographicSize high, and 9/16 of that wide in these numbers. At size 10 it
  // is 20 by 11.25 units; a sprite of 200 × 400 pixels is 2 by 4 units, so the scale is 5.625 by
  // 5. Each axis is fitted separately and z is kept.
  const Case cases[] = {
      {5.0f, 100, 100, {1.0f, 1.0f, 1.0f}, {5.625f, 10.0f, 1.0f}},
      {10.0f, 200, 400, {1.0f, 1.0f, 3.0f}, {5.625f, 5.0f, 3.0f}},
      // A template that was not at scale 1 still ends up covering the view.
      {5.0f, 100, 100, {2.0f, 0.5f, 1.0f}, {5.625f, 10.0f, 1.0f}},
  };
  engine::Camera& camera = eng.CreateObject("Main Camera").AddComponent<engine::Camera>();
  camera.gameObject().tag = "MainCamera";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orthographicSize);
    camera.orthographicSize = c.orthographicSize;
    engine::GameObject& back = eng.CreateObject("Background");
    back.transform.localScale = c.startScale;
    back.AddComponent<engine::SpriteRenderer>().sprite = SpriteOf(c.width, c.height);
    back.AddComponent<CameraFull>();
    Frames(1);
    EXPECT_NEAR(back.transform.localScale.x, c.scale.x, 1e-4f);
    EXPECT_NEAR(back.transform.localScale.y, c.scale.y, 1e-4f);
    EXPECT_EQ(back.transform.localScale.z, c.scale.z);
    // A view only 2 units high would call for a y scale of 2 in the first case, so an unchanged 10
    // shows that the fit is not repeated.
    camera.orthographicSize = 1.0f;
    Frames(1);
    EXPECT_NEAR(back.transform.localScale.y, c.scale.y, 1e-4f) << "only at start";
    eng.Destroy(back);
  }
}

TEST_F(CameraFullTest, WithoutASizedSpriteTheScaleStays) {
  // Opened before the components run, so that their warnings are caught.
  engine::LogCapture log;
  engine::GameObject& bare = eng.CreateObject("Bare");
  bare.AddComponent<CameraFull>();
  engine::GameObject& empty = eng.CreateObject("Empty");
  // Dividing the view by a size of zero would give an infinite scale; the component has to leave
  // the scale alone instead.
  empty.AddComponent<engine::SpriteRenderer>().sprite = SpriteOf(0, 0);
  empty.AddComponent<CameraFull>();
  Frames(1);
  EXPECT_EQ(bare.transform.localScale.x, 1.0f);
  EXPECT_EQ(empty.transform.localScale.y, 1.0f);
  EXPECT_TRUE(log.Contains("CameraFull", engine::LogLevel::Warning));
}

// [SECTION] Delayed switch-off

TEST_F(EffectsTest, DisableOnEnableSwitchesOffEveryListedBehaviourOneFrameAfterItsStart) {
  engine::GameObject& object = eng.CreateObject("Intro");
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  engine::Button& button = object.AddComponent<engine::Button>();
  engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
  engine::GameObject& other = eng.CreateObject("Other");
  TextActive& text = other.AddComponent<TextActive>();
  DisableOnEnable& disabler = object.AddComponent<DisableOnEnable>();
  disabler.componentsDisable = {engine::Ref<engine::Component>(animator),
                                engine::Ref<engine::Component>(button),
                                engine::Ref<engine::Component>(particles),
                                engine::Ref<engine::Component>(text),
                                {}};
  const std::vector<engine::Component*> listed = {&animator, &button, &particles, &text};
  Frames(1);  // start; the particles begin too
  for (const engine::Component* component : listed) EXPECT_TRUE(component->isActiveAndEnabled());
  Frames(1);
  for (const engine::Component* component : listed) {
    EXPECT_FALSE(component->enabled());
    EXPECT_FALSE(component->isActiveAndEnabled());
  }
  EXPECT_TRUE(disabler.enabled()) << "only what it lists";
  Seconds(2.0f);
  EXPECT_TRUE(other.activeSelf()) << "a switched-off text no longer counts its second down";
  EXPECT_TRUE(text.IsAlive());
}

}  // namespace
