// The real score server for tests: kelmar_scoreboard started on a free loopback port with a
// fresh database, a blocking raw HTTP request to it, and a caller object of the game's client
// that keeps every reply it is given.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "launch.h"
#include "online/score_board.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace score_test {

// The server process on a fresh database in a temporary folder; the test fails when it does not
// come up.
class ServerProcess {
 public:
  ServerProcess();
  ~ServerProcess();
  bool start(const std::vector<std::string>& extra = {});
  void stop() { proc_.stop(); }
  bool running() const { return proc_.running(); }
  const std::string& address() const { return proc_.address(); }
  int exit_status() const { return proc_.exit_status(); }
  std::string db_file() const { return dir_ + "/scores.db"; }

 private:
  std::string dir_;
  scoreboard::Launched proc_;
};

struct RawReply {
  long status = 0;  // HTTP status; 0 when the request failed
  std::string body;
};
// A blocking request (GET, or POST with `body`) to address + path_and_query, as given.
RawReply raw_request(const std::string& url, bool post = false, const std::string& body = "");
// GET address + the protocol's path + "?" + query.
RawReply raw_query(const ServerProcess& s, const std::string& query);

// A caller of the game's score-board client: every reply it is given, and the boards it took.
struct score_probe : rt::Object<score_probe>, game::ScoreBoardCaller {
  std::vector<rt::HttpReply> replies;
  int boards = 0;  // replies gsGet_List_Result(10) took
  void on_http(const rt::HttpReply& r) override;
};

// Runs game frames (with real pauses, for the real network) until the probe holds a reply with
// this id; false after `seconds`.
bool pump_until_reply(kt::Game& g, score_probe& p, int id, double seconds = 10);
// The reply with this id (fails the test when there is none).
rt::HttpReply reply_of(const score_probe& p, int id);

// The game headless in the planet room, its client pointed at `address`, and a probe.
score_probe& start_game_with_board(kt::Game& g, const std::string& address);
// Points the game's client at `address` (the settings file is read at every request).
void point_board_at(kt::Game& g, const std::string& address);
// The game at the planet hub menu of a return visit to the planet (its first start runs the
// landing; a start after it shows the menu).
void start_at_planet_hub(kt::Game& g);

// Top-list replies of misbehaving servers, and the good one they are checked against.
struct CannedReply {
  const char* what;
  int status;
  std::string body;
  bool board;  // a board to show
};
const std::vector<CannedReply>& canned_top_lists();

// Runs game frames (with real pauses, for the real network) until `done` holds; false after
// `seconds`.
bool pump_until(kt::Game& g, const std::function<bool()>& done, double seconds = 10);

// A server of our own that answers every request (GET or POST) with one canned reply, and keeps
// each request's method and target as sent ("POST /handle_score.php?tagid=...").
class CannedServer {
 public:
  CannedServer(int status, std::string body) {
    auto answer = [this, status, body](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req.method + " " + req.target);
      }
      res.status = status;
      res.set_content(body, "text/plain");
    };
    srv_.Get(".*", answer);
    srv_.Post(".*", answer);
    srv_.set_keep_alive_max_count(1);  // no connection outlives its request
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
  }
  ~CannedServer() {
    srv_.stop();
    thread_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server srv_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace score_test
