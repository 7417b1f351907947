// UIMenus: the controller of the menu scene "Menus". It shows the coins and the hearts with the
// refill countdown, runs the hearts' clocks while the menu is open (the same clocks and stored
// keys as the play screen, through HeartClock), sells hearts for coins in the heart panel, and
// shows the Klondike level map: one button per level with its number, its stars and its lock
// state, scrolled so that the highest open level is in view. A level button opens that
// Klondike level; two more buttons open Spider and TriPeaks. It also hosts the timed gift and
// the gift video, whose coins fly to the menu's coin counter. Scenes are left through the
// loading screen.
//
// Sources: UIMenus.cpp (start step, frame step, the named buttons), UIMenusLevels.cpp (the
// level map and the buttons that open a game), UIMenusGift.cpp (the timed gift, the gift video
// and the menu's flying coins).
//
// The frame step only touches a text when its figure changed, so the idle menu allocates
// nothing and rebuilds no text.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/HeartClock.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/Text.h"

class UIMenus : public engine::Component {
 public:
  static constexpr int kLevelCount = 114;
  static constexpr int kLevelsPerBand = 19;
  static constexpr int kHeartPrice = 45;
  static constexpr int kUnlimitedPrice = 125;
  static constexpr int kHeartsBought = 5;
  // Where the level map's content sits for each band of 19 levels (the first band first).
  static constexpr std::array<float, 6> kBandScroll = {10198.0f, 8421.0f, 6546.0f, 4537.0f, 2607.0f, 964.0f};

  // The menu controller while its scene lives; empty afterwards.
  static engine::Ref<UIMenus> instance;

  engine::Ref<engine::GameObject> panelLevel;
  engine::Ref<engine::GameObject> panelShop;
  engine::Ref<engine::GameObject> panelAddHeart;
  std::vector<engine::Ref<engine::GameObject>> listLevel;  // child 0 stars image, child 1 number text
  std::array<engine::SpriteRef, 3> levelUnlock;            // completed, locked, highest open
  std::array<engine::SpriteRef, 3> levelStar;              // 1, 2, 3 stars
  int countLevel = 0;
  int numberCoin = 0;
  int numberHeart = 0;
  int numberFull = 0;
  std::vector<int> listStar;                // index level - 1; as long as listLevel
  engine::Ref<engine::GameObject> content;  // pivot at its top, anchored at the top of its view
  engine::Ref<engine::GameObject> buyPanelHeart, watchPanelHeart;
  engine::Ref<engine::GameObject> panelTimeGif;
  engine::Ref<engine::GameObject> panelWatchGif;
  engine::Prefab txtAddCoins;
  engine::Ref<engine::GameObject> posTarget;
  engine::Prefab coins;
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Text> txtHeart;
  engine::Ref<engine::Text> txtNotifyCoins, txtNotifyHeart;
  engine::Ref<engine::Text> free;
  engine::Ref<engine::Button> btnHeart;
  engine::Ref<engine::Button> btnbuyCoin, btnWatch;
  engine::Ref<engine::Button> btnFullHeart;
  HeartClock::TimePoint time, timeFull, timeGif;
  HeartClock::Duration timeSpan{}, timeSpanFull{}, timeSpanGif{};
  std::string startTime, startTimeFull, startTimeGif;
  engine::Ref<engine::Text> textTimeDaily;
  engine::Ref<engine::Text> textTimeDailyGif;
  engine::Ref<engine::Text> txtFreeGif;
  engine::Ref<engine::Text> txtnotifyGif;
  engine::Ref<engine::Text> txtGif;
  int startLife = 0;
  engine::Ref<engine::Image> limited;
  std::array<engine::Ref<engine::Image>, 5> spriteFree;
  engine::Ref<engine::Button> gifCoins;
  int numberMagic = 0, numberSheff = 0, numberHint = 0, numberUndo = 0;
  int numberGif = 0;
  int numberCountGif = 0;
  int randomCoin = 0;
  int type = 0;

  // [SECTION] Controls (UIMenus.cpp)
  // The pressed control's name picks the action; an unknown name does nothing at all.
  void btnUIMenu(engine::GameObject& job);
  void backMenu();
  // A "+i" that rises from posTarget.
  void addCoins(int i);
  // Asks for a rewarded video paying reward code 1 (coins), 2 (a heart) or 8 (the gift video).
  void RequestRewardedVideo(int code);

  // [SECTION] Timed gift and gift video (UIMenusGift.cpp)
  static constexpr std::chrono::hours kGiftWait{4};
  static inline const std::string kGiftTakenKey = "timeGif";
  static inline const std::string kGiftRunningKey = "hashResetTimeDailyGiflFree";
  static inline const std::string kGiftStartKey = "startTimeGif";
  // The gift clock, each frame while a gift has been taken.
  void GetTimeGif();
  // The gift button: takes the gift when it is ready.
  void setGif();
  // The gift panel's close button.
  void Cancel();
  // The gift-video panel's watch button.
  void FreeTime();
  // Payment of reward code 8: a menu coin carrying the gift video's coins.
  void SetGif();
  // Payment of reward code 1: a menu coin carrying 5 coins.
  void SetGif1();
  // The gift video's payment, of the coins its coin carries (numberGif when none is named).
  void ShowSetGif();
  void ShowSetGif(int amount);
  // A menu flying coin paying what `type` names now.
  void ShowCoins();
  // The time left of the 4-hour wait after `span`, "03:59:59" down to "00:00:00"; a span
  // below zero (a clock set back) shows the full wait.
  static std::string GiftCountdown(HeartClock::Duration span);
  // Payments into the store, also when the menu is gone; menu (may be null) keeps its copies.
  static void CreditCoins(engine::SettingsStore& store, int amount, UIMenus* menu);
  static void CreditGiftVideo(engine::SettingsStore& store, int amount, UIMenus* menu);

  // [SECTION] Games (UIMenusLevels.cpp)
  // job is a level button, named with its level number.
  void OpenKlondikes(engine::GameObject& job);
  void OpenSpider();
  void OpenTripeaks();
  // The level a level button's name stands for, when it is a whole number in 1..114.
  static std::optional<int> LevelOfName(std::string_view name);
  // The map's scroll for the stored "Level"; none above the last level (the map stays put).
  static std::optional<float> ScrollForLevel(int level);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReadCounters();
  void ShowLevelMap();
  void ShowStars();
  void ShowLevelButtons();
  void StartHearts();
  void ShowHearts();
  void ShowCoinCount();
  void RunHeartClocks();
  void SetHeartButtons(bool usable);
  void Show(const engine::Ref<engine::GameObject>& panel, bool shown);
  void ShowNotice(const engine::Ref<engine::Text>& notice);
  void SpendCoins(int price);
  void AddHeart();
  void Buy();
  void OpenVariant(Enums::GameScenes variant);
  void StartGiftButton();
  void SetGiftButton(bool ready);
  void Grant();

  HeartClock giftClock_;  // the gift's 4-hour wait on the wall clock
  int giftShown_ = -1;    // the ready look (1) or the waiting look (0) shown last

  HeartClock refillClock_;
  HeartClock fullClock_;
  int shownCoins_ = -1;
  int shownHearts_ = -1;
};
