// The real score server for tests: kelmar_scoreboard started on a free loopback port with a
// fresh database, a blocking raw HTTP request to it, and a caller object of the game's client
// that keeps every reply it is given.
#pragma once

#include <gtest/gtest.h>

#include <string>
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

}  // namespace score_test
