// tripeaks_player: how a scripted player fares on TriPeaks deals of each difficulty.
//   [--deals N] [--out FILE.md]
//       N seeded deals of Easy, Medium and Hard; the share won and the moves needed (median,
//       90th percentile), as a Markdown table on standard output and in FILE.md.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/tripeaks_player/TripeaksPlayer.h"

namespace {

// Tally for one difficulty, one row of the table. Each deal adds to wonPlays and wonTaps or to
// lostPlays, so the won lists hold won entries and lostPlays holds deals - won.
struct Summary {
  const char* name = "";
  int deals = 0;
  int won = 0;
  std::vector<int> wonPlays;
  std::vector<int> wonTaps;
  std::vector<int> lostPlays;
};

// The value at the given share of the sorted values (nearest rank), or "-" for none.
std::string Percentile(std::vector<int> values, double share) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  // Rounds up to a 1-based rank: 5 values at 0.5 give 2.5 + 0.999999, cut to rank 3. Adding just
  // under 1 keeps a whole product on its own rank, so 10 values at 0.9 give 9, not 10, even with a
  // tiny floating-point excess.
  size_t rank = static_cast<size_t>(share * static_cast<double>(values.size()) + 0.999999);
  // Keeps the index below in range, since a share of 0 would give rank 0.
  rank = std::clamp<size_t>(rank, 1, values.size());
  return std::to_string(values[rank - 1]);
}

std::string Row(const Summary& s) {
  char line[256];
  // 100.0 comes first so that the division is done in floating point: 250 won of 1000 gives 25.0.
  const double share = s.deals > 0 ? 100.0 * s.won / s.deals : 0.0;
  // The strings from Percentile are temporaries that live until this call ends, so their c_str()
  // pointers must not be kept beyond it.
  std::snprintf(line, sizeof line, "| %s | %d | %d | %.1f %% | %s | %s | %s | %s | %s |", s.name, s.deals, s.won, share,
                Percentile(s.wonPlays, 0.5).c_str(), Percentile(s.wonPlays, 0.9).c_str(),
                Percentile(s.wonTaps, 0.5).c_str(), Percentile(s.wonTaps, 0.9).c_str(),
                Percentile(s.lostPlays, 0.5).c_str());
  return line;
}

// The seed depends only on mode and index, so a longer run starts with the same seeds as a shorter
// one. Modes with different values share no seed while deal stays below 1000003.
uint64_t SeedOf(Enums::ModeGame mode, int deal) {
  return static_cast<uint64_t>(static_cast<int>(mode)) * 1000003ull + static_cast<uint64_t>(deal);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The TriPeaks scripted player"};
  int deals = 1000;
  std::string out = "/tmp/tripeaks-player.md";
  app.add_option("--deals", deals, "seeded deals of each difficulty")->check(CLI::PositiveNumber);
  app.add_option("--out", out, "the Markdown table");
  // Returns from main on bad arguments or --help, before the dealer is built.
  CLI11_PARSE(app, argc, argv);

  tripeaks_player::Dealer dealer;
  const struct {
    Enums::ModeGame mode;
    const char* name;
  } modes[] = {{Enums::ModeGame::Easy, "Easy"}, {Enums::ModeGame::Medium, "Medium"}, {Enums::ModeGame::Hard, "Hard"}};
  std::vector<Summary> summaries;
  for (const auto& m : modes) {
    Summary s;
    s.name = m.name;
    for (int d = 0; d < deals; ++d) {
      const tripeaks_player::GameResult r = tripeaks_player::Play(dealer.DealOf(m.mode, SeedOf(m.mode, d)), m.mode);
      ++s.deals;
      if (r.won) {
        ++s.won;
        s.wonPlays.push_back(r.plays);
        // Taps count draws as well: 56 plays and 20 draws make 76.
        s.wonTaps.push_back(r.plays + r.draws);
      } else {
        s.lostPlays.push_back(r.plays);
      }
    }
    summaries.push_back(s);
  }

  std::string table =
      "| difficulty | deals | won | share won | moves to win, median | moves to win, p90 | taps to win (moves + "
      "draws), median | taps to win, p90 | moves made in a lost game, median |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  for (const Summary& s : summaries) table += Row(s) + "\n";
  std::fputs(table.c_str(), stdout);
  std::ofstream file(out);
  // The table is already on standard output, so a failed open loses only the file, and the exit
  // code reports it.
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  file << "# TriPeaks scripted player\n\n"
       << "Seeded deals taken by the game's own deal (10 columns of 6 or 5 cards, a stock of 48), played on its "
          "laws by a player that sees only the column tops and the waste card. A move is a column card played "
          "(what the moves budget spends); a stock draw spends none.\n\n"
       << table;
  return 0;
}
