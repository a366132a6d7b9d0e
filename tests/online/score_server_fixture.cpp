/*
 * Starts and stops the real server process, sends raw requests through libcurl, and drives the
 * headless game until replies reach a probe object. A server's address is needed first, because it
 * goes into the raw URLs and into the config file written by point_board_at. The pump functions
 * alternate game steps with short sleeps; replies arriving through on_http pile up in the probe,
 * where pump_until_reply and reply_of find them by request id.
 */
#include "campaign/tutorial.h"
#include "online/score_server_fixture.h"

#include <curl/curl.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "online/score_protocol.h"

namespace score_test {

ServerProcess::ServerProcess() {
  char tmpl[] = "/tmp/kelmar_scores_XXXXXX";
  // mkdtemp fills in the X's in place, so the path must be a writable array. On failure dir_ stays
  // empty and the destructor has no folder to remove.
  if (mkdtemp(tmpl)) dir_ = tmpl;
}

ServerProcess::~ServerProcess() {
  // The process goes first, since its database lies in the folder removed next.
  proc_.stop();
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

bool ServerProcess::start(const std::vector<std::string>& extra) {
  std::string why;
  if (proc_.start(KELMAR_SCOREBOARD_BIN, db_file(), extra, why)) return true;
  ADD_FAILURE() << why;
  return false;
}

namespace {
size_t collect(char* p, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(p, size * n);
  return size * n;
}
}  // namespace

RawReply raw_request(const std::string& url, bool post, const std::string& body) {
  RawReply r;
  CURL* e = curl_easy_init();
  if (!e) return r;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r.body);
  if (post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must live until the transfer ends. The
    // explicit size lets it hold NUL bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  }
  // A failed transfer leaves the status at 0; a 404 or 500 still counts as a completed one and is
  // reported as it is.
  if (curl_easy_perform(e) == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(e);
  return r;
}

RawReply raw_query(const ServerProcess& s, const std::string& query) {
  return raw_request(s.address() + score_protocol::kPath + "?" + query);
}

void score_probe::on_http(const rt::HttpReply& r) {
  replies.push_back(r);
  if (game::gsGet_List_Result(*this, r, 10)) ++boards;
}
RT_REGISTER_OBJECT(score_probe);

void start_at_planet_hub(kt::Game& g) {
  g.seed(3);
  game::tutorial_switch(0);  // a player past the tutorial
  g.start_room("room_planet");
  // A failed ASSERT returns from this helper only; the calling test runs on.
  ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
  rt::room_restart();
  g.step(2);
  ASSERT_EQ(g.count("planet_menu"), 1);
}

const std::vector<CannedReply>& canned_top_lists() {
  // The reply of raw bytes starts with a NUL, so it needs its length of 7 to keep from ending up
  // empty.
  static const std::vector<CannedReply> replies = {
      {"a good board (the control)", 200, "Ann,300|Bob,200", true},
      {"HTTP 500 with a board-like body", 500, "Ann,300", false},
      {"HTTP 500 with an error page", 500, "<h1>Internal Server Error</h1>", false},
      {"HTTP 404", 404, "Not Found", false},
      {"HTML with 200", 200, "<html><body>It works!</body></html>", false},
      {"bytes with 200", 200, std::string("\x00\x9f\xff,\x01|\x02", 7), false},
      {"rows without scores", 200, "Ann|Bob|Cy", false},
  };
  return replies;
}

bool pump_until(kt::Game& g, const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    g.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last look, so a condition met by the final step still counts.
  return done();
}

bool pump_until_reply(kt::Game& g, score_probe& p, int id, double seconds) {
  return pump_until(
      g,
      [&] {
        for (const rt::HttpReply& r : p.replies)
          if (r.id == id) return true;
        return false;
      },
      seconds);
}

rt::HttpReply reply_of(const score_probe& p, int id) {
  for (const rt::HttpReply& r : p.replies)
    if (r.id == id) return r;
  // This marks the test failed without ending it, so the caller goes on with a default reply.
  ADD_FAILURE() << "no reply " << id;
  return rt::HttpReply{};
}

void point_board_at(kt::Game& g, const std::string& address) {
  g.write_file(game::kScoreBoardConfigFile,
               "[scoreboard]\naddress=\"" + address + "\"\nmultiplier=" +
                   std::to_string(static_cast<long long>(game::score_board_default_multiplier())) +
                   "\n");
}

score_probe& start_game_with_board(kt::Game& g, const std::string& address) {
  point_board_at(g, address);
  game::tutorial_switch(0);  // a player past the tutorial
  g.start_room("room_planet");
  g.step(3);
  return *rt::instance_create<score_probe>(0, 0);
}

}  // namespace score_test
