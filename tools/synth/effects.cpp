// The game's sound effects, each a few lines of tones, noise and sweeps.
#include "effects.h"

#include <algorithm>

namespace synth {

namespace {

enum class Wave { Sine, Tri, Square, Pulse25, Saw };

double wave_at(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Tri: return osc_tri(phase);
    case Wave::Square: return osc_pulse(phase, 0.5, dt);
    case Wave::Pulse25: return osc_pulse(phase, 0.25, dt);
    case Wave::Saw: return osc_saw(phase, dt);
  }
  return 0;
}

Buffer blank(double seconds) { return Buffer(static_cast<size_t>(samples(seconds)), 0.f); }

// A tone from f0 to f1 (an exponential sweep) under an envelope whose key is held for `dur`.
// `lp` above 0 smooths it with a low-pass at that many Hz; `wrap` adds it circularly.
void tone(Buffer& b, double at, double dur, double f0, double f1, Wave w, double gain, Adsr env,
          double lp = 0, double vib_hz = 0, double vib_semi = 0, bool wrap = false) {
  const size_t n = static_cast<size_t>(samples(env.length(dur)));
  Buffer t(n, 0.f);
  double ph = 0;
  Svf f;
  if (lp > 0) f.set(lp, 0.7);
  for (size_t s = 0; s < n; ++s) {
    const double ts = static_cast<double>(s) / kRate;
    const double k = std::min(1.0, ts / std::max(dur, 1e-4));
    double hz = f0 * std::pow(f1 / f0, k);
    if (vib_hz > 0) hz *= std::pow(2.0, vib_semi * std::sin(2 * kPi * vib_hz * ts) / 12.0);
    const double dt = hz / kRate;
    double v = wave_at(w, ph, dt);
    ph += dt;
    ph -= std::floor(ph);
    if (lp > 0) v = f.low(v);
    t[s] = static_cast<float>(v * env.at(ts, dur));
  }
  mix_into(b, t, samples(at), gain, wrap);
}

// Filtered noise: the band or low-pass cutoff sweeps from c0 to c1 while the key is held.
void noise(Buffer& b, double at, double dur, double c0, double c1, double gain, Adsr env, Rng& rng,
           bool band = false, double q = 0.8, double hp = 0) {
  const size_t n = static_cast<size_t>(samples(env.length(dur)));
  Buffer t(n, 0.f);
  Svf f;
  OnePole h;
  if (hp > 0) h.set(hp);
  for (size_t s = 0; s < n; ++s) {
    const double ts = static_cast<double>(s) / kRate;
    const double k = std::min(1.0, ts / std::max(dur, 1e-4));
    if ((s & 7) == 0) f.set(c0 * std::pow(c1 / c0, k), q);
    double v = band ? f.band(rng.bip()) : f.low(rng.bip());
    if (hp > 0) v = h.high(v);
    t[s] = static_cast<float>(v * env.at(ts, dur));
  }
  mix_into(b, t, samples(at), gain);
}

// A bright struck chime: inharmonic partials that die away, the high ones first.
void chime(Buffer& b, double at, double hz, double gain, double decay, bool glass = false,
           bool wrap = false) {
  static const double harm[4] = {1.0, 2.0, 3.0, 4.2};
  static const double glassy[4] = {1.0, 2.76, 5.40, 8.93};
  const double* r = glass ? glassy : harm;
  const double amp[4] = {1.0, 0.45, 0.25, 0.12};
  const size_t n = static_cast<size_t>(samples(decay * 4.0));
  Buffer t(n, 0.f);
  for (size_t s = 0; s < n; ++s) {
    const double ts = static_cast<double>(s) / kRate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      if (hz * r[k] > kRate * 0.45) continue;
      v += amp[k] * std::sin(2 * kPi * hz * r[k] * ts) * std::exp(-ts * (1.0 + k * 0.8) / decay);
    }
    v *= std::min(1.0, ts / 0.002);
    t[s] = static_cast<float>(v * 0.6);
  }
  mix_into(b, t, samples(at), gain, wrap);
}

// A dull thud: a low sine falling in pitch with a soft knock of noise.
void thud(Buffer& b, double at, double hz, double gain, double decay, Rng& rng) {
  const size_t n = static_cast<size_t>(samples(decay * 5));
  Buffer t(n, 0.f);
  double ph = 0;
  Svf f;
  f.set(600, 0.7);
  for (size_t s = 0; s < n; ++s) {
    const double ts = static_cast<double>(s) / kRate;
    double h = hz * (0.45 + 0.55 * std::exp(-ts * 30));
    ph += h / kRate;
    double v = std::sin(2 * kPi * ph) * std::exp(-ts / decay);
    v += 0.5 * f.low(rng.bip()) * std::exp(-ts * 40);
    t[s] = static_cast<float>(soft_clip(v * 1.4));
  }
  mix_into(b, t, samples(at), gain);
}

// Levels a one-shot effect to the common loudness and clears its ends of any click.
Buffer finish(Buffer b) {
  const double len = static_cast<double>(b.size()) / kRate;
  fade_edges(b, 0.001, std::min(0.08, 0.2 * len));
  master(b, kLoudness, kCeilingDb, false);
  return b;
}

// Levels a loop to the common loudness (its seam stays as the loop made it).
Buffer finish_loop(Buffer b, double lufs = kLoudness) {
  master(b, lufs, kCeilingDb, true);
  return b;
}

// Echo for one-shots (not circular): a few darker repeats.
void echo(Buffer& b, double delay_s, double fb, int taps) {
  const size_t d = static_cast<size_t>(samples(delay_s));
  Buffer src = b;
  OnePole lp;
  lp.set(3000);
  double g = fb;
  for (int k = 1; k <= taps; ++k) {
    for (size_t s = 0; s < src.size(); ++s) src[s] = static_cast<float>(lp.low(src[s]));
    mix_into(b, src, static_cast<long>(d * k), g);
    g *= fb;
  }
}

void room(Buffer& b, double wet, double size) {
  Reverb rv(size, 0.45, 77);
  for (float& v : b) v = static_cast<float>(v + wet * rv.step(v));
}

const Adsr kBlip{0.002, 0.06, 0.0, 0.03};
const Adsr kShort{0.002, 0.05, 0.6, 0.05};

}  // namespace

// ---- pick-ups and rewards ----

Buffer fx_collect_gem() {
  Buffer b = blank(0.45);
  tone(b, 0.0, 0.05, 1318.5, 1318.5, Wave::Square, 0.35, kShort, 5000);
  tone(b, 0.05, 0.08, 1975.5, 1975.5, Wave::Square, 0.3, kShort, 5000);
  chime(b, 0.05, 1975.5, 0.5, 0.08);
  return finish(b);
}

Buffer fx_collect_air() {
  Rng rng(27);
  Buffer b = blank(0.5);
  noise(b, 0.0, 0.25, 700, 5000, 0.9, {0.04, 0.1, 0.6, 0.12}, rng, true, 1.5);
  tone(b, 0.03, 0.18, 520, 1560, Wave::Tri, 0.45, {0.01, 0.05, 0.7, 0.08});
  chime(b, 0.18, 1568, 0.3, 0.07);
  return finish(b);
}

Buffer fx_collect_heart() {
  Buffer b = blank(0.55);
  const Adsr e{0.004, 0.08, 0.5, 0.1};
  tone(b, 0.0, 0.08, 523.3, 523.3, Wave::Tri, 0.6, e);
  tone(b, 0.0, 0.08, 523.3, 523.3, Wave::Pulse25, 0.15, e, 2500);
  tone(b, 0.11, 0.16, 784.0, 784.0, Wave::Tri, 0.6, e);
  tone(b, 0.11, 0.16, 1046.5, 1046.5, Wave::Pulse25, 0.15, e, 3000);
  chime(b, 0.11, 1568, 0.2, 0.1);
  return finish(b);
}

Buffer fx_collect_artifact() {
  Buffer b = blank(1.1);
  const double notes[5] = {784.0, 987.8, 1174.7, 1568.0, 1975.5};
  for (int i = 0; i < 5; ++i) chime(b, i * 0.06, notes[i], 0.5, 0.12 + 0.03 * i);
  tone(b, 0.0, 0.35, 392, 392, Wave::Tri, 0.25, {0.02, 0.2, 0.5, 0.3});
  echo(b, 0.11, 0.35, 3);
  return finish(b);
}

Buffer fx_collect_reward() {
  Buffer b = blank(0.45);
  tone(b, 0.0, 0.04, 1568, 1568, Wave::Pulse25, 0.25, kShort, 6000);
  chime(b, 0.0, 1568, 0.45, 0.07);
  chime(b, 0.06, 2093, 0.45, 0.09);
  return finish(b);
}

// The ball's arrival at its counter: a short high chime, quick enough to repeat in a stream.
Buffer fx_arrival_chime() {
  Buffer b = blank(0.35);
  chime(b, 0.0, 2637.0, 0.45, 0.05);
  chime(b, 0.035, 3136.0, 0.35, 0.06);
  tone(b, 0.0, 0.02, 1318.5, 1318.5, Wave::Tri, 0.25, kBlip);
  return finish(b);
}

// ---- the astronaut ----

Buffer fx_low_air() {
  Buffer b = blank(0.5);
  const Adsr e{0.003, 0.02, 0.9, 0.02};
  tone(b, 0.0, 0.09, 880, 880, Wave::Square, 0.35, e, 3500);
  tone(b, 0.0, 0.09, 1760, 1760, Wave::Tri, 0.15, e);
  tone(b, 0.2, 0.09, 880, 880, Wave::Square, 0.35, e, 3500);
  tone(b, 0.2, 0.09, 1760, 1760, Wave::Tri, 0.15, e);
  return finish(b);
}

Buffer fx_shield_down() {
  Rng rng(34);
  Buffer b = blank(1.2);
  chime(b, 0.0, 1480, 0.5, 0.12, true);
  chime(b, 0.03, 1108, 0.4, 0.12, true);
  tone(b, 0.0, 0.35, 1400, 350, Wave::Tri, 0.35, {0.002, 0.1, 0.6, 0.12});
  noise(b, 0.0, 0.12, 7000, 2500, 0.35, {0.001, 0.08, 0.2, 0.08}, rng, false, 0.7, 1500);
  room(b, 0.35, 0.5);
  return finish(b);
}

Buffer fx_shield_up() {
  Buffer b = blank(1.2);
  tone(b, 0.0, 0.3, 600, 1800, Wave::Sine, 0.35, {0.05, 0.1, 0.7, 0.15});
  chime(b, 0.2, 1760, 0.45, 0.14, true);
  chime(b, 0.26, 2217, 0.35, 0.12, true);
  room(b, 0.35, 0.5);
  return finish(b);
}

// A body blow: a thud with a short knock on top, a little louder than the rest (it must be felt).
static Buffer body_hit(uint32_t seed, double hz, double decay, double knock_hz, double knock_s) {
  Rng rng(seed);
  Buffer b = blank(0.45);
  thud(b, 0.0, hz, 1.0, decay, rng);
  noise(b, 0.0, knock_s, knock_hz, knock_hz * 0.35, 0.55, {0.001, knock_s, 0.0, knock_s}, rng);
  return finish(b);
}

Buffer fx_slap() { return body_hit(330, 140, 0.07, 2500, 0.03); }

// Jetpack hiss: a soft, dark breath of noise with a slow flutter, well under the music (it plays
// for most of a run). Two low-passes take everything over about 1.5 kHz away, so it leaves the
// music's top end alone; a seamless loop that sounds right at half speed too (there is no pitched
// part to drop an octave).
Buffer fx_air_loop() {
  const double len = 2.0;
  const size_t n = static_cast<size_t>(samples(len));
  Rng rng(2200);
  Buffer raw(n), body(n), b(n);
  for (float& v : raw) v = static_cast<float>(rng.bip());
  Svf band, low1, low2;
  band.set(650, 0.8);
  low1.set(1400, 0.6);
  low2.set(1400, 0.6);
  body = raw;
  process_circular(body, [&](double x) { return band.band(x) + 0.35 * x; });
  process_circular(body, [&](double x) { return low2.low(low1.low(x)); });
  for (size_t s = 0; s < n; ++s) {
    const double t = static_cast<double>(s) / n;  // cycles of the loop
    const double flutter = 1.0 + 0.08 * std::sin(2 * kPi * 3 * t) + 0.05 * std::sin(2 * kPi * 7 * t);
    b[s] = static_cast<float>(body[s] * flutter);
  }
  return finish_loop(b, kJetpackLoudness);
}

// Geiger counter: irregular clicks, now sparse, now in bursts; circular, so it loops cleanly.
Buffer fx_geiger_loop() {
  const double len = 3.0;
  Buffer b = blank(len);
  Rng rng(4040);
  // A click: a sharp tick of band noise over a short, woody knock, so that it carries.
  Buffer click(static_cast<size_t>(samples(0.03)));
  {
    Svf f;
    f.set(3500, 1.2);
    for (size_t s = 0; s < click.size(); ++s) {
      const double ts = static_cast<double>(s) / kRate;
      click[s] = static_cast<float>(f.band(rng.bip()) * 1.5 * std::exp(-ts * 700) +
                                    0.5 * std::sin(2 * kPi * 1250 * ts) * std::exp(-ts * 140) +
                                    0.3 * std::sin(2 * kPi * 2600 * ts) * std::exp(-ts * 450));
    }
  }
  double t = 0;
  while (t < len) {
    double rate = 14.0 + 26.0 * (0.5 + 0.5 * std::sin(2 * kPi * t / len * 2.0 + 0.7));
    t += -std::log(1.0 - rng.uni() * 0.999) / rate;
    if (t >= len) break;
    mix_into(b, click, samples(t), 0.6 + 0.4 * rng.uni(), true);
  }
  return finish_loop(b);
}

// ---- the capsule, doors, habitats, launch ----

Buffer fx_capsule_descent() {
  Rng rng(31);
  Buffer b = blank(1.6);
  noise(b, 0.0, 1.2, 2500, 300, 1.0, {0.3, 0.4, 0.8, 0.35}, rng);
  tone(b, 0.0, 1.2, 110, 55, Wave::Sine, 0.5, {0.3, 0.4, 0.8, 0.35});
  tone(b, 0.0, 0.9, 1400, 500, Wave::Tri, 0.12, {0.2, 0.3, 0.5, 0.3});
  return finish(b);
}

Buffer fx_capsule_landing() {
  Rng rng(32);
  Buffer b = blank(1.3);
  noise(b, 0.0, 0.45, 1200, 3500, 0.8, {0.05, 0.2, 0.8, 0.25}, rng, true, 0.6);
  thud(b, 0.5, 90, 1.0, 0.16, rng);
  noise(b, 0.5, 0.1, 1500, 300, 0.5, {0.001, 0.15, 0.2, 0.2}, rng);
  return finish(b);
}

Buffer fx_door() {
  Rng rng(18);
  Buffer b = blank(1.0);
  noise(b, 0.0, 0.4, 5000, 2000, 0.6, {0.01, 0.1, 0.7, 0.25}, rng, false, 0.7, 900);
  tone(b, 0.05, 0.45, 180, 140, Wave::Saw, 0.18, {0.05, 0.1, 0.7, 0.1}, 700);
  thud(b, 0.55, 120, 0.8, 0.06, rng);
  tone(b, 0.55, 0.03, 900, 700, Wave::Square, 0.12, kBlip, 2000);
  return finish(b);
}

Buffer fx_hatch_chime() {
  Rng rng(16);
  Buffer b = blank(0.9);
  noise(b, 0.0, 0.15, 4000, 1500, 0.25, {0.01, 0.05, 0.5, 0.1}, rng, false, 0.7, 800);
  const Adsr e{0.004, 0.1, 0.5, 0.2};
  tone(b, 0.04, 0.1, 784, 784, Wave::Tri, 0.5, e);
  tone(b, 0.04, 0.1, 784, 784, Wave::Pulse25, 0.12, e, 3000);
  tone(b, 0.16, 0.22, 1046.5, 1046.5, Wave::Tri, 0.5, e);
  tone(b, 0.16, 0.22, 1046.5, 1046.5, Wave::Pulse25, 0.12, e, 3000);
  chime(b, 0.16, 2093, 0.2, 0.1);
  return finish(b);
}

// The service button's appearance; looping, it is the satellite's roulette ticking.
Buffer fx_service_button() {
  Buffer b = blank(0.25);
  tone(b, 0.0, 0.03, 900, 1500, Wave::Square, 0.3, kBlip, 4000);
  tone(b, 0.0, 0.05, 1200, 1800, Wave::Tri, 0.4, kBlip);
  chime(b, 0.03, 1800, 0.15, 0.03);
  fade_edges(b, 0.001, 0.05);
  return finish_loop(b);
}

// The launch building's rocket roar. The planet's music has faded when it starts, and the
// closing tune (the habitat track, F major) starts 1.7 s later, as the shuttle reaches its top
// line: a swell on the tune's dominant chord rises under the roar and crests there, so the music
// runs on through the launch.
Buffer fx_launch_engine() {
  Rng rng(19);
  Buffer roar = blank(4.5);
  noise(roar, 0.0, 3.6, 400, 1800, 1.0, {0.4, 0.5, 0.9, 0.8}, rng, false, 0.6);
  noise(roar, 0.0, 3.6, 120, 240, 0.9, {0.2, 0.5, 0.9, 0.8}, rng, false, 0.9);
  tone(roar, 0.0, 3.6, 55, 80, Wave::Saw, 0.18, {0.4, 0.5, 0.9, 0.8}, 200);
  // Crackle of the exhaust.
  for (int i = 0; i < 40; ++i) {
    double at = 0.3 + rng.uni() * 3.3;
    noise(roar, at, 0.01, 3000, 1500, 0.25, {0.001, 0.02, 0.0, 0.02}, rng);
  }
  Buffer swell = blank(4.5);
  const Adsr rise{1.55, 0.15, 0.75, 0.9};
  for (double f : {130.8, 196.0, 261.6, 329.6, 392.0})
    tone(swell, 0.0, 1.7, f, f, Wave::Saw, 0.2, rise, 1600, 4.5, 0.05);
  for (double f : {523.3, 784.0}) tone(swell, 0.15, 1.55, f, f, Wave::Tri, 0.3, rise, 0, 5.0, 0.07);
  noise(swell, 0.0, 1.65, 600, 7000, 0.35, {1.5, 0.05, 0.2, 0.4}, rng, true, 1.4);
  room(swell, 0.35, 0.6);
  master(roar, kLoudness, kCeilingDb, false);
  master(swell, kLoudness - 3.0, kCeilingDb, false);
  mix_into(roar, swell, 0, 1.0);
  return finish(roar);
}

Buffer fx_habitat_unlocked() {
  Buffer b = blank(1.6);
  const double notes[4] = {523.3, 659.3, 784.0, 1046.5};
  const Adsr e{0.004, 0.08, 0.6, 0.12};
  for (int i = 0; i < 4; ++i) {
    tone(b, i * 0.1, 0.08, notes[i], notes[i], Wave::Square, 0.18, e, 3500);
    tone(b, i * 0.1, 0.08, notes[i], notes[i], Wave::Tri, 0.35, e);
  }
  for (double f : {523.3, 659.3, 784.0, 1046.5}) tone(b, 0.42, 0.5, f, f, Wave::Tri, 0.22, {0.01, 0.3, 0.5, 0.4});
  chime(b, 0.42, 2093, 0.3, 0.2);
  room(b, 0.3, 0.5);
  return finish(b);
}

// ---- menus and space ----

Buffer fx_logo_sting() {
  Rng rng(46);
  Buffer b = blank(2.8);
  thud(b, 0.0, 70, 0.6, 0.25, rng);
  for (double f : {261.6, 392.0, 523.3, 659.3}) tone(b, 0.0, 1.4, f, f, Wave::Saw, 0.08, {0.4, 0.4, 0.7, 0.8}, 1400);
  const double notes[5] = {523.3, 659.3, 784.0, 1046.5, 1318.5};
  for (int i = 0; i < 5; ++i) chime(b, 0.25 + i * 0.09, notes[i], 0.45, 0.25);
  chime(b, 0.8, 2093, 0.35, 0.5, true);
  noise(b, 0.0, 0.9, 400, 6000, 0.15, {0.7, 0.2, 0.3, 0.5}, rng, true, 1.0);
  room(b, 0.5, 0.8);
  return finish(b);
}

Buffer fx_arrival() {
  Rng rng(38);
  Buffer b = blank(2.4);
  noise(b, 0.0, 0.6, 6000, 500, 0.7, {0.02, 0.3, 0.6, 0.5}, rng, true, 0.9);
  for (double f : {392.0, 587.3, 784.0, 987.8}) tone(b, 0.15, 0.9, f, f, Wave::Tri, 0.18, {0.3, 0.4, 0.6, 0.8}, 0, 5, 0.08);
  chime(b, 0.3, 1568, 0.3, 0.3, true);
  chime(b, 0.45, 1975.5, 0.25, 0.3, true);
  room(b, 0.45, 0.8);
  return finish(b);
}

Buffer fx_zone_choice() {
  Rng rng(42);
  Buffer b = blank(0.55);
  noise(b, 0.0, 0.2, 600, 4000, 0.5, {0.02, 0.1, 0.5, 0.12}, rng, true, 1.2);
  tone(b, 0.12, 0.08, 659.3, 987.8, Wave::Tri, 0.5, {0.004, 0.08, 0.5, 0.12});
  chime(b, 0.18, 1318.5, 0.25, 0.08);
  return finish(b);
}

Buffer fx_planet_select() {
  Buffer b = blank(0.3);
  tone(b, 0.0, 0.05, 880, 880, Wave::Tri, 0.5, kShort);
  tone(b, 0.06, 0.07, 1318.5, 1318.5, Wave::Tri, 0.5, kShort);
  tone(b, 0.06, 0.07, 1318.5, 1318.5, Wave::Pulse25, 0.12, kShort, 4000);
  return finish(b);
}

Buffer fx_wake_up() {
  Rng rng(37);
  Buffer b = blank(2.6);
  tone(b, 0.0, 1.4, 110, 440, Wave::Sine, 0.45, {0.4, 0.4, 0.6, 0.5});
  tone(b, 0.0, 1.4, 220, 880, Wave::Tri, 0.12, {0.4, 0.4, 0.5, 0.5});
  noise(b, 0.0, 1.2, 400, 2500, 0.25, {0.5, 0.3, 0.5, 0.4}, rng, true, 1.0);
  chime(b, 1.3, 1318.5, 0.35, 0.3, true);
  chime(b, 1.42, 1760, 0.3, 0.35, true);
  room(b, 0.4, 0.7);
  return finish(b);
}

Buffer fx_button_press() {
  Buffer b = blank(0.12);
  tone(b, 0.0, 0.015, 1100, 800, Wave::Square, 0.3, {0.001, 0.02, 0.0, 0.02}, 4000);
  tone(b, 0.0, 0.025, 700, 600, Wave::Tri, 0.5, {0.001, 0.03, 0.0, 0.02});
  return finish(b);
}

Buffer fx_pop() {
  Buffer b = blank(0.18);
  tone(b, 0.0, 0.06, 350, 1100, Wave::Sine, 0.8, {0.002, 0.05, 0.3, 0.04});
  tone(b, 0.0, 0.05, 700, 2200, Wave::Tri, 0.15, kBlip);
  return finish(b);
}

Buffer fx_wheel_open() {
  Rng rng(910);
  Buffer b = blank(1.2);
  noise(b, 0.0, 0.3, 500, 5000, 0.4, {0.05, 0.1, 0.5, 0.15}, rng, true, 1.2);
  const double notes[4] = {659.3, 830.6, 987.8, 1318.5};
  for (int i = 0; i < 4; ++i) chime(b, 0.2 + i * 0.07, notes[i], 0.4, 0.15);
  tone(b, 0.2, 0.4, 329.6, 329.6, Wave::Tri, 0.25, {0.02, 0.2, 0.5, 0.3});
  room(b, 0.3, 0.5);
  return finish(b);
}

// The wheel's ratchet, ten clicks a second, looping.
Buffer fx_wheel_turn_loop() {
  Rng rng(911);
  const double len = 0.8;
  Buffer b = blank(len);
  for (int i = 0; i < 8; ++i) {
    tone(b, i * 0.1, 0.008, 2400, 1600, Wave::Square, 0.25, {0.001, 0.01, 0.0, 0.01}, 5000, 0, 0, true);
    tone(b, i * 0.1, 0.02, 650, 520, Wave::Tri, 0.45, {0.001, 0.02, 0.0, 0.02}, 0, 0, 0, true);
  }
  return finish_loop(b);
}

// The points screen's count-up: quick alternating dings, looping.
Buffer fx_ding_loop() {
  const double len = 0.48;
  Buffer b = blank(len);
  for (int i = 0; i < 6; ++i) chime(b, i * 0.08, i % 2 ? 2093.0 : 1760.0, 0.5, 0.02, false, true);
  return finish_loop(b);
}

Buffer fx_pod_drop() {
  Rng rng(2692);
  Buffer b = blank(1.7);
  tone(b, 0.0, 1.2, 1800, 300, Wave::Tri, 0.35, {0.05, 0.3, 0.8, 0.3});
  noise(b, 0.0, 1.2, 4000, 400, 0.7, {0.1, 0.4, 0.7, 0.35}, rng, true, 0.7);
  return finish(b);
}

Buffer fx_fanfare() {
  Rng rng(77);
  Buffer b = blank(2.8);
  // Two pickups and a held major chord, brassy, with a sparkle on top.
  const Adsr stab{0.02, 0.08, 0.7, 0.08};
  const Adsr held{0.03, 0.3, 0.8, 0.7};
  auto brass = [&](double at, double dur, double f, double g, const Adsr& e) {
    tone(b, at, dur, f, f, Wave::Saw, g, e, 2600, 5.5, 0.1);
    tone(b, at, dur, f * 1.004, f * 1.004, Wave::Saw, g, e, 2600, 5.0, 0.1);
  };
  brass(0.0, 0.1, 392.0, 0.2, stab);
  brass(0.0, 0.1, 523.3, 0.15, stab);
  brass(0.16, 0.1, 392.0, 0.2, stab);
  brass(0.16, 0.1, 523.3, 0.15, stab);
  for (double f : {523.3, 659.3, 784.0}) brass(0.32, 1.2, f, 0.16, held);
  brass(0.32, 1.2, 1046.5, 0.1, held);
  thud(b, 0.32, 80, 0.5, 0.2, rng);
  for (int i = 0; i < 6; ++i) chime(b, 0.35 + i * 0.08, 1046.5 * std::pow(2.0, (i % 3) * 4 / 12.0 + i / 3), 0.25, 0.2);
  noise(b, 0.32, 1.2, 6000, 6000, 0.06, {0.05, 0.5, 0.4, 0.6}, rng, false, 0.7, 4000);
  room(b, 0.4, 0.7);
  return finish(b);
}

// ---- hazards and the fight ----

Buffer fx_fight_start() {
  Rng rng(20);
  Buffer b = blank(1.2);
  for (double f : {220.0, 261.6, 329.6}) {
    tone(b, 0.0, 0.12, f * 2, f * 2, Wave::Saw, 0.14, {0.005, 0.05, 0.8, 0.05}, 3000);
    tone(b, 0.18, 0.5, f * 1.4142, f, Wave::Saw, 0.16, {0.005, 0.2, 0.7, 0.3}, 2200);
  }
  thud(b, 0.18, 90, 0.7, 0.15, rng);
  noise(b, 0.18, 0.15, 5000, 800, 0.35, {0.001, 0.15, 0.2, 0.15}, rng);
  room(b, 0.3, 0.5);
  return finish(b);
}

Buffer fx_fight_hit() { return body_hit(22, 160, 0.05, 1800, 0.04); }

Buffer fx_fight_defeat() {
  Rng rng(36);
  Buffer b = blank(1.0);
  tone(b, 0.0, 0.45, 900, 110, Wave::Square, 0.3, {0.002, 0.2, 0.6, 0.2}, 2500);
  noise(b, 0.0, 0.4, 4000, 400, 0.7, {0.002, 0.3, 0.4, 0.25}, rng);
  thud(b, 0.0, 110, 0.7, 0.12, rng);
  return finish(b);
}

Buffer fx_icicle() {
  Rng rng(24);
  Buffer b = blank(1.1);
  noise(b, 0.0, 0.15, 9000, 3000, 0.5, {0.001, 0.12, 0.2, 0.15}, rng, false, 0.7, 2000);
  for (int i = 0; i < 9; ++i) chime(b, rng.uni() * 0.3, 1800 + rng.uni() * 2200, 0.18 + 0.1 * rng.uni(), 0.06 + 0.05 * rng.uni(), true);
  thud(b, 0.0, 200, 0.25, 0.03, rng);
  return finish(b);
}

Buffer fx_fish_volley() {
  Rng rng(25);
  Buffer b = blank(0.7);
  for (int i = 0; i < 8; ++i) {
    double at = i * 0.022;
    tone(b, at, 0.12, 1400 - i * 40, 380, Wave::Sine, 0.3, {0.002, 0.1, 0.3, 0.08});
  }
  for (int i = 0; i < 6; ++i)
    tone(b, 0.05 + rng.uni() * 0.35, 0.03, 500 + rng.uni() * 400, 1300 + rng.uni() * 600, Wave::Sine, 0.15, kBlip);
  return finish(b);
}

Buffer fx_enemy_vanish() {
  Rng rng(33);
  Buffer b = blank(0.8);
  noise(b, 0.0, 0.35, 600, 6000, 0.6, {0.25, 0.05, 0.3, 0.15}, rng, true, 1.0);
  tone(b, 0.0, 0.45, 300, 1400, Wave::Tri, 0.35, {0.3, 0.05, 0.3, 0.1});
  chime(b, 0.32, 1760, 0.25, 0.1, true);
  return finish(b);
}

// ---- the satellite ----

// Its floating hum: two close tones beating, a slow wobble and a faint beacon. Every component
// makes whole cycles in the loop, so the loop point is seamless.
Buffer fx_satellite_float_loop() {
  const double len = 2.0;
  Buffer b = blank(len);
  const size_t n = b.size();
  for (size_t s = 0; s < n; ++s) {
    const double t = static_cast<double>(s) / kRate;
    const double wob = 1.0 + 0.3 * std::sin(2 * kPi * 1.0 * t);
    double v = std::sin(2 * kPi * 220.0 * t) + 0.8 * std::sin(2 * kPi * 221.0 * t) +
               0.25 * osc_tri(330.0 * t) + 0.15 * std::sin(2 * kPi * 440.5 * t);
    b[s] = static_cast<float>(v * wob * 0.3);
  }
  chime(b, 0.2, 1760, 0.25, 0.05, false, true);
  chime(b, 1.2, 1318.5, 0.2, 0.05, false, true);
  return finish_loop(b);
}

Buffer fx_satellite_grant() {
  Buffer b = blank(1.1);
  const double notes[5] = {392.0, 523.3, 659.3, 784.0, 1046.5};
  const Adsr e{0.003, 0.06, 0.6, 0.1};
  for (int i = 0; i < 5; ++i) {
    tone(b, i * 0.07, 0.06, notes[i], notes[i] * 1.02, Wave::Square, 0.2, e, 3500);
    tone(b, i * 0.07, 0.06, notes[i] * 2, notes[i] * 2, Wave::Tri, 0.2, e);
  }
  chime(b, 0.35, 2093, 0.35, 0.18);
  room(b, 0.3, 0.5);
  return finish(b);
}

}  // namespace synth
