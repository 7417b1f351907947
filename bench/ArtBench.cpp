#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Picture.h"
#include "scenes/art/ArtLibrary.h"

namespace {

// Every picture the game can show, drawn: the deck, the back, the markers and the named pictures
// (the game draws each only when it first shows it).
void BM_GenerateArt(benchmark::State& state) {
  for (auto _ : state) {
    std::shared_ptr<const scenes::ArtLibrary> art = scenes::ArtLibrary::Generate();
    std::vector<const engine::Picture*> all = {art->Back()->picture.get()};
    for (int suit = 1; suit <= scenes::ArtLibrary::kSuits; ++suit) {
      for (int value = 1; value <= scenes::ArtLibrary::kValues; ++value) {
        all.push_back(art->Face(suit, value)->picture.get());
        all.push_back(art->Marker(suit, value)->picture.get());
      }
    }
    for (const std::string& name : art->Names()) all.push_back(art->Get(name)->picture.get());
    engine::MakePixels(all);
    benchmark::DoNotOptimize(art);
  }
}
// Painting is spread over worker threads, so wall time is the figure that matters.
BENCHMARK(BM_GenerateArt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library alone, as start-up makes it: every picture with its recipe, none drawn.
void BM_ArtLibraryRecipes(benchmark::State& state) {
  for (auto _ : state) {
    std::shared_ptr<const scenes::ArtLibrary> art = scenes::ArtLibrary::Generate();
    benchmark::DoNotOptimize(art);
  }
}
BENCHMARK(BM_ArtLibraryRecipes)->Unit(benchmark::kMicrosecond);

}  // namespace
