#include "dsp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace synth {

double note_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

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

double osc_saw(double phase, double dt) {
  double p = phase - std::floor(phase);
  return 2.0 * p - 1.0 - blep(p, dt);
}

double osc_pulse(double phase, double duty, double dt) {
  double p = phase - std::floor(phase);
  double v = p < duty ? 1.0 : -1.0;
  v += blep(p, dt);
  double q = p - duty;
  q -= std::floor(q);
  v -= blep(q, dt);
  return v;
}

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
    double ms = c / 10.0 * (0.6 + 0.8 * size) * (0.97 + 0.06 * rng.uni());
    l.buf.assign(std::max<size_t>(8, static_cast<size_t>(ms * kRate / 1000.0)), 0.f);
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
    double y = l.buf[l.pos];
    l.z = y * (1.0 - l.damp) + l.z * l.damp;
    l.buf[l.pos] = static_cast<float>(x + l.z * l.fb);
    if (++l.pos == l.buf.size()) l.pos = 0;
    out += y;
  }
  out /= static_cast<double>(combs_.size());
  for (Line& l : passes_) {
    double y = l.buf[l.pos];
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
    long j = ((at % n) + n) % n;
    for (size_t i = 0; i < src.size(); ++i) {
      dst[static_cast<size_t>(j)] += src[i] * g;
      if (++j == n) j = 0;
    }
    return;
  }
  for (size_t i = 0; i < src.size(); ++i) {
    long j = at + static_cast<long>(i);
    if (j >= 0 && j < n) dst[static_cast<size_t>(j)] += src[i] * g;
  }
}

double peak(const Buffer& b) {
  double p = 0;
  for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double rms(const Buffer& b) {
  if (b.empty()) return 0;
  double s = 0;
  for (float v : b) s += static_cast<double>(v) * v;
  return std::sqrt(s / b.size());
}

double active_rms(const Buffer& b) {
  // 10 ms windows; the loud ones are what a listener hears as the sound's level.
  const size_t w = kRate / 100;
  std::vector<double> win;
  for (size_t i = 0; i + w <= b.size(); i += w) {
    double s = 0;
    for (size_t j = i; j < i + w; ++j) s += static_cast<double>(b[j]) * b[j];
    win.push_back(std::sqrt(s / w));
  }
  if (win.empty()) return rms(b);
  double top = *std::max_element(win.begin(), win.end());
  double s = 0;
  int n = 0;
  for (double v : win)
    if (v > top * 0.01) {
      s += v * v;
      ++n;
    }
  return n ? std::sqrt(s / n) : 0.0;
}

void scale(Buffer& b, double g) {
  for (float& v : b) v = static_cast<float>(v * g);
}

void normalise(Buffer& b, double rms_db, double peak_db) {
  double r = active_rms(b), p = peak(b);
  if (r <= 0 || p <= 0) return;
  double g = std::min(db(rms_db) / r, db(peak_db) / p);
  scale(b, g);
}

void fade_edges(Buffer& b, double in_s, double out_s) {
  size_t in = std::min(b.size(), static_cast<size_t>(samples(in_s)));
  size_t out = std::min(b.size(), static_cast<size_t>(samples(out_s)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(static_cast<double>(i) / in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / out);
}

bool write_wav(const std::string& path, const Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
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
    double v = std::clamp(static_cast<double>(b[i]), -1.0, 1.0);
    int16_t s = static_cast<int16_t>(std::lround(v * 32767.0));
    pcm[2 * i] = static_cast<unsigned char>(s & 0xff);
    pcm[2 * i + 1] = static_cast<unsigned char>((s >> 8) & 0xff);
  }
  std::fwrite(pcm.data(), 1, pcm.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace synth
