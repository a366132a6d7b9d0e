#include "campaign/screen_links.h"

#include "online/ads.h"

namespace game {

bool call_named(const std::string& name, const std::vector<double>& args) {
  const rt::ScriptFn* fn = rt::script_function(name);
  if (!fn) return false;
  std::vector<rt::ScriptArg> a;
  a.reserve(args.size());
  for (double v : args) {
    rt::ScriptArg arg;
    arg.number = v;
    a.push_back(arg);
  }
  (*fn)(a);
  return true;
}

rt::Instance* create_named(const std::string& name, double x, double y) {
  if (!rt::object_kind(name)) return nullptr;
  return rt::instance_create(name, x, y);
}

rt::Instance* create_named_depth(const std::string& name, double x, double y, double depth) {
  const rt::ObjectKind* k = rt::object_kind(name);
  if (!k) return nullptr;
  return rt::instance_create_depth_kind(k->type, x, y, depth);
}

bool open_planet_selection() {
  create_named("star_emitter", 0, 0);
  const bool opened = create_named("planet_select", 0, 0) != nullptr;
  ads_hide();
  return opened;
}

bool open_workshop() { return call_named("workshop_win"); }

}  // namespace game
