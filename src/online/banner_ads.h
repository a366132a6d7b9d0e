// The banner ad (Android only): one banner of the ad network at the bottom of the display, in the
// planet room between runs once the capsule has landed on this visit. The screens show and hide
// it at fixed moments; on every other system these calls do nothing. The banner-ad extension is
// our own recording stand-in (frame/outside_services.h); ads_hide lives in frame/ads.h, since the
// frame and the run hide the banner too.
#pragma once

#include "frame/ads.h"

namespace game {

// Adds the banner (size kind 1) and moves it to the bottom edge of the display, centred and
// 20 px to the right; only while planet_landed is 1, on Android, with the network in use (AdMob).
// A size the extension cannot give yet counts as 50 px. Sets AdBanner_onscreen to 1.
void ads_show();
// The workshop's windows and the artifacts window: in the planet room on Android or Windows Phone
// only, 0 hides the banner and any other value shows it.
void upgrade_ads_onoff(double on);
// The y of a screen's bottom buttons, as the banner leaves it: unchanged on every platform.
double ads_displace_height(double y);

}  // namespace game
