/*
 * Collects the address of each hook as static initialisers list it, in a vector built on first
 * use, and reports the ones with nothing bound, sorted.
 */
#include "platform/hook.h"

#include <algorithm>

namespace rt {

namespace {
std::vector<const HookBase*>& listed() {
  static std::vector<const HookBase*> v;
  return v;
}
}  // namespace

bool list_hook(const HookBase& h) {
  listed().push_back(&h);
  return true;
}

const std::vector<const HookBase*>& hooks() { return listed(); }

std::vector<std::string> unbound_hooks() {
  std::vector<std::string> out;
  for (const HookBase* h : listed())
    if (!h->bound()) out.emplace_back(h->name());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rt
