// A frame is drawn only when its picture changed: the presentation's revision moves with every
// kind of change the game makes, and stays put while the scene is at rest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PresentationTestKit.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Presentation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace {

// Builds a small scene with one object of each drawn kind and watches the presentation's picture
// revision while single things change. Table boots the scene, turns on the draw list and runs two
// frames, so a revision read afterwards belongs to a settled picture. A test then makes its
// change, runs frames through Iterate and compares revisions. One parameterised suite covers
// changes that must show and then rest, the other covers nudges too small to show until they add
// up. A change made between frames counts only once a frame has run.
constexpr float kFrame = 1.0f / 60.0f;

// The pointers lead to objects of the first scene and must not be used after another scene has
// been loaded.
struct Table {
  Table() {
    // Registered up front so that the scene-load case has somewhere to go.
    eng.RegisterScene("Other", [](engine::Engine& e) { presentation_test::MakeCamera(e); });
    eng.BootFirstScene(
        [this](engine::Engine& e) {
          camera = &presentation_test::MakeCamera(e);
          engine::GameObject& card = e.CreateObject("Card");
          sprite = &card.AddComponent<engine::SpriteRenderer>();
          sprite->sprite = presentation_test::SolidSprite(100, 100, 0xFFFF0000);
          engine::GameObject& canvas = presentation_test::MakeCanvas(e);
          engine::GameObject& bar = presentation_test::MakeImage(e, canvas, "Bar", 100, 100, 400, 50);
          image = bar.GetComponent<engine::Image>();
          engine::GameObject& label = presentation_test::MakeImage(e, canvas, "Label", 100, 300, 400, 80);
          text = &label.AddComponent<engine::Text>();
          text->text = "Score";
          engine::GameObject& burst = e.CreateObject("Burst");
          burst.transform.localPosition = {2.0f, 2.0f, 0.0f};
          particles = &burst.AddComponent<engine::ParticleSystem>();
          // The burst stays idle until a test plays it; otherwise the table would never be at
          // rest.
          particles->playOnEnable = false;
          particles->burstCount = 5;
        },
        "Test");
    presentation().EnableDrawList(270, 480);
    // Lets the frames that first draw the scene pass before any test reads a revision.
    Frames(2);
  }

  engine::Presentation& presentation() { return engine::Presentation::Of(eng); }
  uint64_t Revision() { return presentation().PictureRevision(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Iterate(kFrame);
  }

  engine::Engine eng;
  engine::GameObject* camera = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  engine::ParticleSystem* particles = nullptr;
};

TEST(FrameChange, ATableAtRestKeepsItsPictureForTwentySeconds) {
  Table t;
  const uint64_t before = t.Revision();
  // 1200 frames of a sixtieth of a second are twenty seconds.
  t.Frames(1200);
  EXPECT_EQ(t.Revision(), before);
}

struct ChangeCase {
  const char* what;
  std::function<void(Table&)> change;
  // Frames to run before the change must have shown. A plain field shows in the next one, while a
  // tween, a clip, particles or a scene load get two or three.
  int frames = 1;
};

// GoogleTest finds this function by the type of its argument and uses it to name the case; without
// it the parameter would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class EveryChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EveryChange, MarksTheFrameChangedAndOnlyThatFrame) {
  Table t;
  const uint64_t before = t.Revision();
  GetParam().change(t);
  t.Frames(GetParam().frames);
  // Greater, not exactly one more, because a moving object may change the picture in each of
  // several frames.
  EXPECT_GT(t.Revision(), before) << GetParam().what;
  // Once the change is over, the picture rests again.
  t.Frames(120);
  const uint64_t settled = t.Revision();
  // The 120 frames before this are two seconds, well past the half second that the tween and the
  // clip last. From then on the revision must not move at all.
  t.Frames(60);
  EXPECT_EQ(t.Revision(), settled) << GetParam().what;
}

engine::AnimationClipRef Nod() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Nod";
  clip->duration = 0.5f;
  // Grows the object to one and a half times its size, so it moves nothing but still changes the
  // picture.
  clip->Add(engine::AnimatedProperty::LocalScale).Key(0.0f, {1, 1, 1}).Key(0.5f, {1.5f, 1.5f, 1});
  return clip;
}

INSTANTIATE_TEST_SUITE_P(
    FrameChange, EveryChange,
    ::testing::Values(ChangeCase{"a transform", [](Table& t) { t.sprite->transform().localPosition.x += 0.5f; }},
                      ChangeCase{
                          "a sprite",
                          [](Table& t) { t.sprite->sprite = presentation_test::SolidSprite(100, 100, 0xFF00FF00); }},
                      ChangeCase{"a picture's pixels in place",
                                 [](Table& t) {
                                   // The sprite holds its picture as const, so the cast is needed
                                   // to edit the pixels in place.
                                   auto picture = std::const_pointer_cast<engine::Picture>(t.sprite->sprite->picture);
                                   picture->pixels[0] = 0xFF0000FF;
                                   // Sprite and picture remain the same objects, so their
                                   // addresses cannot reveal the edit; raising the version
                                   // announces it.
                                   ++picture->version;
                                 }},
                      ChangeCase{"a sprite's colour", [](Table& t) { t.sprite->color.a = 0.5f; }},
                      ChangeCase{"a text", [](Table& t) { t.text->text = "Score 10"; }},
                      ChangeCase{"an image's fill", [](Table& t) { t.image->fillAmount = 0.5f; }},
                      ChangeCase{"an image's colour",
                                 [](Table& t) {
                                   t.image->color = {0.2f, 0.4f, 0.6f, 1.0f};
                                 }},
                      ChangeCase{"an active flag", [](Table& t) { t.sprite->gameObject().SetActive(false); }},
                      ChangeCase{"the camera", [](Table& t) { t.camera->transform.localPosition.x += 1.0f; }},
                      ChangeCase{"the camera's colour",
                                 [](Table& t) {
                                   t.camera->GetComponent<engine::Camera>()->backgroundColor = {0.1f, 0.5f, 0.2f, 1.0f};
                                 }},
                      ChangeCase{"a tween step",
                                 [](Table& t) {
                                   t.eng.tweens.Move(t.sprite->transform(), {3.0f, 0.0f, 0.0f}, 0.5f);
                                 },
                                 2},
                      ChangeCase{"a clip step",
                                 [](Table& t) {
                                   auto& animator = t.sprite->gameObject().AddComponent<engine::Animator>();
                                   // The clip has to be added first, because Play looks for it by
                                   // name.
                                   animator.AddClip(Nod());
                                   animator.Play("Nod");
                                 },
                                 3},
                      ChangeCase{"a particle step", [](Table& t) { t.particles->Play(); }, 2},
                      ChangeCase{"a scene load", [](Table& t) { t.eng.LoadScene("Other"); }, 2}));

// What moves nothing by a whole output pixel and changes no 8-bit colour draws nothing, however
// many frames it takes, until the change adds up to a pixel. One unit is 24 output pixels here.
struct SubPixelCase {
  const char* what;
  std::function<void(Table&)> nudge;  // a change far below a pixel, made once per frame
  // Optional: an empty function tests as false, and the test then skips the preparation.
  std::function<void(Table&)> setup = nullptr;
};

void PrintTo(const SubPixelCase& c, std::ostream* os) { *os << c.what; }

class SubPixelChange : public ::testing::TestWithParam<SubPixelCase> {};

TEST_P(SubPixelChange, DrawsNothingUntilItAddsUpToAPixel) {
  Table t;
  if (GetParam().setup) {
    GetParam().setup(t);
    // The preparation may change the picture itself, so its frame has to pass before the starting
    // revision is read.
    t.Frames(1);
  }
  const uint64_t before = t.Revision();
  // Three nudges must stay below the threshold. For the moved sprite they add up to 0.012 units,
  // or 0.29 of a pixel at 24 pixels a unit.
  for (int i = 0; i < 3; ++i) {
    GetParam().nudge(t);
    t.Frames(1);
  }
  EXPECT_EQ(t.Revision(), before) << GetParam().what;
  // Stops at the first frame that draws, so exactly one step of the revision is expected. The
  // limit of 200 ends the loop if the small changes are being lost instead of added up.
  for (int i = 0; i < 200 && t.Revision() == before; ++i) {
    GetParam().nudge(t);
    t.Frames(1);
  }
  EXPECT_EQ(t.Revision(), before + 1) << GetParam().what << ": once it adds up, it is drawn";
}

// Each nudge has to suit both loops of the test. The fade takes 0.0005 of alpha, about 0.13 of an
// 8-bit step: three make 0.38, still hidden, and eight make a whole step. The bar loses 0.05 of a
// pixel each time, so twenty nudges make one pixel.
INSTANTIATE_TEST_SUITE_P(
    FrameChange, SubPixelChange,
    ::testing::Values(SubPixelCase{"a move of a tenth of a pixel",
                                   [](Table& t) { t.sprite->transform().localPosition.x += 0.004f; }},
                      SubPixelCase{"a bar that shrinks a twentieth of a pixel",
                                   [](Table& t) { t.image->fillAmount -= 0.05f / 100.0f; }},
                      SubPixelCase{"a fade below an 8-bit step", [](Table& t) { t.sprite->color.a -= 0.0005f; }},
                      // Turned already: the first turn of an upright quad is drawn another way, and always draws.
                      SubPixelCase{"a turn of a twentieth of a degree",
                                   [](Table& t) { t.sprite->transform().localEulerAngles.z += 0.05f; },
                                   [](Table& t) { t.sprite->transform().localEulerAngles.z = 10.0f; }},
                      SubPixelCase{"a camera drift", [](Table& t) { t.camera->transform.localPosition.y += 0.004f; }}));

TEST(FrameChange, AListBuiltForAnotherOutputSizeIsANewPicture) {
  Table t;
  const uint64_t before = t.Revision();
  // Twice the size in both directions keeps the shape of the view, yet each position in pixels
  // changes, so the picture counts as new once and then rests.
  t.presentation().EnableDrawList(540, 960);
  t.Frames(1);
  EXPECT_EQ(t.Revision(), before + 1);
  t.Frames(10);
  EXPECT_EQ(t.Revision(), before + 1);
}

TEST(FrameChange, AQuadOffTheViewIsNotListed) {
  Table t;
  // The count with the card in view; the card is one command of it.
  const size_t shown = t.presentation().LastDrawList().commands.size();
  t.sprite->transform().localPosition = {10000.0f, 10000.0f, 10000.0f};
  t.Frames(1);
  EXPECT_EQ(t.presentation().LastDrawList().commands.size(), shown - 1);
  // Turned, a quad reaches further than its box: one just off the edge still shows a corner.
  t.sprite->transform().localPosition = {-5.6f - 0.5f, 0.0f, 0.0f};
  // A unit square turned by 45 degrees reaches 0.707 from its centre instead of 0.5. From -6.1 its
  // corner comes to about -5.39, inside the view's edge at -5.625, which is half of 270 pixels at
  // 24 a unit.
  t.sprite->transform().localEulerAngles.z = 45.0f;
  t.Frames(1);
  // The card is back in the list, so the test for being in view takes the turn into account.
  EXPECT_EQ(t.presentation().LastDrawList().commands.size(), shown);
}

}  // namespace
