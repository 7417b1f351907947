/*
 * Two pipes carry the handshake: the child sends its answer through one and then blocks on the
 * other, while the parent waits for that byte before it kills and reaps the child.
 */
#include "support/KilledProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"

namespace testing_support {

void RunAndKill(const std::function<void(const std::function<void(char)>& report)>& work, KilledChild& result) {
  int ready[2] = {-1, -1};
  int never[2] = {-1, -1};
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(never), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log::SetQuiet(true);
    work([&](char answer) {
      if (write(ready[1], &answer, 1) != 1) _exit(2);
      // The child itself holds this pipe's write end open, so the read meets no end of file.
      char none = 0;
      // Nobody ever writes here: the child waits to be killed where it stands.
      if (read(never[0], &none, 1) < 0) _exit(3);
      _exit(4);
    });
    _exit(4);
  }
  ASSERT_EQ(read(ready[0], &result.answer, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, &result.status, 0);
  for (int fd : {ready[0], ready[1], never[0], never[1]}) close(fd);
}

}  // namespace testing_support
