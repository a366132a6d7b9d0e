#include "run/game_main.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/ads.h"
#include "frame/asset_numbers.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/buttons.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/save_file.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "run/astronaut.h"
#include "run/capsule.h"
#include "run/course.h"
#include "run/gui_draw.h"
#include "run/run_links.h"
#include "run/run_start.h"
#include "run/satellite.h"
#include "run/scenery.h"
#include "run/upgrade_rules.h"

namespace game {

RT_REGISTER_OBJECT(game_main);

namespace {

int d(int a, int b) { return rt::irandom_range(a, b); }

int planet_now() {
  const int p = static_cast<int>(global.game_planet);
  return p >= 1 && p <= 3 ? p : 1;
}

int zone_rooms(const game_main& gm, int level) {
  return static_cast<int>(gm.bal_block_room_habitat_lvl[level < 1 ? 1 : (level > 3 ? 3 : level)]);
}

void scenery_item(double type, double x, double y) { enviro_item_create(type, x, y); }

// The planet room's background images by their number in the planet tables (1..9: a sun and
// two landscape layers for each planet), as the assets name them.
int planet_background_sprite(double image_number) {
  const int n = static_cast<int>(image_number);
  if (n < 1 || n > 9) return -1;
  static int ids[10] = {-2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
  if (ids[n] == -2) ids[n] = rt::sprite_id("background_" + std::to_string(n));
  return ids[n];
}

// Background layer n with the planet's picture at (x, y); shown when the picture exists.
rt::BackgroundLayer& set_background(int n, double image_number, double x, double y) {
  rt::BackgroundLayer& layer = rt::background(n);
  layer.sprite = planet_background_sprite(image_number);
  layer.visible = layer.sprite >= 0;
  layer.x = x;
  layer.y = y;
  return layer;
}

// The on-screen pause button (kind 0) keeps its place on the screen while the camera moves.
void button_pause_follow_view(double view_y) {
  for (button_pause* b : rt::all<button_pause>())
    if (b->btn_type == btn_kind_touch_pause) b->y = view_y + b->btn_y;
}

void take_screen(game_main& gm) {
  const ScreenSize sz = screen_init();
  gm.gui_w = sz.gui_w;
  gm.gui_h = sz.gui_h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Create: screen, run values, the planet's look and weather, the capsule, the quota check, the
// hub menu, the tutorial props, the course set-up and the start habitat.
void game_main::on_create() {
  spawn_seam::clear();
  visible = false;

  // 1. Screen set-up; the controller keeps its own copy of the GUI size.
  take_screen(*this);

  // 2. Run state.
  floor_pos = gui_h - 54;
  gravity_force = 7;
  distance_traveled = 0;
  world_center = 0;
  world_moving = 0;
  meters_traveled = 0;
  game_ready = 0;
  game_first_block = 0;
  game_playtime = 0;
  game_playtime_prev = 0;
  end_parts_taken = end_parts_taken_points = end_habitats_reached_points = 0;
  end_meters_traveled = end_meters_traveled_points = end_hearts = end_hearts_points = 0;
  end_speed = end_speed_points = end_bonus_alive = end_points = end_playtime = 0;
  points_screen_bg_alpha = 0;
  status_gameplay = status_hub;
  status_escape = escape_none;
  new_star = 0;
  multiplier_precount = 0;
  multiplier_value = 1;

  // 3. The run values that the bought upgrades decide.
  upgrade_init(1);

  // 4. Schedules, gems, the HUD's slide.
  storm_active = 0;
  enemy_active = 0;
  parts_taken = 0;
  hud_top_y_hud = -45;
  hud_top_y = hud_top_y_hud;
  hud_top_move_quot = 3.5;
  hud_locked = 0;
  building_inside_id = 0;
  movement_pause = 0;

  // 5. Balance constants.
  bal_block_room_habitat_lvl[1] = 5;
  bal_block_room_habitat_lvl[2] = 9;
  bal_block_room_habitat_lvl[3] = 10;
  bal_air_loss_quot = 0.0275;
  bal_junk_air = 20;
  bal_enemy_max_lvl[1] = 2;
  bal_enemy_max_lvl[2] = 3;
  bal_enemy_max_lvl[3] = 2;
  bal_lava_prob = 15;
  bal_lava_prob_max = 50;
  bal_fish_prob = 42;
  bal_cave_prob = 25;
  swarm_storm = 0;
  fish_obstacle_active = 0;
  enemies_block_count = 0;
  bal_gem_block_reduce_count = 0;
  for (int i = 1; i <= static_cast<int>(global.land_zone) - 1; ++i)
    bal_gem_block_reduce_count += zone_rooms(*this, i);
  global.enemy_first_hit = 0;
  world_jump_dist = 0;
  astronaut_flying_01 = astronaut_flying_02 = astronaut_flying_03 = astronaut_colission_on = 0;
  artifact_gotten = 0;
  artifact_active = 0;

  settings* s = rt::find<settings>();
  const int planet = planet_now();

  // 6. The floor colour.
  floor_color = s ? static_cast<int>(s->planet_floor_color[planet]) : rt::c_white;

  // 7. Weather.
  if (planet == 2) spawn_seam::spawn("rain", 416, 32);
  if (planet == 3) spawn_seam::spawn("snow_emitter", 0, 0);

  // 8. Air, boost and the camera limits.
  astronaut_init(*this);

  // 9. Sound: the two loops start silent and are paused at full gain a second later.
  alarm[gm_alarm_loops] = rt::kRoomSpeed;
  music_planet[1] = snd_music_planet_1;
  music_planet[2] = snd_music_planet_2;
  music_planet[3] = snd_music_planet_3;
  sound_init(*this);

  // 10. The planet's look.
  if (s) {
    rt::room_set_background_color(static_cast<int>(s->planet_bg_color[planet]));
    set_background(1, s->planet_bg_sun[planet], s->planet_bg_sun_x[planet],
                   s->planet_bg_sun_y[planet]).alpha = 0.6;  // the sun
    set_background(2, s->planet_bg_02[planet], s->planet_bg_02_x[planet], s->planet_bg_02_y[planet])
        .htiled = true;  // the near landscape
    set_background(3, s->planet_bg_01[planet], s->planet_bg_01_x[planet], s->planet_bg_01_y[planet])
        .htiled = true;  // the far one
  }
  rt::background(0).alpha = 0.25;
  lava_backround_color = rt::make_color_rgb(157, 118, 111);

  // 11. Planet 1: the scenery of the first screen.
  if (planet == 1) {
    enviro_tree_active = 0;
    enviro_rock_active = 0;
    grass_world_position_prev = 0;
    rock_world_position_prev = 0;
    scenery_item(7, 755, 202);
    if (d(0, 100) < 30) {
      enviro_tree_active = 1;
      scenery_item(1, gui_w / 2 + d(-100, 0), 468);
    }
    for (double gx = gui_w; gx >= -100; gx -= 190) {
      const int type = d(5, 6);
      const double ix = gx + d(-30, 30);
      const double iy = d(static_cast<int>(gui_h) - 60, static_cast<int>(gui_h) - 30);
      scenery_item(type, ix, iy);
    }
    for (double rx = gui_w / 2; rx >= -100; rx -= 380) {
      const int type = d(2, 4);
      if (type == 2 && enviro_rock_active != 0) continue;  // one big rock at most
      if (type == 2) enviro_rock_active = 1;
      const double ix = rx + d(-30, 30);
      const double iy = d(static_cast<int>(gui_h) - 30, static_cast<int>(gui_h) - 20);
      scenery_item(type, ix, iy);
    }
  }

  // 12. The landing capsule.
  spawn_seam::spawn("capsule", gui_w - 233, -50);

  // 13. The contract quota is met: the ending waits in the space room.
  if (global.game_quota_mined >= global.game_quota) {
    global.game_progression_step = 6;
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("progression", "game_progression_step", 6);
    ini_close_protect();
    ads_hide();
    const int space = rt::room_find("room_space");
    if (space >= 0) rt::room_goto(space);
  }

  // 14. The planet hub menu, after the first landing of this visit.
  if (global.planet_landed == 1) spawn_seam::spawn("planet_menu", 0, 0);

  // 15. The tutorial props.
  if (s && s->tutorial_mode == 1) hooks::tutorial_props(-100, -100);

  // 16. The course.
  radiation_init(*this);
  target_dist_init(*this);

  // 17. Landing at a habitat: its building stands behind the capsule, door shut.
  if (global.land_zone > 1)
    spawn_seam::spawn("building", gui_w - 20, 480,
                       {{"building_id", double(habitats_reached)}, {"door_allow_open", 0}});

  // 18. Outside the run nobody flies; the satellite fields.
  building_inside_id = 1;
  new_building = 0;
  satellite_available = 1;
  satellite_alive = 0;
  satellite_block_limit = 3;
  satellite_chance_border = 3;
  satellite_chance_border_base = 3;
}

// ---------------------------------------------------------------------------------------------
// The frame loop.
void game_main::on_step() {
  astronaut* a = rt::find<astronaut>();
  gui_draw* hud = rt::find<gui_draw>();
  settings* s = rt::find<settings>();
  rt::View& view = rt::view();
  const int planet = planet_now();
  const bool alive = a && a->astro_alive != 0;

  // 1. Flight flags.
  astronaut_flying_01 = astronaut_flying_02 = astronaut_flying_03 = astronaut_colission_on = 0;
  if (a) {
    astronaut_flying_01 = status_gameplay == status_running && building_inside_id == 0 ? 1 : 0;
    astronaut_flying_02 = astronaut_flying_01 && alive ? 1 : 0;
    astronaut_flying_03 = astronaut_flying_02 && pause_active_now() == 0 ? 1 : 0;
    astronaut_colission_on = astronaut_flying_01 && alive && a->control_active != 0 ? 1 : 0;
  }
  if (hud) {
    hud->astronaut_flying_01 = astronaut_flying_01;
    hud->astronaut_flying_02 = astronaut_flying_02;
    hud->astronaut_flying_03 = astronaut_flying_03;
    hud->astronaut_colission_on = astronaut_colission_on;
  }

  // 2. The scroll speed of the frame.
  double& v = global.horz_speed_rounded;
  if (astronaut_flying_01) v = a->horz_speed;

  // 3. Browser builds: loops that the browser stopped start again.
  if (rt::os_browser() && status_gameplay == status_running) {
    const double vol = s ? s->volume_sound : 1;
    auto restart = [vol](rt::SoundRef& loop, const char* name, int priority) {
      if (rt::audio_is_playing(loop) || rt::audio_is_paused(loop)) return;
      loop = rt::audio_play_sound(rt::sound_id(name), priority, true);
      rt::audio_sound_gain(loop, vol, 0);
    };
    restart(air_sound, "sound_air", kPrioLoop);
    restart(radiation_sound, "sound_geiger_long", kPrioEffect);
  }

  // 4. Camera: it rises with the astronaut, comes down only as he falls, never below 0 nor
  //    above -50.
  if (astronaut_flying_01 && alive) {
    if (a->y < astronaut_screen_buffer) {
      const double candidate = a->y - astronaut_screen_buffer;
      if (candidate < view.y) view.y = candidate;
    } else if (a->y > astronaut_screen_reset_buffer && view.y < 0) {
      const double candidate = view.y + (a->y - a->y_prev);
      if (candidate > view.y) view.y = candidate;
      if (view.y > 0) view.y = 0;
    }
    a->y_prev = a->y;
    if (view.y < astronaut_y_limit) view.y = astronaut_y_limit;
    if (hud_locked) hud_top_y = view.y;
    button_pause_follow_view(view.y);
  } else if (!astronaut_flying_01 &&
             (status_gameplay == status_running || status_gameplay == status_in_building)) {
    hud_top_y = 0;
  }

  // 5. The HUD's offset.
  if (hud) hud->hud_top_y = hud_top_y;

  // 6. Background layers, vertically.
  if (s) {
    rt::background(0).y = std::floor(view.y - 100);
    rt::background(1).y = std::floor(view.y + s->planet_bg_sun_y[planet]);
    rt::background(2).y = std::floor(s->planet_bg_02_y[planet] + view.y * 0.6);
    rt::background(3).y = std::floor(s->planet_bg_01_y[planet] + view.y * 0.4);
  }

  // 7. Gravity, floor and ceiling (a storm moves a trapped astronaut itself).
  if (astronaut_flying_02 && a->storm_trapped == 0) {
    a->y += gravity_force - a->vert_speed;
    if (a->y > floor_pos) {
      a->y = floor_pos;
      a->image_index = 0;
      rt::audio_pause_sound(air_sound);
      if (planet == 3) {  // ice: he keeps sliding
        if (a->horz_speed > 1)
          a->horz_speed -= 0.005;
        else if (a->horz_speed < -1)
          a->horz_speed += 0.005;
      } else {
        a->horz_speed = 0;
      }
    } else if (a->y < astronaut_max_top + 15) {
      a->y = astronaut_max_top + 15;
    }
  }

  // 8. A pending jump of the scroll.
  world_jump(world_jump_dist);

  // 9. World scroll: forward flight at or left of the centre moves the world, not him.
  bool scrolled = false;
  if (astronaut_flying_01) {
    double ax = a->x;
    const bool course_on = block_room_count != 0 || distance_traveled < block_room_limit;
    if (v > 0) {
      if (ax <= gui_w / 2 && course_on) {
        world_moving = 1;
        world_center += v;
        distance_traveled += v;
        scrolled = true;
      } else if (ax <= gui_w / 2) {
        distance_traveled = block_room_limit;  // the end of the course: the world stands
        world_moving = 0;
        ax -= v;
      } else {
        world_moving = 0;
        ax -= v;
      }
    } else {
      world_moving = 0;
      ax -= v;
    }
    if (ax > gui_w - 25) {
      ax = gui_w - 25;
      v = 0;
    }
    if (ax < 25) {
      ax = 25;
      v = 0;
    }
    a->x = ax;
  } else {
    world_moving = 0;
  }

  // 10. Background layers, horizontally.
  if (astronaut_flying_01 && a->x <= gui_w / 2) {
    rt::background(2).x = std::floor(world_center / 12);
    rt::background(3).x = std::floor(world_center / 6);
  }

  // 11. Bug storms: the more rooms remain, the longer the wait.
  if (status_gameplay == status_running) {
    const bool planet_ready =
        planet != 1 || block_room_count <= bal_block_rooms - bal_block_room_habitat_lvl[1];
    if (storm_active == 0 && block_room_count > 0 && planet_ready) {
      int m = 9;
      if (block_room_count > 9) m += block_room_count / 3;
      alarm[gm_alarm_storm] = d(m, m + 3) * rt::kRoomSpeed;
      storm_active = 1;
    }
  } else {
    storm_active = 0;
  }

  // 12. Enemies: due on an exact count of rooms.
  if (status_gameplay == status_running && enemy_active == 0) {
    int k = habitats_reached + 1;
    if (k > 3) k = 3;
    if (enemies_block_count == static_cast<int>(bal_enemy_max_lvl[k])) {
      alarm[gm_alarm_enemy] = d(6, 10) * rt::kRoomSpeed;
      enemy_active = 1;
      enemies_block_count = 0;
    }
  }

  // 13. Block rooms: the border moves with the scroll; at most one room a frame.
  if (astronaut_flying_01) {
    if (scrolled && v > 0) block_border_x += v;
    if (block_room_count > 0 && block_border_x >= -100) {
      new_building = block_rooms_created == zone_rooms(*this, block_level) ? 1 : 0;
      if (new_building) building_new();
      block_border_x -= block_room_width;
      block_rooms_created += 1;
      block_rooms_created_total += 1;
      enemies_block_count += 1;
      block_new();

      // Hazards, from zone 2 on and not in the last two rooms.
      if (block_level > 1 && block_room_count > 1) {
        if (planet == 1) {
          if (d(1, 100) < bal_lava_prob * block_level)
            spawn_seam::spawn("lava_block", block_border_x, 0);
          if (block_level == 3 && bal_lava_prob < bal_lava_prob_max) bal_lava_prob += 2;
        } else if (planet == 2) {
          if (fish_obstacle_active == 0 && d(1, 100) < bal_fish_prob * block_level)
            spawn_seam::spawn("fish_light", block_border_x, 0);
        } else {
          if (d(1, 100) < bal_cave_prob * block_level)
            spawn_seam::spawn("ice_cave", block_border_x, 0);
        }
      }

      // A satellite, from the third room of a zone on, at most one a zone.
      if (block_rooms_created >= satellite_block_limit && satellite_available == 1) {
        if (d(1, 6) <= satellite_chance_border)
          spawn_seam::spawn("satellite", -100, 0);
        else
          satellite_chance_border += 1;
      }
      if (block_rooms_created == 1) satellite_available = 1;
    }
  }

  // 14. Planet 1: grass every 190 px of scroll, a rock every 380 px.
  if (planet == 1) {
    if (world_center - grass_world_position_prev >= 190) {
      const int type = d(5, 6);
      const double ix = -100 + d(-30, 30);
      const double iy = d(static_cast<int>(gui_h) - 60, static_cast<int>(gui_h) - 30);
      scenery_item(type, ix, iy);
      grass_world_position_prev = world_center;
    }
    if (world_center - rock_world_position_prev >= 380) {
      const int type = d(2, 4);
      if (type != 2 || enviro_rock_active == 0) {
        if (type == 2) enviro_rock_active = 1;
        const double ix = -150 + d(-30, 30);
        const double iy = d(static_cast<int>(gui_h) - 30, static_cast<int>(gui_h) - 20);
        scenery_item(type, ix, iy);
      }
      rock_world_position_prev = world_center;
    }
  }

  // 15. Air: every flying frame drains it; an empty tank is a hit frame.
  if (astronaut_flying_01) {
    air_avail -= air_loss_quot;
    if (air_avail <= 0) {
      air_avail = 0;
      health_hit = 1;
    }
  }

  // 16. Hit frames, hearts, shield, the red flash and the slap sound.
  health_ctrl(*this, astronaut_flying_01);

  // 17. The multiplier.
  if (game_ready == 1) multiplier_value = multiplier_precount / 5 + 1;

  // 18. The HUD's slide in and out.
  if (status_gameplay == status_running || status_gameplay == status_in_building) {
    if (!hud_locked) {
      if (hud_top_y < view.y)
        hud_top_y += hud_top_move_quot;
      else
        hud_locked = 1;
    }
  } else {
    if (hud_top_y > view.y + hud_top_y_hud)
      hud_top_y -= hud_top_move_quot;
    else
      hud_top_y = hud_top_y_hud;
  }

  // 19. Metres and the metres to the next target.
  if (status_gameplay == status_running) {
    meters_traveled = std::floor(distance_traveled * 0.01);
    const int t = target_count >= 0 && target_count < kTargets ? target_count : 0;
    target_distance = distance_traveled < target_pos[t] ? game::target_distance(*this) : 0;
  }

  // 20. The shield comes back full 150 frames after it broke or last let a hit through.
  if (global.perk_shield == 1 && perk_shield_off_count < perk_shield_off_max) {
    perk_shield_off_count += 1;
    if (perk_shield_off_count >= perk_shield_off_max)
      perk_shield_life = static_cast<int>(global.perk_shield_life_base);
  }

  // 21. Play time, from the controller's last frame (so a pause counts too).
  const double now = rt::current_time();
  if (astronaut_flying_03 && alive) game_playtime += now - game_playtime_prev;
  game_playtime_prev = now;

  // 22. Whole pixels.
  if (a) {
    a->x = std::floor(a->x);
    a->y = std::floor(a->y);
  }

  keys();
}

// ---------------------------------------------------------------------------------------------
// Keys: F10 fullscreen, F6 restart the planet, F5 restart the game, Esc to the space room before
// the run, Backspace abandons (status 2) or leaves (status 0).
void game_main::keys() {
  settings* s = rt::find<settings>();
  const bool no_window = !s || s->pop_window_active == 0;

  auto restart_planet = [] {
    sound_off(1000);
    fadeout(fade_restart_room);
  };
  auto to_space = [] {
    fadeout(fade_to_space);
    ads_hide();
  };

  if (rt::keyboard_check_pressed(rt::vk_f10) && no_window) {
    rt::window_set_fullscreen(!rt::window_get_fullscreen());
    take_screen(*this);
  }
  if (rt::keyboard_check_pressed(rt::vk_f6)) restart_planet();
  if (rt::keyboard_check_pressed(rt::vk_f5)) {
    sound_off(0);
    rt::game_restart();
  }
  if (rt::keyboard_check_pressed(rt::vk_escape) && no_window && status_gameplay == status_hub)
    to_space();
  if (rt::keyboard_check_pressed(rt::vk_backspace) && no_window) {
    if (status_gameplay == status_hub)
      to_space();
    else if (status_gameplay == status_running)
      restart_planet();  // dropped without scoring
  }
}

// ---------------------------------------------------------------------------------------------
void game_main::on_alarm(int n) {
  switch (n) {
    case gm_alarm_loops: {  // the loops at full gain, paused until the jetpack or a hit needs them
      settings* s = rt::find<settings>();
      const double vol = s ? s->volume_sound : 1;
      rt::audio_sound_gain(air_sound, vol * air_sound_gain_max, 0);
      rt::audio_sound_gain(radiation_sound, vol * radiation_sound_gain_max, 0);
      rt::audio_pause_sound(air_sound);
      rt::audio_pause_sound(radiation_sound);
      break;
    }
    case gm_alarm_difficulty:  // with the tutorial off
      if (const settings* s = rt::find<settings>(); s && s->tutorial_mode == 0)
        hooks::open_difficulty_select();
      break;
    case gm_alarm_storm:
      spawn_seam::spawn("swarm_storm", -650, 88 + d(0, 324));
      break;
    case gm_alarm_red_flash:
      health_screen_fill = 0;
      break;
    case gm_alarm_enemy: {  // by planet
      const int planet = planet_now();
      const char* kind = planet == 1   ? (d(0, 1) ? "enemy_04" : "enemy_01")
                         : planet == 2 ? "enemy_02"
                                       : (d(0, 1) ? "enemy_05" : "enemy_03");
      spawn_seam::spawn(kind, -100, gui_h / 2 + 125);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
void world_jump(double /*dist*/) {
  game_main* gm = run_controller();
  if (!gm) return;
  gm->world_center += gm->world_jump_dist;
  gm->distance_traveled += gm->world_jump_dist;
  gm->world_jump_dist = 0;
}

double extra_horz_speed() {
  game_main* gm = run_controller();
  astronaut* a = rt::find<astronaut>();
  if (!gm || !a) return 0;
  if (gm->status_gameplay == status_running && gm->building_inside_id == 0 && a->horz_speed > 0 &&
      a->x <= gm->gui_w / 2)
    return a->horz_speed;
  return 0;
}

// ---------------------------------------------------------------------------------------------
void game_main::reflect(rt::Fields& f) {
  reflect_values(f);
  GAME_MAIN_FIELDS(RT_REFLECT)
}

void sound_init(game_main& gm) {
  static SoundAsset air("sound_air");
  static SoundAsset geiger("sound_geiger_long");
  gm.air_sound = sound_loop_silent(air.get(), kPrioLoop);
  gm.radiation_sound = sound_loop_silent(geiger.get(), kPrioEffect);
  gm.air_sound_gain_max = 1;
  gm.radiation_sound_gain_max = 1;
}

// ---- what the frame reaches of the run (frame/hooks.h) ----
RT_BIND_HOOK(hooks::run_status, [] {
  hooks::RunStatus r;
  if (const game_main* gm = run_controller()) {
    r.exists = true;
    r.status_gameplay = gm->status_gameplay;
    r.building_inside_id = gm->building_inside_id;
  }
  return r;
});
RT_BIND_HOOK(hooks::run_sounds_pause, [] {
  if (const game_main* gm = run_controller()) {
    rt::audio_pause_sound(gm->air_sound);
    rt::audio_pause_sound(gm->radiation_sound);
  }
  audio_satellite_ctrl(2);
});
RT_BIND_HOOK(hooks::run_effects_volume, [](double volume) {
  if (const game_main* gm = run_controller())
    if (rt::audio_is_playing(gm->air_sound) || rt::audio_is_paused(gm->air_sound))
      rt::audio_sound_gain(gm->air_sound, volume * gm->air_sound_gain_max, 0);
});
RT_BIND_HOOK(hooks::run_planet_music, [](int planet) -> std::optional<double> {
  if (const game_main* gm = run_controller()) return gm->music_planet[planet];
  return std::nullopt;
});
RT_BIND_HOOK(hooks::name_window_closed, [] {
  if (game_main* gm = run_controller()) gm->name_window_active = 0;
});

// Scenarios.
RT_REGISTER_SCRIPT("sound_init", [](const std::vector<rt::ScriptArg>&) {
  if (game_main* gm = run_controller()) sound_init(*gm);
  return std::string();
});
RT_REGISTER_SCRIPT("world_jump", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  world_jump(a.empty() ? 0 : a[0].number);
  return "";
});
RT_REGISTER_SCRIPT("extra_horz_speed", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return rt::real_to_text(extra_horz_speed());
});
// The capsule's hand-over, run as the capsule ("call capsule_action 1" as its door opens; 0
// skips a pending landing dialog): how a scenario starts the run without waiting for the landing.
RT_REGISTER_SCRIPT("capsule_action", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  capsule* c = rt::find<capsule>();
  if (!c) return "no capsule";
  capsule_action(*c, a.empty() ? 1 : static_cast<int>(a[0].number));
  return "";
});
RT_REGISTER_SCRIPT("building_new", [](const std::vector<rt::ScriptArg>&) -> std::string {
  rt::Instance* b = building_new();
  return b ? std::to_string(b->id()) : "0";
});

}  // namespace game
