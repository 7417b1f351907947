// RatePopup: the prompt that asks the player to rate the game with one to five stars. It lives
// in the menu and shows itself when the menu starts on a stored "countRun" that is a positive
// multiple of rateCount. The counter counts the levels moved on from (the result panels add to
// it in the store) and the player's "later"s; a rating or a "never" sets it to -10, which stops
// the prompt for good. Four or five stars open the game's page in the store (the address is the
// "storePageUrl" setting). After a rating the prompt thanks the player and closes by itself.
//
// The counter's home is the settings store: the prompt reads it at its start and writes it from
// its buttons, so the result panels never need the prompt (or its scene) to be alive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Text.h"

class RatePopup : public engine::Component {
 public:
  static constexpr int kNever = -10;
  static constexpr int kStars = 5;
  // How long the thanks stay up after a rating.
  static constexpr float kThanksSeconds = 1.5f;
  static constexpr const char* kDefaultStorePage = "market://details?id=com.tolvane.solitaire";

  static engine::Ref<RatePopup> instance;
  int rateCount = 5;
  int countRun = 0;
  std::vector<engine::Ref<engine::Button>> btn5star;  // "1" to "5", in order
  engine::Ref<engine::GameObject> panelRate;
  engine::Ref<engine::Text> txtRate;
  engine::SpriteRef sprite;  // a chosen star

  // A star button; job is its object, named with its star number.
  void onBtnRate(engine::GameObject& job);
  void onBtnRateLater();
  void onBtnNever();

  // Whether a stored counter asks for the prompt: a positive multiple of every.
  static bool IsDue(int counter, int every);
  // The star number of a button's name, "1" to "5"; nothing for any other name.
  static std::optional<int> StarOfName(std::string_view name);
  // The store page to open: the setting when it is a web or store address, else the default.
  std::string StorePage() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void StoreCounter(int value, bool flush);
  void ShowPanel(bool shown);

  bool rated_ = false;
  float thanksLeft_ = 0.0f;
};
