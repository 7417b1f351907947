#include <benchmark/benchmark.h>

#include "scenes/art/ArtLibrary.h"

namespace {

// Everything the game draws at start-up: the deck, the back, the markers and the named pictures.
void BM_GenerateArt(benchmark::State& state) {
  for (auto _ : state) {
    std::shared_ptr<const scenes::ArtLibrary> art = scenes::ArtLibrary::Generate();
    benchmark::DoNotOptimize(art);
  }
}
// Painting is spread over worker threads, so wall time is the figure that matters.
BENCHMARK(BM_GenerateArt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
