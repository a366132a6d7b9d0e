// Template parts of core.h.
#pragma once

namespace rt {

template <class T>
Handle<T>::Handle(T* p) : id_(p ? p->id() : noone) {}

template <class T>
void instance_destroy_all() {
  for (T* i : all<T>()) instance_destroy(i);
}

}  // namespace rt
