// MusicMixer: the game's music as a small sampler. A Track is a list of notes on instruments;
// each distinct tone (instrument, pitch, brightness) is rendered once per track without its
// release, and every note using it is mixed in with its own length and loudness, then the mix
// goes through a room (an echo and a small reverb) and out as a 16-bit clip. A looping track
// wraps every tail that runs past its end back onto its start.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace scenes::audio {

enum class Instrument { EPiano, Pluck, MusicBox, Bell, Pad, Bass };

struct RoomSettings {
  double echoBeats = 0.75;  // dotted eighth
  float echoFeedback = 0.3f;
  float echoMix = 0.2f;
  float reverbMix = 0.3f;
  float roomFeedback = 0.82f;
  float roomDamping = 0.35f;
};

struct Note {
  Instrument instrument;
  double beat;
  double beats;
  int midi;
  float velocity;
};

struct Track {
  double bpm = 80.0;
  double beats = 32.0;
  bool loops = true;
  double tailSeconds = 0.0;  // ring-out after the last beat, for jingles
  RoomSettings room;
  std::vector<Note> notes;

  void Play(Instrument instrument, double beat, double length, int midi, float velocity) {
    notes.push_back({instrument, beat, length, midi, velocity});
  }
  // `roll` strums the chord, low note first.
  void Chord(Instrument instrument, double beat, double length, std::span<const int> tones, float velocity,
             double roll = 0.0) {
    for (size_t i = 0; i < tones.size(); ++i) {
      Play(instrument, beat + roll * static_cast<double>(i), length, tones[i], velocity);
    }
  }
};

// The track mixed into a clip; `name` only labels a warning.
std::vector<int16_t> RenderTrack(const char* name, const Track& track);

}  // namespace scenes::audio
