/*
 * Reads go through a pool of read-only connections and writes through one writer connection under
 * write_lock_, all on one SQLite table. A read borrows a connection with a Lease, takes a cached
 * statement from it, binds and steps it, and the end of the Lease puts the connection back. Writes
 * stamp the row with next_reached_, a rising counter that breaks ties between equal scores. The
 * constructor opens the writer first, because it creates the file and the table that the readers
 * need.
 */
#include "store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace scoreboard {

namespace {

// The order of the top list: best score first, then whoever reached it first.
constexpr const char* kTop =
    "SELECT name, score FROM scores ORDER BY score DESC, reached ASC, player_id ASC LIMIT ?1";
// Must sort exactly as kTop does: replace turns a rank into this offset, so another order would
// pick another player's row.
constexpr const char* kAt =
    "SELECT player_id FROM scores ORDER BY score DESC, reached ASC, player_id ASC "
    "LIMIT 1 OFFSET ?1";
constexpr const char* kLowest = "SELECT MIN(score) FROM scores";
constexpr const char* kHighest = "SELECT MAX(score) FROM scores";
constexpr const char* kBest = "SELECT score FROM scores WHERE player_id = ?1";
constexpr const char* kPlace = "SELECT score, reached FROM scores WHERE player_id = ?1";
// Counts the rows that come before the given one in kTop's order. With rows 900 (reached 3), 900
// (reached 5) and 700, the second one has 1 row ahead of it.
constexpr const char* kAhead =
    "SELECT COUNT(*) FROM scores WHERE score > ?1 OR (score = ?1 AND (reached < ?2 OR "
    "(reached = ?2 AND player_id < ?3)))";
constexpr const char* kCount = "SELECT COUNT(*) FROM scores";
constexpr const char* kMaxReached = "SELECT COALESCE(MAX(reached), 0) FROM scores";
// The right-hand sides see the row as it was before the update, so both the CASE and the MAX
// compare with the old score. With 500 stored at reached 7, a new 500 keeps the 7, a new 600 takes
// the new stamp, and a 400 changes just the name.
constexpr const char* kUpsert =
    "INSERT INTO scores (player_id, name, score, reached) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (player_id) DO UPDATE SET name = excluded.name, "
    "reached = CASE WHEN excluded.score > score THEN excluded.reached ELSE reached END, "
    "score = MAX(score, excluded.score)";
constexpr const char* kSet =
    "UPDATE scores SET name = ?2, score = ?3, reached = ?4 WHERE player_id = ?1";

[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Runs a statement that yields at most one row; the value of its first column when there is one
// that is not NULL.
// The statement is reset afterwards, so that it holds no read transaction open.
std::optional<int64_t> one_value(Connection& c, sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  std::optional<int64_t> v;
  // MIN and MAX over an empty table still yield one row, holding NULL; without the type check it
  // would read as a score of 0.
  if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) v = sqlite3_column_int64(s, 0);
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(c.db(), "query");
  return v;
}

void run(Connection& c, sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) fail(c.db(), "write");
}

void bind_text(sqlite3_stmt* s, int i, const std::string& t) {
  sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

}  // namespace

Connection::Connection(const std::string& path, bool writer) {
  // NOMUTEX leaves the connection without a lock of its own, so one thread at a time may use it;
  // write_lock_ and the Lease see to that.
  const int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle to close, and the destructor does not run when the
    // constructor throws. The message is copied first because it belongs to the handle.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path + ": " + msg);
  }
  sqlite3_busy_timeout(db_, 5000);
}

Connection::~Connection() {
  for (auto& s : statements_) sqlite3_finalize(s.second);
  sqlite3_close(db_);
}

sqlite3_stmt* Connection::statement(const char* sql) {
  // Compares pointers, not text, so callers pass the constants above; the pointer is kept and must
  // outlive the connection.
  for (auto& s : statements_)
    if (s.first == sql) {
      sqlite3_reset(s.second);
      sqlite3_clear_bindings(s.second);
      return s.second;
    }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
    fail(db_, "prepare");
  statements_.emplace_back(sql, st);
  return st;
}

void Connection::exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "error";
    sqlite3_free(err);
    throw std::runtime_error(msg);
  }
}

// A reader connection borrowed from the pool for one query.
class Store::Lease {
 public:
  // Blocks while every reader is out. Taking a second lease while holding one could wait forever
  // with a pool of one.
  explicit Lease(Store& s) : store_(s), c_(s.take_reader()) {}
  ~Lease() { store_.give_back(std::move(c_)); }
  Connection& operator*() { return *c_; }

 private:
  Store& store_;
  std::unique_ptr<Connection> c_;
};

Store::Store(const std::string& path, int readers) : path_(path) {
  writer_ = std::make_unique<Connection>(path, true);
  writer_->exec("PRAGMA journal_mode = WAL");
  writer_->exec("PRAGMA synchronous = NORMAL");
  writer_->exec(
      "CREATE TABLE IF NOT EXISTS scores ("
      " player_id INTEGER PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " score INTEGER NOT NULL CHECK (score >= 0),"
      " reached INTEGER NOT NULL)");
  // SQLite ends each index entry with the rowid, here player_id, so this index serves the full
  // three-key order.
  writer_->exec("CREATE INDEX IF NOT EXISTS scores_order ON scores (score DESC, reached ASC)");
  // Continues after the largest stored stamp: 41 gives 42, and an empty table gives 1.
  next_reached_ = one_value(*writer_, writer_->statement(kMaxReached)).value_or(0) + 1;
  // Keeps at least one reader, since take_reader would otherwise wait forever.
  for (int i = 0; i < (readers < 1 ? 1 : readers); ++i)
    readers_.push_back(std::make_unique<Connection>(path, false));
}

Store::~Store() {
  readers_.clear();
  writer_.reset();  // the last connection to close checkpoints the WAL into the database
}

std::unique_ptr<Connection> Store::take_reader() {
  std::unique_lock<std::mutex> lock(readers_lock_);
  reader_free_.wait(lock, [this] { return !readers_.empty(); });
  std::unique_ptr<Connection> c = std::move(readers_.back());
  readers_.pop_back();
  return c;
}

void Store::give_back(std::unique_ptr<Connection> c) {
  {
    std::lock_guard<std::mutex> lock(readers_lock_);
    readers_.push_back(std::move(c));
  }
  reader_free_.notify_one();
}

std::vector<Row> Store::top(int count) {
  Lease lease(*this);
  Connection& c = *lease;
  sqlite3_stmt* s = c.statement(kTop);
  sqlite3_bind_int(s, 1, count);
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(s, 0);
    rows.push_back(Row{name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int64(s, 1)});
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) fail(c.db(), "top list");
  return rows;
}

std::optional<int64_t> Store::lowest() {
  Lease lease(*this);
  return one_value(*lease, (*lease).statement(kLowest));
}

std::optional<int64_t> Store::highest() {
  Lease lease(*this);
  return one_value(*lease, (*lease).statement(kHighest));
}

std::optional<int64_t> Store::best_of(int64_t player_id) {
  Lease lease(*this);
  sqlite3_stmt* s = (*lease).statement(kBest);
  sqlite3_bind_int64(s, 1, player_id);
  return one_value(*lease, s);
}

int64_t Store::rank_of(int64_t player_id) {
  Lease lease(*this);
  Connection& c = *lease;
  // One read transaction, so that the place and the count see the same board.
  c.exec("BEGIN");
  // Commits on each way out, a throw included. Declared after the lease, it is destroyed before
  // it, so the connection returns to the pool with no transaction open.
  struct End {
    Connection& c;
    ~End() { sqlite3_exec(c.db(), "COMMIT", nullptr, nullptr, nullptr); }
  } end{c};
  sqlite3_stmt* p = c.statement(kPlace);
  sqlite3_bind_int64(p, 1, player_id);
  const int rc = sqlite3_step(p);
  if (rc == SQLITE_DONE) return 0;
  if (rc != SQLITE_ROW) fail(c.db(), "rank");
  const int64_t score = sqlite3_column_int64(p, 0), reached = sqlite3_column_int64(p, 1);
  sqlite3_reset(p);
  sqlite3_stmt* a = c.statement(kAhead);
  sqlite3_bind_int64(a, 1, score);
  sqlite3_bind_int64(a, 2, reached);
  sqlite3_bind_int64(a, 3, player_id);
  return one_value(c, a).value_or(0) + 1;
}

int64_t Store::row_count() {
  Lease lease(*this);
  return one_value(*lease, (*lease).statement(kCount)).value_or(0);
}

bool Store::has(int64_t player_id) { return best_of(player_id).has_value(); }

int64_t Store::insert(int64_t player_id, const std::string& name, int64_t score) {
  std::lock_guard<std::mutex> lock(write_lock_);
  Connection& c = *writer_;
  sqlite3_stmt* s = c.statement(kUpsert);
  sqlite3_bind_int64(s, 1, player_id);
  bind_text(s, 2, name);
  sqlite3_bind_int64(s, 3, score);
  // The stamp is used up even when the score does not improve; gaps do no harm because only the
  // order counts.
  sqlite3_bind_int64(s, 4, next_reached_++);
  run(c, s);
  sqlite3_stmt* b = c.statement(kBest);
  sqlite3_bind_int64(b, 1, player_id);
  return one_value(c, b).value_or(score);
}

bool Store::replace(int64_t rank, int64_t player_id, const std::string& name, int64_t score) {
  std::lock_guard<std::mutex> lock(write_lock_);
  Connection& c = *writer_;
  sqlite3_stmt* at = c.statement(kAt);
  // Rank 1 is offset 0, and a rank past the last row finds no owner and gives false. The lock
  // spans this check and the update, so no other write of this Store can shift the ranks in
  // between.
  sqlite3_bind_int64(at, 1, rank - 1);
  const std::optional<int64_t> owner = one_value(c, at);
  if (!owner || *owner != player_id) return false;
  sqlite3_stmt* s = c.statement(kSet);
  sqlite3_bind_int64(s, 1, player_id);
  bind_text(s, 2, name);
  sqlite3_bind_int64(s, 3, score);
  sqlite3_bind_int64(s, 4, next_reached_++);
  run(c, s);
  return true;
}

}  // namespace scoreboard
