// The planet hub menu `planet_menu`: the menu on a planet between runs. The run controller
// creates it at room start when the hero has already landed during this visit (planet_landed 1).
// It names the planet and the landing zone, shows the wallet and a rotating gameplay tip, and
// offers seven buttons: orbit, options, leaderboards, planets, artifacts, the workshop and Play.
// Play opens the landed capsule, whose door starts the run; the menu then fades out.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// Button indexes of the menu.
enum HubButton {
  hub_orbit = 0,
  hub_options = 1,
  hub_leaderboards = 2,
  hub_planets = 3,
  hub_workshop = 4,
  hub_play = 5,
  hub_artifacts = 6,
};
constexpr int kHubButtons = 7;

#define PLANET_MENU_FIELDS(F)                   \
  F(double, btn_x, [kHubButtons], {})           \
  F(double, btn_y, [kHubButtons], {})           \
  F(double, btn_w, [kHubButtons], {})           \
  F(double, btn_h, [kHubButtons], {})           \
  F(double, menu_alpha, , 1)                    \
  F(double, menu_click_active, , 1)             \
  F(int, planet_color, , 0)                     \
  F(int, planet_color2, , 0)                    \
  F(double, tip_x, , 0)                         \
  F(double, tip_y, , 140)                       \
  F(double, tip_w, , 220)                       \
  F(double, tip_alpha, , 0)                     \
  F(double, tip_alpha_quot, , 0.05)             \
  F(double, tip_time_max, , 5 * rt::kRoomSpeed) \
  F(double, tip_step, , 0)                      \
  F(double, tip_text_pos, , 0)                  \
  F(std::string, tip_text, , {})                \
  F(double, upgrades_new, , 0)                  \
  F(double, wallet_x, , 0)                      \
  F(double, wallet_y, , 0)

// The hub menu's alarms.
enum PlanetMenuAlarm : int {
  hub_alarm_fade = 0,  // the fade-out after Play, a step a frame
  hub_alarm_tips = 1,  // the tips: wait, fade in, stay, fade out
  hub_alarm_rate = 2,  // the rate-us check
};

struct planet_menu : rt::Object<planet_menu> {
  RT_FIELDS(PLANET_MENU_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  // The button under the room point (strict bounds), or -1.
  int button_at(double px, double py) const;
  void press(int button);
};

// The Play command, run as the menu: music down, input off, the capsule's door in 1 s, the banner
// hidden, and the menu's fade-out begun.
void menu_planet_play(planet_menu& menu);

}  // namespace game
