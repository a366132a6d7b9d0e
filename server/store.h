// The score board's records in SQLite: one row per player id with the player's best score.
// WAL journal; one writer connection behind a lock and a pool of reader connections, so lists
// are served while a record is written. Every statement is prepared with bound parameters.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace scoreboard {

struct Row {
  std::string name;
  int64_t score = 0;
};

// One SQLite connection with its prepared statements.
class Connection {
 public:
  Connection(const std::string& path, bool writer);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  sqlite3* db() const { return db_; }
  // The statement for this SQL text, prepared once and reset before it is handed out.
  sqlite3_stmt* statement(const char* sql);
  void exec(const char* sql);

 private:
  sqlite3* db_ = nullptr;
  std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
};

class Store {
 public:
  // Opens (creating when needed) the database file; throws std::runtime_error on failure.
  Store(const std::string& path, int readers);
  ~Store();

  std::vector<Row> top(int count);
  std::optional<int64_t> lowest();
  std::optional<int64_t> highest();
  std::optional<int64_t> best_of(int64_t player_id);
  int64_t rank_of(int64_t player_id);  // 1-based in the top list's order; 0 when unranked
  int64_t row_count();
  bool has(int64_t player_id);
  // Keeps the better of the stored and the new score and takes the new name; returns the
  // player's best score afterwards.
  int64_t insert(int64_t player_id, const std::string& name, int64_t score);
  // Sets name and score of the row at `rank` when that row is the player's; false otherwise.
  bool replace(int64_t rank, int64_t player_id, const std::string& name, int64_t score);

 private:
  class Lease;
  std::unique_ptr<Connection> take_reader();
  void give_back(std::unique_ptr<Connection> c);

  std::string path_;
  std::mutex write_lock_;
  std::unique_ptr<Connection> writer_;
  int64_t next_reached_ = 1;  // the order in which scores were reached (ties rank the earlier)
  std::mutex readers_lock_;
  std::condition_variable reader_free_;
  std::vector<std::unique_ptr<Connection>> readers_;
};

}  // namespace scoreboard
