#include "campaign/screen_links.h"

#include "frame/ads.h"

namespace game {

bool open_planet_selection() {
  const bool opened = hooks::open_planet_selection();
  ads_hide();
  return opened;
}

}  // namespace game
