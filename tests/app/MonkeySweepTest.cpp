// tools/monkey-sweep, run on a stand-in program that passes or fails by seed, the way CI runs it:
// every failing seed is listed with its first violation and the summary line always ends the
// output, also when no seed passed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameHarness.h"
#include "support/Shell.h"

namespace {

using Sweep = testing_support::ShellRun;

// `environment` comes before the command in the same shell line.
Sweep RunSweep(const std::string& environment, const std::string& arguments) {
  return testing_support::RunShell(environment + " " + std::string(SOLITAIRE_SOURCE_DIR) + "/tools/monkey-sweep " +
                                   arguments + " 2>&1");
}

}  // namespace

TEST(MonkeySweep, ListsEveryFailingSeedAndEndsWithItsSummary) {
  testing_support::TempDir dir;
  // Seeds up to `passUpTo` pass, the others break an invariant.
  const auto program = dir.Path() / "stand-in";
  std::ofstream(program) << "#!/bin/bash\n"
                            "seed=0\n"
                            "while [ $# -gt 0 ]; do [ \"$1\" = --seed ] && seed=$2; shift; done\n"
                            "if [ \"$seed\" -le \"${PASS_UP_TO:-0}\" ]; then\n"
                            "  echo \"monkey: 10 events in 60 frames, every invariant held\"; exit 0\n"
                            "fi\n"
                            "echo \"monkey: invariant broken after event 3: seed $seed\"; exit 3\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  struct Case {
    const char* what;
    int passUpTo;
    int failed;
    int status;
  };
  for (const Case& c : {Case{"every seed fails", 0, 3, 1}, Case{"one fails", 2, 1, 1}, Case{"none fails", 3, 0, 0}}) {
    SCOPED_TRACE(c.what);
    const Sweep sweep = RunSweep("PASS_UP_TO=" + std::to_string(c.passUpTo),
                                 "--seeds 1-3 --events 10 --jobs 2 --binary " + program.string());
    const std::string& output = sweep.output;
    EXPECT_EQ(sweep.status, c.status) << output;
    for (int seed = c.passUpTo + 1; seed <= 3; ++seed) {
      EXPECT_NE(output.find("FAIL " + std::to_string(seed) + ": monkey: invariant broken after event 3: seed " +
                            std::to_string(seed)),
                std::string::npos)
          << output;
    }
    EXPECT_NE(output.find(std::to_string(c.failed) + " of 3 failed"), std::string::npos) << output;
  }
}
