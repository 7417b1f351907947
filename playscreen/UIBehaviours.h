// UIBehaviours: the play screen of a play scene, the hub the rules, the cards, undo and the
// zones read and write: the moves budget, the score bar and its stars, coins and hearts, the
// booster counts and their scratch lists, the Klondike waste order, the level-target slots, the
// level's end flags, and the panels of the level's flows. Each play scene has its own (the
// newest wins), built with that scene's data; every routine it starts ends with it.
//
// Sources: UIBehaviours.cpp (start step, score bar, moves, counters, coins), UIBehavioursTargets.cpp
// (level targets and their slots), UIBehavioursFlows.cpp (start, restart, pause and the ways
// out of the scene), UIBehavioursLives.cpp (the per-frame step with the heart clocks, and the
// heart panel), UIBehavioursBoosters.cpp (the booster buttons, their buy panel, hint, undo and
// the sound toggles), UIBehavioursShuffle.cpp (the shuffle), UIBehavioursMagic.cpp (the magic
// wand and the automatic finish steps of a won level).
//
// Boosters act only while the game is Playing and neither won nor out of moves, and cost one
// only when they changed something; otherwise they show their notice and cost nothing.
//
// L, the level the per-level tables are read with, is the stored "LevelTarget"; a value outside
// 1..114 is logged and read as 1, so no table is ever indexed outside its entries.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "core/HeartClock.h"
#include "core/Singleton.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/Text.h"

class CardBehaviour;

class UIBehaviours : public Singleton<UIBehaviours> {
 public:
  using CardList = std::vector<engine::Ref<CardBehaviour>>;

  static constexpr float kStar1 = 0.26f;
  static constexpr float kStar2 = 0.5f;
  static constexpr float kStar3 = 0.9f;
  static constexpr int kDefaultBooster = 5;
  static constexpr int kDefaultHeart = 5;
  // A scene without a budget for the level still plays; this many moves then.
  static constexpr int kFallbackMoves = 150;

  // [SECTION] Level state and display
  int move = 0;
  std::vector<int> listCountMove;
  float score = 0.0f;
  std::vector<float> scoreTaget;
  std::vector<int> listScore;
  engine::Ref<engine::Image> sliderTaget;
  std::vector<engine::Ref<engine::Animator>> anima;  // stars 1..3, each with its Image
  std::array<engine::SpriteRef, 2> _spriteStar;      // [0] lit, [1] unlit
  int countStar1 = 0, countStar2 = 0, countStar3 = 0;
  engine::Ref<engine::Text> UIMove;
  engine::Ref<engine::Text> UIScore;
  bool gameWin = false;
  bool gameOver = false;
  int countGameOver = 0;
  engine::Ref<engine::GameObject> tagetFull;
  engine::Ref<engine::GameObject> character1, character2, character3, character4;
  int randomCharacter = 0;

  // [SECTION] Coins, hearts and the heart panel
  int coins = 0;
  engine::Ref<engine::Text> txtCoins;
  int score1 = 0;
  engine::Prefab txtAddCoins;
  engine::Ref<engine::GameObject> posTarget;
  int heart = 0;
  engine::Ref<engine::Text> txtHeart;  // the top bar's count, kept in step with `heart`
  int startLife = 0;
  int numberFull = 0;
  engine::Ref<engine::Text> textTimeDaily;
  std::chrono::system_clock::time_point time;
  std::chrono::system_clock::duration timeSpan{};
  std::chrono::system_clock::time_point timeFull;
  std::chrono::system_clock::duration timeSpanFull{};
  engine::Ref<engine::GameObject> panelAddHeart;
  engine::Ref<engine::GameObject> buyHeartPanelHeart, watchPanelHeart;
  engine::Ref<engine::Button> btnbuyCoin, btnWatch, btnFullHeart;
  engine::Ref<engine::Text> txtNotifyCoins, txtNotifyHeart, txtNotifyCoins1;

  // [SECTION] Boosters and their buy panel
  int numberMagic = 0, numberSheff = 0, numberHint = 0, numberUndo = 0;
  engine::Ref<engine::Text> txtnumberMagic, txtnumberSheff, txtnumberHint, txtnumberUndo;
  engine::Ref<engine::Image> imageMagic, imageSheff, imageHint, imageUndo;
  engine::Ref<engine::Button> addMagic, addSheff, addHint, addUndo;
  engine::Ref<engine::GameObject> panelBuyItem;
  engine::Ref<engine::GameObject> buytiemPanelItem, watchPanelItem;
  int numberItem = 0;
  int countBuy = 0;
  std::vector<engine::Ref<engine::Image>> buyItem, titleItem;
  engine::Ref<engine::Text> txtPriceBuyItem, txtTitleItem;
  int count = 0;
  engine::Ref<engine::Text> notifi;
  engine::Ref<engine::GameObject> panelMagic;
  std::array<engine::Ref<engine::Image>, 4> item;
  CardList groundA, groundB, groundC, groundD, groundE, groundG, groundH;
  int countGroundA = 0, countGroundB = 0, countGroundC = 0, countGroundD = 0, countGroundE = 0, countGroundG = 0,
      countGroundH = 0;

  // [SECTION] Klondike table state
  std::vector<engine::Ref<engine::GameObject>> listHint;
  int randomLevel = 0;
  engine::Ref<engine::Text> notifyTaget;
  engine::Ref<engine::Text> notifyEndCard;
  engine::Ref<engine::GameObject> tg1, tg2, tg3, tg4;
  // The slot pictures and the winning count come from the level-target table (LevelTargets),
  // so that they can never disagree with it: see TagetPicture and ListTarget below.
  bool onlyTarget1 = false, onlyTarget2 = false, onlyTarget3 = false, onlyTarget4 = false;
  bool boolTarget1 = false, boolTarget2 = false, boolTarget3 = false, boolTarget4 = false;
  int _target1 = 0, _target2 = 0, _target3 = 0, _target4 = 0;
  int target = 0;
  int totalA = 0, totalB = 0, totalC = 0, totalD = 0;
  int countItemA = 0, countItemB = 0, countItemC = 0, countItemD = 0;
  engine::Ref<engine::GameObject> panelWin;

  // [SECTION] Flows, pause and sound
  engine::Ref<engine::GameObject> panelPlay;
  engine::Ref<engine::GameObject> panelPause;
  engine::Ref<engine::GameObject> panelExit;
  engine::Ref<engine::Text> txtMenu, txtReplay;
  int type = 0;
  int countDieDiamond = 0;
  engine::Ref<engine::GameObject> spriteBack;
  engine::Ref<engine::Image> spriteMusic, spriteSound;
  std::array<engine::SpriteRef, 2> _spriteMusic;  // [0] on, [1] off
  std::array<engine::SpriteRef, 2> _spriteSound;

  // [SECTION] Level and its tables
  // The stored "LevelTarget", validated to 1..114 (else logged and 1).
  static int Level();
  // Slot k's picture on the level (the small picture of the card that fills it); empty when
  // the level has no slot k.
  static engine::SpriteRef TagetPicture(int slot, int level);
  // The count of collected slots that wins the level.
  static int ListTarget(int level);

  // [SECTION] Display (UIBehaviours.cpp)
  void UpdateScore();
  void UpdateMove(int value, bool IsAnimation);
  void showAnimator(engine::Ref<engine::Animator> ani);
  void showMagic();
  void showSheff();
  void showHint();
  void showUndo();
  void taget();
  void DefaultToggle();
  void addCoins(int i);
  // Moves a flying coin or marker sent from a card onto the play screen's layer, keeping its
  // place and size on screen: it flies over the screen and no longer rides on the card, which
  // may go back to the pool while it is still in the air.
  void CarryFlying(engine::Transform& flying);
  engine::Routine TagetFull();
  engine::Routine falseMove(engine::Ref<engine::Animator> ani);
  engine::Routine showBuyMoves(float time);
  // The out-of-moves request is waiting for its moment.
  bool IsBuyMovesPending() const;
  // Ends the routine with this play screen, though it runs on something that outlives the
  // scene (the win sequence runs on a pooled card).
  void EndWithScene(engine::RoutineHandle handle);

  // [SECTION] Level targets (UIBehavioursTargets.cpp)
  void setGameOver(CardBehaviour& card);
  void setGameOver1(CardBehaviour& card);

  // [SECTION] Flows (UIBehavioursFlows.cpp)
  void StartGame();
  // Restarts the level: at once (the deck rebuilt), or after the player confirmed.
  void DoNewGame(bool IsShowDialog = true);
  void DoSelectMenu();
  void showPanelPause();
  void resume();
  void backMenu();
  void NewGame();
  void DoSetting();
  // The buttons of the booster buy panel and of the exit question; a button passes its own
  // object, whose name picks the action.
  void addItem(engine::GameObject& job);

  // [SECTION] Lives (UIBehavioursLives.cpp)
  void GetTimeHeart();
  void GetTimeHeartFull();
  // The heart panel's buttons; a button passes its own object, whose name picks the action.
  void btnUIMenu(engine::GameObject& job);
  // Asks for a rewarded video that pays reward code numberReward. No video source is built
  // yet, so the code's notice says that none is ready and nothing is paid.
  void RequestRewardedVideo(int numberReward);

  // [SECTION] Boosters, their buy panel, hint, undo, sound toggles (UIBehavioursBoosters.cpp)
  // The booster numbers of the buy panel (numberItem).
  static constexpr int kItemMagic = 0;
  static constexpr int kItemSheff = 1;
  static constexpr int kItemHint = 2;
  static constexpr int kItemUndo = 3;
  void DoHint();
  void DoUndo();
  void MusicAction();
  void SoundAction();

  // [SECTION] Shuffle (UIBehavioursShuffle.cpp)
  void sheff();
  void GroundH();
  void GroundG();
  void GroundE();
  void GroundD();
  void GroundC();
  void GroundB();

  // [SECTION] Magic wand and the automatic finish of a won level (UIBehavioursMagic.cpp)
  void magicItem();
  void magicItemA();
  void magicItemB();
  void magicItemC();
  void magicItemD();
  void canCel();
  void magicItemWinA();
  void magicItemWinB();
  void magicItemWinC();
  void magicItemWinD();

  // [SECTION] The Klondike waste order
  bool IsInListHint(const engine::GameObject& object) const;
  bool IsLastInListHint(const engine::GameObject& object) const;
  void RemoveFromListHint(const engine::GameObject& object);

 protected:
  void Start() override;
  // The per-frame step: the heart clocks, on the wall clock, also while the game is paused.
  void Update() override;
  void OnDestroy() override;

 private:
  void LightStar(int star);
  void ShowBoosterCount(int number, const engine::Ref<engine::Image>& badge, const engine::Ref<engine::Button>& plus,
                        const engine::Ref<engine::Text>& text);
  // Boosters (UIBehavioursBoosters.cpp).
  bool BuyPanelItem(engine::GameObject& job);
  void OpenBuyPanel(int item);
  void ChangeBooster(int item, int delta);
  bool BoostersAllowed() const;
  void ShowNotice(const std::string& text);
  // Lands every flight and finishes every flip, so the boosters read the table as it shows.
  static void SettleTable();
  // Shuffle and wand (UIBehavioursShuffle.cpp, UIBehavioursMagic.cpp).
  void Ground(int column);
  bool ShuffleWouldExchange() const;
  void MagicItemPaid(int foundation);
  void MagicItemWin(int foundation);
  // Carries the next card of foundation 0..3 to it; the card moved, or none.
  engine::Ref<CardBehaviour> MoveToFoundation(int foundation, bool* foundationHeldCards, bool marksDone);
  void ShowHeartBuyView(bool buy);
  void PayCoins(int price);

  // The heart clocks are shared with the menu, so that both scenes step them alike.
  HeartClock refillClock_;
  HeartClock fullClock_;
  std::string refillStart_, fullStart_;
  engine::RoutineHandle buyMoves_;
  std::vector<engine::RoutineHandle> sceneRoutines_;
};
