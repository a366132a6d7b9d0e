// The leaderboards window `leaderboards`: the top ten of a score board, the player's own best
// score with its new-record badge, and the submit button `button_subscore` that posts that best
// score. Opened from the planet hub menu and the ship menu in orbit; it holds pop_window_active
// while it is open, also after a name window opened from it has closed.
//
// Three score back-ends can stand behind it, each switched on at start-up: our own score server
// (leaderb_tavikActive, on; online/score_board.h), the hosted back end's leaderboard
// (leaderb_NimboActive, off) and the hosted score-board service (leaderb_webboardActive, off).
// The first one switched on, in that order, is the board shown and the one a submit posts to.
//
// Its life: the pop-in; 7 frames later the close button (button_11 with btn_id 2); 30 frames
// after that the load. Until a board arrives the spinner turns and Submit does nothing. A submit
// posts, goes back to the spinner, clears the new-record flag (also in the save file) and loads
// again 1 s later, whether or not the post was answered.
#pragma once

#include <string>
#include <vector>

#include "online/score_board.h"
#include "platform/rt.h"

namespace game {

#define LEADERBOARDS_FIELDS(F)                                                               \
  F(int, refresh_active, , 0) /* a board is drawn (recomputed by every draw); Submit needs it */ \
  F(int, tavik_board_show, , 0) /* our server's top list has arrived */                      \
  F(std::string, webboard_player, [11], {}) /* the hosted service's rows 1..10 ("---") */     \
  F(double, webboard_score, [11], {})                                                        \
  F(std::string, webboard_text, , {}) /* the hosted service's last reply */                  \
  F(int, webboard_request, , -1) /* the id of the hosted service's pending top ten */        \
  F(double, loading_angle, , 360) /* the spinner's angle */                                  \
  F(int, color_yellow, , 0)

struct leaderboards : rt::Object<leaderboards>, ScoreBoardCaller {
  LEADERBOARDS_FIELDS(RT_MEMBER)
  void reflect(rt::Fields& f) override;

  void on_create() override;
  void on_end_step() override;
  void on_alarm(int n) override;
  void on_http(const rt::HttpReply& r) override;
  void on_draw() override;

 private:
  void draw_board();
  void draw_rows(const std::string (&names)[11], const double (&values)[11], bool trim);
  void draw_spinner();
  void draw_footer();
};

// Timers of the window and of its submit button.
enum LeaderboardsAlarm {
  lb_alarm_load = 0,         // the board is asked for
  lb_alarm_close_button = 1  // the close button appears
};
enum SubscoreAlarm {
  subscore_alarm_post = 0,   // the post, the frame after the press
  subscore_alarm_reload = 1  // the window loads again, 1 s after the post
};

#define BUTTON_SUBSCORE_FIELDS(F) F(int, post_pending, , 0) /* a press waits for its post */

struct button_subscore : rt::Object<button_subscore>, ScoreBoardCaller {
  BUTTON_SUBSCORE_FIELDS(RT_MEMBER)
  void reflect(rt::Fields& f) override;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;

 private:
  void post();
};

// Opens the window centred on x with its top at y, at that depth, and holds pop_window_active.
leaderboards* leaderboards_open(double x, double y, double depth);
// The window as the menus open it: at (gui_w / 2, gui_h / 2 - 241), just in front of the points
// screen after a run, else of the hub menu (in the planet room).
leaderboards* leaderboard_win();
// Destroys every leaderboards window and submit button (the close button's part).
void leaderboards_close_win();

// The board view of every back-end switched on, reset on the caller: our server's board hidden,
// the hosted service's rows emptied, the hosted back end's rows loading ("--" and 0).
void leaderboards_init(leaderboards& self);
// The hosted service's rows "---" and 0, and its kept reply emptied.
void getscore_create(leaderboards& self);
// The hosted service's top ten (POST, empty body, tagid and getscore=10), and a submit to it
// (tagid, player and score; an empty name becomes "KelmarDoe" and the player id). The submit's
// reply is not read.
void get_webboard(leaderboards& self);
void update_webboard(const std::string& name, double score);
// The hosted service's reply listener: a reply to the caller's own request, completed with
// HTTP 200 and well formed (rows of name,score), fills its ten rows.
void listen_webboard(leaderboards& self, const rt::HttpReply& r);
// The hosted back end's callbacks: at most ten entries ("playerName", "value") into the globals
// player[] and scores[]; a failed load puts "Error Recovering Leaderboard" in player[0].
void onComplete_Leaderboard(const std::vector<rt::ValueMap>& entries);
void onError_Leaderboard();

// The hosted back end's board and its scope.
constexpr const char* kBackendBoardId = "high-score-01";
constexpr int kBackendScopeAllTime = 0;

}  // namespace game
