/*
 * Lists the instances of a kind that touch a rectangle, first by clipping bounding boxes to it and
 * then, if asked, by probing the mask pixels left in the overlap; also measures the gap between
 * two bounding boxes.
 */
#include "hazards/collision_multiple.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<rt::Instance*> collision_rectangle_multiple(double x1, double y1, double x2, double y2,
                                                        std::type_index t, bool precise,
                                                        const rt::Instance* notme) {
  // Half-open boxes: a rectangle's corners and a mask's bounding box are inclusive pixels.
  const double rl = std::min(x1, x2), rr = std::max(x1, x2) + 1;
  const double rt_ = std::min(y1, y2), rb = std::max(y1, y2) + 1;
  std::vector<rt::Instance*> out;
  for (rt::Instance* o : rt::all_of_kind(t)) {
    if (o == notme || o->is_destroyed()) continue;
    const int spr = o->mask_index >= 0 ? o->mask_index : o->sprite_index;
    if (spr < 0) continue;  // no collision area
    const double l = std::max(rl, o->bbox_left()), r = std::min(rr, o->bbox_right() + 1);
    const double top = std::max(rt_, o->bbox_top()), b = std::min(rb, o->bbox_bottom() + 1);
    if (l >= r || top >= b) continue;
    bool hit = !precise;
    // Probes pixel centres of the clipped overlap and stops at the first solid one: an overlap
    // from 10 to 12 tests 10.5 and 11.5.
    for (double py = std::floor(top) + 0.5; !hit && py < b; py += 1) {
      if (py < top) continue;
      for (double px = std::floor(l) + 0.5; px < r; px += 1) {
        if (px < l) continue;
        if (rt::instance_point_in_mask(*o, px, py, true)) {
          hit = true;
          break;
        }
      }
    }
    if (hit) out.push_back(o);
  }
  return out;
}

double bbox_distance(const rt::Instance& a, const rt::Instance& b) {
  // Each axis contributes its gap, or 0 when the spans overlap; gaps of 3 and 4 give a distance of
  // 5.
  const double dx = std::max({0.0, a.bbox_left() - b.bbox_right(), b.bbox_left() - a.bbox_right()});
  const double dy = std::max({0.0, a.bbox_top() - b.bbox_bottom(), b.bbox_top() - a.bbox_bottom()});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace game
