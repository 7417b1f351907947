// klondike_solver: measures the Klondike ladder and standard Klondike with the game's own laws.
//   --levels [--deals N] [--threads T] [--node-budget K] [--csv FILE]
//       every level 1..114 (each randomLevel where the band depends on it), N seeded deals each;
//       one line per deal into the CSV, a summary per level on standard output.
//   --standard --draw 1|3 [--deals N] [--threads T] [--seconds S] [--standard-csv FILE]
//       thoughtful Klondike, one deck, unlimited passes: won (with its 95% interval), proven
//       lost, unresolved, times per deal.
//   --level L --seed S [--random-level R]
//       one deal of a level and the solver's shortest line for it.
//   --fair-levels [--deals N] [--first-deal D] [--threads T] [--node-budget K] [--csv FILE]
//       every level as --levels, each deal played by the fair player (no move cap but its own)
//       and by the solver; one line per deal into the CSV.
//   --tune --csv FILE [--out FILE]
//       from a --fair-levels CSV: the moves budgets and score targets that keep the fair
//       player's wins as the ladder wants, the table of how they were chosen (Markdown) and
//       the two tables as C++ for scenes/LevelTables.cpp.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "playscreen/LevelTargets.h"
#include "rules/klondike/KlondikeLaws.h"
#include "scenes/LevelTables.h"
#include "tools/solver/FairPlayer.h"
#include "tools/solver/GameDealer.h"
#include "tools/solver/KlondikeSolver.h"
#include "tools/solver/LevelTuning.h"
#include "tools/solver/StandardSolver.h"

namespace {

using solver::Percentile;

using solver::Card;
using solver::Outcome;

// One deal to measure, complete before any worker starts: the cards are dealt into it up front, so
// the threads share the job list as read-only data and never touch the dealer.
struct Job {
  // The level picks the goal row and the seeds; together with randomLevel it also picks the draw
  // count, see RulesOfLevel.
  int level = 0;
  // 0 where the band does not depend on it, otherwise 1, 2 or 3, so one level can stand in the job
  // list three times with the same seeds.
  int randomLevel = 0;
  uint64_t seed = 0;
  std::vector<Card> deal;
};

// Figures of one run, by the solver or by the fair player. The defaults read as an unresolved deal
// with zeros, and SolveLevelDeal fills moves and playScore for a win alone, so a 0 there means "no
// line" and outcome has to be read first.
struct Result {
  Outcome outcome = Outcome::Unresolved;
  int moves = 0;
  int playScore = 0;  // points of the won line before the moves left are counted
  long nodes = 0;
  double seconds = 0;
};

// Levels whose stock draw the player's randomLevel decides are measured for each of 1, 2, 3.
bool BandDependsOnDraw(int level) { return KLONDIKE::BandOf(level, 0).band == 0; }

// The one place where a level becomes rules: the search, the fair player, the CSV's draw column
// and the summaries go through it, so the draw they report is the draw that was played.
solver::Rules RulesOfLevel(int level, int randomLevel) {
  solver::Rules rules;
  rules.drawCount = KLONDIKE::BandOf(level, randomLevel).drawCount;
  rules.mode = solver::ModeOfLevel(level);
  return rules;
}

// Gives each level its own run of seeds: level 2, deal 5 is 2 * 1000003 + 5 = 2000011. Runs of
// neighbouring levels stay apart while deal numbers are below 1000003 (level 1, deal 1000003 would
// equal level 2, deal 0). --levels and --fair-levels both use it, so their rows for the same deal
// carry the same seed, and a seed from either CSV can be given to --seed with its level.
uint64_t SeedOf(int level, int deal) { return static_cast<uint64_t>(level) * 1000003ull + static_cast<uint64_t>(deal); }

// Calls work once for each index below count and returns when all calls are over. Calls for
// different indices run at the same time and in no fixed order, so work may write to its own slot
// of a vector sized beforehand, but needs a lock for anything shared, such as an output stream.
void RunInThreads(size_t count, int threads, const std::function<void(size_t)>& work) {
  // The shared counter hands out jobs one by one instead of in fixed slices, so a thread that
  // meets a long search does not hold up the jobs after it.
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) {
    pool.emplace_back([&] {
      // Each fetch-and-add gives an index to one thread alone. A thread stops at the first index
      // past the end, so next finishes above count, by one for each thread.
      for (size_t i = next++; i < count; i = next++) {
        work(i);
        // Counted apart from i because jobs end out of order: i says which job this was, finished
        // how many are over. Progress goes to stderr and leaves the summaries on stdout unmixed.
        const size_t finished = ++done;
        if (finished % 500 == 0) std::fprintf(stderr, "%zu / %zu\n", finished, count);
      }
    });
  }
  // The workers hold references to next, done and work, so they must all have ended before this
  // function returns.
  for (std::thread& thread : pool) thread.join();
}

// Deals, solves and scores one job from nothing but its arguments, so that workers can run it side
// by side. The time it reports covers all three steps, not the search alone.
Result SolveLevelDeal(const Job& job, long nodeBudget) {
  const auto started = std::chrono::steady_clock::now();
  const solver::Rules rules = RulesOfLevel(job.level, job.randomLevel);
  const solver::Goal goal{LevelTargets::RowOf(job.level)};
  const solver::Position start = solver::DealPosition(job.deal);
  const solver::Solution solution = solver::SolveLevel(start, rules, goal, nodeBudget);
  const long nodes = solution.nodes;
  Result result;
  result.outcome = solution.outcome;
  result.nodes = nodes;
  if (solution.outcome == Outcome::Won) {
    result.moves = static_cast<int>(solution.line.size());
    // The line is scored from the position it was found for. The last argument is 0 so that the
    // moves left add nothing; playScore then depends on the line and not on the level's moves
    // budget.
    result.playScore = solver::ScoreOf(start, solution.line, rules, goal, scenes::KlondikeRankScores(), 0);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

const char* OutcomeName(Outcome outcome) {
  return outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "unresolved";
}

// Works in three passes: deal every job on this thread, solve them in parallel, then write the CSV
// and the summaries in job order. The output order therefore does not depend on which thread
// finished first. With firstLevel above lastLevel there are no jobs and the CSV holds just its
// header.
int RunLevels(int deals, int threads, long nodeBudget, const std::string& csvPath, int firstLevel, int lastLevel) {
  solver::GameDealer dealer;
  std::vector<Job> jobs;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    // The three draws of a level get the same seeds, so their win rates compare the draw on equal
    // deals. Other levels run once, with randomLevel 0.
    const std::vector<int> draws = BandDependsOnDraw(level) ? std::vector<int>{1, 2, 3} : std::vector<int>{0};
    for (int randomLevel : draws) {
      for (int d = 0; d < deals; ++d) {
        const uint64_t seed = SeedOf(level, d);
        jobs.push_back({level, randomLevel, seed, dealer.DealOfLevel(level, seed)});
      }
    }
  }
  // Sized before the threads start: each worker assigns its own element, and the vector must not
  // grow or move meanwhile.
  std::vector<Result> results(jobs.size());
  RunInThreads(jobs.size(), threads, [&](size_t i) { results[i] = SolveLevelDeal(jobs[i], nodeBudget); });
  std::ofstream csv(csvPath);
  csv << "level,randomLevel,seed,outcome,moves,playScore,nodes,seconds\n";
  for (size_t i = 0; i < jobs.size(); ++i) {
    csv << jobs[i].level << ',' << jobs[i].randomLevel << ',' << jobs[i].seed << ',' << OutcomeName(results[i].outcome)
        << ',' << results[i].moves << ',' << results[i].playScore << ',' << results[i].nodes << ','
        << results[i].seconds << '\n';
  }
  // Relies on the order the jobs were pushed in: each level and draw fills a block of exactly
  // `deals` neighbours. With 200 deals, a level measured for three draws takes 600 jobs and gets
  // three summary lines. deals must be above 0, which the option's check ensures, or the step
  // would not advance.
  for (size_t i = 0; i < jobs.size(); i += deals) {
    std::vector<int> moves;
    int lost = 0;
    for (size_t j = i; j < i + deals; ++j) {
      // Median and p90 are taken over won deals alone, since the others have no line to measure.
      // What the won and lost shares leave of 100% is unresolved.
      if (results[j].outcome == Outcome::Won) moves.push_back(results[j].moves);
      if (results[j].outcome == Outcome::Lost) ++lost;
    }
    std::printf("level %3d draw %d: won %5.1f%% lost %5.1f%% median %3d p90 %3d\n", jobs[i].level,
                RulesOfLevel(jobs[i].level, jobs[i].randomLevel).drawCount, 100.0 * moves.size() / deals,
                100.0 * lost / deals, Percentile(moves, 0.5), Percentile(moves, 0.9));
  }
  return 0;
}

// Solves `deals` numbered standard deals in parallel and sums them up. Unlike the level runs, its
// CSV is optional: with an empty path the file is never opened and the summary is the whole
// output.
int RunStandard(int draw, int deals, int firstDeal, int threads, double seconds, const std::string& csvPath) {
  std::vector<Result> results(deals);
  // Each deal's line goes out as soon as it is settled, so a long run can be read while it goes.
  std::ofstream csv;
  // Guards the stream alone. The results need no lock, as each worker writes its own element.
  std::mutex csvLock;
  if (!csvPath.empty()) {
    csv.open(csvPath);
    csv << "seed,outcome,moves,nodes,seconds\n";
  }
  RunInThreads(deals, threads, [&](size_t i) {
    solver::StandardLimits limits;
    limits.seconds = seconds;
    // Seeds start at firstDeal + 1: the default 0 with 200 deals gives seeds 1 to 200, and
    // --first-deal 200 carries on with 201 to 400, so a long measurement can be split into runs
    // that do not overlap.
    const solver::Position start = solver::DealPosition(solver::StandardDeal(firstDeal + i + 1));
    const solver::StandardSolution solution = solver::SolveStandard(start, draw, limits);
    results[i].outcome = solution.outcome;
    results[i].nodes = solution.nodes;
    results[i].moves = static_cast<int>(solution.line.size());
    results[i].seconds = solution.seconds;
    if (!csvPath.empty()) {
      const std::lock_guard<std::mutex> hold(csvLock);
      // Rows come in the order deals finish, so the seed column is what identifies them. std::endl
      // flushes each row, and the lock keeps rows of two threads from mixing.
      csv << firstDeal + i + 1 << ',' << OutcomeName(results[i].outcome) << ',' << results[i].moves << ','
          << results[i].nodes << ',' << results[i].seconds << std::endl;
    }
  });
  int won = 0;
  int lost = 0;
  std::vector<double> times;
  for (const Result& result : results) {
    won += result.outcome == Outcome::Won;
    lost += result.outcome == Outcome::Lost;
    times.push_back(result.seconds * 1000.0);
  }
  const int open = deals - won - lost;
  // Wilson's interval: sound near 0% and 100% too.
  const double n = deals;
  // n is a double, so this is a real division and not an integer one that would give 0 for
  // anything short of all deals won.
  const double p = won / n;
  const double z = 1.959964;
  // With 80 of 100 won, p is 0.8, centre comes to about 0.789 and half to 0.078, printed as
  // 71.12-86.66%. With none won, centre equals half and the lower end is 0 instead of falling
  // below it.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  std::printf(
      "draw %d, %d deals, %.1f s per deal at most: won %.2f%% (95%% CI %.2f-%.2f%%), proven lost %.2f%%, "
      "unresolved %.2f%%, ",
      draw, deals, seconds, 100.0 * p, 100.0 * (centre - half), 100.0 * (centre + half), 100.0 * lost / n,
      100.0 * open / n);
  std::printf("time per deal median %.2f ms, p99 %.2f ms, max %.2f ms\n", Percentile(times, 0.5),
              Percentile(times, 0.99), Percentile(times, 1.0));
  return 0;
}

// Plays each deal twice from the same start, by the fair player and by the solver, and writes both
// into one row, so --tune can set one against the other deal by deal.
int RunFairLevels(int deals, int firstDeal, int threads, long nodeBudget, const std::string& csvPath, int firstLevel,
                  int lastLevel, const solver::FairStyle& fairStyle) {
  solver::GameDealer dealer;
  std::vector<Job> jobs;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    const std::vector<int> draws = BandDependsOnDraw(level) ? std::vector<int>{1, 2, 3} : std::vector<int>{0};
    for (int randomLevel : draws) {
      for (int d = firstDeal; d < firstDeal + deals; ++d) {
        const uint64_t seed = SeedOf(level, d);
        jobs.push_back({level, randomLevel, seed, dealer.DealOfLevel(level, seed)});
      }
    }
  }
  std::vector<Result> fair(jobs.size());
  std::vector<Result> solved(jobs.size());
  RunInThreads(jobs.size(), threads, [&](size_t i) {
    const Job& job = jobs[i];
    const auto started = std::chrono::steady_clock::now();
    const solver::Rules rules = RulesOfLevel(job.level, job.randomLevel);
    const solver::Goal goal{LevelTargets::RowOf(job.level)};
    const solver::Position start = solver::DealPosition(job.deal);
    // 1500 is the move cap passed to the fair player, here and in PrintOne, so a game printed with
    // --fair runs under the same cap as the measured one.
    const solver::FairGame game = solver::PlayFair(start, rules, goal, 1500, fairStyle);
    fair[i].outcome = game.outcome;
    if (game.outcome == Outcome::Won) {
      fair[i].moves = static_cast<int>(game.line.size());
      fair[i].playScore = solver::ScoreOf(start, game.line, rules, goal, scenes::KlondikeRankScores(), 0);
    }
    // Taken before the solver runs, so it covers the fair game alone; SolveLevelDeal keeps its own
    // time.
    fair[i].seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A node budget of 1 skips the solver. Its columns then read unresolved with zeros, and the
    // figures can come from a --levels run through --solver-csv.
    solved[i] = nodeBudget > 1 ? SolveLevelDeal(job, nodeBudget) : Result{};
  });
  std::ofstream csv(csvPath);
  // The header comes from the code that reads this table back in RunTune; the fields below must
  // stay in its order.
  csv << solver::kFairCsvHeader << '\n';
  for (size_t i = 0; i < jobs.size(); ++i) {
    csv << jobs[i].level << ',' << jobs[i].randomLevel << ','
        << RulesOfLevel(jobs[i].level, jobs[i].randomLevel).drawCount << ',' << jobs[i].seed << ','
        << OutcomeName(fair[i].outcome) << ',' << fair[i].moves << ',' << fair[i].playScore << ',' << fair[i].seconds
        << ',' << OutcomeName(solved[i].outcome) << ',' << solved[i].moves << ',' << solved[i].playScore << ','
        << solved[i].seconds << '\n';
  }
  std::fprintf(stderr, "wrote %s\n", csvPath.c_str());
  return 0;
}

// Exit codes: 2 when an input cannot be used, 1 when tables were chosen but tuning.meetsAll is
// false, 0 when it holds. In the 1 case both outputs are still written, so a script must check the
// code and not just whether the file exists.
int RunTune(const std::string& csvPath, const std::string& solverCsvPath, const std::string& outPath) {
  std::ifstream in(csvPath);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", csvPath.c_str());
    return 2;
  }
  std::string error;
  std::vector<solver::DealRecord> records = solver::ReadFairCsv(in, error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", csvPath.c_str(), error.c_str());
    return 2;
  }
  if (!solverCsvPath.empty()) {
    std::ifstream solved(solverCsvPath);
    // Must come before TuneLadder, which sees the solver's figures through these same records.
    solver::MergeSolverCsv(solved, records, error);
    if (!error.empty()) {
      std::fprintf(stderr, "%s: %s\n", solverCsvPath.c_str(), error.c_str());
      return 2;
    }
  }
  const solver::Tuning tuning =
      solver::TuneLadder(records, scenes::KlondikeMovesBudget(), scenes::KlondikeScoreTargets());
  std::ofstream out(outPath);
  // Rebuilt from the paths and handed to the Markdown, so the table can name the command that made
  // it.
  std::string command = "klondike_solver --tune --csv " + csvPath;
  if (!solverCsvPath.empty()) command += " --solver-csv " + solverCsvPath;
  out << solver::TuningMarkdown(tuning, command);
  // The C++ tables alone go to stdout and can be redirected into a file; messages go to stderr.
  std::printf("%s", solver::TuningCpp(tuning).c_str());
  std::fprintf(stderr, "wrote %s\n", outPath.c_str());
  return tuning.meetsAll ? 0 : 1;
}

// Prints a whole position with nothing hidden: the first `down` cards of a column are face-down
// and get a # before their names. In the talon a bar stands before the card at index wastePos, so
// with wastePos 2 it follows the second card; if wastePos equals talonSize there is no bar.
void PrintTable(const solver::Position& p) {
  for (int c = 0; c < solver::kColumns; ++c) {
    std::printf("  column %d:", c + 1);
    for (int i = 0; i < p.columns[c].size; ++i)
      std::printf(" %s%s", i < p.columns[c].down ? "#" : "", solver::CardName(p.columns[c].cards[i]).c_str());
    std::printf("\n");
  }
  std::printf("  talon:");
  for (int i = 0; i < p.talonSize; ++i)
    std::printf("%s %s", i == p.wastePos ? " |" : "", solver::CardName(p.talon[i]).c_str());
  std::printf("\n  foundations:");
  for (const solver::Foundation& f : p.foundations) std::printf(" %s", solver::CardName(f.top).c_str());
  std::printf("  slots %x\n", p.slots);
}

// Shows one deal move by move, by the fair player or the solver. It returns 0 whatever the
// outcome, and 2 for a level without a target row.
int PrintOne(int level, uint64_t seed, int randomLevel, long nodeBudget, double weight, bool fair,
             const solver::FairStyle& fairStyle) {
  if (LevelTargets::RowOf(level) == nullptr) {
    std::fprintf(stderr, "no such level: %d\n", level);
    return 2;
  }
  solver::GameDealer dealer;
  // A level whose draw hangs on randomLevel has no measured case 0, so an unset value becomes 1.
  // Elsewhere the given value is kept.
  const Job job{level, randomLevel == 0 && BandDependsOnDraw(level) ? 1 : randomLevel, seed,
                dealer.DealOfLevel(level, seed)};
  const solver::Rules rules = RulesOfLevel(job.level, job.randomLevel);
  const solver::Goal goal{LevelTargets::RowOf(level)};
  solver::Position position = solver::DealPosition(job.deal);
  std::printf("level %d, seed %llu, draw %d; deal order:", level, static_cast<unsigned long long>(seed),
              rules.drawCount);
  for (Card card : job.deal) std::printf(" %s", solver::CardName(card).c_str());
  std::printf("\n");
  if (fair) {
    const solver::FairGame game = solver::PlayFair(position, rules, goal, 1500, fairStyle);
    std::printf("fair player: %s in %zu moves\n", OutcomeName(game.outcome), game.line.size());
    for (size_t i = 0; i < game.line.size(); ++i) {
      // A move is named in the position it is made from, so the name has to be taken before Apply
      // changes the table. The same holds for the solver's line below.
      std::printf("%3zu. %s\n", i + 1, solver::MoveName(position, game.line[i]).c_str());
      solver::Apply(position, game.line[i], rules, goal);
    }
    PrintTable(position);
    return 0;
  }
  solver::SearchLimits limits;
  limits.nodeBudget = nodeBudget;
  // A weight above 0 runs a single search with it; the default 0 takes the route the --levels
  // measurement uses. Both get the same node budget.
  const solver::Solution solution = weight > 0 ? solver::SolveShort(position, rules, goal, limits, {weight, 0.0})
                                               : solver::SolveLevel(position, rules, goal, nodeBudget);
  std::printf("%s after %ld positions\n", OutcomeName(solution.outcome), solution.nodes);
  for (size_t i = 0; i < solution.line.size(); ++i) {
    std::printf("%3zu. %s\n", i + 1, solver::MoveName(position, solution.line[i]).c_str());
    solver::Apply(position, solution.line[i], rules, goal);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Klondike solver under the game's own laws"};
  bool levels = false;
  bool standard = false;
  bool fairLevels = false;
  bool fairOne = false;
  double seconds = 2.0;
  // The --fair-* options write straight into its fields, so those not given keep the defaults of
  // FairStyle.
  solver::FairStyle fairStyle;
  std::string standardCsv;
  std::string solverCsv;
  bool tune = false;
  int firstDeal = 0;
  std::string out = "tools/solver/LEVELS.md";
  int deals = 200;
  int threads = 6;
  long nodeBudget = 200000;
  int draw = 1;
  // 0 means that no single deal was asked for. The range check applies to a value typed by the
  // user, so this default passes it.
  int level = 0;
  uint64_t seed = 1;
  int randomLevel = 0;
  double weight = 0.0;
  int firstLevel = 1;
  int lastLevel = LevelTargets::kLevels;
  // One default path for the tables written and the one --tune reads: --fair-levels followed by
  // --tune works without --csv, but a --levels run in between replaces the file.
  std::string csv = "/tmp/solver-levels.csv";
  app.add_flag("--levels", levels, "measure every level of the ladder");
  app.add_flag("--standard", standard, "measure standard thoughtful Klondike");
  app.add_option("--deals", deals, "seeded deals per level, or standard deals")->check(CLI::PositiveNumber);
  app.add_option("--threads", threads, "worker threads")->check(CLI::Range(1, 64));
  app.add_option("--node-budget", nodeBudget, "positions one search may expand")->check(CLI::PositiveNumber);
  app.add_option("--draw", draw, "standard game: cards a stock tap turns")->check(CLI::IsMember({1, 3}));
  app.add_option("--level", level, "one level's deal and its solution")->check(CLI::Range(1, LevelTargets::kLevels));
  app.add_option("--seed", seed, "seed of that deal");
  app.add_option("--random-level", randomLevel, "randomLevel for levels whose draw it decides")
      ->check(CLI::Range(0, 3));
  app.add_option("--weight", weight, "one deal: one search of this weight instead of the level styles");
  app.add_option("--first-level", firstLevel, "--levels from this level")->check(CLI::Range(1, LevelTargets::kLevels));
  app.add_option("--last-level", lastLevel, "--levels up to this level")->check(CLI::Range(1, LevelTargets::kLevels));
  app.add_option("--csv", csv, "where --levels and --fair-levels write one line per deal, --tune reads them");
  app.add_flag("--fair-levels", fairLevels, "play every level with the fair player and the solver");
  app.add_option("--first-deal", firstDeal,
                 "--fair-levels: the first deal number of each level; --standard: seeds from this + 1")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "--standard: wall time one deal may take")->check(CLI::PositiveNumber);
  app.add_option("--standard-csv", standardCsv, "--standard: one line per deal into this file");
  app.add_option("--fair-depth", fairStyle.depth, "--fair-levels: moves the fair player looks ahead")
      ->check(CLI::Range(1, 6));
  app.add_option("--fair-tries", fairStyle.tries, "--fair-levels: new tables it tries with nothing to gain")
      ->check(CLI::Range(0, 100));
  app.add_option("--fair-buried", fairStyle.buried, "--fair-levels: what a card on a wanted card costs it");
  app.add_option("--fair-move-cost", fairStyle.moveCost, "--fair-levels: what a move costs it");
  app.add_flag("--fair", fairOne, "--level: the fair player's game instead of the solver's line");
  app.add_flag("--tune", tune, "choose budgets and score targets from a --fair-levels CSV");
  app.add_option("--solver-csv", solverCsv, "--tune: the solver's figures of the same deals, from --levels");
  app.add_option("--out", out, "--tune: where the table of how they were chosen goes");
  // Returns from main by itself on --help or a bad option, so the code below sees checked values.
  CLI11_PARSE(app, argc, argv);
  // The headless game's start-up lines would drown the measurements.
  engine::Log::SetQuiet(true);
  // The first mode in this order wins if several are given: --levels, --fair-levels, --tune,
  // --standard, then --level. With none, the help goes to stderr and the exit code is 2.
  if (levels) return RunLevels(deals, threads, nodeBudget, csv, firstLevel, lastLevel);
  if (fairLevels) return RunFairLevels(deals, firstDeal, threads, nodeBudget, csv, firstLevel, lastLevel, fairStyle);
  if (tune) return RunTune(csv, solverCsv, out);
  if (standard) return RunStandard(draw, deals, firstDeal, threads, seconds, standardCsv);
  if (level > 0) return PrintOne(level, seed, randomLevel, nodeBudget, weight, fairOne, fairStyle);
  std::fprintf(stderr, "%s", app.help().c_str());
  return 2;
}
