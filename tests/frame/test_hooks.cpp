// Every hook is bound: each window and screen a lower layer reaches through a hook is built and
// binds it (RT_BIND_HOOK in the file that provides it). A hook that stays unbound by mistake, or a
// new one that nothing binds, fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rt.h"

namespace {

TEST(Hooks, NoneIsLeftUnbound) {
  std::vector<std::string> unbound;
  for (const std::string& name : rt::unbound_hooks())
    if (name.rfind("probe_", 0) != 0) unbound.push_back(name);  // the hook tests' own
  EXPECT_EQ(unbound, std::vector<std::string>{});
}

}  // namespace
