// AudioClip: a sound or a piece of music as PCM samples in memory (synthesised at start-up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;              // interleaved
  std::vector<int16_t> samples;  // frames × channels

  double Seconds() const {
    return channels > 0 && sampleRate > 0
               ? static_cast<double>(samples.size()) / (static_cast<double>(channels) * sampleRate)
               : 0.0;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
