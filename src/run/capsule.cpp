/*
 * Runs the capsule as a chain of alarms and flags. on_create arms the descent and the first sound;
 * the entry alarm lets on_step drop the capsule to capsule_floor, and the touchdown arms the alarm
 * that ends the shake and, on the first landing, arms the door. The open alarm waits for
 * open_ready, then starts the door frames and creates the backdrop; at the last frame on_step
 * calls capsule_action.
 */
#include "run/capsule.h"

#include "frame/asset_numbers.h"
#include "run/astro_draw.h"
#include "run/game_main.h"
#include "run/run_end.h"
#include "run/run_links.h"
#include "run/run_start.h"

namespace game {

RT_REGISTER_OBJECT(capsule);
RT_REGISTER_OBJECT(capsule_bg);

namespace {

int capsule_sprite() {
  static const int spr = rt::sprite_id("spr_capsule_big");
  return spr;
}

void shake(double on, double amplitude) {
  for (auto* c : rt::all<cutscene_01>()) {
    c->camera_shake = on;
    c->camera_shake_quot = amplitude;
  }
}

}  // namespace


void capsule::on_create() {
  const auto* gm = rt::find<game_main>();
  // game_main sets floor_pos and zeroes distance_traveled before it spawns the capsule, so both
  // can be read here; without a controller the floor is 486 - 10 = 476.
  capsule_floor = (gm ? gm->floor_pos : 486) - 10;
  build_origin_pos = gm ? gm->distance_traveled : 0;
  build_origin_x = x;
  sprite_index = capsule_sprite();
  image_index = 0;
  image_speed = 0;
  astronaut_sprite = astro_sprite_get(0);
  alarm[capsule_alarm_entry] = 2 * rt::kRoomSpeed;
  capsule_sound_step = 1;
  alarm[capsule_alarm_sound] = 30;
}

void capsule::on_step() {
  const auto* gm = rt::find<game_main>();
  // Recomputed from the origin, not added up, so a jump of the scroll is followed too: built at x
  // 700 with 0 travelled, it stands at 1000 after 300 px.
  if (gm) x = build_origin_x + (gm->distance_traveled - build_origin_pos);

  if (entry_active == 1) {
    y += entry_speed;
    // A fall of 35 px a step can overshoot, so y is set back to the floor: from -50 the sixteenth
    // step gives 510, which becomes 476.
    if (y >= capsule_floor) {
      y = capsule_floor;
      open_ready = 1;
      image_index = 1;
      entry_active = 0;
      shake(1, 5);
      alarm[capsule_alarm_landed] = rt::kRoomSpeed / 4;
    }
  }
  for (int i = 0; i < 5; ++i) drop_blur_y[i] = y - 10 * (i + 1);

  if (door_open == 1) {
    // A frame lasts two steps. The open alarm starts the count at -27, so frame 2 holds for 29
    // steps and frame 9 comes after 41.
    animation_count += 1;
    if (animation_count == 2) {
      image_index += 1;
      animation_count = 0;
    }
    if (image_index >= 9) {
      image_index = 9;
      door_open = 0;
      if (handed_over == 0) {
        handed_over = 1;
        capsule_action(*this, 1);
      }
    }
  }
  if (door_close == 1) {
    animation_count += 1;
    if (animation_count == 2) {
      image_index -= 1;
      animation_count = 0;
    }
    if (image_index <= 1) {
      image_index = 1;
      door_close = 0;
    }
  }

  // The backdrops go too: a capsule_bg that finds no capsule stops moving and would stay where it
  // was.
  if (x > global.gui_w + 200) {
    rt::instance_destroy_all<capsule_bg>();
    rt::instance_destroy(this);
  }
}

void capsule::on_alarm(int n) {
  switch (n) {
    case capsule_alarm_entry:
      entry_active = 1;
      break;
    case capsule_alarm_landed:
      shake(0, 0);
      rt::view().x = 0;
      rt::view().y = 0;
      // Only the first landing arms the door here; later ones leave it shut until something else
      // sets the open alarm, such as the capsule_open script.
      if (global.planet_landed == 0) {
        alarm[capsule_alarm_open] = rt::kRoomSpeed;
        open_auto = 1;
        global.planet_landed = 1;
      }
      break;
    case capsule_alarm_open:
      if (open_ready == 0) {
        alarm[capsule_alarm_open] =
            1;  // an open request during the descent waits for the touchdown
        break;
      }
      if (door_active == 1) break;  // the door opens once per visit
      image_index = 2;
      door_active = 1;
      door_open = 1;
      astronaut_x = x;
      astronaut_y = y - 25;
      animation_count = -27;
      sound_play_ext(rt::sound_number(snd_door), 1, 2);
      backdrop = rt::instance_create<capsule_bg>(x, y);
      if (auto* bg = backdrop.get()) {
        bg->owner = this;
        bg->depth = depth + 5;
      }
      // Step 3 with open_auto set makes the sound alarm play the hatch 30 steps on, about when
      // frame 2 gives way to frame 3.
      capsule_sound_step = 3;
      open_auto = 1;
      alarm[capsule_alarm_sound] = 30;
      break;
    case capsule_alarm_sound:
      if (capsule_sound_step == 1) {
        sound_play(rt::sound_number(snd_capsule_descent), 1);
        capsule_sound_step = 2;
        alarm[capsule_alarm_sound] = 45;
      } else if (capsule_sound_step == 2) {
        sound_play(rt::sound_number(snd_capsule_landing), 1);
        capsule_sound_step = 3;
        alarm[capsule_alarm_sound] = 60;
      } else if (capsule_sound_step == 3 && open_auto == 1) {
        sound_play(rt::sound_number(snd_hatch_open), 1);
        capsule_sound_step = 4;
      }
      break;
    case capsule_alarm_behind:
      depth = -50;
      break;
    case capsule_alarm_close:
      door_close = 1;
      // Opening and closing share animation_count, so only one may run.
      door_open = 0;
      animation_count = 0;
      break;
    default:
      break;
  }
}

void capsule::on_draw() {
  static const int glow = rt::sprite_id("spr_capsule_big_glow");
  static const int trail = rt::sprite_id("spr_capsule_2_big");
  static const int shadow = rt::sprite_id("spr_capsule_big_shadow");
  if (entry_active == 1 && y < 400) rt::draw_sprite(glow, 0, x, y + 30);
  if (door_active == 1 && draw_astronaut == 1) {
    const auto* s = rt::find<settings>();
    draw_astro(astronaut_x, astronaut_y, 0, 1, 1, s ? s->astro_suit_number : 1,
               s ? s->astro_helmet_number : 1, static_cast<int>(astronaut_sprite),
               astro_sprite_get(1), 0, 0, 1);
  }
  if (entry_active == 1) {
    for (int i = 0; i < 5; ++i)
      rt::draw_sprite_ext(trail, 0, x, drop_blur_y[i], 1, 1, 0, rt::c_white, 1 - 0.15 * i);
    rt::draw_set_alpha(1);
  }
  if (open_ready == 1) rt::draw_sprite(shadow, 0, x, y);
  // Drawn last, so the body covers the astronaut and the trail where they overlap.
  rt::draw_sprite(sprite_index, image_index, x, y);
}

void capsule_bg::on_create() {
  sprite_index = capsule_sprite();
  image_index = 10;
  image_speed = 0;
}

void capsule_bg::on_step() {
  const capsule* c = owner.get();
  // Without its owner the backdrop follows whichever capsule is found.
  if (!c) c = rt::find<capsule>();
  if (!c) return;
  x = c->x;
  y = c->y;
  depth = c->depth + 5;
}

void capsule_bg::on_draw() { rt::draw_sprite(sprite_index, 10, x, y); }

RT_REGISTER_SCRIPT("capsule_open", [](const std::vector<rt::ScriptArg>&) -> std::string {
  for (auto* c : rt::all<capsule>()) c->alarm[capsule_alarm_open] = rt::kRoomSpeed;
  return "";
});

}  // namespace game
