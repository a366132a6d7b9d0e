/*
 * Makes and finishes mono sound at the one rate kRate. The oscillators and the envelope work out a
 * single value from a phase in cycles or a time, while Svf and Reverb carry state from one step to
 * the next and so must be fed samples in time order. mix_into adds one buffer to another, master
 * brings a buffer to a wanted loudness under a peak ceiling by running loudness, scale and limit
 * in turn, and write_wav stores it. The wrap and circular flags treat a buffer as a loop whose end
 * runs into its start.
 */
#include "dsp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace synth {

// Equal temperament from note 69 at 440 Hz: 81 gives 880. Fractions work too, so a part can be
// detuned.
double note_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Turns a name such as "c#4" into a note number for note_hz: "a4" is 9 + 12 * 5 = 69. Only the
// first letter can be the note b; each later 'b' is a flat, so "bb3" is 11 - 1 + 48 = 58. An
// octave that is not a number makes std::stoi throw.
int parse_note(const std::string& text) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.empty()) throw std::runtime_error("empty note");
  char l = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (l < 'a' || l > 'g') throw std::runtime_error("bad note: " + text);
  int n = base[l - 'a'];
  size_t i = 1;
  while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
    n += text[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= text.size()) throw std::runtime_error("note without octave: " + text);
  int octave = std::stoi(text.substr(i));
  return n + 12 * (octave + 1);
}

double sine(double phase) {
  constexpr int kSize = 4096;
  static const std::vector<float> table = [] {
    // One entry past the cycle, so that i + 1 can be read when i is 4095.
    std::vector<float> t(kSize + 1);
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(2 * kPi * i / kSize));
    return t;
  }();
  double p = (phase - std::floor(phase)) * kSize;
  int i = static_cast<int>(p);
  double f = p - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

double osc_tri(double phase) {
  double p = phase - std::floor(phase);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// PolyBLEP residual: smooths the step of a naive wave over one sample each side.
static double blep(double t, double dt) {
  // With dt as the phase step per sample, the residual runs from -1 to 0 just after the step and
  // from 0 to 1 just before it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The naive wave drops from 1 to -1 at the wrap. Taking the residual away brings both sides to 0
// there: -1 - (-1) after it, 1 - 1 before it.
double osc_saw(double phase, double dt) {
  double p = phase - std::floor(phase);
  return 2.0 * p - 1.0 - blep(p, dt);
}

double osc_pulse(double phase, double duty, double dt) {
  double p = phase - std::floor(phase);
  double v = p < duty ? 1.0 : -1.0;
  v += blep(p, dt);
  // Phase since the falling edge, wrapped into one cycle, so that blep sees that edge at 0 as it
  // does the rising one.
  double q = p - duty;
  q -= std::floor(q);
  v -= blep(q, dt);
  return v;
}

// The release starts from the level reached at the gate, even in mid attack: with a = 0.1 and a
// gate of 0.05 it falls from 0.5. The fall is squared, so a quarter of the level is left halfway
// through. Zero attack, decay or release times never reach their divisions.
double Adsr::at(double t, double gate) const {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < a) return u / a;
    u -= a;
    if (u < d) return 1.0 - (1.0 - s) * (u / d);
    return s;
  };
  if (t < gate) return held(t);
  double level = held(gate);
  double u = t - gate;
  if (u >= r) return 0;
  return level * (1.0 - u / r) * (1.0 - u / r);
}

void Svf::set(double cutoff_hz, double q) {
  // The tangent grows without bound towards half the rate, so the cutoff stops short of it.
  cutoff_hz = std::clamp(cutoff_hz, 10.0, kRate * 0.45);
  g = std::tan(kPi * cutoff_hz / kRate);
  k = 1.0 / std::max(q, 0.05);
  a1 = 1.0 / (1.0 + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

void Svf::step(double x, double& low, double& band, double& high) {
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  // The integrator states move on only after v1 and v2 are worked out from the old ones. The
  // outputs keep low + k * band + high equal to x.
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  low = v2;
  band = v1;
  high = x - k * v1 - v2;
}

Reverb::Reverb(double size, double damping, uint32_t seed) {
  static const int comb_ms[6] = {2960, 3380, 3770, 4110, 4470, 4790};  // tenths of a ms
  static const int pass_ms[3] = {500, 170, 60};
  Rng rng(seed);
  for (int c : comb_ms) {
    Line l;
    // At size 0.5 the middle factor is 1, so 2960 stands for 296 ms before the seed's small shift.
    double ms = c / 10.0 * (0.6 + 0.8 * size) * (0.97 + 0.06 * rng.uni());
    l.buf.assign(std::max<size_t>(8, static_cast<size_t>(ms * kRate / 1000.0)), 0.f);
    // The feedback must stay under 1 or the tail grows; size 1 gives 0.95.
    l.fb = 0.70 + 0.25 * size;
    l.damp = damping;
    combs_.push_back(std::move(l));
  }
  for (int c : pass_ms) {
    Line l;
    l.buf.assign(std::max<size_t>(4, static_cast<size_t>(c / 10.0 * kRate / 1000.0)), 0.f);
    l.fb = 0.6;
    passes_.push_back(std::move(l));
  }
}

double Reverb::step(double x) {
  double out = 0;
  for (Line& l : combs_) {
    // The output is read before the new input is stored, so it holds only delayed sound and the
    // dry signal is left to the caller.
    double y = l.buf[l.pos];
    // A one-pole low-pass inside the loop: each trip round dulls the echo further as damp rises.
    l.z = y * (1.0 - l.damp) + l.z * l.damp;
    l.buf[l.pos] = static_cast<float>(x + l.z * l.fb);
    if (++l.pos == l.buf.size()) l.pos = 0;
    out += y;
  }
  out /= static_cast<double>(combs_.size());
  for (Line& l : passes_) {
    double y = l.buf[l.pos];
    // An all-pass: it smears the echoes in time and leaves the balance of frequencies as it was.
    double v = out + y * l.fb;
    l.buf[l.pos] = static_cast<float>(v);
    if (++l.pos == l.buf.size()) l.pos = 0;
    out = y - v * l.fb;
  }
  return out;
}

void mix_into(Buffer& dst, const Buffer& src, long at, double gain, bool wrap) {
  const long n = static_cast<long>(dst.size());
  if (n == 0) return;
  const float g = static_cast<float>(gain);
  if (wrap) {
    // The double remainder brings a negative start into range: -3 in a buffer of 10 becomes 7. A
    // source longer than the buffer goes round again and adds up.
    long j = ((at % n) + n) % n;
    for (size_t i = 0; i < src.size(); ++i) {
      dst[static_cast<size_t>(j)] += src[i] * g;
      if (++j == n) j = 0;
    }
    return;
  }
  for (size_t i = 0; i < src.size(); ++i) {
    long j = at + static_cast<long>(i);
    // Whatever falls outside is dropped; the buffer never grows.
    if (j >= 0 && j < n) dst[static_cast<size_t>(j)] += src[i] * g;
  }
}

double peak(const Buffer& b) {
  double p = 0;
  for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

void scale(Buffer& b, double g) {
  for (float& v : b) v = static_cast<float>(v * g);
}

namespace {

// A biquad in direct form I.
struct Biquad {
  // k_weighting fills these by position, already divided by a0, and the delays below then start at
  // zero.
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K-weighting at our rate: a high shelf of +4 dB over about 1.7 kHz
// (the head) and a high-pass at 38 Hz.
void k_weighting(Biquad& shelf, Biquad& high) {
  {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / kRate);
    // vh is the shelf's gain at the top of the band; at zero frequency the gain is 1.
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kRate);
    const double a0 = 1.0 + k / q + k * k;
    high = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  }
}

// Silence gives -100 in place of the logarithm of zero, and master takes that value as its sign to
// stop.
double lufs_of(double mean_square) { return mean_square > 0 ? -0.691 + 10.0 * std::log10(mean_square) : -100.0; }

}  // namespace

double loudness(const Buffer& b) {
  if (b.empty()) return -100.0;
  Biquad shelf{}, high{};
  k_weighting(shelf, high);
  std::vector<double> sq(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    const double v = high.step(shelf.step(b[i]));
    sq[i] = v * v;
  }
  // Block mean squares: 400 ms blocks every 100 ms (or the whole sound when it is shorter).
  const size_t block = std::min(b.size(), static_cast<size_t>(samples(0.4)));
  const size_t hop = std::max<size_t>(1, block / 4);
  std::vector<double> z;
  // Running sums, so that each overlapping block costs one subtraction.
  std::vector<double> prefix(sq.size() + 1, 0.0);
  for (size_t i = 0; i < sq.size(); ++i) prefix[i + 1] = prefix[i] + sq[i];
  for (size_t at = 0; at + block <= sq.size(); at += hop) z.push_back((prefix[at + block] - prefix[at]) / block);
  auto gated_mean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double v : z)
      if (lufs_of(v) > gate) {
        sum += v;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  const double absolute = gated_mean(-70.0);
  if (absolute <= 0) return -100.0;
  // The second gate lies 10 below the mean of the blocks that passed the first: a mean of -20
  // drops blocks at -30 or less. Some block is at least as loud as the mean, so this is never
  // empty.
  return lufs_of(gated_mean(std::max(-70.0, lufs_of(absolute) - 10.0)));
}

// Holds peaks to the ceiling with a gain that starts falling before the peak arrives. Each
// smoothed value is a mean of gains that already satisfy every peak within r, so the smoothing
// cannot let one through.
void limit(Buffer& b, double ceiling, bool circular) {
  const long n = static_cast<long>(b.size());
  if (n == 0) return;
  const long r = std::max<long>(1, samples(0.003));
  auto at = [&](long i) -> long {
    if (circular) return ((i % n) + n) % n;
    return std::clamp(i, 0L, n - 1);
  };
  // The gain each sample needs, the least of it within r either side (a sliding minimum), a
  // recovery towards 1 (run twice round a loop), then a box of r either side.
  std::vector<double> need(n), hold(n), rec(n), gain(n);
  for (long i = 0; i < n; ++i) {
    const double v = std::fabs(b[i]);
    // A sample of 1.25 under a ceiling of 1 needs 0.8.
    need[i] = v > ceiling ? ceiling / v : 1.0;
  }
  {
    std::vector<long> q;  // indices of a rising deque of the window's values
    size_t head = 0;
    // A loop also needs the r samples beyond each end. Indices stay unwrapped in the deque so that
    // the window test works; at() maps them only for reading.
    const long first = circular ? -r : 0, last = circular ? n + r : n;
    long next = first;
    for (long i = 0; i < n; ++i) {
      while (next <= std::min(i + r, last - 1)) {
        while (q.size() > head && need[at(q.back())] >= need[at(next)]) q.pop_back();
        q.push_back(next++);
      }
      while (q[head] < i - r) ++head;
      hold[i] = need[at(q[head])];
    }
  }
  const double rise = 1.0 - std::exp(-1.0 / (0.06 * kRate));
  double g = 1.0;
  // The first trip round a loop finds the gain at its end, and the second starts from it, so the
  // seam has no jump.
  for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
    for (long i = 0; i < n; ++i) {
      g += (1.0 - g) * rise;
      // The gain drops at once but recovers slowly, with a time constant of 60 ms.
      g = std::min(g, hold[i]);
      rec[i] = g;
    }
  double sum = 0;
  for (long k = -r; k <= r; ++k) sum += rec[at(k)];
  for (long i = 0; i < n; ++i) {
    gain[i] = sum / (2 * r + 1);
    sum += rec[at(i + r + 1)] - rec[at(i - r)];
  }
  for (long i = 0; i < n; ++i) b[i] = static_cast<float>(b[i] * gain[i]);
}

void master(Buffer& b, double lufs, double peak_db, bool circular) {
  const double ceiling = db(peak_db);
  // Limiting lowers the loudness, so the level is raised and limited again until it is within
  // 0.05. If the rounds run out, the last step was a limit: the ceiling holds and the loudness may
  // fall short.
  for (int round = 0; round < 40; ++round) {
    const double now = loudness(b);
    if (now <= -100.0) return;
    scale(b, db(lufs - now));
    if (peak(b) <= ceiling) return;
    limit(b, ceiling * 0.999, circular);
    if (std::fabs(loudness(b) - lufs) < 0.05) return;
  }
}

void fade_edges(Buffer& b, double in_s, double out_s) {
  size_t in = std::min(b.size(), static_cast<size_t>(samples(in_s)));
  size_t out = std::min(b.size(), static_cast<size_t>(samples(out_s)));
  // The outermost samples become exactly 0. A length of zero skips the loop and its division.
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(static_cast<double>(i) / in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / out);
}

bool write_wav(const std::string& path, const Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Bytes are put out one by one, lowest first, as WAV wants whatever the machine's order.
  auto u32 = [&](uint32_t v) {
    unsigned char c[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(c, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    unsigned char c[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(c, 1, 2, f);
  };
  const uint32_t data = static_cast<uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The size after this field: 4 for WAVE, 24 for the format chunk and 8 for the data header, then
  // the samples.
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  std::vector<unsigned char> pcm(b.size() * 2);
  for (size_t i = 0; i < b.size(); ++i) {
    // Clamped first, so that the rounded value fits 16 bits.
    double v = std::clamp(static_cast<double>(b[i]), -1.0, 1.0);
    int16_t s = static_cast<int16_t>(std::lround(v * 32767.0));
    pcm[2 * i] = static_cast<unsigned char>(s & 0xff);
    pcm[2 * i + 1] = static_cast<unsigned char>((s >> 8) & 0xff);
  }
  std::fwrite(pcm.data(), 1, pcm.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace synth
