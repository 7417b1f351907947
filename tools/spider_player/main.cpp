// spider_player: how the scripted player fares on seeded Spider deals of each difficulty.
//   [--games N] [--seed S] [--threads T] [--out FILE]
// For N deals of Easy, Medium and Hard (seeds S, S+1, ...) it plays each deal and writes a
// Markdown table: the share won, and the moves a won game took (median, 90th percentile).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/spider_player/SpiderPlayer.h"

namespace {

// One difficulty and its games; results[g] belongs to the seed that is g after the first.
struct Row {
  const char* name;
  Enums::ModeGame mode;
  std::vector<spider_player::GameResult> results;
};

// Sorts a copy and takes the nearest rank: for {5, 7, 9, 30} and p 0.9 that is 2.7 + 0.5, cut to
// 3, which gives 30. An empty list gives 0, so a difficulty without a win shows 0 moves.
int Percentile(std::vector<int> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t rank = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

// Plays deals[i] into out[i]. `out` gets its full size before the threads start, so each writes to
// its own element and no lock is needed. The threads take the next index from a shared counter,
// because games differ in length.
void PlayAll(const std::vector<std::vector<SPIDER::CardView>>& deals, std::vector<spider_player::GameResult>& out,
             int threads) {
  out.assign(deals.size(), {});
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) {
    pool.emplace_back([&] {
      for (size_t i = next++; i < deals.size(); i = next++)
        out[i] = spider_player::Play(spider_player::DealTable(deals[i]));
    });
  }
  for (std::thread& thread : pool) thread.join();
}

// Builds the whole report as one string, so the console and the file get the same text. The last
// seed is seed + games - 1: 1000 games from seed 1 end at seed 1000.
std::string Table(const std::vector<Row>& rows, int games, uint64_t seed) {
  std::string text = "# Spider: the scripted player on " + std::to_string(games) + " seeded deals per difficulty\n\n";
  text += "Seeds " + std::to_string(seed) + " to " + std::to_string(seed + static_cast<uint64_t>(games) - 1) +
          "; deals taken as the game takes them; moves as the moves budget counts them.\n\n";
  text +=
      "| Difficulty | Games | Won | Won share | Moves of a win, median | Moves of a win, p90 | Rows dealt, median |\n";
  text += "|---|---:|---:|---:|---:|---:|---:|\n";
  for (const Row& row : rows) {
    std::vector<int> moves;
    std::vector<int> rowsDealt;
    for (const auto& result : row.results) {
      // Rows are collected from every game but moves from wins only, so the two medians in a line
      // of the table describe different sets of games.
      rowsDealt.push_back(result.rows);
      if (result.won) moves.push_back(result.moves);
    }
    char share[32];
    // Divides by the number of results, which the check on --games keeps above 0.
    std::snprintf(share, sizeof share, "%.1f %%", 100.0 * static_cast<double>(moves.size()) / row.results.size());
    text += std::string("| ") + row.name + " | " + std::to_string(row.results.size()) + " | " +
            std::to_string(moves.size()) + " | " + share + " | " + std::to_string(Percentile(moves, 0.5)) + " | " +
            std::to_string(Percentile(moves, 0.9)) + " | " + std::to_string(Percentile(rowsDealt, 0.5)) + " |\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"The scripted Spider player on seeded deals"};
  int games = 1000;
  uint64_t seed = 1;
  // hardware_concurrency may return 0 when the number is not known; the maximum then gives one
  // thread.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string out = "/tmp/spider-player.md";
  cli.add_option("--games", games, "deals per difficulty")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "seed of the first deal");
  cli.add_option("--threads", threads, "threads that play")->check(CLI::PositiveNumber);
  cli.add_option("--out", out, "the Markdown table");
  CLI11_PARSE(cli, argc, argv);

  std::vector<Row> rows = {{"Easy", Enums::ModeGame::Easy, {}},
                           {"Medium", Enums::ModeGame::Medium, {}},
                           {"Hard", Enums::ModeGame::Hard, {}}};
  // One dealer serves all difficulties and stays on this thread. The deals of a row are complete
  // before PlayAll starts its threads, which work on plain card lists and never call the dealer.
  spider_player::GameDealer dealer;
  for (Row& row : rows) {
    std::vector<std::vector<SPIDER::CardView>> deals;
    // Each difficulty uses the same seeds.
    for (int g = 0; g < games; ++g) deals.push_back(dealer.Deal(row.mode, seed + static_cast<uint64_t>(g)));
    PlayAll(deals, row.results, threads);
  }
  const std::string text = Table(rows, games, seed);
  // Printed before the file is opened, so the table is still shown when the path cannot be written
  // and the program returns 1.
  std::fputs(text.c_str(), stdout);
  std::ofstream file(out);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  file << text;
  return 0;
}
