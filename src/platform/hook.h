// Typed hooks: how a lower layer of the game reaches what a higher layer provides, without
// including it (the layers: platform <- frame <- run <- hazards, campaign, workshop, options,
// online).
//
// The lower layer declares each hook once, in its one hooks header (frame/hooks.h, run/hooks.h,
// campaign/hooks.h), and calls it like a function:
//
//   RT_HOOK(open_wheel, void(), "the wheel of luck's window; bound by run/wheel.cpp");
//   ...
//   hooks::open_wheel();
//
// The higher layer binds it once, from the file that provides it, at start-up:
//
//   RT_BIND_HOOK(hooks::open_wheel, [] { ... });
//
// A call of a hook that nothing has bound does nothing and returns the value-initialised result
// (false, 0, nullptr, an empty optional): the caller goes on as it would without the thing.
// unbound_hooks() names every hook still unbound; a test holds that list, so it shrinks as the
// game grows, and binding a hook means taking its name out of the test. A misspelt hook is a
// compile error, never a silent skip. Tests may bind stand-ins and unbind them (bind(nullptr)).
//
// A hook is constant-initialised, so a binder in any file may run before or after the file that
// declares it; calls happen only once main() runs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#if defined(__clang__)
#define RT_CONSTINIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__)
#define RT_CONSTINIT __constinit
#else
#define RT_CONSTINIT
#endif

namespace rt {

class HookBase {
 public:
  constexpr HookBase(const char* name, const char* what) : name_(name), what_(what) {}
  HookBase(const HookBase&) = delete;
  HookBase& operator=(const HookBase&) = delete;
  const char* name() const { return name_; }
  const char* what() const { return what_; }
  bool bound() const { return fn_ != nullptr; }

 protected:
  void* fn_ = nullptr;  // the bound std::function, owned

 private:
  const char* name_;
  const char* what_;
};

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> : public HookBase {
 public:
  using Fn = std::function<R(A...)>;
  using HookBase::HookBase;

  // Binds the hook; nullptr unbinds it.
  void bind(Fn fn) {
    delete static_cast<Fn*>(fn_);
    fn_ = fn ? new Fn(std::move(fn)) : nullptr;
  }
  R operator()(A... a) const {
    if (fn_) return (*static_cast<Fn*>(fn_))(std::forward<A>(a)...);
    return R();
  }
};

// Lists a hook (RT_HOOK does it); returns true.
bool list_hook(const HookBase& h);
// Every hook of the game, in the order they were listed.
const std::vector<const HookBase*>& hooks();
// The names of the hooks that nothing has bound, sorted.
std::vector<std::string> unbound_hooks();

}  // namespace rt

// Declares (in a header, inside the layer's namespace) a hook `name` of signature Sig; `what`
// says what it reaches and who binds it.
#define RT_HOOK(name, Sig, what)                               \
  RT_CONSTINIT inline ::rt::Hook<Sig> name{#name, what};       \
  inline const bool rt_hook_listed_##name = ::rt::list_hook(name)

// Binds a hook at start-up, from the file that provides it.
#define RT_BIND_HOOK(hook, fn) \
  static const bool RT_HOOK_CONCAT(rt_hook_bound_, __LINE__) = ((hook).bind(fn), true)
#define RT_HOOK_CONCAT2(a, b) a##b
#define RT_HOOK_CONCAT(a, b) RT_HOOK_CONCAT2(a, b)
