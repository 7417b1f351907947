/*
 * Moves a coin toward a tagged counter each frame and turns its first matching trigger contact
 * into a payment. Start and Update share FindTarget, which either sets the target or ends the
 * coin. The paid flag joins the paths: Update, the trigger and OnDestroy test it, and both payment
 * methods set it before anything else, so a later contact or the coin's own destruction adds no
 * second payment.
 */
#include "screens/AddCoin.h"

#include <unordered_map>

#include "core/Counters.h"
#include "core/SoundSystems.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "playscreen/UIBehaviours.h"
#include "screens/UIMenus.h"

namespace {

uint64_t nextCoinId = 1;
std::unordered_map<uint64_t, int> ledger;
std::string ledgerProblem;

void PlayCoinSound() { SoundSystems::Play(Enums::SoundIndex::getcoins); }

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float step) {
  const engine::Vector3 way = to - from;
  const float distance = engine::Distance(from, to);
  // Landing exactly on the target avoids overshooting it, and the zero test keeps the division
  // below valid. With a step of 0.4 and a distance of 2, the coin covers a fifth of the way.
  if (distance <= step || distance <= 0.0f) return to;
  return from + way * (step / distance);
}

}  // namespace

AddCoin::AddCoin() : id_(nextCoinId++) {}

void AddCoin::Carry(int paymentType, int coins) {
  type = paymentType;
  amount = coins;
}

int AddCoin::PaymentsOf(uint64_t id) {
  auto it = ledger.find(id);
  return it == ledger.end() ? 0 : it->second;
}

const std::string& AddCoin::LedgerProblem() { return ledgerProblem; }

void AddCoin::Record() {
  // A new id starts at 0 in the map, so a first payment gives 1 and anything higher is a repeat.
  const int times = ++ledger[id_];
  if (times > 1 && ledgerProblem.empty()) {
    ledgerProblem = "flying coin " + std::to_string(id_) + " paid " + std::to_string(times) + " times";
  }
}

// [SECTION] Flight

void AddCoin::Start() {
  if (!FindTarget()) return;
  if (count != 0) return;
  if (auto ui = UIBehaviours::Instance()) ui->CarryFlying(transform());
}

bool AddCoin::FindTarget() {
  const char* tag = count == 1 ? "Coins1" : "Coins";
  if (engine::GameObject* counter = GetEngine().FindWithTag(tag)) {
    target = engine::Ref<engine::GameObject>(*counter);
    return true;
  }
  if (count == 1) {
    engine::Log::Warning(std::string("AddCoin: no coin counter tagged ") + tag + "; the coin pays without its flight");
  } else {
    engine::Log::Warning(std::string("AddCoin: no coin counter tagged ") + tag + "; the coin neither flies nor pays");
    paid = true;  // nothing may pay it any more
  }
  // A menu coin leaves here with paid still false, which is what lets OnDestroy credit its reward.
  GetEngine().Destroy(gameObject());
  return false;
}

void AddCoin::Update() {
  if (paid) return;
  // The counter may be switched off or gone in mid-flight, so the tag is searched again before
  // moving.
  if (!target || !target->activeInHierarchy()) {
    target.Reset();
    if (!FindTarget()) return;
  }
  const float step = kSpeed * GetEngine().time.deltaTime;
  transform().SetPosition(MoveTowards(transform().position(), target->transform.position(), step));
  if (count != 0) return;
  auto ui = UIBehaviours::Instance();
  if (ui && ui->countDieDiamond == 1) {
    paid = true;  // leaving the level: the coin goes unpaid
    GetEngine().Destroy(gameObject());
  }
}

// [SECTION] Payment

void AddCoin::OnTriggerEnter2D(engine::GameObject& other) {
  if (paid) return;
  if (other.tag == "Coins" && count == 0) {
    PayLevelCoin();
  } else if (other.tag == "Coins1" && count == 1) {
    PayMenuCoin(false);
  }
}

void AddCoin::PayLevelCoin() {
  auto ui = UIBehaviours::Instance();
  paid = true;
  GetEngine().Destroy(gameObject());
  if (!ui || ui->countDieDiamond == 1) return;
  Record();
  ui->addCoins(1);
  ui->score1 = AddToCounter(ui->score1, 1);
  ui->coins = AddToCounter(ui->coins, 1);
  // DialogWining stores its coin total under this same key after a purchase, so both must keep
  // using it.
  GetEngine().settings().SetInt("numberCoin", ui->coins);
  if (ui->txtCoins) ui->txtCoins->text = std::to_string(ui->coins);
  PlayCoinSound();
}

void AddCoin::PayMenuCoin(bool menuEnding) {
  // Set before Destroy, since OnDestroy would otherwise pay the reward again.
  paid = true;
  Record();
  engine::SettingsStore& store = GetEngine().settings();
  UIMenus* menu = UIMenus::instance.Get();
  if (menuEnding || !menu) {
    // No counter to show it on: straight into the store (and the menu's copies, if any).
    if (type == kGiftVideo) {
      UIMenus::CreditGiftVideo(store, amount, menu);
    } else {
      UIMenus::CreditCoins(store, amount, menu);
    }
    return;
  }
  GetEngine().Destroy(gameObject());
  menu->addCoins(amount);
  if (type == kGiftVideo) {
    menu->ShowSetGif(amount);
  } else {
    UIMenus::CreditCoins(store, amount, menu);
  }
  PlayCoinSound();
}

void AddCoin::OnDestroy() {
  // A menu reward still in the air when its coin ends (the menu is closing) is paid now.
  if (count == 1 && !paid) PayMenuCoin(true);
}
