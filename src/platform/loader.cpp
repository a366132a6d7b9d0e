/*
 * Runs a task's work at most once, on whichever thread claims it first: the claim is made by
 * changing the state under the task's mutex, and the work itself runs with that mutex released.
 * Submitted tasks wait in one queue, whose thread calls run_ahead(), while run_here() either
 * claims a waiting task or blocks until the thread has finished it.
 */
#include "platform/loader.h"

#include <deque>
#include <thread>

namespace rt {
namespace loader {

void Task::run_here() {
  std::unique_lock<std::mutex> lock(mu_);
  if (state_ == State::Waiting) {
    work(lock);
    return;
  }
  // Cancelled ends the wait too, so a cancelled task returns at once with its work not done.
  cv_.wait(lock, [this] { return state_ != State::Running; });
}

void Task::run_ahead() {
  std::unique_lock<std::mutex> lock(mu_);
  if (state_ == State::Waiting) work(lock);
}

void Task::work(std::unique_lock<std::mutex>& lock) {
  state_ = State::Running;
  lock.unlock();
  work_();
  lock.lock();
  state_ = State::Done;
  cv_.notify_all();
}

bool Task::cancel() {
  std::lock_guard<std::mutex> lock(mu_);
  if (state_ != State::Waiting) return false;
  state_ = State::Cancelled;
  return true;
}

namespace {

class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      quit_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void submit(const std::shared_ptr<Task>& t) {
    std::lock_guard<std::mutex> lock(mu_);
    queue_.push_back(t);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    cv_.notify_all();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      cv_.wait(lock, [this] { return quit_ || !queue_.empty(); });
      // Tasks still queued at shutdown are dropped without running.
      if (quit_) return;
      std::shared_ptr<Task> t = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      t->run_ahead();
      // If this was the last reference, the task is destroyed here, before the queue's mutex is
      // taken again.
      t.reset();
      lock.lock();
    }
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Task>> queue_;
  bool quit_ = false;
  std::thread thread_;
};

Worker& worker() {
  static Worker w;
  return w;
}

}  // namespace

void submit(const std::shared_ptr<Task>& task) {
  if (available()) worker().submit(task);
}

}  // namespace loader
}  // namespace rt
