// The INI store and the save file on large files:
//   - parsing an INI text of N keys and looking up a profile's worth of keys in it (the cost
//     grows with N, not with N squared);
//   - the runtime's store opened on a file of 100,000 keys, with the profile's reads;
//   - the save file at its size bound (1 MiB wrapped) opened, read as the profile reads it and
//     closed, as every room start does.
// Run: build/bench/save_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frame/save_file.h"
#include "platform/storage.h"
#include "temp_storage.h"

namespace {

const char* const kSections[] = {"settings", "progression", "upgrades"};

// N keys spread over the three sections, as "key_<i>=<i>" lines.
std::string ini_of(long keys) {
  std::string s;
  for (int sec = 0; sec < 3; ++sec) {
    s += std::string("[") + kSections[sec] + "]\n";
    for (long k = sec; k < keys; k += 3) s += "key_" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  }
  return s;
}

// About as many reads as a profile load makes, spread over the file.
double read_profile_worth(const rt::IniDoc& d, long keys) {
  double sum = 0;
  for (long r = 0; r < 110; ++r) {
    const long k = r * (keys / 110);
    sum += d.read_real(kSections[k % 3], "key_" + std::to_string(k), 0);
  }
  return sum;
}

void BM_IniParseAndLookUp(benchmark::State& state) {
  const long keys = state.range(0);
  const std::string text = ini_of(keys);
  for (auto _ : state) {
    rt::IniDoc d;
    d.parse(text);
    benchmark::DoNotOptimize(read_profile_worth(d, keys));
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniParseAndLookUp)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IniFileOf100kKeysOpenReadClose(benchmark::State& state) {
  bench::TempStorage folder;
  const long keys = 100000;
  rt::file_write_atomic("big.ini", ini_of(keys));
  for (auto _ : state) {
    rt::ini_open("big.ini");
    double sum = 0;
    for (long r = 0; r < 110; ++r) {
      const long k = r * (keys / 110);
      sum += rt::ini_read_real(kSections[k % 3], "key_" + std::to_string(k), 0);
    }
    benchmark::DoNotOptimize(sum);
    rt::ini_close();
  }
}
BENCHMARK(BM_IniFileOf100kKeysOpenReadClose)->Unit(benchmark::kMillisecond);

void BM_SaveFileAtItsBoundOpenReadClose(benchmark::State& state) {
  bench::TempStorage folder;
  // Keys until the wrapped file nears the bound (every byte of the text takes two).
  std::string plain;
  long keys = 0;
  for (int sec = 0; sec < 3; ++sec) {
    plain += std::string("[") + kSections[sec] + "]\r\n";
    for (; game::save_wrap("").size() + 2 * plain.size() < (sec + 1) * game::kSaveFileMaxBytes / 3 - 64;
         ++keys)
      plain += "key_" + std::to_string(keys) + "=" + std::to_string(keys) + "\r\n";
  }
  const std::string wrapped = game::save_wrap(plain);
  rt::file_write_atomic(game::kSaveFileName, wrapped);
  for (auto _ : state) {
    game::ini_open_protect(game::kSaveFileName);
    double sum = 0;
    for (long r = 0; r < 110; ++r)
      sum += rt::ini_read_real(kSections[r % 3], "key_" + std::to_string(r * (keys / 110)), 0);
    benchmark::DoNotOptimize(sum);
    game::ini_close_protect();
  }
  state.counters["keys"] = static_cast<double>(keys);
  state.counters["bytes"] = static_cast<double>(wrapped.size());
}
BENCHMARK(BM_SaveFileAtItsBoundOpenReadClose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
