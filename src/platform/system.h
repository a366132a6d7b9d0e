// System facts, clocks and random numbers. Everything here can be set by tests and scenarios.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

enum OsType {
  os_unknown = -1, os_windows = 0, os_macosx = 1, os_linux = 2, os_android = 3, os_ios = 4,
  os_winphone = 5, os_win8native = 6
};
OsType os_type();
void set_os_type(OsType t);
bool os_browser();  // true inside a web browser
void set_os_browser(bool b);
bool is_headless();

// Milliseconds since the process started (or as a test drives it).
double current_time();
// A test or the headless backend can drive the clock: when driven it advances only by
// clock_advance and by the loop (1000/60 ms a frame).
void clock_set_driven(bool driven);
void clock_advance(double ms);
// The whole game waits (the hit-stop of a hit or a pick-up): the loop runs no step for that many
// milliseconds of wall time, without blocking the thread; a driven clock just moves on by ms.
void game_sleep(double ms);
// Local date and time for log stamps.
struct DateTime { int year, month, day, hour, minute, second; };
DateTime date_current();

// One seedable generator. randomize() reseeds from the seed source: the clock, unless a
// test set a fixed source, in which case it gives a repeatable sequence of seeds.
void random_set_seed(uint64_t seed);
uint64_t random_get_seed();
void randomize();
void set_seed_source(uint64_t source);  // scenarios' "seed N"
double random(double n);                     // [0, n)
double random_range(double a, double b);     // [a, b)
int irandom(int n);                          // 0..n inclusive
int irandom_range(int a, int b);             // a..b inclusive
template <class T, class... Ts>
T choose(T first, Ts... rest) {
  T items[] = {first, static_cast<T>(rest)...};
  return items[irandom(static_cast<int>(sizeof...(rest)))];
}

// Outside links (recorded; opened by the host in the system's browser, never when headless).
void url_open(const std::string& url);
const std::string& last_url_opened();

}  // namespace rt
