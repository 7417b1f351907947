// KilledProcess: a game run in a child process that is killed outright (SIGKILL) at the moment it
// says so, for tests that show what the store keeps when no exit path runs at all.
#pragma once

#include <functional>

namespace testing_support {

struct KilledChild {
  char answer = 0;  // the one character the child reported before it was killed
  int status = 0;   // as waitpid left it
};

// Forks; the child runs `work`, which calls `report` with one character once the state to kill
// is reached. `report` never returns: the child blocks there, with whatever `work` still holds
// open, until the parent has read the character and killed it. Fatal failures stay in the parent.
void RunAndKill(const std::function<void(const std::function<void(char)>& report)>& work, KilledChild& result);

}  // namespace testing_support
