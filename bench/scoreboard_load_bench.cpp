// Load on the score server: 200 clients at once, each submitting records and listing the top ten
// in turn for 30 s (KELMAR_LOAD_SECONDS changes the time) against one kelmar_scoreboard on
// loopback, started with its default options. Reports requests a second, the p50 and p99
// latency of a request, and, after the server has stopped, whether every record the server
// accepted is in its database: `lost` counts players whose stored best is not the best score
// the server accepted for them (it must be 0).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "launch.h"
#include "score_protocol.h"

namespace {

constexpr int kClients = 200;
constexpr int kPlayersPerClient = 25;
using Clock = std::chrono::steady_clock;

size_t collect(char* p, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(p, size * n);
  return size * n;
}

struct ClientResult {
  std::vector<uint32_t> latency_us;
  std::map<long long, long long> best;  // encoded player id -> best accepted score
  long long errors = 0;                 // failed requests and replies other than 200
  long long wrong = 0;                  // 200 replies that say something else than expected
  long long accepted = 0;
};

// One client: its own connection, its own players; submit and list in turn until `until`.
void client(int c, const std::string& base, long long multiplier, Clock::time_point until,
            ClientResult& out) {
  CURL* e = curl_easy_init();
  std::string body;
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
  std::mt19937_64 rng(static_cast<uint64_t>(c) * 7919 + 1);
  auto get = [&](const std::string& query) {
    body.clear();
    curl_easy_setopt(e, CURLOPT_URL, (base + query).c_str());
    const auto t0 = Clock::now();
    const CURLcode rc = curl_easy_perform(e);
    out.latency_us.push_back(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count()));
    long status = 0;
    if (rc == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) ++out.errors;
    return status;
  };
  while (Clock::now() < until) {
    const int k = static_cast<int>(rng() % kPlayersPerClient);
    const long long id = (static_cast<long long>(c) * kPlayersPerClient + k + 1) * multiplier;
    const long long score = static_cast<long long>(rng() % 1000000000000LL);
    const std::string q = std::string("f=si&n=Load%20") + std::to_string(c) + "-" +
                          std::to_string(k) + "&s=" + std::to_string(score) +
                          "&u=" + std::to_string(id);
    if (get(q) == 200) {
      ++out.accepted;
      long long& b = out.best[id];
      b = std::max(b, score);
      if (body != std::to_string(b)) ++out.wrong;
    }
    if (get("f=tr&l=10&rand=" + std::to_string(rng() % 1000000)) == 200 &&
        std::count(body.begin(), body.end(), '|') > 9)
      ++out.wrong;
  }
  curl_easy_cleanup(e);
}

// Players whose stored best differs from the best the server accepted for them.
long long lost_records(const std::string& db_file, const std::vector<ClientResult>& results) {
  std::map<long long, long long> stored;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT player_id, score FROM scores", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW)
    stored[sqlite3_column_int64(s, 0)] = sqlite3_column_int64(s, 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
  long long lost = 0;
  for (const ClientResult& r : results)
    for (const auto& [id, best] : r.best) {
      auto it = stored.find(id);
      if (it == stored.end() || it->second != best) ++lost;
    }
  return lost;
}

void BM_ScoreServerLoad(benchmark::State& state) {
  const char* env = std::getenv("KELMAR_LOAD_SECONDS");
  const double seconds = env ? std::atof(env) : 30;
  const long long multiplier = KELMAR_SCORE_ID_MULTIPLIER;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (auto _ : state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kelmar_load_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      state.SkipWithError("no temporary folder");
      return;
    }
    const std::string db = tmpl + "/scores.db";
    scoreboard::Launched server;
    std::string why;
    if (!server.start(KELMAR_SCOREBOARD_BIN, db, {}, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    const std::string base = server.address() + score_protocol::kPath + "?";
    std::vector<ClientResult> results(kClients);
    std::vector<std::thread> threads;
    const auto t0 = Clock::now();
    const auto until = t0 + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    for (int c = 0; c < kClients; ++c)
      threads.emplace_back(client, c, base, multiplier, until, std::ref(results[c]));
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    server.stop();

    std::vector<uint32_t> all;
    long long errors = 0, wrong = 0, accepted = 0, players = 0;
    for (const ClientResult& r : results) {
      all.insert(all.end(), r.latency_us.begin(), r.latency_us.end());
      errors += r.errors;
      wrong += r.wrong;
      accepted += r.accepted;
      players += static_cast<long long>(r.best.size());
    }
    std::sort(all.begin(), all.end());
    auto pct = [&](double p) {
      return all.empty() ? 0.0 : all[static_cast<size_t>(p * (all.size() - 1))] / 1000.0;
    };
    const long long lost = lost_records(db, results);
    state.counters["clients"] = kClients;
    state.counters["requests"] = static_cast<double>(all.size());
    state.counters["req_per_s"] = static_cast<double>(all.size()) / elapsed;
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = all.empty() ? 0.0 : all.back() / 1000.0;
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["wrong_replies"] = static_cast<double>(wrong);
    state.counters["accepted_records"] = static_cast<double>(accepted);
    state.counters["players"] = static_cast<double>(players);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["server_exit"] = server.exit_status();
    std::filesystem::remove_all(tmpl);
    if (lost != 0) state.SkipWithError("accepted records are missing from the database");
  }
  curl_global_cleanup();
}

BENCHMARK(BM_ScoreServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
