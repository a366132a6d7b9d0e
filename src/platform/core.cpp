// The runtime core: object kinds, instances and their handles, rooms, the frame loop, alarms,
// timelines, deactivation and the script registry. Field access by name lives in core_fields.cpp.
#include "platform/core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/assets_internal.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/core_internal.h"
#include "platform/draw.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace rt {

// The one friend of Instance: the runtime's own files set its private fields through this.
struct RuntimeAccess {
  static void set_id(Instance& i, InstId id) { i.id_ = id; }
  static void set_kind(Instance& i, const ObjectKind& k) {
    i.kind_ = k.type;
    i.kind_index_ = k.index;
    i.events_ = k.events;
  }
  static uint32_t events(const Instance& i) { return i.events_; }
  static void set_active(Instance& i, bool a) { i.active_ = a; }
  // The alarms as they stand now count as the frame's start values (see the alarm pass).
  static void mark_alarms(Instance& i) {
    std::memcpy(i.alarm_at_frame_start_, i.alarm, sizeof i.alarm);
  }
  static const int* alarms_at_frame_start(const Instance& i) { return i.alarm_at_frame_start_; }
  static void set_destroyed(Instance& i) { i.destroyed_ = true; }
  static void set_order(Instance& i, uint64_t o) { i.order_ = o; }
  static uint64_t order(const Instance& i) { return i.order_; }
  static void set_draw_mark(Instance& i, uint64_t m) { i.draw_mark_ = m; }
  static uint64_t draw_mark(const Instance& i) { return i.draw_mark_; }
  static int kind_index(const Instance& i) { return i.kind_index_; }
};

namespace detail {
FoundFirst* g_found = nullptr;
size_t g_found_count = 0;
uint64_t g_world_stamp = 1;
}  // namespace detail

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- registries (filled by static initialisers, so each is a function-local static) ----
std::vector<ObjectKind>& kinds() {
  static std::vector<ObjectKind> k;
  return k;
}
std::unordered_map<std::type_index, int>& kinds_by_type() {
  static std::unordered_map<std::type_index, int> m;
  return m;
}
std::unordered_map<std::string, int>& kinds_by_name() {
  static std::unordered_map<std::string, int> m;
  return m;
}
std::vector<RoomDef>& rooms() {
  static std::vector<RoomDef> r;
  return r;
}
std::vector<Timeline>& timelines() {
  static std::vector<Timeline> t;
  return t;
}
std::unordered_map<std::string, ScriptFn>& scripts() {
  static std::unordered_map<std::string, ScriptFn> s;
  return s;
}

// ---- live state ----
struct Slot {
  Instance* inst = nullptr;
  uint32_t gen = 1;
};

// Per object kind: its live instances in creation order (find()'s cached answer is in
// World::found, at the same index).
struct KindList {
  std::vector<Instance*> list;
};

enum class Request { None, Goto, Restart, GameRestart, GameEnd };

// The passes that visit only the instances whose kind has their event, each with its list of
// those instances in creation order.
enum Pass { pass_begin_step, pass_step, pass_end_step, pass_room_start, pass_room_end,
            pass_game_end, kPasses };
constexpr uint32_t kPassEvent[kPasses] = {ev_begin_step, ev_step,     ev_end_step,
                                          ev_room_start, ev_room_end, ev_game_end};

struct World {
  std::vector<Slot> slots;
  std::vector<uint32_t> free_slots;
  std::vector<Instance*> instances;  // creation order; destroyed ones stay until the frame ends
  std::vector<KindList> by_kind;
  std::vector<detail::FoundFirst> found;  // as by_kind; detail::g_found points at it
  std::vector<Instance*> passes[kPasses];  // creation order, as instances
  std::vector<Instance*> draw_order;  // kept from frame to frame: nearly sorted already
  uint64_t draw_frames = 0;            // sort_draw_order calls (the marks of draw_order)
  std::vector<char> kinds_hit;         // collect(): the kinds that lost an instance
  uint64_t next_order = 1;
  bool any_destroyed = false;

  int room = -1;
  Request request = Request::None;
  int request_room = -1;
  bool end_requested = false;
  bool started = false;
  bool mounted = false;    // the storage area can be read: the first room may start
  uint64_t starts = 0;     // runtime_init calls, so that a late mount starts only the latest
  std::string redirect;  // the room that the first room change after the boot goes to
  int boot_room = -1;

  BackgroundLayer backgrounds[kBackgroundLayers];
  View view;
  int background_color = 0;
  std::function<void()> start_hook;
  std::function<void(Fields&)> globals;
  uint64_t frames = 0;
};

World& w() {
  static World world;
  return world;
}

// Bumped by every create, destroy, (de)activation.
void touch_world() { ++detail::g_world_stamp; }

// by_kind and found resized together (found's place is told to the inline find()).
void resize_kinds(World& W, size_t n) {
  W.by_kind.resize(n);
  W.found.resize(n);
  detail::g_found = W.found.data();
  detail::g_found_count = n;
}

KindList* kind_list_at(int index) {
  if (index < 0) return nullptr;
  World& W = w();
  if (W.by_kind.size() < kinds().size()) resize_kinds(W, kinds().size());
  if (static_cast<size_t>(index) >= W.by_kind.size()) return nullptr;
  return &W.by_kind[static_cast<size_t>(index)];
}

KindList* kind_list(std::type_index t) {
  auto& m = kinds_by_type();
  auto it = m.find(t);
  return it == m.end() ? nullptr : kind_list_at(it->second);
}

bool live(const Instance* i) { return i && !i->is_destroyed(); }
bool live_active(const Instance* i) { return i && !i->is_destroyed() && i->is_active(); }

// Marks an instance destroyed without running its destroy event (room changes, shutdown).
void drop(Instance* i) {
  if (!live(i)) return;
  RuntimeAccess::set_destroyed(*i);
  w().any_destroyed = true;
  touch_world();
}

// Releases the memory of destroyed instances and frees their slots.
void collect() {
  World& W = w();
  if (!W.any_destroyed) return;
  W.any_destroyed = false;
  auto dead = [](Instance* i) { return i->is_destroyed(); };
  // Only the lists that held a destroyed instance are swept: those of its kind and its passes.
  W.kinds_hit.assign(W.by_kind.size(), 0);
  uint32_t events = 0;
  for (Instance* i : W.instances) {
    if (!i->is_destroyed()) continue;
    events |= RuntimeAccess::events(*i);
    const size_t k = static_cast<size_t>(RuntimeAccess::kind_index(*i));
    if (k < W.kinds_hit.size()) W.kinds_hit[k] = 1;
  }
  for (size_t n = 0; n < W.by_kind.size(); ++n) {
    if (!W.kinds_hit[n]) continue;
    KindList& k = W.by_kind[n];
    k.list.erase(std::remove_if(k.list.begin(), k.list.end(), dead), k.list.end());
    W.found[n].stamp = 0;
  }
  for (int p = 0; p < kPasses; ++p)
    if (events & kPassEvent[p])
      W.passes[p].erase(std::remove_if(W.passes[p].begin(), W.passes[p].end(), dead), W.passes[p].end());
  W.draw_order.erase(std::remove_if(W.draw_order.begin(), W.draw_order.end(), dead), W.draw_order.end());
  std::vector<Instance*> gone;
  auto keep = std::stable_partition(W.instances.begin(), W.instances.end(),
                                    [](Instance* i) { return !i->is_destroyed(); });
  gone.assign(keep, W.instances.end());
  W.instances.erase(keep, W.instances.end());
  for (Instance* i : gone) {
    uint32_t slot = static_cast<uint32_t>(i->id() & 0xFFFFFFFFu) - 1;
    Slot& s = W.slots[slot];
    s.inst = nullptr;
    ++s.gen;
    if (s.gen == 0) s.gen = 1;
    W.free_slots.push_back(slot);
    delete i;
  }
  touch_world();
}

void drop_all_and_collect() {
  for (Instance* i : w().instances) drop(i);
  collect();
}

// Instance iteration safe against creation (new ones are not visited) and destruction, over
// every instance or over those of one pass.
template <class F>
void each_active_of(const std::vector<Instance*>& list, F&& fn) {
  const size_t n = list.size();
  for (size_t k = 0; k < n; ++k) {
    Instance* i = list[k];
    if (live_active(i)) fn(*i);
  }
}
template <class F>
void each_active(F&& fn) {
  each_active_of(w().instances, fn);
}
template <class F>
void each_in_pass(Pass p, F&& fn) {
  each_active_of(w().passes[p], fn);
}

void run_timeline(Instance& i) {
  if (!i.timeline_running || i.timeline_index < 0) return;
  auto& tls = timelines();
  if (static_cast<size_t>(i.timeline_index) >= tls.size()) return;
  const Timeline& tl = tls[static_cast<size_t>(i.timeline_index)];
  const int index = i.timeline_index;
  const real from = i.timeline_position;
  const real to = from + i.timeline_speed;
  i.timeline_position = to;
  if (i.timeline_speed > 0) {
    for (const auto& m : tl.moments) {
      if (m.first >= from && m.first < to && m.second) {
        m.second(i);
        if (i.is_destroyed() || i.timeline_index != index) return;
      }
    }
  }
  if (i.timeline_loop && !tl.moments.empty() && i.timeline_position > tl.moments.back().first)
    i.timeline_position = 0;
}

void animate(Instance& i) {
  if (i.sprite_index < 0) return;
  // Standing on frame 0 (or within it): no sprite has fewer than one frame, so nothing wraps.
  if (i.image_speed == 0 && i.image_index >= 0 && i.image_index < 1) return;
  const real n = i.image_number();
  if (n <= 0) return;
  i.image_index += i.image_speed;
  if (i.image_index >= n) {
    i.image_index = std::fmod(i.image_index, n);
    i.on_animation_end();
  } else if (i.image_index < 0) {
    i.image_index = std::fmod(i.image_index, n) + n;
    if (i.image_index >= n) i.image_index = 0;
    i.on_animation_end();
  }
}

void enter_room(int index) {
  World& W = w();
  auto& R = rooms();
  if (index < 0 || static_cast<size_t>(index) >= R.size()) return;
  W.room = index;
  const RoomDef& def = R[static_cast<size_t>(index)];
  W.background_color = def.background_color;
  for (auto& b : W.backgrounds) b = BackgroundLayer{};
  W.view.x = 0;
  W.view.y = 0;
  // Placements may be changed by a create event; copy them first.
  const std::vector<Placement> placements = def.placements;
  for (const Placement& p : placements) {
    const ObjectKind* k = object_kind(p.object);
    if (!k) continue;
    instance_create_depth_kind(k->type, p.x, p.y, p.depth);
  }
  each_in_pass(pass_room_start, [](Instance& i) { i.on_room_start(); });
}

void leave_room() {
  each_in_pass(pass_room_end, [](Instance& i) { i.on_room_end(); });
  drop_all_and_collect();
}

void start_game() {
  World& W = w();
  W.boot_room = 0;
  if (W.start_hook) W.start_hook();
  enter_room(0);
}

void apply_request() {
  World& W = w();
  const Request r = W.request;
  W.request = Request::None;
  switch (r) {
    case Request::None:
      return;
    case Request::GameEnd:
      W.end_requested = true;
      each_in_pass(pass_game_end, [](Instance& i) { i.on_game_end(); });
      return;
    case Request::Goto: {
      int target = W.request_room;
      if (!W.redirect.empty() && W.room == W.boot_room) {
        const int named = room_find(W.redirect);
        if (named >= 0) target = named;
        W.redirect.clear();
      }
      leave_room();
      enter_room(target);
      return;
    }
    case Request::Restart: {
      const int room = W.room;
      leave_room();
      enter_room(room);
      return;
    }
    case Request::GameRestart:
      leave_room();
      start_game();
      return;
  }
}

// Insertion sort of v, given up after `budget` moves (v is then some order of its elements).
template <class T, class Less>
bool insertion_sort_within(std::vector<T>& v, Less less, size_t budget) {
  size_t moves = 0;
  for (size_t k = 1; k < v.size(); ++k) {
    T x = v[k];
    size_t j = k;
    for (; j > 0 && less(x, v[j - 1]); --j) {
      v[j] = v[j - 1];
      if (++moves > budget) {
        v[j - 1] = x;
        return false;
      }
    }
    v[j] = x;
  }
  return true;
}

void sort_draw_order() {
  World& W = w();
  // Only what draws: a draw event of its own or of the GUI layer, or a sprite for the default.
  auto draws = [](const Instance* i) {
    return live_active(i) && i->visible &&
           ((RuntimeAccess::events(*i) & (ev_draw | ev_draw_gui)) != 0 || i->sprite_index >= 0);
  };
  // Last frame's order of what still draws, then what draws now and did not, in creation order:
  // nearly sorted, so that an insertion sort puts it in order in about one pass. (Depth, then
  // creation order, is a total order: the result is the same whatever the order before.)
  const uint64_t mark = ++W.draw_frames;
  size_t kept = 0;
  for (Instance* i : W.draw_order) {
    if (!draws(i)) continue;
    RuntimeAccess::set_draw_mark(*i, mark);
    W.draw_order[kept++] = i;
  }
  W.draw_order.resize(kept);
  for (Instance* i : W.instances)
    if (RuntimeAccess::draw_mark(*i) != mark && draws(i)) W.draw_order.push_back(i);
  auto before = [](const Instance* a, const Instance* b) {
    if (a->depth != b->depth) return a->depth > b->depth;
    return RuntimeAccess::order(*a) < RuntimeAccess::order(*b);
  };
  if (!insertion_sort_within(W.draw_order, before, 4 * W.draw_order.size() + 64))
    std::sort(W.draw_order.begin(), W.draw_order.end(), before);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instances

Instance::~Instance() = default;

const std::string& Instance::object_name() const {
  static const std::string none;
  const auto& all = kinds();
  return kind_index_ >= 0 && static_cast<size_t>(kind_index_) < all.size()
             ? all[static_cast<size_t>(kind_index_)].name
             : none;
}

real Instance::image_number() const {
  if (sprite_index < 0) return 0;
  return sprite_get_number(sprite_index);
}

namespace {
// The instance's mask box relative to its position: [l, r) x [t, b); false without a mask.
bool local_box(const Instance& i, real& l, real& t, real& r, real& b) {
  const int spr = i.mask_index >= 0 ? i.mask_index : i.sprite_index;
  const SpriteShape* shape = spr >= 0 ? sprite_mask_shape(spr) : nullptr;
  if (!shape) return false;
  const int* bb = &shape->bbox[4 * shape->wrap(static_cast<int>(std::floor(i.image_index)))];
  const int ml = bb[0], mt = bb[1], mr = bb[2], mb = bb[3];
  if (mr < ml || mb < mt) return false;
  const real ox = shape->xo, oy = shape->yo;
  real x0 = (ml - ox) * i.image_xscale, x1 = (mr + 1 - ox) * i.image_xscale;
  real y0 = (mt - oy) * i.image_yscale, y1 = (mb + 1 - oy) * i.image_yscale;
  if (i.image_angle == 0) {
    l = std::min(x0, x1);
    r = std::max(x0, x1);
    t = std::min(y0, y1);
    b = std::max(y0, y1);
    return true;
  }
  // Counter-clockwise on screen (y grows downwards).
  const real a = i.image_angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  const real xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  l = t = 1e300;
  r = b = -1e300;
  for (int k = 0; k < 4; ++k) {
    const real rx = xs[k] * c + ys[k] * s;
    const real ry = -xs[k] * s + ys[k] * c;
    l = std::min(l, rx);
    r = std::max(r, rx);
    t = std::min(t, ry);
    b = std::max(b, ry);
  }
  return true;
}
}  // namespace

bool instance_mask_box(const Instance& i, real& l, real& t, real& r, real& b) {
  if (!local_box(i, l, t, r, b)) {
    l = r = i.x;
    t = b = i.y;
    return false;
  }
  l += i.x;
  r += i.x;
  t += i.y;
  b += i.y;
  return true;
}

namespace {
// The mask box in room space; `masked` false without a mask (the box is then its position).
struct RoomBox {
  real l, t, r, b;
  bool masked;
};
RoomBox room_box(const Instance& i) {
  RoomBox m;
  m.masked = instance_mask_box(i, m.l, m.t, m.r, m.b);
  return m;
}
}  // namespace

real Instance::bbox_left() const { return std::floor(room_box(*this).l); }
real Instance::bbox_right() const {
  const RoomBox m = room_box(*this);
  return m.masked ? std::ceil(m.r) - 1 : x;
}
real Instance::bbox_top() const { return std::floor(room_box(*this).t); }
real Instance::bbox_bottom() const {
  const RoomBox m = room_box(*this);
  return m.masked ? std::ceil(m.b) - 1 : y;
}

void Instance::on_draw() { draw_self(); }

void Instance::draw_self() const {
  if (sprite_index < 0) return;
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                  image_blend, image_alpha);
}

Instance* instance_by_id(InstId id) {
  if (id == noone) return nullptr;
  const uint32_t slot1 = static_cast<uint32_t>(id & 0xFFFFFFFFu);
  const uint32_t gen = static_cast<uint32_t>(id >> 32);
  World& W = w();
  if (slot1 == 0 || slot1 > W.slots.size()) return nullptr;
  const Slot& s = W.slots[slot1 - 1];
  if (s.gen != gen || !live(s.inst)) return nullptr;
  return s.inst;
}

// ---------------------------------------------------------------------------------------------
// Timelines

int timeline_add(Timeline tl) {
  std::stable_sort(tl.moments.begin(), tl.moments.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto& t = timelines();
  for (size_t k = 0; k < t.size(); ++k)
    if (t[k].name == tl.name && !tl.name.empty()) {
      t[k] = std::move(tl);
      return static_cast<int>(k);
    }
  t.push_back(std::move(tl));
  return static_cast<int>(t.size()) - 1;
}

int timeline_find(const std::string& name) {
  auto& t = timelines();
  for (size_t k = 0; k < t.size(); ++k)
    if (t[k].name == name) return static_cast<int>(k);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Object kinds

int register_object_kind(ObjectKind k) {
  auto& byname = kinds_by_name();
  auto it = byname.find(k.name);
  if (it != byname.end()) return it->second;
  auto& v = kinds();
  k.index = static_cast<int>(v.size());
  kinds_by_type()[k.type] = k.index;
  byname[k.name] = k.index;
  v.push_back(std::move(k));
  return v.back().index;
}

const ObjectKind* object_kind(const std::string& name) {
  auto& m = kinds_by_name();
  auto it = m.find(name);
  return it == m.end() ? nullptr : &kinds()[static_cast<size_t>(it->second)];
}

const ObjectKind* object_kind(std::type_index t) {
  auto& m = kinds_by_type();
  auto it = m.find(t);
  return it == m.end() ? nullptr : &kinds()[static_cast<size_t>(it->second)];
}

const std::vector<ObjectKind>& object_kinds() { return kinds(); }

// ---------------------------------------------------------------------------------------------
// Creation and destruction

namespace {
const ObjectKind* kind_at(int index) {
  const auto& all = kinds();
  return index >= 0 && static_cast<size_t>(index) < all.size() ? &all[static_cast<size_t>(index)]
                                                                : nullptr;
}

// Creates and registers an instance; depth null keeps the depth its constructor chose.
Instance* create(const ObjectKind* k, real x, real y, const real* depth) {
  if (!k || !k->make) return nullptr;
  Instance* inst = k->make();
  if (!inst) return nullptr;
  World& W = w();
  uint32_t slot;
  if (!W.free_slots.empty()) {
    slot = W.free_slots.back();
    W.free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(W.slots.size());
    W.slots.push_back(Slot{});
  }
  Slot& s = W.slots[slot];
  s.inst = inst;
  RuntimeAccess::set_id(*inst, (static_cast<uint64_t>(s.gen) << 32) | (slot + 1));
  RuntimeAccess::set_kind(*inst, *k);
  RuntimeAccess::set_order(*inst, W.next_order++);
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  if (depth) inst->depth = *depth;
  W.instances.push_back(inst);
  kind_list_at(k->index)->list.push_back(inst);
  for (int p = 0; p < kPasses; ++p)
    if (k->events & kPassEvent[p]) W.passes[p].push_back(inst);
  touch_world();
  inst->on_create();
  sprite_prefetch(inst->sprite_index);
  return inst;
}
}  // namespace

Instance* instance_create_depth_kind(std::type_index t, real x, real y, real depth) {
  return create(object_kind(t), x, y, &depth);
}
Instance* instance_create_depth_index(int kind_index, real x, real y, real depth) {
  return create(kind_at(kind_index), x, y, &depth);
}

Instance* instance_create_kind(std::type_index t, real x, real y) {
  return create(object_kind(t), x, y, nullptr);
}
Instance* instance_create_index(int kind_index, real x, real y) {
  return create(kind_at(kind_index), x, y, nullptr);
}

Instance* instance_create(const std::string& object, real x, real y) {
  const ObjectKind* k = object_kind(object);
  return k ? instance_create_kind(k->type, x, y) : nullptr;
}

void instance_destroy(Instance* inst) {
  if (!live(inst)) return;
  drop(inst);
  inst->on_destroy();
}

// ---------------------------------------------------------------------------------------------
// Lookup

namespace {
Instance* first_active(KindList* k) {
  if (!k) return nullptr;
  World& W = w();
  detail::FoundFirst& f = W.found[static_cast<size_t>(k - W.by_kind.data())];
  if (f.stamp == detail::g_world_stamp) return f.first;
  f.first = nullptr;
  for (Instance* i : k->list)
    if (live_active(i)) {
      f.first = i;
      break;
    }
  f.stamp = detail::g_world_stamp;
  return f.first;
}

std::vector<Instance*> live_of(const KindList* k, bool include_inactive) {
  std::vector<Instance*> out;
  if (!k) return out;
  for (Instance* i : k->list)
    if (live(i) && (include_inactive || i->is_active())) out.push_back(i);
  return out;
}
}  // namespace

Instance* find_kind(std::type_index t) { return first_active(kind_list(t)); }
Instance* find_index(int kind_index) {
  // The cached answer first: most lookups come between two changes of the world.
  if (Instance* const* hit = detail::found_now(kind_index)) return *hit;
  return first_active(kind_list_at(kind_index));
}

std::vector<Instance*> all_of_kind(std::type_index t, bool include_inactive) {
  return live_of(kind_list(t), include_inactive);
}
std::vector<Instance*> all_of_index(int kind_index, bool include_inactive) {
  return live_of(kind_list_at(kind_index), include_inactive);
}

int instance_number_kind(std::type_index t) {
  KindList* k = kind_list(t);
  if (!k) return 0;
  int n = 0;
  for (Instance* i : k->list)
    if (live_active(i)) ++n;
  return n;
}

std::vector<Instance*> all_instances(bool include_inactive) {
  std::vector<Instance*> out;
  for (Instance* i : w().instances)
    if (live(i) && (include_inactive || i->is_active())) out.push_back(i);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Deactivation

void instance_deactivate(Instance* inst) {
  if (!live(inst) || !inst->is_active()) return;
  RuntimeAccess::set_active(*inst, false);
  touch_world();
}

void instance_activate(Instance* inst) {
  if (!live(inst) || inst->is_active()) return;
  RuntimeAccess::set_active(*inst, true);
  RuntimeAccess::mark_alarms(*inst);  // waking up is no setting: its alarms count on this frame
  touch_world();
}

void instance_deactivate_all(Instance* except) {
  for (Instance* i : w().instances)
    if (i != except) instance_deactivate(i);
}

void instance_activate_all() {
  for (Instance* i : w().instances) instance_activate(i);
}

void instance_activate_kind(std::type_index t) {
  KindList* k = kind_list(t);
  if (!k) return;
  for (Instance* i : k->list) instance_activate(i);
}

// ---------------------------------------------------------------------------------------------
// Rooms

int room_add(RoomDef def) {
  auto& r = rooms();
  r.push_back(std::move(def));
  return static_cast<int>(r.size()) - 1;
}

int room_find(const std::string& name) {
  auto& r = rooms();
  for (size_t k = 0; k < r.size(); ++k)
    if (r[k].name == name) return static_cast<int>(k);
  return -1;
}

int room_count() { return static_cast<int>(rooms().size()); }
int room_current() { return w().room; }

const std::string& room_name() {
  static const std::string none;
  const int r = w().room;
  return r >= 0 && r < room_count() ? rooms()[static_cast<size_t>(r)].name : none;
}

const RoomDef& room_def(int index) { return rooms().at(static_cast<size_t>(index)); }
RoomDef& room_def_mut(int index) { return rooms().at(static_cast<size_t>(index)); }

int room_width() {
  const int r = w().room;
  return r >= 0 && r < room_count() ? rooms()[static_cast<size_t>(r)].width : 960;
}
int room_height() {
  const int r = w().room;
  return r >= 0 && r < room_count() ? rooms()[static_cast<size_t>(r)].height : 540;
}
void room_set_background_color(int color) { w().background_color = color; }
int room_background_color() { return w().background_color; }

void room_goto(int index) {
  if (index < 0 || index >= room_count()) return;
  World& W = w();
  if (W.request == Request::GameEnd) return;
  W.request = Request::Goto;
  W.request_room = index;
}

void room_goto_next() { room_goto(w().room + 1); }

void room_restart() {
  World& W = w();
  if (W.request == Request::GameEnd) return;
  W.request = Request::Restart;
}

void game_restart() {
  World& W = w();
  if (W.request == Request::GameEnd) return;
  W.request = Request::GameRestart;
}

void game_end() { w().request = Request::GameEnd; }
bool game_end_requested() { return w().end_requested; }
void set_game_start_hook(std::function<void()> fn) { w().start_hook = std::move(fn); }
void swap_game_start_hook(std::function<void()>& hook) { std::swap(w().start_hook, hook); }
void swap_rooms(std::vector<RoomDef>& other) { rooms().swap(other); }
void swap_globals_reflector(std::function<void(Fields&)>& reflector) {
  std::swap(w().globals, reflector);
}

BackgroundLayer& background(int n) {
  static BackgroundLayer spare;
  if (n < 0 || n >= kBackgroundLayers) {
    spare = BackgroundLayer{};
    return spare;
  }
  return w().backgrounds[n];
}

View& view() { return w().view; }

// ---------------------------------------------------------------------------------------------
// Globals and scripts

void set_globals_reflector(std::function<void(Fields&)> fn) { w().globals = std::move(fn); }
void reflect_globals(Fields& f) {
  if (w().globals) w().globals(f);
}

int register_script_function(const std::string& name, ScriptFn fn) {
  auto& s = scripts();
  s[name] = std::move(fn);
  return static_cast<int>(s.size());
}

const ScriptFn* script_function(const std::string& name) {
  auto& s = scripts();
  auto it = s.find(name);
  return it == s.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------
// The loop

void runtime_init(const RunConfig& cfg) {
  World& W = w();
  if (W.started) runtime_shutdown();
  if (!backend().renderer) set_backend(make_headless_backend());
  set_headless(cfg.headless);
  if (cfg.headless) clock_set_driven(true);
  if (backend().platform && !backend().platform->init("Kelmar's Contract", 960, 540)) {
    std::fprintf(stderr, "kelmar: the window could not be opened\n");
    W.end_requested = true;
  }
  assets_load();
  if (!cfg.first_room.empty()) W.redirect = cfg.first_room;
  W.started = true;
  W.end_requested = false;
  W.request = Request::None;
  // Starting in the boot room when the named room is the boot room itself.
  if (!W.redirect.empty() && room_find(W.redirect) == 0) W.redirect.clear();
  // The first room reads the save file: it starts once the storage area is mounted (at once on
  // a desktop; a browser brings its saved files back first).
  W.mounted = false;
  const uint64_t start = ++W.starts;
  host().storage_mount([start] {
    World& M = w();
    if (M.starts != start || !M.started || M.mounted) return;
    M.mounted = true;
    start_game();
  });
}

void runtime_start_in_room(const std::string& name) {
  World& W = w();
  W.redirect = name;
  if (room_find(name) == 0) W.redirect.clear();
  if (W.started && W.mounted) {
    leave_room();
    W.request = Request::None;
    start_game();
  }
}

void run_frame() {
  World& W = w();
  audio_begin_frame();
  each_active([](Instance& i) {
    i.xprevious = i.x;
    i.yprevious = i.y;
    RuntimeAccess::mark_alarms(i);
  });
  // 1. begin step
  each_in_pass(pass_begin_step, [](Instance& i) { i.on_begin_step(); });
  // 2. alarms. One set since the frame began (in the begin step, at the creation of an instance
  // made there, or by another alarm's event in this pass) is fresh: it counts from next frame.
  each_active([](Instance& i) {
    // Most instances have every alarm off as made (-1): one compare of the block says so.
    static constexpr int kAlarmsOff[kAlarmCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    if (std::memcmp(i.alarm, kAlarmsOff, sizeof kAlarmsOff) == 0) return;
    int first = 0;
    while (first < kAlarmCount && i.alarm[first] <= 0) ++first;
    if (first == kAlarmCount) return;  // none counting
    const int* at_start = RuntimeAccess::alarms_at_frame_start(i);
    for (int n = first; n < kAlarmCount; ++n) {
      if (i.alarm[n] > 0 && i.alarm[n] == at_start[n] && --i.alarm[n] == 0) {
        i.alarm[n] = -1;
        i.on_alarm(n);
        if (i.is_destroyed() || !i.is_active()) return;
      }
    }
  });
  // 3. timelines, step, motion, animation
  each_active([](Instance& i) { run_timeline(i); });
  each_in_pass(pass_step, [](Instance& i) { i.on_step(); });
  each_active([](Instance& i) {
    if (i.gravity != 0) i.vspeed += i.gravity;
    i.x += i.hspeed;
    i.y += i.vspeed;
    animate(i);
  });
  // 4. end step
  each_in_pass(pass_end_step, [](Instance& i) { i.on_end_step(); });
  // 5. drawing
  sort_draw_order();
  draw_begin_frame();
  draw_backgrounds();
  draw_begin_world();
  {
    const size_t n = W.draw_order.size();
    for (size_t k = 0; k < n; ++k) {
      Instance* i = W.draw_order[k];
      if (!live_active(i) || !i->visible) continue;
      if (RuntimeAccess::events(*i) & ev_draw)
        i->on_draw();
      else
        i->draw_self();  // the default draw event
    }
    draw_begin_gui();
    for (size_t k = 0; k < W.draw_order.size(); ++k) {
      Instance* i = W.draw_order[k];
      if (live_active(i) && i->visible && (RuntimeAccess::events(*i) & ev_draw_gui))
        i->on_draw_gui();
    }
  }
  draw_end_frame();
  // 6. asynchronous events
  http_poll_frame();
  audio_update(current_time());
  // 7. structural changes
  collect();
  apply_request();
  input_feed::end_frame();
  ++W.frames;
  clock_frame_tick();
}

uint64_t frame_count() { return w().frames; }

void runtime_shutdown() {
  World& W = w();
  drop_all_and_collect();  // the slots stay, with their generations: old ids stay dead
  resize_kinds(W, 0);
  for (auto& pass : W.passes) pass.clear();
  W.draw_order.clear();
  W.room = -1;
  W.request = Request::None;
  W.redirect.clear();
  W.started = false;
  W.mounted = false;
  W.end_requested = false;
  for (auto& b : W.backgrounds) b = BackgroundLayer{};
  W.view = View{};
  ini_reset();
  audio_reset();
  input_reset();
  http_reset();
  url_reset();
  clock_hold_reset();
}

bool runtime_tick() {
  World& W = w();
  if (game_end_requested()) return false;
  Backend& b = backend();
  if (b.platform && !b.platform->poll_events()) return false;
  // Until the first room has started, and while a hit-stop holds, no step runs: the window
  // keeps the last picture and the input waits for the next frame.
  if (!W.mounted || clock_holding()) return true;
  run_frame();
  return true;
}

int run_game_loop(const std::function<bool()>& keep_going) {
  Backend& b = backend();
  while (runtime_tick()) {
    if (keep_going && !keep_going()) break;
    if (b.platform) b.platform->pace();
  }
  return 0;
}

// The installed backend.
namespace {
Backend& backend_slot() {
  static Backend b;
  return b;
}
}  // namespace

void set_backend(Backend b) {
  audio_reset();
  draw_backend_changed();
  backend_slot() = std::move(b);
}
Backend& backend() { return backend_slot(); }

}  // namespace rt
