/*
 * Turns short score strings into timed note events, then synthesises and mixes them into one
 * looping buffer. The string methods place their notes through note(), which converts beats to
 * seconds and appends to notes_; nothing sounds until render(). That pass sends each event through
 * render_note() to the tonal or percussion voice, sums the results into a dry and two send
 * buffers, then adds echo, reverb and mastering, in that order. drum() and render() draw from the
 * same rng_, so adding a drum hit or rendering twice changes the random details that follow.
 */
#include "music.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace synth {

// Adds a table of semitone offsets to the root's note number, so the root comes first: with a root
// of 57, "m" gives 57, 60, 64. An empty name or unlisted quality throws.
std::vector<int> chord_tones(const std::string& name, int octave) {
  if (name.empty()) throw std::runtime_error("empty chord");
  // A 'b' counts as a flat only directly after the letter: "Bbm7" splits into root "Bb" and
  // quality "m7".
  size_t i = 1;
  std::string root(1, name[0]);
  while (i < name.size() && (name[i] == '#' || (name[i] == 'b' && i == 1))) root += name[i++];
  int r = parse_note(root + std::to_string(octave));
  std::string q = name.substr(i);
  // Ninths are stored as 14, an octave plus 2, which keeps each list ascending.
  std::vector<int> iv;
  if (q == "") iv = {0, 4, 7};
  else if (q == "m") iv = {0, 3, 7};
  else if (q == "7") iv = {0, 4, 7, 10};
  else if (q == "m7") iv = {0, 3, 7, 10};
  else if (q == "maj7") iv = {0, 4, 7, 11};
  else if (q == "m9") iv = {0, 3, 7, 10, 14};
  else if (q == "maj9") iv = {0, 4, 7, 11, 14};
  else if (q == "add9") iv = {0, 4, 7, 14};
  else if (q == "madd9") iv = {0, 3, 7, 14};
  else if (q == "sus2") iv = {0, 2, 7};
  else if (q == "sus4") iv = {0, 5, 7};
  else if (q == "dim") iv = {0, 3, 6};
  else if (q == "6") iv = {0, 4, 7, 9};
  else if (q == "m6") iv = {0, 3, 7, 9};
  else if (q == "5") iv = {0, 7, 12};
  else throw std::runtime_error("unknown chord: " + name);
  for (int& v : iv) v += r;
  return iv;
}

Song::Song(double bpm, int bars, uint32_t seed) : bpm_(bpm), bars_(bars), rng_(seed) {
  // Default sends; songs tune them.
  mix(Inst::Lead) = {0.55, 0.25, 0.25};
  mix(Inst::Whistle) = {0.6, 0.3, 0.3};
  mix(Inst::Bell) = {0.45, 0.35, 0.3};
  mix(Inst::Marimba) = {0.6, 0.2, 0.1};
  mix(Inst::Pluck) = {0.55, 0.2, 0.2};
  // An echo send of 0.0 leaves the instrument out of the echo, because render() skips sends that
  // are not above zero.
  mix(Inst::Bass) = {0.8, 0.03, 0.0};
  mix(Inst::SawBass) = {0.55, 0.03, 0.0};
  mix(Inst::Pad) = {0.3, 0.4, 0.0};
  mix(Inst::Glass) = {0.3, 0.5, 0.1};
  mix(Inst::Arp) = {0.3, 0.2, 0.35};
  mix(Inst::Brass) = {0.4, 0.2, 0.0};
  mix(Inst::Kick) = {0.9, 0.02, 0.0};
  mix(Inst::Snare) = {0.5, 0.2, 0.0};
  mix(Inst::Hat) = {0.22, 0.08, 0.0};
  mix(Inst::OpenHat) = {0.2, 0.1, 0.0};
  mix(Inst::Shaker) = {0.18, 0.1, 0.0};
  mix(Inst::Rim) = {0.35, 0.2, 0.0};
  mix(Inst::Tom) = {0.6, 0.2, 0.0};
  mix(Inst::Clap) = {0.4, 0.25, 0.0};
  mix(Inst::Crash) = {0.22, 0.15, 0.0};
}

// Beats become seconds here with the song's fixed tempo: at 120 bpm, beat 4 is stored as 2.0 s.
// The position is not checked against the loop length.
void Song::note(Inst i, double midi, double beat, double beats, double vel, double bright) {
  notes_.push_back({i, midi, beat * beat_seconds(), beats * beat_seconds(), vel, bright});
}

// Moves a cursor in beats through the tokens. Legato shortens the sounding note but not the step:
// "e5/4 r/2" sounds for 0.92 beat and returns 1.5, which a caller can add to its position to
// continue.
double Song::line(Inst i, double beat, const std::string& tokens, double vel, int transpose,
                  double legato) {
  std::string text = tokens;
  for (char& c : text)
    if (c == '|') c = ' ';  // bar lines are for the reader
  std::istringstream in(text);
  std::string tok;
  double at = beat;
  while (in >> tok) {
    double v = vel;
    // Marks are stripped from the end and multiply together, so "!!" gives 1.44 times the
    // velocity.
    while (!tok.empty() && (tok.back() == '!' || tok.back() == '_')) {
      v *= tok.back() == '!' ? 1.2 : 0.7;
      tok.pop_back();
    }
    size_t slash = tok.find('/');
    if (slash == std::string::npos) throw std::runtime_error("melody token without length: " + tok);
    // Four sixteenths make a beat. The length may be fractional; one that does not start with a
    // number makes stod throw.
    double len = std::stod(tok.substr(slash + 1)) / 4.0;
    std::string n = tok.substr(0, slash);
    if (n != "r") note(i, parse_note(n) + transpose, at, len * legato, v);
    at += len;
  }
  return at - beat;
}

// Each tone is a separate event at full velocity, so chords with more tones come out louder.
void Song::chord(Inst i, int bar, double bars, const std::string& name, int octave, double vel) {
  for (int t : chord_tones(name, octave)) note(i, t, bar * 4.0, bars * 4.0, vel);
}

// Wraps past the top by octaves: index 4 of a triad is tone 1 plus 12. The index must not be
// negative. After a ninth chord's 14, the next index drops to 12.
static int pick_tone(const std::vector<int>& tones, int idx) {
  int n = static_cast<int>(tones.size());
  return tones[idx % n] + 12 * (idx / n);
}

void Song::arp(Inst i, int bar, const std::string& name, const std::string& pattern, int octave,
               double vel) {
  std::vector<int> tones = chord_tones(name, octave);
  for (size_t s = 0; s < pattern.size(); ++s) {
    char c = pattern[s];
    // Dots and dashes both land here; the dashes were already counted by the digit before them.
    // The cast is needed because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    size_t len = 1;
    while (s + len < pattern.size() && pattern[s + len] == '-') ++len;
    // "2---" spans four steps and sounds for 0.9 beat, leaving a small gap before the next note.
    note(i, pick_tone(tones, c - '0'), bar * 4.0 + s * 0.25, len * 0.25 * 0.9, vel);
  }
}

// Offsets are taken from the root except 't', which reads the chord's second tone: a fourth in a
// sus4 chord, for example. 'f' is 7 semitones whatever the quality.
void Song::bass(Inst i, int bar, const std::string& name, const std::string& pattern, int octave,
                double vel) {
  std::vector<int> tones = chord_tones(name, octave);
  int root = tones[0];
  for (size_t s = 0; s < pattern.size(); ++s) {
    char c = pattern[s];
    int m;
    switch (c) {
      case 'r': m = root; break;
      case 'f': m = root + 7; break;
      case 'o': m = root + 12; break;
      case 't': m = tones[1]; break;
      case 'l': m = root - 5; break;
      // This continues the step loop, not the switch, so m is never read unset.
      default: continue;
    }
    size_t len = 1;
    while (s + len < pattern.size() && pattern[s + len] == '-') ++len;
    // Steps 0, 4, 8 and 12 fall on the beat and keep full velocity.
    double accent = (s % 4 == 0) ? 1.0 : 0.85;
    note(i, m, bar * 4.0 + s * 0.25, len * 0.25 * 0.85, vel * accent);
  }
}

void Song::drum(Inst i, int bar, const std::string& pattern, double vel, double pitch) {
  for (size_t s = 0; s < pattern.size(); ++s) {
    char c = pattern[s];
    double v = c == 'x' ? 1.0 : c == 'o' ? 0.55 : c == 'X' ? 1.25 : 0.0;
    // Silent steps leave before drawing random numbers, so they do not shift the variation of
    // later hits.
    if (v == 0) continue;
    // A touch of human timing and level so the grid breathes.
    double jitter = (rng_.uni() - 0.5) * 0.012;
    // Jitter is in beats: a draw of 0 gives -0.006, or 3 ms early at 120 bpm. A hit on the first
    // step can therefore start before time zero.
    note(i, pitch, bar * 4.0 + s * 0.25 + jitter, 0.2, vel * v * (0.92 + 0.16 * rng_.uni()));
  }
}

// Leaves notes_ in place but advances rng_, so a second call plays the same score with different
// noise and reverb seeds.
Buffer Song::render() {
  const double total = bars_ * 4.0 * beat_seconds();
  const size_t n = static_cast<size_t>(samples(total));
  Buffer dry(n, 0.f), rsend(n, 0.f), esend(n, 0.f);
  // Notes get their own generator, seeded by one draw, so the amount of noise they use does not
  // affect the reverb seed taken later.
  Rng nr(rng_.next());
  for (const NoteEvent& e : notes_) {
    Buffer b = render_note(e, nr);
    const Mix& m = mix_[static_cast<int>(e.inst)];
    long at = static_cast<long>(std::lround(e.start * kRate));
    // Velocity is applied here rather than in the voices, and the sends scale with it too.
    double g = m.gain * e.vel;
    mix_into(dry, b, at, g, true);
    if (m.reverb > 0) mix_into(rsend, b, at, g * m.reverb, true);
    if (m.echo > 0) mix_into(esend, b, at, g * m.echo, true);
  }
  // Echo: a dotted delay with a darkening feedback path, circular like everything else.
  {
    size_t d = static_cast<size_t>(samples(echo_beats_ * beat_seconds()));
    // Capping the delay at n - 1 keeps both copies below inside the buffer when the echo time
    // exceeds the loop.
    d = std::max<size_t>(1, std::min(d, n - 1));
    Buffer out(n, 0.f);
    OnePole lp;
    lp.set(2500);
    // Feedback taps, each one pass of the delay later, darker and quieter.
    Buffer tap = esend;
    // The first tap is at full level and each later one is multiplied by the feedback: at 0.35 the
    // levels run 1, 0.35, 0.1225, down to about 0.005 at the sixth.
    for (int k = 1; k <= 6; ++k) {
      Buffer next(n, 0.f);
      // The two copies rotate the tap by d. With n = 10 and d = 3, samples 0 to 6 move to 3 to 9,
      // and 7 to 9 wrap to 0 to 2.
      std::copy(tap.begin(), tap.end() - static_cast<long>(d), next.begin() + static_cast<long>(d));
      std::copy(tap.end() - static_cast<long>(d), tap.end(), next.begin());
      process_circular(next, [&](double x) { return lp.low(x); });
      scale(next, k == 1 ? 1.0 : echo_fb_);
      for (size_t s = 0; s < n; ++s) out[s] += next[s];
      tap.swap(next);
    }
    // Echoes also feed the reverb, so this must run before the reverb pass.
    for (size_t s = 0; s < n; ++s) rsend[s] += out[s] * 0.3f, dry[s] += out[s];
  }
  Reverb rv(rv_size_, rv_damp_, rng_.next());
  process_circular(rsend, [&](double x) { return rv.step(x); });
  OnePole dc;
  // Offset and rumble are removed before mastering, where they would take up headroom.
  dc.set(28);
  for (size_t s = 0; s < n; ++s) dry[s] += static_cast<float>(rsend[s] * rv_wet_);
  process_circular(dry, [&](double x) { return dc.high(x); });
  // Master: the common loudness, the limiter for the rare peak.
  master(dry, kLoudness, kCeilingDb, true);
  return dry;
}

// ---- instruments ----

namespace {

// Phase counts cycles from 0 to 1, not radians. Because it accumulates, the frequency may change
// on each sample without a jump in the wave.
struct Osc {
  double phase = 0;
  double tick(double hz) {
    double p = phase;
    phase += hz / kRate;
    if (phase >= 1.0) phase -= std::floor(phase);
    return p;
  }
};

// Returns a pitch offset in semitones, which callers divide by 12 for the exponent. The sine
// starts at zero when the delay ends and fades in over 0.3 s, so the pitch does not jump.
double vibrato(double t, double delay, double rate, double depth) {
  if (t < delay) return 0;
  double ramp = std::min(1.0, (t - delay) / 0.3);
  return depth * ramp * sine(rate * (t - delay));
}

// Chooses an envelope, runs the instrument's oscillators and filter sample by sample, and
// multiplies by the envelope.
Buffer tonal(const NoteEvent& e, Rng& rng) {
  const double hz = note_hz(e.midi);
  Adsr env;
  // Stays zero for sustained instruments; struck and plucked ones set it to ring on after the key
  // is released.
  double tail = 0;
  switch (e.inst) {
    case Inst::Lead: env = {0.01, 0.25, 0.7, 0.18}; break;
    case Inst::Whistle: env = {0.06, 0.2, 0.85, 0.25}; break;
    case Inst::Bell: env = {0.002, 1.6, 0.0, 0.8}; tail = 1.2; break;
    case Inst::Marimba: env = {0.001, 0.5, 0.0, 0.3}; tail = 0.3; break;
    case Inst::Pluck: env = {0.001, 0.9, 0.0, 0.3}; tail = 0.6; break;
    case Inst::Bass: env = {0.006, 0.3, 0.75, 0.08}; break;
    case Inst::SawBass: env = {0.003, 0.18, 0.55, 0.06}; break;
    case Inst::Pad: env = {0.7, 0.6, 0.8, 1.2}; break;
    case Inst::Glass: env = {0.9, 0.8, 0.75, 1.6}; break;
    case Inst::Arp: env = {0.002, 0.18, 0.0, 0.1}; tail = 0.1; break;
    case Inst::Brass: env = {0.03, 0.2, 0.7, 0.12}; break;
    default: break;
  }
  // A bell held for 0.1 s gets a gate of 1.3 s. Very short keys count as 0.05 s for ringing
  // instruments.
  const double gate = tail > 0 ? std::max(e.len, 0.05) + tail : e.len;
  const double len = env.length(gate);
  const size_t n = static_cast<size_t>(samples(len)) + 1;
  Buffer b(n, 0.f);
  Osc o1, o2, o3, o4;
  // Random start phases keep layered oscillators and stacked notes from lining up the same way
  // each time.
  o2.phase = rng.uni();
  o3.phase = rng.uni();
  Svf f;
  // The plucked string (Karplus-Strong): its own past, read a fractional period back. The
  // two-tap average adds half a sample, so the period read is one half shorter, in tune.
  std::vector<float> ks;
  const double ks_period = kRate / hz - 0.5;
  // The burst must cover the longest look-back, ks_period + 1. For a period of 99.7 it is 101
  // samples, so the first read reaches index 0.3 and never goes below zero.
  const size_t ks_burst = static_cast<size_t>(std::ceil(ks_period)) + 1;
  if (e.inst == Inst::Pluck) ks.assign(n, 0.f);
  for (size_t s = 0; s < n; ++s) {
    const double t = static_cast<double>(s) / kRate;
    const double a = env.at(t, gate);
    double v = 0;
    switch (e.inst) {
      case Inst::Lead: {
        double f0 = hz * std::pow(2.0, vibrato(t, 0.25, 5.5, 0.18) / 12.0);
        double dt = f0 / kRate;
        v = 0.7 * osc_pulse(o1.tick(f0), 0.3, dt) + 0.3 * osc_saw(o2.tick(f0 * 1.003), dt);
        // The filter is retuned every eighth sample to save work; sample 0 is included, so it is
        // set before first use. At brightness 0.5 the cutoff falls from 2000 towards 1450.
        if ((s & 7) == 0) f.set(900 + 2200 * e.bright * (0.5 + 0.5 * std::exp(-t * 6)), 0.8);
        v = f.low(v);
        break;
      }
      case Inst::Whistle: {
        double f0 = hz * std::pow(2.0, vibrato(t, 0.18, 5.0, 0.22) / 12.0);
        v = 0.8 * osc_tri(o1.tick(f0)) + 0.25 * sine(o2.tick(f0 * 2));
        if ((s & 7) == 0) f.set(f0 * 2, 2.0);
        // Breath noise is centred an octave above the note and fades soon after the attack.
        v += 0.12 * f.band(rng.bip()) * std::exp(-t * 3);
        break;
      }
      case Inst::Bell: {
        double idx = 3.0 * std::exp(-t * 3.5) * (0.5 + e.bright);
        double mod = sine(o2.tick(hz * 3.5));
        // The modulation index is in radians, hence the division into cycles. It decays over time,
        // so the strike is bright and the ring purer.
        v = sine(o1.tick(hz) + idx * mod / (2 * kPi));
        v += 0.25 * sine(o3.tick(hz * 2.01)) * std::exp(-t * 2);
        break;
      }
      case Inst::Marimba: {
        v = sine(o1.tick(hz)) + 0.35 * sine(o2.tick(hz * 4.0)) * std::exp(-t * 25);
        // A noise click lasting a few milliseconds stands for the mallet's impact.
        v += 0.5 * std::exp(-t * 400) * rng.bip() * 0.3;
        break;
      }
      case Inst::Pluck: {
        double y;
        if (s < ks_burst) {
          y = rng.bip();
        } else {
          auto back = [&](double d) {
            double p = static_cast<double>(s) - d;
            size_t i = static_cast<size_t>(p);
            double fr = p - static_cast<double>(i);
            return ks[i] * (1.0 - fr) + ks[i + 1] * fr;
          };
          // Averaging neighbouring samples dulls the string on each pass, and 0.996 makes it lose
          // energy.
          y = 0.996 * 0.5 * (back(ks_period) + back(ks_period + 1.0));
        }
        ks[s] = static_cast<float>(y);
        v = y;
        // This filter comes after the sample is stored in ks, so it colours the output without
        // altering the string's decay.
        if ((s & 7) == 0) f.set(1800 + 2500 * e.bright, 0.7);
        v = f.low(v) * 1.3;
        break;
      }
      case Inst::Bass: {
        double dt = hz / kRate;
        v = 0.85 * osc_tri(o1.tick(hz)) + 0.25 * osc_pulse(o2.tick(hz), 0.5, dt);
        if ((s & 7) == 0) f.set(500 + 600 * std::exp(-t * 8), 0.7);
        v = f.low(v) * 1.2;
        break;
      }
      case Inst::SawBass: {
        double dt = hz / kRate;
        v = 0.6 * osc_saw(o1.tick(hz), dt) + 0.6 * osc_saw(o2.tick(hz * 1.006), dt) +
            0.5 * sine(o3.tick(hz * 0.5));
        // The snap comes from this sweep: at brightness 0.5 the cutoff falls from 2050 towards
        // 250.
        if ((s & 7) == 0) f.set(250 + 1800 * std::exp(-t * 14) * (0.5 + e.bright), 2.2);
        v = f.low(v);
        break;
      }
      case Inst::Pad: {
        double f0 = hz * (1.0 + 0.0015 * sine(0.3 * t));
        double dt = f0 / kRate;
        v = (osc_saw(o1.tick(f0), dt) + osc_saw(o2.tick(f0 * 1.005), dt) +
             osc_saw(o3.tick(f0 * 0.995), dt)) / 3.0;
        if ((s & 7) == 0) f.set(700 + 500 * e.bright + 250 * sine(0.15 * t), 0.9);
        v = f.low(v);
        break;
      }
      case Inst::Glass: {
        double shimmer = 1.0 + 0.25 * sine(3.1 * t);
        // The slightly split pair beats at 0.004 of the pitch, twice a second at 500 Hz.
        v = sine(o1.tick(hz * 1.002)) + 0.7 * sine(o2.tick(hz * 0.998)) +
            0.3 * osc_tri(o3.tick(hz * 2.0)) * shimmer + 0.12 * sine(o4.tick(hz * 3.0));
        v *= 0.55;
        break;
      }
      case Inst::Arp: {
        double dt = hz / kRate;
        v = osc_pulse(o1.tick(hz), 0.25, dt);
        if ((s & 7) == 0) f.set(1200 + 3000 * e.bright * std::exp(-t * 12), 0.9);
        v = f.low(v);
        break;
      }
      case Inst::Brass: {
        double dt = hz / kRate;
        double f0 = hz * std::pow(2.0, vibrato(t, 0.3, 5.0, 0.1) / 12.0);
        v = 0.6 * osc_saw(o1.tick(f0), dt) + 0.6 * osc_saw(o2.tick(f0 * 1.004), dt);
        // The filter opens over the first 80 ms: at brightness 0.5, from 400 to about 2600.
        double sw = std::min(1.0, t / 0.08);
        if ((s & 7) == 0) f.set(400 + 2400 * sw * (0.5 + e.bright) * (0.6 + 0.4 * std::exp(-t * 3)), 1.1);
        v = f.low(v);
        break;
      }
      default: break;
    }
    b[s] = static_cast<float>(v * a);
  }
  return b;
}

// Each drum has a fixed length, so the event's held length and brightness have no effect; its
// pitch matters only for the tom.
Buffer percussion(const NoteEvent& e, Rng& rng) {
  double len = 0.3;
  switch (e.inst) {
    case Inst::Kick: len = 0.35; break;
    case Inst::Snare: len = 0.25; break;
    case Inst::Hat: len = 0.06; break;
    case Inst::OpenHat: len = 0.3; break;
    case Inst::Shaker: len = 0.09; break;
    case Inst::Rim: len = 0.05; break;
    case Inst::Tom: len = 0.4; break;
    case Inst::Clap: len = 0.25; break;
    case Inst::Crash: len = 1.8; break;
    default: break;
  }
  const size_t n = static_cast<size_t>(samples(len));
  Buffer b(n, 0.f);
  Osc o;
  Svf f;
  OnePole hp;
  switch (e.inst) {
    case Inst::Hat: f.set(9000, 0.7); hp.set(6000); break;
    case Inst::OpenHat: f.set(8500, 0.7); hp.set(5500); break;
    case Inst::Shaker: f.set(6000, 1.4); break;
    case Inst::Snare: f.set(3500, 0.6); break;
    case Inst::Clap: f.set(1500, 1.2); break;
    case Inst::Crash: f.set(7000, 0.5); hp.set(3500); break;
    default: break;
  }
  for (size_t s = 0; s < n; ++s) {
    const double t = static_cast<double>(s) / kRate;
    double v = 0;
    switch (e.inst) {
      case Inst::Kick: {
        // The pitch drops from 140 Hz towards 45 Hz, which gives the thump.
        double hz = 45 + 95 * std::exp(-t * 28);
        v = sine(o.tick(hz)) * std::exp(-t * 9);
        v += 0.25 * std::exp(-t * 300) * rng.bip();
        v = soft_clip(v * 1.5);
        break;
      }
      case Inst::Snare: {
        double tone = std::sin(2 * kPi * o.tick(185 + 40 * std::exp(-t * 40))) * std::exp(-t * 25);
        double noise = f.low(rng.bip()) * std::exp(-t * 16);
        v = 0.55 * tone + 0.9 * noise;
        break;
      }
      // A low-pass followed by a high-pass leaves a band of noise.
      case Inst::Hat: v = hp.high(f.low(rng.bip())) * std::exp(-t * 70) * 1.4; break;
      case Inst::OpenHat: v = hp.high(f.low(rng.bip())) * std::exp(-t * 11) * 1.2; break;
      case Inst::Shaker: {
        double env = std::min(1.0, t / 0.02) * std::exp(-t * 40);
        v = f.band(rng.bip()) * env * 1.6;
        break;
      }
      case Inst::Rim: {
        v = (sine(o.tick(820)) * 0.7 + 0.4 * rng.bip()) * std::exp(-t * 90);
        break;
      }
      case Inst::Tom: {
        // drum() passes pitch 0 by default, which selects note 45 here. The pitch starts 1.6 times
        // higher and falls.
        double hz = note_hz(e.midi > 0 ? e.midi : 45) * (1.0 + 0.6 * std::exp(-t * 20));
        v = sine(o.tick(hz)) * std::exp(-t * 8);
        break;
      }
      case Inst::Clap: {
        double env = 0;
        for (int k = 0; k < 3; ++k) {
          // Three bursts start at 0, 11 and 22 ms; taking the maximum keeps overlaps from adding
          // up. The longer tail joins after the third.
          double tt = t - k * 0.011;
          if (tt >= 0) env = std::max(env, std::exp(-tt * 120));
        }
        env = std::max(env, 0.4 * std::exp(-t * 14) * (t > 0.022 ? 1.0 : 0.0));
        v = f.band(rng.bip()) * env * 2.2;
        break;
      }
      case Inst::Crash: v = hp.high(f.low(rng.bip())) * std::exp(-t * 2.4) * 1.0; break;
      default: break;
    }
    b[s] = static_cast<float>(v);
  }
  // Some drums still sound when their length runs out, the crash at about 1.3 percent, so the end
  // is faded to avoid a click. The rim's fade is 15 ms.
  fade_edges(b, 0.0, std::min(0.02, len * 0.3));
  return b;
}

}  // namespace

Buffer render_note(const NoteEvent& n, Rng& rng) {
  // Relies on the enum order: a new pitched instrument must be declared before Kick, a new drum
  // from Kick onwards.
  if (n.inst >= Inst::Kick) return percussion(n, rng);
  return tonal(n, rng);
}

}  // namespace synth
