// AudioClip: a sound or a piece of music as PCM samples in memory (synthesised by the game).
//
// A clip can also be made later: it exists at once with its name and format, and its samples are
// made exactly once by whoever needs them first (a worker making clips ahead of time, or the
// source that plays it); anyone asking meanwhile waits for them. Readers call Ready() before they
// touch `samples`: AudioSource does so before it hands a clip to a backend, and Seconds() does so
// itself. A clip made later is shared by pointer; a copy taken before it is ready stays empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AudioClip;

// The samples of a clip made later, and the one-time making of them.
class ClipMaking {
 public:
  using Make = std::function<std::vector<int16_t>()>;

  ClipMaking(AudioClip& clip, Make make) : clip_(clip), make_(std::move(make)) {}

  // Makes the samples on the first call; every other call returns once they are there.
  void Run();

 private:
  AudioClip& clip_;  // the clip that owns this making, so it outlives every call
  Make make_;
  std::once_flag once_;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;                    // interleaved
  std::vector<int16_t> samples;        // frames × channels; see Ready() for a clip made later
  std::shared_ptr<ClipMaking> making;  // only on a clip made later

  // Returns once `samples` hold the whole clip; free for a clip made at once or already made.
  void Ready() const {
    if (making) making->Run();
  }

  double Seconds() const {
    Ready();
    return channels > 0 && sampleRate > 0
               ? static_cast<double>(samples.size()) / (static_cast<double>(channels) * sampleRate)
               : 0.0;
  }
};

inline void ClipMaking::Run() {
  std::call_once(once_, [this] {
    clip_.samples = make_();
    make_ = nullptr;
  });
}

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip whose samples `make` produces when the clip is first made ready.
inline std::shared_ptr<AudioClip> MakeClipLater(std::string name, int sampleRate, int channels, ClipMaking::Make make) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->making = std::make_shared<ClipMaking>(*clip, std::move(make));
  return clip;
}

}  // namespace engine
