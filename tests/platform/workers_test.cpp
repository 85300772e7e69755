// The worker threads run every piece of a job exactly once, for any count,
// a job asked for from inside a piece runs on its caller, a job started in
// the background is done before its caller or any later job goes on, and
// a call for each thread reaches every thread once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Workers.h"

namespace {

struct Tally {
  std::vector<std::atomic<int>> runs;
  explicit Tally(size_t n) : runs(n) {}
};

void countPiece(void* ctx, size_t i) { ++static_cast<Tally*>(ctx)->runs[i]; }

TEST(Workers, EveryPieceRunsOnceForAnyCount) {
  const int before = workers::count();
  for (int n : {1, 2, 3, 8}) {
    workers::setCount(n);
    EXPECT_EQ(workers::count(), n);
    for (size_t pieces : {0u, 1u, 2u, 7u, 1000u}) {
      Tally t(pieces);
      workers::run(pieces, countPiece, &t);
      for (size_t i = 0; i < pieces; ++i) ASSERT_EQ(t.runs[i], 1) << n << " threads, piece " << i << " of " << pieces;
    }
  }
  workers::setCount(before);
}

void nestedPiece(void* ctx, size_t) {
  Tally inner(5);
  workers::run(5, countPiece, &inner);
  int sum = 0;
  for (auto& r : inner.runs) sum += r;
  static_cast<std::atomic<int>*>(ctx)->fetch_add(sum);
}

TEST(Workers, AJobInsideAPieceRunsOnItsCaller) {
  const int before = workers::count();
  workers::setCount(4);
  std::atomic<int> total{0};
  workers::run(16, nestedPiece, &total);
  EXPECT_EQ(total, 16 * 5);
  workers::setCount(before);
}

// Pieces that take a while, so a started job is still running when its
// caller moves on.
struct Slow {
  std::vector<std::atomic<int>> runs;
  explicit Slow(size_t n) : runs(n) {}
};

void slowPiece(void* ctx, size_t i) {
  volatile double x = 1;
  for (int k = 0; k < 20000; ++k) x = x * 1.0000001 + 1e-9;
  static_cast<Slow*>(ctx)->runs[i].store(1, std::memory_order_release);
}

int doneOf(const Slow& s) {
  int n = 0;
  for (const auto& r : s.runs) n += r.load(std::memory_order_acquire);
  return n;
}

TEST(Workers, AStartedJobIsDoneWhenFinishedOrWhenTheNextJobComes) {
  const int before = workers::count();
  for (int n : {1, 2, 8}) {
    workers::setCount(n);
    {
      Slow s(64);
      const uint64_t ticket = workers::start(64, slowPiece, &s);
      EXPECT_EQ(ticket == 0, n == 1) << n << " threads: with no workers it runs at once";
      workers::finish(ticket);
      EXPECT_EQ(doneOf(s), 64) << n << " threads";
      workers::finish(ticket);  // a ticket finished already
    }
    {
      // Started jobs and jobs run after them, one after another: each
      // finds the ones before it done.
      Slow a(64), b(64);
      workers::start(64, slowPiece, &a);
      Tally t(100);
      workers::run(100, countPiece, &t);
      EXPECT_EQ(doneOf(a), 64) << n << " threads: run finished the started job first";
      const uint64_t tb = workers::start(64, slowPiece, &b);
      Slow c(8);
      const uint64_t tc = workers::start(8, slowPiece, &c);
      EXPECT_EQ(doneOf(b), 64) << n << " threads: a start finished the one before";
      workers::finish(tb);  // its job was finished by the next start
      workers::finish(tc);
      EXPECT_EQ(doneOf(c), 8);
    }
    {
      // Changing the count finishes a started job first.
      Slow s(32);
      workers::start(32, slowPiece, &s);
      workers::setCount(n == 8 ? 3 : 8);
      EXPECT_EQ(doneOf(s), 32) << n << " threads";
    }
  }
  workers::setCount(before);
}

struct Threads {
  std::mutex mutex;
  std::multiset<std::thread::id> seen;
  std::atomic<int> refused{0};
};

void noteThread(void* ctx) {
  Threads& t = *static_cast<Threads*>(ctx);
  std::lock_guard lock(t.mutex);
  t.seen.insert(std::this_thread::get_id());
}

void eachThreadFromAPiece(void* ctx, size_t) {
  Threads& t = *static_cast<Threads*>(ctx);
  if (!workers::eachThread(noteThread, ctx)) ++t.refused;
}

TEST(Workers, EachThreadCallsEveryThreadOnceAndNotFromAPiece) {
  const int before = workers::count();
  for (int n : {1, 2, 8}) {
    workers::setCount(n);
    // The workers just made, asleep, and still on a started job.
    for (const char* state : {"new", "asleep", "on a started job"}) {
      if (state[0] == 'a') std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Slow s(64);
      if (state[0] == 'o') workers::start(64, slowPiece, &s);
      Threads t;
      ASSERT_TRUE(workers::eachThread(noteThread, &t)) << n << " threads, " << state;
      EXPECT_EQ(doneOf(s), state[0] == 'o' ? 64 : 0) << n << " threads: a started job is done first";
      EXPECT_EQ(t.seen.size(), size_t(n)) << n << " threads, " << state;
      EXPECT_EQ(std::set<std::thread::id>(t.seen.begin(), t.seen.end()).size(), size_t(n)) << n << " threads";
      EXPECT_EQ(t.seen.count(std::this_thread::get_id()), 1u) << n << " threads: the caller too";
    }
    if (n > 1) {
      Threads t;
      workers::run(16, eachThreadFromAPiece, &t);
      EXPECT_EQ(t.refused, 16) << n << " threads";
      EXPECT_TRUE(t.seen.empty()) << n << " threads";
    }
  }
  workers::setCount(before);
}

}  // namespace
