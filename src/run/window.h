// The in-run pop-up window (`window`): one object that serves two kinds of window over the
// running planet room, by win_id:
//   2  the habitat services: six buttons (`button_6`) that sell air and hearts for credits, and a
//      close button that takes the astronaut out of the habitat and resumes the run;
//   3  the wheel of luck, opened by the pause overlay after a wheel token (see run/wheel.h).
//
// Life of a window (frame 0 is its creation): it is hidden until its set-up in frame 1, which
// gives it its picture and place; in frame 15 it is dressed with its title, its typed line and
// its close button. The profile's hab_window_ready is 0 while the window builds its buttons and 1
// once they stand; the close button and the wheel's pointer act only while it is 1.
#pragma once

#include <string>

#include "frame/frame_timer.h"
#include "platform/rt.h"

namespace game {

// Code set win_id.
enum WindowId {
  win_habitat = 2,
  win_wheel = 3,
};

constexpr double kWindowDepth = -200;  // in front of the run's scene, under the HUD

// The window's alarm: the wheel pays out its prize.
constexpr int window_alarm_payout = 7;

#define WINDOW_FIELDS(F)                                                                          \
  /* ---- both kinds ---- */                                                                      \
  F(double, win_id, , 0)                                                                          \
  F(double, bg_alpha, , 0)                                                                        \
  F(double, bg_alpha_max, , 0.4)                                                                  \
  F(double, alpha_all, , 1)                                                                       \
  /* set by a reward burst when its payout is over (the wheel acts on it) */                      \
  F(double, auto_close, , 0)                                                                      \
  F(double, window_start, , 0) /* 1 once the title, the line and the close button are in place */ \
  F(std::string, win_title, , {})                                                                 \
  F(std::string, text_string, [1], {})                                                            \
  F(double, text_count, [1], {0}) /* characters of the line shown so far */                       \
  F(double, btn_exit, , 0) /* instance id of the close button */                                  \
  F(double, color_yellow, , rt::make_color_rgb(255, 186, 0))                                      \
  /* ---- habitat services ---- */                                                                \
  F(double, habitat_screen, , 0) /* 1 from the set-up, 2 once the service buttons are started */  \
  F(double, btn_window, [7], {}) /* instance ids of the service buttons 1..6 */                   \
  F(double, hab_btn_selected, , 1) /* the service button holding the gamepad focus */             \
  F(std::string, wallet_points, , {})                                                             \
  /* ---- wheel of luck (run/wheel.cpp) ---- */                                                   \
  F(double, wheel_x, , 0) /* wheel centre relative to the window */                               \
  F(double, wheel_y, , 240)                                                                       \
  F(double, wheel_rewards_x, [8], {}) /* chip positions (room) */                                 \
  F(double, wheel_rewards_y, [8], {})                                                             \
  F(double, reward_array, [8], {}) /* reward_number on each sector */                             \
  F(double, marker_status, , 0)                                                                   \
  F(double, marker_angle, , 0)                                                                    \
  F(double, marker_speed, , 0)                                                                    \
  F(double, marker_speed_max, , 12)                                                               \
  F(double, marker_speed_quot, , 0.2)                                                             \
  F(double, prop_active_1, , 0)                                                                   \
  F(double, prop_active_2, , 0)                                                                   \
  F(double, spin_btn, , 0) /* instance id of the spin/stop button */                              \
  F(double, wheel_sound_status, , 0) /* 0 silent, 1 opened, 2 turning, 3 fading, 4 stopped */     \
  F(double, wheel_sound, , -1) /* the turning loop's voice */                                     \
  F(double, reward_type, , 0)                                                                     \
  F(double, reward_loop_count, , 0)                                                               \
  F(double, reward_value, , 0)                                                                    \
  F(double, reward_plus, , 0)                                                                     \
  F(double, reward_inst, , 0)                                                                     \
  F(double, reward_start, , 0)                                                                    \
  /* ---- the window's own schedule ---- */                                                       \
  F(FrameTimer, setup_timer, , {})                                                                \
  F(FrameTimer, dress_timer, , {})                                                                \
  F(FrameTimer, typing_timer, , {})                                                               \
  F(double, typing, , 0) /* 1 once the line is being typed */                                     \
  F(double, timeline_moment, , -1) /* next moment of the running set-up timeline, -1 none */

struct window : rt::Object<window> {
  RT_FIELDS(WINDOW_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
  void on_destroy() override;

  double centre_x() const { return x + wheel_x; }
  double centre_y() const { return y + wheel_y; }

 private:
  void setup();
  void dress();
  void run_timeline_moment();
  void gamepad_select();
};

// The habitat's service button (`button_6`): btn_type 1-6 is the service and its digit key.
#define BUTTON_6_FIELDS(F)                                                  \
  F(double, btn_type, , 0)                                                  \
  F(double, use_number, , 0) /* price in credits */                         \
  F(std::string, get_number, , {}) /* the count shown */                    \
  F(double, reward_type, , 0) /* 1 air, 2 heart */                          \
  F(double, reward_loop, , 0) /* deliveries per purchase */                 \
  F(double, reward_value, , 0) /* air units or hearts per delivery */       \
  F(double, reward_loop_count, , 0) /* deliveries still to come */          \
  F(double, reward_active, , 0) /* 1 while a purchase is being delivered */ \
  F(double, btn_content_image_index, , 1) /* 1 air, 2 hearts */             \
  F(double, btn_color, , rt::c_white)                                       \
  F(double, glow_alpha, , 0)                                                \
  F(double, glow_color, , rt::c_white)                                      \
  F(double, gamepad_focus, , 0)                                             \
  F(double, btn_xscale, , 0.75)                                             \
  F(double, btn_yscale, , 0.75)                                             \
  F(double, btn_scale_max, , 1.2)                                           \
  F(double, configured, , 0) /* the first step has set the service up */    \
  F(double, pop_done, , 0) /* the pop-in is over */

// The payout button's alarm: the next reward ball.
constexpr int payout_alarm_deliver = 0;

struct button_6 : rt::Object<button_6> {
  RT_FIELDS(BUTTON_6_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;

 private:
  void configure();
  void activate();
  void deliver();
};

// One service of the habitat store.
struct HabitatService {
  int reward_type;     // 1 air, 2 heart
  int deliveries;
  int per_delivery;
  int base_price;
  const char* count_shown;
  int tint;
};
const HabitatService& habitat_service(int btn_type);  // btn_type 1..6
// The price factor of the habitat the astronaut is in: 1 in habitats 1 and 2, then the
// habitat's number less one.
double habitat_price_multiplier(double building_inside_id);

// Opens the services window at (gui_w / 2, 50) over every habitat building.
void habitat_window_open();
// Run as the services window: its close button (and with screen 2 its service buttons).
void hab_services_create(window& w, int screen);
// Starts the service buttons' timeline on every window.
void timeline_habitat_run();
// Destroys the service buttons of every window; with_window 1 also the windows.
void destroy_hab_services(int with_window);
// Takes the astronaut out of the habitat and resumes the run. Run as the window.
void habitat_exit(window& w);

// The window of that kind, or nullptr.
window* window_of_kind(double win_id);

}  // namespace game
