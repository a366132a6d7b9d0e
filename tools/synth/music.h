// A small score engine: a song is a loop of 4/4 bars on a sixteenth grid. Notes are placed by
// beat; melodies, chords, arpeggios, bass lines and drum lanes are written as short strings.
// Rendering is circular, so every song loops without a click: what rings past the last bar
// sounds again under the first.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

enum class Inst {
  Lead,      // pulse lead with delayed vibrato
  Whistle,   // soft triangle flute with breath
  Bell,      // FM bell
  Marimba,   // wooden mallet
  Pluck,     // plucked string
  Bass,      // round triangle bass
  SawBass,   // filtered saw bass with a snappy envelope
  Pad,       // detuned saws, slow, dark
  Glass,     // airy sine pad with shimmer
  Arp,       // short bright pulse
  Brass,     // saw stab with a filter swell
  Kick,
  Snare,
  Hat,
  OpenHat,
  Shaker,
  Rim,
  Tom,
  Clap,
  Crash,
  Count
};

struct Mix {
  double gain = 1.0;
  double reverb = 0.15;  // send
  double echo = 0.0;     // send
};

struct NoteEvent {
  Inst inst;
  double midi;
  double start;  // seconds
  double len;    // seconds the key is held
  double vel;
  double bright;  // 0..1 timbre control
};

// Chord tones from a name such as "Am", "F", "Cmaj7", "Dm7", "G7", "Esus4", "Bdim", "Fadd9",
// with the root in the given octave (4 = the octave of middle C).
std::vector<int> chord_tones(const std::string& name, int octave);

class Song {
 public:
  Song(double bpm, int bars, uint32_t seed);

  double beat_seconds() const { return 60.0 / bpm_; }
  int bars() const { return bars_; }
  Mix& mix(Inst i) { return mix_[static_cast<int>(i)]; }
  void set_reverb(double size, double damping, double wet) {
    rv_size_ = size;
    rv_damp_ = damping;
    rv_wet_ = wet;
  }
  void set_echo(double beats, double feedback) {
    echo_beats_ = beats;
    echo_fb_ = feedback;
  }

  void note(Inst i, double midi, double beat, double beats, double vel, double bright = 0.5);
  // "e5/4 g5/2 r/2 a5/8": note or rest "r", then its length in sixteenths; a trailing '!' accents,
  // a trailing '_' plays it softly. Returns the beats the line took.
  double line(Inst i, double beat, const std::string& tokens, double vel, int transpose = 0,
              double legato = 0.92);
  // The chord held for `bars` bars from bar `bar`.
  void chord(Inst i, int bar, double bars, const std::string& name, int octave, double vel);
  // One bar of arpeggio: 16 characters, a digit picks a chord tone (past the top it climbs an
  // octave), '-' holds the previous note, '.' is silent.
  void arp(Inst i, int bar, const std::string& name, const std::string& pattern, int octave,
           double vel);
  // One bar of bass: 'r' root, 'f' fifth, 'o' octave, 't' third, 'l' the fifth below, '-' hold,
  // '.' silent.
  void bass(Inst i, int bar, const std::string& name, const std::string& pattern, int octave,
            double vel);
  // One bar of a drum lane: 'x' hit, 'o' soft hit, 'X' accent, '.' silent. Pitch sets the tom.
  void drum(Inst i, int bar, const std::string& pattern, double vel, double pitch = 0);

  Buffer render();

 private:
  double bpm_;
  int bars_;
  Rng rng_;
  Mix mix_[static_cast<int>(Inst::Count)];
  std::vector<NoteEvent> notes_;
  double rv_size_ = 0.6, rv_damp_ = 0.4, rv_wet_ = 1.0;
  double echo_beats_ = 0.75, echo_fb_ = 0.35;
};

// Renders one note of an instrument into its own buffer (attack to the end of its release).
Buffer render_note(const NoteEvent& n, Rng& rng);

}  // namespace synth
