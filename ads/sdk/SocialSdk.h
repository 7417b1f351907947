// SocialSdk: the local stand-in for the social SDK that records the game's app events. Like the
// real one it is one per process: initialised once, with a completion callback that arrives on a
// later frame on the main thread and a callback for when the SDK's own screens hide or show the
// game. A logged event goes to the engine's log and, as one JSON line, to "analytics.jsonl" in
// the settings store's folder (none for a memory-only store), written by EventFile off the
// frame thread, bounded in size, never into anything but a regular file.
//
// Test control: the settings key "sdkSocialInitFails" (1: the next initialisation fails, read
// when it completes), TriggerVisibility, and the names logged so far, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ads::sdk {

class SocialSdk {
 public:
  static bool IsInitialized();
  // Starts the initialisation; onInitComplete runs on a later frame of the current engine.
  static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibilityChanged);
  static void ActivateApp();
  // Waits until the events logged so far are in the file (or dropped with their warning).
  static void FlushEventFile();
  // Records one named event, with no value and no parameters. Never throws.
  static void LogAppEvent(const std::string& name);

  // Test control.
  static void TriggerVisibility(bool isGameShown);
  static const std::vector<std::string>& LoggedEvents();
  static int InitCalls();
  static int Activations();
  // Back to a fresh process: uninitialised, no callbacks, nothing logged.
  static void ResetForTests();

  static constexpr const char* kInitFailsKey = "sdkSocialInitFails";
  static constexpr const char* kEventFile = "analytics.jsonl";
};

}  // namespace ads::sdk
