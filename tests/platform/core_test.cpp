// The runtime core in rooms of its own: frame order, creation and deferred destruction, handles,
// alarms, room changes, deactivation, timelines, the boot redirect, named fields.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/core_internal.h"
#include "platform/rt.h"

namespace {

std::vector<std::string> g_log;
void log(const std::string& s) { g_log.push_back(s); }

// Logs every event with its tag.
struct core_probe : rt::Object<core_probe> {
  std::string tag = "p";
  double score = 0;
  double grid[3][4] = {};
  double list[5] = {};
  std::string names[3];
  int level = 0;
  bool flag = false;
  std::string label = "none";
  void on_create() override { log(tag + ":create"); }
  void on_begin_step() override { log(tag + ":begin"); }
  void on_step() override { log(tag + ":step"); }
  void on_end_step() override { log(tag + ":end"); }
  void on_draw() override { log(tag + ":draw"); }
  void on_draw_gui() override { log(tag + ":gui"); }
  void on_alarm(int n) override { log(tag + ":alarm" + std::to_string(n)); }
  void on_destroy() override { log(tag + ":destroy"); }
  void on_room_start() override { log(tag + ":room_start"); }
  void on_room_end() override { log(tag + ":room_end"); }
  void on_http(const rt::HttpReply& r) override { log(tag + ":http" + std::to_string(r.id)); }
  void reflect(rt::Fields& f) override {
    RT_FIELD(f, score);
    RT_FIELD(f, grid);
    RT_FIELD(f, list);
    RT_FIELD(f, names);
    RT_FIELD(f, level);
    RT_FIELD(f, flag);
    RT_FIELD(f, label);
  }
};
RT_REGISTER_OBJECT(core_probe);

// A placed object that does nothing but exist.
struct core_quiet : rt::Object<core_quiet> {};
RT_REGISTER_OBJECT(core_quiet);

// The boot room's controller: asks for the next room at once.
struct core_boot : rt::Object<core_boot> {
  void on_create() override {
    log("boot");
    rt::room_goto_next();
  }
};
RT_REGISTER_OBJECT(core_boot);

double g_global_speed = 2.5;
double g_global_table[4] = {1, 2, 3, 4};
std::string g_global_name = "kel";

class FakeHttp : public rt::HttpTransport {
 public:
  std::vector<rt::HttpReply> ready;
  void start(int id, const std::string&, const std::string& url, const std::string&) override {
    rt::HttpReply r;
    r.id = id;
    r.url = url;
    r.http_status = 200;
    r.result = "ok";
    ready.push_back(r);
  }
  void poll(const std::function<void(const rt::HttpReply&)>& deliver) override {
    auto now = ready;
    ready.clear();
    for (auto& r : now) deliver(r);
  }
};

// Runs the runtime on rooms of its own; the game's rooms and start hook are put back after.
class Core : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::runtime_shutdown();
    std::vector<rt::RoomDef> mine;
    rt::RoomDef boot;
    boot.name = "core_boot_room";
    boot.placements = {{"core_boot", 0, 0, 0}};
    rt::RoomDef a;
    a.name = "core_room_a";
    a.placements = {{"core_probe", 1, 2, 0}, {"no_such_object", 0, 0, 0}, {"core_quiet", 5, 5, 3}};
    rt::RoomDef b;
    b.name = "core_room_b";
    b.placements = {{"core_quiet", 0, 0, 0}};
    mine = {boot, a, b};
    rt::swap_rooms(mine);
    saved_rooms_ = std::move(mine);
    std::function<void()> hook = [] { log("hook"); };
    rt::swap_game_start_hook(hook);
    saved_hook_ = std::move(hook);
    std::function<void(rt::Fields&)> globals = [](rt::Fields& f) {
      f.field("global_speed", g_global_speed);
      f.field("global_table", g_global_table);
      f.field("global_name", g_global_name);
    };
    rt::swap_globals_reflector(globals);
    saved_globals_ = std::move(globals);
    g_log.clear();
  }
  void TearDown() override {
    rt::runtime_shutdown();
    rt::set_http_transport(nullptr);
    rt::swap_rooms(saved_rooms_);
    rt::swap_game_start_hook(saved_hook_);
    rt::swap_globals_reflector(saved_globals_);
  }
  void start() {
    rt::set_backend(rt::make_headless_backend());
    rt::RunConfig cfg;
    cfg.headless = true;
    rt::runtime_init(cfg);
  }
  // Boot, then one frame so the boot room's request moves on to room a.
  void start_in_a() {
    start();
    rt::run_frame();
    ASSERT_EQ(rt::room_name(), "core_room_a");
    g_log.clear();
  }
  std::vector<rt::RoomDef> saved_rooms_;
  std::function<void()> saved_hook_;
  std::function<void(rt::Fields&)> saved_globals_;
};

TEST_F(Core, BootsThroughTheHookAndRoomZeroThenPlacesInOrderSkippingUnknownNames) {
  start();
  EXPECT_EQ(rt::room_current(), 0);
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_a");
  const std::vector<std::string> want = {"hook", "boot", "p:create", "p:room_start"};
  EXPECT_EQ(g_log, want);
  auto* p = rt::find<core_probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 1);
  EXPECT_EQ(p->y, 2);
  ASSERT_NE(rt::find<core_quiet>(), nullptr);
  EXPECT_EQ(rt::find<core_quiet>()->depth, 3);
  EXPECT_EQ(rt::instance_number<core_boot>(), 0);
}

TEST_F(Core, OneFrameRunsItsPhasesInOrder) {
  start_in_a();
  FakeHttp http;
  rt::set_http_transport(&http);
  auto* p = rt::find<core_probe>();
  p->alarm[2] = 1;
  rt::http_get("http://example.invalid/");
  rt::run_frame();
  const std::vector<std::string> want = {"p:begin", "p:alarm2", "p:step", "p:end",
                                         "p:draw",  "p:gui",    "p:http1"};
  EXPECT_EQ(g_log, want);
}

TEST_F(Core, DrawsGreaterDepthFirstAndEqualDepthsInCreationOrder) {
  start_in_a();
  rt::instance_destroy(rt::find<core_probe>());
  rt::run_frame();
  auto make = [](const char* tag, double depth) {
    auto* i = rt::instance_create_depth<core_probe>(0, 0, depth);
    i->tag = tag;
  };
  make("near", -10);
  make("far1", 100);
  make("mid", 0);
  make("far2", 100);
  g_log.clear();
  rt::run_frame();
  std::vector<std::string> draws;
  for (auto& s : g_log)
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ":draw") == 0) draws.push_back(s);
  const std::vector<std::string> want = {"far1:draw", "far2:draw", "mid:draw", "near:draw"};
  EXPECT_EQ(draws, want);
}

// Kinds with one event each: a pass runs only theirs, across kinds in creation order.
struct core_stepper : rt::Object<core_stepper> {
  std::string tag;
  void on_step() override { log(tag + ":step"); }
};
RT_REGISTER_OBJECT(core_stepper);
struct core_gui_only : rt::Object<core_gui_only> {
  void on_draw_gui() override { log("gui_only:gui"); }
};
RT_REGISTER_OBJECT(core_gui_only);
struct core_step_heir : core_stepper {};  // inherits its step from a kind of the game
RT_REGISTER_OBJECT(core_step_heir);

static_assert(rt::event_bits_of<core_quiet>() == 0, "no event of its own");
static_assert(rt::event_bits_of<core_stepper>() == rt::ev_step, "");
static_assert(rt::event_bits_of<core_step_heir>() == rt::ev_step, "an inherited event counts");
static_assert(rt::event_bits_of<core_gui_only>() == rt::ev_draw_gui, "");

TEST_F(Core, APassRunsTheKindsThatHaveItsEventInCreationOrder) {
  start_in_a();
  auto make_stepper = [](const char* tag) { rt::instance_create<core_stepper>(0, 0)->tag = tag; };
  make_stepper("s1");
  rt::instance_create<core_quiet>(0, 0);
  rt::instance_create<core_gui_only>(0, 0);
  rt::instance_create<core_step_heir>(0, 0)->tag = "heir";
  make_stepper("s2");
  rt::find<core_probe>()->tag = "p";
  g_log.clear();
  rt::run_frame();
  std::vector<std::string> steps, guis;
  for (auto& s : g_log) {
    if (s.find(":step") != std::string::npos) steps.push_back(s);
    if (s.find(":gui") != std::string::npos) guis.push_back(s);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"p:step", "s1:step", "heir:step", "s2:step"}));
  EXPECT_EQ(guis, (std::vector<std::string>{"p:gui", "gui_only:gui"}));
  // Found by their dense index, and by type where a kind is looked up the slow way.
  EXPECT_EQ(rt::find<core_step_heir>(), rt::find_kind(typeid(core_step_heir)));
  EXPECT_EQ(rt::all<core_stepper>().size(), 2u);
  EXPECT_EQ(rt::find<core_gui_only>()->object_name(), "core_gui_only");
}

// Creates one and destroys the other in its step.
struct core_spawner : rt::Object<core_spawner> {
  rt::Handle<core_probe> victim;
  rt::InstId made = rt::noone;
  void on_step() override {
    if (auto* v = victim.get()) rt::instance_destroy(v);
    auto* n = rt::instance_create<core_probe>(0, 0);
    n->tag = "new";
    made = n->id();
  }
};
RT_REGISTER_OBJECT(core_spawner);

TEST_F(Core, CreateRunsAtOnceDestroyIsDeferredAndHandlesGoStale) {
  start_in_a();
  auto* victim = rt::find<core_probe>();
  const rt::InstId victim_id = victim->id();
  auto* s = rt::instance_create<core_spawner>(0, 0);
  s->victim = victim;
  g_log.clear();
  rt::run_frame();
  // The victim was destroyed in the spawner's step: after its own step (created earlier), and
  // it is gone from every lookup at once. The new one ran create at once, and no step yet.
  EXPECT_EQ(g_log[0], "p:begin");
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "p:destroy"), g_log.end());
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:create"), 1);  // tagged "new" after it
  EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "new:step"), g_log.end());
  EXPECT_EQ(rt::instance_by_id(victim_id), nullptr);
  EXPECT_FALSE(s->victim);
  EXPECT_EQ(rt::instance_number<core_probe>(), 1);
  // The freed slot is reused with a new generation: the old id stays dead.
  const rt::InstId made = s->made;
  rt::instance_destroy(s);
  rt::run_frame();
  auto* again = rt::instance_create<core_quiet>(0, 0);
  EXPECT_NE(again->id(), victim_id);
  EXPECT_EQ(rt::instance_by_id(victim_id), nullptr);
  EXPECT_NE(rt::instance_by_id(made), nullptr);
  EXPECT_EQ(rt::instance_by_id(rt::noone), nullptr);
  EXPECT_EQ(rt::instance_by_id(0xFFFFFFFF00000001ull), nullptr);
}

// Destroys the instance it is told to in its begin step, and itself in its draw.
struct core_killer : rt::Object<core_killer> {
  rt::Handle<core_probe> target;
  void on_begin_step() override { rt::instance_destroy(target.get()); }
  void on_draw() override { rt::instance_destroy(this); }
  void on_draw_gui() override { log("killer:gui"); }
};
RT_REGISTER_OBJECT(core_killer);

TEST_F(Core, AnInstanceDestroyedInAnEventGetsNoLaterEventsThatFrame) {
  start_in_a();
  rt::instance_destroy(rt::find<core_probe>());
  auto* k = rt::instance_create<core_killer>(0, 0);
  auto* later = rt::instance_create<core_probe>(0, 0);  // after the killer in creation order
  later->tag = "later";
  k->target = later;
  g_log.clear();
  rt::run_frame();
  const std::vector<std::string> want = {"later:destroy"};
  EXPECT_EQ(g_log, want);  // no begin step, step, draw or GUI of either after its destroy
  EXPECT_EQ(rt::instance_number<core_killer>(), 0);
  rt::run_frame();
}

TEST_F(Core, IdsStayDeadAcrossRestarts) {
  start_in_a();
  const rt::InstId before = rt::find<core_probe>()->id();
  rt::game_restart();
  rt::run_frame();
  rt::run_frame();
  ASSERT_NE(rt::find<core_probe>(), nullptr);
  EXPECT_EQ(rt::instance_by_id(before), nullptr);
  const rt::InstId second = rt::find<core_probe>()->id();
  rt::runtime_shutdown();
  start();
  rt::run_frame();
  ASSERT_NE(rt::find<core_probe>(), nullptr);
  EXPECT_EQ(rt::instance_by_id(second), nullptr);
  EXPECT_NE(rt::find<core_probe>()->id(), second);
}

TEST_F(Core, DestroyRunsItsEventOnceAndFindSkipsTheDestroyed) {
  start_in_a();
  auto* a = rt::find<core_probe>();
  auto* b = rt::instance_create<core_probe>(0, 0);
  rt::instance_destroy(a);
  rt::instance_destroy(a);
  rt::instance_destroy(nullptr);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:destroy"), 1);
  EXPECT_EQ(rt::find<core_probe>(), b);
  EXPECT_EQ(rt::all<core_probe>().size(), 1u);
}

TEST_F(Core, AlarmsCountDownFireOnceAtZeroAndStayOff) {
  start_in_a();
  auto* p = rt::find<core_probe>();
  p->alarm[0] = 3;
  p->alarm[5] = 0;  // 0 is off, like -1
  std::vector<int> fired_at;
  for (int f = 1; f <= 6; ++f) {
    g_log.clear();
    rt::run_frame();
    if (std::count(g_log.begin(), g_log.end(), "p:alarm0")) fired_at.push_back(f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:alarm5"), 0);
  }
  EXPECT_EQ(fired_at, std::vector<int>{3});
  EXPECT_EQ(p->alarm[0], -1);
}

// Sets alarm 1 to 3 in the phase it is told, once; or, as a spawner, makes one in its begin step
// whose creation sets the alarm; or wakes a deactivated instance in its begin step.
struct core_armer : rt::Object<core_armer> {
  enum Phase { none, begin, step, end, draw, spawn, wake };
  Phase phase = none;
  std::string tag = "a";
  core_armer* woken = nullptr;
  bool arm_on_create = false;
  void arm() {
    alarm[1] = 3;
    phase = none;
  }
  void on_create() override {
    if (arm_on_create) arm();
  }
  void on_begin_step() override {
    if (phase == begin) arm();
    if (phase == spawn) {
      phase = none;
      auto* made = rt::instance_create<core_armer>(0, 0);
      made->tag = "made";
      made->alarm[1] = 3;  // as its creation would
    }
    if (phase == wake && woken) {
      rt::instance_activate(woken);
      phase = none;
    }
  }
  void on_step() override {
    if (phase == step) arm();
  }
  void on_end_step() override {
    if (phase == end) arm();
  }
  void on_draw() override {
    if (phase == draw) arm();
  }
  void on_alarm(int n) override { log(tag + ":alarm" + std::to_string(n)); }
};
RT_REGISTER_OBJECT(core_armer);

// Alarms count first, then the steps run: alarm[1] = 3 set in frame 1 fires in frame 4, whichever
// phase set it, the begin step and a creation there included. Waking up is no setting: an
// instance activated in a begin step counts its alarm on in that frame.
TEST_F(Core, AnAlarmSetInAnyPhaseOfAFrameFirstCountsInTheNext) {
  start_in_a();
  using P = core_armer::Phase;
  for (P phase : {P::begin, P::step, P::end, P::draw, P::spawn}) {
    SCOPED_TRACE(static_cast<int>(phase));
    rt::instance_destroy_all<core_armer>();
    rt::run_frame();
    auto* a = rt::instance_create<core_armer>(0, 0);
    a->phase = phase;
    std::vector<int> fired_at;
    for (int f = 1; f <= 6; ++f) {
      g_log.clear();
      rt::run_frame();
      if (std::count(g_log.begin(), g_log.end(), "a:alarm1") +
          std::count(g_log.begin(), g_log.end(), "made:alarm1"))
        fired_at.push_back(f);
    }
    EXPECT_EQ(fired_at, std::vector<int>{4});
  }
  rt::instance_destroy_all<core_armer>();
  auto* sleeper = rt::instance_create<core_armer>(0, 0);
  sleeper->tag = "sleeper";
  sleeper->alarm[1] = 1;
  rt::instance_deactivate(sleeper);
  auto* waker = rt::instance_create<core_armer>(0, 0);
  waker->phase = P::wake;
  waker->woken = sleeper;
  g_log.clear();
  rt::run_frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "sleeper:alarm1"), 1);
}

// Goes to room b from its step and logs whether later events of the frame still ran.
struct core_leaver : rt::Object<core_leaver> {
  void on_step() override {
    rt::room_goto(rt::room_find("core_room_b"));
    log("leaver:step");
  }
  void on_draw() override { log("leaver:draw"); }
  void on_room_end() override { log("leaver:room_end"); }
};
RT_REGISTER_OBJECT(core_leaver);

TEST_F(Core, RoomChangeTakesEffectWhenTheFrameEnds) {
  start_in_a();
  rt::instance_create<core_leaver>(0, 0);
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_b");
  const std::vector<std::string> want = {"p:begin", "p:step", "leaver:step", "p:end", "p:draw",
                                         "leaver:draw", "p:gui", "p:room_end", "leaver:room_end"};
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(rt::instance_number<core_probe>(), 0);
  EXPECT_EQ(rt::instance_number<core_leaver>(), 0);
  EXPECT_EQ(rt::instance_number<core_quiet>(), 1);
}

TEST_F(Core, RoomRestartAndGameRestart) {
  start_in_a();
  rt::find<core_probe>()->score = 9;
  rt::room_restart();
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_a");
  EXPECT_EQ(rt::find<core_probe>()->score, 0);
  g_log.clear();
  rt::game_restart();
  rt::run_frame();
  EXPECT_EQ(rt::room_current(), 0);
  EXPECT_EQ(g_log.back(), "boot");
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "hook"), 1);
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_a");
}

TEST_F(Core, StartInRoomRedirectsTheFirstChangeAfterTheBoot) {
  rt::runtime_start_in_room("core_room_b");
  start();
  EXPECT_EQ(rt::room_current(), 0);
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_b");
  // Only the first change: a later restart of the game goes the normal way.
  rt::game_restart();
  rt::run_frame();
  rt::run_frame();
  EXPECT_EQ(rt::room_name(), "core_room_a");
}

TEST_F(Core, EveryRoomStartsWithItsColourTheViewAtTheOriginAndNoLayers) {
  rt::room_def_mut(2).background_color = 0x123456;
  start_in_a();
  rt::background(1).visible = true;
  rt::background(1).sprite = 4;
  rt::background(99).visible = true;  // out of range: a harmless spare
  rt::view().x = 30;
  rt::view().y = -50;
  rt::view().w = 480;
  rt::room_set_background_color(0xFF);
  rt::room_goto(2);
  rt::run_frame();
  EXPECT_EQ(rt::room_background_color(), 0x123456);
  EXPECT_FALSE(rt::background(1).visible);
  EXPECT_EQ(rt::background(1).sprite, -1);
  EXPECT_EQ(rt::view().x, 0);
  EXPECT_EQ(rt::view().y, 0);
  EXPECT_EQ(rt::view().w, 480);  // the view's size is the game's to keep
}

TEST_F(Core, DeactivatedInstancesGetNoEventsAndAreNotFound) {
  start_in_a();
  auto* p = rt::find<core_probe>();
  p->alarm[0] = 1;
  rt::instance_deactivate(p);
  rt::run_frame();
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(rt::find<core_probe>(), nullptr);
  EXPECT_EQ(rt::instance_number<core_probe>(), 0);
  EXPECT_EQ(rt::all_of_kind(typeid(core_probe), true).size(), 1u);
  EXPECT_EQ(p->alarm[0], 1);  // alarms hold while deactivated
  rt::instance_activate_object<core_probe>();
  EXPECT_EQ(rt::find<core_probe>(), p);
  rt::run_frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:alarm0"), 1);
  // deactivate_all keeps the one it is told to keep.
  auto* q = rt::find<core_quiet>();
  rt::instance_deactivate_all(q);
  EXPECT_EQ(rt::find<core_probe>(), nullptr);
  EXPECT_EQ(rt::find<core_quiet>(), q);
  rt::instance_activate_all();
  EXPECT_EQ(rt::find<core_probe>(), p);
}

TEST_F(Core, TimelinesRunEachMomentAtItsFrameAndLoop) {
  start_in_a();
  rt::Timeline tl;
  tl.name = "core_timeline";
  tl.moments = {{2, [](rt::Instance&) { log("moment2"); }},
                {0, [](rt::Instance&) { log("moment0"); }}};
  const int index = rt::timeline_add(tl);
  EXPECT_EQ(rt::timeline_find("core_timeline"), index);
  EXPECT_EQ(rt::timeline_find("no_timeline"), -1);
  auto* p = rt::find<core_probe>();
  p->timeline_index = index;
  p->timeline_position = 0;
  p->timeline_running = true;
  p->timeline_loop = true;
  std::vector<int> frames0, frames2;
  for (int f = 0; f < 8; ++f) {
    g_log.clear();
    rt::run_frame();
    if (std::count(g_log.begin(), g_log.end(), "moment0")) frames0.push_back(f);
    if (std::count(g_log.begin(), g_log.end(), "moment2")) frames2.push_back(f);
  }
  EXPECT_EQ(frames0, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(frames2, (std::vector<int>{2, 5}));
}

TEST_F(Core, BuiltInMotionAppliesGravityThenSpeeds) {
  start_in_a();
  auto* p = rt::find<core_probe>();
  p->hspeed = 2;
  p->gravity = 0.5;
  rt::run_frame();
  rt::run_frame();
  EXPECT_DOUBLE_EQ(p->x, 1 + 4);
  EXPECT_DOUBLE_EQ(p->vspeed, 1);
  EXPECT_DOUBLE_EQ(p->y, 2 + 0.5 + 1);
  EXPECT_DOUBLE_EQ(p->xprevious, 3);
}

TEST_F(Core, FieldsByPath) {
  start_in_a();
  auto* p = rt::find<core_probe>();
  p->grid[1][2] = 7;
  p->list[4] = 0.75;
  p->names[2] = "Kel";
  p->alarm[3] = 12;
  struct Case {
    const char* path;
    const char* value;
  } reads[] = {
      {"core_probe.x", "1"},          {"core_probe.grid[1][2]", "7"},
      {"core_probe.grid[1,2]", "7"},  {"core_probe.list[4]", "0.75"},
      {"core_probe.names[2]", "Kel"}, {"core_probe.alarm[3]", "12"},
      {"core_probe.visible", "1"},    {"core_probe.label", "none"},
      {"global_speed", "2.5"},        {"global_table[3]", "4"},
      {"global_name", "kel"},
  };
  for (const auto& c : reads) {
    std::string v;
    EXPECT_TRUE(rt::field_get(c.path, v)) << c.path;
    EXPECT_EQ(v, c.value) << c.path;
  }
  const char* missing[] = {"core_probe.nothing", "core_probe.list[5]", "core_probe.list[-1]",
                           "core_probe.grid[3][0]", "core_probe.grid[1]", "core_probe.list",
                           "core_probe.score[0]", "no_object.x", "no_global", "",
                           "core_probe.", "core_probe.list[1", "core_probe.list[a]",
                           "core_probe.grid[1][2][3]"};
  for (const char* path : missing) {
    std::string v;
    EXPECT_FALSE(rt::field_get(path, v)) << path;
  }
  EXPECT_TRUE(rt::field_set("core_probe.grid[2,3]", "1.5"));
  EXPECT_EQ(p->grid[2][3], 1.5);
  EXPECT_TRUE(rt::field_set("core_probe.level", "4"));
  EXPECT_EQ(p->level, 4);
  EXPECT_TRUE(rt::field_set("core_probe.flag", "1"));
  EXPECT_TRUE(p->flag);
  EXPECT_TRUE(rt::field_set("core_probe.label", "two words"));
  EXPECT_EQ(p->label, "two words");
  EXPECT_TRUE(rt::field_set("global_speed", "16777215"));
  EXPECT_EQ(g_global_speed, 16777215);
  EXPECT_FALSE(rt::field_set("core_probe.score", "abc"));
  EXPECT_EQ(p->score, 0);
}

TEST_F(Core, ScriptFunctionsByName) {
  static int calls = 0;
  rt::register_script_function("core_add", [](const std::vector<rt::ScriptArg>& a) {
    ++calls;
    return rt::real_to_text(a.at(0).number + a.at(1).number);
  });
  const rt::ScriptFn* fn = rt::script_function("core_add");
  ASSERT_NE(fn, nullptr);
  rt::ScriptArg x, y;
  x.number = 2;
  y.number = 0.5;
  EXPECT_EQ((*fn)({x, y}), "2.5");
  EXPECT_EQ(rt::script_function("core_none"), nullptr);
}

TEST_F(Core, GameEndRunsGameEndAndStopsTheLoop) {
  start_in_a();
  rt::game_end();
  rt::room_goto_next();  // a later request does not undo the end
  int frames = 0;
  rt::run_game_loop([&] { return ++frames < 100; });
  EXPECT_TRUE(rt::game_end_requested());
  EXPECT_EQ(frames, 1);
}

}  // namespace

namespace {

// A hit-stop on the real clock holds the game's steps for its wall time; the tick never blocks.
TEST_F(Core, GameSleepHoldsTheStepsForItsWallTimeWithoutBlocking) {
  start_in_a();
  rt::clock_set_driven(false);
  const uint64_t f0 = rt::frame_count();
  const auto t0 = std::chrono::steady_clock::now();
  rt::game_sleep(50);
  EXPECT_TRUE(rt::runtime_tick());
  EXPECT_TRUE(rt::runtime_tick());
  const double spent =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (spent < 40) {
    EXPECT_EQ(rt::frame_count(), f0);  // held, and neither call slept
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(rt::runtime_tick());
  EXPECT_EQ(rt::frame_count(), f0 + 1);  // the hold is over: the next tick steps
  rt::clock_set_driven(true);
}

}  // namespace
