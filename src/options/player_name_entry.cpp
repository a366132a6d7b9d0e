// The player-name window: a name box that opens a keyboard, the two bodies of the hero to choose
// from, and OK (button_16, which saves the name as typed and closes the window).
#include <optional>
#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/buttons.h"
#include "frame/delay.h"
#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/options_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"
#include "options/option_draw.h"
#include "run/astro_draw.h"

namespace game {

RT_REGISTER_OBJECT(player_name_entry);

namespace {

constexpr int kCaretAlarm = 0;
constexpr double kVeil = 0.75;
constexpr double kBracketW = 62, kBracketH = 108;  // a figure's hit box

struct NameWindowArt {
  SpriteAsset window{"spr_window_name"};
  SpriteAsset brackets{"spr_brackets"};
  FontAsset font_title{"font_jls_30"};
};
NameWindowArt& art() {
  static NameWindowArt a;
  return a;
}

bool keyboard_open() { return global.virtual_keyboard_active == 1; }

}  // namespace

double player_name_entry::box_left() const { return global.gui_w / 2 - 175; }
double player_name_entry::box_right() const { return global.gui_w / 2 + 175; }

void player_name_entry::on_create() {
  sprite_index = art().window.get();
  image_speed = 0;
  text_limit = kNameLimit;
  keyboard_type = text_entry_name;
  const settings* s = rt::find<settings>();
  // 1. The saved name, handed to the native keyboard on every system.
  temporary_text = s ? s->player_name : std::string();
  native_keyboard_set_text(temporary_text);
  gender_open = s ? s->gender : 0;
  // 2. The caret blinks from its visible phase.
  marker_visible = 1;
  alarm[kCaretAlarm] = rt::kRoomSpeed;
  // 3. OK, one step in front.
  if (auto* ok = rt::instance_create_depth<button_16>(global.gui_w / 2, y + 364, depth - 1))
    btn_ok = ok->id();
}

void player_name_entry::on_alarm(int n) {
  if (n != kCaretAlarm) return;
  marker_visible = marker_visible == 1 ? 0 : 1;
  alarm[kCaretAlarm] = rt::kRoomSpeed;
}

void player_name_entry::on_step() {
  settings* s = rt::find<settings>();
  text_entry_step(temporary_text, static_cast<size_t>(text_limit), text_entry_name);

  // A release on the window: the name box opens a keyboard, else a figure picks the body.
  if (check_unclick(*this) != 1) return;
  const double px = rt::mouse_x(), py = rt::mouse_y();
  if (!keyboard_open() && px > box_left() && px < box_right() && py > box_top() &&
      py < box_bottom())
    text_entry_open(*this, temporary_text);
  if (keyboard_open() || !s) return;
  for (int g = 0; g <= 1; ++g) {
    const double left = figure_x(g) - 32, top = figure_y() - 95;
    if (px > left && px < left + kBracketW && py > top && py < top + kBracketH) {
      s->gender = g;
      astro_suit_ini(*s, s->gender);
      astro_helmet_ini(*s, s->astro_helmet_number);
    }
  }
}

void player_name_entry::on_draw() {
  const settings* s = rt::find<settings>();
  const double gender = s ? s->gender : 0;
  // 1-2. The veil, the window and its title.
  draw_veil(kVeil);
  draw_self();
  draw_text_at(x, y + 2, option_text(0, 10), art().font_title.get(), rt::c_black, rt::fa_center,
               rt::fa_top);
  // 3-4. The two bodies and the brackets round the chosen one.
  for (int g = 0; g <= 1; ++g) {
    rt::draw_sprite(astro_sprite_get(0, g), 0, figure_x(g), figure_y());
    rt::draw_sprite(astro_sprite_get(1, g), 0, figure_x(g), figure_y());
  }
  const int chosen = gender == 1 ? 1 : 0;
  rt::draw_sprite(art().brackets.get(), 0, figure_x(chosen) - 32, figure_y() - 95);
  // 5. Behind a second veil while a keyboard is open.
  if (keyboard_open()) draw_veil(kVeil);
  // 6-9. The name box, its placeholder or text, and the caret.
  draw_text_box(box_left(), box_top(), box_right(), box_bottom(), 3);
  draw_name_text(box_left(), box_top(), box_right(), box_bottom(), temporary_text, kNameLimit,
                 option_text(7, 11), art().font_title.get(), keyboard_open(), marker_visible == 1);
}

void player_name_entry::on_destroy() {
  const settings* s = rt::find<settings>();
  if (s && s->gender != gender_open) {
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("settings", "gender", s->gender);
    ini_close_protect();
  }
  if (intro == 1) delay_action(1, rt::kRoomSpeed, delay_wake_dialog);
}

void player_name_entry::on_room_end() {
  const settings* s = rt::find<settings>();
  if (s && s->keyboard_parent == static_cast<double>(id())) text_entry_abandon();
}

player_name_entry* player_name_entry_open(double x, double y, int intro) {
  auto* w = rt::instance_create_depth<player_name_entry>(x, y, kNameWindowDepth);
  if (w) w->intro = intro;
  return w;
}

// ---- the frame's hooks: the opening's delayed action 1 and the OK button ----
RT_BIND_HOOK(hooks::open_name_entry,
             [](double x, double y, int intro) { player_name_entry_open(x, y, intro); });
RT_BIND_HOOK(hooks::name_entry_text, []() -> std::optional<std::string> {
  if (const player_name_entry* w = rt::find<player_name_entry>()) return w->temporary_text;
  return std::nullopt;
});
RT_BIND_HOOK(hooks::close_name_entry, [] { rt::instance_destroy_all<player_name_entry>(); });

RT_REGISTER_SCRIPT("player_name_entry_open", [](const std::vector<rt::ScriptArg>& a) {
  auto n = [&a](size_t i) { return i < a.size() && !a[i].is_text ? a[i].number : 0.0; };
  player_name_entry_open(n(0), n(1), static_cast<int>(n(2)));
  return std::string();
});

}  // namespace game
