/*
 * Runs a building through its life in a run: on_step scrolls it with the distance travelled,
 * lights its pad, takes the astronaut in and, for the launch variant, advances the lift-off that
 * ends the run. enter() sets state and starts an alarm; when that fires, door_opened() picks a
 * dialog, the launch or the services window. The run controller's building_inside_id is shared by
 * the buildings and the unlock functions, with 0 meaning he is outside. Unlocks go to the settings
 * object and the save file together. The splash objects, once created, drive themselves from their
 * own steps and alarms.
 */
#include "run/building.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/analytics.h"
#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/run_end.h"
#include "run/run_links.h"
#include "run/window.h"

namespace game {

RT_REGISTER_OBJECT(building);
RT_REGISTER_OBJECT(building_exhaust);
RT_REGISTER_OBJECT(habitat_unlocked);
RT_REGISTER_OBJECT(planet_complete);

namespace {

constexpr double kPadReach = 146;  // the pad lights within this of the building's x
constexpr int kDialogWait = 2 * rt::kRoomSpeed;

int spr(const char* name) { return rt::sprite_id(name); }

// Falls back to the global width while no run controller exists, so the scroll limit and the
// planet splash still have a width to work with.
double gui_w_now() {
  const game_main* gm = run_controller();
  return gm ? gm->gui_w : global.gui_w;
}

bool swarm_exists() {
  const settings* s = rt::find<settings>();
  return s && s->swarm_active == 1;
}

void shake(double on, double amplitude) {
  for (auto* c : rt::all<cutscene_01>()) {
    c->camera_shake = on;
    c->camera_shake_quot = amplitude;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The planet unlocks.
int planet_unlocked_check(int mark) {
  // Cleared on every call, mark 0 included, so a caller that needs the number afterwards has to
  // store it again, as planet_unlock does.
  global.game_diff_unlock = 0;
  const settings* s = rt::find<settings>();
  game_main* gm = run_controller();
  const int inside = gm ? gm->building_inside_id : 0;
  int result = 0;
  if (s && s->game_diff_lock[2] == 1 && inside == 1)
    result = 2;
  else if (s && s->game_diff_lock[3] == 1 && inside == 2)
    result = 3;
  // Mark 0 leaves new_star alone, so planet_unlock can repeat the check without disturbing what
  // enter() has just read.
  if (mark == 1) {
    if (gm) gm->new_star = result != 0 ? 1 : 0;
    if (result != 0) global.game_diff_unlock = result;
  }
  return result;
}

void planet_unlock() {
  const int p = planet_unlocked_check(0);
  if (p == 0) return;
  // The check has just cleared this global. It is put back because planet_complete uses it as the
  // frame of its planet picture.
  global.game_diff_unlock = p;
  if (settings* s = rt::find<settings>()) {
    // With the lock at 0 the check returns 0 the next time he enters this habitat, so the unlock
    // and its splash do not repeat.
    s->game_diff_lock[p] = 0;
    s->planet_new[p] = 1;
  }
  // The same two values go to the save file, between the protected open and close, so profile and
  // file agree.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "game_diff_lock_" + std::to_string(p), 0);
  rt::ini_write_real("progression", "planet_new_" + std::to_string(p), 1);
  ini_close_protect();
}

// ---------------------------------------------------------------------------------------------

void building::on_create() {
  const game_main* gm = run_controller();
  // Pairs with build_origin_x: on_step derives x from these two instead of adding up movement.
  // Placed at x -200 when the distance is 1000, the building stands at -50 when the distance is
  // 1150.
  build_origin_pos = gm ? gm->distance_traveled : 0;
  build_origin_x = x;
  depth = 0;
  sprite_index = spr("spr_habitat");
  mask_index = spr("spr_habitat_mask");
  image_index = 0;
  image_speed = 0;
  pad_launch_color[0] = rt::make_color_rgb(89, 0, 0);
  pad_launch_color[1] = rt::make_color_rgb(255, 0, 0);
  // Screen y grows downwards, so the roof line lies 219 px above the building's y. With y at 500
  // the roof rests at 281 and the capsule starts at 301. The two base values stay fixed while
  // ceiling_y and launch_capsule_y move.
  ceiling_y_base = y - 219;
  ceiling_y = ceiling_y_base;
  launch_capsule_y_base = ceiling_y_base + 20;
  launch_capsule_y = launch_capsule_y_base;
  const settings* s = rt::find<settings>();
  // The two hero pictures have neighbouring sprite numbers; gender 1 takes the second, and missing
  // settings take the first.
  astronaut_sprite = rt::sprite_number(spr_hero_inside + (s && s->gender == 1 ? 1 : 0));
  place_rectangles();

  // Planet 2: the first building brings the fairy swarm.
  if (global.game_planet == 2 && s && s->swarm_active == 0 && hooks::swarm_bring(x, y)) {
    // Reached when the hook reports success; otherwise swarm_active stays 0 and the next building
    // created on planet 2 tries again. The mark makes swarm_follow keep the swarm at this
    // building.
    swarm_building = 1;
    if (settings* sm = rt::find<settings>()) sm->swarm_active = 1;
  }
}

// Rebuilds the pad boxes from the current x and y. For the launch building the door box becomes
// the launch pad's box, so enter_pressed needs no case of its own. With x 400 and y 500 a door
// spans 445 to 499 by 376 to 454, a launch pad 366 to 432 by 378 to 446.
void building::place_rectangles() {
  pad_launch_y = y - 114;
  pad_launch_x1 = x - 34;
  pad_launch_y1 = pad_launch_y - 8;
  if (endgame == 1) {
    door_pad_x1 = pad_launch_x1;
    door_pad_y1 = pad_launch_y1;
    door_pad_x2 = pad_launch_x1 + pad_launch_w;
    door_pad_y2 = pad_launch_y1 + pad_launch_h;
  } else {
    door_pad_x1 = x + 45;
    door_pad_y1 = y - 124;
    door_pad_x2 = x + 99;
    door_pad_y2 = y - 46;
  }
}

void building::pad_lighting() {
  // Leaves door_pad_active untouched, so a building without a number, or one not allowed to open,
  // keeps the unlit default.
  if (door_allow_open != 1 || building_id == 0) return;
  const game_main* gm = run_controller();
  const astronaut* a = rt::find<astronaut>();
  // Being inside any building darkens the pads, which also stops a second enter() and hides the
  // key hints. The range takes in its left edge and leaves out its right one.
  if (gm && gm->building_inside_id == 0)
    door_pad_active = a && a->x >= x - kPadReach && a->x < x + kPadReach ? 1 : 0;
  else
    door_pad_active = 0;
}

// Sets the next target when the current distance is used up and he is left of this building while
// outside. The world scrolls to the right, so left of it means past it.
void building::advance_target() {
  game_main* gm = run_controller();
  const astronaut* a = rt::find<astronaut>();
  if (!gm || !a || gm->target_distance != 0 || building_id == 0 || gm->building_inside_id != 0 ||
      !(a->x < x))
    return;
  const int n = gm->target_count + 1;
  // Keeps both n and n - 1 inside target_pos; at the end of the array neither the count nor a
  // position changes.
  if (n < 1 || n >= game_main::kTargets) return;
  gm->target_count = n;
  // Targets chain from the previous one, and the level index stops at 3. With a previous target at
  // 1000 and a level value of 2, the next lies at 1000 + 350 + 1920 = 3270.
  gm->target_pos[n] =
      gm->target_pos[n - 1] + 350 + 960 * gm->bal_block_room_habitat_lvl[std::min(n, 3)];
}

bool building::enter_pressed() {
  // A click has to hit both the building and the pad box, so clicking elsewhere on the front does
  // nothing.
  if (check_click(*this) &&
      rt::point_in_rectangle(rt::mouse_x(), rt::mouse_y(), door_pad_x1, door_pad_y1, door_pad_x2,
                             door_pad_y2))
    return true;
  if (check_interact()) return true;
  return global.gamepad_active == 1 && check_gpad_interact();
}

void building::enter() {
  game_main* gm = run_controller();
  if (!gm) return;
  // 1. The loops pause; the run waits inside.
  rt::audio_pause_sound(gm->air_sound);
  rt::audio_pause_sound(gm->radiation_sound);
  // Has to be set before planet_unlocked_check(1) below, which reads it to decide which planet
  // this habitat opens.
  gm->building_inside_id = static_cast<int>(building_id);
  gm->status_gameplay = status_in_building;
  gm->hud_top_y = 0;
  // 2. He is inside.
  if (astronaut* a = rt::find<astronaut>()) a->visible = false;
  // 3-4. A planet unlocked by this habitat shows its splash first.
  planet_unlocked_check(1);
  int wait = 0;
  if (gm->new_star == 1) {
    if (habitat_unlocked* z = hab_unlocked_splash.get()) {
      // Cuts the zone splash short so the planet splash does not compete with it: outro 1 starts
      // the fade at its next step, and its pending alarm is dropped.
      z->outro_start = 1;
      z->outro = 1;
      z->alarm[unlocked_alarm_outro] = -1;
    }
    // anim_type is assigned after on_create has run, which is why the splash reads it in its first
    // step.
    if (auto* pc = rt::instance_create<planet_complete>(0, 0)) pc->anim_type = 1;
    planet_unlock();
    wait = 5 * rt::kRoomSpeed;
  }
  // 5-6. The door-opened moment, the door sound.
  alarm[building_alarm_door] = 1 + wait;
  sound_play(rt::sound_number(snd_door), 1);
  // 7. A building left of the centre comes to the centre.
  if (x < gm->gui_w / 2) gm->world_jump_dist = gm->gui_w / 2 - x;
  // 8. The swarm stops following.
  if (swarm_exists()) {
    hooks::swarm_release_all();
    // From here swarm_follow sends the swarm to this building only while he is inside it.
    swarm_building = 0;
  }
}

void building::first_reach() {
  game_main* gm = run_controller();
  settings* s = rt::find<settings>();
  if (!gm) return;
  // Latches the event: on_step calls this while the value is 0, so leaving the pad's range and
  // returning does not count again.
  door_pad_reached = 1;
  // Capped at 3, so a building reached after the third habitat leaves the count as it is.
  if (gm->habitats_reached < 3) gm->habitats_reached += 1;
  const int planet = static_cast<int>(global.game_planet);
  const int h = gm->habitats_reached;
  analytics_event_send("Habitat Reached: " + std::to_string(planet) + "-" + std::to_string(h),
                       rt::ValueMap{});
  // Reaching habitat 1 makes zone 2 the landing zone.
  global.land_zone = h + 1;
  // Guards the indexes into planet_zone_lock. The count, analytics and landing zone above have
  // already been updated and do not depend on it.
  if (!s || planet < 1 || planet > kPlanets || h < 1 || h > kZones) return;
  if (s->planet_zone_lock[planet][h] != 1) return;
  s->planet_zone_lock[planet][h] = 0;
  // Every building standing gets its own splash. The links run both ways: the splash follows its
  // parent's position, and enter() reaches the splash through hab_unlocked_splash.
  for (building* b : rt::all<building>()) {
    auto* z = rt::instance_create<habitat_unlocked>(b->x, b->y);
    if (!z) continue;
    z->parent_inst = b;
    z->parent_x = b->x;
    z->parent_y = b->y;
    b->hab_unlocked_splash = z;
  }
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression",
                     "planet_zone_lock_" + std::to_string(planet) + "_" + std::to_string(h), 0);
  ini_close_protect();
}

void building::swarm_follow() {
  const game_main* gm = run_controller();
  if (!swarm_exists() || !gm) return;
  // The test for id 0 is needed because building_inside_id is also 0 outside; without it an
  // unnumbered building would count as the one he is in.
  const bool inside_here = building_id != 0 && gm->building_inside_id == building_id;
  if (inside_here || swarm_building == 1) hooks::swarm_goal_all(x + 100, y - 150);
}

// Moves tri_anim_count up by 1 and down by 0.5 a step, so the arrows spring out and drift back.
// From 0 it climbs to 11, turns, falls to -0.5 and turns again; on_draw adds it to a base distance
// of 38.
void building::arrows_pulse() {
  const settings* s = rt::find<settings>();
  if (!s || s->tutorial_habitat != 0 || door_pad_active != 1) return;
  if (tri_anim_dir == 0) {
    tri_anim_count += 1;
    if (tri_anim_count > 10) tri_anim_dir = 1;
  } else {
    tri_anim_count -= 0.5;
    if (tri_anim_count < 0) tri_anim_dir = 0;
  }
}

// Advances the lift-off by one step per call. Each stage sets launch_step for the next, and at 0
// or 4 no branch matches, so nothing happens.
void building::launch() {
  if (launch_step == 1) {
    if (launch_particles == 0) {
      launch_particles = 1;
      exhaust = rt::instance_create_depth<building_exhaust>(x, y, depth + 1);
    }
    // The roof slides 1 px a step, so it takes 50 steps before the shaking and the engine sound
    // start.
    ceiling_y += 1;
    if (ceiling_y >= ceiling_y_base + 50) {
      ceiling_y = ceiling_y_base + 50;
      launch_step = 2;
      shake(1, 2);
      launch_sound = sound_play(rt::sound_number(snd_launch_engine), 1);
    }
  } else if (launch_step == 2) {
    // Subtracting the tween moves the capsule up from its base. The time is raised after use, so
    // its last value, 100, is still applied before the stage changes.
    launch_capsule_y = launch_capsule_y_base -
                       tween_3(launch_tween_time, 0, launch_tween_end, launch_tween_time_max);
    if (launch_tween_time < launch_tween_time_max)
      launch_tween_time += 1;
    else
      launch_step = 3;
    if (building_exhaust* e = exhaust.get())
      e->burst(x - 30, launch_capsule_y + 154, x + 30, launch_capsule_y + 174, 25);
  } else if (launch_step == 3) {
    // Shake and view are reset before game_over so the end of the run does not inherit an offset
    // camera. Moving on to 4 makes this stage run once.
    shake(0, 0);
    rt::view().x = 0;
    rt::view().y = 0;
    if (game_main* gm = run_controller()) {
      gm->status_gameplay = status_over;
      gm->status_escape = escape_left;
      game_over(1);
    }
    rt::audio_sound_gain(launch_sound, 0, 1000);
    launch_music = sound_play_loop(rt::sound_number(snd_music_habitat), 1);
    rt::audio_sound_gain(launch_music, 0, 30000);
    launch_step = 4;
  }
}

void building::on_step() {
  game_main* gm = run_controller();
  // 1. The pad.
  pad_lighting();
  // 2. The scroll.
  if (gm) x = build_origin_x + (gm->distance_traveled - build_origin_pos);
  // The boxes must follow the new x before the pad press is tested below; otherwise the clickable
  // area would trail the picture by one step.
  place_rectangles();
  sprite_index = spr(endgame == 1 ? "spr_habitat_launch" : "spr_habitat");
  // 3. Far past the right edge it goes.
  if (x > gui_w_now() + 400) {
    // Nothing of the building may be used after this, hence the return.
    rt::instance_destroy(this);
    return;
  }
  if (!gm) return;
  // 4. The next target once he has passed it.
  advance_target();
  // 5. In through the door or onto the launch pad.
  if (gm->astronaut_flying_01 == 1 && door_pad_active == 1 && enter_pressed()) enter();
  // 6. Inside, the camera stays down.
  if (gm->status_gameplay >= status_running && gm->building_inside_id != 0) rt::view().y = 0;
  // 7. The first lit frame in flight.
  if (door_pad_reached == 0 && door_pad_active == 1 && gm->astronaut_flying_02 == 1) first_reach();
  // 8-9. The swarm, the tutorial arrows.
  swarm_follow();
  arrows_pulse();
  // 10. The launch.
  if (endgame == 1) launch();
}

// Picks what follows the door alarm. A pending tutorial goes first and shows its dialog bar in
// place of the launch or the window. Without a settings object neither tutorial counts as due.
void building::door_opened() {
  const settings* s = rt::find<settings>();
  const bool due_win = s && s->tutorial_win == 0;
  const bool due_habitat = s && s->tutorial_habitat == 0;
  if (endgame == 1 && due_win) {
    hooks::dialog_bar(8, kDialogWait);
  } else if (endgame == 1) {
    launch_step = 1;
    sound_play(rt::sound_number(snd_hatch_open), 1);
    music_gaindown(0, 500);
  } else if (due_habitat) {
    hooks::dialog_bar(5, kDialogWait);
  } else {
    habitat_window_open();
  }
}

void building::on_alarm(int n) {
  if (n == building_alarm_door) {
    door_opened();
  } else if (n == building_alarm_behind) {
    // Depth also selects the roof in on_draw: at 0 the shut roof is drawn and the separate hatch
    // is not.
    depth = 0;
    sound_play(rt::sound_number(snd_door), 1);
  }
}

void building::draw_pad_hint(double hint_x, double hint_y, double glyph_x, double glyph_y) {
  tooltip(hint_x, hint_y, std::string(1, static_cast<char>(interact_key_now())));
  if (global.gamepad_active == 1) draw_gpad_key(glyph_x, glyph_y, 11);
}

// Paints back to front: interior, hero and glass, then shuttle or hatch, then the front and the
// roof, and last the pad, arrows and key hint. Changing this order changes what hides what.
void building::on_draw() {
  static const int s_bg = spr("spr_habitat_bg");
  static const int s_ceiling_1 = spr("spr_habitat_ceiling_1");
  static const int s_ceiling_2 = spr("spr_habitat_ceiling_2");
  static const int s_pad = spr("spr_habitat_pad");
  static const int s_pad_launch = spr("spr_habitat_pad_launch");
  static const int s_shuttle = spr("spr_capsule_2_big");
  static const int s_triangle = spr("spr_triangle_planet");
  static const int f_number = rt::font_id("font_jls_37");
  const game_main* gm = run_controller();
  const settings* s = rt::find<settings>();
  const bool habitat = endgame != 1;

  // The leaving second: the hatch closes 20 frames after he came out.
  door_close_count += 1;
  // The counter goes up at each draw and is not reset here. The hatch rises 5 px a draw, and the
  // max stops it exactly at the roof line: from 48 px below it takes 10 draws.
  if (habitat && depth != 0 && door_close_count >= 20 && ceiling_y > ceiling_y_base)
    ceiling_y = std::max(ceiling_y_base, ceiling_y - 5);

  rt::draw_sprite(s_bg, 0, x, y - 140);
  if (habitat) {
    // enter() has hidden the real astronaut, so this picture stands in for him in the one building
    // whose number matches.
    if (gm && gm->status_gameplay >= status_running && building_id != 0 &&
        gm->building_inside_id == building_id)
      rt::draw_sprite(static_cast<int>(astronaut_sprite), 4, x, y - 24);
    rt::draw_set_color(rt::make_color_rgb(0, 246, 255));
    rt::draw_set_alpha(0.5);
    rt::draw_rectangle(x - 50, y - 140, x + 48, y - 42, false);
    // Drawing state carries over to later calls; left at 0.5, the sprites below would come out
    // half transparent.
    rt::draw_set_alpha(1);
  }
  // Drawn before the front sprite, so the shuttle emerges from behind the building.
  if (!habitat && launch_step != 0)
    rt::draw_sprite_ext(s_shuttle, 0, x, launch_capsule_y, -1, -1, 0, rt::c_white, 1);
  if (habitat && depth != 0) rt::draw_sprite(s_ceiling_1, 2, x, ceiling_y);
  if (!habitat && launch_step != 0) rt::draw_sprite(s_ceiling_2, 0, x, ceiling_y);
  if (!habitat) {
    rt::draw_set_color(static_cast<int>(pad_launch_color[door_pad_active == 1 ? 1 : 0]));
    rt::draw_rectangle(pad_launch_x1, pad_launch_y1, pad_launch_x1 + pad_launch_w,
                       pad_launch_y1 + pad_launch_h, false);
    rt::draw_sprite(s_pad_launch, 0, x, pad_launch_y);
  }
  rt::draw_sprite(sprite_index, 0, x, y);
  // The fixed roof goes over the front. For the launch building that holds until the launch
  // starts; from then on the moving roof drawn earlier replaces it, sliding behind the front.
  if (habitat)
    rt::draw_sprite(s_ceiling_1, depth == 0 ? 0 : 1, x, ceiling_y_base);
  else if (launch_step == 0)
    rt::draw_sprite(s_ceiling_2, 0, x, ceiling_y_base);

  if (habitat) {
    rt::draw_sprite(s_pad, door_pad_active == 1 ? 1 : 0, door_pad_x1, door_pad_y1);
    rt::draw_set_font(f_number);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_bottom);
    rt::draw_set_color(rt::make_color_rgb(236, 236, 236));
    rt::draw_text(x - 75, y - 60, std::to_string(static_cast<int>(building_id)));
    // Puts the alignment back to left and top so text drawn later is not shifted.
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
  }
  const bool lit = door_pad_active == 1;
  if (habitat && lit && s && s->tutorial_habitat == 0) {
    // The centre is within 2 px of the middle of the door box, and d keeps the four arrows equally
    // far from it.
    const double cx = x + 74, cy = y - 86, d = 38 + tri_anim_count;
    const int purple = rt::make_color_rgb(128, 0, 128);
    rt::draw_sprite_ext(s_triangle, 0, cx + d, cy, 1, 1, 0, purple, 1);
    rt::draw_sprite_ext(s_triangle, 0, cx - d, cy, 1, 1, 180, purple, 1);
    rt::draw_sprite_ext(s_triangle, 0, cx, cy - d, 1, 1, 90, purple, 1);
    rt::draw_sprite_ext(s_triangle, 0, cx, cy + d, 1, 1, 270, purple, 1);
  }
  if (lit) {
    if (habitat)
      draw_pad_hint(door_pad_x1 + 30, door_pad_y2, door_pad_x1 + 29, door_pad_y2 - 100);
    else
      draw_pad_hint(x, pad_launch_y1 + pad_launch_h, x + 29, pad_launch_y1 + pad_launch_h - 100);
  }
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
void building_exhaust::on_create() {
  visible = true;
  image_speed = 0;
}

// Adds count particles at random places in the box. launch() calls this at every step of the
// ascent with a box just below the capsule, so the plume moves up with it.
void building_exhaust::burst(double x1, double y1, double x2, double y2, int count) {
  for (int i = 0; i < count; ++i) {
    Particle p{};
    p.x = rt::random_range(x1, x2);
    p.y = rt::random_range(y1, y2);
    const double speed = rt::random_range(0.8, 1.0);
    const double dir = rt::random_range(0, 359);
    p.hs = rt::lengthdir_x(speed, dir);
    p.vs = rt::lengthdir_y(speed, dir);
    p.life = rt::irandom_range(5, 15);
    p.age = 0;
    p.alpha = 1;
    // Reaches zero alpha as the age reaches the life: a life of 10 loses 0.1 a step. Life is at
    // least 5, so the division is sound.
    p.alpha_step = 1.0 / p.life;
    parts.push_back(p);
  }
}

void building_exhaust::on_step() {
  for (Particle& p : parts) {
    // Speed is raised before the move, so the pull builds up: over the longest life of 15 steps it
    // adds 0.3 x (1 + ... + 15) = 36 px of fall.
    p.vs += 0.3;
    p.x += p.hs;
    p.y += p.vs;
    p.alpha = std::max(0.0, p.alpha - p.alpha_step);
    p.age += 1;
  }
  parts.erase(std::remove_if(parts.begin(), parts.end(),
                             [](const Particle& p) { return p.age >= p.life; }),
              parts.end());
}

void building_exhaust::on_draw() {
  static const int s_puff = rt::sprite_number(spr_particle);
  const int tint = rt::make_color_rgb(255, 158, 5);
  for (const Particle& p : parts) rt::draw_sprite_ext(s_puff, 0, p.x, p.y, 1, 1, 0, tint, p.alpha);
}

// ---------------------------------------------------------------------------------------------

void habitat_unlocked::on_create() {
  depth = -10;
  sound_play(rt::sound_number(snd_habitat_unlocked), 1);
}

void habitat_unlocked::on_step() {
  const building* b = parent_inst.get();
  if (!b) {  // its building scrolled away: the splash goes with it
    rt::instance_destroy(this);
    return;
  }
  parent_x = b->x;
  parent_y = b->y;
  const double m = tween_1(move_time, 0, move_x_distance, move_time_max);
  // The gap shrinks from 300 to 0 as m grows, so both words close in on the building even while it
  // scrolls.
  word_position_x[1] = parent_x - (move_x_distance - m);
  word_position_x[2] = parent_x + (move_x_distance - m);
  if (move_time < move_time_max) move_time += 1;

  if (outro == 0) {
    if (word_alpha < 1) word_alpha = std::min(1.0, word_alpha + 0.1);
    if (word_alpha >= 1 && outro_start == 0) {
      // Latches the hold: without it the alarm would be restarted at each step and the fade would
      // not begin.
      outro_start = 1;
      alarm[unlocked_alarm_outro] = 4 * rt::kRoomSpeed;
    }
  } else {
    word_alpha -= 0.1;
    if (word_alpha <= 0) {
      word_alpha = 0;
      // Clears the building's link only if it still points to this splash, so a newer one is not
      // cut off from its building.
      if (building* owner = parent_inst.get())
        if (owner->hab_unlocked_splash.get() == this) owner->hab_unlocked_splash.reset();
      rt::instance_destroy(this);
    }
  }
}

void habitat_unlocked::on_alarm(int n) {
  if (n == unlocked_alarm_outro) outro = 1;
}

void habitat_unlocked::on_draw() {
  static const int s_word_1 = spr("spr_splash_habitat");
  static const int s_word_2 = spr("spr_splash_unlocked_2");
  const settings* s = rt::find<settings>();
  // The language number serves as the sprite frame, so each language has its own picture of the
  // word; without settings frame 0 is used.
  const double frame = s ? s->language_id : 0;
  rt::draw_sprite_ext(s_word_1, frame, word_position_x[1], parent_y - 340, 1, 1, 0, rt::c_white,
                      word_alpha);
  rt::draw_sprite_ext(s_word_2, frame, word_position_x[2], parent_y - 294, 1, 1, 0, rt::c_white,
                      word_alpha);
}

// ---------------------------------------------------------------------------------------------

void planet_complete::on_create() {
  depth = -90;
  const double w = gui_w_now();
  title_start_x[0] = -150;
  // Holds a distance to cover, despite its name. With a width of 960, -150 + 630 and 1110 - 630
  // both give 480, the middle.
  title_final_x[0] = w / 2 + 150;
  title_start_x[1] = w + 150;
  title_final_x[1] = -(w / 2 + 150);
  title_x[0] = title_start_x[0];
  title_x[1] = title_start_x[1];
  glow_color[1] = rt::make_color_rgb(181, 0, 0);
  glow_color[2] = rt::make_color_rgb(255, 173, 0);
  glow_color[3] = rt::make_color_rgb(181, 0, 0);
  sound_fanfare();
  // Silences the music while the splash lives; on_destroy brings it back.
  music_gaindown(0, 0);
}

void planet_complete::on_step() {
  const game_main* gm = run_controller();
  const double w = gui_w_now(), h = gm ? gm->gui_h : global.gui_h;
  // Done once, in the first step, because anim_type is still 0 during on_create. Other types leave
  // the title sprites at -1.
  if (check_positions == 1) {
    check_positions = 0;
    if (anim_type == 1) {
      title_final_y[0] = h / 2 + 30;
      title_sprite[0] = rt::sprite_number(spr_title_new_planet);
      title_final_y[1] = h / 2 + 102;
      title_sprite[1] = rt::sprite_number(spr_title_unlocked);
      planet_x = w / 2;
      planet_y = h / 2 - 14;
    }
  }
  if (anim_step == 1) {
    // Planet, glow and titles fade in together over 17 steps. The alarm is set on the step that
    // reaches 1, after which this branch is closed, so the hold is timed once.
    if (planet_alpha < 1) {
      planet_alpha += 0.06;
      glow_alpha += 0.06;
      title_alpha = planet_alpha;
      if (planet_alpha >= 1) {
        planet_alpha = glow_alpha = title_alpha = 1;
        alarm[complete_alarm_step] = 4 * rt::kRoomSpeed;
      }
    }
    if (title_time < 30) title_time += 1;
    for (int i = 0; i < 2; ++i)
      title_x[i] = tween_1(title_time, title_start_x[i], title_final_x[i], 30);
  } else if (anim_step == 2) {
    // The glow goes first, in 7 steps, then planet and titles in 17. Once all are at 0 neither
    // branch runs, so the alarm for the final step is not set again.
    if (glow_alpha > 0) {
      glow_alpha = std::max(0.0, glow_alpha - 0.15);
    } else if (planet_alpha > 0) {
      planet_alpha -= 0.06;
      title_alpha = planet_alpha;
      if (planet_alpha <= 0) {
        planet_alpha = title_alpha = 0;
        alarm[complete_alarm_step] = 1;
      }
    }
  } else if (anim_step == 3) {
    rt::instance_destroy(this);
    return;
  }
  glow_angle -= 0.5;
  // Half a degree a step makes a full turn in 720 steps, and the reset keeps the angle from
  // growing without end.
  if (glow_angle <= -360) glow_angle = 0;
}

void planet_complete::on_alarm(int n) {
  if (n != complete_alarm_step) return;
  if (anim_step == 1)
    anim_step = 2;
  else if (anim_step == 2)
    anim_step = 3;
}

void planet_complete::on_destroy() { music_gaindown(1, 1000); }

void planet_complete::on_draw_gui() {
  static const int s_glow = spr("spr_star_glow");
  static const int s_planet = spr("spr_splash_planet_img");
  const settings* s = rt::find<settings>();
  const int planet = static_cast<int>(global.game_planet);
  // A planet number outside 1 to 3 falls back to the first tint; entry 0 is not filled in
  // on_create.
  const int tint = static_cast<int>(glow_color[planet >= 1 && planet <= 3 ? planet : 1]);
  rt::draw_sprite_ext(s_glow, 0, planet_x, planet_y, 1, 1, glow_angle, tint, 0.75 * glow_alpha);
  rt::draw_sprite_ext(s_planet, global.game_diff_unlock, planet_x, planet_y, 1, 1, 0, rt::c_white,
                      planet_alpha);
  const double frame = s ? s->language_id : 0;
  for (int i = 0; i < 2; ++i)
    rt::draw_sprite_ext(static_cast<int>(title_sprite[i]), frame, title_x[i], title_final_y[i], 1,
                        1, 0, rt::c_white, title_alpha);
}

// Called without an argument it acts as mark 0, and the result goes back as text.
RT_REGISTER_SCRIPT("planet_unlocked_check", [](const std::vector<rt::ScriptArg>& a) {
  return std::to_string(planet_unlocked_check(a.empty() ? 0 : static_cast<int>(a[0].number)));
});
RT_REGISTER_SCRIPT_CALL("planet_unlock", planet_unlock);

}  // namespace game
