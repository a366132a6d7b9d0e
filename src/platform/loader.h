// Private to the runtime's own files: the loader, one thread that does work ahead of the frame
// that needs its result (decoding sprite strips, rasterising font atlases), so that such work
// lands in no frame. Only a renderer that wants pictures gives it any.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace rt {
namespace loader {

// A piece of work done once: by the loader thread if it gets to it first, else by the main thread
// when that needs the result (waiting for it when the thread is at it). Whatever work() writes is
// the main thread's once run_here() returns.
class Task {
 public:
  explicit Task(std::function<void()> work) : work_(std::move(work)) {}
  // Main thread: the work is done when this returns (done here if nobody started it).
  void run_here();
  // Loader thread: does the work unless the main thread started it.
  void run_ahead();
  // Main thread: drops the work if nobody started it yet; false when it is under way or done.
  bool cancel();

 private:
  enum class State { Waiting, Running, Done, Cancelled };
  void work(std::unique_lock<std::mutex>& lock);  // with the lock held, state Waiting
  std::mutex mu_;
  std::condition_variable cv_;
  State state_ = State::Waiting;
  std::function<void()> work_;
};

// Queues a task for the loader thread (first come, first done; the thread starts on first use).
void submit(const std::shared_ptr<Task>& task);

// False where the program has no threads (the browser build): nothing is then worked out ahead,
// and every task runs when the main thread needs it.
constexpr bool available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

}  // namespace loader
}  // namespace rt
