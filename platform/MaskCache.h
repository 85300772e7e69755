#pragma once
// The drawing layer's cached masks: a shape's coverage, kept as runs by a
// key that names the shape, its pen and its sub-pixel place; the record of
// keys seen before; and the coverage of the last few shapes drawn for the
// first time. A shape is worth a mask only once it is drawn again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/MaskArena.h"

namespace maskcache {

// A run of mask pixels on one row that are all covered (full) or partly;
// a partial run's coverage lies in the mask's packed bytes from `off` on.
struct Run {
  static constexpr uint32_t kFull = 0xffffffffu;
  int32_t y, x0, x1;
  uint32_t off;
  bool full() const { return off == kFull; }
};
struct Mask {
  int64_t ox = 0, oy = 0;  // the mask's top left relative to the shape's anchor pixel
  int w = 0, h = 0;
  std::vector<uint8_t> a;  // w x h coverage while the mask is made; cached masks drop it
  MaskArray<Run> runs;      // the non-zero pixels, row by row
  MaskArray<uint8_t> packed;  // the coverage of the partial runs, run after run
  int64_t pixels = 0;           // covered pixels of all runs together
  bool dense = false;           // keeps `a` and has no runs (straight lines' columns)
  bool waiting = false;         // to be made on a worker when the blends are settled
  // Blending reads only the runs and their packed coverage: kept small
  // and side by side in their cache's arena (see Cache::insert), the
  // masks of a frame stay in the processor's caches and few pages.
  // Scratch masks find their runs into storage of their own.
  void findRuns();
  // The w x h coverage, rebuilt from the runs when `a` has been dropped.
  const uint8_t* coverage(std::vector<uint8_t>& scratch) const;
};

// What a mask is kept by: the shape's kind and the bits of its numbers.
using Key = std::array<uint64_t, 10>;

inline size_t hashKey(const Key& k) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint64_t v : k) {
    h ^= v;
    h *= 0x100000001b3ull;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h);
}

// Word by word, inlined: a library memcmp costs a call per look-up.
inline bool sameKey(const Key& a, const Key& b) {
  uint64_t d = 0;
  for (size_t i = 0; i < a.size(); ++i) d |= a[i] ^ b[i];
  return d == 0;
}

// The keys asked for before, by their hashes alone: a flat table probed
// in a row, with no node to allocate per key. Two keys sharing all 64
// bits of a hash would only have the second one's mask made a sighting
// early.
class SeenSet {
 public:
  // A record past this many hashes starts afresh (see remember): what it
  // holds only saves work that a forgotten key costs once more, and its
  // table stays a few megabytes.
  static constexpr size_t kMostKept = 250000;
  bool insert(uint64_t hash);  // false when the hash was there already
  // insert, into a record cleared first once it holds more than kMostKept.
  bool remember(uint64_t hash) {
    if (count_ > kMostKept) clear();
    return insert(hash);
  }
  bool contains(uint64_t hash) const;
  void clear();
  void release();  // clears and gives the table's memory back
  size_t size() const { return count_; }
  size_t bytes() const { return table_.size(); }

 private:
  uint64_t* slots() const { return reinterpret_cast<uint64_t*>(table_.data()); }
  size_t home(uint64_t hash) const {
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ull) >> 20) & (slotCount_ - 1);
  }

  // Nearly every first sighting of a shape probes the table at a random
  // place among a few megabytes: in huge pages, like the masks.
  HugeBlock table_;  // slotCount_ hashes, 0 an empty slot
  size_t slotCount_ = 0;
  size_t count_ = 0;
};

// Masks by key: one flat table probed in a row, each slot holding its
// key, its mask and the mask's fields that a waiting blend takes, so a
// look-up that finds a mask and queues its blend touches one slot (two
// neighbouring cache lines) and nothing else: with the key apart, each
// look-up waited for the slot and then for the key. The table and the
// masks live in huge-page memory (see MaskArena): a frame looks masks up
// hundreds of thousands of times, nearly each a different page. Masks
// stay where they are until the cache is cleared.
class Cache {
 public:
  struct Hit {
    const Mask* mask;  // owned by the cache; null in an empty slot
    int64_t ox, oy, pixels;
    int w, h;
  };
  Cache() = default;
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;
  ~Cache() { clear(); }
  const Mask* find(const Key& key) const {
    const Hit* hit = findHit(key);
    return hit ? hit->mask : nullptr;
  }
  const Hit* findHit(const Key& key) const;
  // A copy of a mask, kept in the cache's arena; the key must not be there
  // yet. A made mask's runs, found in its coverage, lie right behind it; a
  // dense one keeps its coverage; a waiting one is made later in its place
  // (see keepRuns).
  Mask& insert(const Key& key, const Mask& made);
  // The runs of a mask in the cache made in its place, found in its
  // coverage and kept in the arena. Safe on any thread.
  void keepRuns(Mask& m);
  // Copies a mask made in its place since it was inserted into its slot.
  void refresh(const Key& key) {
    if (Hit* hit = const_cast<Hit*>(findHit(key))) {
      const Mask& m = *hit->mask;
      *hit = {&m, m.ox, m.oy, m.pixels, m.w, m.h};
    }
  }
  void clear();
  const MaskArena& arena() const { return arena_; }
  size_t bytes() const;  // its table and its arena's blocks
  // Masks put in to be made on the workers since the picture was last
  // wanted whole, which is once a frame as a rule, and the keys whose masks
  // were put off since (see FastRaster::gatherSmallMask).
  size_t waitingSinceWhole = 0;
  SeenSet putOff;
  void newFrame() {
    waitingSinceWhole = 0;
    if (putOff.size()) putOff.clear();
  }
  // The cache's count of bytes when the budget was last asked about, and
  // the answer (see mustStartAfresh).
  size_t checkedAt = 0;
  bool overBudget = false;
  // Whether the cache, holding `bytes` (by its own count), must start
  // afresh before it takes another mask: all keepers together are over the
  // budget.
  // Asked anew each time the cache has grown a step, since adding up the
  // keepers costs more than a look-up.
  bool mustStartAfresh(size_t bytes);

 private:
  struct alignas(128) Slot {
    uint64_t hash = 0;
    Key key{};
    Hit hit{nullptr, 0, 0, 0, 0, 0};
  };
  size_t home(uint64_t hash) const { return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ull) >> shift_); }
  Slot* slots() const { return reinterpret_cast<Slot*>(table_.data()); }
  void grow();
  HugeBlock table_;        // slotCount_ slots
  size_t slotCount_ = 0;   // a power of two, at most half of them full
  size_t count_ = 0;
  int shift_ = 64;
  MaskArena arena_;  // the masks, their runs and packed coverage
};

inline const Cache::Hit* Cache::findHit(const Key& key) const {
  if (slotCount_ == 0) return nullptr;
  const uint64_t h = hashKey(key);
  const size_t last = slotCount_ - 1;
  const Slot* const table = slots();
  for (size_t i = home(h);; i = (i + 1) & last) {
    const Slot& s = table[i];
    if (!s.hit.mask) return nullptr;
    if (s.hash == h && sameKey(s.key, key)) return &s.hit;
  }
}

inline bool SeenSet::contains(uint64_t hash) const {
  if (hash == 0) hash = 1;
  if (slotCount_ == 0) return false;
  const uint64_t* const table = slots();
  for (size_t i = home(hash);; i = (i + 1) & (slotCount_ - 1)) {
    if (table[i] == hash) return true;
    if (table[i] == 0) return false;
  }
}

// The coverage of the last few shapes drawn for the first time. A grid
// draws a shape again soon after: its mask is then taken from here
// instead of being rasterised again. A first sighting still waiting in
// the oval batch is known by its place there (`batched`).
struct Recent {
  Key key{};
  int w = 0, h = 0;
  bool valid = false;
  int64_t batched = -1;
  std::vector<uint8_t> a;
};

// The last kRecent first sightings, the oldest kept going first.
class RecentShapes {
 public:
  static constexpr size_t kRecent = 8;
  // Where a first sighting's coverage is kept, in place of the oldest.
  Recent& keep(const Key& key, int w, int h);
  // The first kept with this key and box, usable or still batched.
  Recent* find(const Key& key, int w, int h);
  void release();
  Recent* begin() { return shapes_.data(); }
  Recent* end() { return shapes_.data() + shapes_.size(); }

 private:
  std::array<Recent, kRecent> shapes_;
  size_t next_ = 0;
};

}  // namespace maskcache
