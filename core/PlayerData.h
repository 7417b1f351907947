// PlayerData: the player's statistics per difficulty (best score, fewest moves, shortest time,
// games played, games won), kept for the whole run and stored as one compact JSON record per
// difficulty under keys named after the variant in force ("SpiderSolitaire-Player-Datas-Hard").
// The properties act on the record of GameManager's difficulty. Start-up and the menu's variant
// choice load; every level teardown saves; the settings dialog reads.
#pragma once

#include <string>

class PlayerData {
 public:
  struct PlayerProperties {
    int bestScore = 0;
    int bestMove = 0;
    int totalPlayed = 0;
    int totalWin = 0;
    float bestTime = 0;
  };

  static PlayerProperties playerPropertiesEasy;
  static PlayerProperties playerPropertiesMedium;
  static PlayerProperties playerPropertiesHard;

  // Each setter changes the record in memory only; Save() stores it.
  static int BestScore();
  static void BestScore(int value);  // keeps the higher score
  static int BestMove();
  static void BestMove(int value);  // keeps the fewer moves; 0 stands for none yet
  static float BestTime();
  static void BestTime(float value);  // keeps the shorter time; 0 stands for none yet
  static int TotalPlayed();
  static void TotalPlayed(int value);
  static int TotalWin();
  static void TotalWin(int value);

  static void Load();
  static void Save();

  // The stored JSON text of one record of the variant in force; empty when never stored.
  static std::string PlayerValueEasy();
  static void PlayerValueEasy(std::string value);
  static std::string PlayerValueMedium();
  static void PlayerValueMedium(std::string value);
  static std::string PlayerValueHard();
  static void PlayerValueHard(std::string value);

 private:
  // The record of the difficulty in force, or null for any other mode.
  static PlayerProperties* Current();
};
