/*
 * Puts an ad banner at the bottom of the display and takes it away again, placing it from the size
 * the extension reports. The two entry points are also registered under their names for script
 * calls.
 */
#include "online/banner_ads.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/outside_services.h"
#include "platform/rt.h"

namespace game {

namespace {

// The extension's answer, or 50 px while it has none (undefined or not a number).
double size_or_default(double v) { return std::isfinite(v) && v >= 0 ? v : 50; }

}  // namespace

void ads_show() {
  if (global.planet_landed != 1 || rt::os_type() != rt::os_android || global.AdMob != 1) return;
  BannerExtension& banner = outside_services().banner;
  banner.add_banner(global.bannerId, 1);
  // Example: a 320 x 50 banner on a 1080 x 1920 display goes to x = 540 - 160 + 20 = 400, y =
  // 1870.
  const double w = size_or_default(banner.banner_width());
  const double h = size_or_default(banner.banner_height());
  banner.move(rt::display_get_width() / 2.0 - w / 2 + 20, rt::display_get_height() - h);
  global.AdBanner_onscreen = 1;
}

void upgrade_ads_onoff(double on) {
  const rt::OsType os = rt::os_type();
  if (rt::room_name() != "room_planet" || (os != rt::os_android && os != rt::os_winphone)) return;
  // On Windows Phone only the hide has an effect, since ads_show returns at once off Android.
  if (on == 0)
    ads_hide();
  else
    ads_show();
}

double ads_displace_height(double y) { return y; }

RT_REGISTER_SCRIPT_CALL("ads_show", ads_show);
RT_REGISTER_SCRIPT("upgrade_ads_onoff", [](const std::vector<rt::ScriptArg>& a) {
  upgrade_ads_onoff(a.empty() ? 0 : a[0].number);
  return std::string();
});

}  // namespace game
