// The menu scene: the level map from stored progress and its scroll, the level buttons and the
// variant buttons, the heart panel and the hearts' clocks while the menu is open.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HeartClock.h"
#include "core/PlayerData.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Transform.h"
#include "scenes/Assets.h"
#include "screens/ScrollContent.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using testing_support::GameHarness;

using Stored = std::vector<std::pair<std::string, int>>;

// The menu opened over a store holding the given keys; the start step has run, no frame step.
struct MenuFixture {
  // The harness owns the engine, its store and its clock, so each fixture starts with its own
  // progress and its own time.
  GameHarness game;

  // Texts and numbers must be in the store before the scene opens, because the menu reads them
  // while it starts. A key written afterwards would miss the start step that these tests look at.
  explicit MenuFixture(const Stored& stored = {}, const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    game.Frames(2);
    for (const auto& [key, value] : texts) Store().SetString(key, value);
    Open(stored);
  }
  // Can be called again on the same fixture to reopen the menu with other values. Nothing is
  // cleared first, so keys not named here keep what earlier calls or the game itself stored.
  void Open(const Stored& stored) {
    for (const auto& [key, value] : stored) Store().SetInt(key, value);
    game.OpenScene("Menus");
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  // Press, move in six frames, release; in reference pixels.
  void DragPixels(engine::Vector2 from, engine::Vector2 to) {
    engine::Input& input = engine::Presentation::Of(game.Engine()).input();
    input.Press(from);
    game.Frames(1);
    // The pointer covers the way in equal sixths with a frame after each, so the scroll sees a
    // moving finger and not one jump. A pull from 1500 to 400 goes about 183 pixels a frame. The
    // release is at the point already reached and adds no distance.
    for (int i = 1; i <= 6; ++i) {
      const float t = static_cast<float>(i) / 6.0f;
      input.Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      game.Frames(1);
    }
    input.Release(to);
    game.Frames(1);
  }
  // Reads the static handle afresh on each call, since reopening the scene replaces the
  // controller. It must not be called once the menu has been left, because the handle is then
  // empty.
  UIMenus& Menu() { return *UIMenus::instance; }
  // Levels count from 1 and the list from 0, so level 114 is entry 113. The index is unchecked: a
  // level outside 1 to the list's size reads past the list.
  engine::GameObject& Button(int level) { return *Menu().listLevel[static_cast<size_t>(level - 1)]; }
  // In a level button, child 0 carries the stars picture and child 1 the number; both are found by
  // position, so reordering the children breaks these tests.
  engine::GameObject& Child(int level, int index) { return Button(level).transform.GetChild(index).gameObject(); }
  ScrollContent& Scroll() { return *Menu().content->GetComponentInParent<ScrollContent>(); }
  engine::SpriteRef Face(int level) { return Button(level).GetComponent<engine::Image>()->sprite; }
  engine::SpriteRef StarsPicture(int level) { return Child(level, 0).GetComponent<engine::Image>()->sprite; }
  const std::string& Text(const engine::Ref<engine::Text>& text) { return text->text; }
};

// Pictures are compared by the reference the art table gives for a name, not by their pixels.
engine::SpriteRef Art(const char* name) { return scenes::Assets::Art().Get(name); }

// [SECTION] Level map

TEST(MenuLevelMap, ShowsCompletedCurrentAndLockedLevelsWithTheirStars) {
  // Star keys carry the level number while the loaded list counts from 0, so listStar1 ends up in
  // listStar[0]. The 7 lies outside the three stars a level can earn, and level 4 has no key at
  // all.
  MenuFixture menu({{"Level", 5}, {"listStar1", 3}, {"listStar2", 1}, {"listStar3", 7}});
  ASSERT_EQ(menu.Menu().listLevel.size(), 114u);
  for (int n = 1; n <= 114; ++n) {
    EXPECT_EQ(menu.Button(n).name, std::to_string(n));
    EXPECT_EQ(menu.Child(n, 1).GetComponent<engine::Text>()->text, std::to_string(n));
    // With Level at 5, levels 1 to 4 are completed, 5 is the current one and 6 to 114 are locked.
    const char* look = n < 5 ? "level_button" : (n == 5 ? "level_button_current" : "level_button_locked");
    EXPECT_EQ(menu.Face(n), Art(look)) << n;
    EXPECT_EQ(menu.Child(n, 0).activeSelf(), n < 5) << n << ": stars only on completed levels";
  }
  EXPECT_EQ(menu.StarsPicture(1), Art("level_stars_3"));
  EXPECT_EQ(menu.StarsPicture(2), Art("level_stars_1"));
  EXPECT_EQ(menu.StarsPicture(3), Art("level_stars_0")) << "a stored 7 leaves the template's picture";
  EXPECT_EQ(menu.StarsPicture(4), Art("level_stars_0")) << "no stars stored: the template's picture";
  EXPECT_EQ(menu.Menu().listStar[0], 3);
  // The bad value is kept as read; just the picture falls back.
  EXPECT_EQ(menu.Menu().listStar[2], 7);
}

TEST(MenuLevelMap, ScrollsToTheBandOfTheHighestOpenLevelAndShowsIt) {
  struct Case {
    int level;
    float y;
  };
  MenuFixture menu;
  // The map scrolls to one fixed offset per band of levels, and the offset shrinks as the levels
  // rise. The pairs 19 and 20, 38 and 39, 95 and 96 sit on both sides of a band's edge, so a limit
  // that is off by one shows here.
  for (const Case c : {Case{1, 10198.0f}, Case{19, 10198.0f}, Case{20, 8421.0f}, Case{38, 8421.0f}, Case{39, 6546.0f},
                       Case{58, 4537.0f}, Case{95, 2607.0f}, Case{96, 964.0f}, Case{114, 964.0f}}) {
    menu.Open({{"Level", c.level}});
    // Checked before any frame has run: the scroll position is set by the start step itself.
    EXPECT_FLOAT_EQ(menu.Scroll().AnchoredY(), c.y) << c.level;
    menu.game.Frames(1);
    // Looked up after the reopening, because the buttons of the previous round went with their
    // scene.
    engine::GameObject& open = menu.Button(c.level);
    ASSERT_TRUE(open.activeInHierarchy()) << c.level;
    const auto rect = engine::Presentation::Of(menu.game.Engine()).ScreenRectOf(open);
    ASSERT_TRUE(rect.has_value());
    // Between the top bar (200 pixels) and the bottom bar (260 pixels).
    EXPECT_GE(rect->y, 200.0f) << c.level;
    // The rectangle's y grows downwards, so its lower edge must not pass 1920 - 260 = 1660, where
    // the bottom bar begins.
    EXPECT_LE(rect->y + rect->h, 1920.0f - 260.0f) << c.level;
    EXPECT_TRUE(menu.game.Press(std::to_string(c.level))) << c.level << " can be pressed where it is";
    menu.game.Frames(1);
    menu.game.OpenScene("Menus");
  }
  // 115 is what the store holds once level 114 has been won. It belongs to no band, so no offset
  // is set.
  menu.Open({{"Level", 115}});
  EXPECT_FLOAT_EQ(menu.Scroll().AnchoredY(), 0.0f) << "above the last level the map stays at its top, as built";
}

TEST(MenuLevelMap, FarButtonsAreSwitchedOffAndComeBackWhenScrolledTo) {
  // Level 1 opens the map at 10198, the far end from button 114.
  MenuFixture menu({{"Level", 1}});
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Button(1).activeSelf());
  EXPECT_FALSE(menu.Button(114).activeSelf()) << "off-screen buttons cost nothing and take no press";
  // 964 is the offset of the last band, which brings level 114 into view. The switching is done in
  // the frame step, so a frame has to run before the buttons are looked at.
  menu.Scroll().SetAnchoredY(964.0f);
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Button(114).activeSelf());
  EXPECT_FALSE(menu.Button(1).activeSelf());
}

TEST(MenuLevelMap, DragScrollsWithinTheMapAndOpensNothing) {
  MenuFixture menu({{"Level", 3}});
  menu.game.Frames(1);
  ScrollContent& scroll = menu.Scroll();
  const float start = scroll.AnchoredY();
  // Down from a level button: the content follows the finger down, towards the later levels.
  const engine::Vector2 onButton = menu.game.ScreenPointOf(menu.Button(3));
  // The drag begins on button 3, which is open at Level 3. If the drag counted as a press,
  // LevelTarget would be stored.
  menu.DragPixels(onButton, onButton + engine::Vector2{0.0f, 300.0f});
  const float dragged = scroll.AnchoredY();
  // The whole 300 pixels must arrive, with nothing lost to a starting threshold. The fling may add
  // less than 100 in the one frame after the release.
  EXPECT_LE(dragged, start - 300.0f);
  EXPECT_GT(dragged, start - 400.0f) << "the fling has only begun";
  EXPECT_FALSE(menu.Store().HasKey("LevelTarget")) << "a drag is not a press";
  menu.game.Step(5.0f);
  EXPECT_FALSE(scroll.IsMoving()) << "a fling comes to rest";
  EXPECT_EQ(menu.game.Scene(), "Menus");
  // A long pull up, past the first level at the foot of the map: the map stops at its end.
  menu.DragPixels({540.0f, 1500.0f}, {540.0f, 400.0f});
  menu.game.Step(5.0f);
  EXPECT_FLOAT_EQ(scroll.AnchoredY(), scroll.MaxScroll());
  EXPECT_FALSE(scroll.IsMoving());
}

// A turn of the mouse wheel, over a level button or between them, moves the map as a drag of
// the same length does (and flings nothing), and stops at the map's ends.
TEST(MenuLevelMap, TheWheelScrollsLikeADragOfTheSameLength) {
  // A level in the middle of the map leaves room to scroll both ways, so neither end cuts the
  // distances compared here.
  MenuFixture menu({{"Level", 40}});
  menu.game.Frames(1);
  ScrollContent& scroll = menu.Scroll();
  engine::Input& input = engine::Presentation::Of(menu.game.Engine()).input();
  const float start = scroll.AnchoredY();
  const engine::Vector2 onButton = menu.game.ScreenPointOf(menu.Button(40));
  // A positive turn lowers the offset by kWheelStep per unit, here two steps towards the later
  // levels.
  input.Scroll(onButton, {0.0f, 2.0f});
  menu.game.Frames(1);
  const float wheeled = scroll.AnchoredY();
  EXPECT_FLOAT_EQ(wheeled, start - 2.0f * ScrollContent::kWheelStep) << "towards the later levels";
  input.Scroll({540.0f, 1000.0f}, {0.0f, -2.0f});
  // Two seconds pass before the check, so a fling started by the wheel would show as a distance
  // from the start.
  menu.game.Step(2.0f);
  EXPECT_FLOAT_EQ(scroll.AnchoredY(), start) << "back, between the buttons, and at rest";
  EXPECT_FALSE(menu.Store().HasKey("LevelTarget")) << "a wheel is not a press";

  // The drag of the same length brings the map where the wheel did (before its fling).
  const engine::Vector2 from{540.0f, 1000.0f};
  input.Press(from);
  menu.game.Frames(1);
  // Twenty moves of a tenth of a wheel step each add up to the same two steps. The offset is
  // compared while the finger is still down, because the release starts a fling that would carry
  // the map further.
  for (int i = 1; i <= 20; ++i) {
    input.Move(from + engine::Vector2{0.0f, 2.0f * ScrollContent::kWheelStep * static_cast<float>(i) / 20.0f});
    menu.game.Frames(1);
  }
  EXPECT_NEAR(scroll.AnchoredY(), wheeled, 1.0f);
  input.Release(from + engine::Vector2{0.0f, 2.0f * ScrollContent::kWheelStep});
  // The fling has to die out first, or it would shift the offsets checked next.
  menu.game.Step(5.0f);

  // 500 steps are far more than the map is long, so what is tested is the clamp at 0 and, below,
  // at MaxScroll.
  input.Scroll(onButton, {0.0f, 500.0f});
  menu.game.Frames(1);
  EXPECT_FLOAT_EQ(scroll.AnchoredY(), 0.0f) << "the top end of the map";
  input.Scroll(onButton, {0.0f, -500.0f});
  menu.game.Frames(1);
  EXPECT_FLOAT_EQ(scroll.AnchoredY(), scroll.MaxScroll()) << "the foot of the map";
}

// [SECTION] Level buttons

TEST(MenuLevelButtons, OpenLevelStoresItsTargetLogsAndLoadsKlondike) {
  MenuFixture menu({{"Level", 7}, {"numberHeart", 3}});
  menu.game.Frames(1);
  // The capture has to exist before the press to hear the line that the press writes.
  engine::LogCapture log;
  ASSERT_TRUE(menu.game.Press("7"));
  EXPECT_EQ(menu.Store().GetInt("LevelTarget"), 7);
  EXPECT_TRUE(log.Contains("PlayLevel:7"));
  EXPECT_EQ(menu.game.Scene(), "KlondikeSolitaire");
  // The press sets the variant and the scene name along with loading the scene; the play screen
  // has to find all three in agreement.
  EXPECT_EQ(GameManager::Instance()->GameType, Enums::GameScenes::Klondike);
  EXPECT_EQ(Contains::GamePlayScene, "KlondikeSolitaire");
}

TEST(MenuLevelButtons, LockedLevelDoesNothingEvenWithoutHearts) {
  // With no hearts the order of the checks matters: the lock is tested before the hearts. The
  // other way round, a locked level would open the heart panel.
  for (const int hearts : {3, 0}) {
    MenuFixture menu({{"Level", 3}, {"numberHeart", hearts}});
    menu.game.Frames(1);
    // The locked button still takes the press, so what is tested is the handler's refusal and not
    // a missed button.
    ASSERT_TRUE(menu.game.Press("4"));
    menu.game.Frames(1);
    EXPECT_EQ(menu.game.Scene(), "Menus");
    EXPECT_FALSE(menu.Store().HasKey("LevelTarget"));
    EXPECT_FALSE(menu.Menu().panelAddHeart->activeSelf()) << hearts;
  }
}

TEST(MenuLevelButtons, WithoutHeartsOpensTheHeartPanelAndStoresNothing) {
  MenuFixture menu({{"Level", 5}, {"numberHeart", 0}});
  menu.game.Frames(1);
  ASSERT_TRUE(menu.game.Press("5"));
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Menu().panelAddHeart->activeSelf());
  // The hearts are checked before the target is written, so a refused press leaves no trace in the
  // store.
  EXPECT_FALSE(menu.Store().HasKey("LevelTarget"));
  EXPECT_EQ(menu.game.Scene(), "Menus");
}

TEST(MenuLevelButtons, BadNamesAreRefusedWithALogLineAndNoException) {
  // With Level at 114 every level is open and there are hearts to play. A name wrongly read as a
  // number, such as 7 from "7x" or "+7", would therefore open a level and store its target.
  MenuFixture menu({{"Level", 114}, {"numberHeart", 5}});
  menu.game.Frames(1);
  const int contained = engine::Log::ContainedCount();
  engine::GameObject& button = menu.Button(114);
  // The names cover an empty one, both values next to the range 1 to 114, signs, a blank, letters
  // before or after, and a number too large for an int.
  for (const char* name : {"", "0", "115", "-1", "7x", " 7", "+7", "abc", "99999999999999999999", "1e2"}) {
    // A fresh capture for each name keeps an earlier warning from passing the check for a later
    // one.
    engine::LogCapture log;
    // The handler takes the level from the button's name, so renaming one button feeds it any
    // text.
    button.name = name;
    menu.Menu().OpenKlondikes(button);
    EXPECT_TRUE(log.Contains("names no level", engine::LogLevel::Warning)) << "'" << name << "'";
    EXPECT_FALSE(UIMenus::LevelOfName(name).has_value()) << name;
  }
  menu.game.Frames(1);
  EXPECT_EQ(engine::Log::ContainedCount(), contained);
  EXPECT_FALSE(menu.Store().HasKey("LevelTarget"));
  EXPECT_EQ(menu.game.Scene(), "Menus");
  EXPECT_EQ(UIMenus::LevelOfName("114"), 114);
  EXPECT_EQ(UIMenus::LevelOfName("1"), 1);
}

TEST(MenuVariants, SpiderAndTripeaksSetTheVariantWithItsRecordsEvenWithoutHearts) {
  struct Case {
    const char* button;
    Enums::GameScenes variant;
    const char* scene;
  };
  for (const Case c : {Case{"Spider", Enums::GameScenes::Spider, "SpiderSolitaire"},
                       Case{"TriPeaks", Enums::GameScenes::Tripeaks, "TripeaksSolitaire"}}) {
    MenuFixture menu({{"numberHeart", 0}});
    // Starting from Klondike makes the change of variant visible after the press.
    GameManager::Instance()->SetGameType(Enums::GameScenes::Klondike);
    GameManager::Instance()->UpdateModeGame(Enums::ModeGame::Medium);
    // Records are stored under scene and mode, here for instance
    // SpiderSolitaire-Player-Datas-Medium. The totals 9 and 4 are written under the new variant's
    // key, so reading them back proves that the records changed with the variant.
    menu.Store().SetString(std::string(c.scene) + "-Player-Datas-Medium", R"({"totalPlayed": 9, "totalWin": 4})");
    menu.game.Frames(1);
    ASSERT_TRUE(menu.game.Press(c.button));
    EXPECT_EQ(GameManager::Instance()->GameType, c.variant);
    EXPECT_EQ(PlayerData::TotalPlayed(), 9) << c.button << ": the records are the new variant's";
    EXPECT_EQ(PlayerData::TotalWin(), 4);
    EXPECT_EQ(menu.game.Scene(), c.scene);
  }
}

// [SECTION] Hearts and the heart panel

TEST(MenuHearts, AHeartComesBackAfterFifteenMinutesOfWallClock) {
  MenuFixture menu({{"numberHeart", 2}});
  menu.game.Frames(1);
  EXPECT_EQ(menu.Text(menu.Menu().txtHeart), "2");
  EXPECT_TRUE(menu.Menu().textTimeDaily->gameObject().activeSelf());
  // With no start stored, the clock begins as the menu opens, and after the first frame the text
  // already stands at 14:59.
  EXPECT_EQ(menu.Text(menu.Menu().textTimeDaily), "+1 Life in 14:59");
  menu.game.Clock().Advance(minutes(14) + seconds(59));
  menu.game.Frames(1);
  EXPECT_EQ(menu.Menu().numberHeart, 2);
  // At 14:59 gone the text has reached 00:00 but the heart is not paid yet; the last second
  // completes the period.
  EXPECT_EQ(menu.Text(menu.Menu().textTimeDaily), "+1 Life in 00:00");
  menu.game.Clock().Advance(seconds(1));
  menu.game.Frames(2);
  EXPECT_EQ(menu.Menu().numberHeart, 3);
  EXPECT_EQ(menu.Store().GetInt("numberHeart"), 3);
  // The paid minutes are booked as 15, so the same quarter of an hour cannot pay a second heart.
  EXPECT_EQ(menu.Store().GetInt("startLife"), 15);
  EXPECT_EQ(menu.Text(menu.Menu().txtHeart), "3");
}

// The menu reads the stored hearts the way the play screen does: held to 0..5, and the minutes
// already paid of the running period to their range, so that hearts still come back.
TEST(MenuHearts, StoredHeartValuesOutOfRangeAreHeldToTheirRange) {
  {
    MenuFixture menu({{"numberHeart", -3}});
    menu.game.Frames(1);
    EXPECT_EQ(menu.Text(menu.Menu().txtHeart), "0");
    EXPECT_EQ(menu.Menu().numberHeart, 0);
  }
  {
    MenuFixture menu(
        {{"numberHeart", 2}, {"hashResetTimeDailyGifl", 0}, {"startLife", std::numeric_limits<int>::max()}});
    menu.game.Frames(1);
    // Two hours hold eight periods, more than the three hearts missing, so the count must rise and
    // still stop at the maximum. Unheld, the huge startLife would put the next heart out of reach.
    menu.game.Clock().Advance(hours(2));
    menu.game.Frames(2);
    EXPECT_GT(menu.Menu().numberHeart, 2) << "a heart comes back";
    EXPECT_LE(menu.Menu().numberHeart, HeartClock::kMaxHeart);
  }
}

TEST(MenuHearts, ABadStartTextRestartsTheClockWithALogLine) {
  // Listening starts before the menu opens, so a warning from the start step is caught as well as
  // one from the first frame.
  engine::LogCapture log;
  MenuFixture menu({{"numberHeart", 3}, {"hashResetTimeDailyGifl", 1}, {"startLife", 15}},
                   {{"timeStart", "1.3.2026 10:00"}});
  menu.game.Frames(1);
  EXPECT_TRUE(log.Contains("starts again now", engine::LogLevel::Warning));
  EXPECT_EQ(menu.Store().GetString("timeStart"), HeartClock::FormatStart(menu.game.Clock().Now()));
  EXPECT_EQ(menu.Menu().numberHeart, 3);
  // The paid minutes were counted from the lost start, so they go back to 0 with it. Kept at 15,
  // they would delay the next heart beyond the quarter of an hour tested below.
  EXPECT_EQ(menu.Store().GetInt("startLife"), 0);
  menu.game.Clock().Advance(minutes(15));
  menu.game.Frames(1);
  EXPECT_EQ(menu.Menu().numberHeart, 4);
}

TEST(MenuHearts, FullHeartsStopTheClockAndTheBuyButtons) {
  MenuFixture menu({{"numberHeart", 4}, {"hashResetTimeDailyGifl", 0}});
  menu.game.Frames(1);
  EXPECT_TRUE(menu.Menu().textTimeDaily->gameObject().activeSelf());
  EXPECT_TRUE(menu.Menu().btnbuyCoin->interactable);
  EXPECT_TRUE(menu.Menu().btnWatch->interactable);
  menu.game.Clock().Advance(minutes(15));
  menu.game.Frames(2);
  EXPECT_EQ(menu.Menu().numberHeart, 5);
  EXPECT_FALSE(menu.Menu().textTimeDaily->gameObject().activeSelf());
  EXPECT_FALSE(menu.Menu().btnbuyCoin->interactable);
  EXPECT_FALSE(menu.Menu().btnWatch->interactable);
  // The fallback of 1 differs from the expected 0, so a missing key fails the check.
  EXPECT_EQ(menu.Store().GetInt("hashResetTimeDailyGifl", 1), 0);
}

TEST(MenuHearts, StartWithMoreThanFiveHeartsCapsThem) {
  MenuFixture menu({{"numberHeart", 8}, {"startLife", 30}, {"hashResetTimeDailyGifl", 1}});
  // No frame has run since the opening, so the cap, the cleared minutes and the stopped clock are
  // all the work of the start step.
  EXPECT_EQ(menu.Menu().numberHeart, 5);
  EXPECT_EQ(menu.Store().GetInt("numberHeart"), 5);
  EXPECT_EQ(menu.Store().GetInt("startLife", 1), 0);
  EXPECT_EQ(menu.Store().GetInt("hashResetTimeDailyGifl", 1), 0);
  EXPECT_FALSE(menu.Menu().textTimeDaily->gameObject().activeSelf());
}

TEST(MenuHeartPanel, FiveHeartsForFortyFiveCoinsOrTheShop) {
  struct Case {
    int coins;
    int coinsAfter;
    int heartsAfter;
    bool shop;
  };
  // 45 coins are exactly the price and 44 are one short. A purchase on top of 3 hearts would make
  // 8, hence the cap; without the coins nothing is taken and the shop replaces the heart panel.
  for (const Case c : {Case{45, 0, 5, false}, Case{44, 44, 3, true}}) {
    MenuFixture menu({{"numberHeart", 3}, {"numberCoin", c.coins}});
    menu.game.Frames(1);
    ASSERT_TRUE(menu.game.Press("Heart"));
    ASSERT_TRUE(menu.Menu().panelAddHeart->activeSelf());
    ASSERT_TRUE(menu.game.Press("AddHeart"));
    menu.game.Frames(1);
    EXPECT_EQ(menu.Store().GetInt("numberCoin"), c.coinsAfter) << c.coins;
    EXPECT_EQ(menu.Menu().numberHeart, c.heartsAfter) << c.coins << ": capped at 5 by the next frame";
    EXPECT_EQ(menu.Menu().panelShop->activeSelf(), c.shop);
    EXPECT_EQ(menu.Menu().panelAddHeart->activeSelf(), !c.shop) << "a purchase leaves the panel open";
    EXPECT_EQ(menu.Text(menu.Menu().txtCoin), std::to_string(c.coinsAfter));
  }
}

TEST(MenuHeartPanel, UnlimitedHeartsRunForADay) {
  MenuFixture menu({{"numberHeart", 1}, {"numberCoin", 130}});
  menu.game.Frames(1);
  ASSERT_TRUE(menu.game.Press("Heart"));
  ASSERT_TRUE(menu.game.Press("Buy"));
  // The price is 125: 130 coins leave 5. The press pays and sets numberFull at once, while the
  // start time is written by the frame that follows.
  EXPECT_EQ(menu.Store().GetInt("numberCoin"), 5);
  EXPECT_EQ(menu.Store().GetInt("numberFull"), 1);
  menu.game.Frames(1);
  EXPECT_EQ(menu.Store().GetInt("hashResetTimeDailyFull"), 1);
  EXPECT_EQ(menu.Store().GetString("timeStartFull"), HeartClock::FormatStart(menu.game.Clock().Now()));
  EXPECT_TRUE(menu.Menu().limited->gameObject().activeSelf());
  EXPECT_FALSE(menu.Menu().txtHeart->gameObject().activeSelf());
  EXPECT_FALSE(menu.Menu().btnFullHeart->interactable);
  // Exactly 24 hours are enough to end the unlimited time and bring the plain heart count back.
  menu.game.Clock().Advance(hours(24));
  menu.game.Frames(2);
  EXPECT_EQ(menu.Store().GetInt("numberFull", 1), 0);
  EXPECT_FALSE(menu.Menu().limited->gameObject().activeSelf());
  EXPECT_TRUE(menu.Menu().txtHeart->gameObject().activeSelf());
}

TEST(MenuHeartPanel, WatchingAVideoShowsItsNoticeAndPaysNothing) {
  MenuFixture menu({{"numberHeart", 2}, {"numberCoin", 10}});
  menu.game.Frames(1);
  ASSERT_TRUE(menu.game.Press("Heart"));
  // No video is ready in the test, so the press ends in the notice and the hearts stay at 2. The
  // shop's own video button below behaves the same way with the coins.
  ASSERT_TRUE(menu.game.Press("WatchHeart"));
  EXPECT_TRUE(menu.Menu().txtNotifyHeart->gameObject().activeSelf());
  EXPECT_EQ(menu.Menu().numberHeart, 2);
  menu.game.Step(1.5f);
  EXPECT_FALSE(menu.Menu().txtNotifyHeart->gameObject().activeSelf()) << "the notice goes by itself";
  ASSERT_TRUE(menu.game.Press("Cancel"));
  EXPECT_FALSE(menu.Menu().panelAddHeart->activeSelf());
  ASSERT_TRUE(menu.game.Press("Coin"));
  ASSERT_TRUE(menu.game.Press("WatchCoins"));
  EXPECT_TRUE(menu.Menu().txtNotifyCoins->gameObject().activeSelf());
  EXPECT_EQ(menu.Store().GetInt("numberCoin"), 10);
  ASSERT_TRUE(menu.game.Press("ButtonClose"));
  EXPECT_FALSE(menu.Menu().panelShop->activeSelf());
}

TEST(MenuScene, HomeGoesBackToTheTitleAndTheControllerEndsWithItsScene) {
  MenuFixture menu;
  menu.game.Frames(1);
  ASSERT_TRUE(UIMenus::instance);
  ASSERT_TRUE(menu.game.Press("Home"));
  EXPECT_EQ(menu.game.Scene(), "Play");
  EXPECT_FALSE(UIMenus::instance) << "no handle to a controller whose scene has ended";
}

}  // namespace
