// Sound synthesis cost: the effects are all made when the library is built at start-up, and
// Background_I is the first music track asked for, so both sit in front of the first frame.
#include <benchmark/benchmark.h>

#include "scenes/audio/SoundLibrary.h"

namespace {

// Every sound effect made, whoever makes it first (the library's worker or this loop).
void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto library = scenes::SoundLibrary::Synthesize();
    for (int i = 1; i <= 15; ++i) benchmark::DoNotOptimize(library->Sound(i));
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

// One background loop (Background_I, 24 s of stereo); the effects are made outside the timing.
void BM_SynthesizeMusicTrack(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto library = scenes::SoundLibrary::Synthesize();
    state.ResumeTiming();
    benchmark::DoNotOptimize(library->Music(1));
  }
}
BENCHMARK(BM_SynthesizeMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
