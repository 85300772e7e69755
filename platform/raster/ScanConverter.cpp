#include "platform/raster/ScanConverter.h"

#include "platform/FixedPoint.h"
#include "platform/Geometry.h"
#include "platform/KeptMemory.h"
#include "platform/Processor.h"
#include "platform/SampleGrid.h"
#include "platform/Workers.h"
#include "platform/raster/CellRow.h"
#include "platform/raster/FixedCurves.h"
#include "platform/raster/LineRaster.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <immintrin.h>

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::normalise;
using samplegrid::toSubRows;
constexpr int64_t kInputBits = 8;
constexpr int64_t kUpright = int64_t(1) << 62;  // the denominator of an upright edge
constexpr size_t kClaimAhead = 24;               // edges: about thirty cache lines

// The x of an upright edge (by its denominator and x), else a value inside
// every picture. An upright edge on the picture's right side or beyond is
// where cutting leaves the part of a polygon right of the picture: it
// changes the winding of no pixel. One on the left side (x 0) is where the
// part left of it goes: it changes the winding of every pixel of its
// sub-rows alike.
inline int64_t uprightAt(int64_t dy, int64_t x) { return dy == kUpright ? x : 1; }

// Integer division as C truncates it, the remainder taking the sign of the
// dividend: the edge stepping below relies on exactly these pairs. Numbers
// that doubles hold exactly (nearly all) are divided as doubles, several
// times faster than a 64-bit division: the estimate is within one of the
// quotient, and the remainder puts it right.
void divRem(int64_t a, int64_t b, int64_t& q, int64_t& r) {
  constexpr int64_t kExact = int64_t(1) << 52;
  if (b > 0 && b < kExact && a > -kExact && a < kExact) {
    q = static_cast<int64_t>(double(a) / double(b));
    r = a - q * b;
    normalise(q, r, b);  // rounded down now; C rounds toward zero
    if (a < 0 && r != 0) {
      ++q;
      r -= b;
    }
    return;
  }
  q = a / b;
  r = a % b;
}


}  // namespace

void ScanConverter::reset(int64_t width, int64_t height) {
  width_ = width;
  height_ = height;
  work_ = 0;
  xMin_ = INT64_MAX;
  xMax_ = INT64_MIN;
  firstSub_ = INT64_MAX;
  endSub_ = 0;
  besideRight_ = besideLeft_ = besideWork_ = 0;
  reachesRight_ = reachesLeft_ = false;
  passesRightAt_.clear();
  passesLeftAt_.clear();
  edges_.clear();
}

// The x of p1-p2 at y (or y at x), truncated toward zero as Cairo's
// fixed-point helpers truncate.
static int64_t xForY(ScanConverter::Point p1, ScanConverter::Point p2, int64_t y) {
  if (y == p1.y) return p1.x;
  if (y == p2.y) return p2.x;
  const int64_t dy = p2.y - p1.y;
  return dy ? p1.x + (y - p1.y) * (p2.x - p1.x) / dy : p1.x;
}
// The x of p1-p2 at y, rounded down: where the polygon's extents take an
// edge's ends.
static int64_t xAt(ScanConverter::Point p1, ScanConverter::Point p2, int64_t y) {
  if (y == p1.y) return p1.x;
  if (y == p2.y) return p2.x;
  const int64_t dy = p2.y - p1.y;
  if (dy == 0) return p1.x;
  const __int128 t = __int128(y - p1.y) * (p2.x - p1.x);
  int64_t q = int64_t(t / dy);
  if ((t % dy != 0) && ((t < 0) != (dy < 0))) --q;
  return p1.x + q;
}
static int64_t yForX(ScanConverter::Point p1, ScanConverter::Point p2, int64_t x) {
  if (x == p1.x) return p1.y;
  if (x == p2.x) return p2.y;
  const int64_t dx = p2.x - p1.x;
  return dx ? p1.y + (x - p1.x) * (p2.y - p1.y) / dx : p1.y;
}

void ScanConverter::addEdge(Point p1, Point p2, int dir) {
  if (p1.y == p2.y) return;
  if (p1.y > p2.y) {
    std::swap(p1, p2);
    dir = -dir;
  }
  if (p2.y <= 0 || p1.y >= height_ * kGridX) return;
  addClipped(p1, p2, p1.y, p2.y, dir);
}

// Cuts an edge to the picture box as Cairo cuts a polygon to its limits:
// the part beside the box becomes a stretch of the box's side, which keeps
// the winding of every point inside; the edge itself keeps its line and
// only its vertical extent shrinks.
void ScanConverter::addClipped(Point p1, Point p2, int64_t top, int64_t bottom, int dir) {
  const int64_t bx0 = 0, by0 = 0, bx1 = width_ * kGridX, by1 = height_ * kGridX;
  if (top >= by1 || bottom <= by0) return;
  const Point topLeft{bx0, by0}, botLeft{bx0, by1}, topRight{bx1, by0}, botRight{bx1, by1};
  int64_t topY = std::max(top, by0), botY = std::min(bottom, by1);
  const int64_t left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
  if (bx0 <= left && right <= bx1) {
    addToConverter(p1, p2, topY, botY, dir);
    return;
  }
  if (right <= bx0) {
    addToConverter(topLeft, botLeft, topY, botY, dir);
    return;
  }
  if (bx1 <= left) {
    addToConverter(topRight, botRight, topY, botY, dir);
    return;
  }
  const bool downRight = (p1.x <= p2.x) == (p1.y <= p2.y);
  if (downRight) {
    int64_t leftY;
    if (left >= bx0) {
      leftY = topY;
    } else {
      leftY = yForX(p1, p2, bx0);
      if (xForY(p1, p2, leftY) < bx0) ++leftY;
    }
    leftY = std::min(leftY, botY);
    if (topY < leftY) {
      addToConverter(topLeft, botLeft, topY, leftY, dir);
      topY = leftY;
    }
    int64_t rightY;
    if (right <= bx1) {
      rightY = botY;
    } else {
      rightY = yForX(p1, p2, bx1);
      if (xForY(p1, p2, rightY) > bx1) --rightY;
    }
    rightY = std::max(rightY, topY);
    if (botY > rightY) {
      addToConverter(topRight, botRight, rightY, botY, dir);
      botY = rightY;
    }
  } else {
    int64_t rightY;
    if (right <= bx1) {
      rightY = topY;
    } else {
      rightY = yForX(p1, p2, bx1);
      if (xForY(p1, p2, rightY) > bx1) ++rightY;
    }
    rightY = std::min(rightY, botY);
    if (topY < rightY) {
      addToConverter(topRight, botRight, topY, rightY, dir);
      topY = rightY;
    }
    int64_t leftY;
    if (left >= bx0) {
      leftY = botY;
    } else {
      leftY = yForX(p1, p2, bx0);
      if (xForY(p1, p2, leftY) < bx0) --leftY;
    }
    leftY = std::max(leftY, topY);
    if (botY > leftY) {
      addToConverter(topLeft, botLeft, leftY, botY, dir);
      botY = leftY;
    }
  }
  if (topY != botY) addToConverter(p1, p2, topY, botY, dir);
}

// An edge in sub-rows, its x at the middle of its first sub-row, kept as an
// exact fraction so that stepping down sub-row by sub-row adds no error.
void ScanConverter::addToConverter(Point p1, Point p2, int64_t top, int64_t bottom, int dir) {
  for (const int64_t y : {top, bottom}) {
    const int64_t x = xAt(p1, p2, y);
    xMin_ = std::min(xMin_, x);
    xMax_ = std::max(xMax_, x);
  }
  const int64_t ytop = toSubRows(top), ybot = std::min(toSubRows(bottom), height_ * kSub);
  const int64_t first = std::max<int64_t>(ytop, 0);
  if (ybot <= first) return;
  Edge e{};
  e.ytop = first;
  e.height = ybot - first;
  if (p2.y > p1.y) {
    e.dir = dir;
  } else {
    e.dir = -dir;
    std::swap(p1, p2);
  }
  if (p2.x == p1.x) {
    // An upright edge steps by nothing; its denominator only has to keep
    // the remainder 0 below half of it.
    e.x = {p1.x, 0};
    e.dy = kUpright;
  } else {
    const int64_t ex = (p2.x - p1.x) * kGridX;
    const int64_t ey = (p2.y - p1.y) * kSub * (2 << kInputBits);
    divRem(ex * (2 << kInputBits), ey, e.dxdy.quo, e.dxdy.rem);
    // The product can pass 64 bits for an edge reaching a million pixels
    // away; its quotient, the edge's x at its first sub-row, cannot. Most
    // edges fit 64 bits, whose division is far cheaper.
    const int64_t along = ((2 * first + 1) << kInputBits) - p1.y * kSub * 2;
    int64_t narrow;
    if (!__builtin_mul_overflow(along, ex, &narrow)) {
      divRem(narrow, ey, e.x.quo, e.x.rem);
    } else {
      const __int128 t = __int128(along) * ex;
      e.x.quo = static_cast<int64_t>(t / ey);
      e.x.rem = static_cast<int64_t>(t % ey);
    }
    e.x.quo += p1.x;
    if (e.x.rem < 0) {
      --e.x.quo;
      e.x.rem += ey;
    } else if (e.x.rem >= ey) {
      ++e.x.quo;
      e.x.rem -= ey;
    }
    // A whole row's step is kSub sub-rows' steps: with ey above 0 the
    // quotient and remainder of the sub-row step share the dividend's sign,
    // so truncating kSub times it only carries the remainder's part.
    divRem(e.dxdy.rem * kSub, ey, e.dxdyFull.quo, e.dxdyFull.rem);
    e.dxdyFull.quo += e.dxdy.quo * kSub;
    e.dy = ey;
  }
  // Where the edge's samples lie against the picture's sides (see
  // renderRows). Its samples lie between its ends, so only an edge ending
  // within a sample's step of a side can round to the side's x: at its
  // first sample or its last, or, when it ends with a row, one past its
  // last, where a row worked whole asks where it would be.
  const int64_t right = width_ * kGridX;
  const auto cellAt = [&e](int64_t s) {
    const __int128 along = __int128(e.x.rem) + __int128(s) * e.dxdy.rem;
    __int128 quo = __int128(e.x.quo) + __int128(s) * e.dxdy.quo + along / e.dy;
    __int128 rem = along % e.dy;
    if (rem < 0) {
      --quo;
      rem += e.dy;
    }
    return quo + (rem >= (e.dy >> 1));
  };
  const bool endsWithRow = (e.ytop + e.height) % kSub == 0;
  const int64_t reach = std::abs(e.dxdy.quo) + 2;
  if (besideRight(e)) {
    ++besideRight_;
    besideWork_ += e.height;
  } else if (besideLeft(e)) {
    ++besideLeft_;
    besideWork_ += e.height;
  } else {
    if (!reachesRight_ && std::max(p1.x, p2.x) + reach >= right) {
      reachesRight_ = cellAt(0) >= right || cellAt(e.height - 1) >= right;
      if (endsWithRow && cellAt(e.height) > right) passesRightAt_.push_back((e.ytop + e.height) / kSub - 1);
    }
    if (!reachesLeft_ && std::min(p1.x, p2.x) - reach <= 0) {
      reachesLeft_ = cellAt(0) <= 0 || cellAt(e.height - 1) <= 0;
      if (endsWithRow && cellAt(e.height) < 0) passesLeftAt_.push_back((e.ytop + e.height) / kSub - 1);
    }
  }
  work_ += e.height;
  firstSub_ = std::min(firstSub_, e.ytop);
  endSub_ = std::max(endSub_, e.ytop + e.height);
  // A large polygon's edges were read by the worker threads last time:
  // the lines a few edges ahead are claimed before they are written.
  static const bool claim = processor::hasPrefetchW();
  if (claim && edges_.size() + kClaimAhead < edges_.capacity()) {
    const char* ahead = reinterpret_cast<const char*>(edges_.data() + edges_.size() + kClaimAhead);
    processor::claimLine(ahead);
    processor::claimLine(ahead + 64);  // an edge can reach into a second line
  }
  edges_.push_back(e);
}

bool ScanConverter::besideRight(const Edge& e) const { return uprightAt(e.dy, e.x.quo) >= width_ * kGridX; }
bool ScanConverter::besideLeft(const Edge& e) const { return uprightAt(e.dy, e.x.quo) <= 0; }

namespace {

using Edge = ScanConverter::Edge;
using QuoRem = ScanConverter::QuoRem;

// A large polygon's bands: their rows, and how many each thread is given.
constexpr int64_t kMinBandRows = 16, kMaxBandRows = 128;
constexpr int64_t kBandsPerThread = 4;
// From kBandedWork edge sub-rows on a polygon is rasterised in bands, which
// the worker threads share; below it handing them out would cost more than
// it saves. The choice never depends on the number of threads.
constexpr int64_t kBandedWork = ScanConverter::kBandedWork;
// From this many running edges a sampled row keeps them in lanes: below
// it, filling the lanes costs more than they save.
std::atomic<size_t> lanedEdges{16};

inline int64_t cellOf(const QuoRem& x, int64_t dy) { return x.quo + (x.rem >= (dy >> 1)); }  // dy > 0


// An edge while its rows are worked, kept by value in x order: a row with
// thousands of crossing edges steps each of them 15 times, and reads them
// front to back.
// Positions inside the picture box and the steps of edges within it fit 32
// bits; 48 bytes an edge keep more of a long row in the processor's cache.
struct alignas(16) Active {
  // x = xQuo + xRem / dy and the step dxdyQuo + dxdyRem / dy, both
  // remainders from 0 to dy - 1. The fields fall in three 16-byte parts
  // that a sub-row's step writes whole (see subRow).
  int64_t xRem, dxdyRem;
  int64_t dy;
  int32_t cell;  // x at the current sample, rounded to 1/256
  int32_t xQuo;
  int32_t dxdyQuo;
  int32_t heightLeft;  // sub-rows left
  int32_t dir;
  int32_t id;  // the edge's index, for its whole-row step

  QuoRem x() const { return {xQuo, xRem}; }
  void setX(const QuoRem& v) {
    xQuo = int32_t(v.quo);
    xRem = v.rem;
    cell = int32_t(cellOf(v, dy));
  }
};

// The edge at sub-row s (within its rows), worked out directly: the same
// fraction as stepping down to it one sub-row at a time.
Active activeAt(const Edge& e, int32_t id, int64_t s) {
  const int64_t k = s - e.ytop;
  Active a;
  a.dxdyQuo = int32_t(e.dxdy.quo - (e.dxdy.rem < 0));
  a.dxdyRem = e.dxdy.rem < 0 ? e.dxdy.rem + e.dy : e.dxdy.rem;
  a.dy = e.dy;
  a.dir = e.dir;
  a.id = id;
  a.heightLeft = int32_t(e.height - k);
  const int64_t rem = e.x.rem + k * e.dxdy.rem;
  int64_t q = rem / e.dy, r = rem % e.dy;
  if (r < 0) {
    --q;
    r += e.dy;
  }
  a.setX({e.x.quo + k * e.dxdy.quo + q, r});
  return a;
}

static_assert(sizeof(Active) == 48 && offsetof(Active, dy) == 16 && offsetof(Active, cell) == 24 &&
                  offsetof(Active, xQuo) == 28 && offsetof(Active, heightLeft) == 36,
              "subRow writes an edge as three 16-byte parts");

// The running edges of a sampled row, one array a field, in x order: a
// sub-row steps them eight at a time and walks the winding along plain
// arrays. Every field takes 32 bits, so a long row's lanes stay small
// enough to stream through the cache at every sub-row. The remainders and
// their denominator are kept divided by kLaneScale: x is in 1/256 of a
// pixel and the denominator of its fraction holds that factor, so an
// edge's remainders are multiples of it all along (see addToConverter).
// An edge whose denominator is still too wide after that (one over
// 139,810 pixels tall) keeps its row to the one-by-one walk.
constexpr int64_t kLaneScale = 256;
constexpr int64_t kNarrowDy = int64_t(1) << 30;  // twice a remainder stays within 32 bits

bool fitsLanes(const Active& a) { return a.dy == kUpright || a.dy / kLaneScale < kNarrowDy; }

// A lane's edge index and winding step (see Lanes::edge).
inline int32_t laneDir(int32_t edge) { return (edge >> 31) | 1; }
inline int32_t laneId(int32_t edge) { return edge ^ (edge >> 31); }

struct Lanes {
  // An edge's fields, a lane each. `edge` is the edge's index where the
  // winding goes up across it and the index's complement where it goes
  // down (laneDir, laneId): one lane less to stream through at every
  // sub-row.
  enum Field : size_t { kRem, kDrem, kDy, kQuo, kDquo, kLeft, kCell, kEdge, kFields };
  // The edges sit at first..first+n-1 of every lane. The room kept before
  // them lets a new edge move the shorter side of the list (see
  // BandRaster::mergeNewLaned), about a quarter of the list rather than
  // half.
  size_t first = 0, n = 0;
  std::vector<uint32_t> order;  // sortLanes' scratch
  std::vector<int32_t> moved;
  std::vector<uint64_t> falls;  // the walks' records of edges that fell (see placeFallenLater)

  // A field's lane from its start (before `first`).
  int32_t* lane(Field f) { return store_.data() + f * stride_; }
  const int32_t* lane(Field f) const { return store_.data() + f * stride_; }
  template <class F>
  void each(F&& f) {
    for (size_t k = 0; k < kFields; ++k) f(lane(Field(k)));
  }
  // Room for k edges from `first`, up to sixteen written past the last.
  // The lanes lie one after another in one block, each starting an eighth
  // of a 4 KiB page after the one before it, so that an edge's fields never
  // share the low twelve bits of their addresses (where a load does with an
  // earlier store to another lane, some processors hold it until the store
  // is done).
  void reserve(size_t k) {
    if (first + k + 16 <= stride_) return;
    const size_t stride = (first + k + 16 + kPage - 1) / kPage * kPage + kPage / kFields;
    std::vector<int32_t> grown(kFields * stride);
    for (size_t f = 0; f < kFields && stride_ != 0; ++f)
      std::copy_n(store_.data() + f * stride_, stride_, grown.data() + f * stride);
    store_.swap(grown);
    stride_ = stride;
    falls.resize(stride / 8 + 2);  // a record for every pass of eight at most
  }
  // The first k edges' place, moved to leave `room` before them.
  void makeRoom(size_t room, size_t k) {
    const size_t from = first;
    first = room;
    reserve(k);
    if (from != first) each([&](int32_t* v) { std::memmove(v + first, v + from, k * sizeof(int32_t)); });
  }
  // An upright edge never steps: any denominator keeps its remainder of 0
  // below half of it.
  void set(size_t i, const Active& a) {
    i += first;
    lane(kRem)[i] = int32_t(a.xRem / kLaneScale);
    lane(kDrem)[i] = int32_t(a.dxdyRem / kLaneScale);
    lane(kDy)[i] = a.dy == kUpright ? 1 : int32_t(a.dy / kLaneScale);
    lane(kQuo)[i] = a.xQuo;
    lane(kDquo)[i] = a.dxdyQuo;
    lane(kLeft)[i] = a.heightLeft;
    lane(kCell)[i] = a.cell;
    lane(kEdge)[i] = a.dir > 0 ? a.id : ~a.id;
  }
  Active get(size_t i, const Edge* edges) const {
    i += first;
    Active a;
    a.xRem = int64_t(lane(kRem)[i]) * kLaneScale;
    a.dxdyRem = int64_t(lane(kDrem)[i]) * kLaneScale;
    a.id = laneId(lane(kEdge)[i]);
    a.dir = laneDir(lane(kEdge)[i]);
    a.dy = edges[a.id].dy;
    a.cell = lane(kCell)[i];
    a.xQuo = lane(kQuo)[i];
    a.dxdyQuo = lane(kDquo)[i];
    a.heightLeft = lane(kLeft)[i];
    return a;
  }

 private:
  static constexpr size_t kPage = 1024;  // 4 KiB of 32-bit fields
  std::vector<int32_t> store_;
  size_t stride_ = 0;  // fields from one lane's start to the next's
};

// The first of cell[from..n-1] (in order) above c, else n: halving the
// stretch without a branch, as where a new edge lands among thousands is
// as good as random to the processor.
inline size_t placeAbove(const int32_t* cell, size_t from, size_t n, int64_t c) {
  if (from == n) return n;
  const int32_t* base = cell + from;
  for (size_t len = n - from; len > 1;) {
    const size_t half = len / 2;
    base += half * size_t(base[half] <= c);
    len -= half;
  }
  return size_t(base - cell) + size_t(*base <= c);
}

// The room kept before n edges in lanes: enough for a few hundred sub-rows'
// new edges before they are moved again.
size_t roomBefore(size_t n) { return n / 4 + 64; }

struct LanePtrs {
  int32_t *rem, *drem, *dy, *quo, *dquo, *left, *cell, *edge;
  static constexpr size_t kRest = 7;
  int32_t* rest[kRest];  // every field but cell, for moving edges
  explicit LanePtrs(Lanes& l)
      : rem(l.lane(Lanes::kRem) + l.first), drem(l.lane(Lanes::kDrem) + l.first), dy(l.lane(Lanes::kDy) + l.first),
        quo(l.lane(Lanes::kQuo) + l.first), dquo(l.lane(Lanes::kDquo) + l.first),
        left(l.lane(Lanes::kLeft) + l.first), cell(l.lane(Lanes::kCell) + l.first),
        edge(l.lane(Lanes::kEdge) + l.first), rest{rem, drem, dy, quo, dquo, left, edge} {}
};

// Edge i one sub-row down, written at o (o <= i, its cell already read);
// false for an edge at its last sample, which leaves. Both remainders are
// below dy, so the sum needs at most one carry; x rounds up from half way,
// where twice the remainder reaches dy.
inline bool stepLane(const LanePtrs& p, size_t i, size_t o) {
  if (p.left[i] == 1) return false;
  int32_t r = p.rem[i] + p.drem[i];
  const int32_t over = r >= p.dy[i] ? -1 : 0;
  r -= p.dy[i] & over;
  const int32_t q = p.quo[i] + p.dquo[i] - over;
  p.rem[o] = r;
  p.quo[o] = q;
  p.cell[o] = q + (2 * r >= p.dy[i] ? 1 : 0);
  p.left[o] = p.left[i] - 1;
  p.drem[o] = p.drem[i];
  p.dy[o] = p.dy[i];
  p.dquo[o] = p.dquo[i];
  p.edge[o] = p.edge[i];
  return true;
}

// Edge i, whose x fell below the one before it, moved back among the
// edges before it (in order already) to just after those at its x or
// left of it. Most fall one place, past an edge they cross; one that falls
// far (a fan of edges leaving one point crosses many) moves the rest of
// the way a stretch of each lane at once. Done as soon as the step finds
// it, while the lanes there are still in the processor's nearest cache.
// Returns how many edges it passed when it fell far, else 0.
inline size_t placeFallen(const LanePtrs& p, size_t i) {
  constexpr size_t kShortFall = 8;
  int32_t* const x = p.cell;
  int32_t* const* rest = p.rest;
  constexpr size_t kRest = LanePtrs::kRest;
  const int32_t c = x[i];
  if (i < 2 || x[i - 2] <= c) {
    x[i] = x[i - 1];
    x[i - 1] = c;
    for (size_t k = 0; k < kRest; ++k) std::swap(rest[k][i - 1], rest[k][i]);
    return 0;
  }
  int32_t held[kRest];
  for (size_t k = 0; k < kRest; ++k) held[k] = rest[k][i];
  size_t j = i;
  do {
    x[j] = x[j - 1];
    for (size_t k = 0; k < kRest; ++k) rest[k][j] = rest[k][j - 1];
    --j;
  } while (j > 0 && x[j - 1] > c && i - j < kShortFall);
  size_t far = 0;
  if (j > 0 && x[j - 1] > c) {
    size_t to = j - 1;
    while (to > 0 && x[to - 1] > c) --to;
    far = j - to;
    std::memmove(x + to + 1, x + to, far * sizeof(int32_t));
    for (size_t k = 0; k < kRest; ++k) std::memmove(rest[k] + to + 1, rest[k] + to, far * sizeof(int32_t));
    j = to;
  }
  x[j] = c;
  for (size_t k = 0; k < kRest; ++k) rest[k][j] = held[k];
  return far;
}

// Edges from..to-1 of the lanes put in order behind the ones before them,
// which are in order. Returns how many edges the far falls passed.
inline size_t placeFallen(const LanePtrs& p, size_t from, size_t to) {
  size_t far = 0;
  for (size_t k = std::max<size_t>(from, 1); k < to; ++k)
    if (p.cell[k] < p.cell[k - 1]) far += placeFallen(p, k);
  return far;
}

// The edges a walk found below the one before them put in order once
// the walk is over: a record each for the passes that found any (the
// pass's first place, times 65536, and a bit for each edge that fell).
// Putting one back at once loaded its fields from the vector stores that
// had just written them, and each load waited for its store to finish
// (Official Seal spent half its time there); by the walk's end the stores
// are long done. An edge is placed only if it is still below the one
// before it, and the ones after an edge placed are looked at too (each
// now follows a greater x). Stops once the far falls have passed more
// than budget edges; returns how many they passed. Kept out of line: in
// the walk it took registers the walk needs.
__attribute__((noinline)) size_t placeFallenLater(const LanePtrs& p, const uint64_t* falls, size_t count, size_t n,
                                                   size_t budget) {
  size_t far = 0;
  const int32_t* const x = p.cell;
  for (size_t r = 0; r < count && far <= budget; ++r) {
    const size_t o = falls[r] >> 16;
    for (unsigned fell = falls[r] & 0xFFFFu; fell != 0; fell &= fell - 1) {
      size_t k = o + size_t(__builtin_ctz(fell));
      if (x[k] >= x[k - 1]) continue;
      far += placeFallen(p, k);
      while (k + 1 < n && x[k + 1] < x[k]) far += placeFallen(p, ++k);
    }
  }
  return far;
}

// The record (see placeFallenLater) of the edges from..to-1 (at most
// sixteen, stepped one by one) below the one before them; returns 1 if
// there were any, else 0.
inline size_t recordFalls(const int32_t* cell, size_t from, size_t to, uint64_t* record) {
  unsigned fell = 0;
  for (size_t k = std::max<size_t>(from, 1); k < to; ++k) fell |= unsigned(cell[k] < cell[k - 1]) << (k - from);
  *record = uint64_t(from) << 16 | fell;
  return fell != 0;
}

// How many edges the far falls of one sub-row may pass, for every edge in
// the list, before the rest is sorted at once (sortLanes).
constexpr size_t kFallBudget = 8;

// Lanes 0..n-1 in x order, edges at one x in the order they have: where
// placing each fallen edge in turn would put them, in n log n moves. For
// a sub-row in which edges fall far past many others (a fan of edges
// spreading from one point: placed one by one, its reordering is
// quadratic).
void sortLanes(Lanes& l, size_t n) {
  std::vector<uint32_t>& order = l.order;
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
  const int32_t* cell = l.lane(Lanes::kCell) + l.first;
  std::stable_sort(order.begin(), order.end(), [cell](uint32_t a, uint32_t b) { return cell[a] < cell[b]; });
  l.moved.resize(n);
  l.each([&](int32_t* v) {
    int32_t* lane = v + l.first;
    for (size_t i = 0; i < n; ++i) l.moved[i] = lane[order[i]];
    std::copy(l.moved.begin(), l.moved.end(), lane);
  });
}

// One sub-row's span ends (see BandRaster::subRow) from edges in x order:
// their x and the winding's step at each, the winding left of the first
// being start. Returns how many, and the winding right of the last edge.
size_t spanEndsPlainFrom(const int32_t* cell, const int32_t* edge, size_t n, cellrow::SpanEnd* ends, int64_t start,
                         int64_t& winding) {
  size_t count = 0;
  int64_t w = start;
  int32_t wasZero = w == 0;
  for (size_t i = 0; i < n; ++i) {
    w += laneDir(edge[i]);
    const int32_t isZero = w == 0;
    ends[count] = {cell[i], wasZero - isZero};
    count += size_t(wasZero != isZero);
    wasZero = isZero;
  }
  winding = w;
  return count;
}


// For each set of four lanes (a bit each), the 32-bit parts that bring
// those lanes' pairs to the front, in order.
alignas(32) constexpr int32_t kPack[16][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 0, 1, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
    {4, 5, 0, 1, 2, 3, 6, 7}, {0, 1, 4, 5, 2, 3, 6, 7}, {2, 3, 4, 5, 0, 1, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
    {6, 7, 0, 1, 2, 3, 4, 5}, {0, 1, 6, 7, 2, 3, 4, 5}, {2, 3, 6, 7, 0, 1, 4, 5}, {0, 1, 2, 3, 6, 7, 4, 5},
    {4, 5, 6, 7, 0, 1, 2, 3}, {0, 1, 4, 5, 6, 7, 2, 3}, {2, 3, 4, 5, 6, 7, 0, 1}, {0, 1, 2, 3, 4, 5, 6, 7},
};

// Every edge one sub-row down, x rounded to 1/256 in cell; edges past
// their last sample leave, the rest close up, and the list is put back in
// x order, edges at one x in the order they had. Returns how many are left.
size_t stepLanesPlain(Lanes& l) {
  const LanePtrs p(l);
  const size_t fallBudget = kFallBudget * l.n;
  size_t o = 0, fallen = 0;
  for (size_t i = 0; i < l.n; ++i) {
    const size_t from = o;
    o += stepLane(p, i, o);
    if (fallen <= fallBudget) fallen += placeFallen(p, from, o);
  }
  if (fallen > fallBudget) sortLanes(l, o);
  return o;
}

// One sub-row: its span ends from the edges as they are, the winding left
// of the first being start (count of them and the winding right of the
// last edge), then every edge stepped. Returns how many edges are left.
size_t sampleLanesPlain(Lanes& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p(l);
  count = spanEndsPlainFrom(p.cell, p.edge, l.n, ends, start, winding);
  return stepLanesPlain(l);
}

// Four edges' ends (x, and the step: -1 back to zero, +1 away from it) as
// pairs, those that are ends (a bit each in change) packed to the front and
// written whole at ends + found: which are is as good as random in a dense
// web, too costly a branch. Returns found moved past them.
__attribute__((target("avx2"))) inline size_t putEnds(cellrow::SpanEnd* ends, size_t found, __m256i pairs,
                                                      unsigned change) {
  const __m256i pack = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack[change]));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(ends + found), _mm256_permutevar8x32_epi32(pairs, pack));
  return found + size_t(__builtin_popcount(change));
}

// The same eight edges at a time in one pass: the winding after each as a
// running sum across the eight, an end only where it leaves or comes back
// to zero; then the eight stepped at once where all go on, at their place
// or closed up behind the ones that left.
__attribute__((target("avx2"))) size_t sampleLanesAvx2(Lanes& l, cellrow::SpanEnd* ends, size_t& count,
                                                       int64_t& winding, int64_t start) {
  const LanePtrs p(l);
  const size_t n = l.n;
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1), one = _mm256_set1_epi32(1);
  // Each lane from the one before it (the first from the last), the last
  // lane everywhere, and the low half's last in the high half.
  const __m256i back = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6), lastLane = _mm256_set1_epi32(7),
                lowTotal = _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3);
  // The winding and its zero test left of the eight (every lane).
  __m256i before = _mm256_set1_epi32(int32_t(start)), wasZero = start == 0 ? ones : zero;
  __m256i last = _mm256_set1_epi32(INT32_MIN);  // the cell written last (every lane)
  size_t i = 0, o = 0, found = 0;
  // Edges that fell are put back once the walk is over; if their far falls
  // pass kFallBudget edges for every edge in the list (a fan spreading,
  // whose reordering one by one grows with the square of its size), the
  // list is sorted once instead.
  const size_t fallBudget = kFallBudget * n;
  uint64_t* const falls = l.falls.data();
  size_t fallCount = 0;
#define LANE(a, k) reinterpret_cast<__m256i*>(p.a + (k))
  for (; i + 8 <= n; i += 8) {
    const __m256i x = _mm256_loadu_si256(LANE(cell, i)), edge = _mm256_loadu_si256(LANE(edge, i));
    const __m256i dir = _mm256_or_si256(_mm256_srai_epi32(edge, 31), one);
    __m256i w = _mm256_add_epi32(dir, _mm256_slli_si256(dir, 4));
    w = _mm256_add_epi32(w, _mm256_slli_si256(w, 8));
    w = _mm256_add_epi32(w, _mm256_blend_epi32(zero, _mm256_permutevar8x32_epi32(w, lowTotal), 0xF0));
    w = _mm256_add_epi32(w, before);
    const __m256i isZero = _mm256_cmpeq_epi32(w, zero);
    const __m256i leftZero = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(isZero, back), wasZero, 0x01);
    const unsigned change = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_xor_si256(isZero, leftZero))));
    const __m256i step = _mm256_or_si256(isZero, one);
    const __m256i lo = _mm256_unpacklo_epi32(x, step), hi = _mm256_unpackhi_epi32(x, step);
    found = putEnds(ends, found, _mm256_permute2x128_si256(lo, hi, 0x20), change & 15);
    found = putEnds(ends, found, _mm256_permute2x128_si256(lo, hi, 0x31), change >> 4);
    before = _mm256_permutevar8x32_epi32(w, lastLane);
    wasZero = _mm256_permutevar8x32_epi32(isZero, lastLane);

    const __m256i left = _mm256_loadu_si256(LANE(left, i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(left, one)) != 0) {
      const size_t from = o;
      for (size_t k = i; k < i + 8; ++k) o += stepLane(p, k, o);
      fallCount += recordFalls(p.cell, from, o, falls + fallCount);
      if (o != 0) last = _mm256_set1_epi32(p.cell[o - 1]);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(LANE(dy, i));
    __m256i r = _mm256_add_epi32(_mm256_loadu_si256(LANE(rem, i)), _mm256_loadu_si256(LANE(drem, i)));
    const __m256i under = _mm256_cmpgt_epi32(d, r);  // -1 while below dy
    r = _mm256_sub_epi32(r, _mm256_andnot_si256(under, d));
    const __m256i dquo = _mm256_loadu_si256(LANE(dquo, i));
    // quo + dquo, plus one on a carry: minus (under xor -1).
    const __m256i q = _mm256_sub_epi32(_mm256_add_epi32(_mm256_loadu_si256(LANE(quo, i)), dquo),
                                       _mm256_xor_si256(under, ones));
    // Rounded: q + 1 unless twice r is below dy.
    const __m256i cell = _mm256_add_epi32(_mm256_sub_epi32(q, ones), _mm256_cmpgt_epi32(d, _mm256_add_epi32(r, r)));
    const __m256i prev = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(cell, back), last, 0x01);
    const unsigned fell = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(prev, cell))));
    _mm256_storeu_si256(LANE(rem, o), r);
    _mm256_storeu_si256(LANE(quo, o), q);
    _mm256_storeu_si256(LANE(cell, o), cell);
    _mm256_storeu_si256(LANE(left, o), _mm256_add_epi32(left, ones));
    if (o != i) {
      _mm256_storeu_si256(LANE(drem, o), _mm256_loadu_si256(LANE(drem, i)));
      _mm256_storeu_si256(LANE(dy, o), d);
      _mm256_storeu_si256(LANE(dquo, o), dquo);
      _mm256_storeu_si256(LANE(edge, o), edge);
    }
    falls[fallCount] = uint64_t(o) << 16 | fell;
    fallCount += fell != 0;
    last = _mm256_permutevar8x32_epi32(cell, lastLane);
    o += 8;
  }
#undef LANE
  int64_t tail;
  found += spanEndsPlainFrom(p.cell + i, p.edge + i, n - i, ends + found, _mm256_cvtsi256_si32(before), tail);
  const size_t from = o;
  for (; i < n; ++i) o += stepLane(p, i, o);
  fallCount += recordFalls(p.cell, from, o, falls + fallCount);
  if (placeFallenLater(p, falls, fallCount, o, fallBudget) > fallBudget) sortLanes(l, o);
  count = found;
  winding = tail;
  return o;
}

// Sixteen edges at a time where the processor has AVX-512: the same sums
// and steps, the edges that leave dropped by compressing every lane, so a
// pass needs no edge-by-edge walk; the last pass is masked to the edges
// left. Ends and lanes are written whole, up to sixteen past the last.
// Where every lane is wanted, the zero-masked forms with a full mask
// (_mm512_maskz_alignr_epi32(0xFFFF, ...)) stand in for the plain ones:
// this compiler's plain forms start from an undefined vector and warn that
// it is used uninitialised. The instructions are the same.
#define AVX512 __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq,popcnt,bmi")))
AVX512 size_t sampleLanesAvx512(Lanes& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p(l);
  const size_t n = l.n;
  const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi32(1), lastLane = _mm512_set1_epi32(15);
  // The pairs (x, step) of lanes 0-7 and of lanes 8-15.
  const __m512i lowPairs = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const __m512i highPairs = _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  __m512i before = _mm512_set1_epi32(int32_t(start));
  unsigned wasZero = start == 0;
  __m512i last = _mm512_set1_epi32(INT32_MIN);  // the cell written last (every lane)
  size_t o = 0, found = 0;
  const size_t fallBudget = kFallBudget * n;
  uint64_t* const falls = l.falls.data();
  size_t fallCount = 0;
#define LANE(a, k) (p.a + (k))
  for (size_t i = 0; i < n; i += 16) {
    const __mmask16 valid = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
    const __m512i x = _mm512_maskz_loadu_epi32(valid, LANE(cell, i)), edge = _mm512_maskz_loadu_epi32(valid, LANE(edge, i));
    const __m512i dir = _mm512_maskz_or_epi32(valid, _mm512_maskz_srai_epi32(0xFFFF, edge, 31), one);
    __m512i w = _mm512_add_epi32(dir, _mm512_maskz_alignr_epi32(0xFFFF, dir, zero, 15));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 14));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 12));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 8));
    w = _mm512_add_epi32(w, before);
    const unsigned isZero = _mm512_cmpeq_epi32_mask(w, zero);
    const unsigned change = (isZero ^ ((isZero << 1) | wasZero)) & valid;
    // -1 back to zero, +1 away from it.
    const __m512i step = _mm512_mask_blend_epi32(__mmask16(isZero), one, _mm512_set1_epi32(-1));
    const __m512i low = _mm512_permutex2var_epi32(x, lowPairs, step), high = _mm512_permutex2var_epi32(x, highPairs, step);
    _mm512_storeu_si512(ends + found, _mm512_maskz_compress_epi64(__mmask8(change), low));
    found += size_t(__builtin_popcount(change & 0xFF));
    _mm512_storeu_si512(ends + found, _mm512_maskz_compress_epi64(__mmask8(change >> 8), high));
    found += size_t(__builtin_popcount(change >> 8));
    before = _mm512_maskz_permutexvar_epi32(0xFFFF, lastLane, w);
    wasZero = (isZero >> 15) & 1;

    const __m512i left = _mm512_maskz_loadu_epi32(valid, LANE(left, i));
    const __mmask16 keep = _mm512_mask_cmpneq_epi32_mask(valid, left, one);
    const __m512i d = _mm512_maskz_loadu_epi32(valid, LANE(dy, i));
    const __m512i drem = _mm512_maskz_loadu_epi32(valid, LANE(drem, i));
    __m512i r = _mm512_add_epi32(_mm512_maskz_loadu_epi32(valid, LANE(rem, i)), drem);
    const __mmask16 carry = _mm512_cmpge_epi32_mask(r, d);
    r = _mm512_mask_sub_epi32(r, carry, r, d);
    const __m512i dquo = _mm512_maskz_loadu_epi32(valid, LANE(dquo, i));
    __m512i q = _mm512_add_epi32(_mm512_maskz_loadu_epi32(valid, LANE(quo, i)), dquo);
    q = _mm512_mask_add_epi32(q, carry, q, one);
    // Rounded: q + 1 where twice r reaches dy.
    const __m512i cell = _mm512_mask_add_epi32(q, _mm512_cmpge_epi32_mask(_mm512_add_epi32(r, r), d), q, one);
    const __m512i nextLeft = _mm512_sub_epi32(left, one);
    size_t kept = 16;
    __m512i c = cell;
    if (keep == 0xFFFF) {
      _mm512_storeu_si512(LANE(rem, o), r);
      _mm512_storeu_si512(LANE(quo, o), q);
      _mm512_storeu_si512(LANE(cell, o), cell);
      _mm512_storeu_si512(LANE(left, o), nextLeft);
      if (o != i) {
        _mm512_storeu_si512(LANE(drem, o), drem);
        _mm512_storeu_si512(LANE(dy, o), d);
        _mm512_storeu_si512(LANE(dquo, o), dquo);
        _mm512_storeu_si512(LANE(edge, o), edge);
      }
    } else {
      kept = size_t(__builtin_popcount(keep));
      c = _mm512_maskz_compress_epi32(keep, cell);
      _mm512_storeu_si512(LANE(rem, o), _mm512_maskz_compress_epi32(keep, r));
      _mm512_storeu_si512(LANE(quo, o), _mm512_maskz_compress_epi32(keep, q));
      _mm512_storeu_si512(LANE(cell, o), c);
      _mm512_storeu_si512(LANE(left, o), _mm512_maskz_compress_epi32(keep, nextLeft));
      _mm512_storeu_si512(LANE(drem, o), _mm512_maskz_compress_epi32(keep, drem));
      _mm512_storeu_si512(LANE(dy, o), _mm512_maskz_compress_epi32(keep, d));
      _mm512_storeu_si512(LANE(dquo, o), _mm512_maskz_compress_epi32(keep, dquo));
      _mm512_storeu_si512(LANE(edge, o), _mm512_maskz_compress_epi32(keep, edge));
      if (kept == 0) continue;
    }
    const __mmask16 keptLanes = kept == 16 ? __mmask16(0xFFFF) : __mmask16((1u << kept) - 1);
    const unsigned fell = _mm512_mask_cmpgt_epi32_mask(keptLanes, _mm512_maskz_alignr_epi32(0xFFFF, c, last, 15), c);
    falls[fallCount] = uint64_t(o) << 16 | fell;
    fallCount += fell != 0;
    last = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_set1_epi32(int32_t(kept - 1)), c);
    o += kept;
  }
#undef LANE
  if (placeFallenLater(p, falls, fallCount, o, fallBudget) > fallBudget) sortLanes(l, o);
  count = found;
  winding = _mm512_cvtsi512_si32(before);
  return o;
}

// The sums of a row's span ends that lie near together (see
// cellrow::CellRow::spanEnds) for the rows the sixteen-lane walk samples.
// Each end's cell, the place it is summed in and the packed sum are worked
// out eight ends at a time, which leaves one add an end: the ends of
// Kama Hama Haa's far-swinging curves cost a fifth of its time one by one.
AVX512 void sumApartAvx512(const cellrow::SpanEnd* ends, size_t n, uint64_t* opening, uint64_t* closing, int64_t lo,
                           int64_t hi) {
  alignas(64) uint64_t* at[8];
  alignas(64) uint64_t sum[8];
  // Written masked, every lane kept, as in the walks: the unmasked forms
  // start from an undefined register, which the compiler warns of.
  constexpr __mmask8 all = 0xFF;
  const __m512i low = _mm512_set1_epi64(lo), high = _mm512_set1_epi64(hi), fraction = _mm512_set1_epi64(255);
  const __m512i openings = _mm512_set1_epi64(int64_t(reinterpret_cast<uintptr_t>(opening)));
  const __m512i closings = _mm512_set1_epi64(int64_t(reinterpret_cast<uintptr_t>(closing)));
  for (size_t k = 0; k < n; k += 8) {
    const size_t m = std::min<size_t>(8, n - k);
    // An end a 64-bit lane: x in the low half, the step in the high.
    const __m512i end = _mm512_maskz_loadu_epi64(__mmask8((1u << m) - 1), ends + k);
    const __m512i x = _mm512_maskz_srai_epi64(all, _mm512_maskz_slli_epi64(all, end, 32), 32);
    const __m512i step = _mm512_maskz_srai_epi64(all, end, 32);
    const __m512i cell = _mm512_maskz_min_epi64(all, _mm512_maskz_max_epi64(all, _mm512_maskz_srai_epi64(all, x, 8), low), high);
    const __m512i area = _mm512_maskz_mullo_epi64(all, step, _mm512_maskz_slli_epi64(all, _mm512_and_si512(x, fraction), 1));
    _mm512_store_si512(sum, _mm512_add_epi64(_mm512_maskz_slli_epi64(all, area, 32), step));
    const __mmask8 opens = _mm512_cmpgt_epi64_mask(step, _mm512_setzero_si512());
    const __m512i base = _mm512_mask_blend_epi64(opens, closings, openings);
    _mm512_store_si512(at, _mm512_add_epi64(base, _mm512_maskz_slli_epi64(all, cell, 3)));
    for (size_t j = 0; j < m; ++j) *at[j] += sum[j];
  }
}

// A crowded word of a row's cells (see cellrow::CellRow::finishSparse),
// sixteen cells at a time: the covers as running sums across the lanes,
// each cell's coverage from its cover less its uncovered part. The covers
// stay within a few thousand, so 32 bits hold them.
AVX512 int64_t finishWordAvx512(cellrow::Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros) {
  static_assert(sizeof(cellrow::Cell) == 8);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i covered = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m512i uncovered = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
  __m512i before = _mm512_set1_epi32(int32_t(cover));
  uint64_t none = 0;
  auto* v = reinterpret_cast<int32_t*>(cells);
  for (int q = 0; q < 4; ++q, v += 32) {
    const __m512i a = _mm512_loadu_si512(v), b = _mm512_loadu_si512(v + 16);
    _mm512_storeu_si512(v, zero);
    _mm512_storeu_si512(v + 16, zero);
    __m512i s = _mm512_permutex2var_epi32(a, covered, b);
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 15));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 14));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 12));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 8));
    // kGridX * 2 area units a step of the winding.
    const __m512i area = _mm512_add_epi32(before, _mm512_maskz_slli_epi32(0xFFFF, s, 9));
    before = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_set1_epi32(15), area);
    const __m512i left = _mm512_sub_epi32(area, _mm512_permutex2var_epi32(a, uncovered, b));
    // toAlpha, kept to its low byte as the row's own loop keeps it.
    const __m512i alpha = _mm512_maskz_srai_epi32(
        0xFFFF, _mm512_add_epi32(_mm512_add_epi32(left, _mm512_maskz_slli_epi32(0xFFFF, left, 4)), _mm512_set1_epi32(256)),
        9);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * q), _mm512_maskz_cvtepi32_epi8(0xFFFF, alpha));
    none |= uint64_t(_mm512_testn_epi32_mask(alpha, _mm512_set1_epi32(255))) << (16 * q);
  }
  zeros = none;
  return _mm512_cvtsi512_si32(before);
}

using SampleLanes = size_t (*)(Lanes&, cellrow::SpanEnd*, size_t&, int64_t&, int64_t);


SampleLanes walkOf(ScanConverter::LaneWalk walk) {
  switch (walk) {
    case ScanConverter::LaneWalk::Avx512: return sampleLanesAvx512;
    case ScanConverter::LaneWalk::Avx2: return sampleLanesAvx2;
    case ScanConverter::LaneWalk::Plain: break;
  }
  return sampleLanesPlain;
}

// The widest walk the processor has; tests also run the others.
std::atomic<SampleLanes> sampleLanes{walkOf(processor::prefersAvx512() ? ScanConverter::LaneWalk::Avx512
                                            : processor::hasAvx2()        ? ScanConverter::LaneWalk::Avx2
                                                                          : ScanConverter::LaneWalk::Plain)};

// One band of rows of one polygon. Each thread has its own; the cells stay
// cleared between rows and between polygons.
class BandRaster {
 public:
  // Rows row0..row1-1: the edges already running at row0's top (carried,
  // as they are there and in their order there) and those starting in the band (fresh, by
  // first sub-row, ties in the order they were added). Pairs of carried
  // edges whose order at row0 was only guessed are doubtful: the run stops
  // at the first row whose coverage could depend on that guess and returns
  // it (the rows above it are done and right); -1 when it went through.
  // The stretches of the picture's sides left out of the walk (see
  // ScanConverter::renderRows). With the right side's left out a winding
  // still open after the last edge runs to that side; with the left side's
  // left out each sub-row starts from the winding they leave (leftWinding,
  // per sub-row), a span from x = 0 where it is not zero. The rows marked
  // in `sampled` (where a stretch left out starts or ends inside, and the
  // like) are never worked whole.
  struct Sides {
    bool right = false;
    const int32_t* leftWinding = nullptr;
    const std::vector<uint8_t>* sampled = nullptr;
  };
  int64_t run(const Edge* edges, const std::vector<Active>& carried, std::vector<std::pair<int32_t, int32_t>>& doubtful,
           const std::vector<int32_t>& fresh, int64_t row0, int64_t row1, int64_t width, Sides sides,
           ScanConverter::RowFn row, void* ctx);

 private:
  void fullStep(Active& e) const {
    const QuoRem& full = edges_[e.id].dxdyFull;
    QuoRem x{e.xQuo + full.quo, e.xRem + full.rem};
    normalise(x.quo, x.rem, e.dy);
    e.setX(x);
  }
  // x at the first sample of the next row.
  int64_t endOfRow(const Active& e) const {
    const QuoRem& full = edges_[e.id].dxdyFull;
    int64_t quo = e.xQuo + full.quo, rem = e.xRem + full.rem;
    normalise(quo, rem, e.dy);
    return quo + (rem >= (e.dy >> 1));
  }
  bool wholeRowPossible() const {
    if (laned_) {
      const int32_t* left = lanes_.lane(Lanes::kLeft) + lanes_.first;
      for (size_t i = 0; i < lanes_.n; ++i)
        if (left[i] < kSub) return false;
      return true;
    }
    for (const Active& e : active_)
      if (e.heightLeft < kSub) return false;
    return true;
  }
  bool stillTied(std::vector<std::pair<int32_t, int32_t>>& doubtful, int64_t s, bool wholeRow);
  void renderEdge(Active& e, int sign);
  size_t closingEdge(size_t from, int64_t winding, bool& finished);
  void sortBatch();
  void mergeNew();
  int32_t mergeSorted(int32_t a, int32_t b);
  int32_t sortEdges(int32_t list, unsigned level, int32_t* head);
  void sortActive();
  void insertionSort();
  void subRow();
  void toLanes();
  void fromLanes();
  void mergeNewLaned();
  void lanedSubRow();

  // The row walk's questions (cellrow::walkRows).
  template <class Walker>
  friend int64_t cellrow::walkRows(Walker&, size_t, int64_t, int64_t);
  int64_t firstSub(size_t i) const { return edges_[(*fresh_)[i]].ytop; }
  void start(size_t from, size_t to, int64_t sub) {
    batch_.clear();
    for (size_t i = from; i < to; ++i) batch_.push_back(activeAt(edges_[(*fresh_)[i]], (*fresh_)[i], sub));
    if (laned_)
      mergeNewLaned();
    else
      mergeNew();
  }
  bool idle() const { return laned_ ? lanes_.n == 0 : active_.empty(); }
  // A row whose coverage could depend on a guessed order; past rows drop
  // the pairs that no longer share an x.
  bool stopsAt(int64_t y, bool startsAtTop) {
    if (doubtful_->empty()) return false;
    if (startsAtTop) return wholeRowPossible() && !sampledBeside(y) && stillTied(*doubtful_, y * kSub, true);
    stillTied(*doubtful_, y * kSub, false);
    return false;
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
    if (!laned_ && active_.size() >= lanedEdges.load(std::memory_order_relaxed)) toLanes();
    if (laned_) {
      for (int j = 0; j < k; ++j, ++sub_) lanedSubRow();
    } else {
      for (int j = 0; j < k; ++j, ++sub_) subRow();
    }
    return k;
  }
  void beginRow(int64_t y) {
    sub_ = y * kSub;
    cells_.beginRow();
  }
  void finishRow(int64_t y) {
    if (sampleLanes.load(std::memory_order_relaxed) == sampleLanesAvx512) return finishRowWide(y);
    cells_.finishSparse([&](int64_t x0, int64_t x1, const uint8_t* cov) { row_(ctx_, y, x0, x1, cov); });
  }
  // Crowded words of cells finished 64 at a time (finishWordAvx512).
  AVX512 void finishRowWide(int64_t y) {
    cells_.finishSparse([&](int64_t x0, int64_t x1, const uint8_t* cov) { row_(ctx_, y, x0, x1, cov); },
                        finishWordAvx512);
  }

  const Edge* edges_ = nullptr;
  const std::vector<int32_t>* fresh_ = nullptr;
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
#undef AVX512

int64_t BandRaster::run(const Edge* edges, const std::vector<Active>& carried,
                     std::vector<std::pair<int32_t, int32_t>>& doubtful, const std::vector<int32_t>& fresh, int64_t row0,
                     int64_t row1, int64_t width, Sides sides, ScanConverter::RowFn row, void* ctx) {
  edges_ = edges;
  sides_ = sides;
  fresh_ = &fresh;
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

// Drops the doubtful pairs that no longer share an x at sample s: once two
// edges lie apart at a sample, every step after orders them alike whatever
// their order before. When a whole row may be worked from s, true if the
// order of a pair that still shares an x could decide it. (Two edges at one
// x at both ends of a row leave areas within a level whichever comes first
// when the row is worked whole.)
bool BandRaster::stillTied(std::vector<std::pair<int32_t, int32_t>>& doubtful, int64_t s, bool wholeRow) {
  size_t k = 0;
  bool apart = false;  // a pair sharing an x now lies apart at the row's end
  tied_.clear();
  for (const auto& [a, b] : doubtful) {
    const Edge &ea = edges_[size_t(a)], &eb = edges_[size_t(b)];
    if (s < ea.ytop + ea.height && s < eb.ytop + eb.height && activeAt(ea, a, s).cell == activeAt(eb, b, s).cell) {
      doubtful[k++] = {a, b};
      tied_.push_back(a);
      tied_.push_back(b);
      apart |= activeAt(ea, a, s + kSub).cell != activeAt(eb, b, s + kSub).cell;
    }
  }
  doubtful.resize(k);
  if (!wholeRow || !apart) return false;
  if (laned_) fromLanes();
  std::sort(tied_.begin(), tied_.end());
  // Some pair's order could make the row whole or not, unless it can't be
  // whole in any order. The edges at one x at the row's start form a run of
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

// Two lists sorted by x merged as Cairo merges them. Ties do not always
// keep the first list first: after an edge of the second list has been
// placed, the second list's edges up to the next edge of the first, ties
// included, go before it. Which of two edges at one x comes first decides
// which one's slope a full row's coverage follows.
int32_t BandRaster::mergeSorted(int32_t a, int32_t b) {
  const Active* e = batch_.data();
  bool fromB = !(e[a].cell <= e[b].cell);
  int32_t head = fromB ? b : a;
  int32_t* next = &head;
  for (;;) {
    if (!fromB) {
      const int64_t x = e[b].cell;
      while (a >= 0 && e[a].cell <= x) {
        next = &link_[size_t(a)];
        a = link_[size_t(a)];
      }
      *next = b;
      if (a < 0) return head;
    }
    fromB = false;
    const int64_t x = e[a].cell;
    while (b >= 0 && e[b].cell <= x) {
      next = &link_[size_t(b)];
      b = link_[size_t(b)];
    }
    *next = a;
    if (b < 0) return head;
  }
}

// Cairo's bottom-up merge sort of a list: the sorted first 2^(level+1)
// edges in head, the rest returned.
int32_t BandRaster::sortEdges(int32_t list, unsigned level, int32_t* head) {
  const Active* e = batch_.data();
  const int32_t other = link_[size_t(list)];
  if (other < 0) {
    *head = list;
    return -1;
  }
  int32_t remaining = link_[size_t(other)];
  if (e[list].cell <= e[other].cell) {
    *head = list;
    link_[size_t(other)] = -1;
  } else {
    *head = other;
    link_[size_t(other)] = list;
    link_[size_t(list)] = -1;
  }
  for (unsigned i = 0; i < level && remaining >= 0; ++i) {
    int32_t part;
    remaining = sortEdges(remaining, i, &part);
    *head = mergeSorted(*head, part);
  }
  return remaining;
}

// The new edges (batch_), in the order they were added, sorted into
// sorted_ as Cairo sorts them, ties included.
void BandRaster::sortBatch() {
  const size_t k = batch_.size();
  link_.resize(k);
  for (size_t i = 0; i < k; ++i) link_[i] = i + 1 < k ? int32_t(i + 1) : -1;
  int32_t head;
  sortEdges(0, ~0u, &head);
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
// lands follows from mergeSorted's rule (the list taken from last wins
// ties) by a binary search; then the active edges move once, from the back.
void BandRaster::mergeNew() {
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
bool BandRaster::canDoFullRow(int64_t y) const {
  if (!wholeRowPossible() || sampledBeside(y)) return false;
  if (laned_) {
    const Lanes& l = lanes_;
    const int32_t *edge = l.lane(Lanes::kEdge) + l.first, *quos = l.lane(Lanes::kQuo) + l.first,
                  *rems = l.lane(Lanes::kRem) + l.first;
    int64_t prev = INT64_MIN;
    for (size_t i = 0; i < l.n; ++i) {
      const Edge& e = edges_[laneId(edge[i])];
      int64_t quo = quos[i] + e.dxdyFull.quo, rem = rems[i] * kLaneScale + e.dxdyFull.rem;
      normalise(quo, rem, e.dy);
      const int64_t cell = quo + (rem >= (e.dy >> 1));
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
void BandRaster::subRow() {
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
    // The stepped edge is written as three whole 16-byte parts: reading a
    // part back that was written field by field (the edge moved along the
    // list, or past others) would wait for the stores to drain.
    // Without branches: a mispredicted branch per edge and sub-row would
    // cost more than the arithmetic. Both remainders are below dy, so the
    // sum needs at most one carry.
    const __m128i* src = reinterpret_cast<const __m128i*>(&e);
    int64_t quo = int64_t(e.xQuo) + e.dxdyQuo, rem = e.xRem + e.dxdyRem;
    const int64_t over = ~((rem - e.dy) >> 63);  // -1 when it reached dy
    quo -= over;
    rem -= e.dy & over;
    const int64_t cell = quo + (rem >= (e.dy >> 1));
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
void BandRaster::toLanes() {
  const size_t n = active_.size();
  if (!std::all_of(active_.begin(), active_.end(), fitsLanes)) return;
  lanes_.first = roomBefore(n);
  lanes_.reserve(n);
  for (size_t i = 0; i < n; ++i) lanes_.set(i, active_[i]);
  lanes_.n = n;
  laned_ = true;
}

void BandRaster::fromLanes() {
  active_.resize(lanes_.n);
  for (size_t i = 0; i < lanes_.n; ++i) active_[i] = lanes_.get(i, edges_);
  laned_ = false;
}

// mergeNew for edges in lanes: the same places. The edges before the
// first few new ones move towards the room before the list and the rest
// towards its end, split where the fewest move.
void BandRaster::mergeNewLaned() {
  if (batch_.empty()) return;
  if (!std::all_of(batch_.begin(), batch_.end(), fitsLanes)) {
    fromLanes();
    mergeNew();
    return;
  }
  sortBatch();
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
  for (size_t j = 0; j < k; ++j) lanes_.set(at_[j] + j, sorted_[j]);
  lanes_.n = n + k;
}

// subRow for edges in lanes: the winding walked along the list for the
// spans, then every edge stepped, and the list put back in x order if a
// step broke it.
void BandRaster::lanedSubRow() {
  const size_t n = lanes_.n;
  if (ends_.size() < n + 17) ends_.resize(n + 17);  // up to sixteen past the last, and the left side's
  cellrow::SpanEnd* ends = ends_.data();
  // The left side's stretches, left out, open a span at x = 0: its end is
  // written either way, and counted only where their winding is not zero.
  const int64_t start = leftWinding(sub_);
  const size_t lead = start != 0;
  ends[0] = {0, 1};
  int64_t winding;
  size_t count;
  const SampleLanes walk = sampleLanes.load(std::memory_order_relaxed);
  lanes_.n = walk(lanes_, ends + lead, count, winding, start);
  count += lead;
  if (winding != 0 && !sides_.right) {
    --count;
    while (count >= 2 && ends[count - 1].x == ends[count].x) count -= 2;
  }
  cells_.spanEnds(ends, count, walk == sampleLanesAvx512 ? sumApartAvx512 : nullptr);
}

// Drops finished edges and restores the order of x.
void BandRaster::sortActive() {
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
void BandRaster::insertionSort() {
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

void BandRaster::fullRow() {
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
size_t BandRaster::closingEdge(size_t from, int64_t winding, bool& finished) {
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
void BandRaster::renderEdge(Active& e, int sign) {
  QuoRem x1 = e.x();
  fullStep(e);
  QuoRem x2 = e.x();
  // From the sample at the middle of the first sub-row back to the row's top.
  const QuoRem& dxdy = edges_[e.id].dxdy;  // as Cairo halves it
  x1.quo -= dxdy.quo / 2;
  x1.rem -= dxdy.rem / 2;
  normalise(x1.quo, x1.rem, e.dy);
  x2.quo -= dxdy.quo / 2;
  x2.rem -= dxdy.rem / 2;
  normalise(x2.quo, x2.rem, e.dy);
  cells_.edgeArea(x1, x2, e.dy, sign, [&](int64_t dx) {
    return QuoRem{kSub * kGridX * e.dy / dx, kSub * kGridX * e.dy % dx};
  });
}

// Keys counted into place kDigit bits at a time, from bit `from` up, over
// only the digits in which they differ: no branches, where a comparing sort
// would mispredict at every other step. Stable: keys alike in those bits
// keep the order they came in.
template <unsigned kDigit>
void countIntoPlace(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch, unsigned from) {
  constexpr uint64_t kMask = (uint64_t(1) << kDigit) - 1;
  uint64_t any = 0, all = ~uint64_t(0);
  for (const uint64_t k : keys) {
    any |= k;
    all &= k;
  }
  const uint64_t differ = any ^ all;
  keptmemory::roomInScratch(scratch, keys.size());
  scratch.resize(keys.size());
  for (unsigned shift = from; shift < 64; shift += kDigit) {
    if (((differ >> shift) & kMask) == 0) continue;
    uint32_t count[kMask + 1] = {};
    for (const uint64_t k : keys) ++count[(k >> shift) & kMask];
    uint32_t sum = 0;
    for (uint32_t& c : count) sum += std::exchange(c, sum);
    for (const uint64_t k : keys) scratch[count[(k >> shift) & kMask]++] = k;
    keys.swap(scratch);
  }
}

// Edge indices in order of first sub-row, ties by index. From a few
// hundred on they are counted into place, which costs no branches a sort
// would mispredict (a stroke's outline runs down one side and back up the
// other); indices of one first sub-row must already be in increasing
// order, as every list of them here is. Edges crowded into few sub-rows (a
// band's start) are counted into an array over those sub-rows; edges
// spread thinly (strokes down the whole picture) as keys that carry the
// index, a byte of the first sub-row at a time from the lowest, in only as
// many passes as the sub-rows need. Fewer are sorted as keys, the first
// sub-row above the index.
void byFirstSubRow(const Edge* edges, std::vector<int32_t>& order) {
  constexpr size_t kCountedFrom = 256;
  constexpr unsigned kDigit = 8;
  const size_t n = order.size();
  static thread_local std::vector<uint32_t> at;
  static thread_local std::vector<int32_t> was;
  static thread_local std::vector<uint64_t> keys, spare;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, at, was, keys, spare);
  if (n < kCountedFrom) {
    keptmemory::roomInScratch(keys, n);
    keys.resize(n);
    for (size_t k = 0; k < n; ++k) keys[k] = uint64_t(edges[order[k]].ytop) << 32 | uint32_t(order[k]);
    std::sort(keys.begin(), keys.end());
    for (size_t k = 0; k < n; ++k) order[k] = int32_t(uint32_t(keys[k]));
    return;
  }
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (const int32_t i : order) {
    lo = std::min(lo, edges[i].ytop);
    hi = std::max(hi, edges[i].ytop);
  }
  const uint64_t range = uint64_t(hi - lo);
  const unsigned bits = unsigned(std::bit_width(range)), passes = (bits + kDigit - 1) / kDigit;
  // What each way touches: the array twice and the edges three times, or
  // the edges twice and the digits' counts twice in every pass.
  if (2 * range + 3 * n <= 2 * n + passes * (2 * n + 2 * (size_t(1) << kDigit))) {
    keptmemory::roomInScratch(at, size_t(range + 2));
    at.assign(size_t(range + 2), 0);
    for (const int32_t i : order) ++at[size_t(edges[i].ytop - lo + 1)];
    for (size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
    keptmemory::roomInScratch(was, n);
    was.assign(order.begin(), order.end());
    for (const int32_t i : was) order[at[size_t(edges[i].ytop - lo)]++] = i;
    return;
  }
  keptmemory::roomInScratch(keys, n);
  keys.resize(n);
  for (size_t k = 0; k < n; ++k) keys[k] = uint64_t(edges[order[k]].ytop - lo) << 32 | uint32_t(order[k]);
  countIntoPlace<kDigit>(keys, spare, 32);
  for (size_t k = 0; k < n; ++k) order[k] = int32_t(uint32_t(keys[k]));
}

// The rows cut into bands, and the edges by the bands they reach: an edge
// is listed in every band it reaches, those that run in from above first.
struct BandLists {
  std::vector<int32_t> start, carried, edges, cursor;
  std::vector<int64_t> top;     // band b is rows top[b] to top[b + 1] - 1
  std::vector<int32_t> bandOf;  // each row's band

  size_t bands() const { return top.size() - 1; }

  // Rows 0..rows-1 in bands of one height: enough bands for each of
  // `threads` to take several, so that they finish together, and no more:
  // a band's start (its edges placed at its top, and those at one x put in
  // the order they came in) costs what several rows do. Every cut gives the
  // picture of the walk from the top.
  void cut(const std::vector<Edge>& all, int64_t rows, int threads) {
    int64_t firstRow = rows;
    for (const Edge& e : all) firstRow = std::min(firstRow, e.ytop / kSub);
    int64_t height = kMinBandRows;
    while (height < kMaxBandRows && (rows - firstRow) / (2 * height) >= kBandsPerThread * threads) height *= 2;
    top.clear();
    for (int64_t r = 0; r < rows; r += height) top.push_back(r);
    top.push_back(rows);
    bandOf.resize(size_t(rows));
    for (int64_t r = 0; r < rows; ++r) bandOf[size_t(r)] = int32_t(r / height);
  }

  // Edges `leave` says are left out once running are listed only in the
  // band they start in.
  template <class Leave>
  void build(const std::vector<Edge>& all, Leave&& leave) {
    const size_t n = bands();
    carried.assign(n, 0);
    start.assign(n + 1, 0);
    for (const Edge& e : all) {
      const int64_t first = bandOf[size_t(e.ytop / kSub)];
      const int64_t last = leave(e) ? first : bandOf[size_t((e.ytop + e.height - 1) / kSub)];
      for (int64_t b = first; b <= last; ++b) ++start[size_t(b) + 1];
      for (int64_t b = first + 1; b <= last; ++b) ++carried[size_t(b)];
    }
    for (size_t b = 0; b < n; ++b) start[b + 1] += start[b];
    edges.resize(size_t(start[n]));
    cursor.resize(2 * n);
    for (size_t b = 0; b < n; ++b) {
      cursor[b] = start[b];
      cursor[n + b] = start[b] + carried[b];
    }
    for (size_t i = 0; i < all.size(); ++i) {
      const Edge& e = all[i];
      const int64_t first = bandOf[size_t(e.ytop / kSub)];
      const int64_t last = leave(e) ? first : bandOf[size_t((e.ytop + e.height - 1) / kSub)];
      edges[size_t(cursor[n + size_t(first)]++)] = int32_t(i);
      for (int64_t b = first + 1; b <= last; ++b) edges[size_t(cursor[size_t(b)]++)] = int32_t(i);
    }
  }
  size_t storageBytes() const {
    using keptmemory::storageOf;
    return storageOf(start) + storageOf(carried) + storageOf(edges) + storageOf(cursor) + storageOf(top) +
           storageOf(bandOf);
  }
  const int32_t* begin(size_t b) const { return edges.data() + start[b]; }
  const int32_t* end(size_t b) const { return edges.data() + start[b + 1]; }
  const int32_t* freshBegin(size_t b) const { return begin(b) + carried[b]; }
};

// Whether two running edges are at the same x and step alike: exact
// fractions of different denominators compared crosswise.
bool sameLine(const Active& a, const Active& b) {
  using Wide = __int128;
  return a.xQuo == b.xQuo && a.dxdyQuo == b.dxdyQuo && Wide(a.xRem) * b.dy == Wide(b.xRem) * a.dy &&
         Wide(a.dxdyRem) * b.dy == Wide(b.dxdyRem) * a.dy;
}

// Runs handed on from rows from..to-1 only, cut to the pixels lo..hi-1.
struct RowWindow {
  ScanConverter::RowFn row;
  void* ctx;
  int64_t from, to, lo, hi;
  static void pass(void* self, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    const RowWindow& w = *static_cast<const RowWindow*>(self);
    if (y < w.from || y >= w.to) return;
    const int64_t a = std::max(x0, w.lo), b = std::min(x1, w.hi);
    if (a < b) w.row(w.ctx, y, a, b, cov + (a - x0));
  }
};

// Rows cut to the pixels of the polygon's extents, from the extents' left
// pixel to the one holding their right end. An edge that starts or ends
// within the first or last half sub-row of a row worked whole is followed
// to the row's top or bottom, past its end, and may leave a sliver of area
// beyond the polygon's outermost point; Cairo writes no pixel outside the
// extents (its converter spans just them), so neither do we. Row and ctx
// go through `window` only where the extents leave some of the picture out.
void cutToExtents(RowWindow& window, ScanConverter::RowFn& row, void*& ctx, int64_t xMin, int64_t xMax,
                  int64_t width) {
  const int64_t lo = xMin >> 8, hi = (xMax + 255) >> 8;
  window = {row, ctx, INT64_MIN, INT64_MAX, lo, hi};
  if (lo > 0 || hi < width) {
    row = RowWindow::pass;
    ctx = &window;
  }
}

// What the bands of one polygon share while the workers take them.
//
// One thread working from the top keeps the edges in x order, and edges at
// one x in the order they had before (a stable sort after each step); which
// of two edges at one x comes first decides a whole row's area. A band
// starts from its edges' exact positions in x order, edges at one x in the
// order read from above where it can be (orderAbove); other pairs at one x
// are a guess, which stops mattering once the two lie apart at a sample. A
// band stops at a row that could have been worked whole while a guessed
// pair still shared an x; its rows from there are done again from a band or
// a few above, or, failing that, by one thread from the top.
struct BandJob {
  const std::vector<Edge>& edges;
  const BandLists& lists;
  const std::vector<uint8_t>& sampled;  // per row: some edge starts or ends inside it
  BandRaster::Sides sides;              // the sides' stretches the walk leaves out
  std::vector<int64_t> stopped;         // per band: the row it stopped at, or -1
  std::vector<size_t> failed;
  int64_t width, height;
  ScanConverter::RowFn row;
  void* ctx;
  // Tells this job from the ones before (a job lives on its caller's
  // stack, so its address may come again): what a worker remembers of a
  // job must not serve the next one.
  uint64_t serial = nextSerial();

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> count{0};
    return ++count;
  }
};

// How far up two edges at one x are followed to find where they last lay
// apart.
constexpr int64_t kLookBack = 4096;

// Whether one thread worked row r whole: 1 yes, 0 no, -1 can't be told. A
// row is whole when no edge starts or ends inside it and the edges' x at
// its end never falls along the list; edges at one x at its start may lie
// either way round, which only matters when they end apart.
int rowWorkedWhole(const BandJob& j, int64_t r) {
  static thread_local std::vector<std::pair<int64_t, int64_t>> ends;  // x at the row's start and end
  if (j.sampled[size_t(r)]) return 0;
  const int64_t s = r * kSub;
  const size_t b = size_t(j.lists.bandOf[size_t(r)]);
  ends.clear();
  for (const int32_t* p = j.lists.begin(b); p != j.lists.end(b); ++p) {
    const Edge& e = j.edges[size_t(*p)];
    if (e.ytop <= s && s < e.ytop + e.height) {
      const Active a = activeAt(e, *p, s);
      QuoRem x{a.xQuo + e.dxdyFull.quo, a.xRem + e.dxdyFull.rem};
      normalise(x.quo, x.rem, e.dy);
      ends.push_back({a.cell, cellOf(x, e.dy)});
    }
  }
  std::sort(ends.begin(), ends.end());
  bool known = true;
  int64_t prevMax = INT64_MIN;
  for (size_t i = 0; i < ends.size();) {
    size_t k = i;
    while (k < ends.size() && ends[k].first == ends[i].first) ++k;
    if (ends[i].second < prevMax) return 0;
    known &= ends[i].second == ends[k - 1].second;
    prevMax = ends[k - 1].second;
    i = k;
  }
  return known ? 1 : -1;
}

// The order one thread has two edges in at sample s, where they share an x:
// their order at the nearest sample above where they lay apart and the list
// was sorted (every sample of a row worked sub-row by sub-row, the first of
// a row worked whole). -1: a first, 1: b first, 0: can't be told.
int orderAbove(const BandJob& j, Active a, Active b, int64_t s) {
  // rowWorkedWhole's answers for this job, row by row (2: not asked yet).
  static thread_local std::vector<int8_t> whole;
  static thread_local uint64_t wholeJob = 0;
  const Edge &ea = j.edges[size_t(a.id)], &eb = j.edges[size_t(b.id)];
  const int64_t stop = std::max({ea.ytop, eb.ytop, s - kLookBack});
  if (wholeJob != j.serial) {
    whole.assign(j.lists.bandOf.size(), 2);
    wholeJob = j.serial;
  }
  // One sub-row up: both remainders lie from 0 to dy - 1, so the
  // difference needs at most one borrow. Without branches: whether it
  // borrows is as good as random from one sub-row to the next.
  struct Up {
    int64_t quo, rem, dquo, drem, dy, half;
    explicit Up(const Active& e)
        : quo(e.xQuo), rem(e.xRem), dquo(e.dxdyQuo), drem(e.dxdyRem), dy(e.dy), half(e.dy >> 1) {}
    int64_t step() {
      quo -= dquo;
      rem -= drem;
      const int64_t borrow = rem >> 63;
      quo += borrow;
      rem += dy & borrow;
      return quo + (rem >= half);
    }
  } ua(a), ub(b);
  for (--s; s >= stop; --s) {
    a.cell = int32_t(ua.step());
    b.cell = int32_t(ub.step());
    if (a.cell == b.cell) continue;
    if (s % kSub != 0) {
      int8_t& w = whole[size_t(s / kSub)];
      if (w == 2) w = int8_t(rowWorkedWhole(j, s / kSub));
      if (w == -1) return 0;
      if (w == 1) continue;  // not sorted inside that row
    }
    return a.cell < b.cell ? -1 : 1;
  }
  return 0;
}

// The edges of a run at one x (at the band's top) in the order one thread
// has them, as far as it can be told; pairs that can't be are doubtful.
// Known pairs are kept in their order, the rest as they were added.
void orderRun(const BandJob& j, Active* run, size_t n, int64_t s, std::vector<Active>& carried,
              std::vector<std::pair<int32_t, int32_t>>& doubtful) {
  static thread_local std::vector<int> rel;  // rel[m * n + k]: -1 m before k, 1 after, 0 unknown
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, rel);
  rel.assign(n * n, 0);
  for (size_t m = 0; m < n; ++m)
    for (size_t k = m + 1; k < n; ++k) {
      const int r = sameLine(run[m], run[k]) ? -1 : orderAbove(j, run[m], run[k], s);
      rel[m * n + k] = r;
      rel[k * n + m] = -r;
      if (r == 0) doubtful.push_back({run[m].id, run[k].id});
    }
  // Each time, the first edge (as added) that no remaining edge must precede.
  static thread_local std::vector<uint8_t> placed;
  static thread_local uint64_t placedKept = 0;
  keptmemory::refresh(placedKept, placed);
  placed.assign(n, 0);
  for (size_t round = 0; round < n; ++round) {
    size_t pick = n;
    for (size_t m = 0; m < n && pick == n; ++m) {
      if (placed[m]) continue;
      bool free = true;
      for (size_t k = 0; k < n && free; ++k) free = placed[k] || k == m || rel[k * n + m] != -1;
      if (free) pick = m;
    }
    if (pick == n) {  // known orders that contradict each other: can't happen; trust none
      for (size_t m = 0; m < n; ++m)
        if (!placed[m]) pick = m;
    }
    placed[pick] = 1;
    carried.push_back(run[pick]);
  }
}

// How far ahead a band's start asks for the edges it places: they lie
// scattered through the polygon's list.
constexpr ptrdiff_t kEdgesAhead = 8;

// Distinct 64-bit keys in increasing order. A band's start sorts a
// thousand or more at random: counted into place eleven bits at a time.
void sortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
  constexpr size_t kCountedFrom = 256;
  if (keys.size() < kCountedFrom) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  countIntoPlace<11>(keys, scratch, 0);
}

// Rows from band first's top to band last's end, handed on from row
// keepFrom; the row where a guessed order came to matter, or -1.
int64_t runBands(const BandJob& j, size_t first, size_t last, int64_t keepFrom) {
  static thread_local BandRaster raster;
  static thread_local std::vector<Active> carried;
  static thread_local std::vector<int32_t> fresh;
  static thread_local std::vector<std::pair<int32_t, int32_t>> doubtful;
  static thread_local std::vector<Active> placed, at;
  static thread_local std::vector<uint64_t> keys, scratch;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, raster, carried, fresh, doubtful, placed, at, keys, scratch);
  const int64_t row0 = j.lists.top[first], row1 = std::min(j.lists.top[last + 1], j.height);
  const int64_t s0 = row0 * kSub;
  // The carried edges where they are at the top, in x order, edges at one
  // x by id. The lists keep each band's edges by id, so an edge's place
  // among them sorts as its id does: the sort is of 64-bit keys, x above
  // place, the edges then taken in the keys' order.
  placed.clear();
  keys.clear();
  const int32_t *from = j.lists.begin(first), *to = j.lists.freshBegin(first);
  for (const int32_t* p = from; p != to; ++p) {
    if (to - p > kEdgesAhead) __builtin_prefetch(&j.edges[size_t(p[kEdgesAhead])]);
    const Active a = activeAt(j.edges[size_t(*p)], *p, s0);
    keys.push_back(uint64_t(uint32_t(a.cell) ^ 0x80000000u) << 32 | placed.size());
    placed.push_back(a);
  }
  sortKeys(keys, scratch);
  at.clear();
  for (const uint64_t k : keys) at.push_back(placed[uint32_t(k)]);
  carried.clear();
  doubtful.clear();
  for (size_t g = 0; g < at.size();) {
    size_t k = g + 1;
    while (k < at.size() && at[k].cell == at[g].cell) ++k;
    if (k - g == 1)
      carried.push_back(at[g]);
    else
      orderRun(j, at.data() + g, k - g, s0, carried, doubtful);
    g = k;
  }
  fresh.clear();
  for (size_t b = first; b <= last; ++b) fresh.insert(fresh.end(), j.lists.freshBegin(b), j.lists.end(b));
  byFirstSubRow(j.edges.data(), fresh);
  RowWindow pass{j.row, j.ctx, keepFrom, row1, INT64_MIN, INT64_MAX};
  return raster.run(j.edges.data(), carried, doubtful, fresh, row0, row1, j.width, j.sides,
                    RowWindow::pass, &pass);
}

void runBand(void* job, size_t i) {
  BandJob& j = *static_cast<BandJob*>(job);
  j.stopped[i] = runBands(j, i, i, j.lists.top[i]);
}

// A band whose guess came to matter, run again from a band or a few above,
// where the edges it guessed about are still apart or not yet started. The
// top band guesses nothing.
constexpr size_t kRetryBands = 4;

void retryBand(void* job, size_t k) {
  BandJob& j = *static_cast<BandJob*>(job);
  const size_t b = j.failed[k];
  for (size_t first = b; first-- > 0 && b - first <= kRetryBands && j.stopped[b] >= 0;) {
    // The rows above where it stopped are done; a run that stops again
    // lower has done those in between too.
    const int64_t again = runBands(j, first, b, j.stopped[b]);
    j.stopped[b] = again < 0 ? -1 : std::max(j.stopped[b], again);
  }
}

// The rows of the bands that stopped, from where they stopped.
struct StoppedRows {
  const BandJob& job;
  static void pass(void* self, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    const BandJob& j = static_cast<const StoppedRows*>(self)->job;
    const int64_t from = j.stopped[size_t(j.lists.bandOf[size_t(y)])];
    if (from >= 0 && y >= from) j.row(j.ctx, y, x0, x1, cov);
  }
};

}  // namespace

size_t ScanConverter::lanedFrom() { return lanedEdges.load(); }
void ScanConverter::setLanedFrom(size_t edges) { lanedEdges.store(edges); }
ScanConverter::LaneWalk ScanConverter::laneWalk() {
  const SampleLanes walk = sampleLanes.load();
  return walk == sampleLanesAvx512 ? LaneWalk::Avx512 : walk == sampleLanesAvx2 ? LaneWalk::Avx2 : LaneWalk::Plain;
}
bool ScanConverter::setLaneWalk(LaneWalk walk) {
  if ((walk == LaneWalk::Avx512 && !processor::hasAvx512()) || (walk == LaneWalk::Avx2 && !processor::hasAvx2()))
    return false;
  sampleLanes.store(walkOf(walk));
  return true;
}

namespace {
std::atomic<ScanConverter::SideStretches> sideStretchesNow{ScanConverter::SideStretches::LeftOutWhereWorth};
std::atomic<uint64_t> sidesLeft{0};
}  // namespace

ScanConverter::SideStretches ScanConverter::sideStretches() { return sideStretchesNow.load(); }
void ScanConverter::setSideStretches(SideStretches s) { sideStretchesNow.store(s); }
uint64_t ScanConverter::sidesLeftOut() { return sidesLeft.load(std::memory_order_relaxed); }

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
  const SideStretches mode = sideStretchesNow.load(std::memory_order_relaxed);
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
  sidesLeft.fetch_add(1, std::memory_order_relaxed);
  return left;
}

// Whether an edge is a stretch of a side the walk leaves out.
bool ScanConverter::leftOut(const Edge& e, SidesLeft sides) const {
  return (sides.right && besideRight(e)) || (sides.left && besideLeft(e));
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

// A polygon's cut into bands, and while they are out the job the threads
// share; the rows' runs go through the window of the polygon's extents.
struct ScanConverter::Bands {
  BandLists lists;
  std::vector<uint8_t> sampled;  // per row: some edge starts or ends inside it
  std::vector<int32_t> leftWinding;
  SidesLeft sides;
  RowWindow window;
  std::optional<BandJob> job;
  uint64_t ticket = 0;

  size_t storageBytes() const {
    return lists.storageBytes() + keptmemory::storageOf(sampled) + keptmemory::storageOf(leftWinding);
  }
};

// Bands still out read the converter's edges where they are: they land
// before it is moved from or to, or destroyed.
ScanConverter::ScanConverter() = default;
ScanConverter::~ScanConverter() { finishBands(); }
ScanConverter::ScanConverter(ScanConverter&& other) noexcept { *this = std::move(other); }
ScanConverter& ScanConverter::operator=(ScanConverter&& other) noexcept {
  finishBands();
  other.finishBands();
  edges_ = std::move(other.edges_);
  fresh_ = std::move(other.fresh_);
  bands_ = std::move(other.bands_);
  width_ = other.width_;
  height_ = other.height_;
  work_ = other.work_;
  xMin_ = other.xMin_;
  xMax_ = other.xMax_;
  firstSub_ = other.firstSub_;
  endSub_ = other.endSub_;
  besideRight_ = other.besideRight_;
  besideLeft_ = other.besideLeft_;
  besideWork_ = other.besideWork_;
  reachesRight_ = other.reachesRight_;
  reachesLeft_ = other.reachesLeft_;
  passesRightAt_ = std::move(other.passesRightAt_);
  passesLeftAt_ = std::move(other.passesLeftAt_);
  return *this;
}

size_t ScanConverter::storageBytes() const {
  return edges_.capacity() * sizeof(Edge) + fresh_.capacity() * sizeof(int32_t) + (bands_ ? bands_->storageBytes() : 0);
}

void ScanConverter::renderRows(RowFn row, void* ctx, bool shortcuts, bool banded) {
  if (edges_.empty()) return;
  static thread_local LineRaster line;
  if (shortcuts && line.take(*this)) {
    RowWindow within;
    cutToExtents(within, row, ctx, xMin_, xMax_, width_);
    line.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { row(ctx, y, x0, x1, cov); });
    return;
  }
  // On one thread bands would only add their starts: the walk from the
  // top is what every band reproduces.
  if (banded && cutInBands()) {
    launchBands(row, ctx, true);
    finishBands();
    return;
  }
  RowWindow within;
  cutToExtents(within, row, ctx, xMin_, xMax_, width_);
  runFromTop(row, ctx, sidesToLeave());
}

bool ScanConverter::cutBands() {
  if (edges_.empty() || bandsOut()) return false;
  static thread_local LineRaster line;
  return !line.take(*this) && cutInBands();
}

bool ScanConverter::cutInBands() {
  if (!(work_ >= kBandedWork && workers::count() > 1)) return false;
  if (!bands_) bands_ = std::make_unique<Bands>();
  Bands& b = *bands_;
  int64_t lastRow = 0;
  for (const Edge& e : edges_) lastRow = std::max(lastRow, (e.ytop + e.height - 1) / kSub);
  b.sides = sidesToLeave();
  b.lists.cut(edges_, lastRow + 1, workers::count());
  b.lists.build(edges_, [&](const Edge& e) { return leftOut(e, b.sides); });
  b.sampled.assign(size_t(lastRow + 1), 0);
  for (const Edge& e : edges_) {
    if (e.ytop % kSub) b.sampled[size_t(e.ytop / kSub)] = 1;
    const int64_t end = e.ytop + e.height;
    if (end % kSub) b.sampled[size_t(end / kSub)] = 1;
  }
  if (b.sides.right || b.sides.left) markSides(b.sides, b.sampled, b.leftWinding);
  return true;
}

void ScanConverter::startBands(RowFn row, void* ctx) { launchBands(row, ctx, false); }

void ScanConverter::launchBands(RowFn row, void* ctx, bool wait) {
  Bands& b = *bands_;
  cutToExtents(b.window, row, ctx, xMin_, xMax_, width_);
  BandRaster::Sides walk;
  if (b.sides.right || b.sides.left)
    walk = {b.sides.right, b.sides.left ? b.leftWinding.data() : nullptr, &b.sampled};
  const size_t bands = b.lists.bands();
  b.job.emplace(BandJob{edges_, b.lists, b.sampled, walk, std::vector<int64_t>(bands, -1), {}, width_, height_, row,
                        ctx});
  if (wait)
    workers::run(bands, runBand, &*b.job);
  else
    b.ticket = workers::start(bands, runBand, &*b.job);
}

bool ScanConverter::bandsOut() const { return bands_ && bands_->job; }

void ScanConverter::finishBands() {
  if (!bandsOut()) return;
  Bands& b = *bands_;
  BandJob& job = *b.job;
  workers::finish(b.ticket);
  b.ticket = 0;
  for (size_t k = 0; k < job.stopped.size(); ++k)
    if (job.stopped[k] >= 0) job.failed.push_back(k);
  if (!job.failed.empty()) {
    workers::run(job.failed.size(), retryBand, &job);
    // What is left comes from one thread working from the top.
    if (!std::all_of(job.stopped.begin(), job.stopped.end(), [](int64_t r) { return r < 0; })) {
      StoppedRows left{job};
      runFromTop(StoppedRows::pass, &left, b.sides);
    }
  }
  b.job.reset();
}

// One band from the top: every edge starts inside it.
void ScanConverter::runFromTop(RowFn row, void* ctx, SidesLeft sides) {
  static thread_local BandRaster raster;
  static thread_local std::vector<std::pair<int32_t, int32_t>> none;
  static thread_local std::vector<uint8_t> sampled;  // rows the stretches left out still sample
  static thread_local std::vector<int32_t> leftWinding;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, raster, sampled, leftWinding);
  // The sides' stretches stay among the fresh edges: they are sorted with
  // those they start with, and left out as they join the running ones.
  fresh_.resize(edges_.size());
  for (size_t i = 0; i < fresh_.size(); ++i) fresh_[i] = int32_t(i);
  byFirstSubRow(edges_.data(), fresh_);
  BandRaster::Sides walk;
  if (sides.right || sides.left) {
    sampled.assign(size_t(height_), 0);
    markSides(sides, sampled, leftWinding);
    walk = {sides.right, sides.left ? leftWinding.data() : nullptr, &sampled};
  }
  static thread_local const std::vector<Active> noneRunning;
  raster.run(edges_.data(), noneRunning, none, fresh_, 0, height_, width_, walk, row, ctx);
}

// ---- outlines to polygons, as Cairo builds and fills its paths ----

namespace {

using Point = ScanConverter::Point;

// The path as Cairo keeps it: moves start subpaths lazily, a line that goes
// on in the direction of the line before replaces it, lines of no length
// are dropped, a close removes the line back to the start it implies.
class FixedPath {
 public:
  enum Op { Move, Line, Curve, Close };
  struct Step {
    Op op;
    Point p[3];
    Point end() const { return op == Curve ? p[2] : p[0]; }
  };
  std::vector<Step> steps;
  bool rectilinear = true;

  void clear() {
    steps.clear();
    rectilinear = true;
    hasCurrent_ = false;
    needsMove_ = true;
    current_ = lastMove_ = {0, 0};
  }
  void moveTo(Point p) {
    if (!needsMove_ && hasCurrent_ && (current_.x != lastMove_.x && current_.y != lastMove_.y)) rectilinear = false;
    needsMove_ = true;
    hasCurrent_ = true;
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    if (!hasCurrent_) return moveTo(p);
    applyMove();
    if (steps.back().op != Move && p.x == current_.x && p.y == current_.y) return;
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) {
        steps.pop_back();
      } else {
        const int64_t pdx = current_.x - q.x, pdy = current_.y - q.y, sdx = p.x - current_.x, sdy = p.y - current_.y;
        const bool same = pdy * sdx == sdy * pdx;
        const bool backwards = ((pdx ^ sdx) | (pdy ^ sdy)) < 0;
        if (same && !backwards) steps.pop_back();
      }
    }
    if (current_.x != p.x && current_.y != p.y) rectilinear = false;
    current_ = p;
    steps.push_back({Line, {p, {}, {}}});
  }
  void curveTo(Point a, Point b, Point c) {
    if (current_.x == c.x && current_.y == c.y && a.x == c.x && b.x == c.x && a.y == c.y && b.y == c.y) {
      lineTo(c);
      return;
    }
    if (!hasCurrent_) moveTo(a);
    applyMove();
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) steps.pop_back();
    }
    current_ = c;
    rectilinear = false;
    steps.push_back({Curve, {a, b, c}});
  }
  void close() {
    if (!hasCurrent_) return;
    lineTo(lastMove_);
    if (steps.back().op == Line) steps.pop_back();
    needsMove_ = true;
    steps.push_back({Close, {}});
  }
  bool fillIsRectilinear() const {
    if (!rectilinear) return false;
    if (!hasCurrent_ || needsMove_) return true;
    return current_.x == lastMove_.x || current_.y == lastMove_.y;
  }

 private:
  void applyMove() {
    if (!needsMove_) return;
    needsMove_ = false;
    lastMove_ = current_;
    steps.push_back({Move, {current_, {}, {}}});
  }
  Point penultimate() const { return steps[steps.size() - 2].end(); }

  bool hasCurrent_ = false, needsMove_ = true;
  Point current_{0, 0}, lastMove_{0, 0};
};

// Cairo's filler: edges from point to point, every subpath closed, curves
// that stay clear of the picture box drawn as their chord, others cut in
// halves until each piece lies within the tolerance of its chord.
class Filler {
 public:
  Filler(ScanConverter& out, int64_t boxW, int64_t boxH, double tolerance)
      : out_(out), boxW_(boxW), boxH_(boxH), tolerance2_(tolerance * tolerance) {}
  void moveTo(Point p) {
    close();
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    out_.addEdge(current_, p, 1);
    current_ = p;
  }
  void close() { lineTo(lastMove_); }
  void curveTo(Point b, Point c, Point d) {
    const Point a = current_;
    if (!meetsBox(a, b, c, d)) return lineTo(d);
    fixedcurves::flatten(a, b, c, d, tolerance2_, [&](Point p) { lineTo(p); });
  }

 private:
  bool meetsBox(Point a, Point b, Point c, Point d) const {
    const int64_t x1 = boxW_ * 256, y1 = boxH_ * 256;
    auto inside = [&](Point p) { return p.x >= 0 && p.x <= x1 && p.y >= 0 && p.y <= y1; };
    if (inside(a) || inside(b) || inside(c) || inside(d)) return true;
    const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
    const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
    return !(hx <= 0 || lx >= x1 || hy <= 0 || ly >= y1);
  }

  ScanConverter& out_;
  int64_t boxW_, boxH_;
  double tolerance2_;
  Point current_{0, 0}, lastMove_{0, 0};
};

}  // namespace

bool ScanConverter::addFill(const Geom& geom, double tolerance, double range) {
  static thread_local FixedPath path;
  path.clear();
  auto fixed = [&](double x, double y, Point& p) {
    if (!(std::fabs(x) < range && std::fabs(y) < range)) return false;
    p = {toFixed(x), toFixed(y)};
    return true;
  };
  for (const auto& s : geom.steps) {
    Point p[3];
    switch (s.op) {
      case Geom::Move:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.moveTo(p[0]);
        break;
      case Geom::Line:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.lineTo(p[0]);
        break;
      case Geom::Curve:
        for (int i = 0; i < 3; ++i)
          if (!fixed(s.a[2 * i], s.a[2 * i + 1], p[i])) return false;
        path.curveTo(p[0], p[1], p[2]);
        break;
      case Geom::Close: path.close(); break;
      default: return false;
    }
  }
  if (path.fillIsRectilinear()) return false;
  Filler filler(*this, width_, height_, tolerance);
  for (const auto& s : path.steps) {
    switch (s.op) {
      case FixedPath::Move: filler.moveTo(s.p[0]); break;
      case FixedPath::Line: filler.lineTo(s.p[0]); break;
      case FixedPath::Curve: filler.curveTo(s.p[0], s.p[1], s.p[2]); break;
      case FixedPath::Close: filler.close(); break;
    }
  }
  filler.close();
  return true;
}
