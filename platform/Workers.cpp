#include "platform/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace workers {
namespace {

class Pool {
 public:
  Pool() { resize(defaultCount()); }
  ~Pool() { resize(1); }

  static int defaultCount() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

  int count() const { return int(threads_.size()) + 1; }

  void resize(int n) {
    n = std::clamp(n, 1, 64);
    if (n == count()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      ++generation_;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    stopping_ = false;
    for (int i = 1; i < n; ++i) threads_.emplace_back([this] { serve(); });
  }

  void run(size_t pieces, void (*piece)(void*, size_t), void* ctx) {
    // One job at a time: a job asked for while another runs (from a piece,
    // or from a second drawing thread) runs on its caller alone.
    if (threads_.empty() || pieces < 2 || running_.exchange(true)) {
      for (size_t i = 0; i < pieces; ++i) piece(ctx, i);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      job_ = {piece, ctx, pieces};
      next_.store(0);
      busy_ = threads_.size();
      ++generation_;
    }
    wake_.notify_all();
    work();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    running_.store(false);
  }

 private:
  struct Job {
    void (*piece)(void*, size_t) = nullptr;
    void* ctx = nullptr;
    size_t pieces = 0;
  };

  void work() {
    for (size_t i; (i = next_.fetch_add(1)) < job_.pieces;) job_.piece(job_.ctx, i);
  }

  void serve() {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        if (stopping_) return;
      }
      work();
      std::lock_guard lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  uint64_t generation_ = 0;
  bool stopping_ = false;
  Job job_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> running_{false};
  size_t busy_ = 0;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

void setCount(int n) { pool().resize(n); }
int count() { return pool().count(); }
void run(size_t pieces, void (*piece)(void*, size_t), void* ctx) { pool().run(pieces, piece, ctx); }

}  // namespace workers
