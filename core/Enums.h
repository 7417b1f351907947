// Enums: every enumeration of the game, with the numbers that stored data and the name tables
// rely on, and the two name tables that turn a scene or holder id into its text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Enums {
  enum class Zone : int32_t { Play = 0, Hint = 1, Result = 2, None = 3 };
  enum class GameScenes : int32_t { Klondike = 0, Spider = 1, Tripeaks = 2, Menus = 3, Play = 4 };
  enum class CardType : int32_t { None = 0, Club = 1, Heart = 2, Diamond = 3, Spade = 4 };
  enum class CardVariables : int32_t {
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13
  };
  enum class StateCard : int32_t { None = 0, Locking = 1, Moving = 2, Complete = 3 };
  enum class StateTouch : int32_t { None = 0, Touch = 1, BeginDrag = 2, Drag = 3 };
  enum class StateGame : int32_t {
    None = 0,
    Start = 1,
    Pause = 2,
    Playing = 3,
    Waiting = 4,
    GameOver = 5,
    Drawing = 6,
    Wining = 7
  };
  enum class ModeGame : int32_t { None = 0, Easy = 1, Medium = 2, Hard = 3 };
  enum class Direction : int32_t { Up = 0, Right = 1, Left = 2, Down = 3, None = 4 };
  enum class SoundIndex : int32_t {
    None = 0,
    Draw = 1,
    Error = 2,
    Press = 3,
    Correct = 4,
    Completed = 5,
    FireworksExploseI = 6,
    FireowrksExploseII = 7,
    FireowrksExploseIII = 8,
    star1 = 9,
    star2 = 10,
    star3 = 11,
    giftcoins = 12,
    giftitem = 13,
    getcoins = 14,
    button = 15
  };
  enum class MusicIndex : int32_t {
    None = 0,
    Background_I = 1,
    Background_II = 2,
    Background_III = 3,
    WinMusic = 4,
    LoseMusic = 5,
    StartMusic = 6
  };
  enum class Tags : int32_t { GamePlaying = 0, GameHint = 1 };
  // None is 8, between K and J, and declared last.
  enum class IdTransformCard : int32_t {
    TransformCards_A = 0,
    TransformCards_B = 1,
    TransformCards_C = 2,
    TransformCards_D = 3,
    TransformCards_E = 4,
    TransformCards_G = 5,
    TransformCards_H = 6,
    TransformCards_K = 7,
    TransformCards_J = 9,
    TransformCards_M = 10,
    None = 8
  };
  enum class DialogState : int32_t { Appear = 0, Disappear = 1 };
  enum class PoolType : int32_t { PExploise = 0, TColorText = 1, Fireworks = 2 };
  enum class CardBoard : int32_t { CardHint = 0, CardUse = 1 };
  enum class ThemeType : int32_t { Normal = 0 };

  // Scene names, indexed by GameScenes.
  static inline const std::array<std::string, 5> _GameScene = {"KlondikeSolitaire", "SpiderSolitaire",
                                                               "TripeaksSolitaire", "Menus", "Play"};
  // Holder names, indexed by IdTransformCard (entry 8 is "None").
  static inline const std::array<std::string, 11> _IdTransformCard = {
      "TransformCards_A", "TransformCards_B", "TransformCards_C",
      "TransformCards_D", "TransformCards_E", "TransformCards_G",
      "TransformCards_H", "TransformCards_K", "None",
      "TransformCards_J", "TransformCards_M"};

  static const std::string& SceneName(GameScenes scene) { return _GameScene.at(static_cast<size_t>(scene)); }
  static const std::string& HolderName(IdTransformCard id) { return _IdTransformCard.at(static_cast<size_t>(id)); }
  // A routine tag is the text of the value's name.
  static std::string_view TagName(Tags tag) { return tag == Tags::GameHint ? "GameHint" : "GamePlaying"; }
};

template <class E>
constexpr int32_t ToInt(E value) {
  return static_cast<int32_t>(value);
}
