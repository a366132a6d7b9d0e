// The synthesiser's building blocks: oscillators, envelopes, filters, a small reverb and the
// buffer operations every sound and track is made of. Everything is mono at 22050 Hz in floats;
// the WAV writer turns it into 16-bit PCM.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

inline int samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double db(double decibels) { return std::pow(10.0, decibels / 20.0); }

// A small, fast, seedable generator (xorshift32): every sound is the same on every build.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double uni() { return next() * (1.0 / 4294967296.0); }  // [0, 1)
  double bip() { return uni() * 2.0 - 1.0; }              // [-1, 1)
};

// Notes: MIDI numbers, "c4" = 60, sharps with '#', flats with 'b' ("f#3", "bb2").
double note_hz(double midi);
int parse_note(const std::string& text);

// Oscillators over a phase in cycles; dt is the phase step per sample (for band limiting).
double sine(double phase);  // a table sine, for the many voices of a song
double osc_tri(double phase);
double osc_saw(double phase, double dt);
double osc_pulse(double phase, double duty, double dt);

// Attack / decay / sustain / release; the gate is the time the key is held.
struct Adsr {
  double a = 0.005, d = 0.1, s = 0.7, r = 0.1;
  double at(double t, double gate) const;
  double length(double gate) const { return gate + r; }
};

// Topology-preserving state-variable filter: low, band and high outputs of one input.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
  void set(double cutoff_hz, double q);
  void step(double x, double& low, double& band, double& high);
  double low(double x) {
    double l, b, h;
    step(x, l, b, h);
    return l;
  }
  double band(double x) {
    double l, b, h;
    step(x, l, b, h);
    return b;
  }
  double high(double x) {
    double l, b, h;
    step(x, l, b, h);
    return h;
  }
};

struct OnePole {
  double z = 0, a = 0;
  void set(double cutoff_hz) { a = 1.0 - std::exp(-2.0 * kPi * cutoff_hz / kRate); }
  double low(double x) { return z += a * (x - z); }
  double high(double x) { return x - low(x); }
};

// A small Schroeder-Moorer room: parallel damped combs into series all-passes.
class Reverb {
 public:
  Reverb(double size, double damping, uint32_t seed);
  double step(double x);

 private:
  struct Line {
    std::vector<float> buf;
    size_t pos = 0;
    double fb = 0, damp = 0, z = 0;
  };
  std::vector<Line> combs_, passes_;
};

// Buffer operations. `wrap` adds past the end back at the start (a circular buffer), which is how
// loops are made seamless: every tail that runs over the loop point sounds again at its start.
void mix_into(Buffer& dst, const Buffer& src, long at, double gain, bool wrap = false);
double peak(const Buffer& b);
void scale(Buffer& b, double g);

// Every sound and track is levelled to one loudness, with no sample above the ceiling.
constexpr double kLoudness = -18.0;  // LUFS
constexpr double kCeilingDb = -1.0;  // dBFS
// Loudness in LUFS after ITU-R BS.1770: K-weighted mean square over 400 ms blocks that overlap
// by 75 %, gated at -70 LUFS and at 10 LU under the ungated level; a sound shorter than a block
// is one block. -100 for silence.
double loudness(const Buffer& b);
// A peak limiter: no sample above `ceiling` (linear). The gain is the least one needed within
// 3 ms either side, recovers over 60 ms and is smoothed over the same 3 ms, so it never jumps;
// `circular` treats the buffer as a loop.
void limit(Buffer& b, double ceiling, bool circular);
// Levels a sound to `lufs` with no sample above `peak_db`: a gain, and the limiter where that
// gain lifts peaks over the ceiling, until both hold.
void master(Buffer& b, double lufs, double peak_db, bool circular);
void fade_edges(Buffer& b, double in_s, double out_s);
// Runs a stateful effect over a circular buffer: two passes, keeping the second, so that the
// effect's state at the loop point is the one the end of the loop left.
template <class F>
void process_circular(Buffer& b, F&& fx) {
  for (float v : b) fx(v);
  for (float& v : b) v = static_cast<float>(fx(v));
}
// Soft saturation that keeps small signals linear.
inline double soft_clip(double x) { return std::tanh(x); }

bool write_wav(const std::string& path, const Buffer& b);

}  // namespace synth
