/*
 * Runs a one-on-one battle over the frozen run, from the foe's entrance to its hand-back. Creation
 * reads the foe's values and parks both fighters off screen; an alarm then releases the slide-in,
 * after which each step takes attacks, shakes the foe, drains air and decides the outcome. Drawing
 * shows that state and also advances a few visual counters. Victory and defeat both leave through
 * fight_end, which resumes the run and starts the foe's fade. The foe is found through an id kept
 * in the pause overlay, so that id must be set before creation and last until fight_end has used
 * it.
 */
#include "hazards/fight.h"

#include <cmath>
#include <optional>
#include <string>

#include "frame/asset_numbers.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/pause.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "frame/widgets.h"
#include "hazards/enemies.h"
#include "run/astro_draw.h"
#include "run/astronaut.h"
#include "run/gui_draw.h"

namespace game {

RT_REGISTER_OBJECT(fight_mode);
RT_REGISTER_OBJECT(fight_hit);
RT_REGISTER_OBJECT(fight_critical);

namespace {

constexpr double kEps = 1e-6;

int sprite_named(const char* name) { return rt::sprite_id(name); }
int font_named(const char* name) { return rt::font_id(name); }

struct FightAssets {
  int words = sprite_named("spr_fight_words");
  int shield = sprite_named("spr_astro_shield");
  int key = sprite_named("spr_keyb_key");
  int mouse = sprite_named("spr_mouse_icon_white");
  int pad_l = sprite_named("spr_gamepad_4");
  int pad_r = sprite_named("spr_gamepad_3");
  int font_12 = font_named("font_arial_12");
  int font_12b = font_named("font_arial_12B");
  int font_24b = font_named("font_arial_24B");
};
// Looked up once, on the first draw that asks, then shared by the fight and its damage numbers. A
// negative sprite id counts as missing, and the draw code skips that picture.
const FightAssets& assets() {
  static const FightAssets a;
  return a;
}

// Null when there is no overlay or its id is 0, the value fight_end writes once the foe has been
// handed back.
rt::Instance* foe_of(const pause_overlay* p) {
  if (!p || p->enemy_fight_inst == 0) return nullptr;
  return rt::instance_by_id(static_cast<rt::InstId>(p->enemy_fight_inst));
}

}  // namespace

void fight_mode::on_create() {
  depth = kFightDepth;
  // 1.
  battle_ready = 0;
  death_step = 0;
  tap_device_prime = -1;
  // Filtering stays off during the fight, where the astronaut is drawn at 4 times size; fight_end
  // turns it back on under the same switch.
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(false);
  // 2.
  astro_body_sprite = astro_sprite_get(0);
  astro_detail_sprite = astro_sprite_get(1);
  announcer_index = 0;
  announcer_alpha = 1;
  announcer_scale = 1;
  announcer_x = global.gui_w / 2;
  announcer_y = global.gui_h / 2;
  intro_start = 0;
  circle_radius = 0;
  circle_radius_max = global.gui_w / 2 + 100;
  // 3.
  if (gui_draw* hud = rt::find<gui_draw>()) hud->health_screen_fill = 0;
  alarm[fight_alarm_intro] = rt::kRoomSpeed;
  // 4. A foe that carries no kind is fought as kind 1.
  double kind = 1;
  spawn_seam::get_field(foe_of(pause_ctrl()), "enemyID", kind);
  // Has to come before the lines below, which work out life, scale and the slide-in offset from
  // the values it fills in.
  enemy_settings(*this, 2, static_cast<int>(kind));
  enemy_life = enemy_life_max;
  enemy_xscale = enemy_scale;
  enemy_yscale = enemy_scale;
  // 5.
  enemy_lifebar_w = 280;
  enemy_lifebar_h = 27;
  hp_bar_color1 = rt::make_color_rgb(238, 0, 0);
  hp_bar_color2 = rt::make_color_rgb(237, 117, 0);
  hp_bar_bg_color = rt::make_color_rgb(153, 153, 153);
  enemy_first_hit = global.enemy_first_hit;
  tooltip_alpha = enemy_first_hit == 1 ? 0 : 1;
  astro_w = 224;
  astro_x = global.gui_w - 230;
  astro_y = global.gui_h + 30;
  hit_power = kFightHitPower;
  tween_time = 0;
  tween_time_max = 30;
  // Both offsets start the fighters outside the screen. The foe begins at enemy_x - (enemy_x +
  // enemy_w + 10) = -(enemy_w + 10), past the left edge. The astronaut's offset is 230 + 224 + 10
  // = 464, so he begins at gui_w - 230 + 464 = gui_w + 234, past the right edge.
  enemy_tween_x_base = enemy_x + enemy_w + 10;
  astro_tween_x_base = global.gui_w - astro_x + astro_w + 10;
  enemy_tween_x = enemy_tween_x_base;
  astro_tween_x = astro_tween_x_base;
  bounce = 0;
  mult = 0;
  intensity = 35;
  decrease = 10;
  inc_sin = 0;
  inc_cos = 0;
  enemy_sprite_x = enemy_x - enemy_tween_x;
  astro_sprite_x = astro_x + astro_tween_x;
  // 6.
  sound_play(rt::sound_number(snd_fight_start), 1);
}

void fight_mode::on_alarm(int n) {
  if (n == fight_alarm_intro) {
    intro_start = 1;
    const int track = rt::sound_id("music_fight_mode");
    // Without the track battle_music keeps -1, which the later stops and volume changes test for
    // before they touch a sound.
    if (track >= 0) {
      const rt::SoundRef v = rt::audio_play_sound(track, kPrioLoop, true);
      const settings* s = rt::find<settings>();
      rt::audio_sound_gain(v, s ? s->volume_music : 0.75, 0);
      battle_music = static_cast<double>(v);
    }
  } else if (n == fight_alarm_defeat) {
    death_step = 2;
  }
}

// The attack tried this frame, if any: px/py its position (NaN for one that needs none).
void fight_mode::attack_input(double& px, double& py) {
  // The result goes out through click_hit_tried and keyb_hit, which on_step clears just before the
  // call. The position matters only to pointer attacks, since on_step lets a keyb_hit through
  // without the box test.
  px = rt::mouse_x();
  py = rt::mouse_y();
  if (global.os_config == platform_touch) {
    // Two touch points are polled and the first new press wins, so two taps in one frame make one
    // attack.
    for (int dev = 0; dev <= 1; ++dev)
      if (rt::device_mouse_check_button_pressed(dev, rt::mb_left)) {
        tap_device_prime = dev;
        px = rt::device_mouse_x(dev);
        py = rt::device_mouse_y(dev);
        click_hit_tried = 1;
        return;
      }
    tap_device_prime = -1;
    return;
  }
  const settings* s = rt::find<settings>();
  if (s)
    for (double key : {s->keyb_goleft, s->keyb_goright, s->keyb_interact})
      if (bound_key_pressed(key)) keyb_hit = 1;
  if (global.gamepad_active == 1 &&
      (rt::gamepad_button_check_pressed(0, rt::gp_shoulderl) || rt::gamepad_button_check_pressed(0, rt::gp_shoulderr)))
    keyb_hit = 1;
  if (rt::mouse_check_button_pressed(rt::mb_left) || rt::mouse_check_button_pressed(rt::mb_right)) click_hit_tried = 1;
  // on_step looks at click_hit_tried first, so a key or shoulder press has to set it too. These
  // are flags, not counters: a key and a click in the same frame still make a single hit.
  if (keyb_hit == 1) click_hit_tried = 1;
}

void fight_mode::hit() {
  sound_play(rt::sound_number(snd_fight_hit), 1);
  enemy_hit = 1;
  hit_flash = 1;
  enemy_life -= hit_power;
  // Life must stop at exactly 0, because the step and draw code test enemy_life != 0 for a living
  // foe. With 20 left, a hit of 35 gives -15, stored as 0.
  if (enemy_life < 0) enemy_life = 0;
  // The effects land at random within a quarter of the box size around the foe's drawn position: a
  // box 200 wide gives r = 50, so hx is at most 50 px to either side. Number and flash share the
  // one point.
  const int r = static_cast<int>(std::ceil((enemy_x2 - enemy_x1) / 4));
  const int s = static_cast<int>(std::ceil((enemy_y2 - enemy_y1) / 4));
  const double hx = rt::irandom_range(static_cast<int>(enemy_sprite_x) - r, static_cast<int>(enemy_sprite_x) + r);
  const double hy = rt::irandom_range(static_cast<int>(enemy_y) - s, static_cast<int>(enemy_y) + s);
  rt::instance_create_depth<fight_critical>(hx, hy, depth - 1);
  if (fight_hit* n = rt::instance_create_depth<fight_hit>(hx, hy, depth - 2)) {
    n->hit_power = hit_power;
    n->origin_y = hy;
  }
  // The field starts the hint's fade in draw_hint; the global keeps the hint hidden from the start
  // in later fights.
  if (global.enemy_first_hit == 0) {
    enemy_first_hit = 1;
    global.enemy_first_hit = 1;
  }
}

void fight_mode::on_step() {
  if (fight_over == 1) return;
  // 1. Slide-in and announcer.
  if (intro_start == 1) {
    if (battle_ready == 0) {
      // The time runs from 0 to 30 inclusive, so the last pass brings both offsets to 0.
      // battle_ready turns 1 only on the step after that, and attacks and air loss wait for it.
      if (tween_time <= tween_time_max) {
        enemy_tween_x = enemy_tween_x_base - tween_1(tween_time, 0, enemy_tween_x_base, tween_time_max);
        astro_tween_x = astro_tween_x_base - tween_1(tween_time, 0, astro_tween_x_base, tween_time_max);
        tween_time += 1;
      } else {
        battle_ready = 1;
        announcer_index = 1;
      }
    } else if (announcer_alpha > 0) {
      announcer_alpha -= 0.05;
      announcer_scale += 0.02;
    }
  }
  // 2.
  click_hit_tried = 0;
  keyb_hit = 0;
  enemy_hit = 0;
  // 3. Attacks.
  if (battle_ready == 1 && enemy_life != 0) {
    double px = 0, py = 0;
    attack_input(px, py);
    if (click_hit_tried == 1) {
      const bool inside = enemy_x1 < px && px < enemy_x2 && enemy_y1 < py && py < enemy_y2;
      // 4.
      if (keyb_hit == 1 || inside) hit();
    }
  }
  // 5. Wobble.
  if (enemy_life != 0) {
    if (enemy_hit == 1) {
      bounce = 0;
      mult = intensity;
      inc_sin = 0;
      inc_cos = 0;
    }
    // The swing loses a tenth of its strength per step: 35, 31.5, 28.35 and so on, cut to 0 after
    // about 50 steps. On the first step bounce is 1, so inc_sin is 0.84 * 31.5, about 26.5, and a
    // foe 200 wide is stretched by 226.5 / 200 = 1.13. Sine for the width and cosine for the
    // height keep the two out of phase, so the foe squashes instead of just swelling.
    if (mult != 0) {
      bounce += 1;
      if (mult > 0.2)
        mult -= mult / decrease;
      else
        mult = 0;
      inc_sin = std::sin(bounce) * mult;
      inc_cos = std::cos(bounce) * mult;
    }
    // enemy_w and enemy_h must not be 0 here. Once mult is 0 both results fall back to
    // enemy_scale.
    enemy_xscale = (enemy_w + inc_sin) / enemy_w * enemy_scale;
    enemy_yscale = (enemy_h + inc_cos) / enemy_h * enemy_scale;
    if (std::fabs(enemy_xscale - enemy_scale) < kEps && std::fabs(enemy_yscale - enemy_scale) < kEps) bounce = 0;
  }
  // 6. Defeat start.
  if (enemy_life <= 0 && death_step == 0) {
    death_step = 1;
    // From here enemy_xscale is the fade, not a scale: on_draw uses it as the beaten foe's
    // opacity. The wobble is skipped at 0 life, so it cannot overwrite the value.
    enemy_xscale = 1;
    enemy_yscale = 1;
    if (battle_music >= 0) rt::audio_sound_gain(static_cast<rt::SoundRef>(battle_music), 0, 0);
    sound_play(rt::sound_number(snd_fight_defeat), 1);
    alarm[fight_alarm_defeat] = 15;
  }
  // 7. Defeat fade.
  if (death_step == 2) {
    enemy_xscale -= 0.05;
    enemy_yscale -= 0.05;
    // Twenty steps of 0.05 can leave a tiny remainder instead of 0, hence kEps. The return keeps a
    // finished fight from still charging air or hearts.
    if (enemy_xscale <= kEps) {
      fight_end();
      return;
    }
  }
  // 8. Placement.
  enemy_sprite_x = enemy_x - enemy_tween_x;
  astro_sprite_x = astro_x + astro_tween_x;
  gui_draw* hud = rt::find<gui_draw>();
  // Without a HUD there is no air or health to work on, so the fight cannot be lost.
  if (!hud) return;
  // 9. Air.
  if (battle_ready == 1) {
    hud->air_avail -= hud->air_loss_quot;
    if (hud->air_avail <= 0) {
      hud->air_avail = 0;
      // Raised before health_ctrl is called, so that call can act on the empty air in the same
      // step.
      hud->health_hit = 1;
    }
  }
  // 10. Hearts.
  health_ctrl(*hud, battle_ready);
  // 11. Loss.
  if (hud->health_left <= 0) fight_end();
}

void fight_mode::fight_end() {
  if (fight_over == 1) return;
  fight_over = 1;
  // 1.
  pause(0, pause_fight);
  // 2. The foe back, defeated.
  pause_overlay* p = pause_ctrl();
  // This needs the overlay's id, so it comes before the id is cleared. The foe's present position
  // becomes its origin because a fading foe may hold itself there, as the fish does.
  if (rt::Instance* foe = foe_of(p)) {
    rt::instance_activate(foe);
    spawn_seam::set_fields(foe, {{"death_shake", 1}, {"origin_x", foe->x}, {"origin_y", foe->y}});
    foe->alarm[enemy_alarm_fade] = 1;  // an enemy's fade timer, and the lamp fish's
  }
  // 3.
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(true);
  // 4.
  if (battle_music >= 0) rt::audio_stop_sound(static_cast<rt::SoundRef>(battle_music));
  // Reset so that on_destroy does not stop the same sound a second time.
  battle_music = -1;
  // 5.
  if (p) p->enemy_fight_inst = 0;
  // 6.
  force_boost_off();
  rt::instance_destroy(this);
}

void fight_mode::on_destroy() {
  // Dropped without its end (the room restarted from the pause menu): the music goes with it.
  if (battle_music >= 0) rt::audio_stop_sound(static_cast<rt::SoundRef>(battle_music));
  battle_music = -1;
}

void fight_mode::on_draw() {
  const FightAssets& a = assets();
  // The backdrop disc gains a twentieth of its full size per draw: with a gui_w of 960 the limit
  // is 480 + 100 = 580, reached in 20 draws of 29 px.
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  // 1. The backdrop disc.
  if (circle_radius < circle_radius_max)
    circle_radius = std::min(circle_radius_max, circle_radius + circle_radius_max / 20);
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(0.75);
  rt::draw_circle(cx, cy, circle_radius, false);
  rt::draw_set_alpha(1);
  // 2.-3. The astronaut, and his shield while it holds.
  if (const settings* s = rt::find<settings>())
    draw_astro(astro_sprite_x, astro_y, 0, 4, 4, s->astro_suit_number, s->astro_helmet_number, astro_body_sprite,
               astro_detail_sprite, 1, 1, 1);
  const gui_draw* hud = rt::find<gui_draw>();
  if (global.perk_shield == 1 && hud && hud->perk_shield_life > 0 && a.shield >= 0)
    rt::draw_sprite_ext(a.shield, 0, astro_sprite_x, astro_y, 4, 4, 0, rt::c_white, 1);
  // 4. The foe.
  const int spr = static_cast<int>(enemy_sprite_index);
  if (spr >= 0) {
    // A living foe shows frame 0, or frame 1 for the single draw after a hit, since hit_flash is
    // cleared right below. A beaten foe stays on frame 1 and only its opacity changes.
    if (enemy_life != 0)
      rt::draw_sprite_ext(spr, hit_flash, enemy_sprite_x, enemy_y, enemy_xscale, enemy_yscale, 0, rt::c_white, 1);
    else
      rt::draw_sprite_ext(spr, 1, enemy_sprite_x, enemy_y, enemy_scale, enemy_scale, 0, rt::c_white,
                          std::max(0.0, enemy_xscale));
  }
  hit_flash = 0;
  // 5.
  if (enemy_life != 0) draw_life_bar();
  // 6. The announcer.
  if (announcer_alpha > 0 && a.words >= 0)
    rt::draw_sprite_ext(a.words, announcer_index, announcer_x, announcer_y, announcer_scale, announcer_scale, 0,
                        rt::c_white, announcer_alpha);
  // 7.
  draw_hint();
}

void fight_mode::draw_life_bar() {
  const double x1 = enemy_sprite_x - enemy_lifebar_w / 2;
  const double x_end = x1 + enemy_lifebar_w;
  // The filled part is the share of life left: 65 of 100 gives 280 * 65 / 100 = 182 px.
  // enemy_life_max must not be 0.
  const double x_life = x1 + enemy_lifebar_w * enemy_life / enemy_life_max;
  const double y1 = enemy_y - enemy_h / 2 - 35 - enemy_lifebar_h / 2;
  const double y2 = y1 + enemy_lifebar_h;
  rt::draw_set_alpha(1);
  rt::draw_set_color(static_cast<int>(hp_bar_bg_color));
  // Grey reaches 8 px out and black 4 px, which leaves a 4 px grey border and a 4 px black gap
  // round the bar.
  rt::draw_rectangle(x1 - 8, y1 - 8, x_end + 8, y2 + 8, false);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(x1 - 4, y1 - 4, x_end + 4, y2 + 4, false);
  const int c1 = static_cast<int>(hp_bar_color1), c2 = static_cast<int>(hp_bar_color2);
  rt::draw_rectangle_color(x1, y1, x_life, y2, c1, c1, c2, c2, false);
  rt::draw_set_font(assets().font_12b);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_set_color(rt::c_white);
  rt::draw_text((x1 + x_end) / 2, (y1 + y2) / 2, format_number_comma(enemy_life) + " HP");
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}

void fight_mode::draw_hint() {
  // The hint stays fully visible until a first hit lands, then needs about 50 draws to go.
  if (enemy_first_hit == 1 && tooltip_alpha > 0) tooltip_alpha = std::max(0.0, tooltip_alpha - 0.02);
  if (tooltip_alpha <= 0) return;
  const FightAssets& a = assets();
  const double x = enemy_sprite_x, y = global.gui_h - 80;
  rt::draw_set_alpha(tooltip_alpha);
  if (global.os_config == platform_touch) {
    rt::draw_set_font(a.font_12b);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    rt::draw_set_color(rt::c_white);
    rt::draw_text(x, global.gui_h - 75, "Attack: [ Tap ]");
  } else {
    const settings* s = rt::find<settings>();
    // Bindings are read on each draw, so a changed key shows at once. The codes are printed as
    // characters, 65 as A.
    const double keys[3] = {s ? s->keyb_goleft : 'A', s ? s->keyb_goright : 'D', s ? s->keyb_interact : 'E'};
    rt::draw_set_font(a.font_12);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    for (int i = 0; i < 3; ++i) {
      const double kx = x + 58 * (i - 1);
      if (a.key >= 0) rt::draw_sprite_ext(a.key, 0, kx, y, 1, 1, 0, rt::c_white, tooltip_alpha);
      rt::draw_text_color(kx, y - 14, std::string(1, static_cast<char>(keys[i])), rt::c_black, tooltip_alpha);
    }
    if (a.mouse >= 0) {
      rt::draw_sprite_ext(a.mouse, 0, x - 118, y, 1, 1, 0, rt::c_white, tooltip_alpha);
      rt::draw_sprite_ext(a.mouse, 1, x + 118, y, 1, 1, 0, rt::c_white, tooltip_alpha);
    }
    if (global.gamepad_active == 1) {
      if (a.pad_l >= 0) rt::draw_sprite_ext(a.pad_l, 0, x - 26, y + 50, 1, 1, 0, rt::c_white, tooltip_alpha);
      if (a.pad_r >= 0) rt::draw_sprite_ext(a.pad_r, 0, x + 26, y + 50, 1, 1, 0, rt::c_white, tooltip_alpha);
    }
  }
  // Alignment and opacity are shared draw state, so they are put back for whatever draws next.
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_alpha(1);
}


// ---------------------------------------------------------------------------------------------
void fight_hit::on_create() {
  up = 1;
  down = 0;
  tween_time = 0;
  origin_y = y;
  hit_alpha = 1;
}

void fight_hit::on_step() {
  x += move_speed;
  if (up == 1) {
    // The rise uses times 0 to 10, eleven steps. The twelfth goes straight on into the fall,
    // taking the height reached as its new origin_y.
    if (tween_time <= tween_time_max) {
      y = origin_y - tween_1(tween_time, 0, tween_up_end, tween_time_max);
      tween_time += 1;
      return;
    }
    up = 0;
    down = 1;
    tween_time = 0;
    origin_y = y;
  }
  if (down == 1) {
    y = origin_y + tween_2(tween_time, 0, tween_down_end, tween_time_max);
    // Time advances before the opacity is worked out, so the first falling step gives 0.9 and the
    // tenth gives 0 and destroys the number.
    if (tween_time < tween_time_max) tween_time += 1;
    hit_alpha = 1 - tween_time / tween_time_max;
    if (hit_alpha <= kEps) rt::instance_destroy(this);
  }
}

void fight_hit::on_draw() {
  const std::string text = format_number_comma(hit_power);
  rt::draw_set_font(assets().font_24b);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_bottom);
  // Eight black copies, 2 px off with the centre left out, form an outline round the yellow text.
  for (int dx = -2; dx <= 2; dx += 2)
    for (int dy = -2; dy <= 2; dy += 2)
      if (dx != 0 || dy != 0) rt::draw_text_color(x + dx, y + dy, text, rt::c_black, hit_alpha);
  rt::draw_text_color(x, y, text, rt::make_color_rgb(255, 255, 0), hit_alpha);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}


// ---------------------------------------------------------------------------------------------
void fight_critical::on_alarm(int n) {
  if (n != critical_alarm_step) return;
  if (anim_step == 1) {
    anim_step = 2;
    circle_color = rt::c_black;
    circle_alpha = 0.5;
    alarm[critical_alarm_step] = 3;
  } else {
    anim_step = 3;
    rt::instance_destroy(this);
  }
}

void fight_critical::on_draw() {
  if (anim_step == 1) {
    // Growth is per draw: from 10 in threes, the ninth draw reaches 37, the first value not below
    // 35. step_asked then lets the alarm be set only once, so further draws cannot push it back.
    if (circle_ratio < circle_ratio_max)
      circle_ratio += 3;
    else if (step_asked == 0) {
      step_asked = 1;
      alarm[critical_alarm_step] = 1;
    }
  }
  rt::draw_set_color(static_cast<int>(circle_color));
  rt::draw_set_alpha(circle_alpha);
  rt::draw_circle(x, y, circle_ratio, false);
  rt::draw_set_alpha(1);
}


// ---- what the pause reaches of the fight (frame/hooks.h) ----
RT_BIND_HOOK(hooks::open_fight, [] { rt::instance_create<fight_mode>(0, 0); });
RT_BIND_HOOK(hooks::activate_fight, [] {
  rt::instance_activate_object<fight_mode>();
  rt::instance_activate_object<fight_hit>();
  rt::instance_activate_object<fight_critical>();
});
// An empty result means no fight. A fight whose music has not begun gives its -1 converted, so a
// value alone does not prove that music is playing.
RT_BIND_HOOK(hooks::battle_music, []() -> std::optional<rt::SoundRef> {
  if (const fight_mode* f = rt::find<fight_mode>()) return static_cast<rt::SoundRef>(f->battle_music);
  return std::nullopt;
});

}  // namespace game
