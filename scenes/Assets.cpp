/*
 * Holds the one art library and the one sound library of a run, each made on first use and kept to
 * the end. Art has two ways in: an early request leaves a future in a shared record, and the first
 * real use takes it out and waits for it, or generates the art itself. Both ways start the sound
 * first.
 */
#include "scenes/Assets.h"

#include <fmt/format.h>

#include <exception>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace scenes {

namespace {

struct Ahead {
  std::mutex mutex;
  bool asked = false;
  std::future<std::shared_ptr<const ArtLibrary>> art;
};

Ahead& ArtAhead() {
  static Ahead ahead;
  return ahead;
}

std::shared_ptr<const ArtLibrary> MakeArt() {
  // The sound's worker starts first, so the music is made while the first frame is drawn.
  Assets::Sound();
  Ahead& ahead = ArtAhead();
  std::future<std::shared_ptr<const ArtLibrary>> early;
  {
    // The lock covers only the hand-over, so waiting for the worker happens without it.
    const std::lock_guard lock(ahead.mutex);
    ahead.asked = true;
    early = std::move(ahead.art);
  }
  if (early.valid()) {
    try {
      // get() rethrows what the worker threw; a null result also falls through to Generate().
      if (std::shared_ptr<const ArtLibrary> made = early.get()) return made;
    } catch (const std::exception& error) {
      engine::Log::Warning(fmt::format("art: making it ahead failed ({}); making it now", error.what()));
    }
  }
  return ArtLibrary::Generate();
}

}  // namespace

const ArtLibrary& Assets::Art() {
  static const std::shared_ptr<const ArtLibrary> art = MakeArt();
  return *art;
}

void Assets::MakeArtAhead(std::vector<std::string_view> drawnAtOnce) {
  Sound();
  Ahead& ahead = ArtAhead();
  const std::lock_guard lock(ahead.mutex);
  if (ahead.asked) return;
  ahead.asked = true;
  try {
    ahead.art =
        std::async(std::launch::async, [names = std::move(drawnAtOnce)] { return ArtLibrary::Generate(names); });
  } catch (const std::system_error& error) {
    // No future is stored here, so MakeArt() finds none valid and generates.
    engine::Log::Warning(
        fmt::format("art: no worker to make it ahead ({}); it is made when first asked for", error.what()));
  }
}

SoundLibrary& Assets::Sound() {
  static const std::shared_ptr<SoundLibrary> sound = [] {
    std::shared_ptr<SoundLibrary> made = SoundLibrary::Synthesize();
    made->MakeAheadOnWorker();
    return made;
  }();
  return *sound;
}

}  // namespace scenes
