// Reward bursts: the prize table, the waves and their pieces, the skull, the holder of the run
// values and the end signal.
#include <string>
#include <vector>

#include "run/test_window_fixture.h"

namespace game {
namespace {

class Reward : public WindowTest {
 protected:
  struct Wave {
    double junk_type, value;
    int frame;
  };
  // Steps until the burst is gone, noting each reward piece it sends (type, value, frame).
  std::vector<Wave> waves_of(reward* r, int* gone_at = nullptr, int max = 400) {
    std::vector<Wave> out;
    rt::Handle<reward> h = r;
    std::vector<rt::InstId> seen;
    for (int f = 1; f <= max && h; ++f) {
      step();
      for (junk* j : rt::all<junk>()) {
        if (j->is_reward != 1) continue;
        bool known = false;
        for (rt::InstId id : seen) known |= id == j->id();
        if (known) continue;
        seen.push_back(j->id());
        out.push_back({j->junk_type, j->reward_value, f});
      }
      if (!h && gone_at) *gone_at = f;
    }
    return out;
  }
};

TEST_F(Reward, PrizeTable) {
  prof().bal_parts_value = 12;
  struct Case {
    int number;
    RewardPrize gem1, gem5;
    int chip;
  } cases[] = {
      {1, {1, 2, 20, 0}, {1, 2, 20, 0}, 0},
      {2, {1, 4, 20, 1}, {1, 4, 20, 1}, 1},
      {3, {2, 1, 1, 0}, {2, 1, 1, 0}, 2},
      {4, {2, 3, 1, 1}, {2, 3, 1, 1}, 3},
      {5, {4, 2, 12, 0}, {4, 2, 60, 0}, 4},
      {6, {4, 4, 12, 1}, {4, 4, 60, 1}, 5},
      {7, {6, 1, 0, 0}, {6, 1, 0, 0}, 6},
      {8, {5, 11, 0, 0}, {5, 11, 0, 0}, 7},
  };
  for (const Case& c : cases) {
    for (double m : {1.0, 5.0}) {
      const RewardPrize p = reward_prize(c.number, m);
      const RewardPrize& e = m == 1 ? c.gem1 : c.gem5;
      EXPECT_EQ(p.reward_type, e.reward_type) << c.number;
      EXPECT_EQ(p.reward_loop_count, e.reward_loop_count) << c.number;
      EXPECT_EQ(p.reward_value, e.reward_value) << c.number;
      EXPECT_EQ(p.reward_plus, e.reward_plus) << c.number;
      // The burst shows the same chip as the wheel's sector (frame reward_number - 1).
      EXPECT_EQ(reward_chip_frame(p.reward_type, p.reward_plus), c.chip) << c.number;
    }
  }
  EXPECT_EQ(reward_prize(0, 1).reward_loop_count, 0);
  EXPECT_EQ(reward_prize(9, 1).reward_loop_count, 0);
}

TEST_F(Reward, AnEnemysGemsComeInTwoWavesAndCreditTheRun) {
  gm().parts_taken = 0;
  window* w = open_services(1);  // an open services window ignores the end signal
  rt::Handle<window> services = w;
  reward* r = reward_create(w, 5, 600, 300, 1);  // the caller takes the prize's fields
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->depth, w->depth - 10);
  EXPECT_EQ(w->reward_type, 4);
  EXPECT_EQ(w->reward_loop_count, 2);
  EXPECT_EQ(w->reward_value, 12);
  EXPECT_EQ(r->master_instance, gm().id());
  int gone = 0;
  const std::vector<Wave> waves = waves_of(r, &gone);
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[0].frame, 1);   // the first wave a frame after the call
  EXPECT_EQ(waves[1].frame, 11);  // then one every 10 frames
  for (const Wave& v : waves) {
    EXPECT_EQ(v.junk_type, 4);
    EXPECT_EQ(v.value, 12);
  }
  EXPECT_EQ(gone, 11 + 60);  // a second after the last wave
  EXPECT_EQ(w->auto_close, 1);
  step(40);
  EXPECT_TRUE(services);  // the services window stays
  EXPECT_EQ(gm().parts_taken, 2 * 12);  // two gems of 12 at the starting multiplier 1
}

TEST_F(Reward, TheJackpotPaysElevenWaves) {
  reward* r = reward_create(nullptr, 8, 500, 300, 1);
  const std::vector<Wave> waves = waves_of(r);
  ASSERT_EQ(waves.size(), 11u);
  for (size_t i = 0; i < waves.size(); ++i) {
    const double type = i < 4 ? 4 : i < 8 ? 1 : 2;
    const double value = i < 4 ? 5 : i < 8 ? 20 : 1;
    EXPECT_EQ(waves[i].junk_type, type) << i;
    EXPECT_EQ(waves[i].value, value) << i;
  }
  EXPECT_EQ(waves.back().frame - waves.front().frame, 100);
}

TEST_F(Reward, TheSkullEmptiesTheHoldersHearts) {
  // Outside a pause: the run controller's hearts, at once.
  gm().health_left = 3;
  reward* r = reward_create(nullptr, 7, 500, 300, 1);
  step();
  EXPECT_EQ(gm().health_left, 0);
  int gone = 0;
  EXPECT_TRUE(waves_of(r, &gone).empty());
  EXPECT_EQ(gone, 60);
}

TEST_F(Reward, ABurstMadeDuringAPauseCreditsTheHudsCopy) {
  gm().health_left = 3;
  step();
  pause(1, pause_wheel);
  step();
  for (window* w : rt::all<window>()) rt::instance_destroy(w);
  reward* r = reward_create(nullptr, 7, 500, 300, 1);
  EXPECT_EQ(r->master_instance, hud().id());
  step();
  EXPECT_EQ(hud().health_left, 0);
  EXPECT_EQ(hud().health_slap_play, 1);
  // The run controller, inactive during the pause, keeps its hearts until the copy comes back.
  auto* frozen = static_cast<game_main*>(rt::all_of_kind(typeid(game_main), true).front());
  EXPECT_EQ(frozen->health_left, 3);
  pause(0, pause_wheel);
  step(2);
  EXPECT_EQ(gm().health_left, 0);
}

TEST_F(Reward, TheBurstStaysWhereItWasMade) {
  reward* r = reward_create(nullptr, 2, 640, 200, 1);
  step(3);
  gm().distance_traveled += 200;  // the world scrolls on
  step(27);
  EXPECT_EQ(r->x, 640);
  EXPECT_EQ(r->y, 200);
  EXPECT_EQ(r->reward_sprite, 1);
  EXPECT_EQ(count_sprite("spr_wheel_chip_icons"), 1);
  EXPECT_EQ(count_sprite("spr_reward_burst"), 1);
}

}  // namespace
}  // namespace game
