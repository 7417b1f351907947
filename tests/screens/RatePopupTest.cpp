// The rating prompt in the menu, driven by taps: when it shows for the stored counter, what
// its stars, "Later" and "Never" store and open, how it closes after a rating, that it keeps
// the menu under it from being pressed, and that the result panels leave a stopped counter
// alone. A picture of it over the menu when SOLITAIRE_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "scenes/Assets.h"
#include "screens/GameOver.h"
#include "screens/RatePopup.h"
#include "screens/UIMenus.h"
#include "support/GameHarness.h"
#include "support/Pictures.h"

namespace {

using testing_support::GameHarness;

// The tests read "can be pressed" from this list: menu buttons drop out of it while the prompt
// covers them and come back once it closes.
bool IsListed(GameHarness& game, const std::string& name) {
  for (const engine::ButtonInfo& button : engine::ListButtons(game.Engine())) {
    if (button.name == name) return true;
  }
  return false;
}

// The menu opened over a store holding the counter; every URL the game opens is kept.
class RatePrompt : public ::testing::Test {
 protected:
  // Opens the menu scene, again if need be. Without a counter the store is left as it is, so a
  // second call shows what the menu makes of the last answer.
  void OpenMenu(std::optional<int> counter) {
    game.Frames(2);
    // Stands in for the platform's browser or store app: the address is only noted.
    game.Engine().hooks.openUrl = [this](const std::string& url) { opened.push_back(url); };
    // Has to be stored before the scene opens, since the prompt decides from it as the menu comes
    // up.
    if (counter) Store().SetInt("countRun", *counter);
    game.OpenScene("Menus");
    game.Step(0.5f);
    ASSERT_TRUE(RatePopup::instance);
  }
  engine::SettingsStore& Store() { return game.Engine().settings(); }
  // Asked for afresh on each call, because OpenMenu loads the scene again and a kept reference
  // could outlive its popup.
  RatePopup& Popup() { return *RatePopup::instance; }
  bool PromptShown() { return Popup().panelRate && Popup().panelRate->activeInHierarchy(); }
  // n runs from 1 to 5 and star n lies at index n - 1; 0 would wrap round to a huge index.
  engine::GameObject& Star(int n) { return Popup().btn5star[static_cast<size_t>(n - 1)]->gameObject(); }
  engine::SpriteRef Face(int n) { return Star(n).GetComponent<engine::Image>()->sprite; }
  // Searches only the prompt's own subtree, so a menu object of the same name is not tapped by
  // mistake. True means that the object was found and the tap sent, not that a button answered it.
  bool PressOnPrompt(const std::string& name) {
    engine::Transform* found = nullptr;
    std::vector<engine::Transform*> open = {&Popup().panelRate->transform};
    // Depth first with an explicit stack, ending at the first match. Active state is not looked
    // at, so a hidden object is found too.
    while (!open.empty() && !found) {
      engine::Transform* at = open.back();
      open.pop_back();
      if (at->gameObject().name == name) found = at;
      for (engine::Transform* child : at->children()) open.push_back(child);
    }
    if (!found) return false;
    game.Tap(found->gameObject());
    return true;
  }

  GameHarness game;
  std::vector<std::string> opened;
};

// [SECTION] When it shows

TEST_F(RatePrompt, ShowsOnlyWhenTheCounterIsAPositiveMultipleOfFive) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  // 5, 10 and 15 divide evenly by 5, while 6 and 1 leave a remainder. 0 and -10 divide evenly as
  // well and are held back only by the rule that the counter be positive.
  const Case cases[] = {{std::nullopt, false}, {0, false}, {5, true}, {10, true}, {15, true}, {6, false}, {1, false},
                        {-10, false}};
  for (const Case& c : cases) {
    const std::string what = c.stored ? std::to_string(*c.stored) : "nothing";
    SCOPED_TRACE("countRun " + what);
    // The store lives on from case to case, so "nothing stored" has to be made by deleting the
    // key.
    if (!c.stored) Store().DeleteKey("countRun");
    OpenMenu(c.stored);
    EXPECT_EQ(PromptShown(), c.shown);
    EXPECT_EQ(Popup().countRun, c.stored.value_or(0));
  }
}

TEST(RatePromptRules, ANonPositiveRateCountNeverShowsAndOnlyStarNamesCount) {
  struct Due {
    int counter, every;
    bool due;
  };
  // Both numbers must be positive. -10 and -5 leave no remainder, so a test of the remainder alone
  // would call them due; an interval of 0 has to be refused without dividing by it.
  for (const Due d : {Due{5, 5, true}, Due{7, 7, true}, Due{5, 0, false}, Due{0, 0, false}, Due{10, -5, false},
                      Due{-10, 5, false}, Due{-10, -5, false}}) {
    EXPECT_EQ(RatePopup::IsDue(d.counter, d.every), d.due) << d.counter << " every " << d.every;
  }
  struct Name {
    const char* name;
    std::optional<int> star;
  };
  // The whole name must be one digit from 1 to 5. A lenient number parser would read "3a" and " 3"
  // as 3, and the long row of nines does not fit a 32-bit int.
  for (const Name n : {Name{"1", 1}, Name{"5", 5}, Name{"3", 3}, Name{"0", {}}, Name{"6", {}}, Name{"", {}},
                       Name{"3a", {}}, Name{" 3", {}}, Name{"-1", {}}, Name{"99999999999", {}}, Name{"Later", {}}}) {
    EXPECT_EQ(RatePopup::StarOfName(n.name), n.star) << "'" << n.name << "'";
  }
}

// [SECTION] Its answers

TEST_F(RatePrompt, LaterAtFiveStoresSixAndTheMenuComesBackUnderIt) {
  OpenMenu(5);
  ASSERT_TRUE(PromptShown());
  EXPECT_FALSE(IsListed(game, "Spider")) << "the prompt is modal";
  ASSERT_TRUE(PressOnPrompt("Later"));
  EXPECT_FALSE(PromptShown());
  // One step past the multiple: from 6 the counter has to climb to 10 before the prompt is due
  // again.
  EXPECT_EQ(Store().GetInt("countRun", 0), 6);
  EXPECT_TRUE(IsListed(game, "Spider"));
  OpenMenu(std::nullopt);
  EXPECT_FALSE(PromptShown()) << "6 is not due";
}

TEST_F(RatePrompt, ThreeStarsFillOneToThreeThankAndStopForGoodWithoutTheStorePage) {
  OpenMenu(10);
  ASSERT_TRUE(PressOnPrompt("3"));
  const engine::SpriteRef on = scenes::Assets::Art().Get("star_on");
  // Rating 3 lights stars 1, 2 and 3; the comparison must come out false for 4 and 5, so stars lit
  // beyond the rating fail too.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(Face(n) == on, n <= 3) << "star " << n;
  }
  EXPECT_EQ(Popup().txtRate->text, "Thanks you!");
  // -10 is the stopped mark: it is not positive, so IsDue refuses it at every later opening.
  EXPECT_EQ(Store().GetInt("countRun", 0), -10);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(PromptShown()) << "the thanks stay up a moment";
  // Still up after 1.0 s and gone after 1.7 s, so the closing delay is held between the two.
  game.Step(1.0f);
  EXPECT_TRUE(PromptShown());
  game.Step(0.7f);
  EXPECT_FALSE(PromptShown()) << "then the prompt closes by itself";
  EXPECT_TRUE(IsListed(game, "Spider"));
  OpenMenu(std::nullopt);
  EXPECT_FALSE(PromptShown());
}

TEST_F(RatePrompt, FourAndFiveStarsOpenTheStorePageOnce) {
  struct Case {
    int star;
    std::optional<std::string> setting;
    std::string page;
  };
  const std::string fallback = "market://details?id=com.tolvane.solitaire";
  // A market: or https: address from the settings is used as it stands; one with a javascript:
  // scheme gives way to the built-in page.
  const Case cases[] = {
      {4, std::nullopt, fallback},
      {5, std::nullopt, fallback},
      {5, "https://store.example/varlo", "https://store.example/varlo"},
      {4, "market://details?id=com.tolvane.other", "market://details?id=com.tolvane.other"},
      {5, "javascript:alert(1)", fallback},
      {4, "", fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.star) + " stars, setting " + c.setting.value_or("(none)"));
    // Settings and noted addresses outlast a case, so both are cleared before the next one.
    Store().DeleteKey("storePageUrl");
    if (c.setting) Store().SetString("storePageUrl", *c.setting);
    opened.clear();
    // Storing 5 again makes the prompt due, as the case before left the counter at -10.
    OpenMenu(5);
    ASSERT_TRUE(PromptShown());
    ASSERT_TRUE(PressOnPrompt(std::to_string(c.star)));
    // The prompt is still open for its thanks, so this tap finds the star; the list of opened
    // pages must nevertheless hold a single entry.
    ASSERT_TRUE(PressOnPrompt(std::to_string(c.star))) << "a second tap during the thanks";
    EXPECT_EQ(opened, std::vector<std::string>{c.page});
    EXPECT_EQ(Store().GetInt("countRun", 0), -10);
  }
}

TEST_F(RatePrompt, AButtonThatIsNoStarChangesNothing) {
  OpenMenu(5);
  // "Star" is not a digit from 1 to 5, so the handler gets no rating from it and must leave
  // counter, text and prompt alone.
  engine::GameObject& stray = game.Engine().CreateObject("Star");
  Popup().onBtnRate(stray);
  EXPECT_EQ(Store().GetInt("countRun", 0), 5);
  EXPECT_TRUE(PromptShown());
  EXPECT_NE(Popup().txtRate->text, "Thanks you!");
}

TEST_F(RatePrompt, NeverStopsForGoodAndALaterNextLeavesItStopped) {
  OpenMenu(15);
  ASSERT_TRUE(PressOnPrompt("Never"));
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(Store().GetInt("countRun", 0), -10);
  EXPECT_TRUE(opened.empty());

  // A level won and moved on from: the result panel's Next leaves the stopped counter alone.
  game.OpenPlayScene(Enums::GameScenes::Klondike);
  game.Step(0.2f);
  UIBehaviours* ui = UIBehaviours::Instance().Get();
  ASSERT_NE(ui, nullptr);
  // The win is set up by hand: fill and flag first, then the panel is shown, and the wait lets its
  // stars come in before Next is called.
  ui->sliderTaget->fillAmount = 0.95f;
  ui->gameWin = true;
  ui->panelWin->SetActive(true);
  game.Step(3.0f);
  ui->panelWin->GetComponent<GameOver>()->Next();
  // A plain count-up would give -9 here and, win by win, bring the counter back to a positive
  // multiple of five.
  EXPECT_EQ(Store().GetInt("countRun", 0), -10);
}

// [SECTION] Modal over the menu

TEST_F(RatePrompt, BlocksTheLevelButtonsUnderIt) {
  OpenMenu(5);
  ASSERT_TRUE(PromptShown());
  engine::GameObject& levelOne = *UIMenus::instance->listLevel[0];
  for (const char* name : {"Spider", "TriPeaks", "Home", "Heart", "Coin"}) {
    EXPECT_FALSE(IsListed(game, name)) << name;
  }
  for (const char* name : {"1", "2", "3", "4", "5", "Later", "Never"}) {
    EXPECT_TRUE(IsListed(game, name)) << name;
  }
  // The map's first level sits under the prompt's shade: a tap there opens nothing.
  game.Tap(levelOne);
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "Menus");
  EXPECT_EQ(Store().GetInt("countRun", 0), 5);
  ASSERT_TRUE(PressOnPrompt("Later"));
  // The same tap on the same button now works, which shows that it was the prompt that held it
  // back before.
  game.Tap(levelOne);
  game.Frames(2);
  EXPECT_EQ(game.Scene(), "KlondikeSolitaire") << "with the prompt gone the level opens";
}

// [SECTION] Picture

TEST_F(RatePrompt, PictureOfThePromptOverTheMenu) {
  const std::filesystem::path dir = testing_support::PicturesFolder();
  if (dir.empty()) GTEST_SKIP() << "SOLITAIRE_SCREENSHOTS names no folder";
  // Stored before the menu opens, so that the map in the picture is drawn for a player at level 7.
  Store().SetInt("Level", 7);
  OpenMenu(5);
  game.Step(1.0f);
  ASSERT_TRUE(PromptShown());
  testing_support::Shoot(game.Engine(), dir / "rating-prompt.png");
}

}  // namespace
