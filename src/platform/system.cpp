// System facts, the millisecond clock, the random generator and outside links.
#include "platform/system.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/core_internal.h"

namespace rt {
namespace {

OsType g_os = os_linux;
bool g_browser = false;
bool g_headless = false;

const auto g_epoch = std::chrono::steady_clock::now();
// The driven clock counts in ticks of 2^-24 ms, so that every reading is an exact double and
// the difference of two readings is exact too (a 50 ms sleep reads as 50, 60 frames as 1000).
constexpr double kTicksPerMs = 16777216.0;
bool g_driven = false;
int64_t g_driven_ticks = 0;    // advanced by clock_advance and game_sleep
uint64_t g_driven_frames = 0;  // frames of the loop, each 1000/60 ms
double g_hold_until = 0;       // real clock: the game's steps wait until then

double real_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_epoch)
      .count();
}

// The generator: xoshiro256** seeded through splitmix64.
uint64_t splitmix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Generator {
  uint64_t s[4] = {};
  uint64_t seed = 0;
  void set(uint64_t sd) {
    seed = sd;
    uint64_t m = sd;
    for (auto& v : s) v = splitmix(m);
  }
  uint64_t next() {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
};

Generator& gen() {
  static Generator g = [] {
    Generator x;
    x.set(0);
    return x;
  }();
  return g;
}

bool g_seed_source_set = false;
uint64_t g_seed_source = 0;

std::string g_last_url;

}  // namespace

OsType os_type() { return g_os; }
void set_os_type(OsType t) { g_os = t; }
bool os_browser() { return g_browser; }
void set_os_browser(bool b) { g_browser = b; }
bool is_headless() { return g_headless; }
void set_headless(bool on) { g_headless = on; }

double current_time() {
  if (!g_driven) return real_ms();
  const int64_t per_second = static_cast<int64_t>(1000 * kTicksPerMs);
  const int64_t frame_ticks =
      (static_cast<int64_t>(g_driven_frames) * per_second + kRoomSpeed / 2) / kRoomSpeed;
  return static_cast<double>(frame_ticks + g_driven_ticks) / kTicksPerMs;
}

void clock_set_driven(bool driven) {
  if (driven != g_driven) {
    g_driven_ticks = 0;
    g_driven_frames = 0;
  }
  g_driven = driven;
}
bool clock_driven() { return g_driven; }
void clock_frame_tick() {
  if (g_driven) ++g_driven_frames;
}

void clock_advance(double ms) {
  if (g_driven && ms > 0 && ms < 1e9) g_driven_ticks += std::llround(ms * kTicksPerMs);
}

void game_sleep(double ms) {
  if (!(ms > 0)) return;
  if (g_driven) {
    clock_advance(ms);
    return;
  }
  // Nothing blocks the thread (a browser would freeze): the loop runs no step until then.
  if (ms > 1e9) ms = 1e9;
  g_hold_until = std::max(g_hold_until, real_ms() + ms);
}

bool clock_holding() { return !g_driven && real_ms() < g_hold_until; }
void clock_hold_reset() { g_hold_until = 0; }

DateTime date_current() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void random_set_seed(uint64_t seed) { gen().set(seed); }
uint64_t random_get_seed() { return gen().seed; }

void randomize() {
  uint64_t seed;
  if (g_seed_source_set) {
    seed = splitmix(g_seed_source);  // a repeatable sequence of seeds
  } else {
    std::random_device rd;
    seed = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  gen().set(seed);
}

void set_seed_source(uint64_t source) {
  g_seed_source_set = true;
  g_seed_source = source;
  gen().set(source);
}

double random(double n) { return gen().unit() * n; }
double random_range(double a, double b) { return a + gen().unit() * (b - a); }

int irandom(int n) {
  if (n < 0) return -irandom(-n);
  return static_cast<int>(std::floor(gen().unit() * (static_cast<double>(n) + 1)));
}

int irandom_range(int a, int b) {
  if (a > b) std::swap(a, b);
  return a + irandom(b - a);
}

void url_open(const std::string& url) {
  g_last_url = url;
  if (g_headless || url.empty()) return;
  host().url_open(url);
}

const std::string& last_url_opened() { return g_last_url; }
void url_reset() { g_last_url.clear(); }

}  // namespace rt
