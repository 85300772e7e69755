#include "platform/Workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <immintrin.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace workers {
namespace {

// A job lives on its caller's stack. Workers that wake while it is posted
// join it and take pieces; the caller never waits for a worker that has not
// joined, so a small job costs no more than the caller's own work when the
// others are slow to wake.
struct Job {
  void (*piece)(void*, size_t);
  void* ctx;
  size_t pieces;
  std::atomic<size_t> next{0}, done{0};
  std::atomic<int> joined{0};
  bool eachThread = false;  // every thread calls piece(ctx, 0) once, pieces being the thread count

  void reset(void (*f)(void*, size_t), void* c, size_t n) {
    piece = f;
    ctx = c;
    pieces = n;
    next.store(0);
    done.store(0);
  }

  void work() {
    if (eachThread) {
      piece(ctx, 0);
      done.fetch_add(1);
      return;
    }
    size_t count = 0;
    for (size_t i; (i = next.fetch_add(1)) < pieces; ++count) piece(ctx, i);
    // Added once at the end: a count a piece would pass the counter
    // between the threads' caches for every piece.
    if (count) done.fetch_add(count);
  }
};

// Set on the worker threads: a job asked for from a piece never waits for
// the started job (it may be the one running the piece).
thread_local bool onWorker = false;

class Pool {
 public:
  Pool() { resize(defaultCount()); }
  ~Pool() { resize(1); }

  static int defaultCount() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

  int count() const { return int(threads_.size()) + 1; }

  void resize(int n) {
    n = std::clamp(n, 1, 64);
    if (n == count()) return;
    finishStarted();
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    stopping_ = false;
    for (int i = 1; i < n; ++i) threads_.emplace_back([this] { serve(); });
  }

  void run(size_t pieces, void (*piece)(void*, size_t), void* ctx) {
    if (!onWorker && startedRuns_.load()) finishStarted();
    // One job at a time: a job asked for while another runs (from a piece,
    // or from a second drawing thread) runs on its caller alone.
    if (threads_.empty() || pieces < 2 || running_.exchange(true)) {
      for (size_t i = 0; i < pieces; ++i) piece(ctx, i);
      return;
    }
    Job job{piece, ctx, pieces};
    post(job);
    complete(job);
    running_.store(false);
  }

  uint64_t start(size_t pieces, void (*piece)(void*, size_t), void* ctx) {
    if (!onWorker) finishStarted();
    if (threads_.empty() || pieces == 0 || onWorker || running_.exchange(true)) {
      for (size_t i = 0; i < pieces; ++i) piece(ctx, i);
      return 0;
    }
    std::lock_guard own(startedMutex_);
    started_.reset(piece, ctx, pieces);
    post(started_);
    ticket_ = ++tickets_;
    startedRuns_.store(true);
    return ticket_;
  }

  void finish(uint64_t ticket) {
    if (ticket == 0) return;
    std::lock_guard own(startedMutex_);
    if (ticket == ticket_) land();
  }

  // A worker joins a posted job once, so a job of one piece per thread
  // reaches each of them; complete waits for every piece.
  bool eachThread(void (*fn)(void*), void* ctx) {
    if (onWorker) return false;
    finishStarted();
    if (threads_.empty()) {
      fn(ctx);
      return true;
    }
    if (running_.exchange(true)) return false;
    struct Call {
      void (*fn)(void*);
      void* ctx;
    } call{fn, ctx};
    Job job{[](void* c, size_t) { static_cast<Call*>(c)->fn(static_cast<Call*>(c)->ctx); }, &call, threads_.size() + 1};
    job.eachThread = true;
    post(job);
    complete(job);
    running_.store(false);
    return true;
  }

 private:
  void finishStarted() {
    std::lock_guard own(startedMutex_);
    if (startedRuns_.load()) land();
  }

  // The started job's end, under startedMutex_.
  void land() {
    complete(started_);
    ticket_ = 0;
    startedRuns_.store(false);
    running_.store(false);
  }

  // The job that waking workers join. One worker is woken: it wakes the
  // others (see serve).
  void post(Job& job) {
    {
      std::lock_guard lock(mutex_);
      posted_ = &job;
      ++generation_;
    }
    wake_.notify_one();
  }

  // The caller takes what is left of a posted job, then waits for the
  // workers still on it; no worker joins it after.
  void complete(Job& job) {
    job.work();
    waitFor([&] { return job.done.load() == job.pieces; });
    {
      std::lock_guard lock(mutex_);
      posted_ = nullptr;
    }
    waitFor([&] { return job.joined.load() == 0; });
  }

  // Pieces in progress end within microseconds: spin before giving the
  // processor away.
  template <class Done>
  static void waitFor(Done&& done) {
    for (int i = 0; !done(); ++i)
      if (i < kSpins)
        _mm_pause();
      else
        std::this_thread::yield();
  }

  void serve() {
    onWorker = true;
#ifdef __linux__
    // Sleeps as short as kLookEvery, not stretched by the default slack.
    prctl(PR_SET_TIMERSLACK, 1000UL);
#endif
    uint64_t seen = 0;
    for (;;) {
      Job* job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || (posted_ && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        job = posted_;
        job->joined.fetch_add(1);
      }
      // The first worker to join a job wakes the others: waking a thread
      // costs the waker tens of microseconds on some machines, and the
      // caller has its own share of the job to get on with.
      if (relayed_.exchange(seen) != seen) wake_.notify_all();
      job->work();
      job->joined.fetch_sub(1);
      watchForNext(seen);
    }
  }

  // A frame asks for its jobs a few hundred microseconds to a few
  // milliseconds apart, and waking a thread that waits on the condition
  // takes a hundred microseconds or more on some machines (a virtual one
  // above all), while the caller blends alone. So a worker that has done a
  // job looks for the next one every kLookEvery for a while before it
  // waits: it sleeps between looks, so it leaves the processor (and the
  // power a spinning core would draw) to the drawing thread.
  void watchForNext(uint64_t seen) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    while (generation_.load(std::memory_order_relaxed) == seen && !stopping_.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(kLookEvery);
  }

  static constexpr int kSpins = 2000;  // pauses
  static constexpr std::chrono::microseconds kLookEvery{50}, kWatchFor{3000};

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Job* posted_ = nullptr;
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> running_{false};
  std::atomic<uint64_t> relayed_{0};  // the last generation whose job woke every worker
  // The started job, if one is running (startedRuns_): it outlives start's
  // call, so it lives here.
  Job started_{nullptr, nullptr, 0};
  std::mutex startedMutex_;
  std::atomic<bool> startedRuns_{false};
  uint64_t ticket_ = 0, tickets_ = 0;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

void setCount(int n) { pool().resize(n); }
int count() { return pool().count(); }
void run(size_t pieces, void (*piece)(void*, size_t), void* ctx) { pool().run(pieces, piece, ctx); }
bool runStreamed(int64_t pixels, bool rowsOnWorkers, size_t pieces, void (*piece)(void*, size_t), void* ctx) {
  if ((pixels >= kStreamedPixels || rowsOnWorkers) && pool().count() > 1) {
    pool().run(pieces, piece, ctx);
    return true;
  }
  for (size_t i = 0; i < pieces; ++i) piece(ctx, i);
  return false;
}
uint64_t start(size_t pieces, void (*piece)(void*, size_t), void* ctx) { return pool().start(pieces, piece, ctx); }
void finish(uint64_t ticket) { pool().finish(ticket); }
bool eachThread(void (*fn)(void*), void* ctx) { return pool().eachThread(fn, ctx); }

}  // namespace workers
