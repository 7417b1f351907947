// AddCoin: a flying coin. It flies in a straight line to its counter (the object tagged "Coins"
// on a play screen, "Coins1" in the menu) at 20 world units a second and pays when its trigger
// meets the counter's. What it pays is fixed when it is sent: a play-screen coin pays one coin
// of the level; a menu coin pays the gift's coins (type 1), the gift video (type 2) or the five
// coins of a coin video (type 3). A coin pays at most once.
//
// A play-screen coin drawn over the screen flies on the play screen's layer; it ends unpaid
// when the player leaves the level. A menu coin still in flight when the menu ends pays then,
// straight into the settings store, so no reward is lost. A coin without a counter to fly to
// does not fly: a play-screen coin ends unpaid, a menu coin pays without its flight.
//
// Every payment is entered in a ledger by coin id, which the exerciser reads to prove that no
// coin paid twice.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class AddCoin : public engine::Component {
 public:
  static constexpr float kSpeed = 20.0f;
  // Menu payments, as the menu's `type` names them.
  static constexpr int kGiftCoins = 1;
  static constexpr int kGiftVideo = 2;
  static constexpr int kVideoCoins = 3;
  static constexpr int kVideoCoinsAmount = 5;

  engine::Ref<engine::GameObject> target;
  // 0: a play-screen coin; 1: a menu coin (template data).
  int count = 0;
  // The payment, carried from the sending: the menu's type (0 on a play screen) and coins.
  int type = 0;
  int amount = 1;
  bool paid = false;

  AddCoin();
  uint64_t Id() const { return id_; }
  // Sets what a menu coin pays; the sender calls it right after making the coin.
  void Carry(int paymentType, int coins);

  // The ledger: payments per coin id since the program began.
  static int PaymentsOf(uint64_t id);
  // The first coin that paid more than once, described; empty while none did.
  static const std::string& LedgerProblem();

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::GameObject& other) override;
  void OnDestroy() override;

 private:
  bool FindTarget();
  void PayLevelCoin();
  void PayMenuCoin(bool menuEnding);
  void Record();

  uint64_t id_ = 0;
};
