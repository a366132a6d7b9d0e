// The spawn seam: the one way the run controller and the course builder bring objects of higher
// layers of the game into the world (lava lakes, lamp-fish lures, ice caves, bug storms, enemies,
// satellites, and the habitats, scenery, weather and menus that the planet room sets up). It is a
// tool of the frame, below every layer that spawns.
//
// Every request is recorded (kind, position, frame and the fields given), so tests can check the
// schedules. When the object kind is registered with the runtime, the seam also creates the
// instance by name and sets the given fields on it through the object's named fields, exactly as
// a creator sets fields right after creating an instance. When the kind is not registered yet,
// nothing is created: a missing object is skipped, never faked.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt.h"

namespace game {

struct SpawnField {
  const char* name;
  double value;
};

struct SpawnRequest {
  std::string kind;
  double x = 0, y = 0;
  uint64_t frame = 0;  // rt::frame_count() at the request
  std::vector<std::pair<std::string, double>> fields;
  rt::InstId created = rt::noone;  // the instance made, when the kind exists
  double field(const std::string& name, double def = 0) const;
};

namespace spawn_seam {

// Records the request and, where the kind exists, creates it and sets the fields.
rt::Instance* spawn(const std::string& kind, double x, double y,
                    std::initializer_list<SpawnField> fields = {});
// Sets named number fields on an instance (through its reflect()); unknown names are ignored.
// Returns how many were set.
int set_fields(rt::Instance* inst, std::initializer_list<SpawnField> fields);
// Reads one named number field of an instance (through its reflect()); false when it has none.
bool get_field(rt::Instance* inst, const char* name, double& out);
// Sets one named field on the last request of that instance too, so the record shows what the
// creator set after the spawn (the launch building's endgame).
void note_field(rt::Instance* inst, const std::string& kind, const char* name, double value);

const std::vector<SpawnRequest>& requests();
std::vector<SpawnRequest> requests_of(const std::string& kind);
int count(const std::string& kind);
void clear();  // the record starts again (done at every start of the planet room)

}  // namespace spawn_seam
}  // namespace game
