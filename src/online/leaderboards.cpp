/*
 * Draws a top-ten window fed by whichever score back-ends are switched on, and posts the player's
 * record from a separate button instance. Alarms pace the work: the window creates its close
 * button, then asks for the board, and replies arrive later through on_http or the two hosted
 * callbacks. Drawing decides between rows and spinner and leaves the result in refresh_active,
 * which the button reads before it accepts a press. After a post the button resets the window's
 * board and, by way of the window's load alarm, has it fetched again.
 */
#include "online/leaderboards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "campaign/hooks.h"
#include "campaign/hub_menu.h"
#include "campaign/points_screen.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/buttons.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "online/score_protocol.h"

namespace game {

RT_REGISTER_OBJECT(leaderboards);
RT_REGISTER_OBJECT(button_subscore);

namespace {

constexpr int kRows = 10;
constexpr size_t kNameShown = 15;       // characters of a name on the board
constexpr double kDepthFallback = -600; // in front of the space room's screens
constexpr int kGrey = 0x515151;         // RGB(81, 81, 81), the panel
constexpr double kSpinStep = 2;         // degrees a frame, clockwise

// The assets are kept by name and turned into ids with get() at each use; art() builds the one
// shared set on its first call.
struct BoardArt {
  SpriteAsset window{"spr_window_leaderboards"};
  SpriteAsset square{"spr_leader_square"};
  SpriteAsset spinner{"spr_refresh"};
  SpriteAsset submit{"spr_button_subscore"};
  SpriteAsset coin{"spr_coin_sml"};
  SpriteAsset badge{"spr_planet_select_new"};
  FontAsset title{"font_jls_30"};
  FontAsset name{"font_jls_24"};
  FontAsset small{"font_arial_12B"};
  FontAsset record{"font_roboto26"};
};
BoardArt& art() {
  static BoardArt a;
  return a;
}

// A score of a row as the server sent it (whole digits), 0 for a missing one.
double row_score(const std::string& digits) {
  return digits.empty() ? 0 : std::strtod(digits.c_str(), nullptr);
}

// The record as the score server takes it: plain digits, at most 15 of them.
std::string record_text(double record) {
  // With 15 digits the ceiling is 999999999999999, which a double still holds exactly. Fractions
  // are dropped and negatives become 0, so 1234.9 gives "1234"; the %.0f format keeps large values
  // free of an exponent.
  const double most = std::pow(10.0, score_protocol::kScoreMaxDigits) - 1;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(std::min(std::max(record, 0.0), most)));
  return buf;
}

// Leaves its font and alignment set. draw_footer relies on this when it measures the string just
// drawn, and on_draw puts the alignment back at the end.
void text_at(double x, double y, const std::string& s, int font, int color, rt::HAlign h,
             rt::VAlign v) {
  rt::draw_set_font(font);
  rt::draw_set_halign(h);
  rt::draw_set_valign(v);
  rt::draw_text_color(x, y, s, color, 1);
}

// Asks each back-end that is switched on, while draw_board shows only the first of them.
void load_board(leaderboards& self) {
  if (global.leaderb_webboardActive == 1) get_webboard(self);
  if (global.leaderb_NimboActive == 1) {
    // These callbacks get no window pointer and write to the globals, so an answer that comes
    // after the window has closed still has somewhere to go.
    BackendClient& backend = outside_services().backend;
    backend.player_fetch();
    backend.leaderboard_load(kBackendBoardId, kBackendScopeAllTime, onComplete_Leaderboard,
                             onError_Leaderboard);
  }
  if (global.leaderb_tavikActive == 1) {
    // Back to the spinner until on_http accepts the list requested on the next line.
    self.tavik_board_show = 0;
    gsGet_List(self, kRows);
  }
}

// The text of a hosted back end's entry field, a number shown as its digits.
std::string entry_text(const rt::ValueMap& m, const char* key) {
  // A field may arrive as text or as a number, and both are accepted; a missing one gives an empty
  // string here and 0 in entry_number.
  const auto it = m.find(key);
  if (it == m.end()) return {};
  return it->second.is_text ? it->second.text : rt::real_to_text(it->second.number);
}
double entry_number(const rt::ValueMap& m, const char* key) {
  const auto it = m.find(key);
  if (it == m.end()) return 0;
  return it->second.is_text ? std::strtod(it->second.text.c_str(), nullptr) : it->second.number;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing.

leaderboards* leaderboards_open(double x, double y, double depth) {
  return rt::instance_create_depth<leaderboards>(x, y, depth);  // holds pop_window_active
}

// A smaller depth lies in front, so one less than the screen's own depth puts the window just
// above it. The points screen is tried first and only counts once the run is past
// status_in_building; with neither screen found the fixed fallback applies.
leaderboards* leaderboard_win() {
  double depth = kDepthFallback;
  const points_screen* ps = rt::find<points_screen>();
  const planet_menu* menu = rt::find<planet_menu>();
  const bool run_over = hooks::run_status().status_gameplay > status_in_building;
  if (rt::room_name() == "room_planet" && ps && run_over)
    depth = ps->depth - 1;
  else if (rt::room_name() == "room_planet" && menu)
    depth = menu->depth - 1;
  return leaderboards_open(global.gui_w / 2, global.gui_h / 2 - 241, depth);
}

// The submit button is an instance of its own, created by the window's on_create, so destroying
// the window alone would leave it on the screen.
void leaderboards_close_win() {
  rt::instance_destroy_all<leaderboards>();
  rt::instance_destroy_all<button_subscore>();
}

// The hook returns nothing, so the lambda drops the window pointer.
RT_BIND_HOOK(hooks::open_leaderboards,
             [](double x, double y, double depth) { leaderboards_open(x, y, depth); });
RT_BIND_HOOK(hooks::close_leaderboards, leaderboards_close_win);

// ---------------------------------------------------------------------------------------------
// The board views of the back-ends.

void leaderboards_init(leaderboards& self) {
  if (global.leaderb_tavikActive == 1) self.tavik_board_show = 0;
  if (global.leaderb_webboardActive == 1) getscore_create(self);
  if (global.leaderb_NimboActive == 1) {
    // "--" in player[0] is also the loading mark that draw_board tests, so changing this text
    // means changing it there too.
    for (std::string& p : global.player) p = "--";
    for (double& s : global.scores) s = 0;
  }
}

void getscore_create(leaderboards& self) {
  // Rows run from 1 to 10 to match the board numbers; slot 0 of the 11 is unused.
  for (int k = 1; k <= kRows; ++k) {
    self.webboard_player[k] = "---";
    self.webboard_score[k] = 0;
  }
  self.webboard_text.clear();
}

void get_webboard(leaderboards& self) {
  const WebboardSettings s = webboard_settings();
  // Without an address nothing is sent, and the rows stay at "---".
  if (s.address.empty()) return;
  // The id is kept because on_http is handed replies to other requests as well; listen_webboard
  // compares against it.
  self.webboard_request = rt::http_post_string(
      s.address + "/handle_score.php?tagid=" + url_encode(s.tagid) + "&getscore=10", "");
}

void update_webboard(const std::string& name, double score) {
  const WebboardSettings s = webboard_settings();
  if (s.address.empty()) return;
  // The name is cleaned before the empty test, so one that cleaning leaves with nothing also gets
  // the default name.
  std::string n = score_name_clean(name);
  if (n.empty()) n = std::string(score_protocol::kDefaultName) + rt::real_to_text(global.playerID);
  rt::http_post_string(s.address + "/handle_score.php?tagid=" + url_encode(s.tagid) +
                           "&player=" + url_encode(n) + "&score=" + url_encode(record_text(score)),
                       "");
}

void listen_webboard(leaderboards& self, const rt::HttpReply& r) {
  // A negative id means that no top ten has been asked for yet.
  if (self.webboard_request < 0 || r.id != self.webboard_request) return;
  // The rows are read as our own server's are: only a completed, well-formed reply.
  ScoreBoardCaller rows;
  // The temporary caller takes on the reply's id, so the shared reader treats the reply as the
  // answer to its own request. Using a temporary keeps the window's name_list for our own server's
  // board.
  rows.list = r.id;
  if (!gsGet_List_Result(rows, r, kRows)) return;
  self.webboard_text = r.result;
  for (int k = 1; k <= kRows; ++k) {
    // Names and scores alternate in the list: row 3 has its name at index 4 and its score at index
    // 5.
    const std::string& name = rows.name_list[2 * (k - 1)];
    self.webboard_player[k] = name.empty() ? "---" : name;
    self.webboard_score[k] = row_score(rows.name_list[2 * (k - 1) + 1]);
  }
}

void onComplete_Leaderboard(const std::vector<rt::ValueMap>& entries) {
  for (int k = 0; k < kRows; ++k) {
    // Missing entries become an empty name and 0. An empty answer therefore still overwrites the
    // "--" in player[0] and ends the spinner.
    const bool have = k < static_cast<int>(entries.size());
    global.player[k] = have ? entry_text(entries[k], "playerName") : std::string();
    global.scores[k] = have ? entry_number(entries[k], "value") : 0;
  }
}

// Replacing "--" ends the spinner, so the message shows in the first row, cut by draw_rows to its
// first 15 characters, "Error Recoverin". The other rows keep what the reset gave them.
void onError_Leaderboard() { global.player[0] = "Error Recovering Leaderboard"; }

// ---------------------------------------------------------------------------------------------
// leaderboards

void leaderboards::reflect(rt::Fields& f) {
  LEADERBOARDS_FIELDS(RT_REFLECT)
  reflect_score_board(f);
}

void leaderboards::on_create() {
  sprite_index = art().window.get();
  image_speed = 0;
  color_yellow = rt::make_color_rgb(255, 186, 0);
  // 1-5.
  alarm[lb_alarm_close_button] = 7;
  loading_angle = 360;
  set_pop_window(1);
  refresh_active = 0;
  // Must come before the first draw: global.player and global.scores outlive the window and could
  // still hold the rows of an earlier visit.
  leaderboards_init(*this);
  bounce(*this, 1);
  // One depth in front of the window; its place is taken from the GUI size, not from the window's
  // x and y.
  rt::instance_create_depth<button_subscore>(global.gui_w / 2 - 349, 391, depth - 1);
}

void leaderboards::on_end_step() {
  // The screen under the window takes no input while it is open, also once a name window
  // opened from it has closed (held again before the next frame's steps).
  set_pop_window(1);
}

// Counted from creation, the close button comes after 7 frames and the first load after 37. The
// submit button also sets lb_alarm_load, so a reload takes the same path as the first load.
void leaderboards::on_alarm(int n) {
  if (n == lb_alarm_close_button) {
    if (auto* close = rt::instance_create_depth<button_11>(x + 326, y + 5, depth - 1))
      close->btn_id = btn_close_leaderboards;
    set_pop_window(1);
    alarm[lb_alarm_load] = 30;
  } else if (n == lb_alarm_load) {
    load_board(*this);
  }
}

void leaderboards::on_http(const rt::HttpReply& r) {
  // Both readers may see the same reply; each one picks out the answer to its own request. A reply
  // that fails the checks changes no rows, and our server's board stays on the spinner.
  if (global.leaderb_webboardActive == 1) listen_webboard(*this, r);
  // Only a completed, well-formed top list answering our own request is a board.
  if (global.leaderb_tavikActive == 1 && gsGet_List_Result(*this, r, kRows)) tavik_board_show = 1;
}

void leaderboards::on_draw() {
  // 1-3. The black screen, the window, its title and the panel.
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);
  text_at(x, y + 13, text_line(0, 2), art().title.get(), rt::c_black, rt::fa_center, rt::fa_top);
  rt::draw_set_color(kGrey);
  rt::draw_rectangle(x + 30, y + 110, x + 393, y + 430, false);
  // 4-5.
  refresh_active = 1;
  // refresh_active has just been set to 1, and draw_spinner may put it back to 0 during this call.
  // Setting it after the call would let Submit work while the board is still loading.
  draw_board();
  draw_footer();
  rt::draw_set_color(rt::c_white);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}

// Shows the first back-end switched on, in the same order as post() uses, so a score goes to the
// board the player is looking at.
void leaderboards::draw_board() {
  if (global.leaderb_tavikActive == 1) {
    // The size test guards the indexing below, which reads 20 strings for ten rows.
    if (tavik_board_show != 1 || name_list.size() < 2 * kRows) return draw_spinner();
    std::string names[11];
    double values[11] = {};
    for (int k = 1; k <= kRows; ++k) {
      names[k] = name_list[2 * (k - 1)];
      values[k] = row_score(name_list[2 * (k - 1) + 1]);
    }
    return draw_rows(names, values, true);
  }
  if (global.leaderb_NimboActive == 1) {
    // Still the mark from leaderboards_init, so no answer has come in yet.
    if (global.player[0] == "--") return draw_spinner();
    std::string names[11];
    double values[11] = {};
    for (int k = 1; k <= kRows; ++k) {
      // The globals count from 0 and draw_rows from 1, hence the shift.
      names[k] = global.player[k - 1];
      values[k] = global.scores[k - 1];
    }
    return draw_rows(names, values, false);
  }
  // This board has no loading state: its "---" rows are drawn until the reply fills them, and
  // refresh_active stays 1.
  if (global.leaderb_webboardActive == 1) draw_rows(webboard_player, webboard_score, false);
}

void leaderboards::draw_rows(const std::string (&names)[11], const double (&values)[11],
                             bool trim) {
  BoardArt& a = art();
  for (int k = 1; k <= kRows; ++k) {
    // Two columns of five, the second 400 px to the right. Row 7 lands at x = gui_w / 2 + 70 and y
    // = 155 + 46 * 1 = 201.
    const double rx = global.gui_w / 2 - 330 + (k > 5 ? 400 : 0);
    const double ry = 155 + 46 * ((k - 1) % 5);
    rt::draw_sprite(a.square.get(), 0, rx, ry);
    text_at(rx, ry, std::to_string(k), a.small.get(), rt::c_white, rt::fa_center, rt::fa_middle);
    // Trimming comes before the cut, so padding around a name does not use up its 15 characters.
    // The cut counts UTF-8 characters, so none is split in the middle.
    const std::string name = rt::utf8_prefix(trim ? trim_string(names[k]) : names[k], kNameShown);
    text_at(rx + 33, ry, name, a.name.get(), rt::c_white, rt::fa_left, rt::fa_middle);
    text_at(rx + 283, ry, format_number_comma(values[k]), a.small.get(), color_yellow,
            rt::fa_right, rt::fa_middle);
  }
}

void leaderboards::draw_spinner() {
  // Takes back the 1 set by on_draw, which keeps Submit from reacting to a press.
  refresh_active = 0;
  rt::draw_sprite_ext(art().spinner.get(), 0, global.gui_w / 2, global.gui_h / 2 - 20, 1, 1,
                      loading_angle, rt::c_white, 1);
  loading_angle -= kSpinStep;
  // The angle falls from 360 in steps of 2 and jumps back to 360 on reaching 0, one turn in 180
  // draws.
  if (loading_angle <= 0) loading_angle += 360;
}

void leaderboards::draw_footer() {
  BoardArt& a = art();
  const settings* s = rt::find<settings>();
  const double fx = global.gui_w / 2 - 137, fy = 404;
  const std::string label = text_line(5, 1);
  text_at(fx, fy, label, a.name.get(), rt::c_white, rt::fa_left, rt::fa_top);
  // string_width measures in the current font, so this must follow the text_at that set the
  // label's font. The same holds for the record's width below.
  const double nx = fx + rt::string_width(label) + 5, ny = fy - 2;
  const std::string record = format_number_comma(s ? s->max_points : 0);
  text_at(nx, ny, record, a.record.get(), color_yellow, rt::fa_left, rt::fa_top);
  // The coin's top-left corner 5 px after the number and 8 px lower, whatever its origin.
  const int coin = a.coin.get();
  const double cx = nx + rt::string_width(record) + 5, cy = ny + 8;
  rt::draw_sprite(coin, 0, cx + rt::sprite_get_xoffset(coin), cy + rt::sprite_get_yoffset(coin));
  if (s && s->max_points_new == 1) rt::draw_sprite(a.badge.get(), 0, cx + 66, cy + 8);
}

// ---------------------------------------------------------------------------------------------
// button_subscore

void button_subscore::reflect(rt::Fields& f) { reflect_score_board(f); }

// The sprite holds one frame per language; on_step picks the frame again, so a change of language
// shows at once.
void button_subscore::on_create() {
  sprite_index = art().submit.get();
  image_speed = 0;
  image_index = language_now();
}

void button_subscore::on_step() {
  image_index = language_now();
  const leaderboards* w = rt::find<leaderboards>();
  settings* s = rt::find<settings>();
  // refresh_active is the value left by the window's last draw, so a press counts only if a board
  // was on the screen.
  if (!w || !s || w->refresh_active != 1 || check_click(*this) != 1) return;
  if (s->player_name.empty()) {
    // No name yet: the name window, and nothing sent; the next press posts once it is saved.
    if (global.player_name_pop == 0) {
      hooks::open_name_entry(global.gui_w / 2, 30, 0);
      global.player_name_pop = 1;
      s->pop_window_active = 1;
    }
    return;
  }
  alarm[subscore_alarm_post] = 1;
}

void button_subscore::on_alarm(int n) {
  if (n == subscore_alarm_post) {
    post();
  } else if (n == subscore_alarm_reload) {
    // Sets the window's own alarm, so load_board runs on the window and its replies are matched
    // there. The window is looked up again because a second has passed since the post.
    if (leaderboards* w = rt::find<leaderboards>()) w->alarm[lb_alarm_load] = 1;
  }
}

void button_subscore::post() {
  settings* s = rt::find<settings>();
  if (!s) return;
  // Only one back-end gets the score, the first switched on. Our server and the score-board
  // service take it as the digits of record_text, the hosted back end as the plain number.
  if (global.leaderb_tavikActive == 1)
    gsInsert_Record_S(*this, s->player_name, record_text(s->max_points), global.playerID);
  else if (global.leaderb_NimboActive == 1)
    outside_services().backend.leaderboard_post(kBackendBoardId, s->max_points, s->player_name);
  else if (global.leaderb_webboardActive == 1)
    update_webboard(s->player_name, s->max_points);
  // 1. Back to the spinner until the list is in again (so one press sends one score).
  if (leaderboards* w = rt::find<leaderboards>()) leaderboards_init(*w);
  // 2. The record counts as submitted, answered or not.
  s->max_points_new = 0;
  // The flag is cleared in memory above and in the file here, so the badge does not come back at
  // the next start.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", "max_points_new", 0);
  ini_close_protect();
  // 3. The board again in 1 s.
  alarm[subscore_alarm_reload] = rt::kRoomSpeed;
}

RT_REGISTER_SCRIPT_CALL("leaderboard_win", leaderboard_win);

}  // namespace game
