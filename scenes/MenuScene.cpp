// The menu scene "Menus": a scenic backdrop, the Klondike level map (114 level buttons in a
// scrolled view, in six chapters of 19 levels), the top bar with home, hearts and coins, the
// bottom bar with the Spider and TriPeaks buttons and the gift, the gift-video button, the heart,
// shop, gift and gift-video panels, and the flying coin that pays the menu's rewards.
//
// Reference pixels, (0, 0) at the centre of the screen, y up. The top bar fills y 760..960, the
// bottom bar -960..-700, and the map's view the 1460 pixels between them. Inside the map's
// content, y runs down from its top edge: a chapter's 19 buttons lie in five rows of four (a
// snake, first level at the bottom) within the window that the chapter's scroll position shows,
// so the whole chapter is in view when the menu opens on it.
#include <array>
#include <memory>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "scenes/Assets.h"
#include "scenes/Decorations.h"
#include "scenes/RatePrompt.h"
#include "scenes/Scenes.h"
#include "screens/AddCoin.h"
#include "screens/ScrollContent.h"
#include "screens/ScrollRelay.h"
#include "screens/TextActive.h"
#include "screens/UIMenus.h"
#include "ui/UiKit.h"

namespace scenes {

namespace {

using ui::Element;
using ui::kGold;
using ui::kInk;
using ui::kWhite;
using ui::Label;
using ui::Panel;
using ui::Picture;

// The map's view sits between the two bars, so these edges must follow any change to BuildTopBar
// or BuildBottomBar. Their sum also gives the view's centre, (760 - 700) / 2 = 30, in
// BuildLevelMap.
constexpr float kViewTop = 760.0f;
constexpr float kViewBottom = -700.0f;
constexpr float kViewHeight = kViewTop - kViewBottom;
// The first chapter lies at the bottom of the content. Content height less view height is exactly
// its scroll position, so its window ends on the content's lower edge. This relies on
// kBandScroll[0] being the largest entry.
constexpr float kContentHeight = UIMenus::kBandScroll[0] + kViewHeight;
constexpr int kColumns = 4;
constexpr float kColumnStep = 240.0f;
// With kFirstRowDepth at 1310, the five rows lie 1310, 1035, 760, 485 and 210 below the window's
// top. The lowest tile and its stars end at 1310 + 130 = 1440, inside the 1460 view, and the
// highest tile starts at 130, just under the banner.
constexpr float kRowStep = 275.0f;
// Row centres below the top of a chapter's window: the first row near its bottom.
constexpr float kFirstRowDepth = kViewHeight - 150.0f;
constexpr float kTileSize = 160.0f;

// An image in this colour is unseen but still takes presses, which is how the heart and coin
// counters and the gift get press areas larger than their pictures.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kNoticeShade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kCountdown{1.0f, 0.93f, 0.7f, 1.0f};

using MenuRef = engine::Ref<UIMenus>;

// One handler serves many buttons. The listener passes on nothing but the pressed object, so that
// object, its name included, is what btnUIMenu has to tell them apart. Check btnUIMenu before
// renaming an element bound here.
void BindNamed(engine::Button& button, MenuRef menu) {
  button.onClick.AddListener([menu](engine::GameObject& pressed) {
    if (menu) menu->btnUIMenu(pressed);
  });
}

// A wide pill button with a label and, on its right, an optional icon.
engine::Button& WideButton(engine::Engine& engine, const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, const std::string& text, const char* sprite, const char* icon) {
  engine::GameObject& object = Element(engine, name, parent, position, {640.0f, 140.0f});
  Picture(object, sprite, true);
  engine::Button& button = object.AddComponent<engine::Button>();
  // With an icon the label moves left and spans -280 to 200, which leaves the icon its place from
  // 209 to 281. Without one the label stays centred.
  const float textShift = icon ? -40.0f : 0.0f;
  Label(Element(engine, "Label", object, {textShift, 6.0f}, {480.0f, 100.0f}), text, 46.0f, kWhite);
  if (icon) Picture(Element(engine, "Icon", object, {245.0f, 6.0f}, {72.0f, 72.0f}), icon);
  return button;
}

engine::Text& Notice(engine::Engine& engine, engine::GameObject& parent, const std::string& name,
                     engine::Vector2 position, const std::string& text) {
  // Shade, text and TextActive share one object, so the returned text's own object is the whole
  // notice: switching it on shows both. It starts hidden, and the caller must keep the returned
  // reference to show it later.
  engine::GameObject& notice = Element(engine, name, parent, position, {780.0f, 100.0f});
  Picture(notice, nullptr).color = kNoticeShade;
  engine::Text& label = Label(notice, text, 40.0f, kWhite);
  notice.AddComponent<TextActive>();
  notice.SetActive(false);
  return label;
}

engine::Button& CloseButton(engine::Engine& engine, const std::string& name, engine::GameObject& panelBody,
                            engine::Vector2 panelSize) {
  // The centre is 40 pixels in from the top right corner and the button is 96 wide, so it
  // overhangs the panel by 8 pixels on both sides. A panel of 860 by 900 puts it at (390, 410).
  // The caller adds the listener.
  engine::GameObject& close =
      Element(engine, name, panelBody, {panelSize.x * 0.5f - 40.0f, panelSize.y * 0.5f - 40.0f}, {96.0f, 96.0f});
  Picture(close, "close", true);
  return close.AddComponent<engine::Button>();
}

// [SECTION] Level map

float BandTop(int band) { return UIMenus::kBandScroll[static_cast<size_t>(band)]; }

// Where level n's button sits in the content (x from the centre, y below the top edge).
engine::Vector2 LevelPlace(int n) {
  // Levels count from 1, chapters and places from 0. Level 6 gives band 0, place 5, row 1, column
  // 1. Level 20 gives band 1, place 0 and so starts the next chapter.
  const int band = (n - 1) / UIMenus::kLevelsPerBand;
  const int inBand = (n - 1) % UIMenus::kLevelsPerBand;
  const int row = inBand / kColumns;
  int column = inBand % kColumns;
  // Odd rows run right to left, so each level stands next to the one before it: level 4 ends row 0
  // at column 3 and level 5 starts row 1 above it. The mirror assumes a full row of four. The
  // short row is row 4, an even one, and is not mirrored.
  if (row % 2 == 1) column = kColumns - 1 - column;
  // The short last row of a chapter sits in the middle.
  const int inRow = std::min(kColumns, UIMenus::kLevelsPerBand - row * kColumns);
  // Subtracting half the row's span centres it. Level 6 is in column 2 after the mirror: (2 - 1.5)
  // * 240 = 120. The three levels of a chapter's last row get -240, 0 and 240.
  const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kColumnStep;
  // Later rows have a smaller depth, so play climbs the map. The sign turns in the return because
  // depth is measured downwards while y points up.
  const float depth = BandTop(band) + kFirstRowDepth - static_cast<float>(row) * kRowStep;
  return {x, -depth};
}

// Every tile is built in the locked look with no stars, whatever the player has reached. All tiles
// are named "Level", so the name does not tell them apart. The listener hands over the pressed
// tile itself, and the list filled in BuildLevelMap gives its number.
engine::GameObject& LevelButton(engine::Engine& engine, engine::GameObject& content, int n, MenuRef menu) {
  engine::GameObject& tile = Element(engine, "Level", content, LevelPlace(n), {kTileSize, kTileSize});
  Picture(tile, "level_button_locked", true);
  engine::Button& button = tile.AddComponent<engine::Button>();
  button.onClick.AddListener([menu](engine::GameObject& pressed) {
    if (menu) menu->OpenKlondikes(pressed);
  });
  tile.AddComponent<ScrollRelay>();
  Picture(Element(engine, "Stars", tile, {0.0f, -100.0f}, {150.0f, 60.0f}), "level_stars_0");
  // Three figures fit the circle; the lock hangs on its lower right, under the figures.
  Label(Element(engine, "Number", tile, {0.0f, 14.0f}, {130.0f, 80.0f}), std::to_string(n), 58.0f, kWhite);
  // The lock's top edge is at -56 + 29 = -27, one pixel below the number's box, which ends at 14 -
  // 40 = -26. Enlarging either makes them overlap.
  engine::GameObject& lock = Element(engine, "Lock", tile, {56.0f, -56.0f}, {46.0f, 58.0f});
  Picture(lock, "lock");
  return tile;
}

void ChapterBanner(engine::Engine& engine, engine::GameObject& content, int band) {
  const int first = band * UIMenus::kLevelsPerBand + 1;
  // The banner is 100 high, so it covers 12 to 112 below the window's top and leaves 18 pixels
  // before the highest row of tiles. The title takes its range from the band: band 5 reads
  // "Chapter 6   96 - 114".
  const float depth = BandTop(band) + 62.0f;
  engine::GameObject& banner =
      Element(engine, "Chapter" + std::to_string(band + 1), content, {0.0f, -depth}, {600.0f, 100.0f});
  Picture(banner, "chapter_banner");
  Label(Element(engine, "Title", banner, {0.0f, 2.0f}, {560.0f, 80.0f}),
        "Chapter " + std::to_string(band + 1) + "   " + std::to_string(first) + " - " +
            std::to_string(first + UIMenus::kLevelsPerBand - 1),
        42.0f, kWhite);
}

void BuildLevelMap(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  engine::GameObject& panel = Element(engine, "panelLevel", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  menu.panelLevel = panel;
  engine::GameObject& view =
      Element(engine, "LevelMap", panel, {0.0f, (kViewTop + kViewBottom) * 0.5f}, {1080.0f, kViewHeight});
  // Clear, but it takes the presses that start a drag between the buttons.
  Picture(view, nullptr, true).color = kClear;
  ScrollContent& scroll = view.AddComponent<ScrollContent>();
  scroll.contentHeight = kContentHeight;

  engine::GameObject& content = Element(engine, "content", view, {0.0f, 0.0f}, {1080.0f, kContentHeight});
  // Pivot and anchor at the top centre put the content's origin on its top edge, which LevelPlace
  // and ChapterBanner count from. With another pivot the buttons and banners would all shift.
  auto* rect = content.GetComponent<engine::UIRect>();
  rect->pivot = {0.5f, 1.0f};
  rect->SetAnchored({0.5f, 1.0f}, {0.0f, 0.0f});
  scroll.content = content;
  // The menu and the ScrollContent refer to the same object, so either one moving it moves the
  // whole map.
  menu.content = content;

  // This plate lies at a fixed depth, 455 to 585 below the content's top, past the last chapter.
  // It stays clear of the sixth banner as long as kBandScroll[5] + 12 is more than 585.
  engine::GameObject& soon = Element(engine, "ComingSoon", content, {0.0f, -520.0f}, {640.0f, 130.0f});
  Picture(soon, "chapter_banner");
  Label(Element(engine, "Title", soon, {0.0f, 4.0f}, {600.0f, 90.0f}), "More levels soon!", 50.0f, kGold);

  const MenuRef owner(menu);
  for (int band = 0; band < UIMenus::kLevelCount / UIMenus::kLevelsPerBand; ++band) {
    ChapterBanner(engine, content, band);
  }
  // The order matters: level n must land at index n - 1 of listLevel. listStar gets the same
  // length, so one index serves both.
  for (int n = 1; n <= UIMenus::kLevelCount; ++n) {
    menu.listLevel.push_back(engine::Ref<engine::GameObject>(LevelButton(engine, content, n, owner)));
  }
  menu.listStar.assign(UIMenus::kLevelCount, 0);
  const ArtLibrary& art = Assets::Art();
  // The positions carry the meaning: open, locked, current. In levelStar, index k holds the
  // picture for k + 1 stars. No stars has no entry there, since the tile already starts with that
  // picture.
  menu.levelUnlock = {art.Get("level_button"), art.Get("level_button_locked"), art.Get("level_button_current")};
  menu.levelStar = {art.Get("level_stars_1"), art.Get("level_stars_2"), art.Get("level_stars_3")};
}

// [SECTION] Bars

void BuildTopBar(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  // The picture hangs its shadow 14 pixels over the map.
  engine::GameObject& bar = Element(engine, "TopBar", canvas, {0.0f, 853.0f}, {1080.0f, 214.0f});
  Picture(bar, "menu_topbar", true);

  engine::GameObject& home = Element(engine, "Home", bar, {-450.0f, 27.0f}, {120.0f, 120.0f});
  Picture(home, "home", true);
  home.AddComponent<engine::Button>().onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->backMenu();
  });

  engine::GameObject& hearts = Element(engine, "Heart", bar, {-170.0f, 27.0f}, {340.0f, 130.0f});
  Picture(hearts, nullptr, true).color = kClear;
  engine::Button& heartButton = hearts.AddComponent<engine::Button>();
  BindNamed(heartButton, owner);
  menu.btnHeart = heartButton;
  Picture(Element(engine, "HeartIcon", hearts, {-120.0f, 16.0f}, {96.0f, 96.0f}), "heart");
  // The number and the infinity sign share the middle of the heart, so one must be hidden while
  // the other shows. The scene starts with the number.
  menu.txtHeart = Label(Element(engine, "txtHeart", hearts, {-120.0f, 20.0f}, {90.0f, 70.0f}), "5", 48.0f, kWhite);
  menu.limited = Picture(Element(engine, "limited", hearts, {-120.0f, 22.0f}, {70.0f, 44.0f}), "infinity");
  menu.limited->gameObject().SetActive(false);
  menu.textTimeDaily =
      Label(Element(engine, "textTimeDaily", hearts, {115.0f, 16.0f}, {300.0f, 60.0f}), "", 32.0f, kCountdown);
  Picture(Element(engine, "AddHearts", hearts, {-70.0f, -30.0f}, {48.0f, 48.0f}), "plus");

  engine::GameObject& coinBox = Element(engine, "Coin", bar, {300.0f, 27.0f}, {340.0f, 130.0f});
  Picture(coinBox, nullptr, true).color = kClear;
  BindNamed(coinBox.AddComponent<engine::Button>(), owner);
  engine::GameObject& coinIcon = Element(engine, "CoinIcon", coinBox, {-110.0f, 16.0f}, {90.0f, 90.0f});
  Picture(coinIcon, "coin");
  // Tag and trigger make the icon the landing place of the coin from MenuCoinPrefab. The box
  // reaches 45 pixels from the centre and the coin's circle 30, so a coin coming in level touches
  // it 75 pixels out. Without the tag the coin would not know its goal.
  coinIcon.tag = "Coins1";
  engine::Collider2D& counter = coinIcon.AddComponent<engine::Collider2D>();
  counter.size = {90.0f, 90.0f};
  counter.isTrigger = true;
  // Between the coin and the "+": five figures fit.
  menu.txtCoin = Label(Element(engine, "txtCoin", coinBox, {18.0f, 16.0f}, {150.0f, 70.0f}), "0", 50.0f, kWhite);
  Picture(Element(engine, "AddCoins", coinBox, {130.0f, 16.0f}, {56.0f, 56.0f}), "plus");
  engine::GameObject& rise = Element(engine, "posTarget", coinBox, {30.0f, -40.0f}, {10.0f, 10.0f});
  menu.posTarget = rise;
  // This is a recipe, not an object: the function fills a new object each time one is made. It
  // captures nothing, so it can run long after this builder has returned.
  menu.txtAddCoins = {"txtAddCoins", [](engine::GameObject& object) {
                        object.AddComponent<engine::UIRect>().size = {160.0f, 70.0f};
                        Label(object, "+", 52.0f, kGold);
                        object.AddComponent<TextActive>().count = 1;
                      }};
}

// [SECTION] Timed gift and gift video

// The gift button's breathing while a gift is ready (three wobbles, then a pause that
// IdleAgain ends), and its rest while one is awaited.
engine::AnimationClipRef GiftPulse() {
  // Three wobbles of 1.2 seconds make a clip of 3.6. A wobble moves for 0.9 seconds and holds
  // still for 0.3, so the second starts at 1.2 and the last one settles at 3.3.
  constexpr int kWobbles = 3;
  constexpr float kWobble = 1.2f;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "giftPulse";
  clip->duration = kWobble * kWobbles;
  // One track at a time: adding a track may move the others.
  auto& scale = clip->Add(engine::AnimatedProperty::LocalScale, "Box");
  for (int k = 0; k < kWobbles; ++k) {
    const float t = kWobble * static_cast<float>(k);
    scale.Key(t, {1.0f, 1.0f, 1.0f})
        .Key(t + 0.3f, {1.12f, 0.94f, 1.0f}, engine::Ease::OutQuad)
        .Key(t + 0.6f, {0.96f, 1.08f, 1.0f}, engine::Ease::InOutQuad)
        .Key(t + 0.9f, {1.0f, 1.0f, 1.0f}, engine::Ease::OutQuad);
  }
  // The closing key repeats the rest pose at the clip's very end, so a replay starts without a
  // jump. The turn and glow tracks close in the same way.
  scale.Key(clip->duration, {1.0f, 1.0f, 1.0f});
  auto& turn = clip->Add(engine::AnimatedProperty::LocalRotation, "Box");
  for (int k = 0; k < kWobbles; ++k) {
    const float t = kWobble * static_cast<float>(k);
    turn.Key(t, {0.0f, 0.0f, 0.0f})
        .Key(t + 0.3f, {0.0f, 0.0f, -7.0f})
        .Key(t + 0.6f, {0.0f, 0.0f, 6.0f})
        .Key(t + 0.9f, {0.0f, 0.0f, 0.0f});
  }
  turn.Key(clip->duration, {0.0f, 0.0f, 0.0f});
  auto& glow = clip->Add(engine::AnimatedProperty::Alpha, "Glow");
  for (int k = 0; k < kWobbles; ++k) {
    const float t = kWobble * static_cast<float>(k);
    // Alpha is carried in the first number of the key and the other two stay zero. The glow swells
    // from 0.35 to 0.9 in 0.6 seconds and fades back by the next wobble.
    glow.Key(t, {0.35f, 0, 0}).Key(t + 0.6f, {0.9f, 0, 0});
  }
  glow.Key(clip->duration, {0.35f, 0, 0});
  return clip;
}

// It keys the same three properties as GiftPulse, so a pulse cut off in the middle of a wobble
// does not leave the box squashed or tilted. The glow goes to 0 here, not to the pulse's low of
// 0.35. A property added to the pulse needs a key here too.
engine::AnimationClipRef GiftRest() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "giftRest";
  clip->duration = 0.01f;
  clip->Add(engine::AnimatedProperty::LocalScale, "Box").Key(0.0f, {1.0f, 1.0f, 1.0f});
  clip->Add(engine::AnimatedProperty::LocalRotation, "Box").Key(0.0f, {0.0f, 0.0f, 0.0f});
  clip->Add(engine::AnimatedProperty::Alpha, "Glow").Key(0.0f, {0.0f, 0, 0});
  return clip;
}

void BuildGiftButton(engine::Engine& engine, engine::GameObject& bar, UIMenus& menu) {
  const MenuRef owner(menu);
  engine::GameObject& gift = Element(engine, "gifCoins", bar, {0.0f, 8.0f}, {170.0f, 170.0f});
  Picture(gift, nullptr, true).color = kClear;
  engine::GameObject& glow = Element(engine, "Glow", gift, {0.0f, 6.0f}, {230.0f, 230.0f});
  Picture(glow, "result_rays").color = {1.0f, 0.9f, 0.45f, 0.0f};
  Picture(Element(engine, "Box", gift, {0.0f, 6.0f}, {150.0f, 150.0f}), "gift");
  engine::Button& button = gift.AddComponent<engine::Button>();
  button.onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->setGif();
  });
  engine::Animator& animator = gift.AddComponent<engine::Animator>();
  animator.AddClip(GiftPulse());
  animator.AddClip(GiftRest());
  // The flag "start" chooses the clip: true pulses, false rests. IdleAgain is given the same flag
  // and clip name as plain strings, so a rename must reach all of these places.
  animator.PlayWhen("start", true, "giftPulse");
  animator.PlayWhen("start", false, "giftRest");
  IdleAgain& again = gift.AddComponent<IdleAgain>();
  again.animator = animator;
  again.clip = "giftPulse";
  again.flag = "start";
  menu.gifCoins = button;

  // The badge and the countdown take nearly the same spot, so one should show at a time, and the
  // badge shows first. menu.free is the text inside the badge, so hiding that object alone leaves
  // the badge's picture. The countdown's text sits on its own plate, and the two hide together.
  engine::GameObject& label = Element(engine, "free", gift, {0.0f, -78.0f}, {150.0f, 54.0f});
  Picture(label, "badge");
  menu.free = Label(Element(engine, "Text", label, {0.0f, 2.0f}, {140.0f, 48.0f}), "FREE", 34.0f, kWhite);
  engine::GameObject& countdown = Element(engine, "textTimeDailyGif", gift, {0.0f, -80.0f}, {190.0f, 50.0f});
  Picture(countdown, nullptr).color = {0.12f, 0.07f, 0.02f, 0.72f};
  menu.textTimeDailyGif = Label(countdown, "03:59:59", 32.0f, kCountdown);
  countdown.SetActive(false);
}

// The round gift-video button hanging under the top bar's right end, in the strip right of the
// map's last column: the level buttons scroll past beside it, never under it.
void BuildGiftVideoButton(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  // The button covers x 444 to 536 and its tag 442 to 538, while the last column's tiles end at
  // 360 + 80 = 440. Two pixels are left between them, so widening the tag or the column step
  // brings them over each other.
  engine::GameObject& watch = Element(engine, "PanelWatch", canvas, {490.0f, 690.0f}, {92.0f, 92.0f});
  Picture(watch, "result_video", true);
  BindNamed(watch.AddComponent<engine::Button>(), MenuRef(menu));
  engine::GameObject& tag = Element(engine, "Tag", watch, {0.0f, -46.0f}, {96.0f, 36.0f});
  Picture(tag, "badge");
  Label(Element(engine, "Text", tag, {0.0f, 2.0f}, {90.0f, 32.0f}), "+Coins", 22.0f, kWhite);
}

// The gift panel: what the gift brought, on rays, with its picture.
void BuildGiftPanel(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  const engine::Vector2 size{860.0f, 900.0f};
  engine::GameObject* body = nullptr;
  // Panel gives back two objects: the body, through the pointer, takes the contents, and the
  // returned panel is what the menu switches on and off. The body pointer is null until this call,
  // so contents can be added only after it.
  engine::GameObject& panel = Panel(engine, "panelTimeGif", canvas, "Free Gift", size, &body);
  Picture(Element(engine, "Rays", *body, {0.0f, 130.0f}, {520.0f, 520.0f}), "result_rays").color = {1.0f, 0.85f, 0.4f,
                                                                                                    0.85f};
  constexpr std::array<const char*, 5> pictures = {"booster_magic", "booster_shuffle", "booster_hint", "booster_undo",
                                                   "coin"};
  // All five pictures lie on the same spot and start hidden, so the menu must show one and hide
  // the one before. The index is the order of the array above: 0 magic, 1 shuffle, 2 hint, 3 undo,
  // 4 coin.
  for (size_t k = 0; k < pictures.size(); ++k) {
    engine::Image& picture = Picture(
        Element(engine, "spriteFree" + std::to_string(k), *body, {0.0f, 130.0f}, {260.0f, 260.0f}), pictures[k]);
    picture.gameObject().SetActive(false);
    menu.spriteFree[k] = picture;
  }
  menu.txtFreeGif =
      Label(Element(engine, "txtFreeGif", *body, {0.0f, -160.0f}, {780.0f, 80.0f}), "You get free 1 Hint", 48.0f, kInk);
  engine::Button& collect = ui::PushButton(engine, "Collect", *body, {0.0f, -320.0f}, "Collect");
  collect.onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->Cancel();
  });
  // The corner button calls the same Cancel as Collect, so the menu cannot tell whether the player
  // collected or just closed the panel.
  CloseButton(engine, "CancelGift", *body, size).onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->Cancel();
  });
  panel.SetActive(false);
  menu.panelTimeGif = panel;
}

// The gift-video panel: the offer and its watch button.
void BuildGiftVideoPanel(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  const engine::Vector2 size{860.0f, 860.0f};
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelWatchGif", canvas, "Free Coins", size, &body);
  Picture(Element(engine, "Rays", *body, {0.0f, 150.0f}, {440.0f, 440.0f}), "result_rays").color = {1.0f, 0.85f, 0.4f,
                                                                                                    0.8f};
  Picture(Element(engine, "Video", *body, {0.0f, 150.0f}, {230.0f, 230.0f}), "result_video");
  menu.txtGif = Label(Element(engine, "txtGif", *body, {0.0f, -60.0f}, {780.0f, 80.0f}),
                      "Watch the video to be 5 coins", 44.0f, kInk);
  engine::Button& watch = WideButton(engine, "WatchGif", *body, {0.0f, -210.0f}, "Watch video", "button_green", "coin");
  // Watching goes straight to FreeTime, while the panel's close button goes through btnUIMenu with
  // the object named "CanCelWatch". That spelling is part of what the handler receives.
  watch.onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->FreeTime();
  });
  BindNamed(CloseButton(engine, "CanCelWatch", *body, size), owner);
  menu.txtnotifyGif = Notice(engine, *body, "txtnotifyGif", {0.0f, -340.0f}, ui::kNoVideoNotice);
  panel.SetActive(false);
  menu.panelWatchGif = panel;
}

// The menu's flying coin: it pays what the menu sent it for when it reaches "Coins1".
engine::Prefab MenuCoinPrefab() {
  return {"coins", [](engine::GameObject& coin) {
            coin.AddComponent<engine::UIRect>().size = {96.0f, 96.0f};
            Picture(coin, "coin");
            engine::Collider2D& body = coin.AddComponent<engine::Collider2D>();
            // The circle of radius 30 is smaller than the 96 pixel picture, so the coin visibly
            // overlaps the counter's icon before it touches the trigger.
            body.shape = engine::ColliderShape::Circle;
            body.radius = 30.0f;
            body.isTrigger = true;
            coin.AddComponent<AddCoin>().count = 1;
          }};
}

void BuildBottomBar(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  // The bar's top edge is at -823 + 137 = -686, so it covers the lowest 14 pixels of the map's
  // view, as the top bar does at the other end.
  engine::GameObject& bar = Element(engine, "BottomBar", canvas, {0.0f, -823.0f}, {1080.0f, 274.0f});
  Picture(bar, "menu_bottombar", true);

  engine::GameObject& spider = Element(engine, "Spider", bar, {-320.0f, -17.0f}, {400.0f, 150.0f});
  Picture(spider, "variant_spider", true);
  Label(Element(engine, "Label", spider, {50.0f, 8.0f}, {260.0f, 90.0f}), "Spider", 54.0f, kWhite);
  spider.AddComponent<engine::Button>().onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->OpenSpider();
  });

  engine::GameObject& peaks = Element(engine, "TriPeaks", bar, {320.0f, -17.0f}, {400.0f, 150.0f});
  Picture(peaks, "variant_tripeaks", true);
  Label(Element(engine, "Label", peaks, {50.0f, 8.0f}, {260.0f, 90.0f}), "TriPeaks", 50.0f, kWhite);
  peaks.AddComponent<engine::Button>().onClick.AddListener([owner](engine::GameObject&) {
    if (owner) owner->OpenTripeaks();
  });

  BuildGiftButton(engine, bar, menu);
  BuildGiftVideoButton(engine, canvas, menu);
}

// [SECTION] Panels

void BuildHeartPanel(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  const engine::Vector2 size{880.0f, 1000.0f};
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelAddHeart", canvas, "Lives", size, &body);
  Picture(Element(engine, "HeartArt", *body, {0.0f, 290.0f}, {190.0f, 190.0f}), "heart");
  Label(Element(engine, "Why", *body, {0.0f, 150.0f}, {780.0f, 60.0f}), "A new life comes every 15 minutes", 38.0f,
        kInk, false);
  // The captions are fixed text, prices included, so a changed price or number of lives has to be
  // changed here too. The button is kept as btnbuyCoin although it spends coins on lives.
  engine::Button& add = WideButton(engine, "AddHeart", *body, {0.0f, 20.0f}, "5 Lives   45", "button_green", "coin");
  BindNamed(add, owner);
  menu.btnbuyCoin = add;
  engine::Button& full = WideButton(engine, "Buy", *body, {0.0f, -140.0f}, "24h Unlimited  125", "button_blue", "coin");
  BindNamed(full, owner);
  menu.btnFullHeart = full;
  // The three buttons are 140 high and 160 apart, which leaves gaps of 20. A fourth would need a
  // taller panel, as the notice takes the space below.
  engine::Button& watch =
      WideButton(engine, "WatchHeart", *body, {0.0f, -300.0f}, "Watch video  +1", "button_red", "heart");
  BindNamed(watch, owner);
  menu.btnWatch = watch;
  BindNamed(CloseButton(engine, "Cancel", *body, size), owner);
  menu.txtNotifyHeart = Notice(engine, *body, "txtNotifyHeart", {0.0f, -410.0f}, ui::kNoVideoNotice);
  panel.SetActive(false);
  menu.panelAddHeart = panel;
}

void BuildShopPanel(engine::Engine& engine, engine::GameObject& canvas, UIMenus& menu) {
  const MenuRef owner(menu);
  const engine::Vector2 size{880.0f, 820.0f};
  engine::GameObject* body = nullptr;
  engine::GameObject& panel = Panel(engine, "panelShop", canvas, "Shop", size, &body);
  for (int k = 0; k < 3; ++k) {
    // The coins stand at x -110, 0 and 110. Each is 150 wide, so neighbours overlap by 40, and the
    // middle one hangs 30 lower to make a small pile.
    const float x = (static_cast<float>(k) - 1.0f) * 110.0f;
    Picture(
        Element(engine, "CoinArt" + std::to_string(k), *body, {x, 200.0f - (k == 1 ? 30.0f : 0.0f)}, {150.0f, 150.0f}),
        "coin");
  }
  Label(Element(engine, "Offer", *body, {0.0f, 40.0f}, {780.0f, 60.0f}), "Watch a video for 5 free coins", 40.0f, kInk,
        false);
  BindNamed(WideButton(engine, "WatchCoins", *body, {0.0f, -120.0f}, "Free Coins", "button_green", "coin"), owner);
  BindNamed(CloseButton(engine, "ButtonClose", *body, size), owner);
  menu.txtNotifyCoins = Notice(engine, *body, "txtNotifyCoins", {0.0f, -270.0f}, ui::kNoVideoNotice);
  panel.SetActive(false);
  menu.panelShop = panel;
}

}  // namespace

void BuildMenuScene(engine::Engine& engine) {
  BuildCameraAndFelt(engine);
  engine::GameObject& canvas = engine.CreateObject("UIMenus");
  canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
  // The menu component must exist before the builders run, since they store their objects in it
  // and bind their listeners to it.
  UIMenus& menu = canvas.AddComponent<UIMenus>();
  // The parts are created from back to front: backdrop, map, bars, then panels. The bars overlap
  // the map's edges and the panels cover the screen's middle, so keep this order when adding a
  // part.
  Picture(Element(engine, "Backdrop", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f}), "menu_backdrop");
  BuildLevelMap(engine, canvas, menu);
  BuildTopBar(engine, canvas, menu);
  BuildBottomBar(engine, canvas, menu);
  BuildHeartPanel(engine, canvas, menu);
  BuildShopPanel(engine, canvas, menu);
  // At this point the map, the bars and the heart and shop panels are stored in the menu, but
  // panelTimeGif and panelWatchGif are not yet set by their builders. Decoration that needs those
  // two would have to come later.
  DecorateMenu(canvas, menu);
  BuildRatePrompt(engine);
  BuildGiftPanel(engine, canvas, menu);
  BuildGiftVideoPanel(engine, canvas, menu);
  menu.coins = MenuCoinPrefab();
}

}  // namespace scenes
