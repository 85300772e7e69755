#pragma once
// Memory for the drawing layer's cached masks. The layer looks its masks up
// hundreds of thousands of times a frame and blends them from all over its
// memory: on a processor whose page walks are dear (nested paging, page
// tables kept apart from the kernel's), small pages scattered over several
// malloc arenas cost a TLB miss for nearly every mask. Masks are instead
// kept side by side in large blocks that the kernel is asked to back with
// huge pages, and all of them are given back at once when their cache is
// cleared.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

// A large block of zeroed memory, aligned to a huge page and advised as one
// where the system allows it.
class HugeBlock {
 public:
  static constexpr size_t kSize = size_t(2) << 20;
  static constexpr size_t kSmallAlign = 128;  // the alignment of a block smaller than a huge page
  // The system's advice, replaceable for tests: returns 0 when it took it.
  using Advise = int (*)(void* p, size_t bytes);
  static int adviseHuge(void* p, size_t bytes);

  HugeBlock() = default;
  // At least `bytes`: whole huge pages from one huge page up, else heap
  // memory aligned to kSmallAlign.
  explicit HugeBlock(size_t bytes, Advise advise = adviseHuge);
  HugeBlock(HugeBlock&& o) noexcept { swap(o); }
  HugeBlock& operator=(HugeBlock&& o) noexcept {
    HugeBlock(std::move(o)).swap(*this);
    return *this;
  }
  HugeBlock(const HugeBlock&) = delete;
  HugeBlock& operator=(const HugeBlock&) = delete;
  ~HugeBlock();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool advised() const { return advised_; }  // the system took the advice
  void swap(HugeBlock& o) noexcept;

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;  // from mmap; else from the heap
  bool advised_ = false;
};

// Bump allocation in huge blocks, given back all at once. Safe to allocate
// from several threads at a time (masks are made on the workers too); the
// memory lives until clear().
class MaskArena {
 public:
  explicit MaskArena(HugeBlock::Advise advise = HugeBlock::adviseHuge) : advise_(advise) {}
  MaskArena(const MaskArena&) = delete;
  MaskArena& operator=(const MaskArena&) = delete;

  // `bytes` at an alignment of at most 64; a request larger than a quarter
  // of a block gets a block of its own, sized to it.
  void* allocate(size_t bytes, size_t align);
  void clear();
  // The blocks held, in bytes (for tests and the benchmark).
  size_t reserved() const;
  size_t blocks() const;
  size_t advisedBlocks() const;

 private:
  HugeBlock::Advise advise_;
  mutable std::mutex mutex_;
  std::vector<HugeBlock> blocks_;
  uint8_t* next_ = nullptr;  // free room in the last ordinary block
  uint8_t* end_ = nullptr;
};

// Elements a mask owns while it is made, or a stretch of arena memory they
// were copied into once made (exactly as many as there are, no slack).
// Reads look the same either way, without a test of which it is: masks are
// blended by the million.
template <class T>
class MaskArray {
 public:
  MaskArray() = default;
  MaskArray(const MaskArray& o) : own_(o.own_), viewing_(o.viewing_) { viewing_ ? take(o) : sync(); }
  MaskArray(MaskArray&& o) noexcept : own_(std::move(o.own_)), viewing_(o.viewing_) {
    viewing_ ? take(o) : sync();
    o.forget();
  }
  MaskArray& operator=(const MaskArray& o) {
    if (this != &o) {
      own_ = o.own_;
      viewing_ = o.viewing_;
      viewing_ ? take(o) : sync();
    }
    return *this;
  }
  MaskArray& operator=(MaskArray&& o) noexcept {
    if (this != &o) {
      own_ = std::move(o.own_);
      viewing_ = o.viewing_;
      viewing_ ? take(o) : sync();
      o.forget();
    }
    return *this;
  }

  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& operator[](size_t i) const { return data_[i]; }

  void push_back(const T& v) {
    own().push_back(v);
    sync();
  }
  void clear() {
    own().clear();
    sync();
  }
  // The owned elements, to be written (the view is dropped); sync() after.
  std::vector<T>& own() {
    viewing_ = false;
    return own_;
  }
  void sync() {
    data_ = own_.data();
    size_ = own_.size();
  }
  // Elements kept elsewhere, living longer than this.
  void view(const T* p, size_t n) {
    std::vector<T>().swap(own_);
    data_ = p;
    size_ = n;
    viewing_ = true;
  }

 private:
  void forget() {
    own_.clear();
    viewing_ = false;
    sync();
  }
  void take(const MaskArray& o) {
    data_ = o.data_;
    size_ = o.size_;
  }
  std::vector<T> own_;
  const T* data_ = nullptr;
  size_t size_ = 0;
  bool viewing_ = false;
};

// A list of trivially copyable elements in memory lent to it (a part of a
// HugeBlock, say), with room for a fixed number: a list filled a frame at a
// time, whose memory is faulted in once, as a huge page, rather than a page
// at a time as it first grows. Swapping two lists swaps their memory.
template <class T>
class LentList {
 public:
  void lend(T* at, size_t capacity) {
    at_ = at;
    capacity_ = capacity;
    size_ = 0;
  }
  bool lent() const { return at_ != nullptr; }
  size_t capacity() const { return capacity_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Its user keeps within the capacity; going past it is a fault, told as one.
  void push_back(const T& v) {
    if (size_ == capacity_) throw std::length_error("LentList: no room left");
    at_[size_++] = v;
  }
  void clear() { size_ = 0; }
  T* data() { return at_; }
  const T* data() const { return at_; }
  T& operator[](size_t i) { return at_[i]; }
  const T& operator[](size_t i) const { return at_[i]; }
  T* begin() { return at_; }
  T* end() { return at_ + size_; }
  void swap(LentList& o) noexcept {
    std::swap(at_, o.at_);
    std::swap(capacity_, o.capacity_);
    std::swap(size_, o.size_);
  }

 private:
  T* at_ = nullptr;
  size_t capacity_ = 0, size_ = 0;
};
