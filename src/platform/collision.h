// Collision tests against instances' masks (the sprite's alpha mask, or its bounding box when
// precise is false), rectangles and points. Only active instances take part.
#pragma once

#include <typeindex>

#include "platform/core.h"

namespace rt {

// Would `self` placed at (x, y) touch an instance of kind t (other than itself)?
Instance* instance_place_kind(const Instance& self, real x, real y, std::type_index t);
template <class T>
T* instance_place(const Instance& self, real x, real y) {
  return static_cast<T*>(instance_place_kind(self, x, y, typeid(T)));
}
template <class T>
bool place_meeting(const Instance& self, real x, real y) {
  return instance_place<T>(self, x, y) != nullptr;
}
// Does `a` touch `b` where they stand now?
bool instances_touch(const Instance& a, const Instance& b, bool precise = true);
// Is the room point inside this one instance's collision mask (precise: its solid pixels; else
// its mask's bounding box)? Deactivated and invisible instances are tested all the same.
bool instance_point_in_mask(const Instance& inst, real x, real y, bool precise = true);
Instance* collision_rectangle_kind(real x1, real y1, real x2, real y2, std::type_index t,
                                   bool precise, const Instance* notme);
template <class T>
T* collision_rectangle(real x1, real y1, real x2, real y2, bool precise = true,
                       const Instance* notme = nullptr) {
  return static_cast<T*>(collision_rectangle_kind(x1, y1, x2, y2, typeid(T), precise, notme));
}
Instance* collision_point_kind(real x, real y, std::type_index t, bool precise,
                               const Instance* notme);
template <class T>
T* collision_point(real x, real y, bool precise = true, const Instance* notme = nullptr) {
  return static_cast<T*>(collision_point_kind(x, y, typeid(T), precise, notme));
}
bool point_in_rectangle(real px, real py, real x1, real y1, real x2, real y2);
bool rectangle_in_rectangle(real ax1, real ay1, real ax2, real ay2, real bx1, real by1, real bx2,
                            real by2);
real point_distance(real x1, real y1, real x2, real y2);
real point_direction(real x1, real y1, real x2, real y2);  // degrees, 0 right, 90 up
real lengthdir_x(real len, real dir);
real lengthdir_y(real len, real dir);

}  // namespace rt
