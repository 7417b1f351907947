// [SECTION] Table invariants   which holder lists hold each card, faces in columns, counters,
//                              stored progress, the Spider piles
// [SECTION] Events             the random pointer events and their descriptions
// [SECTION] Moving between scenes   how long the monkey stays on a scene and the ways out
// [SECTION] Gestures           taps, drags and presses
// [SECTION] Run                the TriPeaks waste watch, the event loop, the failure report
#include "devtools/Monkey.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "ads/FBRewardVideo.h"
#include "ads/RewardTable.h"
#include "ads/sdk/RewardedVideo.h"
#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/HeartClock.h"
#include "core/Helper.h"
#include "core/HelperZone.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "playscreen/UIBehaviours.h"
#include "rules/klondike/KlondikeLaws.h"
#include "rules/tripeaks/TripeaksTable.h"
#include "screens/AddCoin.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "screens/RatePopup.h"
#include "screens/ResultPanel.h"
#include "screens/UIMenus.h"

namespace devtools {

namespace {

// [SECTION] Table invariants

std::string CardName(const CardBehaviour& card) {
  static const char* const kSuits[] = {"?", "C", "H", "D", "S"};
  const int suit = ToInt(card.GetTypeCards());
  std::string name = std::to_string(card.GetValue());
  name += suit >= 0 && suit <= 4 ? kSuits[suit] : "?";
  return name;
}

// Where each card of the table lies: "PlayingZone/TransformCards_C" and the like.
using Places = std::map<const CardBehaviour*, std::vector<std::string>>;

template <class Z>
std::string CollectZone(Z& zone, const char* zoneName, Places& places) {
  for (const auto& [holder, list] : zone.cards) {
    for (const auto& card : list) {
      if (!card) return std::string(zoneName) + "/" + holder + " lists a card that no longer exists";
      places[card.Get()].push_back(std::string(zoneName) + "/" + holder);
    }
  }
  return {};
}

bool IsColumnVariant() {
  auto manager = GameManager::Instance();
  return manager &&
         (manager->GameType == Enums::GameScenes::Klondike || manager->GameType == Enums::GameScenes::Spider);
}

// Judged on a settled table only: a Spider row lands face down on face-up columns and turns
// over when the whole row is down, and a card in flight or mid-turn shows no final face yet.
std::string CheckColumnFaces(PlayingZone& zone) {
  if (!IsColumnVariant()) return {};
  auto manager = GameManager::Instance();
  if (!manager || manager->stateGame != Enums::StateGame::Playing) return {};
  for (const auto& [holder, list] : zone.cards) {
    bool faceUpBelow = false;
    for (const auto& card : list) {
      if (!card || card->IsMoving() || card->IsFlipping()) continue;
      if (card->IsUnlocked()) {
        faceUpBelow = true;
        continue;
      }
      if (faceUpBelow) return "face-down " + CardName(*card) + " lies above a face-up card in column " + holder;
    }
  }
  return {};
}

std::set<const CardBehaviour*> CarriedCards(std::string& problem) {
  std::set<const CardBehaviour*> carried;
  auto helper = HelperZone::Instance();
  if (!helper) return carried;
  for (const auto& card : helper->cardFollows) {
    if (!card) continue;
    if (!carried.insert(card.Get()).second) problem = CardName(*card) + " is listed twice as a follower of the drag";
  }
  if (!helper->holderTransform) return carried;
  for (engine::Transform* child : helper->holderTransform->transform.children()) {
    if (const auto* card = child->gameObject().GetComponent<CardBehaviour>()) carried.insert(card);
  }
  return carried;
}

bool WaitsInTheDeal(const CardBehaviour& card) {
  auto play = GamePlay::Instance();
  auto manager = GameManager::Instance();
  if (!play || !play->TDrawCards || !manager) return false;
  if (manager->stateGame == Enums::StateGame::Playing) return false;
  return card.transform().parent() == &play->TDrawCards->transform;
}

std::string CheckCards(const std::vector<CardBehaviour*>& all, int knownCards) {
  auto pool = PoolSystem::Instance();
  std::set<const CardBehaviour*> idle;
  if (pool) {
    for (const auto& card : pool->ItemProperties) {
      if (card && !idle.insert(card.Get()).second) return CardName(*card) + " is idle in the pool twice";
    }
  }
  Places places;
  std::string problem;
  if (auto zone = PlayingZone::Instance()) problem = CollectZone(*zone, "PlayingZone", places);
  if (auto zone = HintZone::Instance(); zone && problem.empty()) problem = CollectZone(*zone, "HintZone", places);
  if (auto zone = ResultZone::Instance(); zone && problem.empty()) problem = CollectZone(*zone, "ResultZone", places);
  if (!problem.empty()) return problem;
  const std::set<const CardBehaviour*> carried = CarriedCards(problem);
  if (!problem.empty()) return problem;

  if (knownCards > 0 && static_cast<int>(all.size()) != knownCards) {
    return std::to_string(knownCards) + " cards were made, " + std::to_string(all.size()) + " exist now";
  }
  int inPlay = 0;
  for (const CardBehaviour* card : all) {
    const auto listed = places.find(card);
    const size_t lists = listed == places.end() ? 0 : listed->second.size();
    if (idle.count(card)) {
      if (lists > 0) return CardName(*card) + " is idle in the pool and listed in " + listed->second.front();
      continue;
    }
    ++inPlay;
    if (lists > 1) {
      std::string where;
      for (const std::string& place : listed->second) where += (where.empty() ? "" : ", ") + place;
      return CardName(*card) + " is listed " + std::to_string(lists) + " times: " + where;
    }
    if (lists == 1 || carried.count(card) || card->IsMoving() || WaitsInTheDeal(*card)) continue;
    return CardName(*card) + " is in play but in no holder list, not carried and not flying";
  }
  if (inPlay > 0 && inPlay != Contains::TotalCardsAreUsing) {
    return std::to_string(inPlay) + " cards are out of the pool but the deal uses " +
           std::to_string(Contains::TotalCardsAreUsing);
  }
  return {};
}

// The level pointers as their writers keep them: the map opens only unlocked levels, a win
// unlocks the next one (one past the last once all are won), and Next steps the played level on
// to at most the last. Stars are stored only for a level that was won, so below "Level".
std::string CheckProgress(engine::SettingsStore& settings) {
  const int lastLevel = ResultPanel::kLastLevel;
  const int level = settings.GetInt("Level", 1);
  const int target = settings.GetInt("LevelTarget", 1);
  if (level < 1 || level > lastLevel + 1) return "stored Level is " + std::to_string(level);
  const int highest = std::min(level, lastLevel);
  if (target < 1 || target > highest) {
    return "stored LevelTarget " + std::to_string(target) + " is outside the unlocked levels 1.." +
           std::to_string(highest);
  }
  for (int n = 1; n <= lastLevel; ++n) {
    const int stars = settings.GetInt("listStar" + std::to_string(n), 0);
    if (stars < 0 || stars > 3) return "stored listStar" + std::to_string(n) + " is " + std::to_string(stars);
    if (stars > 0 && n >= level) {
      return "level " + std::to_string(n) + " has " + std::to_string(stars) + " stars but only the levels below " +
             std::to_string(level) + " were won";
    }
  }
  return {};
}

bool IsVariant(Enums::GameScenes variant) {
  auto manager = GameManager::Instance();
  return manager && manager->GameType == variant;
}

// Nothing of the table is on its way anywhere: no deal, no flight, no flip.
bool TableAtRest(const std::vector<CardBehaviour*>& cards) {
  auto manager = GameManager::Instance();
  if (!manager || manager->stateGame != Enums::StateGame::Playing) return false;
  for (const CardBehaviour* card : cards) {
    if (card->IsMoving() || card->IsFlipping()) return false;
  }
  return true;
}

bool TableAtRest(engine::Engine& engine) { return TableAtRest(CardBehaviour::AllCards(engine)); }

// Spider's stock deals one card to each of the eight columns and a finished run leaves for the
// runs pile whole, so at rest both piles hold whole deals and whole runs. Mid-deal the stock is
// short of a whole deal by design, hence only at rest.
std::string CheckSpiderPiles(const std::vector<CardBehaviour*>& cards) {
  if (!IsVariant(Enums::GameScenes::Spider) || !TableAtRest(cards)) return {};
  if (auto stock = HintZone::Instance()) {
    const int count = stock->GetTotalCards(Enums::IdTransformCard::TransformCards_A);
    if (count % 8 != 0) return "the Spider stock holds " + std::to_string(count) + " cards, not whole deals of 8";
  }
  if (auto runs = ResultZone::Instance()) {
    const int count = runs->GetTotalCards(Enums::IdTransformCard::TransformCards_A);
    if (count % 13 != 0) return "the Spider runs pile holds " + std::to_string(count) + " cards, not whole runs";
  }
  return {};
}

std::string CheckCounters(engine::Engine& engine) {
  if (Contains::Moves() < 0) return "Contains.Moves is " + std::to_string(Contains::Moves());
  if (Contains::Score < 0) return "Contains.Score is " + std::to_string(Contains::Score);
  if (auto ui = UIBehaviours::Instance()) {
    // Every spending of the budget is refused once it reaches 0, so it never goes below.
    if (ui->move < 0) return "the moves budget is " + std::to_string(ui->move);
    if (ui->score < 0.0f) return "the score bar is " + std::to_string(ui->score);
  }
  engine::SettingsStore& settings = engine.settings();
  for (const char* key : {"numberCoin", "numberHeart", "numberMagic", "numberSheff", "numberHint", "numberUndo"}) {
    const int value = settings.GetInt(key, 0);
    if (value < 0) return std::string("stored ") + key + " is " + std::to_string(value);
  }
  return CheckProgress(settings);
}

// [SECTION] The shuffle booster
//
// The shuffle trades face-down cards of the columns with cards of the stock; it turns none of
// them. So across a shuffle each column keeps its number of face-down cards, the stock (with
// its waste) keeps its number of cards, and the table keeps all of its cards.

struct FaceCounts {
  std::map<std::string, int> faceDown;  // per column holder
  int stock = 0;
  int total = 0;
};

template <class Z>
int ListedCards(Z* zone) {
  int count = 0;
  if (zone) {
    for (const auto& [holder, list] : zone->cards) count += static_cast<int>(list.size());
  }
  return count;
}

FaceCounts CountFaces() {
  FaceCounts counts;
  if (auto tableau = PlayingZone::Instance()) {
    for (const auto& [holder, list] : tableau->cards) {
      int down = 0;
      for (const auto& card : list) {
        if (card && card->ShowsBack()) ++down;
      }
      counts.faceDown[holder] = down;
    }
  }
  counts.stock = ListedCards(HintZone::Instance().Get());
  counts.total = ListedCards(PlayingZone::Instance().Get()) + counts.stock + ListedCards(ResultZone::Instance().Get());
  return counts;
}

int ShufflesLeft() {
  auto ui = UIBehaviours::Instance();
  return ui ? ui->numberSheff : 0;
}

std::string CompareAcrossShuffle(const FaceCounts& before, const FaceCounts& after) {
  for (const auto& [holder, down] : before.faceDown) {
    const auto now = after.faceDown.find(holder);
    const int downNow = now == after.faceDown.end() ? 0 : now->second;
    if (downNow != down) {
      return "the shuffle turned cards: column " + holder + " had " + std::to_string(down) + " face-down cards, now " +
             std::to_string(downNow);
    }
  }
  if (after.stock != before.stock) {
    return "the shuffle changed the stock from " + std::to_string(before.stock) + " to " + std::to_string(after.stock) +
           " cards";
  }
  if (after.total != before.total) {
    return "the shuffle changed the table from " + std::to_string(before.total) + " to " + std::to_string(after.total) +
           " cards";
  }
  return {};
}

// [SECTION] Events

struct Target {
  engine::Vector3 world;
  std::string name;
};

class EventMaker {
 public:
  EventMaker(engine::Engine& engine, const MonkeyOptions& options, const MonkeyFrame& frame, MonkeyReport& report,
             const std::vector<engine::Ref<CardBehaviour>>& cards)
      : engine_(engine),
        options_(options),
        random_(options.seed ^ 0x6d6f6e6b6579ull),
        frame_(frame),
        report_(report),
        cards_(cards) {}

  // Plays one random event; false when the frame driver asked to stop.
  bool Play(std::string& description) {
    buttonsListed_ = false;  // the clock or a video's settings may have changed since
    NoteScene();
    if (sceneEvents_ > stayFor_) return Leave(description);
    if (!PlayingZone::Instance()) return PlayOffTable(description);
    // A player lets the last move land before making the next one.
    if (playerStay_ && !Settle()) return false;
    if (options_.goodMovePercent > 0 &&
        random_.Range(0, 100) < (playerStay_ ? kPlayerStayShare : options_.goodMovePercent) &&
        PressLikeAPlayer(description)) {
      return true;
    }
    if (options_.goodMovePercent > 0 && InPlay() && random_.Range(0, 100) < GoodMoveShare() && GoodMove(description)) {
      ++report_.goodMoves;
      return Frames(1);
    }
    // While a game comes up (the deal, the difficulty question on its way in) a player waits
    // instead of pressing pause.
    if (playerStay_ && !InPlay() && random_.Range(0, 100) < 80) {
      const int frames = random_.Range(5, 30);
      description = "wait " + std::to_string(frames) + " frames";
      return Frames(frames);
    }
    const int roll = random_.Range(0, 100);
    if (roll < 25) return TapCard(description);
    if (roll < 45) return DragCard(description, true);
    if (roll < 55) return DragCard(description, false);
    if (roll < 65) return TapAnywhere(description);
    if (roll < 78) return PressButton(description, "StockButton");
    // In play the pause button, whose panel mostly leads out of the level, and the Home button,
    // whose question does, are pressed a fifth as often, so that levels run to their end (won
    // or out of moves).
    if (InPlay() && random_.Range(0, 5) != 0) return PressButtonBut(description, {"Pause", "btnHome"});
    // A player out to win the deal does not go home from it.
    if (playerStay_) return PressButtonBut(description, {"btnHome"});
    return PressButton(description, {});
  }

  // Frames until no card flies or turns and no draw or finished run is under way (at most
  // kSettleFrames); false when the frame driver asked to stop.
  bool Settle() {
    for (int i = 0; i < kSettleFrames; ++i) {
      auto manager = GameManager::Instance();
      if (!manager) return true;
      const Enums::StateGame state = manager->stateGame;
      const bool passing = state == Enums::StateGame::Drawing || state == Enums::StateGame::Waiting;
      if (!passing && (state != Enums::StateGame::Playing || TableAtRest(CardBehaviour::AllCards(engine_))))
        return true;
      if (!Frames(1)) return false;
    }
    return true;
  }

  // A TriPeaks game is lost by random stock taps long before its end: more of its events are
  // good moves.
  int GoodMoveShare() const {
    if (playerStay_) return kPlayerStayShare;
    const int share = options_.goodMovePercent;
    return IsVariant(Enums::GameScenes::Tripeaks) ? share + (100 - share) / 2 : share;
  }

  // Mostly a frame or two, so that gestures also land on flights under way; now and then long
  // enough for a flight (0.1 s), a flip or a dialog's clip to finish. About four frames on average
  // keeps a run of 20000 events to a few minutes even under the sanitizers.
  bool Pause() {
    const int roll = random_.Range(0, 100);
    const int frames = roll < 70 ? random_.Range(1, 3) : roll < 95 ? random_.Range(3, 9) : random_.Range(10, 41);
    return Frames(frames);
  }

  bool Frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (!frame_()) return false;
    }
    return true;
  }

 private:
  // [SECTION] Moving between scenes
  //
  // Left to chance, a run would stay where the buttons rarely lead out (a table has dozens of
  // card gestures for each exit). So each scene is given a number of events on arrival, a few
  // for the title and the menu, some hundreds for a table, and once they are spent the monkey
  // takes the nearest way out.

  void NoteScene() {
    const std::string& scene = engine_.ActiveSceneName();
    if (scene != scene_) {
      scene_ = scene;
      sceneEvents_ = 0;
      const int tableMin = std::max(1, options_.tableEventsMin);
      const int tableMax = std::max(tableMin + 1, options_.tableEventsMax);
      stayFor_ = PlayingZone::Instance() ? random_.Range(tableMin, tableMax) : random_.Range(3, 40);
      // Half of the stays on a table play it as a player would, nearly every event a good move,
      // so that levels are won often enough to climb the ladder; the other half stay random.
      playerStay_ =
          PlayingZone::Instance() && options_.goodMovePercent > 0 && random_.Range(0, 100) < options_.playerStayPercent;
    }
    ++sceneEvents_;
    // A way out that never comes (everything refused): play on for a while and try again.
    if (sceneEvents_ > stayFor_ + kLeaveAttempts) sceneEvents_ = 0;
  }

  // The buttons a tap can reach. Listing them walks and hit-tests the whole scene and one event
  // asks several times, so the list is kept until the next frame or the next input.
  const std::vector<engine::ButtonInfo>& Buttons() const {
    if (!buttonsListed_ || buttonsFrame_ != engine_.time.frameCount) {
      buttons_ = engine::ListButtons(engine_);
      buttonsFrame_ = engine_.time.frameCount;
      buttonsListed_ = true;
    }
    return buttons_;
  }

  std::vector<engine::ButtonInfo> ButtonsNamed(const std::vector<std::string>& names) const {
    std::vector<engine::ButtonInfo> buttons = Buttons();
    std::erase_if(buttons, [&names](const engine::ButtonInfo& button) {
      return std::find(names.begin(), names.end(), button.name) == names.end();
    });
    return buttons;
  }

  // The level buttons of the map that open a level, and the variants' buttons.
  std::vector<engine::ButtonInfo> WaysIntoAGame() const {
    const int level = engine_.settings().GetInt("Level", 1);
    std::vector<engine::ButtonInfo> buttons = Buttons();
    std::erase_if(buttons, [level](const engine::ButtonInfo& button) {
      if (button.name == "Spider" || button.name == "TriPeaks") return false;
      const std::optional<int> n = UIMenus::LevelOfName(button.name);
      return !n || *n > level;
    });
    return buttons;
  }

  // Half of the time the newest unlocked level, as a player climbing the ladder picks it, so
  // that a run gets beyond the first levels.
  bool PressLevel(std::string& description, const std::vector<engine::ButtonInfo>& levels) {
    const int newest = std::min(engine_.settings().GetInt("Level", 1), ResultPanel::kLastLevel);
    if (random_.Range(0, 2) == 0) {
      for (const engine::ButtonInfo& button : levels) {
        if (UIMenus::LevelOfName(button.name) == newest) return PressAt(description, button);
      }
    }
    return PressOneOf(description, levels);
  }

  bool PressOneOf(std::string& description, const std::vector<engine::ButtonInfo>& buttons) {
    if (buttons.empty()) return PressButton(description, {});
    const engine::ButtonInfo& button = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    return PressAt(description, button);
  }

  // The first way out listed, in the order a player leaving would take them.
  bool PressFirstOf(std::string& description, const std::vector<std::string>& names) {
    const std::vector<engine::ButtonInfo> listed = ButtonsNamed(names);
    for (const std::string& name : names) {
      for (const engine::ButtonInfo& button : listed) {
        if (button.name == name) return PressAt(description, button);
      }
    }
    return PressButton(description, {});
  }

  bool Leave(std::string& description) {
    if (PlayingZone::Instance()) {
      return PressFirstOf(description, {"Yes", "Menu", "PauseMenu", "PlayMenu", "CloseOffer", "CancelX2", "Cancel",
                                        "Pause", "EasyMode", "MediumMode", "HardMode"});
    }
    if (engine_.ActiveSceneName() == "Menus") return LeaveMenu(description);
    return PressFirstOf(description, {"StartGame"});
  }

  // The map shows many level buttons but only two variant buttons: without weights a run would
  // hardly ever open a Klondike level, or hardly ever leave Klondike.
  bool LeaveMenu(std::string& description) {
    std::vector<engine::ButtonInfo> levels = WaysIntoAGame();
    std::vector<engine::ButtonInfo> variants;
    std::erase_if(levels, [&variants](const engine::ButtonInfo& button) {
      if (button.name != "Spider" && button.name != "TriPeaks") return false;
      variants.push_back(button);
      return true;
    });
    const std::vector<engine::ButtonInfo> home = ButtonsNamed({"Home"});
    const int roll = random_.Range(0, 100);
    if (roll < 50 && !levels.empty()) return PressLevel(description, levels);
    if (roll < 90 && !variants.empty()) return PressOneOf(description, variants);
    if (!home.empty()) return PressOneOf(description, home);
    if (!levels.empty()) return PressOneOf(description, levels);
    if (!variants.empty()) return PressOneOf(description, variants);
    return PressFirstOf(description, {"Cancel", "ButtonClose", "CanCelWatch"});
  }

  // The title and the menu: mostly buttons, now and then a level or a variant opened on purpose,
  // a tap anywhere or a drag that scrolls the map.
  bool PlayOffTable(std::string& description) {
    const int roll = random_.Range(0, 100);
    if (roll < 50) return PressButton(description, {});
    if (roll < 65) return PressOneOf(description, WaysIntoAGame());
    if (roll < 85) return TapAnywhere(description);
    return DragAnywhere(description);
  }

  bool DragAnywhere(std::string& description) {
    const engine::Vector2 from{random_.Range(0.0f, engine::kReferenceWidth),
                               random_.Range(0.0f, engine::kReferenceHeight)};
    const engine::Vector2 to{from.x + random_.Range(-200.0f, 200.0f), random_.Range(0.0f, engine::kReferenceHeight)};
    const int steps = random_.Range(2, 7);
    description = "drag from " + Point(from) + " to " + Point(to) + " in " + std::to_string(steps) + " moves";
    Input().Press(from);
    if (!Frames(1)) return false;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Input().Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      if (!Frames(1)) return false;
    }
    Input().Release(to);
    return Frames(1);
  }

  // [SECTION] Gestures

  engine::Input& Input() {
    buttonsListed_ = false;  // what the input does may bring buttons up or take them away
    return engine::Presentation::Of(engine_).input();
  }
  engine::Vector2 Screen(engine::Vector3 world) const {
    return engine::Camera::MappingOf(engine_).WorldToReference(world);
  }
  static std::string Point(engine::Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
  }

  // The cards on the table, from the list the last check gathered (no card comes or goes
  // between two checks without breaking an invariant).
  std::vector<CardBehaviour*> TableCards() const {
    std::vector<CardBehaviour*> cards;
    auto pool = PoolSystem::Instance();
    const engine::Transform* idle = pool ? &pool->transform() : nullptr;
    for (const engine::Ref<CardBehaviour>& card : cards_) {
      if (card && card->gameObject().activeInHierarchy() && card->transform().parent() != idle) {
        cards.push_back(card.Get());
      }
    }
    return cards;
  }

  // [SECTION] Good moves
  //
  // What a sensible player would play next: in Klondike a waste or column top card that goes to
  // its foundation, else the hint's move; in Spider and TriPeaks the hint's move. A hint that
  // names the stock is a stock tap. Nothing to play (or the game not in play): no good move.

  bool InPlay() const {
    auto manager = GameManager::Instance();
    auto ui = UIBehaviours::Instance();
    return manager && manager->stateGame == Enums::StateGame::Playing && ui && !ui->gameWin && !ui->gameOver;
  }

  static bool IsStockCard(const CardBehaviour& card) {
    auto stock = HintZone::Instance();
    return stock && stock->GetIdTransform(engine::Ref<CardBehaviour>(const_cast<CardBehaviour*>(&card))) ==
                        Enums::IdTransformCard::TransformCards_A;
  }

  CardBehaviour* KlondikeFoundationMove() const {
    auto foundations = ResultZone::Instance();
    auto tableau = PlayingZone::Instance();
    auto stock = HintZone::Instance();
    if (!foundations || !tableau || !stock) return nullptr;
    std::vector<CardBehaviour*> tops;
    if (auto waste = stock->GetTheLastCard(Enums::IdTransformCard::TransformCards_B); waste && waste->IsUnlocked()) {
      tops.push_back(waste.Get());
    }
    for (int id : tableau->GetTheListIdZones()) {
      auto top = tableau->GetTheLastCard(static_cast<Enums::IdTransformCard>(id));
      if (top && top->IsUnlocked()) tops.push_back(top.Get());
    }
    for (CardBehaviour* card : tops) {
      if (card->count != 0) continue;  // a collected target stays where it is
      for (int id : foundations->GetTheListIdZones()) {
        auto top = foundations->GetTheLastCard(static_cast<Enums::IdTransformCard>(id));
        if (KLONDIKE::FitsOnFoundation(card->GetTypeCards(), card->GetValue(),
                                       top ? top->GetTypeCards() : Enums::CardType::None, top ? top->GetValue() : 0)) {
          return card;
        }
      }
    }
    return nullptr;
  }

  // The column top that plays onto the waste and leaves the most plays among the other tops
  // (between equals, the one that uncovers a card); none when no top plays.
  CardBehaviour* TripeaksBestPlay() const {
    auto tableau = PlayingZone::Instance();
    const std::optional<TRIPEAKS::CardView> waste = TRIPEAKS::WasteView();
    if (!tableau || !waste) return nullptr;
    const TRIPEAKS::TableauView view = TRIPEAKS::ReadTableau(*tableau);
    const Enums::ModeGame mode = TRIPEAKS::PlayedMode();
    int best = -1;
    int bestScore = -1;
    for (size_t i = 0; i < view.columns.size(); ++i) {
      const TRIPEAKS::ColumnView& column = view.columns[i];
      if (column.empty() || !column.back().faceUp || !TRIPEAKS::Plays(column.back(), *waste, mode)) continue;
      int score = 0;
      for (size_t j = 0; j < view.columns.size(); ++j) {
        const TRIPEAKS::ColumnView& other = view.columns[j];
        if (j == i || other.empty() || !other.back().faceUp) continue;
        if (TRIPEAKS::Plays(other.back(), column.back(), mode)) score += 2;
      }
      if (column.size() > 1) score += 1;
      if (score > bestScore) {
        bestScore = score;
        best = static_cast<int>(i);
      }
    }
    if (best < 0) return nullptr;
    return tableau->GetTheLastCard(view.ids[static_cast<size_t>(best)]).Get();
  }

  CardBehaviour* HintedCard() const {
    if (auto tableau = PlayingZone::Instance()) {
      const HintValueDisplay hint = tableau->GetHint();
      if (hint.cardDisplay) return hint.cardDisplay.Get();
    }
    if (auto stock = HintZone::Instance()) {
      const HintValueDisplay hint = stock->GetHint();
      if (hint.cardDisplay) return hint.cardDisplay.Get();
    }
    return nullptr;
  }

  // Where a tap reaches the card: the middle of a top card, else the strip a card above leaves.
  engine::Vector3 TapPointOf(const CardBehaviour& card) const {
    auto tableau = PlayingZone::Instance();
    const engine::Ref<CardBehaviour> self(const_cast<CardBehaviour*>(&card));
    const Enums::IdTransformCard column = tableau ? tableau->GetIdTransform(self) : Enums::IdTransformCard::None;
    const bool covered = column != Enums::IdTransformCard::None && tableau->GetTheLastCard(column) != self &&
                         !IsVariant(Enums::GameScenes::Tripeaks);
    return card.transform().position() + engine::Vector3{0.0f, covered ? 0.75f : 0.0f, 0.0f};
  }

  // What a player mostly presses on the panels between games: Next after a win, Easy when a
  // Spider or TriPeaks game asks for its difficulty, Start on a Klondike level's start panel.
  bool PressLikeAPlayer(std::string& description) {
    // Only the win panels and the new-game dialog show them; the button list is not made for
    // nothing on the many events of a game in play.
    auto ui = UIBehaviours::Instance();
    auto dialogs = DialogSystem::Instance();
    const bool shown = (ui && ui->panelWin && ui->panelWin->activeInHierarchy()) ||
                       (ui && ui->panelPlay && ui->panelPlay->activeInHierarchy()) ||
                       (dialogs && dialogs->dialogWining && dialogs->dialogWining->gameObject().activeInHierarchy()) ||
                       (dialogs && dialogs->dialogNewGame && dialogs->dialogNewGame->gameObject().activeInHierarchy());
    if (!shown) {
      return false;
    }
    for (const char* name : {"Next", "EasyMode", "StartGame"}) {
      for (const engine::ButtonInfo& button : Buttons()) {
        if (button.name == name) return PressAt(description, engine::ButtonInfo(button));
      }
    }
    return false;
  }

  bool GoodMove(std::string& description) {
    if (!InPlay()) return false;
    CardBehaviour* card = IsVariant(Enums::GameScenes::Klondike) ? KlondikeFoundationMove() : nullptr;
    const bool toFoundation = card != nullptr;
    if (!card && IsVariant(Enums::GameScenes::Tripeaks)) card = TripeaksBestPlay();
    if (!card) card = HintedCard();
    if (!card) return false;
    // A hint that keeps naming the same card moves it to and fro between two columns: the
    // stock is the better move then.
    repeats_ = card == lastGood_ && !toFoundation ? repeats_ + 1 : 0;
    lastGood_ = card;
    if (repeats_ >= 2 && !IsVariant(Enums::GameScenes::Tripeaks)) {
      const std::vector<engine::ButtonInfo> stock = ButtonsNamed({"StockButton"});
      if (!stock.empty() && PressAt(description, stock.front())) {
        description = "good move: " + description + " (the hint repeats)";
        return true;
      }
    }
    if (IsStockCard(*card)) {
      const std::vector<engine::ButtonInfo> stock = ButtonsNamed({"StockButton"});
      if (stock.empty()) return false;
      if (!PressAt(description, stock.front())) return false;
      description = "good move: " + description;
      return true;
    }
    const engine::Vector2 at = Screen(TapPointOf(*card));
    description = std::string("good move: tap ") + CardName(*card) + (toFoundation ? " to its foundation" : "") +
                  " at " + Point(at);
    Input().Tap(at);
    return true;
  }

  // A point on the card that a fanned card above it leaves visible (its upper strip).
  engine::Vector3 GripOf(const CardBehaviour& card) {
    const float up = random_.Range(0, 2) == 0 ? 0.0f : 0.75f;
    return card.transform().position() + engine::Vector3{random_.Range(-0.5f, 0.5f), up, 0.0f};
  }

  template <class Z>
  void AddHolders(const engine::Ref<Z>& zone, const char* zoneName, std::vector<Target>& targets) const {
    if (!zone) return;
    for (int id : zone->GetTheListIdZones()) {
      const auto holder = static_cast<Enums::IdTransformCard>(id);
      engine::Vector3 at = zone->GetWorldPosition(holder);
      if (at.x == Contains::Vector3Null.x) at = zone->GetDefaultPosition(holder);
      targets.push_back({at, std::string(zoneName) + "/" + Enums::HolderName(holder)});
    }
  }

  bool TapCard(std::string& description) {
    const std::vector<CardBehaviour*> cards = TableCards();
    if (cards.empty()) return TapAnywhere(description);
    CardBehaviour& card = *cards[static_cast<size_t>(random_.Range(0, static_cast<int>(cards.size())))];
    const engine::Vector2 at = Screen(GripOf(card));
    description = "tap card " + CardName(card) + " at " + Point(at);
    Input().Tap(at);
    return Frames(1);
  }

  bool DragCard(std::string& description, bool toPile) {
    const std::vector<CardBehaviour*> cards = TableCards();
    if (cards.empty()) return TapAnywhere(description);
    CardBehaviour& card = *cards[static_cast<size_t>(random_.Range(0, static_cast<int>(cards.size())))];
    const engine::Vector2 from = Screen(GripOf(card));
    engine::Vector2 to{random_.Range(0.0f, engine::kReferenceWidth), random_.Range(0.0f, engine::kReferenceHeight)};
    std::string where = "anywhere";
    if (toPile) {
      std::vector<Target> targets;
      AddHolders(PlayingZone::Instance(), "PlayingZone", targets);
      AddHolders(HintZone::Instance(), "HintZone", targets);
      AddHolders(ResultZone::Instance(), "ResultZone", targets);
      if (!targets.empty()) {
        const Target& target = targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))];
        to = Screen(target.world + engine::Vector3{random_.Range(-0.4f, 0.4f), random_.Range(-0.4f, 0.4f), 0.0f});
        where = target.name;
      }
    }
    const std::string name = CardName(card);
    const int steps = random_.Range(2, 7);
    description = "drag card " + name + " from " + Point(from) + " to " + where + " " + Point(to) + " in " +
                  std::to_string(steps) + " moves";
    Input().Press(from);
    if (!Frames(1)) return false;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Input().Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      if (!Frames(1)) return false;
      if (i == steps / 2) {
        // Mid-gesture the lifted cards ride the drag layer; the table must still add up.
        const std::string broken = CheckTableInvariants(engine_);
        if (!broken.empty()) {
          midGesture_ = broken;
          break;
        }
      }
    }
    Input().Release(to);
    return Frames(1);
  }

  bool TapAnywhere(std::string& description) {
    const engine::Vector2 at{random_.Range(0.0f, engine::kReferenceWidth),
                             random_.Range(0.0f, engine::kReferenceHeight)};
    description = "tap " + Point(at);
    Input().Tap(at);
    return Frames(1);
  }

  bool PressButtonBut(std::string& description, const std::vector<std::string>& except) {
    std::vector<engine::ButtonInfo> buttons = Buttons();
    std::erase_if(buttons, [&except](const engine::ButtonInfo& button) {
      return std::find(except.begin(), except.end(), button.name) != except.end();
    });
    if (buttons.empty()) return TapAnywhere(description);
    return PressOneOf(description, buttons);
  }

  bool PressButton(std::string& description, const std::string& only) {
    std::vector<engine::ButtonInfo> buttons = Buttons();
    if (!only.empty()) {
      std::erase_if(buttons, [&only](const engine::ButtonInfo& button) { return button.name != only; });
    }
    if (buttons.empty()) return TapAnywhere(description);
    const engine::ButtonInfo& button = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    return PressAt(description, button);
  }

  bool PressAt(std::string& description, const engine::ButtonInfo& button) {
    if (button.name == "btnSheff") {
      // The shuffle settles flights and turns in progress before it trades; counted mid-turn,
      // a card that was already turning would read as one the shuffle turned.
      for (int i = 0; i < kSettleFrames && !TableAtRest(engine_); ++i) {
        if (!Frames(1)) return false;
      }
      // Counted only at rest: a card caught mid-turn (a deal held up by a video, say) would
      // read as one the shuffle turned.
      if (TableAtRest(engine_)) beforeShuffle_ = CountFaces();
    }
    const engine::Vector2 at = button.rect.Center();
    ++report_.pressed[button.name];
    description = "press " + button.name + " at " + Point(at);
    Input().Tap(at);
    return Frames(1);
  }

 public:
  // Long enough for a shuffle's flights, a flip or a dealt card to land.
  static constexpr int kSettleFrames = 120;

  // A violation seen in the middle of a drag, reported after the event.
  std::string midGesture_;
  // The table's counts just before a press of the shuffle booster, when the event made one.
  std::optional<FaceCounts> beforeShuffle_;

 private:
  static constexpr int kLeaveAttempts = 200;

  engine::Engine& engine_;
  const MonkeyOptions& options_;
  engine::Random random_;
  const MonkeyFrame& frame_;
  MonkeyReport& report_;
  const std::vector<engine::Ref<CardBehaviour>>& cards_;
  const CardBehaviour* lastGood_ = nullptr;  // the card of the last good move, compared only
  int repeats_ = 0;
  static constexpr int kPlayerStayShare = 97;
  bool playerStay_ = false;
  mutable std::vector<engine::ButtonInfo> buttons_;
  mutable uint64_t buttonsFrame_ = 0;
  mutable bool buttonsListed_ = false;
  std::string scene_;
  int sceneEvents_ = 0;
  int stayFor_ = 0;
};

// TriPeaks plays every card onto one waste pile, so its list only ever grows by the cards that
// arrive (each on top of the last) or shrinks from the top (an undo). Watched after every frame,
// so that two arrivals of one event are told apart; checked only while the game is played (the
// deal and the teardown fill and empty the pile in their own order).
class WasteWatch {
 public:
  void Observe() {
    if (!problem_.empty()) return;
    auto waste = ResultZone::Instance();
    std::vector<const CardBehaviour*> now;
    if (waste && IsVariant(Enums::GameScenes::Tripeaks)) {
      for (const auto& card : waste->GetTheListCards(Enums::IdTransformCard::TransformCards_A))
        now.push_back(card.Get());
    }
    auto manager = GameManager::Instance();
    const bool playing = manager && manager->stateGame == Enums::StateGame::Playing;
    if (playing && waste.Get() == zone_) problem_ = Compare(now);
    zone_ = waste.Get();
    last_ = std::move(now);
  }

  const std::string& Problem() const { return problem_; }

 private:
  std::string Compare(const std::vector<const CardBehaviour*>& now) const {
    size_t same = 0;
    while (same < now.size() && same < last_.size() && now[same] == last_[same]) ++same;
    for (size_t i = same; i < now.size(); ++i) {
      if (std::find(last_.begin(), last_.end(), now[i]) == last_.end()) continue;
      return "the TriPeaks waste shows " + CardName(*now.back()) + " on top, but " + CardName(*now[i]) +
             " was already on the waste and is not the last card that went there";
    }
    return {};
  }

  const ResultZone* zone_ = nullptr;
  std::vector<const CardBehaviour*> last_;
  std::string problem_;
};

// Rewarded videos that load or fail, complete, close early or refuse to show, set through the
// video stand-ins' developer settings from the monkey's own random source (at the start and now
// and then), so that every watch button meets each outcome. No video may pay twice.
class VideoChaos {
 public:
  VideoChaos(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed ^ 0x766964656full) {
    engine_.settings().SetInt(ads::sdk::keys::kServeWithoutConfig, 1);
    Reroll();
    if (auto video = FBRewardVideo::instance) video->StartTestSources();
  }

  void Reroll() {
    namespace keys = ads::sdk::keys;
    engine::SettingsStore& store = engine_.settings();
    store.SetString(keys::kPrimaryLoad, Pick(75) ? "ok" : "fail");
    store.SetString(keys::kFallbackLoad, Pick(60) ? "ok" : "fail");
    store.SetString(keys::kPrimaryShow, Pick(90) ? "ok" : "fail");
    store.SetString(keys::kFallbackShow, Pick(90) ? "ok" : "fail");
    store.SetString(keys::kFallbackRewardOrder, Pick(50) ? "rewardedFirst" : "closedFirst");
    store.SetInt(keys::kPrimaryLoadSeconds, random_.Range(0, 3));
    store.SetInt(keys::kFallbackLoadSeconds, random_.Range(0, 3));
    store.SetInt(keys::kVideoSeconds, random_.Range(0, 2));
    const int outcome = random_.Range(0, 3);
    store.SetString(keys::kVideoOutcome, outcome == 0 ? "watch" : outcome == 1 ? "close" : "player");
  }

  // A video id paid twice, as the text of the violation.
  std::string Check() {
    const std::vector<ads::PaidReward>& paid = ads::PaidRewards();
    for (; checked_ < paid.size(); ++checked_) {
      if (!seen_.insert(paid[checked_].videoId).second) {
        return "rewarded video " + std::to_string(paid[checked_].videoId) + " paid reward " +
               std::to_string(paid[checked_].code) + " a second time";
      }
    }
    return {};
  }

 private:
  bool Pick(int percent) { return random_.Range(0, 100) < percent; }

  engine::Engine& engine_;
  engine::Random random_;
  std::set<uint64_t> seen_;
  size_t checked_ = 0;
};

// Counts what the engine contains from now on, and keeps the text of the first one.
class ExceptionWatch {
 public:
  ExceptionWatch() : start_(engine::Log::ContainedCount()) {
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
      if (line.level == engine::LogLevel::Error && first_.empty() && engine::Log::ContainedCount() > start_) {
        first_ = line.text;
      }
    });
  }
  ~ExceptionWatch() { engine::Log::RemoveSink(sink_); }
  ExceptionWatch(const ExceptionWatch&) = delete;
  ExceptionWatch& operator=(const ExceptionWatch&) = delete;

  std::string Check() const {
    const int contained = engine::Log::ContainedCount() - start_;
    if (contained <= 0) return {};
    return std::to_string(contained) + " exception(s) were contained; the first: " + first_;
  }

 private:
  int start_ = 0;
  int sink_ = 0;
  std::string first_;
};

}  // namespace

namespace {

std::string CheckTableWith(engine::Engine& engine, int knownCards, const std::vector<CardBehaviour*>& all) {
  std::string broken = CheckCards(all, knownCards);
  if (broken.empty()) {
    if (auto zone = PlayingZone::Instance()) broken = CheckColumnFaces(*zone);
  }
  if (broken.empty()) broken = CheckCounters(engine);
  if (broken.empty()) broken = CheckSpiderPiles(all);
  return broken;
}

}  // namespace

std::string CheckTableInvariants(engine::Engine& engine, int knownCards) {
  return CheckTableWith(engine, knownCards, CardBehaviour::AllCards(engine));
}

// [SECTION] The run's clock, what it reached

namespace {

// The run's own wall clock: a frame's 1/60 s each frame, and now and then a jump of minutes to a
// day, more often while no heart is left, so that the hearts, the unlimited period and the gift
// come back as they would for a player who comes back later. The stored start texts of those
// clocks must read back and never lie ahead of it.
class ClockKeeper {
 public:
  ClockKeeper(engine::ManualClock* clock, uint64_t seed) : clock_(clock), random_(seed ^ 0x636c6f636bull) {}

  void Frame() {
    if (clock_) clock_->Set(clock_->Now() + std::chrono::microseconds(16667));
  }

  // Once per event; true when the clock jumped.
  bool MaybeJump(engine::SettingsStore& store) {
    if (!clock_) return false;
    const bool noHeart = store.GetInt(HeartClock::kHeartKey, HeartClock::kMaxHeart) <= 0;
    if (random_.Range(0, noHeart ? 20 : 400) != 0) return false;
    const int roll = random_.Range(0, 100);
    const int minutes = roll < 70   ? random_.Range(5, 61)
                        : roll < 95 ? random_.Range(60, 361)
                                    : random_.Range(1440, 1801);
    clock_->Set(clock_->Now() + std::chrono::minutes(minutes));
    return true;
  }

  // Judges only what the run wrote: a store may come with a start ahead of the run's clock
  // (the device clock was set back since it was written), which the game restarts when that
  // clock next runs.
  std::string Check(engine::SettingsStore& store) {
    if (!clock_) return {};
    const bool first = !seenStart_;
    seenStart_ = true;
    for (const std::string& key : {HeartClock::kRefillStartKey, HeartClock::kFullStartKey, UIMenus::kGiftStartKey}) {
      const std::string text = store.GetString(key, "");
      if (first) atStart_[key] = text;
      if (text.empty() || text == atStart_[key]) continue;
      const std::optional<HeartClock::TimePoint> start = HeartClock::ParseStart(text);
      if (!start) return "stored " + key + " \"" + text + "\" does not read as a date";
      if (*start > clock_->Now()) return "stored " + key + " \"" + text + "\" lies ahead of the clock";
    }
    return {};
  }

 private:
  engine::ManualClock* clock_;
  engine::Random random_;
  bool seenStart_ = false;
  std::map<std::string, std::string> atStart_;  // each start text as the run found it
};

template <class T>
bool Shown(const engine::Ref<T>& component) {
  return component && component->gameObject().activeInHierarchy();
}
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The panels and dialogs the report looks for, by name, and whether each is up now.
std::vector<std::pair<std::string, bool>> PanelsNow() {
  std::vector<std::pair<std::string, bool>> panels;
  auto ui = UIBehaviours::Instance();
  const auto screen = [&panels, &ui](const char* name, engine::Ref<engine::GameObject> UIBehaviours::*field) {
    panels.emplace_back(std::string("play/") + name, ui && Shown((*ui).*field));
  };
  screen("panelPlay", &UIBehaviours::panelPlay);
  screen("panelPause", &UIBehaviours::panelPause);
  screen("panelExit", &UIBehaviours::panelExit);
  screen("panelAddHeart", &UIBehaviours::panelAddHeart);
  screen("panelBuyItem", &UIBehaviours::panelBuyItem);
  screen("watchPanelItem", &UIBehaviours::watchPanelItem);
  screen("panelMagic", &UIBehaviours::panelMagic);
  screen("panelWin", &UIBehaviours::panelWin);
  auto dialogs = DialogSystem::Instance();
  panels.emplace_back("dialog/NewGame", dialogs && Shown(dialogs->dialogNewGame));
  panels.emplace_back("dialog/Settings", dialogs && Shown(dialogs->dialogSettings));
  panels.emplace_back("dialog/Message", dialogs && Shown(dialogs->dialogMessage));
  panels.emplace_back("dialog/Wining", dialogs && Shown(dialogs->dialogWining));
  panels.emplace_back("dialog/GameOver", dialogs && Shown(dialogs->dialogGameOver));
  const engine::Ref<UIMenus> menus = UIMenus::instance;
  const auto menu = [&panels, &menus](const char* name, engine::Ref<engine::GameObject> UIMenus::*field) {
    panels.emplace_back(std::string("menu/") + name, menus && Shown((*menus).*field));
  };
  menu("panelLevel", &UIMenus::panelLevel);
  menu("panelShop", &UIMenus::panelShop);
  menu("panelAddHeart", &UIMenus::panelAddHeart);
  menu("panelTimeGif", &UIMenus::panelTimeGif);
  menu("panelWatchGif", &UIMenus::panelWatchGif);
  const engine::Ref<RatePopup> rate = RatePopup::instance;
  panels.emplace_back("rate/panelRate", rate && Shown(rate->panelRate));
  return panels;
}

int StoredStars(engine::SettingsStore& store) {
  int stars = 0;
  for (int n = 1; n <= ResultPanel::kLastLevel; ++n)
    stars += std::clamp(store.GetInt("listStar" + std::to_string(n), 0), 0, 3);
  return stars;
}

const char* VariantName() {
  auto manager = GameManager::Instance();
  if (!manager) return "none";
  switch (manager->GameType) {
    case Enums::GameScenes::Klondike:
      return "Klondike";
    case Enums::GameScenes::Spider:
      return "Spider";
    case Enums::GameScenes::Tripeaks:
      return "TriPeaks";
    default:
      return "other";
  }
}

// Watches, once per event, what the run has reached.
class Coverage {
 public:
  Coverage(engine::Engine& engine, MonkeyReport& report)
      : engine_(engine),
        report_(report),
        starsAtStart_(StoredStars(engine.settings())),
        paidAtStart_(ads::PaidRewards().size()) {}

  // After every frame: a panel or a win dialog may come and go within one event (a player
  // presses Next as soon as it shows).
  void ObserveFrame() {
    for (const auto& [name, up] : PanelsNow()) {
      if (up && !up_[name]) ++report_.opened[name];
      up_[name] = up;
    }
    auto ui = UIBehaviours::Instance();
    const bool table = static_cast<bool>(PlayingZone::Instance());
    // A Klondike level is won when its targets are in; Spider and TriPeaks show their win dialog.
    auto dialogs = DialogSystem::Instance();
    const bool won = table && ((IsVariant(Enums::GameScenes::Klondike) && ui && ui->gameWin) ||
                               (!IsVariant(Enums::GameScenes::Klondike) && dialogs && Shown(dialogs->dialogWining)));
    // Between two wins the next level's table shows, not won, for at least one event.
    if (won && !won_) ++report_.wins[VariantName()];
    won_ = won;
  }

  // After every event.
  void Observe() {
    report_.scenes.insert(engine_.ActiveSceneName());
    if (PlayingZone::Instance() && IsVariant(Enums::GameScenes::Klondike)) {
      report_.highestKlondikeLevel = std::max(report_.highestKlondikeLevel, Helper::PlayedLevel());
    }
    report_.starsEarned = StoredStars(engine_.settings()) - starsAtStart_;
    report_.videosPaid = static_cast<int>(ads::PaidRewards().size() - paidAtStart_);
  }

 private:
  engine::Engine& engine_;
  MonkeyReport& report_;
  std::map<std::string, bool> up_;
  bool won_ = false;
  int starsAtStart_ = 0;
  size_t paidAtStart_ = 0;
};

}  // namespace

const std::vector<std::string>& KnownPanels() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, up] : PanelsNow()) all.push_back(name);
    return all;
  }();
  return names;
}

// [SECTION] Run

MonkeyResult RunMonkey(engine::Engine& engine, const MonkeyOptions& options, const MonkeyFrame& frame) {
  MonkeyResult result;
  ExceptionWatch exceptions;
  WasteWatch waste;
  ClockKeeper clock(options.clock, options.seed);
  Coverage coverage(engine, result.report);
  const MonkeyFrame watched = [&frame, &waste, &clock, &coverage] {
    clock.Frame();
    const bool going = frame();
    waste.Observe();
    coverage.ObserveFrame();
    return going;
  };
  std::vector<engine::Ref<CardBehaviour>> cards;
  EventMaker maker(engine, options, watched, result.report, cards);
  VideoChaos videos(engine, options.seed);
  std::deque<std::string> recent;
  int knownCards = 0;
  auto check = [&]() {
    const std::vector<CardBehaviour*> all = CardBehaviour::AllCards(engine);
    cards.assign(all.begin(), all.end());
    // The deck is made once, early in the run; from then on no card may appear or vanish.
    if (knownCards == 0) knownCards = static_cast<int>(all.size());
    std::string broken = exceptions.Check();
    if (broken.empty()) broken = std::move(maker.midGesture_);
    if (broken.empty()) broken = waste.Problem();
    if (broken.empty()) broken = CheckTableWith(engine, knownCards, all);
    // No flying coin pays twice (the coins' ledger counts payments per coin).
    if (broken.empty()) broken = AddCoin::LedgerProblem();
    if (broken.empty()) broken = videos.Check();
    if (broken.empty()) broken = clock.Check(engine.settings());
    coverage.ObserveFrame();
    coverage.Observe();
    return broken;
  };
  const auto atRest = [&cards] {
    std::vector<CardBehaviour*> live;
    for (const auto& card : cards) {
      if (card) live.push_back(card.Get());
    }
    return TableAtRest(live);
  };
  result.violation = check();
  for (int i = 0; i < options.events && result.violation.empty(); ++i) {
    std::string description;
    if (i % 300 == 299) videos.Reroll();
    if (clock.MaybeJump(engine.settings())) ++result.report.clockJumps;
    const bool shuffleCounts = ShufflesLeft() > 0 && IsVariant(Enums::GameScenes::Klondike);
    const std::optional<FaceCounts> atStart =
        shuffleCounts && atRest() ? std::optional<FaceCounts>(CountFaces()) : std::nullopt;
    const int shufflesAtStart = ShufflesLeft();
    maker.beforeShuffle_.reset();
    bool going = maker.Play(description) && maker.Pause();
    // A spent shuffle is judged once its cards have landed.
    std::string shuffleBroken;
    if (going && ShufflesLeft() < shufflesAtStart) {
      for (int f = 0; going && f < EventMaker::kSettleFrames && !TableAtRest(engine); ++f) going = maker.Frames(1);
      const std::optional<FaceCounts> before = maker.beforeShuffle_ ? maker.beforeShuffle_ : atStart;
      if (TableAtRest(engine) && before) shuffleBroken = CompareAcrossShuffle(*before, CountFaces());
    }
    recent.push_back("#" + std::to_string(i + 1) + " frame " + std::to_string(engine.time.frameCount) + " " +
                     engine.ActiveSceneName() + ": " + description);
    if (static_cast<int>(recent.size()) > options.eventLogLength) recent.pop_front();
    result.eventsRun = i + 1;
    result.violation = shuffleBroken.empty() ? check() : shuffleBroken;
    if (!going) break;
  }
  result.ok = result.violation.empty();
  result.recentEvents.assign(recent.begin(), recent.end());
  return result;
}

std::string DescribeReport(const MonkeyResult& result) {
  const MonkeyReport& report = result.report;
  std::ostringstream out;
  out << "monkey report: " << result.eventsRun << " events, " << report.goodMoves << " good moves, "
      << report.clockJumps << " clock jumps\n";
  out << "  scenes reached:";
  for (const std::string& scene : report.scenes) out << " " << scene;
  out << "\n  levels won:";
  for (const char* variant : {"Klondike", "Spider", "TriPeaks"}) {
    const auto won = report.wins.find(variant);
    out << " " << variant << " " << (won == report.wins.end() ? 0 : won->second);
  }
  out << "; highest Klondike level opened " << report.highestKlondikeLevel << "\n";
  out << "  stars earned " << report.starsEarned << ", videos paid " << report.videosPaid << "\n";
  out << "  panels and dialogs opened:";
  std::vector<std::string> never;
  for (const std::string& name : KnownPanels()) {
    const auto opened = report.opened.find(name);
    if (opened == report.opened.end()) {
      never.push_back(name);
      continue;
    }
    out << " " << name << " " << opened->second;
  }
  out << "\n  never opened:";
  if (never.empty()) out << " none, every panel and dialog was opened";
  for (const std::string& name : never) out << " " << name;
  out << "\n  buttons pressed:";
  for (const auto& [name, presses] : report.pressed) out << " " << name << " " << presses;
  out << "\n";
  return out.str();
}

std::string DescribeFailure(const MonkeyResult& result) {
  std::ostringstream out;
  out << "monkey: invariant broken after event " << result.eventsRun << ": " << result.violation << "\n";
  out << "monkey: the last " << result.recentEvents.size() << " events:\n";
  for (const std::string& event : result.recentEvents) out << "  " << event << "\n";
  return out.str();
}

}  // namespace devtools
