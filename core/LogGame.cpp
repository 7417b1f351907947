/*
 * Passes messages on to the engine log at three levels, optionally naming the object concerned.
 */
#include "core/LogGame.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

void LogGame::DebugLog(std::string_view message) { engine::Log::Info(message); }
void LogGame::DebugLogWarning(std::string_view message) { engine::Log::Warning(message); }
void LogGame::DebugLogError(std::string_view message) { engine::Log::Error(message); }

// With an object named Card, "no sprite" is logged as "no sprite (Card)"; a null context logs the
// message alone.
void LogGame::DebugLogError(std::string_view message, const engine::GameObject* context) {
  std::string text(message);
  if (context) text += " (" + context->name + ")";
  engine::Log::Error(text);
}
