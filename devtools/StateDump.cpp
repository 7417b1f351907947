#include "devtools/StateDump.h"

#include <set>
#include <string>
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

namespace devtools {

namespace {

engine::Json CardJson(const CardBehaviour& card) {
  return {{"suit", ToInt(card.GetTypeCards())},
          {"value", card.GetValue()},
          {"faceUp", card.IsUnlocked()},
          {"state", ToInt(card.GetStateCard())}};
}

using CardSet = std::set<const CardBehaviour*>;

// Every card a holder list holds lands in `listed`, so the carried list can leave them out.
template <class Z>
engine::Json ZoneJson(Z& zone, CardSet& listed) {
  engine::Json holders = engine::Json::object();
  for (int id : zone.GetTheListIdZones()) {
    engine::Json pile = engine::Json::array();
    for (const auto& card : zone.GetTheListCards(static_cast<Enums::IdTransformCard>(id))) {
      if (!card) continue;
      pile.push_back(CardJson(*card));
      listed.insert(card.Get());
    }
    holders[Enums::HolderName(static_cast<Enums::IdTransformCard>(id))] = std::move(pile);
  }
  return holders;
}

// A lifted card hangs under the drag layer while its pile still lists it, and a follower is
// both a child of the layer and in the follower list: each card is written once, and only when
// no holder list has it, so every card of a deal appears exactly once in the dump.
engine::Json CarriedJson(HelperZone& helper, CardSet listed) {
  engine::Json carried = engine::Json::array();
  const auto add = [&](const CardBehaviour& card) {
    if (listed.insert(&card).second) carried.push_back(CardJson(card));
  };
  if (helper.holderTransform) {
    for (engine::Transform* child : helper.holderTransform->transform.children()) {
      if (const auto* card = child->gameObject().GetComponent<CardBehaviour>()) add(*card);
    }
  }
  for (const auto& card : helper.GetListCards()) {
    if (card) add(*card);
  }
  return carried;
}

engine::Json SettingsJson(engine::Engine& engine) {
  engine::Json settings = engine::Json::object();
  for (const auto& [key, value] : engine.settings().All()) {
    if (const int* number = std::get_if<int>(&value)) {
      settings[key] = *number;
    } else {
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
    for (const auto& card : pool->ItemProperties) live += card ? 1 : 0;
    state["pool"] = {{"cards", live}};
  }
  engine::Json zones = engine::Json::object();
  CardSet listed;
  if (auto zone = PlayingZone::Instance()) zones["PlayingZone"] = ZoneJson(*zone, listed);
  if (auto zone = HintZone::Instance()) zones["HintZone"] = ZoneJson(*zone, listed);
  if (auto zone = ResultZone::Instance()) zones["ResultZone"] = ZoneJson(*zone, listed);
  if (!zones.empty()) state["zones"] = std::move(zones);
  if (auto helper = HelperZone::Instance()) state["carried"] = CarriedJson(*helper, std::move(listed));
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
  // A stored text need not be valid UTF-8; it must not cost the whole dump.
  const std::string text = DumpState(engine).dump(2, ' ', false, engine::Json::error_handler_t::replace);
  return engine::WriteOutputFile(file, text + '\n', "state dump");
}

}  // namespace devtools
