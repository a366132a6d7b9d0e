#include "campaign/orbit_menu.h"

#include <string>
#include <vector>

#include "campaign/landzone_select.h"
#include "campaign/space_scene.h"
#include "platform/rt.h"

namespace game {

void menu_orbit_launch() {
  if (rt::room_name() != "room_space") {
    rt::instance_create_depth<landzone_select>(0, 0, kDepthLandzone);
    return;
  }
}

void orbit_capsule_drop(int frames) {
  if (space_orbit* o = rt::find<space_orbit>()) o->alarm[orbit_alarm_drop] = frames;
}

void orbit_launch_undone() {}

RT_REGISTER_SCRIPT("menu_orbit_launch", [](const std::vector<rt::ScriptArg>&) {
  menu_orbit_launch();
  return std::string();
});

}  // namespace game
