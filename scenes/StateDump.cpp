/*
 * Turns the running game into one JSON object and writes it to a file. DumpState collects the
 * frame, the scene, the counters, the card zones, the buttons and the settings, and the small
 * helpers above it convert cards, piles and stored values. Parts that come from a manager or zone
 * appear only while that instance exists, so the set of keys varies with the scene.
 */
#include "scenes/StateDump.h"

#include <fstream>
#include <variant>

#include "core/CardBehaviour.h"
#include "core/Contains.h"
#include "core/GameManager.h"
#include "core/HelperZone.h"
#include "core/HintZone.h"
#include "core/PlayingZone.h"
#include "core/PoolSystem.h"
#include "core/ResultZone.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"

namespace scenes {

namespace {

// Suit and state go out as the integer values of their enums, so renumbering either enum changes
// the meaning of a dump.
engine::Json CardJson(const CardBehaviour& card) {
  return {{"suit", ToInt(card.GetTypeCards())},
          {"value", card.GetValue()},
          {"faceUp", card.IsUnlocked()},
          {"state", ToInt(card.GetStateCard())}};
}

// Works for a zone type that offers GetTheListIdZones and GetTheListCards. The result is keyed by
// holder name, and a holder without cards still gets an empty array.
template <class Z>
engine::Json ZoneJson(Z& zone) {
  engine::Json holders = engine::Json::object();
  for (int id : zone.GetTheListIdZones()) {
    engine::Json pile = engine::Json::array();
    for (const auto& card : zone.GetTheListCards(static_cast<Enums::IdTransformCard>(id))) {
      // Empty entries are dropped, so an index in the dump can be lower than in the zone: card,
      // empty, card gives two elements, the last at index 1.
      if (card) pile.push_back(CardJson(*card));
    }
    holders[Enums::HolderName(static_cast<Enums::IdTransformCard>(id))] = std::move(pile);
  }
  return holders;
}

// Joins two sources in a fixed order: first the cards parented to the holder, in child order, then
// the helper's own list. Children without a CardBehaviour are passed over.
engine::Json CarriedJson(HelperZone& helper) {
  engine::Json carried = engine::Json::array();
  if (helper.holderTransform) {
    for (engine::Transform* child : helper.holderTransform->transform.children()) {
      if (const auto* card = child->gameObject().GetComponent<CardBehaviour>()) carried.push_back(CardJson(*card));
    }
  }
  for (const auto& card : helper.GetListCards()) {
    if (card) carried.push_back(CardJson(*card));
  }
  return carried;
}

engine::Json SettingsJson(engine::Engine& engine) {
  engine::Json settings = engine::Json::object();
  for (const auto& [key, value] : engine.settings().All()) {
    if (const int* number = std::get_if<int>(&value)) {
      settings[key] = *number;
    } else {
      // A value that is not an int has to be a string; std::get throws on any other alternative,
      // so a new setting type needs its own branch.
      settings[key] = std::get<std::string>(value);
    }
  }
  return settings;
}

}  // namespace

engine::Json DumpState(engine::Engine& engine) {
  engine::Json state;
  state["frame"] = engine.time.frameCount;
  state["scene"] = engine.ActiveSceneName();
  if (auto manager = GameManager::Instance()) {
    state["GameManager"] = {{"stateGame", ToInt(manager->stateGame)},
                            {"GameType", ToInt(manager->GameType)},
                            {"ModeGame", ToInt(manager->ModeGame)}};
  }
  state["Contains"] = {{"Moves", Contains::Moves()},
                       {"Score", Contains::Score},
                       {"Time", Contains::Time},
                       {"TotalCardsAreUsing", Contains::TotalCardsAreUsing}};
  if (auto pool = PoolSystem::Instance()) {
    int live = 0;
    // Counts only filled entries: 52 slots with 3 empty ones give 49.
    for (const auto& card : pool->ItemProperties) live += card ? 1 : 0;
    state["pool"] = {{"cards", live}};
  }
  engine::Json zones = engine::Json::object();
  if (auto zone = PlayingZone::Instance()) zones["PlayingZone"] = ZoneJson(*zone);
  if (auto zone = HintZone::Instance()) zones["HintZone"] = ZoneJson(*zone);
  if (auto zone = ResultZone::Instance()) zones["ResultZone"] = ZoneJson(*zone);
  // With no zone alive the key is left out, not written as an empty object.
  if (!zones.empty()) state["zones"] = std::move(zones);
  if (auto helper = HelperZone::Instance()) state["carried"] = CarriedJson(*helper);
  if (auto ui = UIBehaviours::Instance()) {
    state["playScreen"] = {{"gameWin", ui->gameWin}, {"gameOver", ui->gameOver}};
  }
  engine::Json buttons = engine::Json::array();
  for (const engine::ButtonInfo& button : engine::ListButtons(engine)) {
    buttons.push_back({{"name", button.name}, {"rect", {button.rect.x, button.rect.y, button.rect.w, button.rect.h}}});
  }
  state["buttons"] = std::move(buttons);
  state["settings"] = SettingsJson(engine);
  return state;
}

bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file);
  // The state is gathered only once the file has opened; opening it has already cleared any
  // earlier contents.
  if (out) out << DumpState(engine).dump(2) << '\n';
  if (!out) {
    engine::Log::Error("cannot write the state dump to " + file.string());
    return false;
  }
  return true;
}

}  // namespace scenes
