#include "platform/raster/Bands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/Workers.h"
#include "platform/raster/KeySort.h"
#include "platform/raster/LineRaster.h"

namespace scan {

namespace {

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
      QuoRem x = a.x();
      edgestep::step(x, e.dxdyFull, e.dy);
      ends.push_back({a.cell, edgestep::rounded(x, e.dy)});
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

// An edge followed up the sub-rows from a band's top, one at a time or
// many at once.
struct UpEdge {
  QuoRem x, step;
  int64_t dy;
  explicit UpEdge(const Active& e) : x(e.x()), step{e.dxdyQuo, e.dxdyRem}, dy(e.dy) {}
  int64_t cellAbove() {
    edgestep::stepBack(x.quo, x.rem, step.quo, step.rem, dy);
    return edgestep::rounded(x, dy);
  }
  int64_t cell() const { return edgestep::rounded(x, dy); }
  void up(int64_t k) { x = edgestep::after<__int128>(x, {-step.quo, -step.rem}, dy, k); }
  double at() const { return double(x.quo) + double(x.rem) / double(dy); }
  double slope() const { return double(step.quo) + double(step.rem) / double(dy); }
  // How far x + 1/2 lies past a whole 1/256, in dy-ths (rounding to the
  // nearest 1/256 crosses where it wraps), and how far that moves at each
  // step up, either way: as long as it stays a gap's width away from
  // wrapping, x rounds alike to any x within that gap of it.
  double pastHalf() const { return double(x.rem >= dy / 2 ? x.rem - dy / 2 : x.rem + dy / 2); }
  int64_t drift() const { return std::min(step.rem, dy - step.rem); }
  double driftPart() const { return double(drift()) / double(dy); }  // of a 1/256
};

// Of two edges followed up whose cells are alike, how many of the next
// (at most) steps surely keep them alike. Nearly parallel edges that meet
// at a band's top (the rays of a fan, the sides of thin strokes) may lie
// alike for hundreds of sub-rows above it; followed one step at a time
// they held up the band starts. Only steps whose answer is already known
// are skipped, so the answer found is the one-step walk's.
//
// Two x round apart only if a rounding boundary lies between them: then
// the one whose position past the boundary moves slower (ref) lies within
// their gap of one. After j steps the gap is at most gap + j * widening, and
// ref's position past the boundary has moved j * drift one way; both
// bounds are straight lines in j, so the last j at which ref surely stays
// clear of the boundary comes from two divisions. Worked in doubles with a
// margin far beyond their error.
int64_t stepsAlike(const UpEdge& a, const UpEdge& b, int64_t most) {
  constexpr double kMargin = 1e-6;  // of a 1/256; the doubles' error here is below 1e-10
  const UpEdge& ref = a.driftPart() <= b.driftPart() ? a : b;
  const double dy = double(ref.dy), past = ref.pastHalf();
  // Per step up, in dy-ths: the position's move (down when the remainder
  // step is below half of dy) and the room it must keep growing.
  const double move = ref.step.rem <= ref.dy / 2 ? -double(ref.drift()) : double(ref.drift());
  const double room = (std::abs(a.at() - b.at()) + kMargin) * dy;
  const double grows = std::abs(a.slope() - b.slope()) * dy;
  if (past < room || past > dy - room) return 0;
  // room + j * grows <= past + j * move <= dy - room - j * grows.
  double k = double(most);
  if (grows - move > 0) k = std::min(k, (past - room) / (grows - move));
  if (grows + move > 0) k = std::min(k, (dy - room - past) / (grows + move));
  return int64_t(k);
}

// Follows two edges up from sample s while their cells stay alike, at most
// down to stop: the sample where they part, or stop - 1 if they never do.
// Kept as x + 1/2 (x kept rounded, its fraction moved up by half of dy),
// an edge's cell is its quotient, so the loop compares quotients, and
// everything it keeps fits in registers: rays that leave one point stay
// alike for hundreds of samples above a band's top.
int64_t partingAbove(UpEdge& a, UpEdge& b, int64_t s, int64_t stop) {
  const auto halfUp = [](const UpEdge& e) {
    QuoRem h;
    edgestep::toRounded(e.x.quo, e.x.rem, e.dy, h.quo, h.rem);
    h.rem += e.dy / 2;
    return h;
  };
  const auto halfDown = [](UpEdge& e, QuoRem h) {
    edgestep::fromRounded(h.quo, h.rem - e.dy / 2, e.dy, e.x.quo, e.x.rem);
  };
  QuoRem ha = halfUp(a), hb = halfUp(b);
  const int64_t aq = a.step.quo, ar = a.step.rem, ady = a.dy;
  const int64_t bq = b.step.quo, br = b.step.rem, bdy = b.dy;
  for (; s >= stop; --s) {
    edgestep::stepBack(ha.quo, ha.rem, aq, ar, ady);
    edgestep::stepBack(hb.quo, hb.rem, bq, br, bdy);
    if (ha.quo != hb.quo) break;
  }
  halfDown(a, ha);
  halfDown(b, hb);
  return s;
}

// Skipping pays only for edges whose position past the boundary drifts at
// most this part of a 1/256 a step: elsewhere it crosses a boundary every
// few steps, and the steps skipped would not pay for the divisions.
constexpr int64_t kSkipDrift = 16;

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
  UpEdge ua(a), ub(b);
  const bool skips = std::min(ua.driftPart(), ub.driftPart()) * kSkipDrift <= 1;
  for (--s; s >= stop; --s) {
    if (skips) {
      if (const int64_t k = stepsAlike(ua, ub, s - stop); k > 0) {
        ua.up(k);
        ub.up(k);
        s -= k;
      }
      a.cell = int32_t(ua.cellAbove());
      b.cell = int32_t(ub.cellAbove());
      if (a.cell == b.cell) continue;
    } else {
      s = partingAbove(ua, ub, s, stop);
      if (s < stop) break;
      a.cell = int32_t(ua.cell());
      b.cell = int32_t(ub.cell());
    }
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
// Unless `lookUp`, no pair is followed up: every pair not on one line is
// doubtful.
void orderRun(const BandJob& j, Active* run, size_t n, int64_t s, bool lookUp, std::vector<Active>& carried,
              std::vector<std::pair<int32_t, int32_t>>& doubtful) {
  // Edges on one line keep the order they were added in, every pair of
  // them known: the stretches of a picture's side that cutting leaves
  // come by the hundred, and their pairs would all be looked at.
  bool oneLine = true;
  for (size_t k = 1; k < n && oneLine; ++k) oneLine = sameLine(run[0], run[k]);
  if (oneLine) {
    carried.insert(carried.end(), run, run + n);
    return;
  }
  if (!lookUp) {
    for (size_t m = 0; m < n; ++m)
      for (size_t k = m + 1; k < n; ++k)
        if (!sameLine(run[m], run[k])) doubtful.push_back({run[m].id, run[k].id});
    carried.insert(carried.end(), run, run + n);
    return;
  }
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
  // Each time, the first edge (as added) that no remaining edge must
  // precede; before[m] counts the remaining edges that must precede m.
  static thread_local std::vector<int32_t> before;
  static thread_local uint64_t beforeKept = 0;
  keptmemory::refresh(beforeKept, before);
  before.assign(n, 0);
  for (size_t m = 0; m < n; ++m)
    for (size_t k = 0; k < n; ++k) before[m] += rel[k * n + m] == -1;
  for (size_t round = 0; round < n; ++round) {
    size_t pick = n;
    for (size_t m = 0; m < n && pick == n; ++m)
      if (before[m] == 0) pick = m;
    if (pick == n) {  // known orders that contradict each other: can't happen; trust none
      for (size_t m = 0; m < n; ++m)
        if (before[m] >= 0) pick = m;
    }
    before[pick] = -1;  // placed
    for (size_t m = 0; m < n; ++m) before[m] -= before[m] > 0 && rel[pick * n + m] == -1;
    carried.push_back(run[pick]);
  }
}

// How far ahead a band's start asks for the edges it places: they lie
// scattered through the polygon's list.
constexpr ptrdiff_t kEdgesAhead = 8;

// Rows from band first's top to band last's end, handed on from row
// keepFrom; the row where a guessed order came to matter, or -1. Ties at
// the top are looked up only if `lookUp`: most pairs part before any row
// that could be worked whole, and following each up costs more than the
// few bands worked again.
int64_t runBands(const BandJob& j, size_t first, size_t last, int64_t keepFrom, bool lookUp) {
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
  // place, the edges then taken in the keys' order. The places count up,
  // so the keys are counted into place by x alone.
  placed.clear();
  keys.clear();
  const int32_t *from = j.lists.begin(first), *to = j.lists.freshBegin(first);
  for (const int32_t* p = from; p != to; ++p) {
    if (to - p > kEdgesAhead) __builtin_prefetch(&j.edges[size_t(p[kEdgesAhead])]);
    const Active a = activeAt(j.edges[size_t(*p)], *p, s0);
    keys.push_back(placeKey(a.cell, placed.size()));
    placed.push_back(a);
  }
  sortByHighHalf(keys, scratch);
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
      orderRun(j, at.data() + g, k - g, s0, lookUp, carried, doubtful);
    g = k;
  }
  fresh.clear();
  for (size_t b = first; b <= last; ++b) fresh.insert(fresh.end(), j.lists.freshBegin(b), j.lists.end(b));
  byFirstSubRow(j.edges.data(), fresh);
  RowWindow pass{j.row, j.ctx, keepFrom, row1, INT64_MIN, INT64_MAX};
  return raster.run(j.edges.data(), j.edges.size(), carried, doubtful, fresh, row0, row1, j.width, j.sides,
                    RowWindow::pass, &pass);
}

void runBand(void* job, size_t i) {
  BandJob& j = *static_cast<BandJob*>(job);
  j.stopped[i] = runBands(j, i, i, j.lists.top[i], false);
}

// A band whose guess came to matter, run again: from its own top with its
// ties looked up, then, where some can't be told, from a band or a few
// above, where the edges it guessed about are still apart or not yet
// started. The top band guesses nothing.
constexpr size_t kRetryBands = 4;

void retryBand(void* job, size_t k) {
  BandJob& j = *static_cast<BandJob*>(job);
  const size_t b = j.failed[k];
  const int64_t again = runBands(j, b, b, j.stopped[b], true);
  j.stopped[b] = again < 0 ? -1 : std::max(j.stopped[b], again);
  for (size_t first = b; first-- > 0 && b - first <= kRetryBands && j.stopped[b] >= 0;) {
    // The rows above where it stopped are done; a run that stops again
    // lower has done those in between too.
    const int64_t again = runBands(j, first, b, j.stopped[b], true);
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

}  // namespace scan

using namespace scan;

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
