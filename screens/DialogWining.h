// DialogWining: the result dialogs of a play scene, made by the dialog system from two
// templates. The win dialog (IsWinDialog) ends a won Spider or TriPeaks game and is always shown
// as a win. The out-of-moves dialog goes through the stages of one play by the play screen's
// countGameOver: first the offer of 10 more moves (for 5 coins, or a video; too few coins show
// "Not enough coins", as the booster panel says), then the lost panel,
// which plays the losing music and takes a heart unless unlimited hearts run or none is left;
// shown again from the heart panel, the lost panel takes nothing. Escaping the offer loses the
// level; escaping a lost panel or a win does nothing, so a way forward is always on screen.
#pragma once

#include "engine/Object.h"
#include "engine/Text.h"
#include "screens/DialogInterface.h"
#include "screens/ResultPanel.h"

class DialogWining : public DialogInterface, public ResultPanel {
 public:
  static constexpr int kMovesPrice = 5;
  static constexpr int kMoreMoves = 10;

  // The result dialog whose start step ran last; empty once it is gone.
  static inline engine::Ref<DialogWining> instance;

  // Set by the win template: the Spider and TriPeaks win, never the out-of-moves stages.
  bool IsWinDialog = false;
  // The out-of-moves template's notice for a purchase the coins do not cover.
  engine::Ref<engine::Text> txtNotEnoughCoins;

  void gameOver();
  void showPanelOver();
  void showPanelOver1();
  void buyMoves();
  void watchVideoMove();
  // The payment of the moves video: what buyMoves gives, without coins. Only the open offer
  // takes it.
  void watchVideoAddMove();
  void Next();
  void Replay();
  void Menu();
  void OnTouchEscape() override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  engine::Component& Host() override { return *this; }
  bool AdvancesLevel(int played) const override { return played < kLastLevel; }

 private:
  void ShowWinStage(bool ratedWin);
  bool IsOfferOpen() const;
  void AddMoves();
  void ShowNotEnoughCoins();
};
