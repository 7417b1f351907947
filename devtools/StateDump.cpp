/*
 * Gathers the running game into one JSON object and writes it out as text. DumpState builds the
 * sections one after another, the larger ones through helpers that each return a piece of JSON.
 * The card sections depend on their order: the zones run first and record the cards they write in
 * a shared set, and the carried list then skips whatever that set holds. Parts reached through an
 * instance pointer are skipped while it is null, so a reader of the dump has to allow for absent
 * keys.
 */
#include "devtools/StateDump.h"

#include <set>
#include <string>
#include <variant>

#include "ads/sdk/VideoPanel.h"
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
#include "engine/Image.h"
#include "engine/Log.h"
#include "playscreen/UIBehaviours.h"
#include "screens/DialogInterface.h"
#include "screens/DialogMessage.h"
#include "screens/DialogNewGame.h"
#include "screens/DialogSettings.h"
#include "screens/DialogSystem.h"
#include "screens/DialogWining.h"
#include "screens/RatePopup.h"
#include "screens/UIMenus.h"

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
  // Starts as an object, so a zone without holders is written as {} and not as null. A holder with
  // no cards still gets its key, with an empty array.
  engine::Json holders = engine::Json::object();
  for (int id : zone.GetTheListIdZones()) {
    engine::Json pile = engine::Json::array();
    for (const auto& card : zone.GetTheListCards(static_cast<Enums::IdTransformCard>(id))) {
      if (!card) continue;
      pile.push_back(CardJson(*card));
      // Cards are recorded by address, since a Spider deal has several cards of the same suit and
      // value and only the object tells them apart.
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
    // insert gives false in second for a card already in the set. A follower found first as a
    // child of the layer is written there; when the follower list offers it again, the insert
    // fails and nothing is added.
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

engine::Json PlayScreenJson(const UIBehaviours& ui) {
  int stars = 0;
  // A star counter adds at most one whatever its value, so counters of 1, 3 and 0 give 2 stars.
  for (int lit : {ui.countStar1, ui.countStar2, ui.countStar3}) stars += lit != 0 ? 1 : 0;
  int targets = 0;
  for (bool collected : {ui.boolTarget1, ui.boolTarget2, ui.boolTarget3, ui.boolTarget4}) targets += collected ? 1 : 0;
  engine::Json screen = {{"level", UIBehaviours::Level()},
                         {"move", ui.move},
                         {"score", ui.score},
                         {"stars", stars},
                         {"coins", ui.coins},
                         {"hearts", ui.heart},
                         {"numberFull", ui.numberFull},
                         {"boosters",
                          {{"numberMagic", ui.numberMagic},
                           {"numberSheff", ui.numberSheff},
                           {"numberHint", ui.numberHint},
                           {"numberUndo", ui.numberUndo}}},
                         {"gameWin", ui.gameWin},
                         {"gameOver", ui.gameOver},
                         {"targets", targets}};
  // Without a slider the key is left out, so a missing scoreBar does not mean an empty bar.
  if (ui.sliderTaget) screen["scoreBar"] = static_cast<float>(ui.sliderTaget->fillAmount);
  return screen;
}

// The panels and dialogs showing, by the names their screens know them by.
engine::Json OpenJson(engine::Engine& engine) {
  engine::Json open = engine::Json::array();
  const auto add = [&](const char* name, const engine::GameObject* object) {
    // The null and IsAlive tests come first, so an object is asked whether it is active only while
    // it exists.
    if (object && object->IsAlive() && object->activeInHierarchy()) open.push_back(name);
  };
  if (auto ui = UIBehaviours::Instance()) {
    add("panelPlay", ui->panelPlay.Get());
    add("panelPause", ui->panelPause.Get());
    add("panelExit", ui->panelExit.Get());
    add("panelWin", ui->panelWin.Get());
    add("panelAddHeart", ui->panelAddHeart.Get());
    add("panelBuyItem", ui->panelBuyItem.Get());
    add("panelMagic", ui->panelMagic.Get());
  }
  if (auto menu = UIMenus::instance) {
    add("panelLevel", menu->panelLevel.Get());
    add("panelShop", menu->panelShop.Get());
    // The play screen adds the same name above. The list does not say which of the two owns an
    // open panelAddHeart, and the name appears twice when both are showing.
    add("panelAddHeart", menu->panelAddHeart.Get());
    add("panelTimeGif", menu->panelTimeGif.Get());
    add("panelWatchGif", menu->panelWatchGif.Get());
  }
  if (auto rate = RatePopup::instance) add("panelRate", rate->panelRate.Get());
  if (auto dialogs = DialogSystem::Instance()) {
    // The pointer has to be tested here, before gameObject() is called through it; the null test
    // inside add would come too late.
    const auto dialog = [&](const char* name, const DialogInterface* shown) {
      if (shown) add(name, &shown->gameObject());
    };
    dialog("dialogNewGame", dialogs->dialogNewGame.Get());
    dialog("dialogSettings", dialogs->dialogSettings.Get());
    dialog("dialogMessage", dialogs->dialogMessage.Get());
    dialog("dialogWining", dialogs->dialogWining.Get());
    dialog("dialogGameOver", dialogs->dialogGameOver.Get());
  }
  // Video panels are searched for by type, and the shared name is added once for each one showing.
  for (const ads::sdk::VideoPanel* video : engine.FindObjectsOfType<ads::sdk::VideoPanel>()) {
    add(ads::sdk::VideoPanel::kObjectName, &video->gameObject());
  }
  return open;
}

engine::Json SettingsJson(engine::Engine& engine) {
  engine::Json settings = engine::Json::object();
  for (const auto& [key, value] : engine.settings().All()) {
    // get_if gives null when the value is not an int, and the other branch then takes it as text.
    // std::get throws on a type mismatch, so a further kind of setting would need its own branch
    // here.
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
    // Empty slots are not counted: a list of 52 entries with 2 of them null gives 50.
    for (const auto& card : pool->ItemProperties) live += card ? 1 : 0;
    state["pool"] = {{"cards", live}};
  }
  engine::Json zones = engine::Json::object();
  // Filled by the three ZoneJson calls and read by CarriedJson, so those calls must stay ahead of
  // it. Otherwise a lifted card that its pile still lists would be written twice.
  CardSet listed;
  if (auto zone = PlayingZone::Instance()) zones["PlayingZone"] = ZoneJson(*zone, listed);
  if (auto zone = HintZone::Instance()) zones["HintZone"] = ZoneJson(*zone, listed);
  if (auto zone = ResultZone::Instance()) zones["ResultZone"] = ZoneJson(*zone, listed);
  if (!zones.empty()) state["zones"] = std::move(zones);
  if (auto helper = HelperZone::Instance()) state["carried"] = CarriedJson(*helper, std::move(listed));
  if (auto ui = UIBehaviours::Instance()) {
    state["playScreen"] = PlayScreenJson(*ui);
  }
  state["open"] = OpenJson(engine);
  // Made an array up front, so that a scene without buttons gives [] and not null.
  engine::Json buttons = engine::Json::array();
  for (const engine::ButtonInfo& button : engine::ListButtons(engine)) {
    buttons.push_back({{"name", button.name}, {"rect", {button.rect.x, button.rect.y, button.rect.w, button.rect.h}}});
  }
  state["buttons"] = std::move(buttons);
  state["settings"] = SettingsJson(engine);
  return state;
}

// The text is indented by two spaces and keeps non-ASCII characters as they are. The replace
// handler puts U+FFFD where bytes are not valid UTF-8; the library's default handler would throw
// there instead.
bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& file) {
  // A stored text need not be valid UTF-8; it must not cost the whole dump.
  const std::string text = DumpState(engine).dump(2, ' ', false, engine::Json::error_handler_t::replace);
  return engine::WriteOutputFile(file, text + '\n', "state dump");
}

}  // namespace devtools
