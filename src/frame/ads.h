// The banner ad (Android only): the frame needs only its hide.
#pragma once

namespace game {

// Asks the banner-ad extension to remove the banner when one was ever shown (AdBanner_onscreen 1)
// and the banner network is in use (AdMob 1).
void ads_hide();

}  // namespace game
