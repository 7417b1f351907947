// TestClips: small audio clips made in memory for audio tests.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/AudioClip.h"

namespace testing_support {

// Builds a clip from one sine wave at amplitude 8000, writing each sample once per channel so that
// channels interleave; a fraction of a frame is cut off, so 0.5 seconds at the default rate gives
// 11025 frames.
inline engine::AudioClipRef SineClip(std::string name, double seconds, int rate = 22050, int channels = 1,
                                     double hertz = 440.0) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = channels;
  const int frames = static_cast<int>(seconds * rate);
  for (int i = 0; i < frames; ++i) {
    const double s = std::sin(2.0 * std::numbers::pi * hertz * i / rate);
    for (int c = 0; c < channels; ++c) clip->samples.push_back(static_cast<int16_t>(s * 8000));
  }
  return clip;
}

}  // namespace testing_support
