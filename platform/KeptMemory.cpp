#include "platform/KeptMemory.h"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace keptmemory {
namespace {

// Pictures come and go (a benchmark makes one per effect); the list is
// only walked when a cache grows a step or an effect changes.
std::mutex& keepersMutex() {
  static std::mutex m;
  return m;
}
std::vector<Keeper*>& keepers() {
  static std::vector<Keeper*> list;
  return list;
}
std::atomic<uint64_t> releases{0};
std::atomic<size_t> budgetInForce{kBudget};

}  // namespace

Keeper::Keeper() {
  std::lock_guard lock(keepersMutex());
  keepers().push_back(this);
}

Keeper::~Keeper() {
  std::lock_guard lock(keepersMutex());
  auto& list = keepers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

size_t total() {
  std::lock_guard lock(keepersMutex());
  size_t sum = 0;
  for (const Keeper* k : keepers()) sum += k->keptBytes();
  return sum;
}

size_t budget() { return budgetInForce.load(std::memory_order_relaxed); }
void setBudget(size_t bytes) { budgetInForce.store(bytes, std::memory_order_relaxed); }

void effectChanged() {
  {
    std::lock_guard lock(keepersMutex());
    for (Keeper* k : keepers()) k->releaseKept();
  }
  releases.fetch_add(1, std::memory_order_relaxed);
#if defined(__GLIBC__)
  // Freed blocks stay with the allocator's per-thread arenas otherwise, and
  // the resident size would not fall.
  malloc_trim(0);
#endif
}

uint64_t generation() { return releases.load(std::memory_order_relaxed); }

}  // namespace keptmemory
