// The play screens of the play scenes. Reference pixels, (0, 0) at the centre of the screen,
// y up; the top bar fills y 760..960, the Klondike target row sits around y 640 and the
// booster bar fills y -960..-720.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/Contains.h"
#include "core/HintDisplay.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/Assets.h"
#include "scenes/CardTemplate.h"
#include "scenes/Decorations.h"
#include "scenes/DialogTemplates.h"
#include "scenes/LevelTables.h"
#include "scenes/PlayScreen.h"
#include "scenes/ResultPanels.h"
#include "screens/DialogSystem.h"
#include "screens/MoveTargetCard.h"
#include "screens/TextActive.h"
#include "screens/UiCanvans.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kInk;
using ui::kShade;
using ui::kWhite;
using ui::Label;
using ui::Panel;
using ui::Picture;
using ui::PushButton;
using ui::StarPop;

// The score bar's frame, its fill and the three star marks are all laid out from this width, so a
// change here keeps the stars at their share of the bar.
constexpr float kScoreBarWidth = 480.0f;
// Distance between the centres of neighbouring target slots. The frames are 124 wide, which leaves
// 26 between two of them.
constexpr float kSlotStep = 150.0f;
// Shared height of the target heading, the slots and the mascots. The line that feeds the mascot
// is set relative to it, so the whole row moves together.
constexpr float kSlotY = 640.0f;
constexpr engine::Color kLossRed{0.86f, 0.16f, 0.18f, 1.0f};

// [SECTION] Top bar

void BuildTopBar(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  // Centred at y 860 and 200 high, the bar covers y 760 to 960. The items below are its children
  // and are placed from its centre, not from the centre of the screen. BuildPauseButton later
  // finds this object by the name "TopBar".
  engine::GameObject& bar = Element(engine, "TopBar", canvas, {0.0f, 860.0f}, {1080.0f, 200.0f});
  Picture(bar, "topbar", true);

  Picture(Element(engine, "HeartIcon", bar, {-470.0f, 40.0f}, {76.0f, 76.0f}), "heart");
  // The count comes from the stored settings, with the default for a player who has nothing stored
  // yet, so the label is right from the moment it is built.
  const int hearts = engine.settings().GetInt("numberHeart", UIBehaviours::kDefaultHeart);
  ui.txtHeart =
      Label(Element(engine, "txtHeart", bar, {-395.0f, 40.0f}, {90.0f, 70.0f}), std::to_string(hearts), 50.0f, kWhite);

  engine::GameObject& coinIcon = Element(engine, "CoinIcon", bar, {305.0f, 40.0f}, {76.0f, 76.0f});
  Picture(coinIcon, "coin");
  coinIcon.tag = "Coins";
  // The coin icon is also a trigger area of exactly its own size. With the "Coins" tag it can be
  // recognised by whatever flies into it.
  engine::Collider2D& counter = coinIcon.AddComponent<engine::Collider2D>();
  counter.size = {76.0f, 76.0f};
  counter.isTrigger = true;
  // Room for five figures beside the coin.
  engine::GameObject& coins = Element(engine, "txtCoins", bar, {435.0f, 40.0f}, {160.0f, 70.0f});
  ui.txtCoins = Label(coins, "0", 50.0f, kWhite);
  // An empty object that only marks a place: it has no picture, and its 10 by 10 size is never
  // seen. In screen terms it sits at (360, 850), under the coin counter.
  engine::GameObject& rise = Element(engine, "posTarget", bar, {360.0f, -10.0f}, {10.0f, 10.0f});
  ui.posTarget = rise;
  // Nothing is created here. The screen receives a name and a builder, and the builder runs for
  // each copy that is made. It starts from a bare object, so it has to add the UIRect itself,
  // which Element does for the other items.
  ui.txtAddCoins = {"txtAddCoins", [](engine::GameObject& object) {
                      object.AddComponent<engine::UIRect>().size = {160.0f, 70.0f};
                      Label(object, "+", 52.0f, kGold);
                      object.AddComponent<TextActive>().count = 1;
                    }};

  ui.UIScore = Label(Element(engine, "UIScore", bar, {0.0f, 45.0f}, {400.0f, 80.0f}), "Level 1", 58.0f, kWhite);
  ui.UIMove = Label(Element(engine, "UIMove", bar, {-360.0f, -45.0f}, {280.0f, 70.0f}), "Move: 0", 46.0f, kGold);

  engine::GameObject& back = Element(engine, "ScoreBar", bar, {150.0f, -45.0f}, {kScoreBarWidth, 44.0f});
  Picture(back, "scorebar_back");
  // The fill has the same size and centre as its frame and is revealed through fillAmount, not by
  // changing its width. It therefore starts at full width with an amount of zero, which shows as
  // an empty bar.
  engine::GameObject& fill = Element(engine, "sliderTaget", back, {0.0f, 0.0f}, {kScoreBarWidth, 44.0f});
  ui.sliderTaget = Picture(fill, "scorebar_fill");
  ui.sliderTaget->fillAmount = 0.0f;
  ui._spriteStar = {Assets::Art().Get("star_on"), Assets::Art().Get("star_off")};
  const std::array<float, 3> marks = {UIBehaviours::kStar1, UIBehaviours::kStar2, UIBehaviours::kStar3};
  for (int k = 0; k < 3; ++k) {
    // A mark is a fraction of the bar, measured from its left end, while children are placed from
    // the centre. A mark of 0.5 gives -240 + 240 = 0, the middle, and a mark of 1 gives 240, the
    // right end. The marks are the screen's own constants, so the stars cannot drift from its
    // thresholds.
    const float x = -kScoreBarWidth * 0.5f + kScoreBarWidth * marks[static_cast<size_t>(k)];
    engine::GameObject& star = Element(engine, "Star" + std::to_string(k + 1), back, {x, 4.0f}, {72.0f, 72.0f});
    Picture(star, "star_off");
    engine::Animator& animator = star.AddComponent<engine::Animator>();
    animator.AddClip(StarPop());
    // The star pops when its "move" flag turns true, so the screen only has to set a flag on the
    // matching entry of anima. The entries are added from left to right, which makes index 0 the
    // first star.
    animator.PlayWhen("move", true, "starPop");
    ui.anima.push_back(engine::Ref<engine::Animator>(animator));
  }
}

// [SECTION] Klondike target row, mascot, notices

// The mascot's moves, played on its "Body": a sleepy crouch until the level has opened, a
// hop awake, a slow breathing idle, and a one-second chomp for each marker that passes.
engine::AnimationClipRef MascotWake() {
  // The first scale key is the crouch that Mascot gives a new body, so the clip starts without a
  // jump. The last keys are the standing pose from which the idle and eat clips begin, so changing
  // either end means changing its partner too.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "wake";
  clip->duration = 0.45f;
  clip->Add(engine::AnimatedProperty::LocalScale, "Body")
      .Key(0.0f, {0.86f, 0.8f, 1.0f})
      .Key(0.18f, {0.94f, 1.14f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.45f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack);
  // The hop peaks at 0.18 seconds, together with the tallest stretch of the scale track, and both
  // tracks land at 0.45. Moving one set of times without the other would separate the jump from
  // the stretch.
  clip->Add(engine::AnimatedProperty::LocalPosition, "Body")
      .Key(0.0f, {0.0f, -8.0f, 0.0f})
      .Key(0.18f, {0.0f, 22.0f, 0.0f}, engine::Ease::OutQuad)
      .Key(0.45f, {0.0f, 0.0f, 0.0f}, engine::Ease::OutBounce);
  // Waking leads straight into the idle. The callback is given the object that carries the
  // animator, so the clip holds no pointer to one particular mascot and each figure can use it.
  clip->OnEnd([](engine::GameObject& figure) {
    if (auto* animator = figure.GetComponent<engine::Animator>()) animator->Play("idle");
  });
  return clip;
}

// Three slow breaths, then the mascot stands still until IdleAgain plays them again.
engine::AnimationClipRef MascotIdle() {
  constexpr int kBreaths = 3;
  constexpr float kBreath = 1.8f;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "idle";
  // Three breaths of 1.8 seconds make 5.4 seconds. The 0.9 and 1.8 offsets in the loops below are
  // half a breath and a whole one, written out, so they have to change along with kBreath.
  clip->duration = kBreath * kBreaths;
  // One track at a time: adding a track may move the others.
  auto& scale = clip->Add(engine::AnimatedProperty::LocalScale, "Body").Key(0.0f, {1.0f, 1.0f, 1.0f});
  // Each round adds the middle and the end of one breath, since the start is the key already
  // there. The last round has t = 3.6 and adds keys at 4.5 and 5.4, so the track ends exactly with
  // the clip, back at normal size.
  for (int k = 0; k < kBreaths; ++k) {
    const float t = kBreath * static_cast<float>(k);
    scale.Key(t + 0.9f, {1.035f, 0.97f, 1.0f}, engine::Ease::InOutQuad)
        .Key(t + 1.8f, {1.0f, 1.0f, 1.0f}, engine::Ease::InOutQuad);
  }
  // The sway runs once per breath: 3 degrees one way at a quarter, 3 degrees the other way at
  // three quarters, upright at the end. As it returns to zero together with the scale, the figure
  // can stop after the last breath without a visible snap.
  auto& turn = clip->Add(engine::AnimatedProperty::LocalRotation, "Body").Key(0.0f, {0.0f, 0.0f, 0.0f});
  for (int k = 0; k < kBreaths; ++k) {
    const float t = kBreath * static_cast<float>(k);
    turn.Key(t + 0.45f, {0.0f, 0.0f, 3.0f}, engine::Ease::InOutQuad)
        .Key(t + 1.35f, {0.0f, 0.0f, -3.0f}, engine::Ease::InOutQuad)
        .Key(t + 1.8f, {0.0f, 0.0f, 0.0f}, engine::Ease::InOutQuad);
  }
  return clip;
}

// Two chews, the second weaker than the first: squashed at 0.1 and 0.38, stretched at 0.24 and
// 0.52, at rest from 0.75. The equal keys at 0.75 and 1.0 hold the body still while the sparkle
// finishes rising and fading.
engine::AnimationClipRef MascotEat() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "eat";
  clip->duration = 1.0f;
  clip->Add(engine::AnimatedProperty::LocalScale, "Body")
      .Key(0.0f, {1.0f, 1.0f, 1.0f})
      .Key(0.1f, {1.2f, 0.8f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.24f, {0.9f, 1.12f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.38f, {1.16f, 0.86f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.52f, {0.94f, 1.07f, 1.0f}, engine::Ease::OutQuad)
      .Key(0.75f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack)
      .Key(1.0f, {1.0f, 1.0f, 1.0f});
  clip->Add(engine::AnimatedProperty::LocalRotation, "Body")
      .Key(0.0f, {0.0f, 0.0f, 0.0f})
      .Key(0.24f, {0.0f, 0.0f, 8.0f})
      .Key(0.52f, {0.0f, 0.0f, -6.0f})
      .Key(0.75f, {0.0f, 0.0f, 0.0f});
  // An alpha track uses just the first number of each key. The sparkle is back at zero by the end,
  // so it stays unseen between two bites without being switched off.
  clip->Add(engine::AnimatedProperty::Alpha, "Yum")
      .Key(0.0f, {0.0f, 0.0f, 0.0f})
      .Key(0.12f, {1.0f, 0.0f, 0.0f})
      .Key(0.7f, {1.0f, 0.0f, 0.0f})
      .Key(1.0f, {0.0f, 0.0f, 0.0f});
  clip->Add(engine::AnimatedProperty::LocalScale, "Yum")
      .Key(0.0f, {0.3f, 0.3f, 1.0f})
      .Key(0.2f, {1.15f, 1.15f, 1.0f}, engine::Ease::OutBack)
      .Key(1.0f, {0.9f, 0.9f, 1.0f});
  clip->Add(engine::AnimatedProperty::LocalPosition, "Yum")
      .Key(0.0f, {-40.0f, 40.0f, 0.0f})
      .Key(1.0f, {-60.0f, 95.0f, 0.0f}, engine::Ease::OutQuad);
  // A mascot goes back to breathing only while its "start" flag is set. Without the flag it stays
  // in the rest pose on which this clip ends.
  clip->OnEnd([](engine::GameObject& figure) {
    auto* animator = figure.GetComponent<engine::Animator>();
    if (animator && animator->GetBool("start")) animator->Play("idle");
  });
  return clip;
}

// The outer figure keeps its place in the row and carries the animator, while the clips move just
// its children "Body" and "Yum". Those two names are the paths used in the clips, so renaming a
// child here would leave its tracks without a target.
engine::GameObject& Mascot(engine::Engine& engine, engine::GameObject& canvas, const std::string& name,
                           engine::Vector2 at, const char* coat) {
  engine::GameObject& figure = Element(engine, name, canvas, at, {150.0f, 150.0f});
  engine::GameObject& body = Element(engine, "Body", figure, {0.0f, 0.0f}, {150.0f, 150.0f});
  // The body scales around a point a tenth of the way up, so a squash sinks towards the feet
  // instead of shrinking to the middle. The position is then written as zero because that is the
  // resting value in the wake clip's position track.
  body.GetComponent<engine::UIRect>()->pivot = {0.5f, 0.1f};
  body.transform.localPosition = {0.0f, 0.0f, 0.0f};
  // The sleeping crouch, equal to the first key of the wake clip. It is set by hand because no
  // clip has played yet when the mascot first appears.
  body.transform.localScale = {0.86f, 0.8f, 1.0f};
  Picture(body, coat);
  engine::GameObject& yum = Element(engine, "Yum", figure, {-40.0f, 40.0f}, {70.0f, 70.0f});
  // The last number is the alpha: the sparkle starts fully transparent and only the eat clip
  // raises it.
  Picture(yum, "sparkle").color = {1.0f, 0.93f, 0.5f, 0.0f};
  engine::Animator& animator = figure.AddComponent<engine::Animator>();
  animator.AddClip(MascotWake());
  animator.AddClip(MascotIdle());
  animator.AddClip(MascotEat());
  // The two flags are the mascot's controls: "start" wakes it and "eat" makes it chew. The "start"
  // flag has further uses, as it lets the eat clip return to the idle and is the flag handed to
  // IdleAgain.
  animator.PlayWhen("start", true, "wake");
  animator.PlayWhen("eat", true, "eat");
  IdleAgain& idle = figure.AddComponent<IdleAgain>();
  idle.animator = animator;
  idle.clip = "idle";
  idle.flag = "start";
  figure.AddComponent<UiCanvans>().animator = animator;
  return figure;
}

// Four slots and four mascots are built whatever the level needs, so the screen's four slot fields
// and four character fields are filled in each case. The level decides only the spacing and how
// many frames are shown.
void BuildTargetRow(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& full = Element(engine, "tagetFull", canvas, {-440.0f, kSlotY}, {180.0f, 80.0f});
  Label(full, "Targets", 40.0f, kGold);
  full.SetActive(false);
  ui.tagetFull = full;

  const int slots = UIBehaviours::ListTarget(UIBehaviours::Level());
  // Pointers to the screen's separate fields, in slot order, so that one loop can fill them by
  // index.
  std::array<engine::Ref<engine::GameObject>*, 4> fields = {&ui.tg1, &ui.tg2, &ui.tg3, &ui.tg4};
  for (int k = 0; k < 4; ++k) {
    // Centres the slots in use around x = 0. With three slots they stand at -150, 0 and 150, with
    // four at -225, -75, 75 and 225. The lower limit of one keeps the first slot in the middle
    // when a level lists no targets. Slots beyond the count continue the row to the right with
    // their frame hidden.
    const float x = (static_cast<float>(k) - static_cast<float>(std::max(slots, 1) - 1) * 0.5f) * kSlotStep;
    const engine::Vector2 at{x, kSlotY};
    engine::GameObject& frame = Element(engine, "SlotFrame" + std::to_string(k + 1), canvas, at, {124.0f, 155.0f});
    Picture(frame, "target_slot");
    frame.SetActive(k < slots);
    // The slot is a sibling of its frame, not a child, so hiding the frame does not hide the slot.
    // It is made after the frame in order to draw on top of it.
    engine::GameObject& slot =
        Element(engine, "tg" + std::to_string(k + 1), canvas, {at.x, at.y + 3.0f}, {96.0f, 120.0f});
    slot.tag = "Target" + std::to_string(k + 1);
    Picture(slot, nullptr);
    // A trigger the size of the slot's picture is where an arriving marker is noticed. It is a
    // trigger so that it reports the contact without blocking the marker.
    engine::Collider2D& landing = slot.AddComponent<engine::Collider2D>();
    landing.size = {96.0f, 120.0f};
    landing.isTrigger = true;
    // The check mark is a child of the slot and moves with it, at the lower right corner. It
    // starts hidden, as no target is collected when a level begins.
    engine::GameObject& mark = Element(engine, "Collected", slot, {34.0f, -44.0f}, {64.0f, 64.0f});
    Picture(mark, "target_check");
    mark.SetActive(false);
    *fields[static_cast<size_t>(k)] = slot;
  }

  // Four coats, each painted in its own colour: a tint over the gold one could only darken it.
  const std::array<const char*, 4> coats = {"mascot", "mascot_blue", "mascot_pink", "mascot_green"};
  std::array<engine::Ref<engine::GameObject>*, 4> figures = {&ui.character1, &ui.character2, &ui.character3,
                                                             &ui.character4};
  // The four mascots stand on the same spot at the right end of the row and differ only in their
  // coat. They would cover each other, so all start hidden and the screen is left to show the one
  // it wants.
  for (int k = 0; k < 4; ++k) {
    engine::GameObject& figure =
        Mascot(engine, canvas, "character" + std::to_string(k + 1), {430.0f, kSlotY}, coats[static_cast<size_t>(k)]);
    figure.SetActive(false);
    *figures[static_cast<size_t>(k)] = figure;
  }

  // The line every marker crosses on its way up into the row: the mascot eats what passes it.
  engine::GameObject& mouth = Element(engine, "eat", canvas, {0.0f, kSlotY - 72.0f}, {1080.0f, 24.0f});
  mouth.tag = "eat";
  engine::Collider2D& line = mouth.AddComponent<engine::Collider2D>();
  line.size = {1080.0f, 24.0f};
  line.isTrigger = true;
}

// A notice over the table, or, for a panel's notice (at = kUnderPanels), under the panel it
// answers, where it hides none of the panel's texts.
constexpr engine::Vector2 kOverTable{0.0f, 0.0f};
// A notice is 110 high, so at this place it covers y -675 to -565. A centred panel 1080 high, the
// tallest built here, ends at -540 and stays clear of it.
constexpr engine::Vector2 kUnderPanels{0.0f, -620.0f};

// Builds a half-transparent black strip with its text, hidden until it is needed. The caller gets
// the text and not the strip, so the wording can be changed later. Notices should be made after
// the panels they have to cover, as later siblings draw on top.
engine::Text& Notice(engine::Engine& engine, engine::GameObject& canvas, const std::string& name,
                     const std::string& text, engine::Vector2 at = kOverTable) {
  engine::GameObject& notice = Element(engine, name, canvas, at, {900.0f, 110.0f});
  Picture(notice, nullptr).color = {0.0f, 0.0f, 0.0f, 0.7f};
  engine::Text& label = Label(notice, text, 46.0f, kWhite);
  notice.AddComponent<TextActive>();
  notice.SetActive(false);
  return label;
}

// [SECTION] Booster bar

using Handler = void (*)(engine::GameObject& button);

// A handler is a plain function and can carry no data of its own. That is why the handlers below
// look up the current screen at the moment of the tap instead of keeping a reference from build
// time.
void Bind(engine::Button& button, Handler handler) { button.onClick.AddListener(handler); }

// Many buttons share this handler: the plus buttons, the buy panel's buttons and the answers of
// the exit question. The tapped object is all that addItem receives, so it has to tell them apart
// by that object. Treat the names given to these buttons as part of the contract.
void CallAddItem(engine::GameObject& button) {
  if (auto screen = UIBehaviours::Instance()) screen->addItem(button);
}

// Turns a screen method without arguments into a plain function that fits Handler. The method is a
// template argument, not a value, so each one gets its own function and nothing has to be
// captured. A tap while no screen exists does nothing.
template <void (UIBehaviours::*Operation)()>
void CallScreen(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) (screen.Get()->*Operation)();
}

// One row describes one booster button. The last three entries are pointers to members: they say
// which fields of the screen the builder must fill, so the same code serves all four boosters
// without a switch.
struct BoosterView {
  const char* name;
  const char* sprite;
  const char* opener;  // the "+" button, which opens the buy panel on this booster
  Handler use;
  engine::Ref<engine::Image> UIBehaviours::*badge;
  engine::Ref<engine::Button> UIBehaviours::*plus;
  engine::Ref<engine::Text> UIBehaviours::*text;
};

// In the order of the buy panel's booster numbers.
const std::array<BoosterView, 4> kBoosterViews = {{
    {"Magic", "booster_magic", "Add1", CallScreen<&UIBehaviours::magicItem>, &UIBehaviours::imageMagic,
     &UIBehaviours::addMagic, &UIBehaviours::txtnumberMagic},
    {"Sheff", "booster_shuffle", "Add2", CallScreen<&UIBehaviours::sheff>, &UIBehaviours::imageSheff,
     &UIBehaviours::addSheff, &UIBehaviours::txtnumberSheff},
    {"Hint", "booster_hint", "Add3", CallScreen<&UIBehaviours::DoHint>, &UIBehaviours::imageHint,
     &UIBehaviours::addHint, &UIBehaviours::txtnumberHint},
    {"Undo", "booster_undo", "Add4", CallScreen<&UIBehaviours::DoUndo>, &UIBehaviours::imageUndo,
     &UIBehaviours::addUndo, &UIBehaviours::txtnumberUndo},
}};

// Positions in kBoosterViews, counted from zero, for the scenes that build only these two buttons.
// Reordering the table means changing these as well.
constexpr size_t kHintView = 2;
constexpr size_t kUndoView = 3;

// One booster button with its count badge and, over the badge, the "+" shown when none is left.
void BuildBoosterButton(engine::Engine& engine, engine::GameObject& bar, UIBehaviours& ui, const BoosterView& view,
                        engine::Vector2 at, float size) {
  engine::GameObject& button = Element(engine, std::string("btn") + view.name, bar, at, {size, size});
  Picture(button, view.sprite, true);
  Bind(button.AddComponent<engine::Button>(), view.use);
  // The badge's offset grows with the button: 57.8 for a button of 170 and 51 for one of 150. The
  // badge and the plus button share this offset, and the plus is slightly larger and made later,
  // so it covers the badge completely when shown.
  const float corner = size * 0.34f;
  engine::GameObject& badge =
      Element(engine, std::string("image") + view.name, button, {corner, corner}, {60.0f, 60.0f});
  ui.*view.badge = Picture(badge, "badge");
  ui.*view.text = Label(Element(engine, "Count", badge, {0.0f, 1.0f}, {56.0f, 50.0f}), "5", 32.0f, kWhite);
  engine::GameObject& plus = Element(engine, view.opener, button, {corner, corner}, {68.0f, 68.0f});
  Picture(plus, "plus", true);
  // The plus button sits inside the booster button but has its own click target, so a tap on it
  // asks to buy instead of using the booster. It starts hidden, which matches the count of 5
  // written on the new badge.
  engine::Button& opener = plus.AddComponent<engine::Button>();
  Bind(opener, CallAddItem);
  ui.*view.plus = opener;
  plus.SetActive(false);
}

void BuildBoosterBar(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject& bar = Element(engine, "BottomBar", canvas, {0.0f, -840.0f}, {1080.0f, 240.0f});
  Picture(bar, "bottombar", true);
  for (size_t i = 0; i < kBoosterViews.size(); ++i) {
    // The four centres fall at -390, -130, 130 and 390, which is symmetric around the middle. With
    // buttons 170 wide there is a gap of 90 between neighbours.
    const float x = -390.0f + 260.0f * static_cast<float>(i);
    BuildBoosterButton(engine, bar, ui, kBoosterViews[i], {x, 0.0f}, 170.0f);
  }
}

// Spider and TriPeaks offer the hint and the undo only (the shuffle and the wand need the
// Klondike waste and foundations), on two free corners of the bottom row: the stock and the
// result pile of those tables lie at the screen's edges (Spider) or around its centre (TriPeaks).
void BuildPlainBoosterBar(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  // This bar has no picture and serves only as an anchor, so the table stays visible around the
  // buttons. It keeps the name of the full bar.
  engine::GameObject& bar = Element(engine, "BottomBar", canvas, {0.0f, -870.0f}, {10.0f, 10.0f});
  // Only the hint and undo fields of the screen are filled in this layout. The badge, plus and
  // count fields of the other two boosters are not assigned, so code shared by both layouts must
  // check them before use.
  BuildBoosterButton(engine, bar, ui, kBoosterViews[kHintView], {-230.0f, 0.0f}, 150.0f);
  BuildBoosterButton(engine, bar, ui, kBoosterViews[kUndoView], {230.0f, 0.0f}, 150.0f);
  // Between the two boosters, below every pile: the way back to the menu asks first, as a
  // stray tap here would otherwise throw the deal away. Klondike has none: leaving a started
  // level there goes through the pause panel, which takes a heart.
  engine::GameObject& home = Element(engine, "btnHome", bar, {0.0f, 0.0f}, {120.0f, 120.0f});
  Picture(home, "home", true);
  Bind(home.AddComponent<engine::Button>(), CallScreen<&UIBehaviours::DoSelectMenu>);
}

// [SECTION] Panels

void BuildStartPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  const int level = UIBehaviours::Level();
  engine::GameObject* body = nullptr;
  // The panel comes in two parts: the returned object is the whole panel, which is shown and
  // hidden, and body is the card that holds the contents. The title is fixed at build time from
  // the current level.
  engine::GameObject& panel =
      Panel(engine, "panelPlay", canvas, "Level " + std::to_string(level), {860.0f, 900.0f}, &body);
  Label(Element(engine, "Goal", *body, {0.0f, 250.0f}, {760.0f, 70.0f}), "Collect these cards", 48.0f, kInk);
  const int slots = UIBehaviours::ListTarget(level);
  for (int k = 1; k <= slots; ++k) {
    // Slots are counted from 1 here, so the middle lies at (slots + 1) / 2. Three cards stand at
    // -170, 0 and 170, four at -255, -85, 85 and 255. With no targets the loop adds no cards.
    const float x = (static_cast<float>(k) - (static_cast<float>(slots) + 1.0f) * 0.5f) * 170.0f;
    engine::GameObject& card = Element(engine, "Target" + std::to_string(k), *body, {x, 60.0f}, {134.0f, 168.0f});
    // The card is made without a sprite and then given the picture for this target and level. The
    // count and the pictures both come from the same level number, so the panel shows the goals
    // the target row is laid out for.
    Picture(card, nullptr).sprite = UIBehaviours::TagetPicture(k, level);
  }
  Label(Element(engine, "How", *body, {0.0f, -120.0f}, {760.0f, 60.0f}), "Put them on the foundations to win", 36.0f,
        kInk, false);
  engine::Button& start = PushButton(engine, "StartGame", *body, {0.0f, -290.0f}, "Play");
  start.onClick.AddListener([](engine::GameObject&) {
    if (auto screen = UIBehaviours::Instance()) screen->StartGame();
  });
  AddPulse(start.gameObject(), 1.05f, 1.8f);
  // A way back to the menu before the level starts, also for a player without hearts.
  engine::GameObject& home = Element(engine, "PlayMenu", *body, {-375.0f, 395.0f}, {100.0f, 100.0f});
  Picture(home, "home", true);
  home.AddComponent<engine::Button>().onClick.AddListener([](engine::GameObject&) {
    if (auto screen = UIBehaviours::Instance()) screen->backMenu();
  });
  // Hidden only after its contents are complete, then handed to the screen, which decides when to
  // open it.
  panel.SetActive(false);
  ui.panelPlay = panel;
}

// [SECTION] Pause, exit question and heart panel

// Panels pop in on real time: the pause panel opens with the game's time stopped.
engine::AnimationClipRef PanelPopIn() {
  // The fade has no path and so applies to the panel's root, shade included, while the scale names
  // the child "Panel" and leaves the shade at full size. The fade is over at 0.15 seconds,
  // halfway, so the card's overshoot past full size is seen at full strength.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "panelPopIn";
  clip->duration = 0.3f;
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, {0.0f, 0.0f, 0.0f}).Key(0.15f, {1.0f, 0.0f, 0.0f});
  clip->Add(engine::AnimatedProperty::LocalScale, "Panel")
      .Key(0.0f, {0.82f, 0.82f, 1.0f})
      .Key(0.3f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutBack);
  return clip;
}

// The fade group is what the clip's alpha track acts on: it fades the panel with its contents as
// one. The clip is set as the default, so the code that opens a panel does not have to name it.
void PopsIn(engine::GameObject& panel) {
  panel.AddComponent<engine::FadeGroup>();
  engine::Animator& animator = panel.AddComponent<engine::Animator>();
  // Without real time the pause panel would freeze on the first frame, where its alpha is zero,
  // and the player would face a stopped game with nothing visible on it.
  animator.unscaledTime = true;
  animator.AddClip(PanelPopIn());
  animator.defaultClip = "panelPopIn";
}

void CallPause(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) screen->showPanelPause();
}
void CallResume(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) screen->resume();
}
void CallNewGame(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) screen->NewGame();
}
void CallBackMenu(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) screen->backMenu();
}
void CallSetting(engine::GameObject&) {
  if (auto screen = UIBehaviours::Instance()) screen->DoSetting();
}
// The counterpart of CallAddItem for the heart panel: its close cross, offers and video view all
// arrive here, and the tapped button is passed on so that btnUIMenu can tell them apart.
void CallHeartPanel(engine::GameObject& button) {
  if (auto screen = UIBehaviours::Instance()) screen->btnUIMenu(button);
}

// Follows the names "Ribbon" and then "Title" inside a panel's card. A missing step or a missing
// text gives null, so the caller has to test the result.
engine::Text* TitleOf(engine::GameObject& body) {
  engine::Transform* ribbon = body.transform.Find("Ribbon");
  engine::Transform* title = ribbon ? ribbon->Find("Title") : nullptr;
  return title ? title->gameObject().GetComponent<engine::Text>() : nullptr;
}

// A round icon button (the pause button, the sound toggles, a panel's close cross).
engine::Button& IconButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 at, float size, const char* sprite) {
  // The picture and the button sit on the same object. The pause panel depends on this when it
  // fetches the Image from the returned button to swap the on and off sprites.
  engine::GameObject& object = Element(engine, name, parent, at, {size, size});
  Picture(object, sprite, true);
  return object.AddComponent<engine::Button>();
}

void BuildPauseButton(engine::Engine& engine, engine::GameObject& canvas) {
  // The pause button belongs to the top bar, so BuildTopBar must already have run on this canvas.
  // If the bar is not there, the screen is built without a pause button and no error is raised. As
  // a child of the bar it also draws under the panels, although it is created later than some of
  // them.
  engine::Transform* bar = canvas.transform.Find("TopBar");
  if (!bar) return;
  Bind(IconButton(engine, "Pause", bar->gameObject(), {478.0f, -45.0f}, 96.0f, "pause"), CallPause);
}

void BuildPausePanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelPause", canvas, "Paused", {760.0f, 1080.0f}, &body);
  PopsIn(panel);
  Bind(PushButton(engine, "PauseResume", *body, {0.0f, 280.0f}, "Resume"), CallResume);
  Bind(PushButton(engine, "PauseReplay", *body, {0.0f, 110.0f}, "Replay", "button_blue"), CallNewGame);
  Bind(PushButton(engine, "PauseMenu", *body, {0.0f, -60.0f}, "Menu", "button_red"), CallBackMenu);
  Bind(PushButton(engine, "PauseSettings", *body, {0.0f, -230.0f}, "Settings", "button_grey"), CallSetting);
  ui._spriteMusic = {Assets::Art().Get("music_on"), Assets::Art().Get("music_off")};
  ui._spriteSound = {Assets::Art().Get("sound_on"), Assets::Art().Get("sound_off")};
  engine::Button& music = IconButton(engine, "PauseMusic", *body, {-100.0f, -400.0f}, 130.0f, "music_on");
  engine::Button& sound = IconButton(engine, "PauseSound", *body, {100.0f, -400.0f}, 130.0f, "sound_on");
  // These two fields must be set before the ShowsSwitch calls below, which read the images through
  // them. Both buttons are created with the "on" picture.
  ui.spriteMusic = music.gameObject().GetComponent<engine::Image>();
  ui.spriteSound = sound.gameObject().GetComponent<engine::Image>();
  // The settings card flips the same stored switches while this panel waits under it.
  ui::ShowsSwitch(*ui.spriteMusic, "countMusic", "music_on", "music_off");
  ui::ShowsSwitch(*ui.spriteSound, "countSound", "sound_on", "sound_off");
  Bind(music, CallScreen<&UIBehaviours::MusicAction>);
  Bind(sound, CallScreen<&UIBehaviours::SoundAction>);
  panel.SetActive(false);
  ui.panelPause = panel;
}

void BuildExitPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelExit", canvas, "Menu", {940.0f, 800.0f}, &body);
  PopsIn(panel);
  // The panel's own title is handed over so that the screen can reword it. If no title is found
  // the field is left as it was.
  if (engine::Text* title = TitleOf(*body)) ui.txtMenu = *title;
  Picture(Element(engine, "LostHeart", *body, {-40.0f, 150.0f}, {190.0f, 190.0f}), "result_broken_heart");
  Label(Element(engine, "Cost", *body, {110.0f, 150.0f}, {140.0f, 100.0f}), "-1", 76.0f, kLossRed);
  // The question is left empty here and its text is written by the screen. The box is nearly as
  // wide as the 940 card, with small type, to leave room for a long sentence.
  engine::GameObject& question = Element(engine, "txtReplay", *body, {0.0f, -30.0f}, {880.0f, 120.0f});
  ui.txtReplay = Label(question, "", 30.0f, kInk, false);
  Bind(PushButton(engine, "NoExit", *body, {-200.0f, -230.0f}, "No", "button_grey"), CallAddItem);
  Bind(PushButton(engine, "Yes", *body, {200.0f, -230.0f}, "Yes", "button_red"), CallAddItem);
  panel.SetActive(false);
  ui.panelExit = panel;
}

// The row of five hearts on the heart panel follows the hearts held (the refill clock may pay
// one while the panel is up).
class HeartRow : public engine::Component {
 public:
  // Ordered from left to right: the index is compared with the number of hearts held, so filling
  // the row in another order would light the wrong ones.
  std::array<engine::Ref<engine::Image>, 5> hearts;

 protected:
  // Runs on each frame and reads the count from the screen instead of waiting to be told, so a
  // heart gained by any route shows at once. With no screen the row keeps its last look.
  void Update() override {
    auto screen = UIBehaviours::Instance();
    if (!screen) return;
    for (size_t k = 0; k < hearts.size(); ++k) {
      if (!hearts[k]) continue;
      // With 3 hearts, places 0, 1 and 2 are lit, and 3 and 4 are dimmed. Zero dims the whole row,
      // and a count above five simply lights all five.
      const bool held = static_cast<int>(k) < screen->heart;
      const engine::Color tint = held ? kWhite : engine::Color{0.35f, 0.3f, 0.3f, 0.45f};
      // The colour is written only when it differs, so an unchanged row leaves its images alone
      // from frame to frame.
      if (hearts[k]->color != tint) hearts[k]->color = tint;
    }
  }
};

// One row of the heart panel. The button name also becomes part of the row's name, and the last
// entry tells the builder which field of the screen receives the button.
struct HeartOffer {
  const char* button;
  const char* icon;
  const char* text;
  const char* price;  // empty: a video
  const char* face;
  engine::Ref<engine::Button> UIBehaviours::*field;
};

void BuildHeartOffer(engine::Engine& engine, engine::GameObject& view, UIBehaviours& ui, const HeartOffer& offer,
                     float y) {
  engine::GameObject& row = Element(engine, std::string("Offer") + offer.button, view, {0.0f, y}, {760.0f, 150.0f});
  Picture(row, nullptr).color = {0.94f, 0.86f, 0.72f, 0.55f};
  Picture(Element(engine, "Icon", row, {-300.0f, 0.0f}, {110.0f, 110.0f}), offer.icon);
  engine::GameObject& text = Element(engine, "Text", row, {-60.0f, 0.0f}, {320.0f, 120.0f});
  Label(text, offer.text, 34.0f, kInk).alignment = engine::TextAlignment::Left;
  // The first character of the price decides the kind of offer: an empty string gives a "Free"
  // button without a coin. The price must therefore be an empty string, not a null pointer, when
  // there is none.
  engine::Button& button =
      PushButton(engine, offer.button, row, {245.0f, 0.0f}, offer.price[0] ? offer.price : "Free", offer.face);
  // Shrinks the standard button to fit the row. The coin added below is a child of the button and
  // shrinks with it, from 90 to about 56.
  button.transform().localScale = {0.62f, 0.62f, 1.0f};
  if (offer.price[0]) {
    // The price moves 40 to the right to make room for the coin on its left. The free offer has no
    // coin, so its text stays where PushButton put it.
    engine::Transform* label = button.transform().Find("Label");
    if (label) label->localPosition = {40.0f, 6.0f, 0.0f};
    Picture(Element(engine, "Coin", button.gameObject(), {-90.0f, 4.0f}, {90.0f, 90.0f}), "coin");
  }
  Bind(button, CallHeartPanel);
  ui.*offer.field = button;
}

void BuildHeartPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelAddHeart", canvas, "Lives", {860.0f, 960.0f}, &body);
  PopsIn(panel);
  // The cross hangs on the card itself and not on either view, so it stays available when the
  // panel changes from the offers to the video view.
  Bind(IconButton(engine, "Cancel", *body, {385.0f, 430.0f}, 100.0f, "close"), CallHeartPanel);

  // The panel has two views of equal size in the same place, this one and the video view below.
  // They overlap, so one has to be hidden whenever the other is shown.
  engine::GameObject& buy = Element(engine, "buyHeartPanelHeart", *body, {0.0f, 0.0f}, {860.0f, 960.0f});
  HeartRow& row = buy.AddComponent<HeartRow>();
  for (int k = 0; k < 5; ++k) {
    // The five hearts stand at -256, -128, 0, 128 and 256. Each is 112 wide, which leaves 16
    // between them.
    const float x = (static_cast<float>(k) - 2.0f) * 128.0f;
    row.hearts[static_cast<size_t>(k)] =
        Picture(Element(engine, "Heart" + std::to_string(k + 1), buy, {x, 310.0f}, {112.0f, 112.0f}), "heart");
  }
  engine::GameObject& countdown = Element(engine, "textTimeDaily", buy, {0.0f, 200.0f}, {700.0f, 64.0f});
  ui.textTimeDaily = Label(countdown, "+1 Life in 14:59", 42.0f, kInk);
  const std::array<HeartOffer, 3> offers = {{
      {"AddHeart", "heart", "Refill\n5 lives", "45", "button_green", &UIBehaviours::btnbuyCoin},
      {"Buy", "infinity", "Unlimited lives\nfor 24 hours", "125", "button_blue", &UIBehaviours::btnFullHeart},
      {"Watch", "result_video", "Watch a video\nfor 1 life", "", "button_red", &UIBehaviours::btnWatch},
  }};
  // The array order is the order from top to bottom, at y 50, -125 and -300. Rows are 150 high and
  // 175 apart, so the gap is 25, and the last one ends at -375, inside a card that reaches down to
  // -480. A fourth row would not fit.
  for (size_t k = 0; k < offers.size(); ++k) {
    BuildHeartOffer(engine, buy, ui, offers[k], 50.0f - 175.0f * static_cast<float>(k));
  }
  ui.buyHeartPanelHeart = buy;

  engine::GameObject& watch = Element(engine, "watchPanelHeart", *body, {0.0f, 0.0f}, {860.0f, 960.0f});
  Label(Element(engine, "NotEnough", watch, {0.0f, 300.0f}, {760.0f, 80.0f}), ui::kNotEnoughCoins, 54.0f, kInk);
  Picture(Element(engine, "Coins", watch, {0.0f, 140.0f}, {200.0f, 200.0f}), "coin");
  Label(Element(engine, "Offer", watch, {0.0f, -30.0f}, {760.0f, 70.0f}), "Watch a video to get 5 coins", 40.0f, kInk,
        false);
  // Named "Watch1" because the offer list already has a "Watch" button and both go to the same
  // handler, which needs to know which one was tapped.
  Bind(PushButton(engine, "Watch1", watch, {0.0f, -180.0f}, "Watch", "button_green"), CallHeartPanel);
  Bind(PushButton(engine, "No", watch, {0.0f, -350.0f}, "Back", "button_grey"), CallHeartPanel);
  // The panel opens on its offers, so the video view starts hidden even while its parent is shown.
  watch.SetActive(false);
  ui.watchPanelHeart = watch;

  panel.SetActive(false);
  ui.panelAddHeart = panel;
}

// [SECTION] Booster buy panel and the wand's panel

struct BoosterOffer {
  const char* sprite;
  const char* title;
};

// In the order of the buy panel's booster numbers.
const std::array<BoosterOffer, 4> kBoosterOffers = {{
    {"booster_magic", "Magic Wand"},
    {"booster_shuffle", "Shuffle"},
    {"booster_hint", "Hint"},
    {"booster_undo", "Undo"},
}};

// The buy view: the booster's picture and name plate (one per booster, the opened one shown),
// what it does, and its price on the buy button; a video for coins beside it.
void BuildBuyView(engine::Engine& engine, engine::GameObject& body, UIBehaviours& ui) {
  engine::GameObject& view = Element(engine, "buytiemPanelItem", body, {0.0f, 0.0f}, {860.0f, 1000.0f});
  auto& halo = Picture(Element(engine, "Halo", view, {0.0f, 230.0f}, {320.0f, 320.0f}), "booster_halo");
  AddGlow(halo.gameObject(), 0.65f, 1.0f, 3.0f);
  // Both lists are filled by appending, and their positions stand for booster numbers. Emptying
  // them first keeps index 0 on the first booster even if they already held entries.
  ui.buyItem.clear();
  ui.titleItem.clear();
  // A picture and a name plate are made for each booster, all in the same place, and opening the
  // panel for another booster only means switching one pair on and another off. Position k in both
  // lists belongs to offer k, and the first pair is the one left visible.
  for (size_t k = 0; k < kBoosterOffers.size(); ++k) {
    const BoosterOffer& offer = kBoosterOffers[k];
    engine::GameObject& picture =
        Element(engine, "buyItem" + std::to_string(k + 1), view, {0.0f, 230.0f}, {230.0f, 230.0f});
    ui.buyItem.push_back(engine::Ref<engine::Image>(Picture(picture, offer.sprite)));
    engine::GameObject& plate =
        Element(engine, "titleItem" + std::to_string(k + 1), view, {0.0f, 60.0f}, {420.0f, 96.0f});
    ui.titleItem.push_back(engine::Ref<engine::Image>(Picture(plate, "booster_plate")));
    Label(Element(engine, "Name", plate, {0.0f, 4.0f}, {380.0f, 80.0f}), offer.title, 50.0f, kWhite);
    picture.SetActive(k == 0);
    plate.SetActive(k == 0);
  }
  engine::GameObject& description = Element(engine, "txtTitleItem", view, {0.0f, -60.0f}, {760.0f, 90.0f});
  ui.txtTitleItem = Label(description, "Open the next card immediately", 38.0f, kInk, false);

  engine::Button& buy = PushButton(engine, "Buy", view, {0.0f, -210.0f}, "30", "button_green");
  ui.txtPriceBuyItem = buy.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  // The button's text moves aside for the coin. The same shift is used for the video button below,
  // so the two buttons line up.
  if (engine::Transform* label = buy.transform().Find("Label")) label->localPosition = {40.0f, 6.0f, 0.0f};
  Picture(Element(engine, "Coin", buy.gameObject(), {-90.0f, 4.0f}, {90.0f, 90.0f}), "coin");
  Bind(buy, CallAddItem);

  engine::Button& watch = PushButton(engine, "Watch", view, {0.0f, -370.0f}, "+5", "button_red");
  if (engine::Transform* label = watch.transform().Find("Label")) label->localPosition = {40.0f, 6.0f, 0.0f};
  Picture(Element(engine, "Video", watch.gameObject(), {-90.0f, 4.0f}, {90.0f, 90.0f}), "result_video");
  Bind(watch, CallAddItem);
  ui.buytiemPanelItem = view;
}

// The video view, shown when the coins do not cover the price.
void BuildWatchView(engine::Engine& engine, engine::GameObject& body, UIBehaviours& ui) {
  // Covers the same area as the buy view and starts hidden. Its buttons reach addItem like those
  // of the buy view, so the whole panel is steered from that one method.
  engine::GameObject& view = Element(engine, "watchPanelItem", body, {0.0f, 0.0f}, {860.0f, 1000.0f});
  Label(Element(engine, "NotEnough", view, {0.0f, 300.0f}, {760.0f, 80.0f}), ui::kNotEnoughCoins, 54.0f, kInk);
  Picture(Element(engine, "Coins", view, {0.0f, 140.0f}, {200.0f, 200.0f}), "coin");
  Label(Element(engine, "Offer", view, {0.0f, -30.0f}, {760.0f, 70.0f}), "Watch a video to get 5 coins", 40.0f, kInk,
        false);
  Bind(PushButton(engine, "Watch", view, {0.0f, -190.0f}, "Watch", "button_green"), CallAddItem);
  Bind(PushButton(engine, "No", view, {0.0f, -360.0f}, "Back", "button_grey"), CallAddItem);
  view.SetActive(false);
  ui.watchPanelItem = view;
}

void BuildBuyPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelBuyItem", canvas, "Boosters", {860.0f, 1000.0f}, &body);
  PopsIn(panel);
  // Placed on the card outside both views, so the panel can be closed from either of them.
  Bind(IconButton(engine, "Cancel", *body, {385.0f, 450.0f}, 100.0f, "close"), CallAddItem);
  BuildBuyView(engine, *body, ui);
  BuildWatchView(engine, *body, ui);
  panel.SetActive(false);
  ui.panelBuyItem = panel;
}

// The wand's chooser: the four foundations with their top cards; a pick sends that foundation
// its next card.
void BuildMagicPanel(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelMagic", canvas, "Magic Wand", {940.0f, 760.0f}, &body);
  PopsIn(panel);
  Bind(IconButton(engine, "canCel", *body, {425.0f, 330.0f}, 100.0f, "close"), CallScreen<&UIBehaviours::canCel>);
  Label(Element(engine, "Choose", *body, {0.0f, 190.0f}, {820.0f, 70.0f}), "Choose a pile for its next card", 40.0f,
        kInk, false);
  // A handler cannot carry a pile number, so each pile has its own method on the screen. Position
  // k in this list, in the names and in the screen's item array all mean the same pile.
  const std::array<Handler, 4> picks = {CallScreen<&UIBehaviours::magicItemA>, CallScreen<&UIBehaviours::magicItemB>,
                                        CallScreen<&UIBehaviours::magicItemC>, CallScreen<&UIBehaviours::magicItemD>};
  const std::array<const char*, 4> names = {"MagicA", "MagicB", "MagicC", "MagicD"};
  for (size_t k = 0; k < picks.size(); ++k) {
    // Four slots around the middle, at -315, -105, 105 and 315. At a width of 180 they leave 30
    // between them and stay inside the 940 card.
    const float x = (static_cast<float>(k) - 1.5f) * 210.0f;
    engine::GameObject& slot = Element(engine, names[k], *body, {x, -40.0f}, {180.0f, 224.0f});
    Picture(slot, "wand_slot", true);
    Bind(slot.AddComponent<engine::Button>(), picks[k]);
    engine::GameObject& top = Element(engine, "item", slot, {0.0f, 0.0f}, {150.0f, 187.0f});
    engine::Image& card = Picture(top, nullptr);
    // The card lies over the slot that carries the button. If the card took taps itself, it would
    // keep them from the button below.
    card.raycastTarget = false;
    // The card starts hidden, so a slot looks empty until the screen gives it a card to show.
    top.SetActive(false);
    ui.item[k] = card;
  }
  Picture(Element(engine, "Wand", *body, {0.0f, -260.0f}, {120.0f, 120.0f}), "booster_magic");
  panel.SetActive(false);
  ui.panelMagic = panel;
}

// The buy panel in every play scene, the wand's panel where the wand is offered, and the
// boosters' notices over them.
void BuildBoosterPanels(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui, bool withWand) {
  BuildBuyPanel(engine, canvas, ui);
  // Without the wand, panelMagic and the item images are not assigned, so shared code has to check
  // them before it touches the wand's panel.
  if (withWand) BuildMagicPanel(engine, canvas, ui);
  // Notices come after the panels so that they draw over them. This one is about the table and
  // appears in its middle; the next one answers a panel and goes below it.
  ui.notifi = Notice(engine, canvas, "notifi", "There are no cards to Shuffle");
  ui.txtNotifyCoins = Notice(engine, canvas, "txtNotifyCoins", ui::kNoVideoNotice, kUnderPanels);
}

// The panels and notices of the flows, in draw order: the heart panel can open over the
// level-win panel (its Replay), the notices over every panel.
void BuildFlowPanels(engine::Engine& engine, engine::GameObject& canvas, UIBehaviours& ui) {
  // Needs the top bar on this canvas, so BuildTopBar has to come before this function.
  BuildPauseButton(engine, canvas);
  BuildPausePanel(engine, canvas, ui);
  BuildExitPanel(engine, canvas, ui);
  BuildHeartPanel(engine, canvas, ui);
  ui.txtNotifyHeart = Notice(engine, canvas, "txtNotifyHeart", ui::kNoVideoNotice, kUnderPanels);
  ui.txtNotifyCoins1 = Notice(engine, canvas, "txtNotifyCoins1", ui::kNoVideoNotice, kUnderPanels);
}

// Creates the object that is both the canvas and the screen component. The component is returned
// and the canvas object comes back through the pointer, which must not be null. Both play screens
// start here, so the order and the tables below apply to the plain one as well.
UIBehaviours& PlayScreenRoot(engine::Engine& engine, engine::GameObject** canvas) {
  engine::GameObject& root = engine.CreateObject("UIBehaviours");
  root.AddComponent<engine::Canvas>().sortingOrder = 10;
  UIBehaviours& ui = root.AddComponent<UIBehaviours>();
  ui.startOrder = kPlayScreenStart;
  ui.listCountMove = KlondikeMovesBudget();
  ui.scoreTaget = KlondikeScoreTargets();
  ui.listScore = KlondikeRankScores();
  *canvas = &root;
  return ui;
}

}  // namespace

// The order of the calls is the drawing order, from the bars at the back to the notices in front.
// It also meets one dependency: the pause button of the last step is attached to the bar made in
// the first.
UIBehaviours& BuildKlondikePlayScreen(engine::Engine& engine) {
  engine::GameObject* canvas = nullptr;
  UIBehaviours& ui = PlayScreenRoot(engine, &canvas);
  BuildTopBar(engine, *canvas, ui);
  BuildTargetRow(engine, *canvas, ui);
  BuildBoosterBar(engine, *canvas, ui);
  ui.notifyTaget = Notice(engine, *canvas, "notifyTaget", "This card is already collected");
  ui.notifyEndCard = Notice(engine, *canvas, "notifyEndCard", "No more cards to draw");
  BuildStartPanel(engine, *canvas, ui);
  // Comes before the flow panels, as the heart panel has to be able to open on top of it.
  BuildLevelWinPanel(engine, *canvas, ui);
  BuildBoosterPanels(engine, *canvas, ui, true);
  BuildFlowPanels(engine, *canvas, ui);
  return ui;
}

// The plain screen has no target row, start panel or level-win panel, and its booster panels come
// without the wand. The fields those would fill are not assigned here, so UIBehaviours has to test
// them before use.
UIBehaviours& BuildPlainPlayScreen(engine::Engine& engine) {
  engine::GameObject* canvas = nullptr;
  UIBehaviours& ui = PlayScreenRoot(engine, &canvas);
  BuildTopBar(engine, *canvas, ui);
  BuildPlainBoosterBar(engine, *canvas, ui);
  BuildBoosterPanels(engine, *canvas, ui, false);
  BuildFlowPanels(engine, *canvas, ui);
  return ui;
}

// The component sits on the root, which stays active, while the holder below it is hidden. The
// hint can thus be shown and hidden without switching off the component that controls it.
void BuildHintDisplay(engine::Engine& engine, engine::Vector2 cardSize) {
  engine::GameObject& root = engine.CreateObject("HintDisplay");
  HintDisplay& hint = root.AddComponent<HintDisplay>();
  // The ghost is a card-sized picture in world units, drawn over the piles built before it.
  engine::GameObject& holder = engine.CreateObject("holder", &root.transform);
  // Turns picture pixels into world units: at 100 pixels per unit, a card 150 pixels wide would
  // come out 1.5 units wide. The scale sits on the holder, so the ghost itself keeps its size in
  // pixels.
  const float scale = 1.0f / kCardPixelsPerUnit;
  holder.transform.localScale = {scale, scale, 1.0f};
  engine::GameObject& ghost = engine.CreateObject("Cards", &holder.transform);
  ghost.AddComponent<engine::UIRect>().size = cardSize;
  engine::Image& picture = ghost.AddComponent<engine::Image>();
  // The ghost passes over the piles, and with this off it does not catch taps meant for the cards
  // beneath.
  picture.raycastTarget = false;
  holder.SetActive(false);
  hint.holder = holder;
  hint.Cards = picture;
}

void BuildDialogSystem(engine::Engine& engine) {
  // Above the play screen and its panels: a dialog is modal over everything in the scene.
  constexpr int kDialogCanvasOrder = 30;
  // The dialogs get their own canvas with a higher order than the 10 of the play screen, so they
  // cover it whatever order the two are built in.
  engine::GameObject& root = engine.CreateObject("DialogSystem");
  root.AddComponent<engine::Canvas>().sortingOrder = kDialogCanvasOrder;
  ConfigureDialogs(root.AddComponent<DialogSystem>());
}

// Returns the recipe for a marker, and the builder runs once for each marker made. The collider
// goes on the marker itself and the picture on children, so the two can be measured in different
// units.
engine::Prefab TargetMarkerPrefab() {
  return {"TargetCard", [](engine::GameObject& marker) {
            marker.AddComponent<MoveTargetCard>();
            engine::Collider2D& body = marker.AddComponent<engine::Collider2D>();
            // The radius is in world units because this object is not scaled. On the scaled child
            // below, the same number would shrink to almost nothing, and the marker would hardly
            // touch the mascot's line or its slot.
            body.shape = engine::ColliderShape::Circle;
            body.radius = 0.25f;
            body.isTrigger = true;
            engine::GameObject& visual = marker.GetEngine().CreateObject("Visual", &marker.transform);
            const float scale = 1.0f / kCardPixelsPerUnit;
            visual.transform.localScale = {scale, scale, 1.0f};
            engine::GameObject& picture = marker.GetEngine().CreateObject("Picture", &visual.transform);
            // The same 96 by 120 as a target slot's picture, before scaling to world units, so
            // that the marker can match the slot it lands in.
            picture.AddComponent<engine::UIRect>().size = {96.0f, 120.0f};
            picture.AddComponent<engine::Image>().raycastTarget = false;
          }};
}

}  // namespace scenes
