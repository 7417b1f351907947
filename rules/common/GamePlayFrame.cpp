/*
 * Carries a game from reset to teardown for the variants' rules, with GameManager's state as the
 * signal between steps: None after the reset, Start once a deal is wanted, Playing when the deal
 * is done. The caller's cardsGet list links the steps: TakeSuits fills it from the pool,
 * PrepareDealtCards readies the cards, OrderForDeal puts them in a random order, and StopGame
 * returns them and empties the list. Routines started through RunTagged share one tag, and
 * StopGame stops that tag before it touches a card.
 */
#include "rules/common/GamePlayFrame.h"

#include <stdexcept>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/DataSystem.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/Helper.h"
#include "core/HintDisplay.h"
#include "core/HintZone.h"
#include "core/PlayerData.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/SoundSystems.h"
#include "core/TimerBehaviours.h"
#include "engine/Engine.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSystem.h"

namespace rules {

engine::RoutineHandle RunTagged(engine::Routine routine) {
  engine::Engine& engine = engine::Engine::Current();
  auto owner = GamePlay::Instance();
  return engine.scheduler.Start(std::move(routine), Enums::TagName(Enums::Tags::GamePlaying), owner.Get());
}

void ResetGame(CardList& cardsGet) {
  Contains::Moves(0);
  Contains::Score = 0;
  if (auto ui = UIBehaviours::Instance()) {
    ui->UpdateMove(0, false);
    ui->UpdateScore();
  }
  // Only drops the references. Cards still listed here have to go through StopGame first, which
  // returns them to the pool and counts the game as played.
  cardsGet.clear();
  if (auto manager = GameManager::Instance()) manager->UpdateState(Enums::StateGame::None);
}

namespace {

bool dealNextGameWithoutAsking = false;

}  // namespace

void DealNextGameWithoutAsking() { dealNextGameWithoutAsking = true; }

void ShowNewGameDialogOrDeal() {
  if (!dealNextGameWithoutAsking) {
    if (auto dialogs = DialogSystem::Instance()) dialogs->ShowDialogNewGame();
    return;
  }
  // Used up before the manager is looked up, so the request is spent even when there is no manager
  // to start the deal.
  dealNextGameWithoutAsking = false;
  auto manager = GameManager::Instance();
  if (!manager) return;
  const int level = engine::Engine::Current().settings().GetInt("Level", 1);
  // The comparison is strict: a stored level equal to kHardFromLevel still deals Medium, the next
  // one deals Hard.
  manager->UpdateModeGame(level > DialogNewGame::kHardFromLevel ? Enums::ModeGame::Hard : Enums::ModeGame::Medium);
  manager->UpdateState(Enums::StateGame::Start);
}

// A missing manager counts as waiting, so StartingPhase keeps polling frame by frame and deals
// nothing.
bool IsWaitingForStart() {
  auto manager = GameManager::Instance();
  return !manager || manager->stateGame != Enums::StateGame::Start;
}

// A mode outside the three cases gives an empty list. TakeSuits then takes no cards and raises no
// error.
std::vector<Enums::CardType> KlondikeSuits(Enums::ModeGame mode) {
  using Suit = Enums::CardType;
  switch (mode) {
    case Enums::ModeGame::Easy:
      return std::vector<Suit>(4, static_cast<Suit>(engine::Engine::Current().random.Range(1, 5)));
    case Enums::ModeGame::Medium: {
      const int level = Helper::PlayedLevel();
      // Both ends belong to the range: levels 21 and 46 deal Spade and Diamond, levels 20 and 47
      // deal Club and Heart.
      const bool spadesFirst = level >= 21 && level <= 46;
      const Suit first = spadesFirst ? Suit::Spade : Suit::Club;
      const Suit second = spadesFirst ? Suit::Diamond : Suit::Heart;
      return {first, first, second, second};
    }
    case Enums::ModeGame::Hard:
      return {Suit::Club, Suit::Heart, Suit::Spade, Suit::Diamond};
    default:
      return {};
  }
}

std::vector<Enums::CardType> SpiderSuits(Enums::ModeGame mode) {
  using Suit = Enums::CardType;
  engine::Random& random = engine::Engine::Current().random;
  switch (mode) {
    case Enums::ModeGame::Easy:
      return std::vector<Suit>(8, static_cast<Suit>(random.Range(1, 5)));
    case Enums::ModeGame::Medium: {
      // The two colours are drawn independently, so Medium has four possible pairings, each with
      // one black and one red suit.
      const Suit black = random.Range(0, 2) == 1 ? Suit::Club : Suit::Spade;
      const Suit red = random.Range(0, 2) == 1 ? Suit::Heart : Suit::Diamond;
      return {black, black, black, black, red, red, red, red};
    }
    case Enums::ModeGame::Hard:
      return {Suit::Club, Suit::Club, Suit::Heart, Suit::Heart, Suit::Spade, Suit::Spade, Suit::Diamond, Suit::Diamond};
    default:
      return {};
  }
}

// A missing pool is treated like an empty block. Blocks added before the error stay in cardsGet,
// where StopGame finds them and can return them.
void TakeSuits(CardList& cardsGet, const std::vector<Enums::CardType>& suits) {
  auto pool = PoolSystem::Instance();
  for (Enums::CardType suit : suits) {
    auto block = pool ? pool->GetCardsColor(suit) : CardList{};
    if (block.empty()) throw std::runtime_error(kNotEnoughCards);
    cardsGet.insert(cardsGet.end(), block.begin(), block.end());
  }
}

void PrepareDealtCards(const CardList& cardsGet) {
  auto play = GamePlay::Instance();
  engine::Transform* table = play && play->TDrawCards ? &play->TDrawCards->transform : nullptr;
  for (const auto& card : cardsGet) {
    if (!card) continue;
    card->transform().SetParent(table);
    // Scale and position are local to the parent, so they are set after SetParent.
    card->transform().localScale = {1.0f, 1.0f, 1.0f};
    card->transform().localPosition = {0.0f, 0.0f, 0.0f};
    card->ResetCards();
    card->EnableCards();
  }
}

void OrderForDeal(CardList& cardsGet) {
  // Counted before the list is emptied: four blocks of 13 give 52, eight give 104.
  Contains::TotalCardsAreUsing = static_cast<int>(cardsGet.size());
  const CardList copy = cardsGet;
  cardsGet.clear();
  cardsGet = Helper::SortRandom(copy);
}

void EndPreparing(bool withMusic) {
  if (auto manager = GameManager::Instance()) manager->UpdateState(Enums::StateGame::Playing);
  if (withMusic) {
    // Drawn before the sound system is looked up, so the random sequence advances the same with or
    // without sound.
    const int track = engine::Engine::Current().random.Range(1, 4);
    if (auto sound = SoundSystems::Instance()) sound->PlayerMusic(static_cast<Enums::MusicIndex>(track), true, true);
  }
  if (auto play = GamePlay::Instance(); play && play->TimeController) play->TimeController->Resume();
}

void StopGame(CardList& cardsGet, bool isKlondike) {
  // First, so that no deal routine still handles cards while they go back to the pool.
  engine::Engine::Current().scheduler.StopTag(Enums::TagName(Enums::Tags::GamePlaying));
  // Remembered now because the list is empty by the time the played count is decided.
  const bool dealt = !cardsGet.empty();
  if (auto pool = PoolSystem::Instance()) {
    const size_t total = cardsGet.size();
    for (size_t i = 0; i < total; ++i) {
      const auto& card = cardsGet[i];
      if (!card) continue;
      card->UpdateReadyToUse(Enums::StateCard::None);
      card->StopMoving(false);
      card->Lock(false);
      if (isKlondike) {
        card->count = 0;
        card->ChangeColorWithInteractable(true);
      }
      pool->ReturnToPool(card);
    }
    // A second pass: ClearForPool runs on a card only after the whole list has been handed back.
    for (const auto& card : cardsGet) {
      if (card) card->ClearForPool();
    }
    cardsGet.clear();
  }
  // A game is played once its cards were taken for the deal; a level left from its start
  // panel dealt none.
  if (GameManager::Instance() && dealt) {
    PlayerData::TotalPlayed(PlayerData::TotalPlayed() + 1);
    PlayerData::Save();
  }
}

// The result tells whether a hint exists, even if no HintDisplay can show it. With IsShow false
// nothing is drawn. The stock is asked only when the tableau has no hint.
bool ShowHintIfAny(bool IsShow, StockHintPicture stockPicture) {
  auto hint = HintDisplay::Instance();
  if (auto tableau = PlayingZone::Instance()) {
    const HintValueDisplay found = tableau->GetHint();
    if (found.cardDisplay) {
      CardBehaviour& card = *found.cardDisplay;
      if (IsShow && hint) {
        hint->ShowHint(card.TargetPosition, found.positionTarget,
                       card.GetProperties() ? card.GetProperties()->GetCardSprite() : nullptr);
      }
      return true;
    }
  }
  auto stock = HintZone::Instance();
  if (!stock) return false;
  const HintValueDisplay found = stock->GetHint();
  if (!found.cardDisplay) return false;
  if (!IsShow) return true;
  CardBehaviour& card = *found.cardDisplay;
  auto data = DataSystem::Instance();
  engine::SpriteRef picture = data ? data->GetDefaultCard(Contains::GetThemeType()) : nullptr;
  if (stockPicture == StockHintPicture::FaceWhenUp && card.IsUnlocked() && card.GetProperties()) {
    picture = card.GetProperties()->GetCardSprite();
  }
  if (hint) hint->ShowHint(card.TargetPosition, found.positionTarget, picture);
  return true;
}

bool PhaseFailed(engine::RoutineHandle phase) { return engine::Engine::Current().scheduler.EndedByError(phase); }

}  // namespace rules
