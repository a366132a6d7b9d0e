// Every instance of one kind that touches a rectangle, as a list (the runtime's own rectangle test
// answers only the first). The lava lake clears scenery out of its area with it and the ice cave
// clears the course out of its own; the caller owns the list and simply lets it go.
#pragma once

#include <typeindex>
#include <vector>

#include "platform/rt.h"

namespace game {

// The active instances of kind t whose collision area touches the rectangle (corners inclusive,
// in either order), in creation order. precise false tests the masks' bounding boxes; precise
// true their solid pixels. notme (may be nullptr) is never listed.
std::vector<rt::Instance*> collision_rectangle_multiple(double x1, double y1, double x2, double y2,
                                                        std::type_index t, bool precise,
                                                        const rt::Instance* notme = nullptr);
template <class T>
std::vector<T*> collision_rectangle_multiple(double x1, double y1, double x2, double y2,
                                             bool precise, const rt::Instance* notme = nullptr) {
  std::vector<T*> out;
  for (rt::Instance* i : collision_rectangle_multiple(x1, y1, x2, y2, typeid(T), precise, notme))
    out.push_back(static_cast<T*>(i));
  return out;
}

// The distance between two instances' bounding boxes (0 when they overlap): the hazards' cheap
// "near enough to test the shapes" measure, taken to the whole figure, not to its origin.
double bbox_distance(const rt::Instance& a, const rt::Instance& b);

}  // namespace game
