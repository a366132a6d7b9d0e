// Typed hooks: an unbound hook is a no-op with a value-initialised answer, a bound one forwards
// its arguments, and the list of unbound hooks follows binding and unbinding.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/hook.h"

namespace probe_hooks {
// The three probes cover the answer shapes: a number that is 0 while unbound, no answer at all,
// and an optional that is empty while unbound.
RT_HOOK(probe_sum, int(int a, int b), "a probe of the tests");
RT_HOOK(probe_note, void(const std::string& s), "a probe of the tests");
RT_HOOK(probe_maybe, std::optional<double>(), "a probe of the tests");
}  // namespace probe_hooks

namespace {

bool listed_unbound(const char* name) {
  // The list is fetched anew on each call, so it reflects bindings made since the last one.
  const auto names = rt::unbound_hooks();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Hook, UnboundIsANoOpBoundForwardsAndUnbindingListsItAgain) {
  using namespace probe_hooks;
  EXPECT_EQ(probe_sum(2, 3), 0);
  EXPECT_FALSE(probe_maybe().has_value());
  probe_note("nobody hears this");
  EXPECT_TRUE(listed_unbound("probe_sum"));
  EXPECT_TRUE(listed_unbound("probe_note"));

  std::string heard;
  probe_sum.bind([](int a, int b) { return a + b; });
  probe_note.bind([&heard](const std::string& s) { heard += s; });
  probe_maybe.bind([] { return std::optional<double>(0.5); });
  EXPECT_EQ(probe_sum(2, 3), 5);
  probe_note("hi");
  EXPECT_EQ(heard, "hi");
  EXPECT_EQ(probe_maybe().value_or(-1), 0.5);
  EXPECT_FALSE(listed_unbound("probe_sum"));

  // The hooks outlive the test, and probe_note holds a reference to the local string heard, so
  // they must be unbound before the test returns.
  probe_sum.bind(nullptr);
  probe_note.bind(nullptr);
  probe_maybe.bind(nullptr);
  EXPECT_EQ(probe_sum(2, 3), 0);
  EXPECT_TRUE(listed_unbound("probe_sum"));
}

TEST(Hook, EveryHookIsListedOnceUnderAUniqueName) {
  std::vector<std::string> names;
  for (const rt::HookBase* h : rt::hooks()) {
    names.emplace_back(h->name());
    EXPECT_NE(std::string(h->what()), "") << h->name();
  }
  // Sorting puts equal names next to each other, so adjacent_find reaching the end proves there is
  // no duplicate.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  // Keeps the test from passing on an empty list.
  EXPECT_NE(std::find(names.begin(), names.end(), "probe_sum"), names.end());
}

}  // namespace
