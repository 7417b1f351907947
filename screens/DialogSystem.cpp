#include "screens/DialogSystem.h"

#include <string>

#include "engine/Log.h"

void DialogSystem::ShowDialogGameOver() {
  ++gameOverRequests;
  engine::Log::Info("DialogSystem: out-of-moves dialog requested (" + std::to_string(gameOverRequests) + ")");
}
