// The stretches of the picture's sides that cutting a polygon leaves: when
// the walk may leave them out, and what it then needs of them.
#include <bit>
#include <vector>

#include "platform/KeptMemory.h"
#include "platform/SampleGrid.h"
#include "platform/raster/ActiveEdge.h"
#include "platform/raster/RasterSettings.h"
#include "platform/raster/ScanConverter.h"

namespace {

using samplegrid::kSub;

}  // namespace

// A polygon that reaches past the picture's left or right side keeps a
// stretch of that side for each edge there, as Cairo cuts it: far-swinging
// strokes leave thousands, a fifth of the edges some webs step. The right
// side's change the winding of no pixel, and they are the list's last
// edges at every sample unless another edge rounds to the side's x; the
// left side's are its first, and change every pixel's winding alike. So
// the walk can leave them out: a winding still open after the last edge
// runs to the right side, each sub-row starts from the winding the left
// side's leave there, and the rows where they start or end inside are
// still sampled, as the walk with them samples them. Only for a polygon
// that closes (every sub-row's windings add up to nothing): the winding of
// an open one stays open. Finding that out looks at each of the polygon's
// sub-rows, so a few short stretches (a stroke's end past a side) stay in
// the walk, which steps them for less.
ScanConverter::SidesLeft ScanConverter::sidesToLeave() const {
  SidesLeft left;
  left.right = besideRight_ != 0 && !reachesRight_;
  left.left = besideLeft_ != 0 && !reachesLeft_;
  const SideStretches mode = scan::settings.sideStretches.load(std::memory_order_relaxed);
  if (!(left.right || left.left) || mode == SideStretches::Walked) return {};
  if (mode == SideStretches::LeftOutWhereWorth && besideWork_ < endSub_ - firstSub_) return {};
  // Every sub-row's windings must add up to nothing; with both sides left
  // out, a sub-row that only the sides' stretches cross would find no edge
  // to walk, though the left side's winding covers it: then the left
  // side's stay. Only the sub-rows the edges reach can change either.
  const int64_t lo = firstSub_, hi = endSub_;
  left.firstSub = lo;
  left.endSub = hi;
  const bool both = left.left && left.right;
  // A change at each edge's first sub-row and one past its last: to the
  // winding, to the left side's winding, to the count of other edges.
  struct Change {
    int32_t winding = 0, side = 0, others = 0;  // an edge's index fits 32 bits, so do these
    Change operator-() const { return {-winding, -side, -others}; }
    Change& operator+=(const Change& c) {
      winding += c.winding;
      side += c.side;
      others += c.others;
      return *this;
    }
  };
  const auto changeOf = [&](const Edge& e) {
    Change c{e.dir, 0, 0};
    if (both && besideLeft(e))
      c.side = e.dir;
    else if (both && !besideRight(e))
      c.others = 1;
    return c;
  };
  bool closes = true;
  Change now;
  // After all the changes of one sub-row.
  const auto look = [&] {
    closes &= now.winding == 0;
    if (both && now.side != 0 && now.others == 0) left.left = false;
  };
  static thread_local std::vector<uint64_t> keys;
  static thread_local std::vector<Change> change;
  static thread_local std::vector<int32_t> winding;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, keys, change, winding);
  // A few edges reaching down much of the picture (a wide stroke past a
  // side) are sorted by sub-row; more are counted into one, which streams
  // through the sub-rows where a sort would stall on branches it can't
  // foresee, from a few hundred edges on the slower. The sort takes plain
  // keys: the sub-row from the edges' first above the edge's index and
  // whether it starts or ends there.
  const int64_t events = 2 * int64_t(edges_.size());
  if (events * int64_t(std::bit_width(uint64_t(events))) * 4 < hi - lo) {
    const size_t n = edges_.size();
    change.resize(n);
    keys.clear();
    for (size_t i = 0; i < n; ++i) {
      const Edge& e = edges_[i];
      change[i] = changeOf(e);
      keys.push_back(uint64_t(e.ytop - lo) << 32 | i << 1);
      keys.push_back(uint64_t(e.ytop + e.height - lo) << 32 | i << 1 | 1);
    }
    std::sort(keys.begin(), keys.end());
    for (size_t k = 0; k < keys.size();) {
      const uint64_t y = keys[k] >> 32;
      for (; k < keys.size() && keys[k] >> 32 == y; ++k) {
        const Change& c = change[(keys[k] & 0xFFFFFFFFu) >> 1];
        now += keys[k] & 1 ? -c : c;
      }
      look();
    }
  } else if (!both) {
    // The windings add up to nothing at every sub-row if their changes do.
    winding.assign(size_t(hi - lo + 1), 0);
    for (const Edge& e : edges_) {
      winding[size_t(e.ytop - lo)] += e.dir;
      winding[size_t(e.ytop + e.height - lo)] -= e.dir;
    }
    int32_t any = 0;
    for (const int32_t w : winding) any |= w;
    closes = any == 0;
  } else {
    change.assign(size_t(hi - lo + 1), Change{});
    for (const Edge& e : edges_) {
      const Change c = changeOf(e);
      change[size_t(e.ytop - lo)] += c;
      change[size_t(e.ytop + e.height - lo)] += -c;
    }
    // Without branches: where the left side's winding is alone comes and
    // goes too often to be foreseen.
    int32_t any = 0, alone = 0;
    for (const Change& c : change) {
      now += c;
      any |= now.winding;
      alone |= int32_t(now.side != 0) & int32_t(now.others == 0);
    }
    closes = any == 0;
    if (alone != 0) left.left = false;
  }
  if (!closes) return {};
  scan::settings.sidesLeftOut.fetch_add(1, std::memory_order_relaxed);
  return left;
}

// What the walk without the sides' stretches needs of them: the rows it
// must still sample because of them, where one starts or ends inside a
// row, and where another edge, ending with a row, would be past the side
// at the next row's first sample with them running (the walk with them
// finds it fallen behind them, or them behind it, and samples the row);
// and, for the left side, the winding they leave at every sub-row.
void ScanConverter::markSides(SidesLeft sides, std::vector<uint8_t>& sampled, std::vector<int32_t>& leftWinding) const {
  static thread_local std::vector<int32_t> right, left;  // per row: stretches running at its first sub-row
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, right, left);
  right.assign(sampled.size() + 1, 0);
  left.assign(sampled.size() + 1, 0);
  if (sides.left) leftWinding.assign(size_t(height_ * kSub + 1), 0);
  for (const Edge& e : edges_) {
    if (!leftOut(e, sides)) continue;
    const int64_t end = e.ytop + e.height;
    if (e.ytop % kSub) sampled[size_t(e.ytop / kSub)] = 1;
    if (end % kSub) sampled[size_t(end / kSub)] = 1;
    std::vector<int32_t>& running = besideRight(e) ? right : left;
    const int64_t first = (e.ytop + kSub - 1) / kSub, last = (end - 1) / kSub;
    if (first <= last) {
      ++running[size_t(first)];
      --running[size_t(last + 1)];
    }
    if (!besideRight(e)) {
      leftWinding[size_t(e.ytop)] += e.dir;
      leftWinding[size_t(end)] -= e.dir;
    }
  }
  for (size_t r = 1; r < right.size(); ++r) {
    right[r] += right[r - 1];
    left[r] += left[r - 1];
  }
  for (const int64_t r : passesRightAt_)
    if (size_t(r) < sampled.size() && right[size_t(r)] > 0) sampled[size_t(r)] = 1;
  for (const int64_t r : passesLeftAt_)
    if (size_t(r) < sampled.size() && left[size_t(r)] > 0) sampled[size_t(r)] = 1;
  // Nothing changes it outside the edges' sub-rows, and it is back to
  // zero after them (the polygon closes).
  if (sides.left)
    for (int64_t s = sides.firstSub + 1; s <= sides.endSub; ++s) leftWinding[size_t(s)] += leftWinding[size_t(s - 1)];
}
