#include "platform/MaskCache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/KeptMemory.h"

namespace maskcache {

namespace {

// A cache asks whether the kept memory is within the budget each time it
// has grown this much, and starts afresh when less room is left than the
// step and the arena block it may take meanwhile.
constexpr size_t kBudgetStep = size_t(1) << 20;
constexpr size_t kBudgetMargin = kBudgetStep + HugeBlock::kSize;

// A record of keys seen starts with this many slots and doubles as it
// fills (to half its slots at most).
constexpr size_t kFirstSlots = 4096;

// Whether any of the eight bytes is 0.
inline bool hasZeroByte(uint64_t v) { return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0; }

// The runs of a w x h coverage, row by row, and the coverage of the
// partial ones packed run after run.
void findRunsIn(const uint8_t* a, int w, int h, std::vector<Run>& runs, std::vector<uint8_t>& packed,
                int64_t& pixels) {
  runs.clear();
  packed.clear();
  pixels = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &a[static_cast<size_t>(y) * w];
    int x = 0;
    while (x < w) {
      if (row[x] == 0) {
        // Skip empty stretches a word at a time.
        for (uint64_t word; x + 8 <= w; x += 8) {
          std::memcpy(&word, row + x, 8);
          if (word) break;
        }
        while (x < w && row[x] == 0) ++x;
        continue;
      }
      const bool full = row[x] == 255;
      const int start = x;
      // Eight pixels at a time while all are full, or all partly covered
      // (a blurred shadow is hardly anything else).
      for (uint64_t word; x + 8 <= w; x += 8) {
        std::memcpy(&word, row + x, 8);
        if (full ? word != ~uint64_t(0) : hasZeroByte(word) || hasZeroByte(~word)) break;
      }
      while (x < w && row[x] != 0 && (row[x] == 255) == full) ++x;
      pixels += x - start;
      if (full) {
        runs.push_back({y, start, x, Run::kFull});
      } else {
        runs.push_back({y, start, x, static_cast<uint32_t>(packed.size())});
        packed.insert(packed.end(), row + start, row + x);
      }
    }
  }
}

}  // namespace

void Mask::findRuns() {
  findRunsIn(a.data(), w, h, runs.own(), packed.own(), pixels);
  runs.sync();
  packed.sync();
}

const uint8_t* Mask::coverage(std::vector<uint8_t>& scratch) const {
  if (!a.empty() || w <= 0 || h <= 0) return a.data();
  scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (const Run& run : runs) {
    uint8_t* row = &scratch[static_cast<size_t>(run.y) * w];
    if (run.full())
      std::fill(row + run.x0, row + run.x1, uint8_t(255));
    else
      std::memcpy(row + run.x0, &packed[run.off], size_t(run.x1 - run.x0));
  }
  return scratch.data();
}

Mask& Cache::insert(const Key& key, const Mask& made) {
  if (2 * (count_ + 1) > slotCount_) grow();
  static thread_local std::vector<Run> runs;
  static thread_local std::vector<uint8_t> packed;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, runs, packed);
  int64_t pixels = made.pixels;
  const bool find = !made.dense && !made.waiting;
  if (find) findRunsIn(made.a.data(), made.w, made.h, runs, packed, pixels);
  // The mask and its runs side by side: a blend reads them one after the
  // other, from the same cache lines and page.
  const size_t runBytes = find ? runs.size() * sizeof(Run) : 0, packedBytes = find ? packed.size() : 0;
  static_assert(sizeof(Mask) % alignof(Run) == 0);
  uint8_t* at = static_cast<uint8_t*>(arena_.allocate(sizeof(Mask) + runBytes + packedBytes, alignof(Mask)));
  Mask* m = new (at) Mask;
  m->ox = made.ox;
  m->oy = made.oy;
  m->w = made.w;
  m->h = made.h;
  m->pixels = pixels;
  m->dense = made.dense;
  m->waiting = made.waiting;
  if (made.dense) m->a = made.a;
  if (find) {
    Run* r = reinterpret_cast<Run*>(at + sizeof(Mask));
    if (runBytes) std::memcpy(r, runs.data(), runBytes);
    uint8_t* p = at + sizeof(Mask) + runBytes;
    if (packedBytes) std::memcpy(p, packed.data(), packedBytes);
    m->runs.view(r, runs.size());
    m->packed.view(p, packed.size());
  }
  const uint64_t h = hashKey(key);
  const size_t last = slotCount_ - 1;
  size_t i = home(h);
  Slot* const table = slots();
  while (table[i].hit.mask) i = (i + 1) & last;
  table[i].hash = h;
  table[i].key = key;
  table[i].hit = Hit{m, m->ox, m->oy, m->pixels, m->w, m->h};
  ++count_;
  return *m;
}

void Cache::keepRuns(Mask& m) {
  static thread_local std::vector<Run> runs;
  static thread_local std::vector<uint8_t> packed;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, runs, packed);
  findRunsIn(m.a.data(), m.w, m.h, runs, packed, m.pixels);
  const size_t runBytes = runs.size() * sizeof(Run);
  uint8_t* at = static_cast<uint8_t*>(arena_.allocate(runBytes + packed.size(), alignof(Run)));
  if (runBytes) std::memcpy(at, runs.data(), runBytes);
  if (!packed.empty()) std::memcpy(at + runBytes, packed.data(), packed.size());
  m.runs.view(reinterpret_cast<const Run*>(at), runs.size());
  m.packed.view(at + runBytes, packed.size());
}

void Cache::grow() {
  const size_t n = slotCount_ ? slotCount_ * 2 : 1024;
  HugeBlock old(std::move(table_));
  const Slot* const from = reinterpret_cast<const Slot*>(old.data());
  const size_t oldCount = slotCount_;
  table_ = HugeBlock(n * sizeof(Slot));
  slotCount_ = n;
  Slot* const table = slots();
  for (size_t i = 0; i < n; ++i) new (&table[i]) Slot;
  shift_ = 64;
  for (size_t m = n; m > 1; m >>= 1) --shift_;
  const size_t last = n - 1;
  for (size_t j = 0; j < oldCount; ++j) {
    const Slot& s = from[j];
    if (!s.hit.mask) continue;
    size_t i = home(s.hash);
    while (table[i].hit.mask) i = (i + 1) & last;
    table[i] = s;  // the mask moves with its slot
  }
}

void Cache::clear() {
  // A dense mask's coverage is its own; every other mask's memory goes
  // with the arena.
  Slot* const table = slots();
  for (size_t i = 0; i < slotCount_; ++i)
    if (Mask* m = const_cast<Mask*>(table[i].hit.mask)) m->~Mask();
  table_ = HugeBlock();
  slotCount_ = 0;
  arena_.clear();
  count_ = 0;
  shift_ = 64;
  waitingSinceWhole = 0;
  putOff.release();
}

size_t Cache::bytes() const {
  size_t dense = 0;
  const Slot* const table = slots();
  for (size_t i = 0; i < slotCount_; ++i)
    if (const Mask* m = table[i].hit.mask; m && m->dense) dense += m->a.capacity();
  return table_.size() + arena_.reserved() + dense + putOff.bytes();
}

bool Cache::mustStartAfresh(size_t bytes) {
  if (bytes >= checkedAt && bytes - checkedAt < kBudgetStep) return overBudget;
  checkedAt = bytes;
  overBudget = !keptmemory::roomFor(kBudgetMargin);
  return overBudget;
}

bool SeenSet::insert(uint64_t hash) {
  if (hash == 0) hash = 1;
  if (2 * (count_ + 1) > slotCount_) {
    const HugeBlock old(std::move(table_));
    const size_t oldCount = slotCount_;
    slotCount_ = oldCount == 0 ? kFirstSlots : oldCount * 2;
    table_ = HugeBlock(slotCount_ * sizeof(uint64_t));
    count_ = 0;
    const uint64_t* const from = reinterpret_cast<const uint64_t*>(old.data());
    for (size_t i = 0; i < oldCount; ++i)
      if (from[i]) insert(from[i]);
  }
  uint64_t* const table = slots();
  for (size_t i = home(hash);; i = (i + 1) & (slotCount_ - 1)) {
    if (table[i] == hash) return false;
    if (table[i] == 0) {
      table[i] = hash;
      ++count_;
      return true;
    }
  }
}

void SeenSet::clear() {
  if (count_ != 0) std::memset(table_.data(), 0, slotCount_ * sizeof(uint64_t));
  count_ = 0;
}

void SeenSet::release() {
  table_ = HugeBlock();
  slotCount_ = 0;
  count_ = 0;
}

Recent& RecentShapes::keep(const Key& key, int w, int h) {
  Recent& kept = shapes_[next_++ % kRecent];
  kept.key = key;
  kept.w = w;
  kept.h = h;
  kept.valid = false;
  kept.batched = -1;
  return kept;
}

Recent* RecentShapes::find(const Key& key, int w, int h) {
  for (Recent& r : shapes_)
    if ((r.valid || r.batched >= 0) && r.w == w && r.h == h && sameKey(r.key, key)) return &r;
  return nullptr;
}

void RecentShapes::release() {
  for (Recent& r : shapes_) r = Recent();
  next_ = 0;
}

}  // namespace maskcache
