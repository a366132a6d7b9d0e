/*
 * Runs an on-screen keyboard whose keys slide sideways as a ring, and the free functions through
 * which a host uses it. A host's text goes into the controller's mailbox, and the controller's
 * step copies it to the open board; the board's step turns the pointer into drags, taps and action
 * keys and edits its own copy of the text. The host polls spinpad_is_clicked and reads that copy
 * back. A drag stays apart in board_slide_count until the release adds it to key_x, so drawing and
 * wrapping must add it themselves meanwhile.
 */
#include "options/spinpad_board.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"

namespace game {

RT_REGISTER_OBJECT(spinpad_ctrl);
RT_REGISTER_OBJECT(spinpad_board);

namespace {

// The action keys by their place in the row, left to right.
enum ActionKey { act_none = -1, act_set = 0, act_shift = 1, act_space = 2, act_delete = 3, act_enter = 4 };

const int kBorderColor = rt::make_color_rgb(64, 64, 64);

struct SpinpadArt {
  SpriteAsset space{"spr_btn_space"};
  SpriteAsset del{"spr_btn_delete"};
  SpriteAsset enter{"spr_btn_enter"};
  SpriteAsset shift{"spr_btn_shift"};
  SpriteAsset set{"spr_btn_keyset"};  // frame 0 while letters show, 1 while signs show
  FontAsset font{"font_jls_37"};
  FontAsset debug{"font_arial_12B"};
};
SpinpadArt& art() {
  static SpinpadArt a;
  return a;
}

// The room's one controller, made when a room has none (hosts may open the carousel anywhere).
spinpad_ctrl* controller() {
  if (spinpad_ctrl* c = rt::find<spinpad_ctrl>()) return c;
  return rt::instance_create<spinpad_ctrl>(0, 0);
}

// Gives null while the keyboard is closed, so the readers below answer with an empty text or 0
// instead of using an old board id.
spinpad_board* open_board() {
  spinpad_ctrl* c = rt::find<spinpad_ctrl>();
  if (!c || c->spinpad_active != 1) return nullptr;
  return static_cast<spinpad_board*>(rt::instance_by_id(c->spinpad_instance));
}

// Reads a host's text and kind by their field names (the name window, the avatar window ...).
struct HostFields : rt::Fields {
  std::string typed;
  double kind = 0;
  bool has_text = false, has_kind = false;
  void num(const char* n, double& v) override {
    if (std::string(n) == "keyboard_type") {
      kind = v;
      has_kind = true;
    }
  }
  // The other field types are ignored: a host that declared keyboard_type as an int would leave
  // has_kind false, and spinpad_close would then store nothing.
  void num(const char*, int&) override {}
  void num(const char*, bool&) override {}
  void text(const char* n, std::string& v) override {
    if (std::string(n) == "temporary_text") {
      typed = v;
      has_text = true;
    }
  }
  void nums(const char*, double*, int) override {}
  void nums2(const char*, double*, int, int) override {}
  void texts(const char*, std::string*, int) override {}
  void texts2(const char*, std::string*, int, int) override {}
};

}  // namespace

// Any value but spinpad_signs gives the letters. Each letter key holds both cases in one string,
// "aA", from which key_char takes one character.
const std::vector<std::string>& spinpad_key_set(double set) {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> v;
    for (char c = 'a'; c <= 'z'; ++c) v.push_back(std::string(1, c) + static_cast<char>(c - 'a' + 'A'));
    return v;
  }();
  static const std::vector<std::string> signs = {
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "@", "\\#", "$", "%", "&",
      "*", "(", ")", "-", "\\", "!", ";", ":", "'", "\"", "?", "/", ",", "."};
  return set == spinpad_signs ? signs : letters;
}

// ---- the controller ----

void spinpad_ctrl::on_step() {
  // The text waits here until a board is open, so a host may set it before spinpad_load, as
  // text_entry_open does. Empty means nothing is waiting, so an empty text cannot be delivered
  // this way.
  if (spinpad_active != 1 || spinpad_acu_string_temp.empty()) return;
  if (auto* b = static_cast<spinpad_board*>(rt::instance_by_id(spinpad_instance)))
    b->spinpad_acu_string = spinpad_acu_string_temp;
  spinpad_acu_string_temp.clear();
}

// ---- the host's operations ----

void spinpad_load() {
  spinpad_ctrl* c = controller();
  if (!c) return;
  c->spinpad_active = 1;
  if (auto* b = rt::instance_create_depth<spinpad_board>(0, 0, c->spinpad_board_depth))
    c->spinpad_instance = b->id();
}

void spinpad_set_acu_string(const std::string& text) {
  if (spinpad_ctrl* c = controller()) c->spinpad_acu_string_temp = text;
}

std::string spinpad_get_acu_string() {
  const spinpad_board* b = open_board();
  return b ? b->spinpad_acu_string : std::string();
}

// Reports the keys that concern the text: a typed key, delete and space, but not shift, the set
// toggle or enter. The flags last one board step, so a host has to ask every step.
int spinpad_is_clicked() {
  const spinpad_board* b = open_board();
  if (!b) return 0;
  return b->key_selected == 1 || b->key_delete_selected == 1 || b->key_space_selected == 1 ? 1 : 0;
}

void spinpad_close() {
  global.virtual_keyboard_active = 0;
  settings* s = rt::find<settings>();
  if (s) s->keyboard_system = keyboard_none;
  // The host's own text (cut to its limit), not the board's.
  if (rt::Instance* host = s ? rt::instance_by_id(static_cast<rt::InstId>(s->keyboard_parent)) : nullptr) {
    HostFields f;
    host->reflect(f);
    // Both fields must have been found, since the text cannot be stored without knowing which kind
    // it is.
    if (f.has_text && f.has_kind) keyb_text_save(static_cast<int>(f.kind), f.typed);
  }
  if (spinpad_ctrl* c = rt::find<spinpad_ctrl>()) {
    // The id is looked up before the controller forgets it; from then on open_board finds nothing.
    rt::instance_destroy(rt::instance_by_id(c->spinpad_instance));
    c->spinpad_active = 0;
    c->spinpad_instance = rt::noone;
  }
}

// ---- the board ----

void spinpad_board::reflect(rt::Fields& f) {
  SPINPAD_BOARD_FIELDS(RT_REFLECT)
  f.nums("key_x", key_x.data(), static_cast<int>(key_x.size()));
}

void spinpad_board::on_create() {
  const double w = rt::room_width();
  // In a room 960 wide the keys are 96 wide, the centre is 480 and board_size is 1060; the numbers
  // in the comments below use this room.
  key_w = std::floor(w / 10);
  board_center_h = w / 2;
  board_size = w + 100;
  key_cap_type = spinpad_lower;
  spinpad_keys(spinpad_letters);
  spinpad_startpos();
  key_action_open = 1;
}

// Leaves every key at x 0, so spinpad_startpos must follow before the ring is used. The border
// indices name the two ends of the row: with 26 letters key 13 is the right end and key 14 the
// left end.
void spinpad_board::spinpad_keys(double set) {
  key_char_1 = set;
  key_string = spinpad_key_set(set);
  key_count = static_cast<double>(key_string.size());
  key_x.assign(key_string.size(), 0);
  key_border_right = std::floor(key_count / 2);
  key_border_left = std::floor(key_count / 2) + 1;
}

void spinpad_board::spinpad_startpos() {
  const int n = static_cast<int>(key_count);
  // The first half runs right from the centre and the rest fills in from the left, so the ring is
  // closed around key 0. With a pitch of 99, key 0 stands at 480, key 13 at 1767, key 14 at -708
  // and key 25 at 381.
  for (int i = 0; i < n; ++i)
    key_x[i] = i <= n / 2 ? board_center_h + i * (key_w + key_separation)
                          : board_center_h - (n - i) * (key_w + key_separation);
}

// Moves at most one key a call from one end of the row to the other. The limits are tested on the
// shown position, with the uncommitted drag s added, but the new place is reckoned from committed
// positions, so s is not counted twice. The left end's index always follows the right end's,
// modulo the key count; both must step together.
void spinpad_board::spinpad_move_key(double s) {
  const int n = static_cast<int>(key_count);
  if (n == 0) return;
  const int r = static_cast<int>(key_border_right), l = static_cast<int>(key_border_left);
  const double step = key_w + key_separation;
  // The limits are 1202 on the right and -242 on the left. on_draw skips centres above 1104 or
  // below -144, so a key is already out of sight when it jumps.
  if (key_x[r] + s > board_center_h + 2 * key_w + board_size / 2) {
    key_x[r] = key_x[l] - step;
    key_border_right = r == 0 ? n - 1 : r - 1;
    key_border_left = l == 0 ? n - 1 : l - 1;
  } else if (key_x[l] + s < board_center_h - 2 * key_w - board_size / 2) {
    key_x[l] = key_x[r] + step;
    key_border_right = r == n - 1 ? 0 : r + 1;
    key_border_left = l == n - 1 ? 0 : l + 1;
  }
}

// With the default sizes this is y from 252 to 408. The action row begins at 411, so one point
// cannot lie on both.
bool spinpad_board::in_band(double y) const {
  return y > board_center_v - key_w / 2 - board_grab_buffer &&
         y < board_center_v + key_w / 2 + board_grab_buffer;
}

std::string spinpad_board::key_char(int i) const {
  if (i < 0 || i >= static_cast<int>(key_string.size())) return {};
  const std::string& k = key_string[i];
  if (key_char_1 == spinpad_letters) return k.substr(key_cap_type == spinpad_upper ? 1 : 0, 1);
  return k;
}

void spinpad_board::on_step() {
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  const bool held = rt::mouse_check_button(rt::mb_left);
  // 1.
  key_selected = key_delete_selected = key_space_selected = 0;
  key_enter_selected = key_shift_selected = key_set_selected = 0;
  int fired = act_none;
  // 2. A held press.
  if (held) {
    // The speed left from the step before decides: a press that catches a ring moving faster than
    // 8 px a step, or a drag that reached such a speed, types nothing on release.
    if (std::fabs(board_slide_auto_count) > board_slide_buffer) board_slide_auto_running = 1;
    board_slide_auto_count = 0;  // any press stops the coasting
    if (in_band(my)) {
      if (slide_on == 0) {
        slide_on = 1;
        slide_steps = 0;
      }
      if (key_selected_open == 1) {
        choice_x = mx;
        choice_y = my;
        choice_set = 1;
      }
      // A press that has touched the ring cannot fire an action key by sliding down onto it.
      key_action_open = 0;
    }
    if (key_action_open == 1) {
      const double half = key_w / 2, ay = action_y();
      auto on = [&](int k) {
        const double ax = action_x(k);
        return mx >= ax - half && mx < ax + half && my >= ay - half && my < ay + half;
      };
      for (int k : {act_delete, act_space, act_enter, act_shift, act_set}) {
        // Signs have no case, so shift is dead while they show.
        if (k == act_shift && key_char_1 != spinpad_letters) continue;
        if (on(k)) {
          fired = k;
          break;
        }
      }
    }
    // Closed after the first held step, so an action key fires once a press and does not repeat.
    key_action_open = 0;
  }
  // 3. Nothing held: the next press chooses again and arms the action keys.
  const bool slide_ends = !held && slide_on == 1;
  if (!held) {
    key_selected_open = 1;
    key_action_open = 1;
    slide_on = 0;
  }
  // 4. The slide.
  if (slide_on == 1) {
    if (slide_steps == 0) slide_start_x = mx;
    board_slide_count = mx - slide_start_x;
    // The first held step has no earlier pointer to compare with, so it gives no speed.
    if (pointer_prev_set == 1) {
      double speed = std::fabs(mx - pointer_prev_x);
      if (speed > board_slide_auto_max) speed = board_slide_auto_max;
      if (speed > board_slide_buffer) {
        key_selected_show = 0;
        preview_off = 1;
      }
      // Measured afresh each held step, so a pointer resting before the release leaves speed 0 and
      // the ring does not coast.
      board_slide_auto_count = board_slide_count < 0 ? -speed : speed;
    }
    slide_steps += 1;
  }
  if (held) {
    pointer_prev_x = mx;
    pointer_prev_set = 1;
  }
  // 5. The release ends the slide: a drag moves the ring, a tap types its key.
  bool typed_upper = false;
  if (slide_ends) {
    // Up to 8 px of drag still counts as a tap. Beyond that the drag is added to every key, which
    // keeps their spacing.
    if (std::fabs(board_slide_count) > board_slide_buffer) {
      for (double& kx : key_x) kx += board_slide_count;
      spinpad_move_key(0);
      key_selected_id = -1;
      key_selected_string.clear();
    } else if (key_selected_id >= 0 && board_slide_auto_running == 0) {
      const int i = static_cast<int>(key_selected_id);
      spinpad_acu_string += key_char(i);
      typed_upper = key_char_1 == spinpad_letters && key_cap_type == spinpad_upper;
      key_selected = 1;
    }
    board_slide_count = 0;
  }
  // 6-7. While sliding the ring wraps with the drag; the first key under the choice point is chosen.
  if (slide_on == 1) {
    spinpad_move_key(board_slide_count);
    if (board_slide_auto_running == 0 && key_selected_open == 1 && choice_set == 1) {
      for (int i = 0; i < static_cast<int>(key_x.size()); ++i) {
        if (choice_x >= key_x[i] - key_w / 2 && choice_x < key_x[i] + key_w / 2) {
          key_selected_id = i;
          key_selected_string = key_char(i);
          key_selected_open = 0;
          if (preview_off == 0) key_selected_show = 1;
          // Nothing below is lost by leaving: while the ring slides no action key can have fired,
          // the ring does not coast and the button is still held.
          return;
        }
      }
    }
  }
  // 8. The action key of this press.
  switch (fired) {
    case act_delete:
      spinpad_acu_string = rt::utf8_drop_last(spinpad_acu_string);
      key_delete_selected = 1;
      break;
    case act_space:
      // A text cannot begin with a space, yet the key still reports itself as pressed.
      if (!spinpad_acu_string.empty()) spinpad_acu_string += " ";
      key_space_selected = 1;
      break;
    case act_shift:
      key_cap_type = key_cap_type == spinpad_lower ? spinpad_upper : spinpad_lower;
      key_shift_selected = 1;
      break;
    case act_set:
      spinpad_keys(key_char_1 == spinpad_letters ? spinpad_signs : spinpad_letters);
      spinpad_startpos();
      // The sets differ in length: an index such as 28, good among 29 signs, would run past the 26
      // letters.
      key_selected_id = -1;
      key_selected_string.clear();
      key_set_selected = 1;
      break;
    case act_enter:
      key_enter_selected = 1;
      // This destroys the board itself, so the step must end here.
      spinpad_close();
      return;
    default:
      break;
  }
  // 9. Coasting.
  if (slide_on == 0 && board_slide_auto_count != 0) {
    // The speed falls by 0.2 a step and stops at 0 without changing sign. The fastest flick, 30 px
    // a step, coasts for about 150 steps and 2265 px, nearly 23 keys.
    for (double& kx : key_x) kx += board_slide_auto_count;
    spinpad_move_key(0);
    const double q = board_slide_auto_quot;
    if (board_slide_auto_count > 0)
      board_slide_auto_count = board_slide_auto_count > q ? board_slide_auto_count - q : 0;
    else
      board_slide_auto_count = board_slide_auto_count < -q ? board_slide_auto_count + q : 0;
  }
  // 10. The release: shift acts on one letter.
  if (!held && slide_ends) {
    if (typed_upper) key_cap_type = spinpad_lower;
  }
  if (!held) {
    board_slide_auto_running = 0;
    key_selected_show = 0;
    preview_off = 0;
    pointer_prev_set = 0;
    choice_set = 0;
    key_selected_id = -1;  // the next press types only the key it chooses itself
    key_selected_string.clear();
  }
}

void spinpad_board::on_draw() {
  // The same 8 px threshold as the release uses: the ring stands still under a tap and shows a
  // drag only when letting go would commit it.
  const double d = std::fabs(board_slide_count) > board_slide_buffer ? board_slide_count : 0;
  const double half = key_w / 2;
  const int font = art().font.get();
  auto square = [&](double cx, double cy, int inside) {
    rt::draw_set_color(kBorderColor);
    rt::draw_rectangle(cx - half, cy - half, cx + half, cy + half, false);
    rt::draw_set_color(inside);
    // The smaller rectangle on top leaves a frame of key_border_size, 3 px, showing from the one
    // below.
    rt::draw_rectangle(cx - half + key_border_size, cy - half + key_border_size,
                       cx + half - key_border_size, cy + half - key_border_size, false);
  };
  auto letter = [&](double cx, double cy, const std::string& t, int color) {
    rt::draw_set_font(font);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_middle);
    rt::draw_text_color(cx, cy, t, color, 1);
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
  };
  // 1. The ring (the number sign's key shows "#", drawn from "\#").
  for (int i = 0; i < static_cast<int>(key_x.size()); ++i) {
    const double cx = key_x[i] + d;
    if (cx + half < -key_w || cx - half > board_center_h * 2 + key_w) continue;
    square(cx, board_center_v, rt::c_black);
    letter(cx, board_center_v, key_char(i), rt::c_white);
  }
  // 2. The action row.
  const double ay = action_y();
  const int pictures[5] = {art().set.get(), art().shift.get(), art().space.get(), art().del.get(),
                           art().enter.get()};
  for (int k = act_set; k <= act_enter; ++k) {
    square(action_x(k), ay, rt::c_black);
    const double frame = k == act_set && key_char_1 == spinpad_signs ? 1 : 0;
    rt::draw_sprite_ext(pictures[k], frame, action_x(k), ay, 1, 1, 0, rt::c_white, 1);
  }
  // 3. The chosen key's preview, one row up.
  if (key_selected_show == 1 && key_selected_id >= 0) {
    const int i = static_cast<int>(key_selected_id);
    // With the default sizes the preview's centre is at y 231, one key and its gap above the ring,
    // following the drag.
    const double cx = key_x[i] + d, cy = board_center_v - key_w - key_separation;
    square(cx, cy, rt::c_white);
    letter(cx, cy, key_char(i), rt::c_black);
  }
  rt::draw_set_color(rt::c_white);
  // 4.
  const spinpad_ctrl* c = rt::find<spinpad_ctrl>();
  if (c && c->spinpad_debug_mode == 1) {
    rt::draw_set_font(art().debug.get());
    rt::draw_text(15, 15, "spinpad_acu_string: " + spinpad_acu_string);
    rt::draw_text(15, 40, "key_selected_string: " + key_selected_string);
    rt::draw_text(15, 65, "board_slide_auto_count: " + rt::real_to_text(board_slide_auto_count));
  }
}

RT_REGISTER_SCRIPT_CALL("spinpad_load", spinpad_load);

}  // namespace game
