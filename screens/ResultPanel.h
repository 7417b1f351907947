// ResultPanel: what the two panels that end a play have in common, the Klondike level-win panel
// (GameOver) and the win and out-of-moves dialogs (DialogWining): the win display with its
// stars from the score bar, the level unlock, the coins picked up and their x2 offer, and the
// three exits Next, Replay and Menu. It is not a component itself: each panel class is one and
// lends its object (Host) for routines, effects and the engine.
//
// Every exit acts once per showing: a second press before the scene load finds the panel spent.
// Next moves on to the level after the one the win display rated, and only after a win display.
#pragma once

#include <array>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/Text.h"

class UIBehaviours;

class ResultPanel {
 public:
  static constexpr int kLastLevel = 114;
  static constexpr int kStarSlots = 3;

  int level = 0;
  int levelTarget = 0;
  float _coin = 0.0f;
  engine::Ref<engine::Image> coin;
  std::array<engine::Ref<engine::Image>, kStarSlots> starOn;
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Text> txtNotify;
  engine::Ref<engine::GameObject> panelx2;
  engine::Ref<engine::GameObject> panelwin;
  engine::Ref<engine::GameObject> buttonX2;
  engine::Ref<engine::GameObject> panelOver;
  engine::Prefab effectStar;
  engine::Ref<engine::GameObject> tg1, tg2, tg3;
  engine::Ref<engine::Button> btnNext, btnRelay, btnMenu;
  bool IsReadyToPress = false;

  virtual ~ResultPanel() = default;

  // Stars a level earns with the score bar at this fill (0 to 3).
  static int StarsOf(float fill);
  // Where the coin icon goes beside a count of this size; the current place from 10000 up.
  static engine::Vector2 CoinIconPosition(float coins, engine::Vector2 current);

  void showPanelWin();
  engine::Routine star1();
  engine::Routine star2();
  engine::Routine star3();
  engine::Routine LightStars(int count);
  void SetBool();
  void btnX2Coin();
  void btnCancel();
  void watchVideoX2Coins();
  void watchVideox2();

  // How many stars the routine has lit in this showing; only those ever show.
  int StarsShown() const { return starsShown_; }
  // The win display ran in this showing (a level was rated and may be moved on from).
  bool HasRatedLevel() const { return ratedLevel_; }

 protected:
  virtual engine::Component& Host() = 0;
  // Whether winning the front level (the played one equals "Level") opens the next one.
  virtual bool AdvancesLevel(int played) const = 0;

  // The deactivation step shared by both panels: everything back as before the first showing.
  void ResetPanel();
  void ShowExits(bool shown);
  // Asks for a rewarded video for the code (6: more moves, 7: x2 coins), paid to this panel.
  void RequestVideo(int code);
  // The no-video notice of this panel; nothing is paid.
  void ShowNoVideo();
  // The first press of an exit in a showing takes the panel; false for any later one.
  bool TakeExit();
  // A Replay that could not go ahead (no heart) gives the panel back for another try.
  void GiveBackExit();
  void PlayExitMusic();
  // The rating counter and, after a rated win, the level pointer moved to the next level.
  void StepToNextLevel();
  // The level again, or the heart panel when no heart is left to play it with.
  void ReplayOrAskForHearts();
  void LeaveForMenu();
  // The play screen's restart: the variant's play scene again, with a fresh deck.
  static void RestartLevel();

 private:
  void LightStar(int star);
  // Holds the lit stars where they are and the others out of sight. Runs after their panel is
  // shown again, whose switch-on restarts the star clips from their empty first pose.
  void FreezeLitStars();
  void StartStars(int stars);

  int starsShown_ = 0;
  bool ratedLevel_ = false;
  bool coinsDoubled_ = false;
};
