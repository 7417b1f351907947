#include "tools/solver/LevelTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <sstream>
#include <tuple>

#include "playscreen/LevelTargets.h"
#include "playscreen/UIBehaviours.h"

namespace solver {

namespace {

constexpr int kBudgetStep = 5;
constexpr int kMaxBudget = 1500;
constexpr int kMovesLeftPoints = 10;
// The budget aims above the floor by a margin that covers the sampling error of the share kept
// (one standard error of the measured wins, at least 3 points): a late level won one deal in
// ten has only a few dozen wins to measure, and fresh deals must keep the floor too.
constexpr double kKeepMargin = 0.03;
constexpr double kLoneDip = 0.15;
constexpr int kLastEasyLevel = 20;

struct Win {
  int moves = 0;
  int playScore = 0;
};

struct DrawGames {
  int draw = 1;
  int deals = 0;
  std::vector<Win> fairWins;
  int solverDeals = 0;  // deals the solver's side was measured on
  std::vector<int> solverWins;
  int solverLost = 0;
};

Outcome OutcomeOf(const std::string& text, bool& ok) {
  if (text == "won") return Outcome::Won;
  if (text == "lost") return Outcome::Lost;
  if (text != "unresolved") ok = false;
  return Outcome::Unresolved;
}

// Share of a level's deals won within `budget`, each draw as likely.
double WithinShare(const std::vector<DrawGames>& draws, int budget) {
  double sum = 0;
  for (const DrawGames& games : draws) {
    const auto kept = std::count_if(games.fairWins.begin(), games.fairWins.end(),
                                    [budget](const Win& win) { return win.moves <= budget; });
    sum += games.deals == 0 ? 0.0 : static_cast<double>(kept) / games.deals;
  }
  return draws.empty() ? 0.0 : sum / static_cast<double>(draws.size());
}

double WonShare(const std::vector<DrawGames>& draws) { return WithinShare(draws, kMaxBudget * 100); }

double KeptShare(const std::vector<DrawGames>& draws, int budget) {
  const double won = WonShare(draws);
  return won == 0 ? 0.0 : WithinShare(draws, budget) / won;
}

int BudgetKeeping(const std::vector<DrawGames>& draws, double share) {
  for (int budget = kBudgetStep; budget < kMaxBudget; budget += kBudgetStep) {
    if (KeptShare(draws, budget) >= share - 1e-9) return budget;
  }
  return kMaxBudget;
}

std::vector<Win> KeptWins(const std::vector<DrawGames>& draws, int budget) {
  std::vector<Win> kept;
  for (const DrawGames& games : draws) {
    for (const Win& win : games.fairWins) {
      if (win.moves <= budget) kept.push_back(win);
    }
  }
  return kept;
}

int ScoreAt(const Win& win, int budget) { return win.playScore + kMovesLeftPoints * (budget - win.moves); }

double ThreeStarShare(const std::vector<Win>& kept, int budget, float baseTarget, int level) {
  if (kept.empty()) return 0;
  const float goal = baseTarget + ScoreTargetAddition(level);
  const auto three = std::count_if(kept.begin(), kept.end(), [&](const Win& win) {
    return goal <= 0.0f || static_cast<float>(ScoreAt(win, budget)) / goal >= UIBehaviours::kStar3;
  });
  return static_cast<double>(three) / static_cast<double>(kept.size());
}

// Three stars for the typical kept win with its moves left counted in, one star for the
// typical win that spends the whole budget (its points from the cards alone).
float TargetFor(const std::vector<Win>& kept, int budget, int level, float fallback) {
  if (kept.empty()) return fallback;
  std::vector<int> scores;
  std::vector<int> cardPoints;
  for (const Win& win : kept) {
    scores.push_back(ScoreAt(win, budget));
    cardPoints.push_back(win.playScore);
  }
  const double threeStars = Percentile(scores, 0.5) / UIBehaviours::kStar3;
  const double oneStar = Percentile(cardPoints, 0.5) / UIBehaviours::kStar1;
  const double goal = std::min(threeStars, oneStar);
  return static_cast<float>(std::floor((goal - ScoreTargetAddition(level)) / 10.0) * 10.0);
}

}  // namespace

double KeepFloor(int level) {
  if (level <= kLastEasyLevel) return 0.90;
  const double along = static_cast<double>(level - kLastEasyLevel) / (LevelTargets::kLevels - kLastEasyLevel);
  return 0.90 - 0.30 * along;
}

float ScoreTargetAddition(int level) {
  if (level <= 30) return 400.0f;
  if (level <= 70) return 800.0f;
  return 1200.0f;
}

std::vector<DealRecord> ReadFairCsv(std::istream& in, std::string& error) {
  std::vector<DealRecord> records;
  std::string line;
  if (!std::getline(in, line) || line != kFairCsvHeader) {
    error = "the first line is not the fair-levels header";
    return records;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    bool ok = fields.size() == 12;
    DealRecord record;
    try {
      if (ok) {
        record.level = std::stoi(fields[0]);
        record.randomLevel = std::stoi(fields[1]);
        record.draw = std::stoi(fields[2]);
        record.seed = std::stoull(fields[3]);
        record.fair = OutcomeOf(fields[4], ok);
        record.fairMoves = std::stoi(fields[5]);
        record.fairPlayScore = std::stoi(fields[6]);
        record.fairSeconds = std::stod(fields[7]);
        record.solved = OutcomeOf(fields[8], ok);
        record.solverMoves = std::stoi(fields[9]);
        record.solverPlayScore = std::stoi(fields[10]);
        record.solverSeconds = std::stod(fields[11]);
        record.solverPlayed = record.solved != Outcome::Unresolved || record.solverSeconds > 0;
      }
    } catch (const std::exception&) {
      ok = false;
    }
    ok = ok && record.level >= 1 && record.level <= LevelTargets::kLevels;
    if (!ok) {
      error = "line " + std::to_string(number) + " is not a deal record";
      records.clear();
      return records;
    }
    records.push_back(record);
  }
  return records;
}

void MergeSolverCsv(std::istream& in, std::vector<DealRecord>& records, std::string& error) {
  std::map<std::tuple<int, int, uint64_t>, DealRecord*> byDeal;
  for (DealRecord& record : records) byDeal[{record.level, record.randomLevel, record.seed}] = &record;
  std::string line;
  if (!std::getline(in, line) || line.rfind("level,randomLevel,seed,outcome,moves,playScore", 0) != 0) {
    error = "the first line is not the levels header";
    return;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    bool ok = fields.size() == 8;
    try {
      if (ok) {
        const auto found = byDeal.find({std::stoi(fields[0]), std::stoi(fields[1]), std::stoull(fields[2])});
        const Outcome outcome = OutcomeOf(fields[3], ok);
        if (found != byDeal.end()) {
          found->second->solved = outcome;
          found->second->solverMoves = std::stoi(fields[4]);
          found->second->solverPlayScore = std::stoi(fields[5]);
          found->second->solverSeconds = std::stod(fields[7]);
          found->second->solverPlayed = true;
        }
      }
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + " is not a solved deal";
      return;
    }
  }
}

Tuning TuneLadder(const std::vector<DealRecord>& records, const std::vector<int>& budgetsBefore,
                  const std::vector<float>& targetsBefore) {
  std::map<int, std::map<int, DrawGames>> byLevel;
  for (const DealRecord& record : records) {
    DrawGames& games = byLevel[record.level][record.randomLevel];
    games.draw = record.draw;
    ++games.deals;
    if (record.fair == Outcome::Won) games.fairWins.push_back({record.fairMoves, record.fairPlayScore});
    if (!record.solverPlayed) continue;
    ++games.solverDeals;
    if (record.solved == Outcome::Won) games.solverWins.push_back(record.solverMoves);
    if (record.solved == Outcome::Lost) ++games.solverLost;
  }
  Tuning tuning;
  std::vector<std::vector<DrawGames>> games(LevelTargets::kLevels + 2);
  for (int level = 1; level <= LevelTargets::kLevels; ++level) {
    LevelTune tune;
    tune.level = level;
    for (const auto& [randomLevel, draw] : byLevel[level]) games[level].push_back(draw);
    const size_t at = static_cast<size_t>(level - 1);
    tune.budgetBefore = at < budgetsBefore.size() ? budgetsBefore[at] : 0;
    tune.targetBefore = at < targetsBefore.size() ? targetsBefore[at] : 0.0f;
    tune.fairWon = WonShare(games[level]);
    size_t wins = 0;
    for (const DrawGames& draw : games[level]) wins += draw.fairWins.size();
    const double floor = KeepFloor(level);
    const double error = wins == 0 ? 0.0 : std::sqrt(floor * (1.0 - floor) / static_cast<double>(wins));
    tune.keepWanted = std::min(1.0, floor + std::max(kKeepMargin, error));
    tune.budgetAfter = tune.fairWon > 0 ? BudgetKeeping(games[level], tune.keepWanted) : tune.budgetBefore;
    tuning.levels.push_back(tune);
  }
  // A level whose share won within its budget lies far below both neighbours' gets more moves,
  // as long as more moves keep more of its wins.
  const auto within = [&](int level) { return WithinShare(games[level], tuning.levels[level - 1].budgetAfter); };
  for (bool again = true; again;) {
    again = false;
    for (int level = 1; level <= LevelTargets::kLevels; ++level) {
      LevelTune& tune = tuning.levels[static_cast<size_t>(level - 1)];
      double neighbours = 1.0;
      if (level > 1) neighbours = std::min(neighbours, within(level - 1));
      if (level < LevelTargets::kLevels) neighbours = std::min(neighbours, within(level + 1));
      if (within(level) >= neighbours - kLoneDip || KeptShare(games[level], tune.budgetAfter) >= 1.0) continue;
      tune.budgetAfter += kBudgetStep;
      again = true;
    }
  }
  for (LevelTune& tune : tuning.levels) {
    const std::vector<DrawGames>& draws = games[tune.level];
    tune.keptBefore = KeptShare(draws, tune.budgetBefore);
    tune.keptAfter = KeptShare(draws, tune.budgetAfter);
    tune.withinBefore = WithinShare(draws, tune.budgetBefore);
    tune.withinAfter = WithinShare(draws, tune.budgetAfter);
    const std::vector<Win> keptAfter = KeptWins(draws, tune.budgetAfter);
    tune.targetAfter = TargetFor(keptAfter, tune.budgetAfter, tune.level, tune.targetBefore);
    tune.threeStarsAfter = ThreeStarShare(keptAfter, tune.budgetAfter, tune.targetAfter, tune.level);
    tune.threeStarsBefore =
        ThreeStarShare(KeptWins(draws, tune.budgetBefore), tune.budgetBefore, tune.targetBefore, tune.level);
    for (const DrawGames& game : draws) {
      DrawFigures figures;
      figures.draw = game.draw;
      figures.deals = game.deals;
      std::vector<int> fairMoves;
      for (const Win& win : game.fairWins) fairMoves.push_back(win.moves);
      const double deals = std::max(1, game.deals);
      figures.fairWon = static_cast<double>(fairMoves.size()) / deals;
      figures.fairMedian = Percentile(fairMoves, 0.5);
      figures.fairP90 = Percentile(fairMoves, 0.9);
      const double solverDeals = std::max(1, game.solverDeals);
      figures.solverDeals = game.solverDeals;
      figures.solverWon = static_cast<double>(game.solverWins.size()) / solverDeals;
      figures.solverLost = game.solverLost / solverDeals;
      figures.solverMedian = Percentile(game.solverWins, 0.5);
      figures.solverP90 = Percentile(game.solverWins, 0.9);
      figures.withinBefore = WithinShare({game}, tune.budgetBefore);
      figures.withinAfter = WithinShare({game}, tune.budgetAfter);
      tune.draws.push_back(figures);
    }
  }
  for (const LevelTune& tune : tuning.levels) {
    const std::string name = "level " + std::to_string(tune.level) + ": ";
    if (tune.draws.empty()) {
      tuning.failures.push_back(name + "no deals measured");
      continue;
    }
    if (tune.fairWon == 0) tuning.failures.push_back(name + "the fair player won no deal");
    if (tune.keptAfter < KeepFloor(tune.level) - 1e-9) tuning.failures.push_back(name + "keeps too few wins");
    if (tune.threeStarsAfter == 0) tuning.failures.push_back(name + "no kept win earns three stars");
    double neighbours = 1.0;
    if (tune.level > 1) neighbours = std::min(neighbours, tuning.levels[tune.level - 2].withinAfter);
    if (tune.level < LevelTargets::kLevels) neighbours = std::min(neighbours, tuning.levels[tune.level].withinAfter);
    if (tune.withinAfter < neighbours - kLoneDip - 1e-9) {
      tuning.failures.push_back(name + "won within its budget far less often than both neighbours");
    }
  }
  tuning.meetsAll = tuning.failures.empty();
  return tuning;
}

namespace {

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof(text), "%.1f", 100.0 * share);
  return text;
}

}  // namespace

std::string TuningMarkdown(const Tuning& tuning, const std::string& source) {
  std::ostringstream out;
  out << "# How the ladder's moves budgets and score targets were chosen\n\n";
  out << "Written by `" << source
      << "` from the deals of `klondike_solver --fair-levels` and `klondike_solver --levels` (the README has the "
         "commands); do not edit by hand.\n\n";
  out << "Every level's deals were played twice: by the fair player, which sees only what the screen shows "
         "(face-up cards, the waste, the foundations, how many cards lie face down and in the stock, the stock "
         "cards it has already turned) and plays with a short look-ahead, and by the solver, which sees every "
         "card and searches for the shortest win. The fair player's games decide the tables:\n\n";
  out << "- **Budget**: the fewest moves (a multiple of " << kBudgetStep
      << ") that keep the wanted share of the fair player's wins (the wins it makes with no budget): "
         "at least 90% up to level 20, then a floor falling evenly to 60% at level 114, aimed above the floor "
         "by one standard error of the level's measured wins (at least "
      << Percent(kKeepMargin)
      << " points), so that fresh deals keep the floor too. A level whose share of deals won within its budget lies "
         "more than 15 points "
         "below both neighbours' gets more moves until it does not, or until it keeps every win.\n";
  out << "- **Score target** (the base; the play screen adds 400, 800 or 1200 by level): three stars for the "
         "fair player's median kept win with its moves left counted in (10 points each), one star for the "
         "median win's card points alone (a win that spends the whole budget), whichever asks less.\n\n";
  out << "Levels whose stock draw the player's randomLevel picks were played at each draw, each counted as "
         "likely. Shares are of the deals played; moves are those of won games.\n\n";
  out << "| level | draw | deals (fair, solver) | fair won | fair median | fair p90 | solver won | solver lost | "
         "solver median | "
         "solver p90 | budget before → after | wins kept before → after | won within budget before → after | "
         "score target before → after | kept wins with three stars before → after |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelTune& tune : tuning.levels) {
    for (size_t d = 0; d < tune.draws.size(); ++d) {
      const DrawFigures& f = tune.draws[d];
      out << "| " << tune.level << " | " << f.draw << " | " << f.deals << ", " << f.solverDeals << " | "
          << Percent(f.fairWon) << "% | " << f.fairMedian << " | " << f.fairP90 << " | " << Percent(f.solverWon)
          << "% | " << Percent(f.solverLost) << "% | " << f.solverMedian << " | " << f.solverP90 << " | ";
      if (d + 1 < tune.draws.size()) {
        out << " | | " << Percent(f.withinBefore) << "% → " << Percent(f.withinAfter) << "% | | |\n";
        continue;
      }
      out << tune.budgetBefore << " → " << tune.budgetAfter << " | " << Percent(tune.keptBefore) << "% → "
          << Percent(tune.keptAfter) << "% | " << Percent(tune.withinBefore) << "% → " << Percent(tune.withinAfter)
          << "% | " << tune.targetBefore << " → " << tune.targetAfter << " | " << Percent(tune.threeStarsBefore)
          << "% → " << Percent(tune.threeStarsAfter) << "% |\n";
    }
  }
  out << "\n";
  if (tuning.meetsAll) {
    out << "Every level keeps its share of wins, has no lone dip and can be won with three stars.\n";
  } else {
    out << "Not met:\n\n";
    for (const std::string& failure : tuning.failures) out << "- " << failure << "\n";
  }
  return out.str();
}

std::string TuningCpp(const Tuning& tuning) {
  std::ostringstream out;
  out << "  static const std::vector<int> budget = {\n";
  for (size_t i = 0; i < tuning.levels.size(); i += 10) {
    std::string line = "     ";
    for (size_t j = i; j < std::min(i + 10, tuning.levels.size()); ++j) {
      char cell[16];
      std::snprintf(cell, sizeof(cell), " %d,", tuning.levels[j].budgetAfter);
      line += cell;
    }
    out << line << "  // " << i + 1 << "-" << std::min(i + 10, tuning.levels.size()) << "\n";
  }
  out << "  };\n  static const std::vector<float> targets = {\n";
  for (size_t i = 0; i < tuning.levels.size(); i += 10) {
    std::string line = "     ";
    for (size_t j = i; j < std::min(i + 10, tuning.levels.size()); ++j) {
      char cell[24];
      std::snprintf(cell, sizeof(cell), " %.1ff,", static_cast<double>(tuning.levels[j].targetAfter));
      line += cell;
    }
    out << line << "  // " << i + 1 << "-" << std::min(i + 10, tuning.levels.size()) << "\n";
  }
  out << "  };\n";
  return out.str();
}

}  // namespace solver
