/*
 * Composes each piece of music as plain data: a builder function sets tempo, length, looping and
 * room on a fresh Track, then appends notes through Play and Chord. No sound is made here;
 * RenderTrack later turns the notes into samples. It groups notes by tone and mixes each at its
 * own beat, so builders may append them in any order. Positions and lengths are in beats from the
 * start of the track, pitches are MIDI numbers, and no state is shared between builders.
 */
#include "scenes/audio/MusicTracks.h"

#include <array>
#include <span>

namespace scenes::audio {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Music: tracks
//-----------------------------------------------------------------------------

struct Bar {
  // Chord tones run from low to high. The builders rely on that order when they drop the lowest
  // tone, double the highest or walk an arpeggio by index.
  int bass;
  std::array<int, 4> chord;
};

// The loops' common ground: a pad on every bar and a bass on its root (and fifth).
void AddHarmony(Track& track, std::span<const Bar> bars, float padVelocity, bool bassOnThree) {
  for (size_t b = 0; b < bars.size(); ++b) {
    // Four beats to a bar, so the eight bars passed in fill exactly the 32 beats of the loop.
    const double beat = 4.0 * static_cast<double>(b);
    // The extra 0.1 beat overlaps the next pad chord. In the last bar the chord runs from 28 to
    // 32.1, and the bus wraps the excess onto the start.
    track.Chord(Instrument::Pad, beat, 4.1, bars[b].chord, padVelocity);
    // Held into the next note, so the low end never drops out (not even across the loop point).
    track.Play(Instrument::Bass, beat, bassOnThree ? 2.5 : 4.0, bars[b].bass, 0.8f);
    // Starts where the first note ends, and 2.5 + 1.5 fills the bar. Seven semitones up is the
    // fifth: root 41 gives 48.
    if (bassOnThree) track.Play(Instrument::Bass, beat + 2.5, 1.5, bars[b].bass + 7, 0.55f);
  }
}

struct MelodyNote {
  double beat;  // from the start of the track
  double beats;
  int midi;
};

// One velocity serves the whole line. It scales loudness exactly, but the tone is rendered at the
// nearest quarter: 0.62 gives round(2.48) / 4 = 0.5.
void AddMelody(Track& track, Instrument instrument, std::span<const MelodyNote> melody, float velocity) {
  for (const MelodyNote& note : melody) track.Play(instrument, note.beat, note.beats, note.midi, velocity);
}

// F major, unhurried: e-piano tune over pad, soft chords on the off-beats.
Track BackgroundOne() {
  Track track;
  track.bpm = 80.0;
  // 32 beats at 80 bpm make a 24 second loop. Looping is the Track default, and tailSeconds is
  // ignored for loops.
  track.beats = 32.0;
  // Fields not named here keep the RoomSettings defaults, and the named ones must follow
  // declaration order.
  track.room = {.echoBeats = 0.75, .echoFeedback = 0.28f, .echoMix = 0.16f, .reverbMix = 0.32f};
  constexpr std::array<Bar, 8> kBars = {{{41, {53, 57, 60, 64}},
                                         {45, {52, 55, 57, 60}},
                                         {46, {53, 57, 58, 62}},
                                         {48, {55, 60, 62, 64}},
                                         {41, {53, 57, 60, 64}},
                                         {38, {53, 57, 60, 62}},
                                         {43, {55, 58, 62, 65}},
                                         {48, {55, 58, 60, 65}}}};
  AddHarmony(track, kBars, 0.7f, true);
  for (size_t b = 0; b < kBars.size(); ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    // Leaves out the lowest chord tone, so the first bar plays 57, 60, 64 above the pad's full
    // chord.
    const std::array<int, 3> upper = {kBars[b].chord[1], kBars[b].chord[2], kBars[b].chord[3]};
    // The roll is in beats: 0.03 at 80 bpm is 22.5 ms between tones. Velocities 0.32 and 0.26 both
    // round to 0.25, so both strikes share one rendered tone per pitch.
    track.Chord(Instrument::EPiano, beat + 1.0, 1.0, upper, 0.32f, 0.03);
    track.Chord(Instrument::EPiano, beat + 2.5, 1.3, upper, 0.26f, 0.03);
  }
  // Each note ends where the next begins, and the last ends on beat 32. The array size must match
  // the entries: a spare slot would be zero-filled and played as pitch 0 on beat 0.
  constexpr std::array<MelodyNote, 27> kTune = {{
      {0, 1.5, 72},    {1.5, 0.5, 69}, {2, 1, 72},    {3, 1, 74},      {4, 3, 76},    {7, 1, 74},      {8, 1.5, 77},
      {9.5, 0.5, 76},  {10, 2, 74},    {12, 1.5, 72}, {13.5, 0.5, 74}, {14, 1, 72},   {15, 1, 69},     {16, 1.5, 72},
      {17.5, 0.5, 69}, {18, 1, 72},    {19, 1, 77},   {20, 2, 76},     {22, 1.5, 74}, {23.5, 0.5, 72}, {24, 1.5, 74},
      {25.5, 0.5, 70}, {26, 2, 69},    {28, 2, 67},   {30, 1, 70},     {31, 0.5, 69}, {31.5, 0.5, 67},
  }};
  AddMelody(track, Instrument::EPiano, kTune, 0.62f);
  return track;
}

// G major, a little livelier: music-box arpeggios in eighths and a bell tune above.
Track BackgroundTwo() {
  Track track;
  track.bpm = 92.0;
  track.beats = 32.0;
  track.room = {.echoBeats = 1.5, .echoFeedback = 0.25f, .echoMix = 0.12f, .reverbMix = 0.3f};
  // The last bar turns round to the dominant halfway through (the ninth entry).
  constexpr std::array<Bar, 9> kBars = {{{43, {55, 59, 62, 67}},
                                         {40, {55, 59, 62, 64}},
                                         {48, {55, 59, 60, 64}},
                                         {38, {54, 57, 62, 66}},
                                         {43, {55, 59, 62, 67}},
                                         {47, {54, 57, 59, 62}},
                                         {48, {55, 59, 60, 64}},
                                         {45, {55, 57, 60, 64}},
                                         {38, {54, 57, 62, 66}}}};
  constexpr std::array<size_t, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 1};
  // Counts bars, not entries. A ninth pass would start at beat 32, which wraps onto the first bar.
  for (size_t b = 0; b < 8; ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    const bool split = b == 7;
    // In an unsplit bar both halves are the same entry, so the arpeggio below needs no special
    // case.
    const std::array<Bar, 2> halves = {kBars[b], kBars[split ? 8 : b]};
    track.Chord(Instrument::Pad, beat, split ? 2.1 : 4.1, halves[0].chord, 0.5f);
    if (split) track.Chord(Instrument::Pad, beat + 2.0, 2.1, halves[1].chord, 0.5f);
    track.Play(Instrument::Bass, beat, split ? 2.0 : 4.0, halves[0].bass, 0.75f);
    if (split) track.Play(Instrument::Bass, beat + 2.0, 2.0, halves[1].bass, 0.75f);
    for (size_t step = 0; step < kArpeggio.size(); ++step) {
      const Bar& bar = halves[step < 4 ? 0 : 1];
      // An octave above the pad. In the last bar, step 4 takes index 2 of the second half's chord:
      // 62 + 12 = 74.
      const int tone = bar.chord[kArpeggio[step]] + 12;
      const bool onBeat = step % 2 == 0;
      // Notes last 0.9 beat but start every 0.5, so each rings over the next.
      track.Play(Instrument::MusicBox, beat + 0.5 * static_cast<double>(step), 0.9, tone, onBeat ? 0.55f : 0.38f);
    }
  }
  constexpr std::array<MelodyNote, 21> kTune = {{
      {0, 1.5, 83},    {1.5, 0.5, 81}, {2, 2, 79},  {4, 1, 79},  {5, 1, 81},  {6, 2, 83},  {8, 1.5, 84},
      {9.5, 0.5, 83},  {10, 2, 79},    {12, 3, 81}, {15, 1, 78}, {16, 2, 79}, {18, 2, 83}, {20, 1.5, 86},
      {21.5, 0.5, 83}, {22, 2, 81},    {24, 1, 79}, {25, 1, 83}, {26, 2, 86}, {28, 2, 84}, {30, 2, 81},
  }};
  AddMelody(track, Instrument::Bell, kTune, 0.55f);
  return track;
}

// D major, dreamy and slow: a broad pad, rolled e-piano chords and a sparse bell line.
Track BackgroundThree() {
  Track track;
  track.bpm = 66.0;
  track.beats = 32.0;
  // Both feedback values must stay below 1, because the echo and comb loops multiply by them on
  // every pass and would otherwise not die away.
  track.room = {.echoBeats = 1.0,
                .echoFeedback = 0.3f,
                .echoMix = 0.14f,
                .reverbMix = 0.4f,
                .roomFeedback = 0.84f,
                .roomDamping = 0.4f};
  constexpr std::array<Bar, 8> kBars = {{{38, {57, 61, 64, 66}},
                                         {47, {54, 57, 61, 62}},
                                         {43, {55, 59, 62, 66}},
                                         {45, {57, 59, 61, 64}},
                                         {38, {57, 61, 64, 66}},
                                         {42, {54, 57, 61, 64}},
                                         {43, {55, 59, 62, 66}},
                                         {45, {57, 62, 64, 67}}}};
  AddHarmony(track, kBars, 0.8f, false);
  for (size_t b = 0; b < kBars.size(); ++b) {
    const double beat = 4.0 * static_cast<double>(b);
    // The fourth tone enters 0.27 beat late, about a quarter of a second at 66 bpm, and still
    // sounds when the single high note arrives at 2.5.
    track.Chord(Instrument::EPiano, beat, 2.5, kBars[b].chord, 0.3f, 0.09);
    track.Play(Instrument::EPiano, beat + 2.5, 1.5, kBars[b].chord[3] + 12, 0.25f);
  }
  // Unlike the other two tunes, this one leaves rests, such as beats 3 to 4 and 8 to 9.
  constexpr std::array<MelodyNote, 13> kTune = {{
      {1, 2, 81},
      {4, 2, 78},
      {6, 2, 76},
      {9, 2, 83},
      {12, 1, 81},
      {14, 2, 76},
      {17, 2, 85},
      {20, 2, 81},
      {22, 2, 76},
      {24, 2, 78},
      {26, 2, 83},
      {28, 3, 81},
      {31, 1, 79},
  }};
  AddMelody(track, Instrument::Bell, kTune, 0.5f);
  return track;
}

// Win: a run up to the top C, a little IV-V turn, and home with sparkle.
Track WinJingle() {
  Track track;
  track.bpm = 132.0;
  track.beats = 7.0;
  track.loops = false;
  // The clip lasts 7 beats plus this tail, about 4.3 seconds. A track that does not loop is cut at
  // its end, so the tail leaves room for releases and reverb.
  track.tailSeconds = 1.1;
  track.room = {.echoBeats = 0.5, .echoFeedback = 0.25f, .echoMix = 0.15f, .reverbMix = 0.3f};
  constexpr std::array<int, 4> kRun = {67, 72, 76, 79};
  for (size_t i = 0; i < kRun.size(); ++i) {
    // Four steps of a quarter beat bring the run to beat 1, where the bell takes the top note.
    track.Play(Instrument::Pluck, 0.25 * static_cast<double>(i), 0.5, kRun[i], 0.75f);
  }
  track.Play(Instrument::Bell, 1.0, 2.0, 84, 0.6f);
  // The temporary array outlives the call, and Chord copies the numbers into notes, so no span is
  // kept.
  track.Chord(Instrument::EPiano, 1.0, 2.0, std::array{72, 76, 79}, 0.45f);
  track.Chord(Instrument::Pad, 1.0, 2.0, std::array{60, 64, 67, 72}, 0.6f);
  track.Chord(Instrument::Pad, 3.0, 0.5, std::array{60, 65, 69}, 0.6f);
  track.Chord(Instrument::Pad, 3.5, 0.5, std::array{62, 67, 71}, 0.6f);
  track.Chord(Instrument::Pad, 4.0, 3.0, std::array{60, 64, 67, 72}, 0.6f);
  track.Chord(Instrument::EPiano, 4.0, 2.5, std::array{64, 67, 72}, 0.4f, 0.02);
  track.Play(Instrument::EPiano, 3.0, 0.5, 81, 0.6f);
  track.Play(Instrument::EPiano, 3.5, 0.5, 83, 0.6f);
  track.Play(Instrument::Bell, 4.0, 2.5, 84, 0.65f);
  track.Play(Instrument::Pluck, 4.0, 2.5, 84, 0.5f);
  track.Play(Instrument::MusicBox, 4.25, 1.0, 88, 0.35f);
  track.Play(Instrument::MusicBox, 4.5, 1.0, 91, 0.3f);
  track.Play(Instrument::MusicBox, 4.75, 1.0, 96, 0.25f);
  track.Play(Instrument::Bass, 1.0, 2.0, 48, 0.8f);
  track.Play(Instrument::Bass, 3.0, 0.5, 41, 0.8f);
  track.Play(Instrument::Bass, 3.5, 0.5, 43, 0.8f);
  track.Play(Instrument::Bass, 4.0, 3.0, 48, 0.8f);
  return track;
}

// Lost: a soft line stepping down to A minor, no drama.
Track LoseJingle() {
  Track track;
  track.bpm = 96.0;
  track.beats = 5.0;
  track.loops = false;
  track.tailSeconds = 0.6;
  track.room = {.echoBeats = 0.75, .echoFeedback = 0.2f, .echoMix = 0.1f, .reverbMix = 0.35f};
  // The chord changes below fall on onsets of this line: 0, 1.5, 2.25 and 3.
  constexpr std::array<MelodyNote, 5> kLine = {
      {{0, 0.75, 76}, {0.75, 0.75, 74}, {1.5, 0.75, 72}, {2.25, 0.75, 71}, {3, 2, 69}}};
  AddMelody(track, Instrument::EPiano, kLine, 0.6f);
  track.Chord(Instrument::Pad, 0.0, 1.5, std::array{57, 60, 64}, 0.6f);
  track.Chord(Instrument::Pad, 1.5, 0.75, std::array{57, 62, 65}, 0.6f);
  // The 56 is a semitone below the A of the closing chord and pulls toward it.
  track.Chord(Instrument::Pad, 2.25, 0.75, std::array{56, 59, 64}, 0.6f);
  track.Chord(Instrument::Pad, 3.0, 2.0, std::array{57, 60, 64}, 0.6f);
  track.Play(Instrument::Bass, 0.0, 1.5, 45, 0.7f);
  track.Play(Instrument::Bass, 1.5, 0.75, 50, 0.7f);
  track.Play(Instrument::Bass, 2.25, 0.75, 40, 0.7f);
  track.Play(Instrument::Bass, 3.0, 2.0, 45, 0.7f);
  return track;
}

// Welcome: an open D major arpeggio and a warm resolve.
Track StartJingle() {
  Track track;
  track.bpm = 112.0;
  track.beats = 4.5;
  track.loops = false;
  track.tailSeconds = 0.9;
  track.room = {.echoBeats = 0.5, .echoFeedback = 0.25f, .echoMix = 0.15f, .reverbMix = 0.32f};
  // The three plucks start half a beat apart but all end at 1.5, where the harmony changes.
  track.Play(Instrument::Pluck, 0.0, 1.5, 74, 0.6f);
  track.Play(Instrument::Pluck, 0.5, 1.0, 78, 0.6f);
  track.Play(Instrument::Pluck, 1.0, 0.5, 81, 0.6f);
  track.Play(Instrument::EPiano, 1.5, 0.5, 83, 0.55f);
  track.Play(Instrument::EPiano, 2.0, 2.5, 81, 0.6f);
  track.Play(Instrument::Bell, 2.0, 2.0, 86, 0.35f);
  track.Chord(Instrument::Pad, 0.0, 1.5, std::array{62, 66, 69}, 0.55f);
  track.Chord(Instrument::Pad, 1.5, 0.5, std::array{62, 67, 71}, 0.55f);
  track.Chord(Instrument::Pad, 2.0, 2.5, std::array{62, 66, 69, 74}, 0.55f);
  track.Play(Instrument::Bass, 0.0, 1.5, 50, 0.7f);
  track.Play(Instrument::Bass, 1.5, 0.5, 43, 0.7f);
  track.Play(Instrument::Bass, 2.0, 2.5, 50, 0.7f);
  return track;
}

}  // namespace

// Builds a new Track on every call; nothing is cached.
Track MakeTrack(int index) {
  switch (index) {
    case 1:
      return BackgroundOne();
    case 2:
      return BackgroundTwo();
    case 3:
      return BackgroundThree();
    case 4:
      return WinJingle();
    case 5:
      return LoseJingle();
    // Zero, negative and too large indexes also land here, so the result always has notes.
    default:
      return StartJingle();
  }
}

}  // namespace scenes::audio
