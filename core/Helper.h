// Helper: the table geometry and ordering every variant shares: where the next card of a holder
// goes, the screen-to-world conversion for dragging, laying a list of cards out as a pile with a
// fanned top, and the deal order. It keeps no state but the cached camera and the text builder
// of the score pop-ups.
#pragma once

#include <string_view>
#include <vector>

#include "core/CardBehaviour.h"
#include "core/Enums.h"
#include "core/StringFast.h"
#include "engine/Camera.h"
#include "engine/Math.h"

class Helper {
 public:
  Helper() = delete;

  // The camera of the play scene; a weak handle, so a camera of a finished scene reads empty and
  // the next use looks the current one up. GamePlay empties it for each new play scene.
  static inline engine::Ref<engine::Camera> mainCamera;
  // The score pop-ups' text builder, made on first use and kept for the run.
  static StringFast& StringBulding();

  // Where the next card of a holder goes: on the holder itself when it is empty (or the zone
  // lacks it), else offset from the top card by the face-up or face-down distance.
  static engine::Vector3 GetPositionInThePlayingZone(Enums::IdTransformCard id, Enums::Direction direction,
                                                     bool IsUnlocked, float distanceUnlocked, float distanceLocked);
  static engine::Vector3 GetPositionInTheHintZone(Enums::IdTransformCard id, Enums::Direction direction,
                                                  bool IsUnlocked, float distanceUnlocked, float distanceLocked);
  static engine::Vector3 GetPositionInTheResultZone(Enums::IdTransformCard id, Enums::Direction direction,
                                                    bool IsUnlocked, float distanceUnlocked, float distanceLocked);
  // As GetPositionInThePlayingZone, with the distance scaled by `a` upwards.
  static engine::Vector3 GetPositionInThePlayingZone1(Enums::IdTransformCard id, Enums::Direction direction, float a,
                                                      bool IsUnlocked, float distanceUnlocked, float distanceLocked);

  // point.x/.y in reference pixels; the orthographic view ignores the depth.
  static engine::Vector3 GetPositionFromScreenPoint(engine::Vector3 point);

  // All but the last limitCards cards form a pile on `position`; the last ones fan out from it.
  static void SortCards(const std::vector<engine::Ref<CardBehaviour>>& cards, Enums::Direction direction,
                        engine::Vector3 position, int limitCards, float distance);

  // A score pop-up from the effect pool at the position, showing sign followed by number. A
  // pool without a pop-up that can show text gives none.
  static void ShowScorePopup(engine::Vector3 position, std::string_view sign, int number);

  // The Klondike ladder's last level.
  static constexpr int kLastLevel = 114;
  // The level being played: the stored "LevelTarget" when it names a level of the ladder, else
  // 1 with a log line. Every reader of the played level goes through here, so the screen, the
  // deal, the draw band and undo never disagree about a stored value outside the ladder.
  static int PlayedLevel();

  // The deal order: the cards of the level's front positions first, shuffled, then the rest.
  static std::vector<engine::Ref<CardBehaviour>> SortRandom(const std::vector<engine::Ref<CardBehaviour>>& paramIn);
};
