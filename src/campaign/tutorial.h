// The tutorial: one-time hints through the dialog bar. At the first landing the props (a
// radiation block, a gem and an air crate ahead of the capsule) stand in the room and a blinking
// glove points at the gem, then at the crate; tutorial_pending decides at the capsule's door
// whether a conversation comes before the run (the first landing, or half the quota delivered).
// glove_pointer is the blinking glove of the contract briefing, pointing at the contract bar.
#pragma once

#include "platform/rt.h"

namespace game {

#define TUTORIAL_FIELDS(F)                                    \
  F(double, point_mineral, , 0) /* the glove at the gem */      \
  F(double, point_air, , 0) /* the glove at the air crate */    \
  F(double, point_visible, , 1) /* the blink */                 \
  F(rt::InstId, gem, , rt::noone)                               \
  F(rt::InstId, air, , rt::noone)

// The tutorial's alarms.
enum TutorialAlarm : int {
  tutorial_alarm_place = 0,  // the lesson's block, gem and air canister are placed
  tutorial_alarm_blink = 1,  // the glove shows or hides
};

struct tutorial : rt::Object<tutorial> {
  RT_FIELDS(TUTORIAL_FIELDS)

  void on_create() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// The glove pointer's alarm: it shows or hides.
constexpr int glove_alarm_blink = 0;

// Shows 2 s, hides 0.5 s, for as long as it lives.
struct glove_pointer : rt::Object<glove_pointer> {
  void on_create() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// 1 when it opened a conversation before the run (the run then starts from its closing line),
// else 0. At most one conversation opens: the first-landing one when both are due.
int tutorial_pending();

// The tutorial switched on (1) or off (0), in the profile and the save file at once: on gives
// mode 1 and the four hint flags 0, off gives mode 0 and the flags 1.
void tutorial_switch(int on);

}  // namespace game
