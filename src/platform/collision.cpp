// Collision tests. Boxes come from the sprite's mask box, scaled and rotated (the box of the
// rotated mask); precise tests sample the alpha masks at pixel centres inside the overlap.
#include "platform/collision.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/assets_internal.h"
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

// An instance's mask placed in the room: everything a per-pixel test needs, worked out once
// (the sprite and its frame's mask are looked up here, not at every pixel).
struct Placed {
  const Instance* inst = nullptr;
  MaskFrame mask;
  real ox = 0, oy = 0, c = 1, s = 0, inv_xs = 1, inv_ys = 1;
  bool turned = false;
  explicit Placed(const Instance& i) : inst(&i) {
    const int spr = i.mask_index >= 0 ? i.mask_index : i.sprite_index;
    if (spr < 0 || i.image_xscale == 0 || i.image_yscale == 0) return;
    const SpriteShape* shape = sprite_mask_shape(spr);
    if (!shape) return;
    mask = sprite_mask_frame(spr, shape->wrap(static_cast<int>(std::floor(i.image_index))));
    ox = shape->xo;
    oy = shape->yo;
    if (i.image_angle != 0) {
      const real a = -i.image_angle * kPi / 180.0;
      c = std::cos(a);
      s = std::sin(a);
      turned = s != 0 || c != 1;
    }
    inv_xs = 1 / i.image_xscale;
    inv_ys = 1 / i.image_yscale;
  }
  // Is the room point (px, py) solid in the mask? (A value v in [0, n) is floored by the cast.)
  bool solid(real px, real py) const {
    if (!mask.bits) return false;
    real dx = px - inst->x, dy = py - inst->y;
    if (turned) {
      const real rx = dx * c + dy * s, ry = -dx * s + dy * c;
      dx = rx;
      dy = ry;
    }
    const real fx = dx * inv_xs + ox, fy = dy * inv_ys + oy;
    if (!(fx >= 0 && fy >= 0 && fx < mask.w && fy < mask.h)) return false;
    return mask.solid(static_cast<int>(fx), static_cast<int>(fy));
  }
  // An unturned mask, row by row: the first bit of the mask row that the room row py crosses
  // (-1: none), then whether the point px of that row is solid.
  long row(real py) const {
    if (!mask.bits) return -1;
    const real fy = (py - inst->y) * inv_ys + oy;
    if (!(fy >= 0 && fy < mask.h)) return -1;
    return static_cast<long>(mask.base) + static_cast<long>(fy) * mask.w;
  }
  // Could a point of the row that starts at row_bit be solid between the room points pl and pr?
  // (Looks at a column more on each side, so it never rules out a point that solid_in_row takes.)
  bool row_may_hit(long row_bit, real pl, real pr) const {
    const real a = (pl - inst->x) * inv_xs + ox, b = (pr - inst->x) * inv_xs + ox;
    const real lo = std::max(std::min(a, b) - 1, 0.0), hi = std::min(std::max(a, b) + 1, mask.w - 1.0);
    if (!(lo <= hi)) return false;
    size_t from = static_cast<size_t>(row_bit) + static_cast<size_t>(lo);
    const size_t to = static_cast<size_t>(row_bit) + static_cast<size_t>(hi) + 1;  // past the last
    while (from < to) {
      const size_t word = from >> 6, first = from & 63;
      const size_t n = std::min<size_t>(64 - first, to - from);
      const uint64_t span = n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1) << first;
      if (mask.bits[word] & span) return true;
      from += n;
    }
    return false;
  }
  bool solid_in_row(real px, long row_bit) const {
    const real fx = (px - inst->x) * inv_xs + ox;
    if (!(fx >= 0 && fx < mask.w)) return false;
    const size_t bit = static_cast<size_t>(row_bit) + static_cast<size_t>(fx);
    return (mask.bits[bit >> 6] >> (bit & 63)) & 1;
  }
};

bool solid_at(const Instance& i, real px, real py) { return Placed(i).solid(px, py); }

// Is some pixel centre of the intersection of two boxes solid in every one of n placed masks?
bool any_solid_pixel(const Box& a, const Box& b, const Placed* const* ps, int n) {
  const real l = std::max(a.l, b.l), r = std::min(a.r, b.r);
  const real t = std::max(a.t, b.t), bt = std::min(a.b, b.b);
  const real first_px = std::floor(l) + 0.5;
  long rows[2] = {0, 0};
  for (real py = std::floor(t) + 0.5; py < bt; py += 1) {
    if (py < t) continue;
    bool crossed = true;
    for (int k = 0; k < n && crossed; ++k)
      if (!ps[k]->turned)
        crossed = (rows[k] = ps[k]->row(py)) >= 0 && ps[k]->row_may_hit(rows[k], first_px, r);
    if (!crossed) continue;  // a mask has nothing on this row where the boxes meet
    for (real px = first_px; px < r; px += 1) {
      if (px < l) continue;
      bool all = true;
      for (int k = 0; k < n && all; ++k)
        all = ps[k]->turned ? ps[k]->solid(px, py) : ps[k]->solid_in_row(px, rows[k]);
      if (all) return true;
    }
  }
  return false;
}

bool touch_boxes(const Instance& a, const Box& ba, const Instance& b, const Box& bb,
                 bool precise) {
  if (!overlap(ba, bb)) return false;
  if (!precise) return true;
  const Placed pa(a), pb(b);
  const Placed* both[2] = {&pa, &pb};
  return any_solid_pixel(ba, bb, both, 2);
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
    const Placed* one[1] = {&po};
    return any_solid_pixel(rect, bo, one, 1);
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
