// What the game frame reaches for in the layers above it: the run, the fight, the campaign
// screens, the options window and the leaderboards. The frame never includes their headers;
// each hook below is bound at start-up by the file that provides it (see platform/hook.h), and
// a hook that nothing binds yet is one of the windows the game does not have yet: calling it
// does nothing (the caller goes on as it would without the window).
//
// To provide one: RT_BIND_HOOK(hooks::close_options, [] { ... }); in the providing file
// (tests/frame/test_hooks.cpp fails while one is unbound).
#pragma once

#include <optional>
#include <string>

#include "frame/run_codes.h"
#include "platform/rt.h"

namespace game {

struct fade_ctrl;

namespace hooks {

// ---- the run (bound by run/) ----

// The run controller's codes, or exists false when the room has none (or only a deactivated
// one: the same as a lookup by name would see).
struct RunStatus {
  bool exists = false;
  int status_gameplay = status_hub;
  int building_inside_id = 0;
  bool in_play() const {
    return exists && (status_gameplay == status_running || status_gameplay == status_in_building);
  }
};
RT_HOOK(run_status, RunStatus(), "the run controller's status codes; run/game_main.cpp");
// The pause's enter: the jetpack hiss and the Geiger loop pause, the satellite's sound pauses.
RT_HOOK(run_sounds_pause, void(), "pauses the run's loops; run/game_main.cpp");
// The pause's leave (not over a fight): the satellite's sound resumes (the run's loops wait for
// the jetpack and the hit rules).
RT_HOOK(run_sounds_resume, void(), "resumes the satellite's sound; run/satellite.cpp");
// The effects volume changed: the air hiss takes it (its gain factor kept).
RT_HOOK(run_effects_volume, void(double volume), "the air hiss's gain; run/game_main.cpp");
// The run controller's music of planet 1..3 (its music_planet), or empty without one.
RT_HOOK(run_planet_music, std::optional<double>(int planet), "run/game_main.cpp");
// The HUD's top offset (the pause moves it with the camera).
RT_HOOK(hud_top, void(double y), "the HUD's hud_top_y; run/gui_draw.cpp");
// The HUD active again (the wheel and the fight show it).
RT_HOOK(activate_hud, void(), "run/gui_draw.cpp");
// The end of the wheel's or the fight's pause: the run values the pause changed count for the
// run from here (transfer_pause).
RT_HOOK(pause_handover, void(), "transfer_pause; run/gui_draw.cpp");
// The wheel of luck's window (win_id 3), opened by the pause.
RT_HOOK(open_wheel, void(), "run/wheel.cpp");
// The wheel's pointer still turns (the close button waits).
RT_HOOK(wheel_busy, bool(), "run/wheel.cpp");
// Destroys the wheel's spin button and its window.
RT_HOOK(close_wheel, void(), "run/wheel.cpp");
// The wheel window's fade (alpha_all), or empty without one.
RT_HOOK(wheel_alpha, std::optional<double>(), "run/wheel.cpp");
// The astronaut's held taps released (the end of the wheel's and the fight's pause).
RT_HOOK(release_taps, void(), "tap_release; run/astronaut.cpp");
// The habitat services' close: the astronaut leaves the habitat, the window and its buttons go.
RT_HOOK(close_habitat_services, void(), "run/window.cpp");
// The name window closed: the run controller's name_window_active is cleared.
RT_HOOK(name_window_closed, void(), "run/game_main.cpp");

// ---- the fight (bound by hazards/fight.cpp) ----
RT_HOOK(open_fight, void(), "the fight screen, opened by the pause; hazards/fight.cpp");
// The fight's objects active again (the menu over a fight closed).
RT_HOOK(activate_fight, void(), "hazards/fight.cpp");
// The fight's music, or empty without a fight.
RT_HOOK(battle_music, std::optional<rt::SoundRef>(), "hazards/fight.cpp");

// ---- the campaign (bound by campaign/) ----
// game_progression_action 1: builds the space-room scene of the current campaign step.
RT_HOOK(progression_scene, void(), "campaign/space_scene.cpp");
// The campaign's fade actions, carried out by the fade controller once covered.
RT_HOOK(fade_end_opening, void(fade_ctrl&), "fade action 11; campaign/space_scene.cpp");
RT_HOOK(fade_end_warp, void(fade_ctrl&), "fade action 13; campaign/space_scene.cpp");
RT_HOOK(fade_wake_up, void(fade_ctrl&), "fade action 15; campaign/space_scene.cpp");
// Delayed action 2: the spotlights lose their black screen and the wake-up dialog opens.
RT_HOOK(delay_wake_dialog, void(), "campaign/space_scene.cpp");
// The effects volume changed: the points screen's count-up takes it.
RT_HOOK(points_effects_volume, void(double volume), "campaign/points_screen.cpp");

// ---- the options window and the name window (bound by options/) ----
// The options window closed by its close button (its own instances go, and a reset
// confirmation left over it).
RT_HOOK(close_options, void(), "the options window; options/options.cpp");
// The player-name window at (x, y) with its intro (1: the first start's).
RT_HOOK(open_name_entry, void(double x, double y, int intro), "options/player_name_entry.cpp");
// The name typed so far in the name window, or empty without one.
RT_HOOK(name_entry_text, std::optional<std::string>(), "options/player_name_entry.cpp");
RT_HOOK(close_name_entry, void(), "options/player_name_entry.cpp");

// ---- the leaderboards (bound by online/leaderboards.cpp) ----
// The leaderboard window and its score buttons closed by the close button.
RT_HOOK(close_leaderboards, void(), "the leaderboard window; online/leaderboards.cpp");

}  // namespace hooks
}  // namespace game
