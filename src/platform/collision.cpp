// Collision tests. Boxes come from the sprite's mask box, scaled and rotated (the box of the
// rotated mask); precise tests sample the alpha masks at pixel centres inside the overlap.
#include "platform/collision.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/core_internal.h"

namespace rt {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Box {
  real l, t, r, b;  // [l, r) x [t, b)
};

bool overlap(const Box& a, const Box& b) {
  return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

bool box_of(const Instance& i, Box& out) {
  return instance_mask_box(i, out.l, out.t, out.r, out.b);
}

// An instance's mask placed in the room: everything a per-pixel test needs, worked out once.
struct Placed {
  const Instance* inst = nullptr;
  int spr = -1, frame = 0, w = 0, h = 0;
  real ox = 0, oy = 0, c = 1, s = 0, inv_xs = 1, inv_ys = 1;
  bool ok = false;
  explicit Placed(const Instance& i) : inst(&i) {
    spr = i.mask_index >= 0 ? i.mask_index : i.sprite_index;
    if (spr < 0 || i.image_xscale == 0 || i.image_yscale == 0) return;
    const int n = sprite_get_number(spr);
    if (n > 0) {
      frame = static_cast<int>(std::floor(i.image_index)) % n;
      if (frame < 0) frame += n;
    }
    w = sprite_get_width(spr);
    h = sprite_get_height(spr);
    ox = sprite_get_xoffset(spr);
    oy = sprite_get_yoffset(spr);
    if (i.image_angle != 0) {
      const real a = -i.image_angle * kPi / 180.0;
      c = std::cos(a);
      s = std::sin(a);
    }
    inv_xs = 1 / i.image_xscale;
    inv_ys = 1 / i.image_yscale;
    ok = true;
  }
  // Is the room point (px, py) solid in the mask?
  bool solid(real px, real py) const {
    if (!ok) return false;
    real dx = px - inst->x, dy = py - inst->y;
    if (s != 0 || c != 1) {
      const real rx = dx * c + dy * s, ry = -dx * s + dy * c;
      dx = rx;
      dy = ry;
    }
    const int ix = static_cast<int>(std::floor(dx * inv_xs + ox));
    const int iy = static_cast<int>(std::floor(dy * inv_ys + oy));
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return false;
    return sprite_mask_at(spr, frame, ix, iy);
  }
};

bool solid_at(const Instance& i, real px, real py) { return Placed(i).solid(px, py); }

// Pixel centres of the intersection of two boxes.
template <class F>
bool any_pixel(const Box& a, const Box& b, F&& test) {
  const real l = std::max(a.l, b.l), r = std::min(a.r, b.r);
  const real t = std::max(a.t, b.t), bt = std::min(a.b, b.b);
  for (real py = std::floor(t) + 0.5; py < bt; py += 1) {
    if (py < t) continue;
    for (real px = std::floor(l) + 0.5; px < r; px += 1) {
      if (px < l) continue;
      if (test(px, py)) return true;
    }
  }
  return false;
}

bool touch_boxes(const Instance& a, const Box& ba, const Instance& b, const Box& bb,
                 bool precise) {
  if (!overlap(ba, bb)) return false;
  if (!precise) return true;
  const Placed pa(a), pb(b);
  return any_pixel(ba, bb, [&](real px, real py) { return pa.solid(px, py) && pb.solid(px, py); });
}

template <class F>
Instance* first_of(std::type_index t, const Instance* notme, F&& hit) {
  const ObjectKind* k = object_kind(t);
  if (!k) return nullptr;
  for (Instance* o : all_of_kind(t)) {
    if (o == notme || o->is_destroyed()) continue;
    if (hit(*o)) return o;
  }
  return nullptr;
}

}  // namespace

Instance* instance_place_kind(const Instance& self, real x, real y, std::type_index t) {
  // The test runs on a copy of the position: self is not moved.
  const real ox = self.x, oy = self.y;
  Instance& me = const_cast<Instance&>(self);
  me.x = x;
  me.y = y;
  Box bs;
  const bool has = box_of(me, bs);
  Instance* found = nullptr;
  if (has)
    found = first_of(t, &self, [&](Instance& o) {
      Box bo;
      return box_of(o, bo) && touch_boxes(me, bs, o, bo, true);
    });
  me.x = ox;
  me.y = oy;
  return found;
}

bool instances_touch(const Instance& a, const Instance& b, bool precise) {
  if (&a == &b) return false;
  Box ba, bb;
  if (!box_of(a, ba) || !box_of(b, bb)) return false;
  return touch_boxes(a, ba, b, bb, precise);
}

bool instance_point_in_mask(const Instance& inst, real x, real y, bool precise) {
  Box b;
  if (!box_of(inst, b) || !(x >= b.l && x < b.r && y >= b.t && y < b.b)) return false;
  return !precise || solid_at(inst, x, y);
}

Instance* collision_rectangle_kind(real x1, real y1, real x2, real y2, std::type_index t,
                                   bool precise, const Instance* notme) {
  // The rectangle's corners are inclusive pixels.
  const Box rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
  return first_of(t, notme, [&](Instance& o) {
    Box bo;
    if (!box_of(o, bo) || !overlap(rect, bo)) return false;
    if (!precise) return true;
    const Placed po(o);
    return any_pixel(rect, bo, [&](real px, real py) { return po.solid(px, py); });
  });
}

Instance* collision_point_kind(real x, real y, std::type_index t, bool precise,
                               const Instance* notme) {
  return first_of(t, notme, [&](Instance& o) {
    Box bo;
    if (!box_of(o, bo)) return false;
    if (!(x >= bo.l && x < bo.r && y >= bo.t && y < bo.b)) return false;
    return !precise || solid_at(o, x, y);
  });
}

bool point_in_rectangle(real px, real py, real x1, real y1, real x2, real y2) {
  return px >= std::min(x1, x2) && px <= std::max(x1, x2) && py >= std::min(y1, y2) &&
         py <= std::max(y1, y2);
}

bool rectangle_in_rectangle(real ax1, real ay1, real ax2, real ay2, real bx1, real by1, real bx2,
                            real by2) {
  const real al = std::min(ax1, ax2), ar = std::max(ax1, ax2);
  const real at = std::min(ay1, ay2), ab = std::max(ay1, ay2);
  const real bl = std::min(bx1, bx2), br = std::max(bx1, bx2);
  const real bt = std::min(by1, by2), bb = std::max(by1, by2);
  return al <= br && bl <= ar && at <= bb && bt <= ab;
}

real point_distance(real x1, real y1, real x2, real y2) { return std::hypot(x2 - x1, y2 - y1); }

real point_direction(real x1, real y1, real x2, real y2) {
  real d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / kPi;
  if (d < 0) d += 360;
  return d;
}

real lengthdir_x(real len, real dir) { return len * std::cos(dir * kPi / 180.0); }
real lengthdir_y(real len, real dir) { return -len * std::sin(dir * kPi / 180.0); }

}  // namespace rt
