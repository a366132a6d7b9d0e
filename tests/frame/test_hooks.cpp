// The hooks that nothing binds are exactly the windows and screens the game does not have yet.
// Building one of them means binding its hook (RT_BIND_HOOK in the file that provides it) and
// taking its line out of this list; a hook that stays unbound by mistake, or a new one that no
// later part is meant to bind, fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rt.h"

namespace {

TEST(Hooks, TheUnboundOnesAreTheWindowsNotBuiltYet) {
  std::vector<std::string> unbound;
  for (const std::string& name : rt::unbound_hooks())
    if (name.rfind("probe_", 0) != 0) unbound.push_back(name);  // the hook tests' own
  const std::vector<std::string> not_built_yet = {
      "draw_the_shop_new",      // campaign: the shop's "new" badge (workshop)
      "draw_upgrades_new",      // campaign: the workshop's "new" badge (workshop)
      "open_gear_unlocked",     // campaign: the gear unlock window (workshop: gear)
      "open_upgrades",          // campaign: the upgrades window (workshop: upgrades)
      "open_workshop",          // campaign: the workshop window (workshop)
  };
  EXPECT_EQ(unbound, not_built_yet);
}

}  // namespace
