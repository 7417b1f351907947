// LogGame: the game's own entry points to the engine log.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

class LogGame {
 public:
  static void DebugLog(std::string_view message);
  static void DebugLogWarning(std::string_view message);
  static void DebugLogError(std::string_view message);
  static void DebugLogError(std::string_view message, const engine::GameObject* context);
};
