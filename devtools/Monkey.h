// Monkey: the game's seeded exerciser (the program's --monkey N). It plays N random pointer
// events on whatever scene is showing (taps on cards and anywhere, drags of cards to other
// piles and to random places, stock taps, presses of the buttons that can be pressed), with
// pauses of a frame to about a second between them, and checks the game's invariants after
// every event:
//   - every card dealt lies in exactly one holder list of the three zones, or is carried by
//     the drag layer, or is flying (tweening), or still waits in the deal; no card is lost or
//     made, none is idle in the pool and on the table at once;
//   - no face-down card lies above a face-up one in a Klondike or Spider column;
//   - no counter is negative: the moves budget and the score bar, Contains.Moves and Score,
//     and the stored coins, hearts and booster counts; the stored level progress is in range;
//   - no exception was contained since the run began;
//   - a shuffle booster turns no card: every column keeps its face-down cards, the stock its
//     cards and the table all of its cards, once the shuffle has landed.
//   - no rewarded video pays twice (the videos load, fail, complete and close early at random,
//     through the video stand-ins' developer settings);
//   - the stored date texts of the heart and gift clocks read back and never lie ahead of the
//     run's clock.
// A share of the table events are good moves, so that levels are won and the run reaches the
// win sequence, stars, Next, the level map beyond level 1 and the rating prompt; the run's own
// clock brings hearts and the gift back. The end report says what was reached.
// Its randomness is its own source, seeded from the run's seed, so the game's one source draws
// exactly what it would without the monkey and a run repeats with the same seed and step.
// Knows every subsystem, like the state dump.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ManualClock;
}  // namespace engine

namespace devtools {

struct MonkeyOptions {
  int events = 1000;
  uint64_t seed = 0x5eed;
  int eventLogLength = 50;  // how many of the last events a failure report shows
  // The run's own wall clock (null: the clock is left alone). The monkey moves it on by each
  // frame's 1/60 s and, now and then, by minutes to a day, so that hearts, the unlimited period
  // and the gift come back; the stored date texts must then still read back and never lie ahead.
  engine::ManualClock* clock = nullptr;
  // The share of the events on a table in play that make a good move (the Klondike foundation
  // move or the hint's move), so that levels get won.
  int goodMovePercent = 60;
  // The share of the stays on a table that play it as a player would: nearly every event a good
  // move, the last move landed before the next, no pause pressed while the game comes up.
  int playerStayPercent = 50;
  // How many events the monkey spends on a table before it takes the nearest way out.
  int tableEventsMin = 200;
  int tableEventsMax = 2000;
};

// What a run reached: the end report.
struct MonkeyReport {
  std::set<std::string> scenes;
  std::map<std::string, int> opened;   // panel or dialog: times it came up
  std::map<std::string, int> pressed;  // button name: presses
  std::map<std::string, int> wins;     // variant: levels or games won
  int highestKlondikeLevel = 0;        // the highest level number a Klondike table was opened at
  int starsEarned = 0;                 // stars stored for won levels, over the run
  int videosPaid = 0;
  int goodMoves = 0;
  int clockJumps = 0;
};

struct MonkeyResult {
  bool ok = true;
  int eventsRun = 0;
  std::string violation;                  // what broke, when not ok
  std::vector<std::string> recentEvents;  // oldest first
  MonkeyReport report;
};

// One frame of the program; false ends the run early (the window was closed).
using MonkeyFrame = std::function<bool()>;

// Plays the events, driving the game through `frame`. Stops at the first violation.
MonkeyResult RunMonkey(engine::Engine& engine, const MonkeyOptions& options, const MonkeyFrame& frame);

// The failure report: what broke and the last events, one a line.
std::string DescribeFailure(const MonkeyResult& result);

// The end report: scenes reached, panels and dialogs opened (and those never opened), buttons
// pressed, wins per variant, stars, videos paid; one item a line.
std::string DescribeReport(const MonkeyResult& result);

// Every panel and dialog the report looks for.
const std::vector<std::string>& KnownPanels();

// The invariants that need no history, as the text of the first one broken; empty when they
// hold. knownCards is the number of card objects the game made (0: not checked).
std::string CheckTableInvariants(engine::Engine& engine, int knownCards = 0);

}  // namespace devtools
