#include "platform/raster/BandRaster.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include <emmintrin.h>

#include "platform/SampleGrid.h"
#include "platform/raster/CellRow.h"
#include "platform/raster/Lanes.h"
#include "platform/raster/ListMergeSort.h"
#include "platform/raster/RasterSettings.h"

namespace scan {

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;

// One band's walk (see BandRaster). Each thread has its own; the cells
// stay cleared between rows and between polygons.
class BandWalk {
 public:
  using Sides = BandRaster::Sides;
  int64_t run(const Edge* edges, size_t edgeCount, const std::vector<Active>& carried,
              std::vector<std::pair<int32_t, int32_t>>& doubtful, const std::vector<int32_t>& fresh, int64_t row0,
              int64_t row1, int64_t width, Sides sides, ScanConverter::RowFn row, void* ctx);

 private:
  void fullStep(Active& e) const {
    QuoRem x = e.x();
    edgestep::step(x, edges_[e.id].dxdyFull, e.dy);
    e.setX(x);
  }
  // x at the first sample of the next row.
  int64_t endOfRow(const Active& e) const {
    QuoRem x = e.x();
    edgestep::step(x, edges_[e.id].dxdyFull, e.dy);
    return edgestep::rounded(x, e.dy);
  }
  // Whether every running edge lasts the whole of the row from sub-row s.
  bool wholeRowPossible(int64_t s) const {
    if (laned_) {
      const int32_t* last = lanes_.lane(Lanes::kLast) + lanes_.first;
      for (size_t i = 0; i < lanes_.n; ++i)
        if (last[i] < s + kSub - 1) return false;
      return true;
    }
    for (const Active& e : active_)
      if (e.heightLeft < kSub) return false;
    return true;
  }
  bool stillTied(std::vector<std::pair<int32_t, int32_t>>& doubtful, int64_t s);
  void renderEdge(Active& e, int sign);
  size_t closingEdge(size_t from, int64_t winding, bool& finished);
  void sortBatch();
  void mergeNew();
  void sortActive();
  void insertionSort();
  void subRow();
  void toLanes();
  void fromLanes();
  void mergeNewLaned();
  void lanedSubRow();
  void handOver(int64_t s);
  size_t findLane(int32_t x, int32_t code, size_t near) const;
  size_t laneNear(int32_t x, int32_t code) const;
  void restoreHandOvers();
  bool keepHandOvers();
  void dropHandOvers();

  // The row walk's questions (cellrow::walkRows).
  template <class Walker>
  friend int64_t cellrow::walkRows(Walker&, size_t, int64_t, int64_t);
  int64_t firstSub(size_t i) const { return edges_[(*fresh_)[i]].ytop; }
  void start(size_t from, size_t to, int64_t sub) {
    sub_ = sub;  // where the running edges stand too, even after an idle stretch
    freshAt_ = to;
    batch_.clear();
    for (size_t i = from; i < to; ++i) batch_.push_back(activeAt(edges_[(*fresh_)[i]], (*fresh_)[i], sub));
    if (laned_)
      mergeNewLaned();
    else
      mergeNew();
  }
  bool idle() const { return laned_ ? lanes_.n == 0 : active_.empty(); }
  // A row whose coverage could depend on a guessed order. Only a row that
  // may be worked whole can: the pairs are looked at (and those that no
  // longer share an x dropped) there alone.
  bool stopsAt(int64_t y, bool startsAtTop) {
    if (doubtful_->empty() || !startsAtTop) return false;
    return wholeRowPossible(y * kSub) && !sampledBeside(y) && stillTied(*doubtful_, y * kSub);
  }
  bool sampledBeside(int64_t y) const {
    return sides_.sampled && size_t(y) < sides_.sampled->size() && (*sides_.sampled)[size_t(y)];
  }
  // The winding the left side's stretches left out leave at sub-row s.
  int64_t leftWinding(int64_t s) const { return sides_.leftWinding ? sides_.leftWinding[s] : 0; }
  bool canDoFullRow(int64_t y) const;
  void fullRow();
  // Any number of edges: the winding is followed along the list at every
  // sub-row.
  int sampleSubRows(int k) {
    if (!laned_ && active_.size() >= lanedFrom()) toLanes();
    if (laned_) {
      for (int j = 0; j < k; ++j, ++sub_) {
        // The last sub-row before new edges start: those that go on from
        // an edge ending in it take over its lane first.
        if (j == k - 1) handOver(sub_ + 1);
        lanedSubRow();
      }
    } else {
      for (int j = 0; j < k; ++j, ++sub_) subRow();
    }
    return k;
  }
  void beginRow(int64_t y) {
    sub_ = y * kSub;
    cells_.beginRow();
  }
  // Summed ends are settled, and crowded words of cells finished, by the
  // walk's kernels where it has them.
  void finishRow(int64_t y) {
    const auto emit = [&](int64_t x0, int64_t x1, const uint8_t* cov) { row_(ctx_, y, x0, x1, cov); };
    const LaneWalk& walk = laneWalk();
    cells_.finishSparse(emit, walk.finishWord, walk.settle);
  }

  const Edge* edges_ = nullptr;
  size_t edgeCount_ = 0;
  const std::vector<int32_t>* fresh_ = nullptr;
  size_t freshAt_ = 0;   // the fresh edges before it are running or done
  int64_t endSub_ = 0;   // the first sub-row below the walk's rows
  // New edges that took the lane of the edge they go on from (see
  // handOver): the edge and its lane's value, its x at its first sub-row,
  // and the step its lane gets back once there.
  struct HandOver {
    int32_t id, code, cell, drem, dquo;
    size_t at;  // its lane when handed over, then once found again
  };
  std::vector<HandOver> handOvers_;
  size_t handOversKept_ = 0, handOversFailed_ = 0, handOversPaused_ = 0;  // in this run
  std::vector<std::pair<int32_t, int32_t>>* doubtful_ = nullptr;
  ScanConverter::RowFn row_ = nullptr;
  void* ctx_ = nullptr;
  Sides sides_;
  int64_t sub_ = 0;  // the sub-row being sampled
  std::vector<Active> active_, batch_, sorted_;
  std::vector<cellrow::SpanEnd> ends_;  // one sub-row's
  std::vector<int32_t> link_, tied_;
  // While rows with many edges are sampled they are kept in lanes_, not in
  // active_, until a row is worked whole or a guessed order is looked at.
  bool laned_ = false;
  Lanes lanes_;
  std::vector<size_t> at_;
  // Cells of the current row for x from -1 (everything left of the
  // picture) to the picture's width.
  cellrow::CellRow<-1, true> cells_;
};


int64_t BandWalk::run(const Edge* edges, size_t edgeCount, const std::vector<Active>& carried,
                      std::vector<std::pair<int32_t, int32_t>>& doubtful, const std::vector<int32_t>& fresh,
                      int64_t row0, int64_t row1, int64_t width, Sides sides, ScanConverter::RowFn row, void* ctx) {
  edges_ = edges;
  edgeCount_ = edgeCount;
  sides_ = sides;
  fresh_ = &fresh;
  freshAt_ = 0;
  endSub_ = row1 * kSub;
  handOvers_.clear();
  handOversKept_ = handOversFailed_ = handOversPaused_ = 0;
  doubtful_ = &doubtful;
  row_ = row;
  ctx_ = ctx;
  cells_.setWidth(width);
  laned_ = false;
  active_.assign(carried.begin(), carried.end());
  int64_t y = row0;
  if (active_.empty()) {
    if (fresh.empty()) return -1;
    y = edges[fresh[0]].ytop / kSub;
  }
  return cellrow::walkRows(*this, fresh.size(), y, row1);
}

// At sample s, where a whole row may be worked: drops the doubtful pairs
// that no longer share an x (once two edges lie apart at a sample, every
// step after orders them alike whatever their order before; a pair that
// parted and met again between two looks stays, which costs at most a band
// worked again), and true if the order of a pair that still shares an x
// could decide the row. Worked whole, a row takes each span's area from
// its edges' exact x at the row's top and bottom, so two edges at one x at
// its start (rounded to a 1/256) close a span alike only if they run as
// one line; any other pair's order can move an area by a level, whether or
// not they lie apart at the row's end.
bool BandWalk::stillTied(std::vector<std::pair<int32_t, int32_t>>& doubtful, int64_t s) {
  size_t k = 0;
  bool matters = false;  // a pair sharing an x now whose order could change the row
  tied_.clear();
  for (const auto& [a, b] : doubtful) {
    const Edge &ea = edges_[size_t(a)], &eb = edges_[size_t(b)];
    if (s >= ea.ytop + ea.height || s >= eb.ytop + eb.height) continue;
    const Active xa = activeAt(ea, a, s), xb = activeAt(eb, b, s);
    if (xa.cell == xb.cell) {
      doubtful[k++] = {a, b};
      tied_.push_back(a);
      tied_.push_back(b);
      matters |= !sameLine(xa, xb);
    }
  }
  doubtful.resize(k);
  if (!matters) return false;
  if (laned_) fromLanes();
  std::sort(tied_.begin(), tied_.end());
  // Some pair's order could change the row, unless it can't be whole in
  // any order (sampled, edges at one x give the same span ends either way
  // round). The edges at one x at the row's start form a run of
  // the list, and runs keep their order: the row is whole in no order if a
  // run's greatest x at the end passes the next run's least, or a run of
  // known order falls along the list.
  int64_t prevMax = INT64_MIN;
  const size_t n = active_.size();
  for (size_t i = 0; i < n;) {
    size_t j = i;
    bool doubtfulRun = false, falls = false;
    int64_t lo = INT64_MAX, hi = INT64_MIN, prevEnd = INT64_MIN;
    for (; j < n && active_[j].cell == active_[i].cell; ++j) {
      const int64_t end = endOfRow(active_[j]);
      falls |= end < prevEnd;
      prevEnd = end;
      lo = std::min(lo, end);
      hi = std::max(hi, end);
      doubtfulRun |= std::binary_search(tied_.begin(), tied_.end(), active_[j].id);
    }
    if (lo < prevMax || (falls && !doubtfulRun)) return false;
    prevMax = hi;
    i = j;
  }
  return true;
}

// The new edges (batch_), in the order they were added, sorted into
// sorted_ as Cairo sorts them, ties included.
void BandWalk::sortBatch() {
  const size_t k = batch_.size();
  link_.resize(k);
  for (size_t i = 0; i < k; ++i) link_[i] = i + 1 < k ? int32_t(i + 1) : -1;
  listsort::IndexLinked<Active> list{link_.data(), batch_.data()};
  const int32_t head = listsort::sort(list, int32_t(0));
  sorted_.clear();
  for (int32_t i = head; i >= 0; i = link_[size_t(i)]) sorted_.push_back(batch_[size_t(i)]);
  // Stretches of the sides are sorted with the rest, which places the
  // others among themselves as Cairo's sort does (it is not stable), and
  // then left out: the right side's come last, the left side's first.
  const auto at = [&](const Active& a) { return uprightAt(a.dy, a.xQuo); };
  if (sides_.right) {
    const int64_t side = cells_.width() * kGridX;
    while (!sorted_.empty() && at(sorted_.back()) >= side) sorted_.pop_back();
  }
  if (sides_.leftWinding) {
    size_t k = 0;
    while (k < sorted_.size() && at(sorted_[k]) <= 0) ++k;
    sorted_.erase(sorted_.begin(), sorted_.begin() + std::ptrdiff_t(k));
  }
}

// New edges (batch_), in the order they were added, are sorted and merged
// into the active ones as Cairo does it, ties included. Where each new edge
// lands follows from listsort::merge's rule (the list taken from last wins
// ties) by a binary search; then the active edges move once, from the back.
void BandWalk::mergeNew() {
  if (batch_.empty()) return;
  sortBatch();
  const size_t k = sorted_.size();
  const size_t n = active_.size();
  at_.resize(k);
  size_t p = 0;
  bool afterNew = false;  // the last edge placed was a new one
  for (size_t j = 0; j < k; ++j) {
    const int64_t c = sorted_[j].cell;
    if (!(afterNew && (p == n || c <= active_[p].cell)))
      p = size_t(std::upper_bound(active_.begin() + std::ptrdiff_t(p), active_.end(), c,
                                  [](int64_t v, const Active& e) { return v < e.cell; }) -
                 active_.begin());
    at_[j] = p;
    afterNew = true;
  }
  active_.resize(n + k);
  size_t src = n, dst = n + k;
  for (size_t j = k; j-- > 0;) {
    const size_t q = at_[j];
    std::move_backward(active_.begin() + std::ptrdiff_t(q), active_.begin() + std::ptrdiff_t(src),
                       active_.begin() + std::ptrdiff_t(dst));
    dst -= src - q;
    src = q;
    active_[--dst] = sorted_[j];
  }
}

// A whole row can be worked out at once when no edge ends inside it and no
// two edges change order by its end.
bool BandWalk::canDoFullRow(int64_t y) const {
  if (!wholeRowPossible(y * kSub) || sampledBeside(y)) return false;
  if (laned_) {
    const Lanes& l = lanes_;
    const int32_t *edge = l.lane(Lanes::kEdge) + l.first, *cells = l.lane(Lanes::kCell) + l.first,
                  *rems = l.lane(Lanes::kRem) + l.first, *dys = l.lane(Lanes::kDy) + l.first;
    int64_t prev = INT64_MIN;
    for (size_t i = 0; i < l.n; ++i) {
      const Edge& e = edges_[laneId(edge[i])];
      int32_t quo, rem;
      edgestep::fromRounded(cells[i], rems[i], dys[i], quo, rem);
      QuoRem x{quo, int64_t(rem) * kLaneScale};
      edgestep::step(x, e.dxdyFull, e.dy);
      const int64_t cell = edgestep::rounded(x, e.dy);
      if (cell < prev) return false;
      prev = cell;
    }
    return true;
  }
  int64_t prev = INT64_MIN;
  for (const Active& e : active_) {
    const int64_t cell = endOfRow(e);
    if (cell < prev) return false;
    prev = cell;
  }
  return true;
}

// One sub-row: the runs where the winding is not zero, then every edge one
// sub-row down, put back in x order as it goes: an edge that stepped left
// of the ones before it moves back past them at once (an insertion sort
// done along the walk), rather than in a second pass over the whole list.
// Only rows of fewer edges than fill the lanes come here: with so few the
// test of the winding is well predicted, and a span is written where it
// closes, not gathered from an end written for every edge.
void BandWalk::subRow() {
  int winding = int(leftWinding(sub_));
  const size_t n = active_.size();
  Active* a = active_.data();
  int64_t prevCell = INT64_MIN;  // the greatest x so far
  size_t kept = 0;  // finished edges leave the list as it is walked
  constexpr int64_t kNone = INT64_MIN;
  int64_t xstart = winding != 0 ? 0 : kNone;  // the left side's stretches, left out, open a span at x = 0
  for (size_t i = 0; i < n; ++i) {
    const Active& e = a[i];
    winding += e.dir;
    if (winding == 0) {
      // A span that meets the next one end to start goes on through it.
      const int64_t nextCell = i + 1 < n ? a[i + 1].cell : INT64_MAX;
      if (nextCell != e.cell) {
        cells_.span(xstart, e.cell);
        xstart = kNone;
      }
    } else if (xstart == kNone) {
      xstart = e.cell;
    }
    if (e.heightLeft == 1) continue;
    // The stepped edge is written as three whole 16-byte parts, as the
    // next sub-row and a move along the list read it: a part read back
    // that was written field by field waits for the stores to drain.
    // Without branches: a mispredicted branch per edge and sub-row would
    // cost more than the arithmetic.
    const __m128i* src = reinterpret_cast<const __m128i*>(&e);
    int64_t quo = e.xQuo, rem = e.xRem;
    edgestep::step<int64_t>(quo, rem, e.dxdyQuo, e.dxdyRem, e.dy);
    const int64_t cell = edgestep::rounded(quo, rem, e.dy);
    const __m128i part0 = _mm_set_epi64x(e.dxdyRem, rem);
    const __m128i part1 = _mm_set_epi64x(int64_t((uint64_t(uint32_t(quo)) << 32) | uint32_t(cell)), e.dy);
    const __m128i part2 = _mm_sub_epi32(_mm_load_si128(src + 2), _mm_set_epi32(0, 0, 1, 0));
    __m128i* dst = reinterpret_cast<__m128i*>(a);
    if (cell >= prevCell) {
      prevCell = cell;
      _mm_store_si128(dst + 3 * kept, part0);
      _mm_store_si128(dst + 3 * kept + 1, part1);
      _mm_store_si128(dst + 3 * kept + 2, part2);
    } else {
      // Edges at one x keep the order they had.
      size_t j = kept;
      do {
        const __m128i m0 = _mm_load_si128(dst + 3 * (j - 1)), m1 = _mm_load_si128(dst + 3 * (j - 1) + 1),
                      m2 = _mm_load_si128(dst + 3 * (j - 1) + 2);
        _mm_store_si128(dst + 3 * j, m0);
        _mm_store_si128(dst + 3 * j + 1, m1);
        _mm_store_si128(dst + 3 * j + 2, m2);
        --j;
      } while (j > 0 && a[j - 1].cell > cell);
      _mm_store_si128(dst + 3 * j, part0);
      _mm_store_si128(dst + 3 * j + 1, part1);
      _mm_store_si128(dst + 3 * j + 2, part2);
    }
    ++kept;
  }
  // A span still open at the row's right side (xstart set) covers nothing,
  // unless the edges that close it there were left out.
  if (xstart != kNone && sides_.right) cells_.span(xstart, cells_.width() * kGridX);
  active_.resize(kept);
}

// The running edges into lanes, and back.
void BandWalk::toLanes() {
  const size_t n = active_.size();
  if (!std::all_of(active_.begin(), active_.end(), fitsLanes)) return;
  lanes_.first = roomBefore(n);
  lanes_.reserve(n);
  for (size_t i = 0; i < n; ++i) lanes_.set(i, active_[i], sub_);
  lanes_.n = n;
  lanes_.sortNext = false;
  laned_ = true;
}

void BandWalk::fromLanes() {
  active_.resize(lanes_.n);
  for (size_t i = 0; i < lanes_.n; ++i) active_[i] = lanes_.get(i, edges_, sub_);
  laned_ = false;
}

// An edge of an outline that ends at sub-row s - 1 and the next one that
// goes on from it at s: in lanes, the first leaving closes up every lane
// after it in that sub-row's walk, and the second's merge opens them again.
// Instead the new edge takes over the ending edge's lane before the walk
// of s - 1: that sub-row still reads the old edge's x (and winding step,
// which both share), and its step lands on the new edge's x at s, where
// the lane gets the new edge's own step back (restoreHandOvers). The
// lanes are put in order after that walk as they would be without the
// old edge, so the new edge ends up where the merge would have put it
// unless its x is shared (keepHandOvers).
void BandWalk::handOver(int64_t s) {
  const std::vector<int32_t>& fresh = *fresh_;
  // A polygon whose new edges often share their x, or whose outlines are
  // not added in order, loses more on the hand-overs that fail than it
  // saves on the rest: its walk stops trying for the next 1,024 sub-rows
  // where edges start, then counts afresh (Official Seal's webs fail most
  // in their first rows).
  if (s >= endSub_) return;
  if (4 * handOversFailed_ > handOversKept_ + 16) {
    if (++handOversPaused_ < 1024) return;
    handOversPaused_ = handOversKept_ = handOversFailed_ = 0;
  }
  const size_t n = lanes_.n;
  const int32_t* const cell = lanes_.lane(Lanes::kCell) + lanes_.first;
  for (size_t i = freshAt_; i < fresh.size() && edges_[size_t(fresh[i])].ytop == s; ++i) {
    const int32_t id = fresh[i];
    const Edge& e = edges_[size_t(id)];
    // An outline's edges are added one after another along it, so the
    // edge it goes on from is the one added just before or just after it.
    if (e.dy == kUpright) continue;
    const auto goesOnFrom = [&](int64_t j) {
      if (j < 0 || size_t(j) >= edgeCount_) return false;
      const Edge& above = edges_[size_t(j)];
      return above.dir == e.dir && above.ytop + above.height == s && above.dy != kUpright;
    };
    const int64_t from = goesOnFrom(int64_t(id) - 1) ? int64_t(id) - 1 : int64_t(id) + 1;
    if (!goesOnFrom(from)) continue;
    const Active next = activeAt(e, id, s);
    if (!fitsLanes(next)) continue;
    // The edge above ends where this one starts: its lane lies near this
    // one's place.
    const int32_t code = laneCode(int32_t(from), e.dir);
    const size_t q = laneNear(next.cell, code);
    if (q == n) {
      ++handOversFailed_;
      continue;
    }
    const int32_t x = cell[q];
    lanes_.set(q, next, s);
    const size_t at = lanes_.first + q;
    HandOver h{id, laneCode(id, e.dir), lanes_.lane(Lanes::kCell)[at], lanes_.lane(Lanes::kDrem)[at],
               lanes_.lane(Lanes::kDquo)[at], q};
    lanes_.lane(Lanes::kCell)[at] = x;
    lanes_.lane(Lanes::kDrem)[at] = 0;
    lanes_.lane(Lanes::kDquo)[at] = h.cell - x;
    handOvers_.push_back(h);
  }
}

// The lane within a few places of where x would go that holds the edge
// coded `code`, else n.
size_t BandWalk::laneNear(int32_t x, int32_t code) const {
  constexpr size_t kReach = 8;
  const size_t n = lanes_.n;
  const int32_t* const cell = lanes_.lane(Lanes::kCell) + lanes_.first;
  const int32_t* const edge = lanes_.lane(Lanes::kEdge) + lanes_.first;
  const size_t q = placeAbove(cell, 0, n, x);
  // Outwards from there, the nearest places first.
  for (size_t d = 0; d < kReach; ++d) {
    if (q > d && edge[q - 1 - d] == code) return q - 1 - d;
    if (q + d < n && edge[q + d] == code) return q + d;
  }
  return n;
}

// The lane holding the edge coded `code`, looked for at x first, near
// lane `near`, else n.
size_t BandWalk::findLane(int32_t x, int32_t code, size_t near) const {
  const size_t n = lanes_.n;
  const int32_t* const cell = lanes_.lane(Lanes::kCell) + lanes_.first;
  const int32_t* const edge = lanes_.lane(Lanes::kEdge) + lanes_.first;
  size_t q = placeAboveNear(cell, n, int64_t(x) - 1, near);
  while (q < n && cell[q] == x && edge[q] != code) ++q;
  if (q < n && cell[q] == x) return q;
  return size_t(std::find(edge, edge + n, code) - edge);
}

// The handed-over lanes found again at their new edge's first sub-row,
// each with the new edge's own step.
void BandWalk::restoreHandOvers() {
  for (HandOver& h : handOvers_) {
    // The walk since moved it back by the edges that left before it, and
    // a few places either way by falls.
    h.at = findLane(h.cell, h.code, h.at);
    if (h.at == lanes_.n) continue;
    const size_t at = lanes_.first + h.at;
    lanes_.lane(Lanes::kDrem)[at] = h.drem;
    lanes_.lane(Lanes::kDquo)[at] = h.dquo;
  }
}

// Whether every handed-over edge stands where the merge would place it,
// the rest of the list and of the new edges in the same order too: so it
// is when its x is shared with no running edge and no new one, and the new
// edge sorted after it does not share its x with the running edge after
// it (the merge puts a new edge that follows a new one before a running
// edge at its x). Then they leave the sorted new edges.
bool BandWalk::keepHandOvers() {
  const size_t n = lanes_.n;
  const int32_t* const cell = lanes_.lane(Lanes::kCell) + lanes_.first;
  const size_t k = sorted_.size();
  const auto handed = [&](int32_t id) {
    return std::any_of(handOvers_.begin(), handOvers_.end(), [id](const HandOver& h) { return h.id == id; });
  };
  for (const HandOver& h : handOvers_) {
    const size_t q = h.at;
    if (q == n) return false;
    if ((q > 0 && cell[q - 1] >= h.cell) || (q + 1 < n && cell[q + 1] <= h.cell)) return false;
    size_t j = 0;
    while (j < k && sorted_[j].id != h.id) ++j;
    if (j == k) return false;
    if ((j > 0 && sorted_[j - 1].cell == h.cell) || (j + 1 < k && sorted_[j + 1].cell == h.cell)) return false;
    if (j + 1 < k && q + 1 < n && !handed(sorted_[j + 1].id) && sorted_[j + 1].cell == cell[q + 1]) return false;
  }
  std::erase_if(sorted_, [&](const Active& a) { return handed(a.id); });
  return true;
}

// The handed-over edges out of the lanes again, to be merged as the others:
// each lane closes up from the shorter side.
void BandWalk::dropHandOvers() {
  std::sort(handOvers_.begin(), handOvers_.end(), [](const HandOver& a, const HandOver& b) { return a.at > b.at; });
  for (const HandOver& h : handOvers_) {
    const size_t n = lanes_.n, q = h.at;
    if (q >= n) continue;
    const size_t first = lanes_.first;
    if (q < n / 2) {
      lanes_.each([&](int32_t* v) { std::memmove(v + first + 1, v + first, q * sizeof(int32_t)); });
      ++lanes_.first;
    } else {
      lanes_.each([&](int32_t* v) { std::memmove(v + first + q, v + first + q + 1, (n - q - 1) * sizeof(int32_t)); });
    }
    lanes_.n = n - 1;
  }
  handOvers_.clear();
}

// mergeNew for edges in lanes: the same places. The edges before the
// first few new ones move towards the room before the list and the rest
// towards its end, split where the fewest move.
void BandWalk::mergeNewLaned() {
  if (batch_.empty()) return;
  restoreHandOvers();
  if (!std::all_of(batch_.begin(), batch_.end(), fitsLanes)) {
    dropHandOvers();
    fromLanes();
    mergeNew();
    return;
  }
  sortBatch();
  if (!handOvers_.empty()) {
    if (keepHandOvers()) {
      handOversKept_ += handOvers_.size();
    } else {
      handOversFailed_ += handOvers_.size();
      dropHandOvers();
    }
  }
  handOvers_.clear();
  const size_t k = sorted_.size();
  if (k == 0) return;  // all of them stretches of the sides, left out
  const size_t n = lanes_.n;
  if (lanes_.first < k) lanes_.makeRoom(roomBefore(n + k) + k, n);
  const int32_t* cell = lanes_.lane(Lanes::kCell) + lanes_.first;
  at_.resize(k);
  size_t p = 0;
  bool afterNew = false;
  for (size_t j = 0; j < k; ++j) {
    const int64_t c = sorted_[j].cell;
    if (!(afterNew && (p == n || c <= cell[p]))) p = placeAbove(cell, p, n, c);
    at_[j] = p;
    afterNew = true;
  }
  // New edges 0..front-1 move the edges before them back; those after
  // them, the rest forth.
  size_t front = 0;
  for (size_t m = 1, least = n - at_[0]; m <= k; ++m) {
    const size_t moved = at_[m - 1] + (m < k ? n - at_[m] : 0);
    if (moved < least) least = moved, front = m;
  }
  lanes_.reserve(n + k);
  const size_t first = lanes_.first;
  lanes_.each([&](int32_t* v) {
    int32_t* const lane = v + first;
    for (size_t j = 0, from = 0; j < front; from = at_[j], ++j)
      std::memmove(lane + from + j - front, lane + from, (at_[j] - from) * sizeof(int32_t));
    size_t src = n, dst = n + k - front;
    for (size_t j = k; j-- > front;) {
      const size_t q = at_[j];
      std::memmove(lane + dst - (src - q), lane + q, (src - q) * sizeof(int32_t));
      dst -= src - q + 1;
      src = q;
    }
  });
  lanes_.first -= front;
  for (size_t j = 0; j < k; ++j) lanes_.set(at_[j] + j, sorted_[j], sub_);
  lanes_.n = n + k;
}

// subRow for edges in lanes: the winding walked along the list for the
// spans, then every edge stepped, and the list put back in x order if a
// step broke it.
void BandWalk::lanedSubRow() {
  const size_t n = lanes_.n;
  if (ends_.size() < n + 17) ends_.resize(n + 17);  // up to sixteen past the last, and the left side's
  cellrow::SpanEnd* ends = ends_.data();
  // The left side's stretches, left out, open a span at x = 0: its end is
  // written either way, and counted only where their winding is not zero.
  const int64_t start = leftWinding(sub_);
  const size_t lead = start != 0;
  ends[0] = cellrow::SpanEnd::at(0, 1);
  int64_t winding;
  size_t count;
  const LaneWalk& walk = laneWalk();
  lanes_.n = walk.sample(laneSet(lanes_, sub_), ends + lead, count, winding, start);
  count += lead;
  if (winding != 0 && !sides_.right) {
    --count;
    while (count >= 2 && ends[count - 1].x() == ends[count].x()) count -= 2;
  }
  cells_.spanEnds(ends, count, walk.sumApart);
}

// Drops finished edges and restores the order of x.
void BandWalk::sortActive() {
  size_t k = 0;
  const size_t n = active_.size();
  Active* a = active_.data();
  for (size_t i = 0; i < n; ++i)
    if (a[i].heightLeft != 0) {
      if (k != i) a[k] = a[i];
      ++k;
    }
  active_.resize(k);
  insertionSort();
}

// Restores the order of x after a step; edges at one x keep the order they
// had.
void BandWalk::insertionSort() {
  Active* a = active_.data();
  const size_t k = active_.size();
  for (size_t i = 1; i < k; ++i) {
    if (a[i - 1].cell <= a[i].cell) continue;
    const Active e = a[i];
    size_t j = i;
    while (j > 0 && a[j - 1].cell > e.cell) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = e;
  }
}

void BandWalk::fullRow() {
  if (laned_) fromLanes();
  const size_t n = active_.size();
  Active* a = active_.data();
  size_t left = 0;
  bool finished = false;
  if (const int64_t start = leftWinding(sub_); start != 0) {
    // The left side's stretches, left out, open a span at x = 0, closed by
    // the first edge that brings the winding back to zero.
    cells_.edgeArea(QuoRem{0, 0}, QuoRem{0, 0}, 1, +1, [](int64_t) { return QuoRem{0, 0}; });
    const size_t right = closingEdge(0, start, finished);
    if (right < n) renderEdge(a[right], -1);
    left = right + 1;
  }
  while (left < n) {
    Active& l = a[left];
    finished |= (l.heightLeft -= kSub) == 0;
    const size_t right = closingEdge(left + 1, l.dir, finished);
    if (right >= n) {  // an unclosed winding: closed on the right side, if left out there
      if (sides_.right)
        renderEdge(l, +1);
      else
        fullStep(l);
      break;
    }
    renderEdge(l, +1);
    renderEdge(a[right], -1);
    left = right + 1;
  }
  bool ordered = !finished;
  for (size_t i = 1; i < n && ordered; ++i) ordered = a[i - 1].cell <= a[i].cell;
  if (!ordered) sortActive();
}

// From running edge `from` on, the winding left of it given: the edge that
// brings the winding back to zero where the next edge lies elsewhere (a
// span that meets the next one end to start goes on through it), or the
// count of edges if none does; the edges before it are moved to the next
// row, as they are inside the span.
size_t BandWalk::closingEdge(size_t from, int64_t winding, bool& finished) {
  const size_t n = active_.size();
  Active* a = active_.data();
  size_t right = from;
  for (; right < n; ++right) {
    Active& r = a[right];
    finished |= (r.heightLeft -= kSub) == 0;
    winding += r.dir;
    const int64_t nextCell = right + 1 < n ? a[right + 1].cell : INT64_MAX;
    if (winding == 0 && nextCell != r.cell) break;
    fullStep(r);
  }
  return right;
}

// The exact area an edge leaves on the cells of the row it crosses.
void BandWalk::renderEdge(Active& e, int sign) {
  QuoRem x1 = e.x();
  fullStep(e);
  QuoRem x2 = e.x();
  // From the sample at the middle of the first sub-row back to the row's top.
  const QuoRem half = edgestep::halfStep(edges_[e.id].dxdy);
  x1 = edgestep::backBy(x1, half, e.dy);
  x2 = edgestep::backBy(x2, half, e.dy);
  cells_.edgeArea(x1, x2, e.dy, sign, [&](int64_t dx) {
    return cellrow::rowsPerCell(e.dy, dx);
  });
}

}  // namespace

class BandRaster::Walk : public BandWalk {};

BandRaster::BandRaster() = default;
BandRaster::~BandRaster() = default;
BandRaster::BandRaster(BandRaster&&) noexcept = default;
BandRaster& BandRaster::operator=(BandRaster&&) noexcept = default;

int64_t BandRaster::run(const Edge* edges, size_t edgeCount, const std::vector<Active>& carried,
                        std::vector<std::pair<int32_t, int32_t>>& doubtful, const std::vector<int32_t>& fresh,
                        int64_t row0, int64_t row1, int64_t width, Sides sides, ScanConverter::RowFn row, void* ctx) {
  if (!walk_) walk_ = std::make_unique<Walk>();
  return walk_->run(edges, edgeCount, carried, doubtful, fresh, row0, row1, width, sides, row, ctx);
}

}  // namespace scan
