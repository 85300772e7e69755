#include "platform/MaskArena.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
// The address sanitizer watches the heap, not mappings: there the blocks
// come from the heap, so that a mask used after its cache was cleared is
// caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(LUMO_ADDRESS_SANITIZER)
#define LUMO_HAVE_MMAP 1
#endif
#endif

int HugeBlock::adviseHuge(void* p, size_t bytes) {
#if defined(LUMO_HAVE_MMAP) && defined(MADV_HUGEPAGE)
  return madvise(p, bytes, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
  return -1;
#endif
}

HugeBlock::HugeBlock(size_t bytes, Advise advise) {
  if (bytes == 0) return;
  // Less than a huge page is not worth one: a table of a few hundred
  // kilobytes would have two megabytes faulted in for it.
  if (bytes < kSize) {
    size_ = (bytes + kSmallAlign - 1) & ~(kSmallAlign - 1);
    data_ = static_cast<uint8_t*>(std::aligned_alloc(kSmallAlign, size_));
    if (!data_) throw std::bad_alloc();
    std::memset(data_, 0, size_);
    return;
  }
  if (bytes > SIZE_MAX - 2 * kSize) throw std::bad_alloc();
  size_ = (bytes + kSize - 1) & ~(kSize - 1);
#ifdef LUMO_HAVE_MMAP
  // Mapped with a huge page's room to spare, then cut to an aligned start:
  // only whole aligned huge pages can be backed by one.
  const size_t span = size_ + kSize;
  void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p != MAP_FAILED) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kSize - 1) & ~uintptr_t(kSize - 1);
    if (aligned > start) munmap(p, aligned - start);
    const uintptr_t tail = aligned + size_, stop = start + span;
    if (stop > tail) munmap(reinterpret_cast<void*>(tail), stop - tail);
    data_ = reinterpret_cast<uint8_t*>(aligned);
    mapped_ = true;
    advised_ = advise && advise(data_, size_) == 0;
    return;
  }
#endif
  // No mapping to be had: the heap's memory, advised all the same.
  data_ = static_cast<uint8_t*>(std::aligned_alloc(kSize, size_));
  if (!data_) throw std::bad_alloc();
  std::memset(data_, 0, size_);
  advised_ = advise && advise(data_, size_) == 0;
}

HugeBlock::~HugeBlock() {
  if (!data_) return;
#ifdef LUMO_HAVE_MMAP
  if (mapped_) {
    munmap(data_, size_);
    return;
  }
#endif
  std::free(data_);
}

void HugeBlock::swap(HugeBlock& o) noexcept {
  std::swap(data_, o.data_);
  std::swap(size_, o.size_);
  std::swap(mapped_, o.mapped_);
  std::swap(advised_, o.advised_);
}

void* MaskArena::allocate(size_t bytes, size_t align) {
  if (bytes == 0) bytes = 1;
  std::lock_guard<std::mutex> lock(mutex_);
  uint8_t* at = next_ ? reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(next_) + align - 1) &
                                                   ~uintptr_t(align - 1))
                      : nullptr;
  if (at && at <= end_ && bytes <= size_t(end_ - at)) {
    next_ = at + bytes;
    return at;
  }
  // A large request gets a block of its own, leaving the room in the
  // current one for the masks after it: whole huge pages from a huge page
  // up, heap memory below (which a cache full of such masks cannot waste
  // by the megabyte). Every block is aligned for anything asked and keeps
  // its memory when moved.
  if (bytes > HugeBlock::kSize / 4) return blocks_.emplace_back(bytes, advise_).data();
  blocks_.emplace_back(HugeBlock::kSize, advise_);
  next_ = blocks_.back().data() + bytes;
  end_ = blocks_.back().data() + blocks_.back().size();
  return blocks_.back().data();
}

void MaskArena::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  blocks_.clear();
  next_ = end_ = nullptr;
}

size_t MaskArena::reserved() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const HugeBlock& b : blocks_) n += b.size();
  return n;
}

size_t MaskArena::blocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return blocks_.size();
}

size_t MaskArena::advisedBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const HugeBlock& b : blocks_) n += b.advised();
  return n;
}
