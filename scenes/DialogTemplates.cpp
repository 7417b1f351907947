// The dialog cards, in reference pixels with (0, 0) at the centre of the card, y up.
// [SECTION] Pop clips
// [SECTION] Shared pieces
// [SECTION] Message
// [SECTION] New game
// [SECTION] Settings
#include "scenes/DialogTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "core/SoundSystems.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/FadeGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/Assets.h"
#include "scenes/Decorations.h"
#include "scenes/ResultPanels.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kInk;
using ui::kWhite;
using ui::Label;
using ui::Picture;
using ui::PushButton;

// The game's pages on the two social networks; a button is made only for a link that is set.
constexpr const char* kFanPageLink1 = "";
constexpr const char* kFanPageLink2 = "";

constexpr engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

// Scales the flat picture in x and y and leaves z at 1.
engine::Vector3 Uniform(float scale) { return {scale, scale, 1.0f}; }

// [SECTION] Shared pieces

template <class T>
engine::Ref<T> RefOf(T& component) {
  // Button listeners capture such a reference and test it before each use, so they do not count on
  // the dialog still being there when a press comes.
  return engine::Ref<T>(component);
}

// The shade and card of a dialog; a tap on the shade beside the card is an escape. The escape
// is a sibling drawn under the card, not the card's parent: a press finds the nearest handler
// from what it hit upwards, so a parent would hear every tap on the card as an escape.
engine::GameObject& DialogCard(engine::GameObject& root, DialogInterface& dialog, const std::string& title,
                               engine::Vector2 size) {
  engine::Engine& engine = root.GetEngine();
  engine::GameObject* card = nullptr;
  engine::GameObject& shade = ui::Panel(engine, "Shade", root, title, size, &card);
  engine::GameObject& outside = Element(engine, "Outside", shade, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // Zero alpha: it is there to be touched, not seen.
  Picture(outside, nullptr, true).color = {0.0f, 0.0f, 0.0f, 0.0f};
  // ui::Panel has already made the card by now, so this newer child would otherwise lie over it
  // and take its taps.
  outside.transform.SetAsFirstSibling();
  engine::Button& escape = outside.AddComponent<engine::Button>();
  escape.pressedTint = ui::kWhite;
  escape.onClick.AddListener([target = RefOf(dialog)](engine::GameObject&) {
    if (target) target->OnTouchEscape();
  });
  // Every dialog built through here gets its fade group, animator and pop clips at this point, so
  // the builders need not add them.
  AttachDialogClips(root, dialog);
  return *card;
}

// Looks for the text at Ribbon/Title under the card. The result is null if either object or the
// text is absent, so a caller has to allow for a card with no title.
engine::Text* TitleOf(engine::GameObject& card) {
  engine::Transform* ribbon = card.transform.Find("Ribbon");
  engine::Transform* title = ribbon ? ribbon->Find("Title") : nullptr;
  return title ? title->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Needs a button with a child named "Label" that carries a Text, as the PushButton ones here have;
// nothing is tested on the way.
engine::Text& CaptionOf(engine::Button& button) {
  return *button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

// Places the cross from the card's size, so it keeps its corner on cards of any size. On the 860
// by 720 message card its centre is at (350, 240), which leaves 32 to the right edge and 72 to the
// top. The caller adds the listener.
engine::Button& CloseCross(engine::GameObject& card, const std::string& name, engine::Vector2 size) {
  engine::GameObject& cross =
      Element(card.GetEngine(), name, card, {size.x * 0.5f - 80.0f, size.y * 0.5f - 120.0f}, {96.0f, 96.0f});
  Picture(cross, "close", true);
  return cross.AddComponent<engine::Button>();
}

void PlayPress() { SoundSystems::Play(Enums::SoundIndex::Press); }

// [SECTION] Message

constexpr engine::Vector2 kMessageSize{860.0f, 720.0f};

// The title and the message are built empty, and the dialog is given references to them and to
// both button captions. YES and NO are therefore just the starting words, and one template can
// serve different questions.
void BuildMessage(engine::GameObject& root) {
  engine::Engine& engine = root.GetEngine();
  DialogMessage& dialog = root.AddComponent<DialogMessage>();
  engine::GameObject& card = DialogCard(root, dialog, "", kMessageSize);
  dialog.UITitle = TitleOf(card);
  dialog.UIMessage = Label(Element(engine, "Message", card, {0.0f, 50.0f}, {760.0f, 300.0f}), "", 50.0f, kInk, false);

  const auto target = RefOf(dialog);
  engine::Button& yes = PushButton(engine, "ButtonYes", card, {-200.0f, -200.0f}, "YES", "button_green");
  yes.onClick.AddListener([target](engine::GameObject&) {
    if (target) target->DoYes();
  });
  dialog.UIYes = CaptionOf(yes);
  engine::Button& no = PushButton(engine, "ButtonNo", card, {200.0f, -200.0f}, "NO", "button_red");
  no.onClick.AddListener([target](engine::GameObject&) {
    if (target) target->DoNo();
  });
  dialog.UINo = CaptionOf(no);
  // The cross has a handler of its own, so closing stays distinct from answering no.
  CloseCross(card, "ButtonClose", kMessageSize).onClick.AddListener([target](engine::GameObject&) {
    if (target) target->DoClose();
  });
}

// [SECTION] New game

constexpr engine::Vector2 kNewGameSize{860.0f, 1000.0f};

// Returns the button without a listener; each caller adds the one for its mode. The caption sits 8
// above the centre of the picture.
engine::Button& ModeButton(engine::GameObject& card, const std::string& name, float y, const std::string& caption,
                           const char* sprite) {
  engine::Engine& engine = card.GetEngine();
  engine::GameObject& object = Element(engine, name, card, {0.0f, y}, {600.0f, 150.0f});
  Picture(object, sprite, true);
  Label(Element(engine, "Label", object, {0.0f, 8.0f}, {540.0f, 110.0f}), caption, 62.0f, kWhite);
  return object.AddComponent<engine::Button>();
}

// The three modes stand 160 apart and are 150 high, which leaves 10 between them. The last ends at
// -130 - 75 = -205. The "or" line fills -205 to -265, and Play Now begins at -340 + 75 = -265, so
// moving one of these means moving its neighbours.
void BuildNewGame(engine::GameObject& root) {
  engine::Engine& engine = root.GetEngine();
  DialogNewGame& dialog = root.AddComponent<DialogNewGame>();
  engine::GameObject& card = DialogCard(root, dialog, "NEW GAME", kNewGameSize);
  dialog.UITitle = TitleOf(card);
  Label(Element(engine, "Choose", card, {0.0f, 340.0f}, {760.0f, 70.0f}), "Choose your difficulty", 48.0f, kInk);

  const auto target = RefOf(dialog);
  ModeButton(card, "EasyMode", 190.0f, "Easy", "mode_easy").onClick.AddListener([target](engine::GameObject&) {
    if (target) target->EasyMode();
  });
  ModeButton(card, "MediumMode", 30.0f, "Medium", "mode_medium").onClick.AddListener([target](engine::GameObject&) {
    if (target) target->MediumMode();
  });
  ModeButton(card, "HardMode", -130.0f, "Hard", "mode_hard").onClick.AddListener([target](engine::GameObject&) {
    if (target) target->HardMode();
  });
  Label(Element(engine, "Or", card, {0.0f, -235.0f}, {400.0f, 60.0f}), "or let your level decide", 36.0f, kInk, false);
  engine::Button& playNow = ModeButton(card, "NewGame", -340.0f, "Play Now", "mode_quick");
  playNow.onClick.AddListener([target](engine::GameObject&) {
    if (target) target->NewGame();
  });
  // Swells from 600 to 624 wide and back. AddPulse runs on real time by default, so the button
  // still moves when the game's time scale is 0.
  AddPulse(playNow.gameObject(), 1.04f, 1.8f);
}

// [SECTION] Settings

constexpr engine::Vector2 kSettingsSize{900.0f, 1240.0f};
// Centre of the first record row. Row 4 lands at 340 - 4 * 112 = -108, and strips 96 high leave
// gaps of 16.
constexpr float kRowTop = 340.0f;
constexpr float kRowStep = 112.0f;

// Rows count from 0 but their objects are named from 1, so row 0 is "Row1". The name's box ends at
// 140 and the value's begins at 80; they overlap, and the left and right alignment is what keeps
// the two texts apart. The value reads "0" until the dialog writes to it.
engine::Text& RecordRow(engine::GameObject& card, int row, const std::string& name) {
  engine::Engine& engine = card.GetEngine();
  const float y = kRowTop - kRowStep * static_cast<float>(row);
  engine::GameObject& strip = Element(engine, "Row" + std::to_string(row + 1), card, {0.0f, y}, {780.0f, 96.0f});
  Picture(strip, "dialog_row");
  Label(Element(engine, "Name", strip, {-110.0f, 2.0f}, {500.0f, 80.0f}), name, 42.0f, kInk, false).alignment =
      engine::TextAlignment::Left;
  engine::Text& value = Label(Element(engine, "Value", strip, {220.0f, 2.0f}, {280.0f, 80.0f}), "0", 44.0f, kInk);
  value.alignment = engine::TextAlignment::Right;
  return value;
}

// What differs between the sound and the music switch, so that one builder and one handler serve
// both. It holds pointers to string literals, so a copy kept in a listener stays valid.
struct Switch {
  const char* key;  // stored 0 for on, anything else for off
  const char* onSprite;
  const char* offSprite;
  const char* caption;
  bool music;
};

constexpr Switch kSoundSwitch{"countSound", "sound_on", "sound_off", "Sound", false};
constexpr Switch kMusicSwitch{"countMusic", "music_on", "music_off", "Music", true};

// The new value is stored before the sound system and the view are told, so whatever they read
// from the settings is already up to date. The press sound is asked for first, while the old value
// still stands.
void FlipSwitch(engine::Engine& engine, const Switch& kind, const engine::Ref<ui::SwitchView>& view) {
  PlayPress();
  engine::SettingsStore& settings = engine.settings();
  // A key never stored reads as 0, which is on. A stored 0 gives false here and 1 is written,
  // turning it off; a stored 1, or any other number, gives true and 0 is written.
  const bool on = settings.GetInt(kind.key, 0) != 0;  // off now, so the press turns it on
  settings.SetInt(kind.key, on ? 0 : 1);
  // With no sound system the choice is still saved and shown.
  if (auto sounds = SoundSystems::Instance()) {
    if (kind.music) {
      sounds->MusicState();
    } else {
      sounds->SoundState();
    }
  }
  if (view) view->Refresh();
}

// The caption is a child of the card, 110 below the button's centre, and not of the button. It is
// returned through captionOut, which must not be null, because the function's result is already
// the button.
engine::Button& SwitchButton(engine::GameObject& card, const std::string& name, float x, const Switch& kind,
                             engine::Ref<engine::Text>* captionOut) {
  engine::Engine& engine = card.GetEngine();
  engine::GameObject& object = Element(engine, name, card, {x, -250.0f}, {150.0f, 150.0f});
  engine::Image& icon = Picture(object, kind.onSprite, true);
  engine::Text& caption =
      Label(Element(engine, "Caption", card, {x, -360.0f}, {300.0f, 60.0f}), kind.caption, 40.0f, kInk);
  ui::SwitchView& view = ui::ShowsSwitch(icon, kind.key, kind.onSprite, kind.offSprite);
  view.caption = caption;
  view.captionName = kind.caption;
  // The icon was built with its "on" picture whatever the setting; this brings it and the caption
  // in line with the stored value from the start.
  view.Refresh();
  engine::Button& button = object.AddComponent<engine::Button>();
  button.onClick.AddListener(
      [kind, viewRef = RefOf(view)](engine::GameObject& pressed) { FlipSwitch(pressed.GetEngine(), kind, viewRef); });
  *captionOut = caption;
  return button;
}

// The links decide the bottom row. Without any there is an OK button in the middle that closes,
// like the cross. With one or both, each link gets a button on its own side, 205 from the middle,
// and OK is left out, so the cross and a tap beside the card are the ways to close. A single link
// leaves the other side empty.
void BuildSettingsExits(engine::GameObject& card, DialogSettings& dialog) {
  engine::Engine& engine = card.GetEngine();
  const auto target = RefOf(dialog);
  CloseCross(card, "SettingsClose", kSettingsSize).onClick.AddListener([target](engine::GameObject&) {
    if (target) target->Close();
  });
  const bool fanPages = !dialog.fanPageLink1.empty() || !dialog.fanPageLink2.empty();
  if (!fanPages) {
    PushButton(engine, "SettingsOK", card, {0.0f, -490.0f}, "OK").onClick.AddListener([target](engine::GameObject&) {
      if (target) target->Close();
    });
    return;
  }
  if (!dialog.fanPageLink1.empty()) {
    PushButton(engine, "FanPage1", card, {-205.0f, -490.0f}, "Like Us", "button_blue")
        .onClick.AddListener([target](engine::GameObject&) {
          if (target) target->OpenFanPage1();
        });
  }
  if (!dialog.fanPageLink2.empty()) {
    PushButton(engine, "FanPage2", card, {205.0f, -490.0f}, "Follow Us", "button_blue")
        .onClick.AddListener([target](engine::GameObject&) {
          if (target) target->OpenFanPage2();
        });
  }
}

void BuildSettings(engine::GameObject& root) {
  engine::Engine& engine = root.GetEngine();
  DialogSettings& dialog = root.AddComponent<DialogSettings>();
  // Set before BuildSettingsExits runs, as it reads them from the dialog to choose its buttons.
  dialog.fanPageLink1 = kFanPageLink1;
  dialog.fanPageLink2 = kFanPageLink2;
  engine::GameObject& card = DialogCard(root, dialog, "SETTINGS", kSettingsSize);

  engine::GameObject& tag = Element(engine, "ModeTag", card, {0.0f, 470.0f}, {420.0f, 96.0f});
  Picture(tag, "dialog_mode_tag");
  dialog.UITitleMode = Label(Element(engine, "UITitleMode", tag, {0.0f, 6.0f}, {380.0f, 76.0f}), "", 48.0f, kInk);

  dialog.UIBestScoreValue = RecordRow(card, 0, "Best score");
  dialog.UIBestMoveValues = RecordRow(card, 1, "Best moves");
  dialog.UIBestTimeValues = RecordRow(card, 2, "Best time");
  dialog.UITotalPlayed = RecordRow(card, 3, "Games played");
  dialog.UITotalWin = RecordRow(card, 4, "Games won");

  dialog.UISound = SwitchButton(card, "ButtonSound", -170.0f, kSoundSwitch, &dialog.UITextSound);
  dialog.UIMusic = SwitchButton(card, "ButtonMusic", 170.0f, kMusicSwitch, &dialog.UITextMusic);
  BuildSettingsExits(card, dialog);
}

}  // namespace

// [SECTION] Pop clips

engine::AnimationClipRef DialogOpenClip() {
  // The card overshoots and settles: one 860 wide starts at 516, reaches about 912 at 0.18 s and
  // is back at 860 at 0.28 s.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "dialogOpen";
  clip->duration = 0.28f;
  clip->Add(engine::AnimatedProperty::LocalScale, kDialogCardPath)
      .Key(0.0f, Uniform(0.6f))
      .Key(0.18f, Uniform(1.06f), engine::Ease::OutQuad)
      .Key(0.28f, kOne, engine::Ease::InOutSine);
  // This track names no child, so it fades the root's group, shade and card together, while the
  // scale track moves the card alone. The fade is over at 0.16 s, before the swell peaks.
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, {0.0f, 0.0f, 0.0f}).Key(0.16f, kOne, engine::Ease::OutQuad);
  return clip;
}

engine::AnimationClipRef DialogCloseClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "dialogClose";
  clip->duration = 0.2f;
  // InBack first pulls the other way, so the card swells a little before it shrinks to 0.75.
  clip->Add(engine::AnimatedProperty::LocalScale, kDialogCardPath)
      .Key(0.0f, kOne)
      .Key(0.2f, Uniform(0.75f), engine::Ease::InBack);
  clip->Add(engine::AnimatedProperty::Alpha).Key(0.0f, kOne).Key(0.2f, {0.0f, 0.0f, 0.0f}, engine::Ease::InQuad);
  // The dialog is disabled at the end of the clip and not when closing begins, or the fade would
  // never be seen. It is looked up on the animated object, so the clip keeps no reference to a
  // dialog.
  clip->OnEnd([](engine::GameObject& animated) {
    if (auto* dialog = animated.GetComponent<DialogInterface>()) dialog->DisableDialog();
  });
  return clip;
}

// Call it once for a root, as it adds components each time. The fade group gives the clips' alpha
// tracks something to drive.
void AttachDialogClips(engine::GameObject& root, DialogInterface& dialog) {
  root.AddComponent<engine::FadeGroup>();
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  // Dialogs must open and close while the game is paused. On game time a closing clip would stand
  // still at time scale 0 and its end, which disables the dialog, would not come.
  animator.unscaledTime = true;
  dialog.AnimationOpen = DialogOpenClip();
  dialog.AnimationClose = DialogCloseClip();
  // The animator gets the same clip objects the dialog holds, so the dialog can play them by what
  // it has.
  animator.AddClip(dialog.AnimationOpen);
  animator.AddClip(dialog.AnimationClose);
  dialog.controller = animator;
}

engine::Prefab MessageDialogTemplate() { return {"DialogMessage", BuildMessage}; }

engine::Prefab NewGameDialogTemplate() { return {"DialogNewGame", BuildNewGame}; }

engine::Prefab SettingsDialogTemplate() { return {"DialogSettings", BuildSettings}; }

// Hands over templates and builds no dialog: each pairs a name with a builder that runs when an
// object is made from it. The two end-of-game templates come from the result panels.
void ConfigureDialogs(DialogSystem& system) {
  system.templateNewGame = NewGameDialogTemplate();
  system.templateSettings = SettingsDialogTemplate();
  system.templateMessage = MessageDialogTemplate();
  system.templateWining = WinDialogTemplate();
  system.templateGameOver = GameOverDialogTemplate();
}

}  // namespace scenes
