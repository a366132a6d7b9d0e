/*
 * Runs the start of the program: one controller sets the globals, makes the save file exist, loads
 * the campaign values and player id, and asks for the next room. Another picks the analytics sink
 * for the system and sends the first event, and a splash object plays its sound and fades out by
 * alarms. Save reads sit between ini_open_protect() and ini_close_protect(), and each pair is
 * closed before the next opens. Order matters in the boot: the quota must be final before the
 * mined amount is clamped to it.
 */
#include "frame/startup.h"

#include <string>
#include <vector>

#include "frame/analytics.h"
#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "frame/screen.h"

namespace game {

namespace {
// A save value cannot raise the contract beyond reason (50,000 + 25,000 per finished campaign).
constexpr double kMaxGamesFinished = 1e6;
// Bounds both the read and the random draw, so a new id fits the range accepted at the next start.
constexpr double kMaxPlayerId = 90000000;
constexpr double kMaxWallet = 9e15;  // whole numbers stay exact below 2^53
}  // namespace

double platform_class_of(rt::OsType os) {
  return os == rt::os_android || os == rt::os_ios || os == rt::os_winphone ? platform_touch
                                                                           : platform_desktop;
}

void game_version() { global.game_version = "1.0.6"; }

void TrackingStartup() {
  ini_open_protect(kSaveFileName);
  global.playerID = ini_read_code("settings", "playerID", 0, 0, kMaxPlayerId);
  // Zero doubles as "no id yet", which is also the default for a missing entry. The generator is
  // seeded before the draw, and the result is written while the save is still open.
  if (global.playerID == 0) {
    rt::randomize();
    global.playerID = rt::irandom(static_cast<int>(kMaxPlayerId));
    rt::ini_write_real("settings", "playerID", global.playerID);
  }
  ini_close_protect();
}

void intro_ctrl::on_create() {
  const rt::OsType os = rt::os_type();
  const bool browser = rt::os_browser();

  // 1-2. The platform class; the Windows Phone live tile loses its title.
  global.os_config = platform_class_of(os);
  if (os == rt::os_winphone && !browser) outside_services().live_tile.set_title("");

  // 3. The game-wide globals.
  global.game_diff_unlock = 0;
  global.virtual_keyboard_active = 0;
  global.planet_landed = 0;
  global.warp_engage = 0;
  global.auto_fadein = 1;
  global.travel_planet = 0;
  for (int p = 1; p <= 3; ++p) global.first_travel[p] = 1;
  global.show_keys = 1;
  global.game_restarted = 0;
  global.death_sprite = 0;
  global.helmet_count = 20;
  global.suit_count = 14;
  // In a browser both switches stay 0. Otherwise desktop systems get fullscreen and touch systems
  // get interpolation, never both.
  global.fullscreen_display = global.os_config == platform_desktop && !browser ? 1 : 0;
  global.interpolate_switch = global.os_config == platform_touch && !browser ? 1 : 0;

  // 4. A save file exists from here on (an existing one is never truncated).
  save_file_ensure_exists();

  // 5. The contract quota grows with every finished campaign.
  global.game_quota = 50000;
  ini_open_protect(kSaveFileName);
  const double finished = ini_read_count("progression", "game_finished", 0, 0, kMaxGamesFinished);
  ini_close_protect();
  // Two finished campaigns give 50,000 + 2 * 25,000 = 100,000. With none finished the base quota
  // stands.
  if (finished > 0) global.game_quota += 25000 * finished;

  // 6-7. The version and the campaign globals.
  game_version();
  ini_open_protect(kSaveFileName);
  // The quota is the upper limit of this read, so it has to be computed first; a saved amount
  // above it cannot exceed the contract.
  global.game_quota_mined =
      ini_read_clamped("progression", "game_quota_mined", 0, 0, global.game_quota);
  global.game_progression_step = ini_read_code("progression", "game_progression_step", 1, 1, 6);
  global.game_planet = ini_read_code("progression", "game_planet", 1, 1, 3);
  ini_close_protect();

  // 8. The banner: only a native Android build has one.
  global.game_ads_enabled = 1;
  global.AdMob = 0;
  global.AdBanner_onscreen = 0;
  // The system type alone is not enough, because a browser running on Android must not start the
  // banner.
  if (os == rt::os_android && !browser) {
    global.AdMob = 1;
    outside_services().banner.start(kBannerUnitId);
    global.bannerId = kBannerUnitId;
  }

  // 9. The player id and the text log's start line (written only while analytics_ombrix is 1).
  global.analytics_ombrix = 0;
  // Opens and closes the save itself, so it is called between the pairs here and not inside one.
  TrackingStartup();
  ini_open_protect(kSaveFileName);
  const double wallet = ini_read_clamped("settings", "soul_points", 0, 0, kMaxWallet);
  ini_read_clamped("settings", "max_points", 0, 0, kMaxWallet);  // read with the wallet, unused
  ini_close_protect();
  analytics_txt(analytics_log_start_game, rt::real_to_text(wallet));

  // 10-11.
  global.player_name_pop = 0;
  // Asked for last, when every global above has its value.
  rt::room_goto_next();
}

void screen_ctrl::on_create() {
  global.show_debug_msg = 0;
  // Set here as well, so the version handed to backend.start() below does not depend on intro_ctrl
  // having run first.
  game_version();

  global.game_analyt_enabled = 1;
  global.analyt_FlurryActive = 0;
  global.analyt_FlurryNativeActive = 0;
  global.analyt_NimboActive = 0;
  OutsideServices& s = outside_services();
  // At most one of the three sink flags is raised, and a system not listed leaves them all 0. The
  // switch comes before "GameStart" so that the flags are set when the event is sent.
  switch (rt::os_type()) {
    case rt::os_ios:
      s.analytics_extension.start(kAnalyticsKeyIos);
      global.analyt_FlurryActive = 1;
      break;
    case rt::os_android:
      s.analytics_extension.start(kAnalyticsKeyAndroid);
      global.analyt_FlurryActive = 1;
      break;
    case rt::os_winphone:
      global.analyt_FlurryNativeActive = 1;
      break;
    case rt::os_windows:
      s.backend.start(kBackendGameId, kBackendGameKey, global.game_version);
      global.analyt_NimboActive = 1;
      break;
    default:
      break;
  }
  analytics_event_send("GameStart", rt::ValueMap{});

  global.game_leaderb_enabled = 1;
  global.leaderb_tavikActive = 0;
  global.leaderb_NimboActive = 0;
  global.leaderb_webboardActive = 0;
  global.leaderb_tavikActive = 1;

  screen_init();
}

void ombrix::on_create() {
  alarm[ombrix_alarm_sting] = 15;
  // Alarms count frames, so the factor kRoomSpeed keeps this at four seconds if the room speed
  // changes.
  alarm[ombrix_alarm_leave] = 4 * rt::kRoomSpeed;
}

void ombrix::on_alarm(int n) {
  if (n == ombrix_alarm_sting) {
    // Looked up on the first alarm and kept for later ones.
    static const int logo_sound = rt::sound_number(snd_logo_sting);
    sound_play(logo_sound, 1);
  } else if (n == ombrix_alarm_leave) {
    fadeout(3);
  }
}

void ombrix::on_draw() {
  static const int logo = rt::sprite_id("spr_ombrix_intro");
  rt::draw_sprite(logo, 0, global.gui_w / 2, global.gui_h / 2);
}

RT_REGISTER_OBJECT(intro_ctrl);
RT_REGISTER_OBJECT(screen_ctrl);
RT_REGISTER_OBJECT(ombrix);

RT_REGISTER_SCRIPT_CALL("game_version", game_version);
RT_REGISTER_SCRIPT_CALL("TrackingStartup", TrackingStartup);

}  // namespace game
