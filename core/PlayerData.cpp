/*
 * Keeps three records in static memory, one per difficulty, and moves them to and from the
 * settings store as JSON. The best and total accessors go through Current(), which picks a record
 * by the game manager's mode; Load and Save handle all three at once. Store keys are built from
 * the manager's GameType at the moment of each read or write, so the variant must not change
 * between loading the records and saving them.
 */
#include "core/PlayerData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

constexpr const char* kEasy = "Player-Datas-Easy";
constexpr const char* kMedium = "Player-Datas-Medium";
constexpr const char* kHard = "Player-Datas-Hard";

engine::SettingsStore& Store() { return engine::Engine::Current().settings(); }

// Empty when no game manager says which variant is in force.
std::string Key(const char* difficulty) {
  const auto manager = GameManager::Instance();
  if (!manager) return {};
  return Enums::SceneName(manager->GameType) + "-" + difficulty;
}

std::string Read(const char* difficulty) {
  const std::string key = Key(difficulty);
  return key.empty() ? std::string{} : Store().GetString(key, "");
}

void Write(const char* difficulty, const std::string& value) {
  const std::string key = Key(difficulty);
  // An empty key means there is no manager; writing anyway would put the records of all
  // difficulties under one nameless entry.
  if (key.empty()) {
    engine::Log::Warning(std::string("no game manager: the player record ") + difficulty + " is not stored");
    return;
  }
  Store().SetString(key, value);
}

// A float as the shortest decimal that reads back as the same float, so 80.1 is written "80.1"
// and not as the longer double it widens to.
double ShortestDouble(float value) {
  // For 80.1f plain widening gives about 80.0999985; the text "80.1" parsed as a double prints as
  // 80.1 again. The widened value remains as the fallback if the conversion to text fails.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof(text), value);
  double widened = static_cast<double>(value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, widened);
  return widened;
}

// Returns false only for a member that is present but unusable; a missing one counts as fine and
// leaves out at its default. A number written with a fraction, such as 5.0, is not an integer here
// and is refused.
bool ReadInt(const engine::Json& json, const char* name, int& out) {
  const auto member = json.find(name);
  if (member == json.end()) return true;
  // Unsigned values are tested first because the library also reports them as integers:
  // 18446744073709551615 read as long long would become -1 and pass the range check below.
  if (member->is_number_unsigned()) {
    const auto value = member->get<unsigned long long>();
    if (value > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(value);
    return true;
  }
  if (!member->is_number_integer()) return false;
  const auto value = member->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadFloat(const engine::Json& json, const char* name, float& out) {
  const auto member = json.find(name);
  if (member == json.end()) return true;
  if (!member->is_number()) return false;
  const double value = member->get<double>();
  // Checked while still a double, since converting a value beyond float's range is undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

std::string ToJson(const PlayerData::PlayerProperties& record) {
  // The ordered variant writes members in the sequence they are added here; the default JSON type
  // would sort them by name.
  nlohmann::ordered_json json;
  json["bestScore"] = record.bestScore;
  json["bestMove"] = record.bestMove;
  json["totalPlayed"] = record.totalPlayed;
  json["totalWin"] = record.totalWin;
  json["bestTime"] = ShortestDouble(record.bestTime);
  return json.dump();
}

// Never throws: a text that is not a record gives a zero record; a member it cannot read stays 0.
PlayerData::PlayerProperties FromJson(const std::string& text, const std::string& key) {
  PlayerData::PlayerProperties record;
  std::string error;
  const std::optional<engine::Json> json = engine::ParseJson(text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Warning("the player record under '" + key +
                         "' is not a record, read as a new one: " + (json ? std::string("not an object") : error));
    return record;
  }
  bool whole = ReadInt(*json, "bestScore", record.bestScore);
  // The read stands left of && so that it runs even after an earlier member failed; the other way
  // round, one bad member would leave the later ones at 0.
  whole = ReadInt(*json, "bestMove", record.bestMove) && whole;
  whole = ReadInt(*json, "totalPlayed", record.totalPlayed) && whole;
  whole = ReadInt(*json, "totalWin", record.totalWin) && whole;
  whole = ReadFloat(*json, "bestTime", record.bestTime) && whole;
  if (!whole)
    engine::Log::Warning("the player record under '" + key + "' has members that cannot be read; they read as 0");
  return record;
}

PlayerData::PlayerProperties LoadRecord(const char* difficulty) {
  const std::string text = Read(difficulty);
  // Nothing stored yet is a normal first run, so it gives a zero record without the warning that
  // FromJson would log.
  if (text.empty()) return {};
  return FromJson(text, Key(difficulty));
}

}  // namespace

PlayerData::PlayerProperties PlayerData::playerPropertiesEasy;
PlayerData::PlayerProperties PlayerData::playerPropertiesMedium;
PlayerData::PlayerProperties PlayerData::playerPropertiesHard;

// Null when there is no manager or the mode is none of the three; the getters then answer 0 and
// the setters do nothing.
PlayerData::PlayerProperties* PlayerData::Current() {
  const auto manager = GameManager::Instance();
  if (!manager) return nullptr;
  switch (manager->GetModeGame()) {
    case Enums::ModeGame::Easy:
      return &playerPropertiesEasy;
    case Enums::ModeGame::Medium:
      return &playerPropertiesMedium;
    case Enums::ModeGame::Hard:
      return &playerPropertiesHard;
    default:
      return nullptr;
  }
}

int PlayerData::BestScore() {
  const PlayerProperties* record = Current();
  return record ? record->bestScore : 0;
}

void PlayerData::BestScore(int value) {
  PlayerProperties* record = Current();
  // Records start at 0, so a score of 0 or less is not recorded.
  if (record && value > record->bestScore) record->bestScore = value;
}

int PlayerData::BestMove() {
  const PlayerProperties* record = Current();
  return record ? record->bestMove : 0;
}

// An offer of 0 is "no moves counted", not a better game: taking it would wipe a real best.
void PlayerData::BestMove(int value) {
  PlayerProperties* record = Current();
  if (!record || value <= 0) return;
  // Starting from 0, offers of 120, 95 and 130 leave 120, then 95, then still 95.
  if (value < record->bestMove || record->bestMove == 0) record->bestMove = value;
}

float PlayerData::BestTime() {
  const PlayerProperties* record = Current();
  return record ? record->bestTime : 0.0f;
}

void PlayerData::BestTime(float value) {
  PlayerProperties* record = Current();
  // Written as !(value > 0) so that NaN is refused too, as any comparison with it is false.
  // Infinity would be taken as a first time, and JSON has no number for it.
  if (!record || !(value > 0.0f) || !std::isfinite(value)) return;
  if (value < record->bestTime || record->bestTime == 0.0f) record->bestTime = value;
}

int PlayerData::TotalPlayed() {
  const PlayerProperties* record = Current();
  return record ? record->totalPlayed : 0;
}

// Overwrites the count, so the caller adds to it: TotalPlayed(TotalPlayed() + 1).
void PlayerData::TotalPlayed(int value) {
  if (PlayerProperties* record = Current()) record->totalPlayed = value;
}

int PlayerData::TotalWin() {
  const PlayerProperties* record = Current();
  return record ? record->totalWin : 0;
}

void PlayerData::TotalWin(int value) {
  if (PlayerProperties* record = Current()) record->totalWin = value;
}

void PlayerData::Load() {
  // Leaves before touching memory; without a key each record would read as empty and the current
  // statistics would be zeroed.
  if (!GameManager::Instance()) {
    engine::Log::Warning("no game manager: the player records are not loaded");
    return;
  }
  playerPropertiesEasy = LoadRecord(kEasy);
  playerPropertiesMedium = LoadRecord(kMedium);
  playerPropertiesHard = LoadRecord(kHard);
}

// Writes all three records under the current variant's keys, played or not, and then checkpoints
// the store once.
void PlayerData::Save() {
  PlayerValueEasy(ToJson(playerPropertiesEasy));
  PlayerValueMedium(ToJson(playerPropertiesMedium));
  PlayerValueHard(ToJson(playerPropertiesHard));
  Store().Checkpoint();
}

std::string PlayerData::PlayerValueEasy() { return Read(kEasy); }
// Stores the text unchecked and leaves the record in memory alone: it takes effect at the next
// Load, and a Save before that overwrites it.
void PlayerData::PlayerValueEasy(std::string value) { Write(kEasy, value); }
std::string PlayerData::PlayerValueMedium() { return Read(kMedium); }
void PlayerData::PlayerValueMedium(std::string value) { Write(kMedium, value); }
std::string PlayerData::PlayerValueHard() { return Read(kHard); }
void PlayerData::PlayerValueHard(std::string value) { Write(kHard, value); }
