// The runtime core: instances, object kinds, rooms, the fixed-rate loop, alarms, timelines,
// named fields, globals and handles. Game code talks to the runtime only through the headers
// in this folder (rt.h pulls them all in); no game file includes SDL, GL or OpenAL.
//
// Frame order (one call of rt::run_frame):
//   1. begin-step events
//   2. alarms count down; an alarm that reaches 0 runs on_alarm(n) and is left at -1. Only the
//      alarms that stand as they stood when the frame began count: one set during this frame,
//      in the begin step (an instance created there included) or by another alarm's event, first
//      counts in the next frame, so alarm[n] = k set in frame N fires in frame N + k whichever
//      phase set it. (An alarm set to the very value it already had counts on as before; an
//      instance activated during the frame keeps counting.)
//   3. timelines advance, step events run, built-in motion (hspeed/vspeed/gravity) is applied
//   4. end-step events
//   5. the world is drawn in depth order (greater depth first, equal depths in creation order),
//      inside view 0; then the GUI layer (on_draw_gui) in the same order
//   6. asynchronous events (HTTP replies) are delivered
//   7. destroyed instances are removed; a requested room change / restart / game restart /
//      game end takes effect
// Within a pass, the active instances run in creation order (the draw passes: in depth order,
// equal depths in creation order). A pass visits only the instances whose kind has that event:
// each kind's own overrides are found when it registers (RT_REGISTER_OBJECT), so an event that a
// kind does not have costs nothing; an instance without a draw event of its own and without a
// sprite is not drawn at all (its default draw would draw nothing).
// Created instances run on_create at once, inside instance_create. A destroyed instance runs
// on_destroy at once, is invisible to every lookup from then on, and its memory is released at
// step 7. Iteration is never disturbed by creation or destruction during an event: an instance
// created during a pass does not run in that pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace rt {

using real = double;

constexpr int kAlarmCount = 12;
constexpr int kRoomSpeed = 60;  // frames a second, fixed

class Instance;
struct HttpReply;

// ---------------------------------------------------------------------------------------------
// Named fields. Every object (and the globals) lists the fields that scenarios and tools may
// read and write by name: "game_main.status_gameplay", "settings.upgrade_purchased[3]".
// Arrays are indexed as in game code (index 0 is a real slot even where the game starts at 1).
// Two-index arrays are registered row-major and addressed as name[i][j] or name[i,j].
class Fields {
 public:
  virtual ~Fields() = default;
  virtual void num(const char* name, double& v) = 0;
  virtual void num(const char* name, int& v) = 0;
  virtual void num(const char* name, bool& v) = 0;
  virtual void text(const char* name, std::string& v) = 0;
  virtual void nums(const char* name, double* v, int count) = 0;
  virtual void nums2(const char* name, double* v, int rows, int cols) = 0;
  virtual void texts(const char* name, std::string* v, int count) = 0;
  virtual void texts2(const char* name, std::string* v, int rows, int cols) = 0;

  void field(const char* n, double& v) { num(n, v); }
  void field(const char* n, int& v) { num(n, v); }
  void field(const char* n, bool& v) { num(n, v); }
  void field(const char* n, std::string& v) { text(n, v); }
  // Instance ids and voice handles read and write as numbers.
  void field(const char* n, uint64_t& v) {
    double d = static_cast<double>(v);
    num(n, d);
    v = static_cast<uint64_t>(d);
  }
  void field(const char* n, int64_t& v) {
    double d = static_cast<double>(v);
    num(n, d);
    v = static_cast<int64_t>(d);
  }
  template <size_t N>
  void field(const char* n, double (&v)[N]) { nums(n, v, static_cast<int>(N)); }
  template <size_t R, size_t C>
  void field(const char* n, double (&v)[R][C]) {
    nums2(n, &v[0][0], static_cast<int>(R), static_cast<int>(C));
  }
  template <size_t N>
  void field(const char* n, std::string (&v)[N]) { texts(n, v, static_cast<int>(N)); }
  template <size_t R, size_t C>
  void field(const char* n, std::string (&v)[R][C]) {
    texts2(n, &v[0][0], static_cast<int>(R), static_cast<int>(C));
  }
};
#define RT_FIELD(f, name) (f).field(#name, name)

// One field list per object: an object lists its fields once, in a list macro, and both its
// members and its reflect() come from that list, so that no field can be missing from reflect():
//   #define FADE_CTRL_FIELDS(F)  (a backslash ends each line but the last)
//     F(double, fade_alpha, , 1) /* opacity of the cover, 0..1 */
//     F(double, star_x, [160], {})
//     F(FrameTimer, out_step, , {})
//   struct fade_ctrl : rt::Object<fade_ctrl> {
//     RT_FIELDS(FADE_CTRL_FIELDS)  // the members and a reflect() that names them
//   };
// Where reflect() names more (a count of a list), the object writes FADE_CTRL_FIELDS(RT_MEMBER)
// and a reflect() that begins with FADE_CTRL_FIELDS(RT_REFLECT).
// F(type, name, extent, initial value): the extent is empty for one value, [N] or [R][C] for an
// array. A member type of the game that reflects in a form of its own (a timer by its frames
// left) has an overload of reflect_field beside it, found by argument-dependent lookup.
#define RT_MEMBER(type, name, extent, ...) type name extent = __VA_ARGS__;
#define RT_REFLECT(type, name, extent, ...) reflect_field(f, #name, name);
// The usual form: the listed members and a reflect() that names exactly them.
#define RT_FIELDS(LIST) \
  LIST(RT_MEMBER)       \
  void reflect(::rt::Fields& f) override { LIST(RT_REFLECT) }
template <class T>
void reflect_field(Fields& f, const char* name, T& v) {
  f.field(name, v);
}

// ---------------------------------------------------------------------------------------------
// Handles: generation-checked ids. A destroyed instance's id reads as no instance.
using InstId = uint64_t;
constexpr InstId noone = 0;

Instance* instance_by_id(InstId id);  // nullptr when destroyed or never existed

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p);  // NOLINT: implicit from a pointer, nullptr gives noone
  T* get() const { return static_cast<T*>(instance_by_id(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  InstId id() const { return id_; }
  void reset() { id_ = noone; }

 private:
  InstId id_ = noone;
};

// A handle reflects as the id of its instance, 0 once that is gone; it is not set by name.
template <class T>
void reflect_field(Fields& f, const char* name, Handle<T>& h) {
  double id = h ? static_cast<double>(h.id()) : 0;
  f.field(name, id);
}
template <class T, size_t N>
void reflect_field(Fields& f, const char* name, Handle<T> (&h)[N]) {
  double ids[N];
  for (size_t k = 0; k < N; ++k) ids[k] = h[k] ? static_cast<double>(h[k].id()) : 0;
  f.nums(name, ids, static_cast<int>(N));
}

// ---------------------------------------------------------------------------------------------
// Timelines: a table of (frame, action) entries, run on an instance.
struct Timeline {
  std::string name;
  std::vector<std::pair<int, std::function<void(Instance&)>>> moments;  // sorted by frame
};
int timeline_add(Timeline tl);          // returns its index
int timeline_find(const std::string& name);  // -1 when unknown

// ---------------------------------------------------------------------------------------------
// The instance base. Game objects derive from it (usually through rt::Object<T>, below).
class Instance {
 public:
  virtual ~Instance();

  // Built-in fields.
  real x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  real hspeed = 0, vspeed = 0, gravity = 0;  // gravity pulls down (+y) each step
  real depth = 0;
  bool visible = true;
  int sprite_index = -1;  // -1 none
  int mask_index = -1;    // -1: the sprite's own mask
  real image_index = 0, image_speed = 1;  // image_speed in frames of art per game frame
  real image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  int image_blend = 0xFFFFFF;
  int alarm[kAlarmCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int timeline_index = -1;
  real timeline_position = 0, timeline_speed = 1;
  bool timeline_running = false, timeline_loop = false;

  InstId id() const { return id_; }
  const std::string& object_name() const;
  std::type_index kind() const { return kind_; }
  int kind_index() const { return kind_index_; }  // the registration index of its kind
  bool is_active() const { return active_; }
  bool is_destroyed() const { return destroyed_; }
  real image_number() const;  // frames of the current sprite (0 without one)
  // Bounding box of the collision mask in room space (from sprite, scale, origin).
  real bbox_left() const;
  real bbox_right() const;
  real bbox_top() const;
  real bbox_bottom() const;

  // Events. Each has an empty default except on_draw, which draws the instance's sprite.
  virtual void on_create() {}
  virtual void on_begin_step() {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_draw();
  virtual void on_draw_gui() {}
  virtual void on_alarm(int /*n*/) {}
  virtual void on_destroy() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_game_end() {}
  virtual void on_animation_end() {}
  virtual void on_http(const HttpReply& /*reply*/) {}
  // Named fields of this object for scenarios and tools (besides the built-ins above).
  virtual void reflect(Fields& /*f*/) {}

  void draw_self() const;

 private:
  friend struct RuntimeAccess;
  InstId id_ = noone;
  std::type_index kind_ = typeid(void);
  int kind_index_ = -1;
  uint32_t events_ = 0;  // the kind's events (EventBits)
  bool active_ = true;
  bool destroyed_ = false;
  int alarm_at_frame_start_[kAlarmCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint64_t order_ = 0;  // creation order
  uint64_t draw_mark_ = 0;  // the last frame whose draw order holds it
};

// ---------------------------------------------------------------------------------------------
// Object kinds. Every object kind is registered once by name, so that rooms can place it,
// scenarios can find it, and lookups by type cost no string work: a kind registered with
// RT_REGISTER_OBJECT(T) is found by its dense index (KindIndex<T>), with no hashing.
//   struct fade_ctrl : rt::Object<fade_ctrl> { ... };
//   RT_REGISTER_OBJECT(fade_ctrl);   // in the .cpp

// The events a kind has (overrides of the Instance events), one bit each.
enum EventBits : uint32_t {
  ev_begin_step = 1u << 0,
  ev_step = 1u << 1,
  ev_end_step = 1u << 2,
  ev_draw = 1u << 3,
  ev_draw_gui = 1u << 4,
  ev_room_start = 1u << 5,
  ev_room_end = 1u << 6,
  ev_game_end = 1u << 7,
  ev_all = (1u << 8) - 1,
};
// The events that T overrides (found from the types of its members: an event T does not
// override is still the Instance's own).
template <class T>
constexpr uint32_t event_bits_of() {
  using V = void (Instance::*)();
  uint32_t b = 0;
  if (!std::is_same<decltype(&T::on_begin_step), V>::value) b |= ev_begin_step;
  if (!std::is_same<decltype(&T::on_step), V>::value) b |= ev_step;
  if (!std::is_same<decltype(&T::on_end_step), V>::value) b |= ev_end_step;
  if (!std::is_same<decltype(&T::on_draw), V>::value) b |= ev_draw;
  if (!std::is_same<decltype(&T::on_draw_gui), V>::value) b |= ev_draw_gui;
  if (!std::is_same<decltype(&T::on_room_start), V>::value) b |= ev_room_start;
  if (!std::is_same<decltype(&T::on_room_end), V>::value) b |= ev_room_end;
  if (!std::is_same<decltype(&T::on_game_end), V>::value) b |= ev_game_end;
  return b;
}

struct ObjectKind {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Instance*()> make;
  int index = -1;             // registration order: the dense index of the kind
  uint32_t events = ev_all;   // EventBits; a kind registered by hand runs in every pass
};
// The dense index of T, once RT_REGISTER_OBJECT(T) has registered it (-1 until then, and for a
// kind registered by hand: its lookups then go by type).
template <class T>
struct KindIndex {
  static inline int value = -1;
};
int register_object_kind(ObjectKind k);                   // returns its index
const ObjectKind* object_kind(const std::string& name);   // nullptr when unknown
const ObjectKind* object_kind(std::type_index t);
const std::vector<ObjectKind>& object_kinds();

template <class T>
struct Object : Instance {};

#define RT_REGISTER_OBJECT(T)                                                              \
  static const int rt_registered_##T = ::rt::KindIndex<T>::value = ::rt::register_object_kind( \
      ::rt::ObjectKind{#T, typeid(T), [] { return static_cast<::rt::Instance*>(new T()); }, -1, \
                       ::rt::event_bits_of<T>()})

// Creation and destruction.
Instance* instance_create(const std::string& object, real x, real y);  // nullptr if unknown
Instance* instance_create_kind(std::type_index t, real x, real y);
Instance* instance_create_index(int kind_index, real x, real y);
template <class T>
T* instance_create(real x, real y) {
  const int k = KindIndex<T>::value;
  return static_cast<T*>(k >= 0 ? instance_create_index(k, x, y)
                                : instance_create_kind(typeid(T), x, y));
}
// Sets depth before on_create runs, as a room placement or a "create at depth" call does.
Instance* instance_create_depth_kind(std::type_index t, real x, real y, real depth);
Instance* instance_create_depth_index(int kind_index, real x, real y, real depth);
template <class T>
T* instance_create_depth(real x, real y, real depth) {
  const int k = KindIndex<T>::value;
  return static_cast<T*>(k >= 0 ? instance_create_depth_index(k, x, y, depth)
                                : instance_create_depth_kind(typeid(T), x, y, depth));
}
void instance_destroy(Instance* inst);  // runs on_destroy once; safe on nullptr
template <class T>
void instance_destroy_all() ;           // destroys every instance of T (active ones)

// Lookup. Only live (not destroyed) instances are seen. "active" ones are those not deactivated.
// find<T>() is the "by name" access of the game: the first active instance of T or nullptr
// (answered from a cache that every creation, destruction and (de)activation renews).
Instance* find_kind(std::type_index t);
Instance* find_index(int kind_index);
namespace detail {
// find()'s answer for each kind index: good while the world's stamp is the one it was found at
// (so that most lookups are answered here without a call).
struct FoundFirst {
  Instance* first = nullptr;
  uint64_t stamp = 0;
};
extern FoundFirst* g_found;
extern size_t g_found_count;
extern uint64_t g_world_stamp;
inline Instance* const* found_now(int kind_index) {
  if (kind_index < 0 || static_cast<size_t>(kind_index) >= g_found_count) return nullptr;
  const FoundFirst& f = g_found[kind_index];
  return f.stamp == g_world_stamp ? &f.first : nullptr;
}
}  // namespace detail
template <class T>
T* find() {
  const int k = KindIndex<T>::value;
  if (Instance* const* hit = detail::found_now(k)) return static_cast<T*>(*hit);
  return static_cast<T*>(k >= 0 ? find_index(k) : find_kind(typeid(T)));
}
std::vector<Instance*> all_of_kind(std::type_index t, bool include_inactive = false);
std::vector<Instance*> all_of_index(int kind_index, bool include_inactive = false);
template <class T>
std::vector<T*> all() {
  std::vector<T*> out;
  const int k = KindIndex<T>::value;
  for (Instance* i : k >= 0 ? all_of_index(k) : all_of_kind(typeid(T)))
    out.push_back(static_cast<T*>(i));
  return out;
}
int instance_number_kind(std::type_index t);
template <class T>
int instance_number() { return instance_number_kind(typeid(T)); }
template <class T>
bool instance_exists() { return find<T>() != nullptr; }
// Calls fn on every active instance of T (a "with" block). Safe against creation/destruction.
template <class T, class F>
void with(F&& fn) {
  for (T* i : all<T>())
    if (!i->is_destroyed()) fn(*i);
}
std::vector<Instance*> all_instances(bool include_inactive = false);

// Deactivation.
void instance_deactivate(Instance* inst);
void instance_activate(Instance* inst);
void instance_deactivate_all(Instance* except = nullptr);
void instance_activate_all();
void instance_activate_kind(std::type_index t);
template <class T>
void instance_activate_object() { instance_activate_kind(typeid(T)); }

// ---------------------------------------------------------------------------------------------
// Rooms.
struct Placement {
  std::string object;
  real x = 0, y = 0;
  real depth = 0;
};
struct RoomDef {
  std::string name;
  int width = 960, height = 540;
  int background_color = 0;  // 24-bit, blue in the high byte
  std::vector<Placement> placements;  // created in this order at room start
};
int room_add(RoomDef def);  // appends to the room order, returns the room index
int room_find(const std::string& name);  // -1 when unknown
int room_count();
int room_current();                     // index of the current room
const std::string& room_name();
const RoomDef& room_def(int index);
RoomDef& room_def_mut(int index);
int room_width();
int room_height();
void room_set_background_color(int color);
int room_background_color();
// Requests; they take effect when the current frame ends.
void room_goto(int index);
void room_goto_next();
void room_restart();
void game_restart();  // every instance destroyed, globals reset hook run, first room again
void game_end();      // the application ends
bool game_end_requested();
// Called before the first room at start and at every game_restart (the game sets its globals).
void set_game_start_hook(std::function<void()> fn);

// Background layers drawn behind every instance (the planet room's sun and landscape).
struct BackgroundLayer {
  int sprite = -1;
  bool visible = false;
  real x = 0, y = 0;
  real alpha = 1;
  bool htiled = false;
  real xscale = 1, yscale = 1;
  int blend = 0xFFFFFF;
};
constexpr int kBackgroundLayers = 8;
BackgroundLayer& background(int n);

// View 0: the camera of the world layer.
struct View {
  real x = 0, y = 0, w = 960, h = 540;
  int port_w = 960, port_h = 540;
};
View& view();

// ---------------------------------------------------------------------------------------------
// Globals. The game registers one reflector that lists every global by name.
void set_globals_reflector(std::function<void(Fields&)> fn);
void reflect_globals(Fields& f);

// Field access by name for tools ("object.field", "global"): text form of values.
bool field_get(const std::string& path, std::string& out);
bool field_set(const std::string& path, const std::string& value);

// ---------------------------------------------------------------------------------------------
// Free functions of the game by name, for scenarios ("call fadeout 3"). Each registered function
// finds the object it runs as itself. Arguments are numbers or texts; the result is text ("" for
// none).
struct ScriptArg {
  bool is_text = false;
  double number = 0;
  std::string text;
};
using ScriptFn = std::function<std::string(const std::vector<ScriptArg>&)>;
int register_script_function(const std::string& name, ScriptFn fn);
const ScriptFn* script_function(const std::string& name);
#define RT_SCRIPT_CONCAT2(a, b) a##b
#define RT_SCRIPT_CONCAT(a, b) RT_SCRIPT_CONCAT2(a, b)
#define RT_REGISTER_SCRIPT(name, fn) \
  static const int RT_SCRIPT_CONCAT(rt_script_, __LINE__) = ::rt::register_script_function(name, fn)
// A function of the game with no arguments and no result, for scenarios ("call fadein").
#define RT_REGISTER_SCRIPT_CALL(name, fn)                          \
  RT_REGISTER_SCRIPT(name, [](const std::vector<::rt::ScriptArg>&) { \
    fn();                                                          \
    return std::string();                                          \
  })

// ---------------------------------------------------------------------------------------------
// The loop.
struct RunConfig {
  bool headless = false;
  std::string first_room;  // empty: room order index 0
};
void runtime_init(const RunConfig& cfg);  // after assets and rooms are registered
void run_frame();                          // one whole frame (see the order above)
uint64_t frame_count();                    // frames run since the process started
void runtime_shutdown();
// Tools: start at a named room (after the start-up hook). Room 0 (the boot room) runs as usual;
// the first room change it asks for goes to the named room instead. Called before runtime_init
// it only remembers the name; called after, it restarts the game that way at once.
void runtime_start_in_room(const std::string& name);
// One turn of the loop, driven by the desktop's loop below or by the browser's animation frame:
// the backend's events, then one frame, unless the game's steps are held (a game_sleep's wall
// time not yet over, or the storage area not yet mounted). False once the game is over (game_end
// or the window closed). It never blocks.
bool runtime_tick();
// The desktop loop shared by main and the screenshot tool: tick and pace, until runtime_tick
// says the game is over. keep_going (optional) is asked after each tick; false stops.
int run_game_loop(const std::function<bool()>& keep_going = {});

}  // namespace rt

#include "platform/core_inline.h"
