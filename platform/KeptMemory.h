#pragma once
// Memory the drawing layer keeps from one drawing call to the next so that
// later frames need not make it again: mask caches, text outlines, the
// storage of gathered shapes and queues, scratch buffers. A cap on each
// alone would let a program that shows effect after effect fill them all
// in turn and hold their sum. One budget holds for all of them together,
// however many pictures draw, and an effect change gives back what the
// last effect kept (most of it no other effect draws again).
//
// Everything here is called on the drawing thread, between drawing calls,
// except generation(), which any thread reads.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace keptmemory {

// What all keepers together may hold: room for what the effects that keep
// most (masks of shapes at ever new places) keep while they are shown, so
// that none makes its masks anew frame after frame, within a bound that
// keeps the whole program small beside a machine's memory.
inline constexpr size_t kBudget = size_t(96) << 20;

// Something that keeps memory for later calls. It counts itself in from
// its construction to its destruction.
class Keeper {
 public:
  Keeper();
  virtual ~Keeper();
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;
  // The bytes it keeps now (cheap: asked whenever a cache grows a step).
  virtual size_t keptBytes() const = 0;
  // Gives back everything it keeps; what it is asked for later is made
  // again. Nothing it kept may be in use.
  virtual void releaseKept() = 0;
};

// All keepers' bytes together.
size_t total();
// The budget in force: kBudget, unless a test set a smaller one to fill
// past it quickly.
size_t budget();
void setBudget(size_t bytes);
// Whether `more` bytes still fit in the budget.
inline bool roomFor(size_t more) { return total() + more <= budget(); }

// An effect changed: every keeper gives back what it kept, scratch buffers
// that threads keep are dropped at their next use (see refresh), and the
// freed memory goes back to the system.
void effectChanged();

// Counts the releases; a thread's scratch buffer compares it with the
// count it last saw.
uint64_t generation();

// The heap storage a vector keeps.
template <class V>
size_t storageOf(const V& v) {
  return v.capacity() * sizeof(typename V::value_type);
}

// Buffers a thread keeps from call to call (thread_locals), emptied of their
// storage at their first use after a release. `seen` is theirs too.
template <class... T>
void refresh(uint64_t& seen, T&... buffers) {
  const uint64_t now = generation();
  if (seen != now) [[unlikely]] {
    seen = now;
    ((buffers = T()), ...);
  }
}

// Room for n in a thread's scratch buffer, grown in powers of two from
// kLeastScratch: jobs fall to threads as they come, so a thread may meet a
// larger shape than any before it many frames in, and each step it grows
// by then is an allocation in the middle of a frame.
inline constexpr size_t kLeastScratch = 4096;
template <class V>
void roomInScratch(V& v, size_t n) {
  if (v.capacity() < n) v.reserve(std::max<size_t>(kLeastScratch, std::bit_ceil(n)));
}

}  // namespace keptmemory
