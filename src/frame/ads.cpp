/*
 * Takes the banner ad down through the outside services, and lets scripts ask for the same.
 */
#include "frame/ads.h"

#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/outside_services.h"

namespace game {

void ads_hide() {
  if (global.AdBanner_onscreen == 1 && global.AdMob == 1) outside_services().banner.remove_banner();
}

RT_REGISTER_SCRIPT_CALL("ads_hide", ads_hide);

}  // namespace game
