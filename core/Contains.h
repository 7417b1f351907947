// Contains: the game-wide constants (durations, distances, scores, texts) and the few game-wide
// values that live for the whole run and survive scene changes (score, moves, play time, cards in
// use, the scene to load next). None of the values is stored; they are lost when the app ends.
#pragma once

#include <string>

#include "engine/Math.h"

class Contains {
 public:
  static constexpr float DistanceSortUnlockedCards = 0.5f;
  static constexpr float DistanceSortLockedCards = 0.2f;
  static constexpr float DistanceSortReview = 0.1f;
  static constexpr float DistanceSortHintCards = 0.5f;
  static constexpr int MaximumHolderCards = 7;
  static constexpr float OffSetWidthCard = 1.5f;
  static constexpr float OffSetHeightCard = 2.0f;
  static constexpr float DurationMoving = 0.1f;
  static constexpr float DurationDraw = 0.04f;
  static constexpr float DurationFade = 0.4f;
  static constexpr float DurationPreview = 1.0f;
  static constexpr int NumberCards = 104;
  static constexpr int numberColumn = 8;
  static constexpr int ScoreMoveCards = 5;
  static constexpr int ScoreResultCards = 10;
  static inline const std::string _ScoreResultCards = "10";
  static constexpr int ScoreResultClear = 100;
  static inline const std::string _ScoreResultClear = "100";
  static inline const std::string NullExceptions = "This value was null";

  static inline engine::Vector2 _TCardSize{207.0f, 258.0f};
  static inline engine::Vector2 _SCardSize{180.0f, 226.0f};
  static inline engine::Vector2 _KCardSize{207.0f, 258.0f};
  static inline std::string GamePlayScene = "Play";
  static inline int TotalCardsAreUsing = 0;
  static inline int numberCardEachType = 13;
  static inline float Time = 0.0f;
  static inline int Score = 0;
  static inline const engine::Vector3 Vector3Zero{0.0f, 0.0f, 0.0f};
  static inline const engine::Vector3 Vector3Null{10000.0f, 10000.0f, 10000.0f};
  static inline const engine::Vector3 Vector3One{1.0f, 1.0f, 1.0f};
  static inline const std::string TextON = "On";
  static inline const std::string TextOFF = "Off";
  static inline const std::string TEXT_NO_MORE_HINT = "No more hint available.";
  static inline const std::string TEXT_TITLE_INFORMATION = "Information";
  static inline const std::string TEXT_TITLE_WARNING = "Warning";
  static inline const std::string TEXT_YES = "Yes";
  static inline const std::string TEXT_NO = "No";
  static inline const std::string TEXT_NOT_REALLY = "Not Really";

  // Moves: the getter and the setter; the setter clamps to 0..99999.
  static int Moves() { return moves; }
  static void Moves(int value);

  // The card-style id, read from the settings store ("Theme", default 0) on every call.
  static int GetThemeType();
  static void GetThemeType(int value);

  // Seconds as "hh:mm:ss" (hours not limited to two digits).
  static std::string GetDisplayTime(float time);

 private:
  static inline int moves = 0;
};
