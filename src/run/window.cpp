#include "run/window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/asset_numbers.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/buttons.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astronaut.h"
#include "run/building.h"
#include "run/game_main.h"
#include "run/hooks.h"
#include "run/junk.h"
#include "run/wheel.h"

namespace game {

RT_REGISTER_OBJECT(window);
RT_REGISTER_OBJECT(button_6);

namespace {

constexpr int kDressFrame = 15;
constexpr double kBgAlphaStep = 0.05;
constexpr int kTypedPerFrame = 2;
constexpr int kHabitatLastMoment = 6;
// Gamepad button numbers of the d-pad.
constexpr int kPadDown = 7, kPadLeft = 8, kPadRight = 9, kPadUp = 10;
constexpr int kPadFace1 = 11;
constexpr double kLeaveBoost = 24;

const HabitatService kServices[7] = {
    {0, 0, 0, 0, "", 0},
    {1, 1, 20, 200, "1", rt::make_color_rgb(140, 114, 79)},
    {1, 3, 25, 550, "3", rt::make_color_rgb(204, 209, 210)},
    {1, 5, 25, 900, "5", rt::make_color_rgb(230, 161, 12)},
    {2, 1, 1, 300, "1", rt::make_color_rgb(140, 114, 79)},
    {2, 2, 1, 550, "2", rt::make_color_rgb(204, 209, 210)},
    {2, 3, 1, 800, "3", rt::make_color_rgb(230, 161, 12)},
};

// Service button n's place relative to the window: a 3 x 2 grid, 148 px apart both ways.
double service_dx(int n) { return -214 + 148 * ((n - 1) % 3); }
double service_dy(int n) { return 106 + 148 * ((n - 1) / 3); }

const std::string& text_line(int group, int index) {
  static const std::string none;
  const settings* s = rt::find<settings>();
  if (!s || group < 0 || group >= kTextGroups || index < 0 || index > kTextLinesMax) return none;
  return s->lang_text_line[group][index];
}

// The first `chars` characters of a UTF-8 text (a character is never cut in two).
std::string utf8_prefix(const std::string& s, int chars) {
  size_t i = 0;
  for (int c = 0; c < chars && i < s.size(); ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

int utf8_length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

rt::Instance* by_id(double id) {
  return id > 0 ? rt::instance_by_id(static_cast<rt::InstId>(id)) : nullptr;
}
double id_of(const rt::Instance* i) { return i ? static_cast<double>(i->id()) : 0; }

void refresh_wallets() {
  const settings* s = rt::find<settings>();
  const std::string text = format_number_comma(s ? s->soul_points : 0);
  for (window* w : rt::all<window>()) w->wallet_points = text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The services and their prices.

const HabitatService& habitat_service(int btn_type) {
  return kServices[btn_type >= 1 && btn_type <= 6 ? btn_type : 0];
}

double habitat_price_multiplier(double building_inside_id) {
  return std::max(1.0, building_inside_id - 1);
}

window* window_of_kind(double win_id) {
  for (window* w : rt::all<window>())
    if (w->win_id == win_id) return w;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window.


void window::on_create() {
  if (settings* s = rt::find<settings>()) s->hab_window_ready = 0;
  static SpriteAsset picture("spr_window_2");
  depth = kWindowDepth;
  sprite_index = picture.get();  // the bounce measures it; the set-up gives the kind's own
  image_speed = 0;
  image_index = 0;
  visible = false;
  bounce(*this, 1);
  setup_timer.start(1);
  dress_timer.start(kDressFrame);
}

void window::on_begin_step() {
  if (typing_timer.tick()) typing = 1;  // before the dressing, which starts it
  if (setup_timer.tick()) setup();
  if (dress_timer.tick()) dress();
}

void window::setup() {
  static SpriteAsset services_picture("spr_window_2");
  static SpriteAsset wheel_picture("spr_window_3");
  if (win_id == win_wheel) {
    sprite_index = wheel_picture.get();
    x = global.gui_w / 2;
    y = 50;
  } else {
    sprite_index = services_picture.get();
  }
  visible = true;
  if (win_id == win_habitat) habitat_screen = 1;
  if (win_id == win_wheel) wheel_setup(*this);
}

void window::dress() {
  if (win_id == win_habitat) {
    hab_services_create(*this, 2);
    win_title = text_line(0, 8);
    text_string[0] = text_line(7, 5);
    const settings* s = rt::find<settings>();
    wallet_points = format_number_comma(s ? s->soul_points : 0);
    typing_timer.start(1);
  } else if (win_id == win_wheel) {
    if (auto* b = rt::instance_create_depth<button_11>(x + 142, y, depth - 1)) {
      b->btn_id = btn_close_wheel;
      btn_exit = id_of(b);
    }
    win_title = text_line(0, 9);
    text_string[0] = text_line(7, 6);
    typing_timer.start(5);
    wheel_dress(*this);
  }
  window_start = 1;
}

// The set-up timelines run one moment a frame, after the frame's step events, so that a button
// acting in the same frame still sees the readiness of the frame before.
void window::on_end_step() {
  if (timeline_moment < 0) return;
  run_timeline_moment();
}

void window::run_timeline_moment() {
  const int n = static_cast<int>(timeline_moment);
  if (win_id == win_wheel) {
    timeline_wheel_moment(*this, n);
    timeline_moment = n >= 1 ? -1 : n + 1;
    return;
  }
  if (win_id != win_habitat) {
    timeline_moment = -1;
    return;
  }
  // timeline_habitat
  settings* s = rt::find<settings>();
  if (n == 0 && s) s->hab_window_ready = 0;
  if (n >= 0 && n <= 5) {
    const int b = n + 1;
    auto* btn = rt::instance_create_depth<button_6>(x + service_dx(b), y + service_dy(b), depth - 1);
    if (btn) {
      btn->btn_type = b;
      if (b == 1) btn->gamepad_focus = 1;
    }
    btn_window[b] = id_of(btn);
  }
  if (n == kHabitatLastMoment) {
    if (s) s->hab_window_ready = 1;
    timeline_moment = -1;
    return;
  }
  timeline_moment = n + 1;
}

void window::on_step() {
  // The backdrop.
  if (bg_alpha < bg_alpha_max) bg_alpha = std::min(bg_alpha + kBgAlphaStep, bg_alpha_max);
  // The typed line.
  if (typing == 1) {
    const int len = utf8_length(text_string[0]);
    if (text_count[0] < len) text_count[0] = std::min<double>(text_count[0] + kTypedPerFrame, len);
  }
  if (win_id == win_habitat) {
    if (global.gamepad_active == 1) gamepad_select();
  } else if (win_id == win_wheel) {
    wheel_step(*this);
  }
}

void window::gamepad_select() {
  int sel = static_cast<int>(hab_btn_selected);
  bool moved = true;
  if (check_gpad_key(kPadDown) == 1) {
    if (sel <= 3) sel += 3;
  } else if (check_gpad_key(kPadUp) == 1) {
    if (sel >= 4) sel -= 3;
  } else if (check_gpad_key(kPadLeft) == 1) {
    sel = std::max(1, sel - 1);
  } else if (check_gpad_key(kPadRight) == 1) {
    sel = std::min(6, sel + 1);
  } else {
    moved = false;
  }
  if (!moved) return;
  hab_btn_selected = sel;
  for (button_6* b : rt::all<button_6>()) b->gamepad_focus = 0;
  if (rt::Instance* b = by_id(btn_window[sel]))
    if (b->kind() == typeid(button_6)) static_cast<button_6*>(b)->gamepad_focus = 1;
}

void window::on_alarm(int n) {
  if (n == window_alarm_payout && win_id == win_wheel) wheel_payout(*this);
}

void window::on_destroy() {
  if (wheel_sound >= 0) rt::audio_stop_sound(static_cast<rt::SoundRef>(wheel_sound));
}

void window::on_draw() {
  if (!visible) return;
  static FontAsset jls24("font_jls_24");
  static FontAsset arial12b("font_arial_12B");
  static SpriteAsset coin("spr_coin_sml_2");
  const double alpha_before = rt::draw_get_alpha();
  const int color_before = rt::draw_get_color();
  // 1. The backdrop.
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(bg_alpha);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_alpha(1);
  // 2. The window.
  if (sprite_index >= 0)
    rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white,
                        alpha_all);
  // 3. Title and line.
  if (window_start == 1) {
    rt::draw_set_font(jls24.get());
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    rt::draw_text_color(x + 2, y + 9, win_title, rt::c_black, alpha_all);
    const double line_y = win_id == win_wheel ? y + 73 : y + 64;
    rt::draw_text_color(x, line_y, utf8_prefix(text_string[0], static_cast<int>(text_count[0])),
                        rt::c_white, alpha_all);
    // 4. The wallet.
    if (win_id == win_habitat) {
      rt::draw_set_font(arial12b.get());
      rt::draw_set_halign(rt::fa_right);
      rt::draw_set_valign(rt::fa_bottom);
      rt::draw_text_color(x - 121, y + 63, wallet_points, static_cast<int>(color_yellow),
                          alpha_all);
      if (coin.get() >= 0)
        rt::draw_sprite_ext(coin.get(), 0, x - 117, y + 42, 1, 1, 0, rt::c_white, alpha_all);
    }
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
  }
  // 5. The wheel.
  if (win_id == win_wheel) wheel_draw(*this);
  rt::draw_set_alpha(alpha_before);
  rt::draw_set_color(color_before);
}

// ---------------------------------------------------------------------------------------------
// The services' operations.

void habitat_window_open() {
  for (building* b : rt::all<building>()) {
    if (b->building_id < 1) continue;
    if (window* w = rt::instance_create<window>(global.gui_w / 2, 50)) w->win_id = win_habitat;
  }
}

void hab_services_create(window& w, int screen) {
  if (auto* b = rt::instance_create_depth<button_11>(w.x + 175, w.y + 5, w.depth - 1)) {
    b->btn_id = btn_close_habitat;
    w.btn_exit = id_of(b);
  }
  if (screen == 2) timeline_habitat_run();
}

void timeline_habitat_run() {
  for (window* w : rt::all<window>()) {
    if (w->win_id != win_habitat) continue;  // the wheel has its own set-up timeline
    w->timeline_moment = 0;
    w->habitat_screen = 2;
  }
}

void destroy_hab_services(int with_window) {
  for (window* w : rt::all<window>()) {
    if (w->habitat_screen == 2) {
      for (int n = 1; n <= 6; ++n) {
        rt::instance_destroy(by_id(w->btn_window[n]));
        w->btn_window[n] = 0;
      }
    }
    if (with_window == 1) rt::instance_destroy(w);
  }
}

void habitat_exit(window& /*w*/) {
  game_main* gm = rt::find<game_main>();
  // 1. A fresh astronaut.
  for (astronaut* a : rt::all<astronaut>()) rt::instance_destroy(a);
  astronaut* a = rt::instance_create<astronaut>(global.gui_w / 2, gm ? gm->floor_pos : 486);
  // 2. At the habitat placed last, the one being left.
  double exit_x = a ? a->x : global.gui_w / 2;
  if (gm)
    if (rt::Instance* b = rt::instance_by_id(gm->game_building)) exit_x = b->x;
  // 3. Shown leaping up, facing forward, control off.
  force_boost_off();
  if (a) astronaut_exit_boost(exit_x, a->y, kLeaveBoost);
  // 4. The doors show open and close behind him.
  for (building* b : rt::all<building>()) {
    if (a) b->depth = a->depth - 1;
    b->alarm[building_alarm_behind] = rt::kRoomSpeed;
    b->ceiling_y = b->ceiling_y_base + 52;
    b->door_close_count = 0;
  }
  // 5. The run goes on.
  if (gm) {
    gm->building_inside_id = 0;
    gm->status_gameplay = status_running;
  }
  // 6.
  sound_play(rt::sound_number(snd_hatch_open), 1);
  // 7. The fairy swarm follows the new astronaut.
  const settings* s = rt::find<settings>();
  if (s && s->swarm_active == 1 && a) hooks::swarm_follow(a->id());
}

// ---------------------------------------------------------------------------------------------
// The service button.


void button_6::on_create() {
  static SpriteAsset picture("spr_button_6");
  sprite_index = picture.get();
  image_speed = 0;
  image_index = 0;  // the background frame is also the button's mask
  btn_xscale = btn_yscale = 0.75;
  sound_play(rt::sound_number(snd_service_button), 1);
}

void button_6::configure() {
  configured = 1;
  const HabitatService& sv = habitat_service(static_cast<int>(btn_type));
  const game_main* gm = rt::find<game_main>();
  use_number = sv.base_price * habitat_price_multiplier(gm ? gm->building_inside_id : 0);
  get_number = sv.count_shown;
  reward_type = sv.reward_type;
  reward_loop = sv.deliveries;
  reward_value = sv.per_delivery;
  btn_content_image_index = sv.reward_type;
  btn_color = sv.tint;
}

void button_6::on_step() {
  if (configured == 0) configure();
  // The pop-in: 0.75, 0.95, 1.15, 1.2, then 1.
  if (pop_done == 0) {
    if (btn_xscale < btn_scale_max) {
      btn_xscale = btn_yscale = std::min(btn_xscale + 0.2, btn_scale_max);
    } else {
      btn_xscale = btn_yscale = 1;
      pop_done = 1;
    }
  }
  const std::string key = std::to_string(static_cast<int>(btn_type));
  if (check_unclick(*this) == 1 || check_key_unpress(key) == 1 ||
      (global.gamepad_active == 1 && gamepad_focus == 1 && check_gpad_interact() == 1))
    activate();
}

void button_6::activate() {
  glow_alpha = 1;
  glow_color = rt::make_color_rgb(153, 0, 0);
  button_sound();
  settings* s = rt::find<settings>();
  if (reward_active != 0 || !s || s->soul_points < use_number) return;
  glow_color = rt::c_white;
  reward_loop_count = reward_loop;
  reward_active = 1;
  update_wallet(s->soul_points - use_number);
  refresh_wallets();
  alarm[payout_alarm_deliver] = 5;
}

void button_6::on_alarm(int n) {
  if (n == payout_alarm_deliver) deliver();
}

void button_6::deliver() {
  if (reward_loop_count <= 0) {
    reward_active = 0;
    return;
  }
  if (junk* j = rt::instance_create_depth<junk>(x + 80, y + 66, depth - 1)) {
    j->junk_type = reward_type;
    j->is_reward = 1;
    j->reward_value = reward_value;
    j->alpha_transform = 1;
    j->junk_sprite_set = 0;
    j->particle_explosion = 1;
  }
  static SoundAsset collect("sound_collect_01");
  sound_play_ext(collect.get(), 1, 100);
  reward_loop_count -= 1;
  if (reward_loop_count > 0)
    alarm[payout_alarm_deliver] = 10;
  else
    reward_active = 0;
}

void button_6::on_draw() {
  static FontAsset arial12b("font_arial_12B");
  static FontAsset arial12("font_arial_12");
  static FontAsset roboto26("font_roboto26");
  static SpriteAsset coin("spr_coin_sml_2");
  static SpriteAsset glove("spr_pointer_glove");
  if (sprite_index < 0) return;
  // 1. Background and content, popping in about the button's middle.
  const double w = rt::sprite_get_width(sprite_index), h = rt::sprite_get_height(sprite_index);
  const double px = x + w / 2 * (1 - btn_xscale), py = y + h / 2 * (1 - btn_yscale);
  rt::draw_sprite_ext(sprite_index, 0, px, py, btn_xscale, btn_yscale, 0,
                      static_cast<int>(btn_color), 1);
  rt::draw_sprite_ext(sprite_index, btn_content_image_index, px, py, btn_xscale, btn_yscale, 0,
                      rt::c_white, 1);
  // 2. The price.
  const int yellow = rt::make_color_rgb(255, 186, 0);
  rt::draw_set_font(arial12b.get());
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_valign(rt::fa_bottom);
  rt::draw_text_color(x + 90, y + 112, std::to_string(static_cast<long long>(use_number)), yellow,
                      1);
  if (coin.get() >= 0) rt::draw_sprite(coin.get(), 0, x + 94, y + 91);
  // 3. The count.
  rt::draw_set_halign(rt::fa_left);
  rt::draw_text_color(x + 70, y + 70, "x", rt::c_white, 1);
  rt::draw_set_font(roboto26.get());
  rt::draw_text_color(x + 86, y + 72, get_number, rt::c_white, 1);
  // 4. The label.
  rt::draw_set_font(arial12.get());
  rt::draw_set_valign(rt::fa_middle);
  const bool hearts = btn_content_image_index == 2;
  const settings* s = rt::find<settings>();
  const std::string label = s ? s->lang_text_line[8][hearts ? 2 : 1] : "";
  rt::draw_text_color(hearts ? x + 19 : x + 44, y + 25, label, rt::c_white, 1);
  rt::draw_set_valign(rt::fa_top);
  // 5. The flash.
  if (glow_alpha > 0) {
    rt::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, static_cast<int>(glow_color), glow_alpha);
    glow_alpha = std::max(0.0, glow_alpha - 0.1);
  }
  // 6. The key hint (desktop builds only).
  tooltip(x + 66, y + 116, std::to_string(static_cast<int>(btn_type)));
  // 7. The gamepad's focus.
  if (global.gamepad_active == 1 && gamepad_focus == 1) {
    if (glove.get() >= 0) rt::draw_sprite(glove.get(), 0, x + 92, y + 112);
    draw_gpad_key(x + 140, y + 144, kPadFace1);
  }
}

// ---------------------------------------------------------------------------------------------
// By name, for the close button and scenarios.

namespace {
int script_int(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() ? static_cast<int>(a[i].number) : 0;
}
}  // namespace

// The services window's close button (frame/hooks.h): run as the window, then every window goes.
RT_BIND_HOOK(hooks::close_habitat_services, [] {
  if (window* w = window_of_kind(win_habitat)) habitat_exit(*w);
  destroy_hab_services(1);
});

RT_REGISTER_SCRIPT_CALL("habitat_window_open", habitat_window_open);
// Run as the services window: nothing without one.
RT_REGISTER_SCRIPT("habitat_exit", [](const std::vector<rt::ScriptArg>&) {
  if (window* w = window_of_kind(win_habitat)) habitat_exit(*w);
  return std::string();
});
RT_REGISTER_SCRIPT("destroy_hab_services", [](const std::vector<rt::ScriptArg>& a) {
  destroy_hab_services(script_int(a, 0));
  return std::string();
});
RT_REGISTER_SCRIPT_CALL("timeline_habitat_run", timeline_habitat_run);

}  // namespace game
